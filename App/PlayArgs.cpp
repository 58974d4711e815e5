/*
 * Splits the command line in two: play options are taken out and checked, and everything else is
 * passed on in rest, unchanged and in order. A bad or absent value leaves a message in error and
 * ends the scan. The default for --frames depends on the whole line, so it is settled after the
 * loop.
 */
#include "App/PlayArgs.h"
#include "App/WholeNumber.h"

#include <string_view>

namespace App {

PlayArgs ExtractPlayArgs(int argc, const char* const* argv) {
  PlayArgs out;
  // The program name leads rest, which thus keeps the shape of an argv.
  if (argc > 0) out.rest.emplace_back(argv[0]);
  bool framesGiven = false;
  for (int i = 1; i < argc && out.ok(); ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only arguments that begin with -- are split, and at the first = sign, so --taps=a=b names
    // the file a=b.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Call it at most once per option: without an inline value it moves i on, which also keeps the
    // value out of rest. The next argument is taken whatever it looks like, even one that begins
    // with --.
    auto value = [&]() -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      if (i + 1 < argc) return std::string_view(argv[++i]);
      out.error = std::string(name) + " needs a value";
      return std::nullopt;
    };
    if (name == "--level") {
      if (auto v = value()) {
        int n = 0;
        // n is looked at only after a successful parse; 0 parses but is refused by the range test.
        // When --level is repeated, the last one wins.
        if (!ParseWhole(*v, n) || n < 1) out.error = "--level needs a level number from 1, not \"" + std::string(*v) + "\"";
        else out.level = n;
      }
      out.requested = true;
    } else if (name == "--level-file" || name == "--taps") {
      if (auto v = value()) {
        if (v->empty()) out.error = std::string(name) + " needs a file name";
        else if (name == "--taps") out.taps = std::string(*v);
        else out.levelFile = std::string(*v);
      }
      out.requested = true;
    } else if (name == "--theme") {
      if (auto v = value()) {
        int n = 0;
        if (!ParseWhole(*v, n) || (n != 1 && n != 2)) out.error = "--theme needs 1 (light) or 2 (dark), not \"" + std::string(*v) + "\"";
        else out.theme = n;
      }
      out.requested = true;
    } else {
      // Only noted, not consumed: in "--frames 100" the number reaches rest on the next turn of
      // the loop.
      if (name == "--frames") framesGiven = true;
      out.rest.emplace_back(arg);
    }
  }
  // A tap replay ends by itself; --frames is then only a limit on the frames after the last tap.
  if (out.ok() && out.taps && !framesGiven) {
    // Added as two separate arguments, as if typed at the end of the line. PlayUsageText quotes
    // the same 36000, so the two have to change together.
    out.rest.emplace_back("--frames");
    out.rest.emplace_back("36000");
  }
  return out;
}

std::string PlayUsageText() {
  return "Play modes:\n"
         "  --level N             start at level N\n"
         "  --level-file F        play the level file F (as level N with --level, else 1)\n"
         "  --taps T              replay the tap log T (see docs/tap-log.md); with --headless the\n"
         "                        run ends once play has settled after the last tap and prints\n"
         "                        \"result: win|lose|playing hearts=H lines=L\"; --frames then limits\n"
         "                        the frames after the last tap (default 36000)\n"
         "  --theme N             colour theme for this run: 1 light, 2 dark\n"
         "Play modes keep their saved records in memory unless --data-dir is given.\n"
         "Exit code 2 also for a level or tap file that cannot be read or is not valid.\n";
}

}  // namespace App
