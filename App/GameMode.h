#pragma once
// The game itself: the boot scene, then the main scene with the saved level (what the program
// runs when no play option is given). Its own options are taken out of the command line first:
//   --lang CODE      start in this interface language (en, zh-Hans, zh-Hant, ja, ko); it is
//                    saved as the chosen language, as the settings screen would save it
//   --press-login    press the boot's login button as soon as it shows, through the pointer
//                    (for runs nobody watches: screenshots, checks under Xvfb)
//   --date Y-M-D     the day the daily board is of, instead of the local date (tests)
// With --headless the frames run on the fixed-step clock and the login button is pressed by
// itself. Returns the process exit code: 0 done, 1 window or screenshot failed.
#include <optional>
#include <string>
#include <vector>

#include "App/AppOptions.h"

namespace App {

struct GameArgs {
  std::optional<std::string> lang;
  bool pressLogin = false;
  std::optional<std::string> date;  // --date, checked: YYYY-MM-DD
  bool requested = false;          // any game option was given
  std::vector<std::string> rest;   // the other arguments, program name first
  std::string error;               // empty when the game options were fine
  bool ok() const { return error.empty(); }
};

GameArgs ExtractGameArgs(int argc, const char* const* argv);
std::string GameUsageText();

int RunGame(const AppOptions& options, const GameArgs& game);

}  // namespace App
