// Levels made from their number alone, proven by the checks and the automatic player's plan: the
// same bytes as the shipped pack and the level tool, on any thread, without touching the game's
// random source; and the plan check itself on boards that pass and fail it.
#include <gtest/gtest.h>

#include <thread>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/ArrowGeneratorProof.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "ProcessSupport.h"

namespace {

namespace Pack = ArrowCore::LevelPack;
namespace fs = std::filesystem;
using GeneratorTest::ReadAll;
using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

const fs::path kAssets = fs::path(UNSPOOL_SOURCE_DIR) / "assets";

std::string ProvenText(int32_t level) {
  Pack::ProvenLevel made = Pack::MakeProvenLevel(level);
  EXPECT_TRUE(made.board.level) << level << ": " << made.error;
  return made.board.level ? Pack::FileText(*made.board.level) : std::string();
}

TEST(ProvenLevelTest, ShippedLevelsAreWhatTheProofPicks) {
  Engine::LogCapture quiet;
  for (int32_t level : {1, 2, 137, 600, 1000}) EXPECT_EQ(ProvenText(level), ReadAll(kAssets / Pack::PathForLevel(level))) << level;
}

// Boards of 30 x 60 take seconds each to build and prove in the sanitizer build: it checks fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kLastChecked = 1001;
#else
constexpr int32_t kLastChecked = 1003;
#endif

TEST(ProvenLevelTest, PastThePackTheToolAndAWorkerThreadGiveTheSameBytes) {
  Engine::LogCapture quiet;
  ScratchDir dir;
  auto pack = RunProgram("unspool-levels", {"pack", "--from", "1001", "--to", std::to_string(kLastChecked), "--out", dir.path().string()});
  ASSERT_EQ(pack.status, 0) << pack.err;

  Engine::Random::InitState(4242);
  const Engine::Random::State before = Engine::Random::GetState();
  std::vector<std::string> onWorker;
  std::thread worker([&] {
    for (int32_t level = 1001; level <= kLastChecked; ++level) onWorker.push_back(ProvenText(level));
  });
  worker.join();
  EXPECT_EQ(Engine::Random::GetState(), before) << "a worker's generation leaves the game's source alone";
  for (int32_t level = 1001; level <= kLastChecked; ++level) {
    const std::string tool = ReadAll(dir.path() / Pack::PathForLevel(level));
    EXPECT_FALSE(tool.empty()) << level;
    EXPECT_EQ(onWorker[static_cast<size_t>(level - 1001)], tool) << level;
    EXPECT_EQ(ProvenText(level), tool) << level << " on this thread";
  }
  EXPECT_EQ(Engine::Random::GetState(), before) << "nor does one on the main thread";

  // Past the pack the board stays at the play area's full size.
  auto parse = ArrowCore::LevelData::FromJson(ReadAll(dir.path() / Pack::PathForLevel(kLastChecked)));
  ASSERT_TRUE(parse);
  EXPECT_EQ(parse.level->XSize, 30);
  EXPECT_EQ(parse.level->YSize, 60);
}

TEST(ProvenLevelTest, ThePlanCheckNamesTheLineThatWouldCollide) {
  struct Case {
    const char* name;
    const char* level;
    std::string collision;  // empty: the plan clears it
  };
  const std::vector<Case> cases = {
      // Two lines side by side, both leaving upward.
      {"free", R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[12,8]},{"Indices":[14,10]}]})", ""},
      // Head (1,2) faces left into the second line's tail, whose head (0,1) faces right into the first.
      {"cycle", R"({"XSize":7,"YSize":7,"Arrows":[{"Indices":[15,14]},{"Indices":[17,18,25]}]})", "the plan taps #"},
  };
  for (const Case& c : cases) {
    auto parse = ArrowCore::LevelData::FromJson(c.level);
    ASSERT_TRUE(parse) << c.name << ": " << parse.error;
    auto collision = ArrowCore::PlanCollision(*parse.level);
    if (c.collision.empty()) {
      EXPECT_FALSE(collision) << c.name << ": " << collision.value_or("");
    } else {
      ASSERT_TRUE(collision) << c.name;
      EXPECT_EQ(collision->rfind(c.collision, 0), 0u) << *collision;
      EXPECT_NE(collision->find("is in its way"), std::string::npos) << *collision;
    }
  }
}

}  // namespace
