#include "Engine/assets/AssetRoot.h"

namespace Engine {

std::filesystem::path ResolveAssetRoot(std::string_view requested) {
  namespace fs = std::filesystem;
  if (!requested.empty()) return fs::absolute(fs::path(std::string(requested))).lexically_normal();
  // An installed build will look next to its install prefix first; until then the source tree's
  // assets/ folder is the only default.
  return fs::path(UNSPOOL_SOURCE_DIR) / "assets";
}

std::string AssetsArgument(int argc, const char* const* argv) {
  std::string value;
  const std::string_view flag = "--assets";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == flag && i + 1 < argc) {
      value = argv[++i];
    } else if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
      value = std::string(arg.substr(flag.size() + 1));
    }
  }
  return value;
}

}  // namespace Engine
