#pragma once
// Test helpers shared by several areas: a scratch folder that is removed afterwards, running
// frames until the asset catalogue's completions have arrived, and readable log lines in
// failure messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/FixedStepDriver.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Engine {
inline void PrintTo(const LogLine& line, std::ostream* os) { *os << LogLevelName(line.level) << ": " << line.text; }
}  // namespace Engine

namespace TestSupport {

// A new folder under the system's temporary folder, named `prefix` + a random suffix.
class TempFolder {
public:
  explicit TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    _path = std::filesystem::canonical(pattern);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return _path; }

  // Writes `bytes` to `relative`, making the folders on the way.
  void Write(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::create_directories((_path / relative).parent_path());
    std::ofstream out(_path / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

private:
  std::filesystem::path _path;
};

// Runs frames, letting the catalogue's worker finish before each one, until `done` answers true
// or `maxFrames` have run.
inline bool SettleLoads(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const std::function<bool()>& done,
                        int maxFrames) {
  return Engine::FixedStepDriver(runtime, catalogue).RunUntil(done, maxFrames);
}

}  // namespace TestSupport
