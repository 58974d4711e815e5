#pragma once
// The command-line options of the play modes. They are taken out of the command line before the
// rest goes to ParseCommandLine, so the shared options (--headless, --frames, --screenshot,
// --window, --assets, --data-dir) keep one parser.
//   --level N        start at level N (1 and up)
//   --level-file F   play the level file F (as level N, 1 unless --level says otherwise)
//   --taps T         replay the tap log T (docs/tap-log.md); with --headless, print the result
//   --theme N        colour theme for this run: 1 light, 2 dark
#include <optional>
#include <string>
#include <vector>

namespace App {

struct PlayArgs {
  bool requested = false;  // any play option was given
  std::optional<int> level;
  std::optional<std::string> levelFile;
  std::optional<std::string> taps;
  std::optional<int> theme;
  std::vector<std::string> rest;  // the other arguments, program name first
  std::string error;              // empty when the play options were fine
  bool ok() const { return error.empty(); }
  int Level() const { return level.value_or(1); }
};

PlayArgs ExtractPlayArgs(int argc, const char* const* argv);
std::string PlayUsageText();

}  // namespace App
