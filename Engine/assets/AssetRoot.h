#pragma once
// Where the asset catalogue lives on disk. All root resolution goes through ResolveAssetRoot so
// that an installed layout can be added in one place.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// The folder given on the command line when there is one; otherwise, for an installed program
// (<prefix>/bin/unspool), <prefix>/share/unspool/assets when that folder exists; otherwise the
// project's own assets/ folder (the source tree the engine was built from).
std::filesystem::path ResolveAssetRoot(std::string_view requested = {});
// The same choice for a program at `executable` (absolute; empty when unknown).
std::filesystem::path ResolveAssetRoot(std::string_view requested, const std::filesystem::path& executable);

// The installed assets folder for a program at `executable`: <exe dir>/../share/unspool/assets.
std::filesystem::path InstalledAssetRoot(const std::filesystem::path& executable);
// This process's executable (empty when it cannot be read).
std::filesystem::path CurrentExecutable();

// The value of "--assets DIR" or "--assets=DIR" in the program arguments; empty when absent.
// The last occurrence wins.
std::string AssetsArgument(int argc, const char* const* argv);

}  // namespace Engine
