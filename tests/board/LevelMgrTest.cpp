/*
 * Tests the level store against real files in a scratch folder: how a level number maps to a file,
 * how missing levels are loaded, shared between calls, removed and retried, and how LoadLevelNow
 * waits for one. For a missing level PreLoadLevels only starts the load; the record and the
 * callback arrive while later frames run, so the tests run frames through Settle, Drain or a tick
 * function before they check results. Records are stored by level number, which can differ from
 * the file number among the first twenty levels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "Core/Mgr/FetchableLoader.h"
#include "ArrowCore/LevelMgr.h"
#include "ArrowCore/LevelLoadNow.h"

namespace {

using Game::Mgr::LevelMgr;

TEST(LevelAddressTest, LevelsMapToFoldersAndFiles) {
  struct Case {
    int level;
    std::string path;
  };
  // A folder covers 200 levels: 200 is still in Levels1, 201 opens Levels2 and 401 Levels3. Up to
  // level 20 the files come in a shuffled order, while 21 and the later cases use their own
  // number. Numbers below 1 give level 1.
  const std::vector<Case> cases = {
      {1, "Levels1/Level1.json"},     {2, "Levels1/Level12.json"},    {3, "Levels1/Level6.json"},
      {11, "Levels1/Level3.json"},    {20, "Levels1/Level2.json"},    {21, "Levels1/Level21.json"},
      {200, "Levels1/Level200.json"}, {201, "Levels2/Level201.json"}, {401, "Levels3/Level401.json"},
      {0, "Levels1/Level1.json"},     {-3, "Levels1/Level1.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelMgr::GetLevelPath(c.level), c.path) << c.level;
}

TEST(LevelAddressTest, TheFirstTwentyLevelsPlayEveryFileOnce) {
  std::vector<int> files;
  for (int level = 1; level <= 20; ++level) files.push_back(LevelMgr::GetFileNumber(level));
  // The list must stay a permutation of 1 to 20: a repeated entry would play one file twice and
  // leave another out.
  EXPECT_EQ(files, (std::vector<int>{1, 12, 6, 4, 7, 8, 9, 11, 19, 20, 3, 5, 10, 13, 14, 15, 16, 17, 18, 2}));
}

std::string SmallLevel(int width) { return R"({"XSize":)" + std::to_string(width) + R"(,"YSize":2,"Arrows":[{"Indices":[0,1]}]})"; }

class LevelMgrTest : public ::testing::Test {
protected:
  // Only levels 1 to 25 get a file; the tests of a missing file rely on 26 and 30 having none.
  void SetUp() override {
    // Level n is a board n columns wide, so each record shows which file it came from.
    for (int level = 1; level <= 25; ++level) root.Write(LevelMgr::GetLevelPath(level), SmallLevel(LevelMgr::GetFileNumber(level)));
    store = LevelMgr::Create();
  }
  bool Settle(const std::function<bool()>& done) { return BoardTest::Settle(rt, catalogue, done); }
  // Run after an awaited callback was seen, so that a second, unwanted call would show up in the
  // counts.
  void Drain() {
    for (int i = 0; i < 10; ++i) {
      catalogue.WaitIdle();
      rt.Tick();
    }
  }

  Engine::LogCapture log;
  BoardTest::TempRoot root;
  Engine::Runtime rt;
  // Built from the runtime and the folder, so both must be declared before it; members are
  // destroyed in reverse order, so the catalogue goes before either of them.
  Engine::AssetCatalogue catalogue{rt, root.path()};
  LevelMgr* store = nullptr;
};

TEST_F(LevelMgrTest, StoresByLevelNumberNotFileNumber) {
  int calls = 0;
  store->PreLoadLevels(2, 1, [&] { ++calls; });
  EXPECT_EQ(calls, 0);  // completions come on later frames
  ASSERT_TRUE(Settle([&] { return calls > 0; }));
  Drain();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(store->GetLevelData(2), nullptr);
  EXPECT_EQ(store->GetLevelData(2)->XSize, 12);  // read from Level12.json
  // Level 12 was not asked for; a store keyed by file number would return the record of
  // Level12.json here.
  EXPECT_EQ(store->GetLevelData(12), nullptr);
  EXPECT_EQ(catalogue.LoadedCount(), 0u);        // the text went back to the catalogue
}

TEST_F(LevelMgrTest, PresentLevelsRunTheCallbackInsideTheCall) {
  store->PreLoadLevels(5, 1, nullptr);
  ASSERT_TRUE(Settle([&] { return store->GetLevelData(5) != nullptr; }));
  int calls = 0;
  store->PreLoadLevels(5, 1, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  // A count of 0 asks for no level, so nothing is missing and the callback runs at once.
  store->PreLoadLevels(9, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(store->IsLoading(5));
}

TEST_F(LevelMgrTest, LoadsOnlyTheMissingLevelsAndCallsBackOnce) {
  store->PreLoadLevels(8, 1, nullptr);
  ASSERT_TRUE(Settle([&] { return store->GetLevelData(8) != nullptr; }));
  auto eight = store->GetLevelData(8);
  int calls = 0;
  store->PreLoadLevels(7, 3, [&] {
    ++calls;
    // The callback may run only after the last missing level is stored, whichever of 7 and 9 lands
    // first.
    EXPECT_NE(store->GetLevelData(7), nullptr);
    EXPECT_NE(store->GetLevelData(9), nullptr);
  });
  EXPECT_TRUE(store->IsLoading(7));
  EXPECT_FALSE(store->IsLoading(8));
  EXPECT_TRUE(store->IsLoading(9));
  ASSERT_TRUE(Settle([&] { return calls > 0; }));
  Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(store->GetLevelData(8), eight);  // not loaded again
}

TEST_F(LevelMgrTest, OverlappingCallsShareOneLoadAndBothFinish) {
  int first = 0, second = 0;
  store->PreLoadLevels(3, 2, [&] { ++first; });
  // Level 4 is already loading for the first call, so its one completion has to serve both
  // callers.
  store->PreLoadLevels(4, 1, [&] { ++second; });
  ASSERT_TRUE(Settle([&] { return first && second; }));
  Drain();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(store->preLoadLevels.size(), 2u);
}

TEST_F(LevelMgrTest, LevelsBelowOneAreLevelOne) {
  int calls = 0;
  store->PreLoadLevels(-2, 1, [&] { ++calls; });
  ASSERT_TRUE(Settle([&] { return calls > 0; }));
  EXPECT_EQ(store->GetLevelData(0), store->GetLevelData(1));
  EXPECT_EQ(store->GetLevelData(-3), store->GetLevelData(1));
  // The two comparisons above would also hold if nothing had been stored; this check rules that
  // out.
  EXPECT_NE(store->GetLevelData(1), nullptr);
  store->RemoveCompletelevel(0);
  EXPECT_EQ(store->GetLevelData(1), nullptr);
}

TEST_F(LevelMgrTest, RemovingForgetsExactlyThatLevel) {
  store->PreLoadLevels(1, 2, nullptr);
  ASSERT_TRUE(Settle([&] { return store->preLoadLevels.size() == 2; }));
  store->RemoveCompletelevel(1);
  store->RemoveCompletelevel(40);  // absent: nothing
  EXPECT_EQ(store->GetLevelData(1), nullptr);
  EXPECT_NE(store->GetLevelData(2), nullptr);
}

TEST_F(LevelMgrTest, AMissingFileIsLoggedAndReportedButNeverCallsBack) {
  int calls = 0;
  std::vector<std::string> failures;
  store->PreLoadLevels(30, 1, [&] { ++calls; }, [&](int level, const std::string& why) { failures.push_back(std::to_string(level) + ": " + why); });
  ASSERT_TRUE(Settle([&] { return !failures.empty(); }));
  Drain();
  EXPECT_EQ(calls, 0);
  ASSERT_EQ(failures.size(), 1u);
  // A result of 0 from rfind at position 0 means the text starts with this; the cause that follows
  // is left open.
  EXPECT_EQ(failures[0].rfind("30: the level file Levels1/Level30.json could not be loaded", 0), 0u) << failures[0];
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load asset at path: Levels1/Level30.json"));
  EXPECT_EQ(store->GetLevelData(30), nullptr);
  EXPECT_FALSE(store->IsLoading(30));
}

TEST_F(LevelMgrTest, ABadFileStoresNothingAndALaterCallRetries) {
  // Replaces the good file before anything has read it. A 2 x 2 board has indices 0 to 3, so 5 is
  // refused.
  root.Write("Levels1/Level22.json", R"({"XSize":2,"YSize":2,"Arrows":[{"Indices":[0,5]}]})");
  int calls = 0, failed = 0;
  store->PreLoadLevels(22, 1, [&] { ++calls; }, [&](int, const std::string&) { ++failed; });
  ASSERT_TRUE(Settle([&] { return failed > 0; }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(store->GetLevelData(22), nullptr);
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                           "LevelMgr: the level file Levels1/Level22.json is not a valid level: "
                           "Arrows[0].Indices: index 5 (entry 1) is outside the board (0..3)"));
  // Mended on disk, the next request reads it again.
  root.Write("Levels1/Level22.json", SmallLevel(3));
  store->PreLoadLevels(22, 1, [&] { ++calls; });
  ASSERT_TRUE(Settle([&] { return calls > 0; }));
  EXPECT_EQ(store->GetLevelData(22)->XSize, 3);
}

}  // namespace

namespace {

// The shared wait of the headless players: frames run until the level is stored or has failed.
TEST_F(LevelMgrTest, LoadingNowRunsFramesUntilTheLevelIsStoredOrFails) {
  store->PreLoadLevels(3, 1, nullptr);
  Drain();
  ASSERT_NE(store->GetLevelData(3), nullptr);
  struct Case {
    const char* name;
    int level;
    bool runFrames;  // whether a tick runs a frame (otherwise the load never lands)
    bool ok;
    std::string reason;  // when not ok; empty: any
  };
  const std::vector<Case> cases = {
      {"stored already", 3, true, true, ""},
      {"a file", 4, true, true, ""},
      {"no file", 26, true, false, ""},
      {"the frames run out", 5, false, false, "loading took too long"},
  };
  for (const Case& c : cases) {
    int ticks = 0;
    // LoadLevelNow returns an empty string on success and the reason on failure. It calls the
    // function given here when it wants a frame, so the last case can withhold the frames and
    // still count the requests.
    const std::string result = Game::Mgr::LoadLevelNow(*store, c.level, [&] {
      ++ticks;
      if (!c.runFrames) return;
      catalogue.WaitIdle();
      rt.Tick();
    });
    EXPECT_EQ(result.empty(), c.ok) << c.name << ": " << result;
    if (!c.reason.empty()) {
      EXPECT_EQ(result, c.reason) << c.name;
    }
    EXPECT_EQ(store->GetLevelData(c.level) != nullptr, c.ok) << c.name;
    if (c.level == 3) {
      EXPECT_EQ(ticks, 0) << "a stored level needs no frame";
    }
    // With no frame run the load cannot land, so the wait must end exactly at its limit.
    if (!c.runFrames) {
      EXPECT_EQ(ticks, Game::Mgr::LoadNowFrameLimit) << c.name;
    }
  }
  // The load given up on lands later; its callbacks find the state they share, not a call that
  // has returned, and the level is stored as usual.
  Drain();
  EXPECT_NE(store->GetLevelData(5), nullptr);
}

}  // namespace
