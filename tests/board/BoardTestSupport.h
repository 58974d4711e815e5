#pragma once
// Helpers shared by the board and play tests: a scratch asset root with level files, and running
// frames until the catalogue's completions have arrived.
#include "support/TempFolder.h"

namespace BoardTest {
namespace fs = std::filesystem;

inline fs::path SourceRoot() { return fs::path(UNSPOOL_SOURCE_DIR); }

class TempRoot : public TestSupport::TempFolder {
public:
  TempRoot() : TempFolder("unspool-board") {}
};

inline bool Settle(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const std::function<bool()>& done,
                   int maxFrames = 60) {
  return TestSupport::SettleLoads(runtime, catalogue, done, maxFrames);
}

}  // namespace BoardTest
