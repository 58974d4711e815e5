#pragma once
// Helpers for the asset tests: the fixture root, a scratch root, and running frames until the
// worker's completions have been delivered.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Engine {
// Readable log lines in test failure messages.
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace AssetTest {
namespace fs = std::filesystem;

inline fs::path FixtureRoot() { return fs::path(UNSPOOL_SOURCE_DIR) / "tests" / "assets" / "fixtures"; }

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "unspool-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    _path = fs::canonical(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return _path; }

  // Writes `bytes` to `relative`, making the folders on the way.
  void Write(const fs::path& relative, const std::string& bytes) const {
    fs::create_directories((_path / relative).parent_path());
    std::ofstream out(_path / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

private:
  fs::path _path;
};

// Runs frames, letting the worker finish before each one, until `done` answers true.
inline bool Settle(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const std::function<bool()>& done,
                   int maxFrames = 50) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    catalogue.WaitIdle();
    runtime.Tick();
  }
  return done();
}

}  // namespace AssetTest
