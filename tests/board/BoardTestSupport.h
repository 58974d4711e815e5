#pragma once
// Helpers shared by the board and play tests: a scratch asset root with level files, and running
// frames until the catalogue's completions have arrived.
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
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace BoardTest {
namespace fs = std::filesystem;

inline fs::path SourceRoot() { return fs::path(UNSPOOL_SOURCE_DIR); }

class TempRoot {
public:
  TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "unspool-board-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    _path = fs::canonical(pattern);
  }
  ~TempRoot() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  const fs::path& path() const { return _path; }
  void Write(const fs::path& relative, const std::string& bytes) const {
    fs::create_directories((_path / relative).parent_path());
    std::ofstream out(_path / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

private:
  fs::path _path;
};

// Runs frames, letting the asset worker finish before each, until `done` answers true.
inline bool Settle(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const std::function<bool()>& done,
                   int maxFrames = 60) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    catalogue.WaitIdle();
    runtime.Tick();
  }
  return done();
}

}  // namespace BoardTest
