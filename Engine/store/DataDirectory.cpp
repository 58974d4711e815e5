#include "Engine/store/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace Engine {
namespace fs = std::filesystem;

namespace {
// XDG asks that relative values be ignored; HOME gets the same treatment so a stray relative value
// never scatters saves across working directories.
bool UsableBase(const char* value) { return value != nullptr && value[0] != '\0' && fs::path(value).is_absolute(); }
}  // namespace

fs::path DataDirectory::Resolve(const fs::path& explicitDir, const char* xdgDataHome, const char* home) {
  if (!explicitDir.empty()) return explicitDir;
  if (UsableBase(xdgDataHome)) return fs::path(xdgDataHome) / "unspool";
  if (UsableBase(home)) return fs::path(home) / ".local" / "share" / "unspool";
  return fs::path("unspool-data");
}

fs::path DataDirectory::Resolve(const fs::path& explicitDir) {
  return Resolve(explicitDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataDirectory::Ensure(const fs::path& dir, std::string* error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::create_directories(dir, ec);
  if (!ec && fs::is_directory(dir, ec)) return true;
  if (error) *error = ec ? ec.message() : std::string("exists and is not a directory");
  return false;
}

}  // namespace Engine
