// Levels past the shipped pack in the game: the level store builds them from their number, the
// boards are byte for byte what `unspool-levels pack` writes, the building happens off the main
// thread without moving the game's random source, and a built level is won through the tap-log
// mode like any other.
#include <gtest/gtest.h>

#include <fstream>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/BlockingGraph.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "Engine/core/Runtime.h"
#include "ArrowCore/LevelMgr.h"
#include "ProcessSupport.h"
#include "support/TempFolder.h"

namespace {

namespace Pack = ArrowCore::LevelPack;
namespace fs = std::filesystem;
using Game::Mgr::LevelMgr;
using GeneratorTest::ReadAll;
using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

// Boards of 30 x 60 take seconds each to build and prove in the sanitizer build: it checks fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLastChecked = 1001;
#else
constexpr int kLastChecked = 1010;
#endif

class PastThePackTest : public ::testing::Test {
protected:
  void SetUp() override { store = LevelMgr::Create(); }
  bool Settle(const std::function<bool()>& done, int frames = 600) { return TestSupport::SettleLoads(rt, catalogue, done, frames); }

  Engine::LogCapture log;
  Engine::Runtime rt;
  Engine::AssetCatalogue catalogue{rt, fs::path(UNSPOOL_SOURCE_DIR) / "assets"};
  LevelMgr* store = nullptr;
};

TEST_F(PastThePackTest, TheStoreBuildsWhatTheToolWrites) {
  ScratchDir dir;
  auto pack = RunProgram("unspool-levels", {"pack", "--from", "1001", "--to", std::to_string(kLastChecked), "--out", dir.path().string()});
  ASSERT_EQ(pack.status, 0) << pack.err;

  bool ready = false;
  store->PreLoadLevels(1000, kLastChecked - 999, [&] { ready = true; });
  ASSERT_TRUE(Settle([&] { return ready; }));
  for (int level = 1001; level <= kLastChecked; ++level) {
    auto record = store->GetLevelData(level);
    ASSERT_TRUE(record) << level;
    EXPECT_EQ(Pack::FileText(*record), ReadAll(dir.path() / Pack::PathForLevel(level))) << level;
  }
  // The last shipped level still comes from its file.
  EXPECT_EQ(Pack::FileText(*store->GetLevelData(1000)), ReadAll(fs::path(UNSPOOL_SOURCE_DIR) / "assets" / Pack::PathForLevel(1000)));
}

TEST_F(PastThePackTest, BuildingAheadLeavesTheGamesRandomSequenceAlone) {
  Engine::Random::InitState(0);
  std::vector<uint32_t> expected(200000);
  for (uint32_t& v : expected) v = Engine::Random::NextUInt();

  // The same draws on the main thread while three boards are built on the maker thread.
  Engine::Random::InitState(0);
  bool ready = false;
  store->PreLoadLevels(1001, 3, [&] { ready = true; });
  std::vector<uint32_t> drawn(expected.size());
  for (uint32_t& v : drawn) v = Engine::Random::NextUInt();
  EXPECT_EQ(drawn, expected);
  ASSERT_TRUE(Settle([&] { return ready; }));
  EXPECT_TRUE(store->GetLevelData(1003));
}

TEST_F(PastThePackTest, ALevelBeyondTheLastNumberIsReportedNotBlank) {
  std::string reason;
  bool called = false;
  store->PreLoadLevels(Pack::MaxLevel + 1, 1, [&] { called = true; }, [&](int, const std::string& r) { reason = r; });
  ASSERT_TRUE(Settle([&] { return !reason.empty(); }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(store->GetLevelData(Pack::MaxLevel + 1));
  EXPECT_NE(reason.find("could not be built"), std::string::npos) << reason;
  const std::string n = std::to_string(Pack::MaxLevel + 1);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "LevelMgr: level " + n + " could not be built: level " + n + " is outside 1-1000000"));
}

// Near the last level the levels ahead that do not exist are not asked for, so playing the
// last levels logs no error.
TEST_F(PastThePackTest, PreloadingNearTheLastLevelAsksForNothingPastIt) {
  bool ready = false;
  store->PreLoadLevels(Pack::MaxLevel, 4, [&] { ready = true; });
  ASSERT_TRUE(Settle([&] { return ready; }));
  EXPECT_TRUE(store->GetLevelData(Pack::MaxLevel));
  EXPECT_FALSE(store->IsLoading(Pack::MaxLevel + 1));
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// Each line tapped on its head, in the plan's order, four seconds apart.
TEST(PastThePackPlayTest, ABuiltLevelIsWonThroughTheTapLog) {
  Engine::LogCapture quiet;
  Pack::ProvenLevel made = Pack::MakeProvenLevel(1001);
  ASSERT_TRUE(made.board.level) << made.error;
  std::vector<ArrowCore::PlanLine> lines = ArrowCore::PlanLinesFromLevel(*made.board.level);
  ArrowCore::BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.CalculateOptimalOrder(lines);
  ScratchDir dir;
  std::ofstream taps(dir.path() / "taps.txt");
  long long frame = static_cast<long long>(lines.size()) + 10;
  for (size_t line : graph.optimalOrder) {
    taps << frame << " " << lines[line].points[0].x << " " << lines[line].points[0].y << "\n";
    frame += 240;
  }
  taps.close();
  auto run = RunProgram("unspool", {"--headless", "--level", "1001", "--taps", (dir.path() / "taps.txt").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "result: win hearts=3 lines=0\n") << run.err;
}

}  // namespace
