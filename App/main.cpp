// The desktop program: reads the command line and runs one mode (see docs/command-line.md).
#include <iostream>
#include <vector>

#include "App/AutoPlayMode.h"
#include "App/EditorMode.h"
#include "App/AppOptions.h"
#include "App/GameMode.h"
#include "App/Monkey/MonkeyMode.h"
#include "App/PlayArgs.h"
#include "App/PlayMode.h"
#include "App/ScreensMode.h"

int main(int argc, char** argv) {
  if (App::WantsMonkey(argc, argv)) return App::RunMonkey(argc, argv);
  if (App::WantsAutoPlay(argc, argv)) return App::RunAutoPlay(argc, argv);
  if (App::WantsEditor(argc, argv)) return App::RunEditor(argc, argv);
  if (App::WantsScreens(argc, argv)) return App::RunScreens(argc, argv);
  // The game's options (--lang, --press-login) come out first, then the play options (--level,
  // --level-file, --taps, --theme); the rest is parsed as usual. Without a play option the game
  // runs: the boot scene, then the main scene.
  App::GameArgs game = App::ExtractGameArgs(argc, argv);
  std::vector<const char*> gameRest;
  for (const std::string& arg : game.rest) gameRest.push_back(arg.c_str());
  App::PlayArgs play = App::ExtractPlayArgs(static_cast<int>(gameRest.size()), gameRest.data());
  std::vector<const char*> rest;
  for (const std::string& arg : play.rest) rest.push_back(arg.c_str());
  App::ParseOutcome parsed = App::ParseCommandLine(static_cast<int>(rest.size()), rest.data());
  const std::string program = argc > 0 ? argv[0] : "unspool";
  if (game.ok() && play.ok() && game.requested && play.requested) game.error = "--lang and --press-login are options of the game, not of the play modes";
  if (!game.ok() || !play.ok() || !parsed.ok()) {
    std::cerr << program << ": " << (!game.ok() ? game.error : play.ok() ? parsed.error : play.error) << "\n"
              << App::UsageText(program) << App::PlayUsageText() << App::GameUsageText();
    return 2;
  }
  const App::AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << App::UsageText(program) << App::PlayUsageText() << App::AutoPlayUsageText() << App::ScreensUsageText() << App::MonkeyUsageText()
              << App::GameUsageText();
    return 0;
  }
  if (play.requested) return App::RunPlay(options, play);
  return App::RunGame(options, game);
}
