// The desktop program: reads the command line once and runs one mode (see docs/command-line.md).
#include <iostream>

#include "App/AutoPlayMode.h"
#include "App/CommandLine.h"
#include "App/EditorMode.h"
#include "App/GameMode.h"
#include "App/Monkey/MonkeyMode.h"
#include "App/PlayMode.h"
#include "App/ScreensMode.h"

// Parses the arguments, answers help requests and hands over to one mode, whose result becomes the
// exit code. A command line that cannot be parsed gives 2, with the error and the help on the
// error stream, so standard output stays empty.
int main(int argc, char** argv) {
  const std::string program = argc > 0 ? argv[0] : "unspool";
  App::CommandLineParse parsed = App::ParseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::cerr << program << ": " << parsed.error << "\n" << App::HelpText(program);
    return 2;
  }
  const App::CommandLine& line = parsed.line;
  if (line.helpMarkdown) {
    std::cout << App::HelpMarkdown();
    return 0;
  }
  if (line.app.help) {
    std::cout << App::HelpText(program);
    return 0;
  }
  switch (line.mode) {
    case App::Mode::Monkey: return App::RunMonkey(line);
    case App::Mode::AutoPlay: return App::RunAutoPlay(line);
    case App::Mode::Editor: return App::RunEditor(line);
    case App::Mode::Screens: return App::RunScreens(line);
    case App::Mode::Play: return App::RunPlay(line.app, line.play);
    // Game leaves the switch and runs below, so the function also returns a mode's result for a
    // value without a case.
    case App::Mode::Game: break;
  }
  return App::RunGame(line.app, line.game);
}
