// The desktop program: reads the command line and runs one mode (see docs/command-line.md).
#include <iostream>
#include <vector>

#include "App/AppModes.h"
#include "App/AutoPlayMode.h"
#include "App/EditorMode.h"
#include "App/AppOptions.h"
#include "App/PlayArgs.h"
#include "App/PlayMode.h"
#include "App/ScreensMode.h"

int main(int argc, char** argv) {
  if (App::WantsAutoPlay(argc, argv)) return App::RunAutoPlay(argc, argv);
  if (App::WantsEditor(argc, argv)) return App::RunEditor(argc, argv);
  if (App::WantsScreens(argc, argv)) return App::RunScreens(argc, argv);
  // The play options (--level, --level-file, --taps, --theme) come out first; the rest is parsed
  // as usual.
  App::PlayArgs play = App::ExtractPlayArgs(argc, argv);
  std::vector<const char*> rest;
  for (const std::string& arg : play.rest) rest.push_back(arg.c_str());
  App::ParseOutcome parsed = App::ParseCommandLine(static_cast<int>(rest.size()), rest.data());
  const std::string program = argc > 0 ? argv[0] : "unspool";
  if (!play.ok() || !parsed.ok()) {
    std::cerr << program << ": " << (play.ok() ? parsed.error : play.error) << "\n" << App::UsageText(program) << App::PlayUsageText();
    return 2;
  }
  const App::AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << App::UsageText(program) << App::PlayUsageText() << App::AutoPlayUsageText() << App::ScreensUsageText();
    return 0;
  }
  if (play.requested) return App::RunPlay(options, play);
  return options.headless ? App::RunHeadless(options) : App::RunWindow(options);
}
