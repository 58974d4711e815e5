// The clearing plan and the hint ranking on every shipped level, pinned: for each level the plan
// of the whole board, the plan again once the first half of that plan has left, and the hint
// ranking with every fifth line already tapped. Each is kept as a hash of the line ids in order
// (tests/autoplay/fixtures/plan-orders.txt, taken before the plan looked lines up by cell), so a
// single line planned or ranked elsewhere on any level fails with that level named.
//
// UNSPOOL_WRITE_PLANS=1 writes the fixture instead of comparing with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LevelData.h"
#include "Engine/core/Log.h"
#include "ArrowCore/LevelMgr.h"
#include "generator/ProcessSupport.h"

namespace {

namespace fs = std::filesystem;
using ArrowCore::PlanLine;

// FNV-1a over the ids, in order.
uint64_t HashIds(const std::vector<PlanLine>& lines, const std::vector<size_t>& order) {
  uint64_t h = 1469598103934665603ULL;
  for (size_t i : order) {
    uint64_t id = lines[i].id;
    for (int b = 0; b < 8; ++b) {
      h ^= (id >> (8 * b)) & 0xff;
      h *= 1099511628211ULL;
    }
  }
  return h;
}

std::vector<size_t> Plan(const std::vector<PlanLine>& lines) {
  ArrowCore::BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.CalculateOptimalOrder(lines);
  return {graph.optimalOrder.begin(), graph.optimalOrder.end()};
}

std::string Record(int level, const ArrowCore::LevelData& data) {
  std::vector<PlanLine> lines = ArrowCore::PlanLinesFromLevel(data);
  std::ostringstream out;
  const std::vector<size_t> plan = Plan(lines);
  out << "level " << level << " lines=" << lines.size() << " plan=" << std::hex << HashIds(lines, plan);
  std::vector<PlanLine> rest = lines;
  for (size_t n = 0; n < plan.size() / 2; ++n) rest[plan[n]].active = false;
  out << " rest=" << HashIds(rest, Plan(rest));
  std::vector<PlanLine> tapped = lines;
  for (size_t i = 0; i < tapped.size(); i += 5) tapped[i].clicked = true;
  out << " hints=" << HashIds(tapped, ArrowCore::RankFreeLines(tapped)) << std::dec << "\n";
  return out.str();
}

TEST(PlanOrders, EveryShippedLevelPlansAndRanksAsPinned) {
  Engine::LogCapture quiet;
  const fs::path source(UNSPOOL_SOURCE_DIR);
  std::string all;
  for (int level = 1; level <= Game::Mgr::LevelMgr::ShippedLevels; ++level) {
    const std::string path = Game::Mgr::LevelMgr::GetLevelPath(level);
    auto parse = ArrowCore::LevelData::FromJson(GeneratorTest::ReadAll(source / "assets" / path));
    ASSERT_TRUE(parse) << path << ": " << parse.error;
    all += Record(level, *parse.level);
  }
  const fs::path fixture = source / "tests/autoplay/fixtures/plan-orders.txt";
  if (std::getenv("UNSPOOL_WRITE_PLANS")) {
    std::ofstream(fixture, std::ios::binary) << all;
    GTEST_SKIP() << "written " << fixture;
  }
  std::istringstream got(all), want(GeneratorTest::ReadAll(fixture));
  std::string g, w;
  while (true) {
    bool hasGot = static_cast<bool>(std::getline(got, g)), hasWant = static_cast<bool>(std::getline(want, w));
    if (!hasGot && !hasWant) break;
    ASSERT_EQ(hasGot ? g : "<end>", hasWant ? w : "<end>");
  }
}

}  // namespace
