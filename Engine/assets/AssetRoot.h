#pragma once
// Where the asset catalogue lives on disk. All root resolution goes through ResolveAssetRoot so
// that an installed layout can be added in one place.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The folder given on the command line when there is one; otherwise the project's own assets/
// folder (the source tree the engine was built from).
std::filesystem::path ResolveAssetRoot(std::string_view requested = {});

// The value of "--assets DIR" or "--assets=DIR" in the program arguments; empty when absent.
// The last occurrence wins.
std::string AssetsArgument(int argc, const char* const* argv);

}  // namespace Engine
