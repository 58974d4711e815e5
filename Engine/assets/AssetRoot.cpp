/*
 * Chooses the folder assets are read from: an explicit request wins, then an installed folder
 * found relative to the executable, then the source tree fixed at build time. AssetsArgument
 * extracts such a request from the program arguments.
 */
#include "Engine/assets/AssetRoot.h"

namespace Engine {

std::filesystem::path InstalledAssetRoot(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  // For /usr/bin/unspool the two parent_path calls leave /usr, giving /usr/share/unspool/assets.
  return (executable.parent_path().parent_path() / "share" / "unspool" / "assets").lexically_normal();
}

std::filesystem::path CurrentExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

std::filesystem::path ResolveAssetRoot(std::string_view requested, const std::filesystem::path& executable) {
  namespace fs = std::filesystem;
  if (!requested.empty()) return fs::absolute(fs::path(std::string(requested))).lexically_normal();
  // An installed program carries its assets beside its prefix; a program in a build folder has
  // no such folder next to it and reads the source tree's.
  std::error_code error;
  fs::path installed = InstalledAssetRoot(executable);
  // With an error_code, is_directory answers false on failure instead of throwing, so a folder
  // that cannot be examined falls through to the source tree.
  if (!installed.empty() && fs::is_directory(installed, error)) return installed;
  return fs::path(UNSPOOL_SOURCE_DIR) / "assets";
}

std::filesystem::path ResolveAssetRoot(std::string_view requested) {
  // A request settles the choice alone, so the executable is looked up only without one.
  return ResolveAssetRoot(requested, requested.empty() ? CurrentExecutable() : std::filesystem::path());
}

std::string AssetsArgument(int argc, const char* const* argv) {
  std::string value;
  const std::string_view flag = "--assets";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    // A trailing "--assets" with nothing after it matches neither branch and leaves any earlier
    // value in place.
    if (arg == flag && i + 1 < argc) {
      value = argv[++i];
    } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
      value = std::string(arg.substr(flag.size() + 1));
    }
  }
  return value;
}

}  // namespace Engine
