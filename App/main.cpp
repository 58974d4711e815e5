// The desktop program: reads the command line and runs one mode (see docs/command-line.md).
#include <iostream>

#include "App/AppModes.h"
#include "App/AppOptions.h"

int main(int argc, char** argv) {
  App::ParseOutcome parsed = App::ParseCommandLine(argc, argv);
  const std::string program = argc > 0 ? argv[0] : "unspool";
  if (!parsed.ok()) {
    std::cerr << program << ": " << parsed.error << "\n" << App::UsageText(program);
    return 2;
  }
  const App::AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << App::UsageText(program);
    return 0;
  }
  return options.headless ? App::RunHeadless(options) : App::RunWindow(options);
}
