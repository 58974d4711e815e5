#pragma once
// The program's command line: one table of options (App/CommandLine.cpp), parsed once. Each
// option names the modes it belongs to; the mode is chosen by the options given (--monkey or
// --replay, --autoplay, --editor, --screens or --open, a play option, else the game), and an
// option of another mode is refused. `--help` and `--help-markdown` (the option section of
// docs/command-line.md) are written from the same table. Parsing never exits the process.
#include <optional>
#include <string>

#include "App/AppOptions.h"
#include "App/PlayArgs.h"

namespace App {

enum class Mode { Game, Play, AutoPlay, Screens, Editor, Monkey };

// The game's own options.
struct GameArgs {
  std::optional<std::string> lang;  // --lang CODE: the interface language, saved as the choice
  bool pressLogin = false;          // --press-login: press the boot's login button when it shows
  std::optional<std::string> date;  // --date YYYY-MM-DD: the day the daily board is of (checked)
};

// Automatic play: --levels A-B.
struct LevelRange {
  int from = 1;
  int to = 1;
};

struct ScreenArgs {
  std::optional<std::string> open;  // --open SCREEN: a screen name the view manager knows
  std::optional<int> group;         // --group a|b: 0 a, 1 b
};

struct EditorArgs {
  bool demo = false;                     // --editor-demo
  std::optional<std::string> importKey;  // --editor-import KEY
  bool testPlay = false;                 // --editor-test-play
};

struct MonkeyArgs {
  long long events = 20000;
  long long lifeEvents = 20000;  // most events in one process life
  unsigned long long seed = 1;
  std::optional<std::string> replay;
  std::string out = ".";
  bool judgeKeys = true;  // --no-key-check turns it off
  bool editor = false;    // --editor: the lives walk the level editor
};

struct CommandLine {
  Mode mode = Mode::Game;
  AppOptions app;  // the options every window and headless mode shares
  PlayArgs play;   // --level, --level-file, --taps, --theme (also read by the screens and automatic play)
  GameArgs game;
  std::optional<LevelRange> levels;  // --levels A-B
  ScreenArgs screens;
  EditorArgs editor;
  MonkeyArgs monkey;
  bool log = false;                    // --log: show the log on stderr
  std::optional<std::string> logFile;  // --log FILE (the monkey): write the event log there
  bool helpMarkdown = false;           // --help-markdown
};

struct CommandLineParse {
  CommandLine line;
  std::string error;  // empty when the command line was fine
  bool ok() const { return error.empty(); }
};

CommandLineParse ParseCommandLine(int argc, const char* const* argv);

// The usage text of every option, grouped by the modes they belong to.
std::string HelpText(const std::string& program);
// The option table of docs/command-line.md, in Markdown.
std::string HelpMarkdown();

}  // namespace App
