#pragma once
// Where the game keeps its saved data. The directory is chosen in this order:
//   1. an explicit directory (the game's `--data-dir DIR` option),
//   2. $XDG_DATA_HOME/unspool, when XDG_DATA_HOME is set to an absolute path,
//   3. $HOME/.local/share/unspool, when HOME is set to an absolute path,
//   4. ./unspool-data in the working directory, as a last resort.
#include <filesystem>
#include <string>

namespace Engine {

class DataDirectory {
public:
  // The choice above from the given values (null or empty means unset). Pure: reads no environment.
  static std::filesystem::path Resolve(const std::filesystem::path& explicitDir, const char* xdgDataHome,
                                       const char* home);
  // The choice above from this process's environment.
  static std::filesystem::path Resolve(const std::filesystem::path& explicitDir = {});

  // Creates the directory (and its parents) if missing. False, with the reason in *error, when it
  // cannot be created or exists as something other than a directory.
  static bool Ensure(const std::filesystem::path& dir, std::string* error = nullptr);
};

}  // namespace Engine
