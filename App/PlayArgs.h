#pragma once
// The options of level play, also read by the screens (--level, --theme) and automatic play
// (--level, --level-file):
//   --level N        start at level N (1 and up)
//   --level-file F   play the level file F (as level N, 1 unless --level says otherwise)
//   --taps T         replay the tap log T (docs/tap-log.md); with --headless, print the result
//   --theme N        colour theme for this run: 1 light, 2 dark
#include <optional>
#include <string>

namespace App {

struct PlayArgs {
  std::optional<int> level;
  std::optional<std::string> levelFile;
  std::optional<std::string> taps;
  std::optional<int> theme;
  int Level() const { return level.value_or(1); }
};

}  // namespace App
