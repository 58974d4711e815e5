#pragma once
// Helpers for the asset tests: the fixture root, a scratch root, and running frames until the
// worker's completions have been delivered.
#include "support/TempFolder.h"

namespace AssetTest {
namespace fs = std::filesystem;

inline fs::path FixtureRoot() { return fs::path(UNSPOOL_SOURCE_DIR) / "tests" / "assets" / "fixtures"; }

class TempDir : public TestSupport::TempFolder {
public:
  TempDir() : TempFolder("unspool-assets") {}
};

inline bool Settle(Engine::Runtime& runtime, Engine::AssetCatalogue& catalogue, const std::function<bool()>& done,
                   int maxFrames = 50) {
  return TestSupport::SettleLoads(runtime, catalogue, done, maxFrames);
}

}  // namespace AssetTest
