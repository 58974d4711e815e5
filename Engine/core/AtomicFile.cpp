/*
 * Runs the write in stages (folders, temporary file, rename); the first one to fail ends it
 * through one shared helper that sets the reason.
 */
#include "Engine/core/AtomicFile.h"

#include <fstream>

namespace Engine {

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return false;
  };
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) return fail("cannot create " + path.parent_path().string() + ": " + ec.message());
  fs::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
      fs::remove(temporary, ec);
      return fail("cannot write " + temporary.string());
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    // Built before the cleanup, because remove overwrites ec.
    std::string reason = "cannot move " + temporary.string() + " to " + path.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return fail(reason);
  }
  return true;
}

}  // namespace Engine
