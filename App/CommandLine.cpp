/*
 * Drives the parser, the help text and the Markdown table from one table of option rows. CLI11
 * only splits the arguments into options and text values; each row's apply function then checks
 * its text and writes it into the CommandLine. When all values are read, the options given select
 * the mode, each option is tested against that mode, and combinations are checked last because
 * those rules depend on the mode. The first error ends the parse, and values applied before it
 * stay in the result.
 */
#include "App/CommandLine.h"
#include "App/WholeNumber.h"

#include <CLI/CLI.hpp>

#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "Core/Mgr/UIID.h"
#include "Core/Utils/CalendarDay.h"
#include "Engine/text/Languages.h"

namespace App {
namespace {

// The modes an option belongs to, as bits.
using Modes = unsigned;
// The enumerator's number is the bit's position, so a mode numbered 2 gives 4. Each mode needs a
// number of its own, smaller than the bits in an unsigned.
constexpr Modes Bit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
constexpr Modes kGame = Bit(Mode::Game), kPlay = Bit(Mode::Play), kAutoPlay = Bit(Mode::AutoPlay),
                kScreens = Bit(Mode::Screens), kEditor = Bit(Mode::Editor), kMonkey = Bit(Mode::Monkey);
// The modes that run frames on the shared loop (with a window, or headless).
constexpr Modes kFrames = kGame | kPlay | kScreens | kEditor;
// The help and the Markdown table compare a row's modes with this for equality to tell a general
// option. A new mode has to be added here, or the general options are refused in it.
constexpr Modes kEvery = kFrames | kAutoPlay | kMonkey;

// Each mode's name in messages and its short name in the help's option lists.
struct ModeNames {
  Mode mode;
  const char* name;
  const char* tag;
};
// The order here is the order in which ModeList names the modes, whatever their bits are. A mode
// without an entry is left out of those lists.
constexpr std::array<ModeNames, 6> kModeNames{{
    {Mode::Game, "the game", "game"},
    {Mode::Play, "level play", "play"},
    {Mode::AutoPlay, "automatic play", "autoplay"},
    {Mode::Screens, "the screens", "screens"},
    {Mode::Editor, "the level editor", "editor"},
    {Mode::Monkey, "the monkey", "monkey"},
}};

const char* ModeName(Mode mode) {
  for (const ModeNames& m : kModeNames)
    if (m.mode == mode) return m.name;
  // Reached only for a mode that has no entry in the table; messages then show an empty name.
  return "";
}

// "the game, the screens" (long) or "game, screens".
std::string ModeList(Modes modes, bool tags = false) {
  std::string out;
  for (const ModeNames& m : kModeNames)
    if (modes & Bit(m.mode)) out += (out.empty() ? "" : ", ") + std::string(tags ? m.tag : m.name);
  return out;
}

// `text` broken into lines of at most `width` characters at spaces.
std::string Wrapped(const std::string& text, size_t width) {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    // The 1 counts the space that would join the word to the line. At width 56, a line of 50
    // characters still takes a word of 5 (50 + 1 + 5 = 56), but one of 6 starts a new line. A word
    // longer than the width gets a line of its own and is not cut.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // The last line is added without a line break, so a text that fits comes back on one line.
  return out + line;
}

using Apply = std::string (*)(CommandLine&, const std::string& value);

// One option. `value` is the value's placeholder in the help (none for a flag; in brackets for a
// value that may be left out); `selects` is the mode the option starts when no option of a mode
// before it in kSelectOrder is given.
struct OptionRow {
  // The long name must come last, after any comma, because LongName takes what follows the last
  // one and error messages use it.
  const char* names;  // CLI11 names: "--frames", or "-h,--help"
  const char* value;
  Modes modes;
  // Empty for an option that fits a mode without choosing it: --frames alone leaves the game
  // selected.
  std::optional<Mode> selects;
  std::string help;
  // Returns the error text, or an empty string when the value was taken. It is a plain function
  // pointer, so a row's lambda cannot capture anything and reaches its target through the
  // CommandLine argument.
  Apply apply;
};

// The opening bracket of the placeholder is what marks a value as optional, so it changes parsing
// as well as the help. In the table only --log has one.
bool Optional(const OptionRow& row) { return row.value && row.value[0] == '['; }

// Accepts whole numbers from 1 and leaves out alone when the text is refused.
bool ParseCount(std::string_view text, int& out) {
  int value = 0;
  if (!ParseWhole(text, value) || value <= 0) return false;
  out = value;
  return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  // Width and height are both read into locals and limited to 16384 before either is stored, so a
  // refused size such as "720x20000" changes nothing.
  if (!ParseCount(text.substr(0, x), w) || !ParseCount(text.substr(x + 1), h) || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

// Splits at the first dash: "3-7" gives from 3 and to 7. "5-5" is a valid range of one level,
// while "7-3" is refused. The result is written only when the whole range is good.
bool ParseRange(std::string_view text, LevelRange& out) {
  size_t dash = text.find('-');
  if (dash == std::string_view::npos) return false;
  LevelRange r;
  if (!ParseCount(text.substr(0, dash), r.from) || !ParseCount(text.substr(dash + 1), r.to) || r.from > r.to) return false;
  out = r;
  return true;
}

std::string Quoted(const std::string& v) { return "\"" + v + "\""; }

// The table. Adding an option is one row here (and its field in CommandLine).
const std::vector<OptionRow>& Rows() {
  // Built once, on the first call, and not changed afterwards. The parser and the list of given
  // options hold pointers to these rows, which stay valid because the vector is static and never
  // grows.
  static const std::vector<OptionRow> rows = {
      {"-h,--help", nullptr, kEvery, std::nullopt, "print this text and exit",
       [](CommandLine& c, const std::string&) { c.app.help = true; return std::string(); }},
      {"--help-markdown", nullptr, kEvery, std::nullopt, "print the option table of docs/command-line.md and exit",
       [](CommandLine& c, const std::string&) { c.helpMarkdown = true; return std::string(); }},
      {"--headless", nullptr, kFrames | kAutoPlay, std::nullopt,
       "no window and no drawing; frames run on the fixed-step clock (1/60 s each) as fast as the machine "
       "allows; needs --frames (automatic play needs --headless)",
       [](CommandLine& c, const std::string&) { c.app.headless = true; return std::string(); }},
      {"--frames", "N", kFrames, std::nullopt,
       "quit after N frames (N >= 1); with a window it also quits early if the window is closed",
       [](CommandLine& c, const std::string& v) {
         int n = 0;
         // Each return in such a lambda must have the type std::string, since the return type is
         // deduced; adding Quoted(v) gives the literal that type.
         if (!ParseCount(v, n)) return "--frames needs a whole number of frames above 0, not " + Quoted(v);
         c.app.frames = n;
         return std::string();
       }},
      {"--screenshot", "FILE", kFrames, std::nullopt,
       "before quitting, save the last frame as a PNG at FILE (the folder must exist); window only",
       [](CommandLine& c, const std::string& v) {
         c.app.screenshot = v;
         return std::string();
       }},
      {"--vsync", nullptr, kFrames, std::nullopt,
       "frames wait for the display's refresh where the renderer can (the window only)",
       [](CommandLine& c, const std::string&) { c.app.vsync = true; return std::string(); }},
      {"--window", "WxH", kFrames, std::nullopt,
       "window size in points, e.g. 720x1280 (default 540x960, at least 360x640, each side at most 16384)",
       [](CommandLine& c, const std::string& v) {
         // The size is stored before the minimum is tested, so a well-formed but too small one
         // such as 300x600 is already in the options when the error is returned.
         if (!ParseSize(v, c.app.windowWidth, c.app.windowHeight))
           return "--window needs a size like 540x960, not " + Quoted(v);
         if (c.app.windowWidth < kMinimumWindowWidth || c.app.windowHeight < kMinimumWindowHeight)
           return "--window " + v + " is too small: the window needs at least " + std::to_string(kMinimumWindowWidth) + "x" +
                  std::to_string(kMinimumWindowHeight);
         return std::string();
       }},
      {"--data-dir", "DIR", kEvery, std::nullopt,
       "folder for saved data (level play keeps its records in memory without it; the monkey and "
       "automatic play use a scratch folder)",
       [](CommandLine& c, const std::string& v) {
         c.app.dataDir = v;
         return std::string();
       }},
      {"--assets", "DIR", kEvery, std::nullopt, "folder the assets are read from",
       [](CommandLine& c, const std::string& v) {
         c.app.assetsDir = v;
         return std::string();
       }},
      {"--log", "[FILE]", kEvery, std::nullopt,
       "show the log on stderr (automatic play shows it only then, the other modes always); the monkey: "
       "write its event log to FILE, also when nothing failed",
       [](CommandLine& c, const std::string& v) {
         c.log = true;
         // A later --log without a file drops the name given by an earlier one, so the last use
         // decides about the file while the log itself stays on.
         if (!v.empty()) c.logFile = v;
         else c.logFile.reset();
         return std::string();
       }},
      {"--lang", "CODE", kGame | kScreens, std::nullopt,
       "interface language: " + Engine::LanguageCodeList() +
           " (the game saves it as the choice; the screens use it for this run only)",
       [](CommandLine& c, const std::string& v) {
         // The lookup only tests the code; the text is kept as it was typed.
         if (!Engine::FindLanguage(v)) return "--lang needs one of " + Engine::LanguageCodeList() + ", not " + Quoted(v);
         c.game.lang = v;
         return std::string();
       }},
      {"--date", "YYYY-MM-DD", kGame | kScreens, std::nullopt,
       "the day the daily board is of, instead of the local date (for tests and screenshots)",
       [](CommandLine& c, const std::string& v) {
         // Parsing serves only as a test here. The day is stored as text.
         if (!Core::Utils::Calendar::ParseDay(v))
           return "--date needs a day of the form YYYY-MM-DD from 1970 to 9999, not " + Quoted(v);
         c.game.date = v;
         return std::string();
       }},
      {"--press-login", nullptr, kGame, std::nullopt,
       "press the boot's login button by itself when it shows (always so with --headless)",
       [](CommandLine& c, const std::string&) { c.game.pressLogin = true; return std::string(); }},
      {"--level", "N", kPlay | kAutoPlay | kScreens, Mode::Play,
       "play level N (1 and up); the screens save it as the current level",
       [](CommandLine& c, const std::string& v) {
         int n = 0;
         if (!ParseCount(v, n)) return "--level needs a level number from 1, not " + Quoted(v);
         c.play.level = n;
         return std::string();
       }},
      {"--level-file", "F", kPlay | kAutoPlay, Mode::Play, "play the level file F (as level N with --level, else 1)",
       [](CommandLine& c, const std::string& v) {
         // Only the name is kept. The file is not opened while the command line is parsed, so a
         // missing one gives no error here.
         c.play.levelFile = v;
         return std::string();
       }},
      {"--taps", "T", kPlay | kAutoPlay, Mode::Play,
       "replay the tap log T (docs/tap-log.md); with --headless the run ends once play has settled after "
       "the last tap and prints \"result: win|lose|playing hearts=H lines=L\"; --frames then limits the "
       "frames after the last tap (default 36000)",
       [](CommandLine& c, const std::string& v) {
         c.play.taps = v;
         return std::string();
       }},
      {"--theme", "N", kPlay | kScreens, Mode::Play, "colour theme: 1 light, 2 dark (level play: this run; the screens: saved)",
       [](CommandLine& c, const std::string& v) {
         int n = 0;
         // ParseWhole is used directly because the two allowed numbers are named here; 0 and 3
         // both end in the same message.
         if (!ParseWhole(v, n) || (n != 1 && n != 2)) return "--theme needs 1 (light) or 2 (dark), not " + Quoted(v);
         c.play.theme = n;
         return std::string();
       }},
      {"--autoplay", nullptr, kAutoPlay, Mode::AutoPlay,
       "play with the automatic player (with --headless and --level N, --levels A-B or --level-file F); "
       "prints a line per level and \"N passed, M failed\", exits 0 only when every level was won",
       [](CommandLine&, const std::string&) { return std::string(); }},
      {"--levels", "A-B", kAutoPlay, std::nullopt, "automatic play: levels A to B, each next level after a win",
       [](CommandLine& c, const std::string& v) {
         LevelRange r;
         if (!ParseRange(v, r)) return "--levels needs a range A-B of level numbers from 1, not " + Quoted(v);
         c.levels = r;
         return std::string();
       }},
      {"--screens", nullptr, kScreens, Mode::Screens, "play with every screen (home, game, results, settings, ...)",
       [](CommandLine&, const std::string&) { return std::string(); }},
      {"--open", "SCREEN", kScreens, Mode::Screens,
       "also show SCREEN over the game screen (PanelSettings, PanelVictory, PanelDefeat, PanelTheme, "
       "PanelEnergy, PanelRateBox, PanelToast, UITips, PanelNotice, PanelDaily, PanelLevelMap); PanelHome starts on the home screen",
       [](CommandLine& c, const std::string& v) {
         // The name has to be one UIIDFromName knows, which catches a misspelt screen before
         // anything starts.
         if (!UIIDFromName(v)) return "--open: no screen called '" + v + "' (PanelHome, PanelGame, PanelSettings, ...)";
         c.screens.open = v;
         return std::string();
       }},
      {"--group", "a|b", kScreens, std::nullopt, "A/B group (saved)",
       [](CommandLine& c, const std::string& v) {
         // Wrapped in std::string because the lambda's other return is one; a bare literal would
         // give two different return types and not compile.
         if (v != "a" && v != "b") return std::string("--group must be a or b");
         c.screens.group = v == "b" ? 1 : 0;
         return std::string();
       }},
      {"--editor", nullptr, kEditor | kMonkey, Mode::Editor,
       "the level editor (docs/editor.md); it needs the window. With --monkey: the lives walk the editor "
       "instead of the game (no dead-end probes)",
       [](CommandLine& c, const std::string&) { c.monkey.editor = true; return std::string(); }},
      {"--editor-demo", nullptr, kEditor, std::nullopt, "the editor draws a small board by itself",
       [](CommandLine& c, const std::string&) { c.editor.demo = true; return std::string(); }},
      {"--editor-import", "KEY", kEditor, std::nullopt, "the editor imports the level stored under KEY",
       [](CommandLine& c, const std::string& v) {
         c.editor.importKey = v;
         return std::string();
       }},
      {"--editor-test-play", nullptr, kEditor, std::nullopt, "the editor starts a test play of its board",
       [](CommandLine& c, const std::string&) { c.editor.testPlay = true; return std::string(); }},
      {"--monkey", nullptr, kMonkey, Mode::Monkey, "random input through every screen, over several process lives (docs/monkey.md)",
       [](CommandLine&, const std::string&) { return std::string(); }},
      {"--events", "N", kMonkey, std::nullopt, "the monkey: N random events in all (default 20000)",
       [](CommandLine& c, const std::string& v) {
         // The number is parsed straight into the field, so the test for at least 1 reads it from
         // there, after ParseWhole has succeeded.
         if (!ParseWhole(v, c.monkey.events) || c.monkey.events < 1) return std::string("--events must be a whole number from 1");
         return std::string();
       }},
      {"--seed", "S", kMonkey, std::nullopt, "the monkey's seed (default 1): the same seed gives the same run",
       [](CommandLine& c, const std::string& v) {
         if (!ParseWhole(v, c.monkey.seed)) return std::string("--seed must be a whole number");
         return std::string();
       }},
      {"--life-events", "N", kMonkey, std::nullopt, "the monkey: most events in one process life (default 20000)",
       [](CommandLine& c, const std::string& v) {
         // Relies on the order of the two tests: the field is compared only once the text has been
         // read into it.
         if (!ParseWhole(v, c.monkey.lifeEvents) || c.monkey.lifeEvents < 1)
           return std::string("--life-events must be a whole number from 1");
         return std::string();
       }},
      {"--out", "DIR", kMonkey, std::nullopt, "the monkey: where a failure's event log and screenshot go (default .)",
       [](CommandLine& c, const std::string& v) {
         c.monkey.out = v;
         return std::string();
       }},
      {"--no-key-check", nullptr, kMonkey, std::nullopt,
       "the monkey: leave out the check that keys typed into a text field stay there",
       [](CommandLine& c, const std::string&) { c.monkey.judgeKeys = false; return std::string(); }},
      {"--replay", "FILE", kMonkey, Mode::Monkey, "the monkey: run an event log again (reaches the same failure)",
       [](CommandLine& c, const std::string& v) {
         c.monkey.replay = v;
         return std::string();
       }},
  };
  return rows;
}

// The first mode given wins; the game when none is.
constexpr std::array<Mode, 5> kSelectOrder{Mode::Monkey, Mode::AutoPlay, Mode::Editor, Mode::Screens, Mode::Play};

// The long name of a row ("--help" of "-h,--help").
std::string LongName(const OptionRow& row) {
  // For "-h,--help" the last comma is at 2, so the name starts at 3 and gives "--help". A row with
  // a single name is returned whole.
  std::string_view names = row.names;
  size_t comma = names.rfind(',');
  return std::string(comma == std::string_view::npos ? names : names.substr(comma + 1));
}

// The option, as the help shows it: "-h, --help", "--frames N".
std::string Shown(const OptionRow& row, const char* separator) {
  std::string shown = row.names;
  // Only the first comma is replaced, which is enough for a short and a long name.
  if (size_t comma = shown.find(','); comma != std::string::npos) shown.replace(comma, 1, separator);
  return shown;
}

// The CLI11 parser of the table: every option takes its value as text, which the row then reads.
struct Parser {
  CLI::App app;
  // Leads from a CLI11 option back to its table row. The keys point to options that app owns, so
  // the map is of use only as long as this parser lives.
  std::map<const CLI::Option*, const OptionRow*> rowOf;

  explicit Parser(const std::string& program) : app("", program) {
    // Removes the help flag CLI11 adds by itself. It would collide with the names of the table's
    // own row.
    app.set_help_flag();  // --help is a row of its own
    app.allow_extras();   // reported below as unknown options
    // Must agree with the 24 taken off the 80 columns when the descriptions are wrapped below.
    app.get_formatter()->column_width(24);
    for (const OptionRow& row : Rows()) {
      CLI::Option* option = nullptr;
      std::string help = row.help;
      // The tags are added before wrapping, so they count towards the line width.
      if (row.modes != kEvery) help += " [" + ModeList(row.modes, true) + "]";
      help = Wrapped(help, 80 - 24);
      // An option may come without its value as far as CLI11 is concerned. That lets --log stand
      // alone, and for the other rows ParseCommandLine reports the missing value in its own words.
      if (row.value) {
        // Given twice, the last one stands (each is still read, in order).
        option = app.add_option(row.names)->type_name(row.value)->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
      } else {
        // Makes CLI11 throw ArgumentMismatch for a flag with a value, such as "--headless=1",
        // which ParseCommandLine turns into its own message.
        option = app.add_flag(row.names)->disable_flag_override();
      }
      option->description(help);
      rowOf[option] = &row;
    }
  }
};

}  // namespace

CommandLineParse ParseCommandLine(int argc, const char* const* argv) {
  CommandLineParse out;
  CommandLine& c = out.line;
  // CLI11 takes "--" as the end of the options; the program has no other arguments to end them for.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--") {
      out.error = "unknown option \"--\"";
      return out;
    }
  // An empty argv has no program name to take, so a fixed one stands in.
  Parser parser(argc > 0 ? argv[0] : "unspool");
  // ArgumentMismatch derives from ParseError, so its handler has to come first; otherwise the
  // general one would take it and the message about flags would not be reached.
  try {
    parser.app.parse(argc, argv);
  } catch (const CLI::ArgumentMismatch& e) {
    // A flag given a value ("--headless=1").
    std::string what = e.what();
    // CLI11's own text stays as the answer when no flag matches below.
    out.error = what;
    // The message names the flag without its dashes, so substr(2) turns "--headless" into
    // "headless" before the beginnings are compared. Rows with a value are passed over.
    for (const OptionRow& row : Rows())
      if (!row.value && what.starts_with(LongName(row).substr(2) + " was given")) out.error = LongName(row) + " takes no value";
    return out;
  } catch (const CLI::ParseError& e) {
    out.error = e.what();
    return out;
  }
  // Since extras are allowed, plain words end up here along with unknown options; the first one is
  // reported.
  if (!parser.app.remaining().empty()) {
    out.error = "unknown option " + Quoted(parser.app.remaining().front());
    return out;
  }

  // The values in the order given, each read by its row.
  std::vector<const OptionRow*> given;
  // Counts how often each option has come up so far, to pair each use with its own value. In
  // "--frames 10 --frames 20" the first use reads results[0], "10", and the second results[1],
  // "20", so the later number stands.
  std::map<const CLI::Option*, size_t> seen;
  for (const CLI::Option* option : parser.app.parse_order()) {
    const OptionRow& row = *parser.rowOf.at(option);
    given.push_back(&row);
    size_t index = seen[option]++;
    std::string value;
    if (row.value) {
      const auto& results = option->results();
      // A use with no stored result counts as an empty value, which the next test refuses unless
      // the row's value is optional.
      value = index < results.size() ? results[index] : std::string();
      if (value.empty() && !Optional(row)) {
        out.error = LongName(row) + " needs a value";
        return out;
      }
    }
    // Rows run in the order given, so a later option overwrites an earlier one. The first error
    // stops the rest from being read, even when --help follows it.
    if (std::string error = row.apply(c, value); !error.empty()) {
      out.error = error;
      return out;
    }
  }

  // The mode, then every option given must be one of it.
  for (Mode mode : kSelectOrder) {
    // An empty selects equals no mode, so rows without one never choose. With "--level 3
    // --screens" both Play and Screens are asked for, and Screens wins because it stands earlier
    // in kSelectOrder.
    bool chosen = false;
    for (const OptionRow* row : given) chosen |= row->selects == mode;
    if (chosen) {
      c.mode = mode;
      break;
    }
  }
  // Runs after the choice because an option can be valid by itself and wrong for the mode.
  // "--level-file F --screens" selects the screens, and --level-file is then refused as belonging
  // to level play and automatic play.
  for (const OptionRow* row : given)
    if (!(row->modes & Bit(c.mode))) {
      out.error = LongName(*row) + " is not an option of " + ModeName(c.mode) + " (only of " + ModeList(row->modes) + ")";
      return out;
    }
  // Help skips the combination rules below but not the checks above, so "--headless --help" is
  // accepted while "--frames 0 --help" is an error.
  if (c.app.help || c.helpMarkdown) return out;

  // What the options given together must satisfy in each mode.
  const AppOptions& o = c.app;
  // The monkey needs a file to write to, while in the other modes --log is a bare switch; the two
  // branches enforce one form each.
  if (c.mode == Mode::Monkey && c.log && !c.logFile) out.error = "--log needs a file name for the monkey";
  else if (c.mode != Mode::Monkey && c.logFile) out.error = "--log takes no value here (only the monkey writes its event log to a file)";
  else if (c.mode == Mode::AutoPlay) {
    if (!o.headless)
      out.error = "--autoplay runs without a window: add --headless (in the window the key A switches the automatic player on)";
    else if (c.play.taps) out.error = "--taps and --autoplay cannot be used together";
    else if (c.levels && c.play.levelFile) out.error = "--levels plays levels of the asset root; it cannot be used with --level-file";
    else if (c.levels && c.play.level) out.error = "give either --level or --levels";
  } else if (c.mode == Mode::Editor && o.headless) {
    out.error = "the editor needs the window (its tests drive it headless)";
  } else if (c.mode != Mode::Monkey) {
    // A tap replay ends by itself; --frames is then only a limit on the frames after the last tap.
    if (c.mode == Mode::Play && c.play.taps && !o.frames) c.app.frames = 36000;
    if (o.headless && o.screenshot) out.error = "--screenshot needs a window; leave out --headless";
    else if (o.headless && !o.frames) out.error = "--headless needs --frames N (nothing ends a headless run yet)";
  }
  return out;
}

// Builds a parser of its own just to have CLI11 lay out the options; no arguments are parsed.
std::string HelpText(const std::string& program) {
  Parser parser(program);
  std::string text = "Usage: " + program + " [options]\n" +
                     "With no options: open the game window and play until it is closed.\n" +
                     "Each option belongs to the modes in brackets (none: every mode). The mode is chosen by\n" +
                     "--monkey or --replay (monkey), --autoplay, --editor, --screens or --open, a play option\n" +
                     "(--level, --level-file, --taps, --theme: play), else the game.\n\n";
  std::string options = parser.app.help();
  // CLI11 starts its text with a usage line of its own.
  if (size_t start = options.find("Options:"); start != std::string::npos) options = options.substr(start);
  return text + options +
         "\nOptions that take a value accept it as the next argument (--frames 30) or after = (--frames=30).\n"
         "Exit codes: 0 done, 1 failed (window, screenshot; automatic play: a level not won; the monkey: a\n"
         "failure found), 2 bad command line or a file named on it that cannot be read.\n";
}

std::string HelpMarkdown() {
  // A | inside a cell would end it.
  auto cell = [](std::string text) {
    // Inserting the backslash moves the bar one place on, so the search resumes two places later.
    // In "a|b" the bar at 1 moves to 2 and the search goes on from 3; a smaller step would find
    // the same bar again without end.
    for (size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.insert(at, "\\");
    return text;
  };
  std::string out = "| Option | Modes | Meaning |\n|---|---|---|\n";
  for (const OptionRow& row : Rows()) {
    // The separator closes one code span and opens the next, so "-h,--help" becomes two spans. A
    // placeholder goes inside the last span, as in "--frames N".
    std::string shown = "`" + Shown(row, "`, `") + (row.value ? std::string(" ") + row.value : "") + "`";
    // The option cell needs the escape as well as the meaning, because the placeholder of --group
    // holds a bar.
    out += "| " + cell(shown) + " | " + (row.modes == kEvery ? std::string("every mode") : ModeList(row.modes, true)) + " | " +
           cell(row.help) + " |\n";
  }
  return out;
}

}  // namespace App
