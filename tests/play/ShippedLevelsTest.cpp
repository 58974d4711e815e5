#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "ArrowCore/BoardLimits.h"
#include "PlayFixture.h"

namespace PlayTest {
namespace {

using ArrowCore::GridPoint;

std::string ReadShipped(int level) {
  std::ifstream in(BoardTest::SourceRoot() / "assets" / Game::Mgr::LevelMgr::GetLevelPath(level), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An order in which every line can leave: a line may go once no other remaining line has a cell
// straight ahead of its head. Empty when the board cannot be cleared.
std::vector<size_t> ClearingOrder(const ArrowCore::LevelData& level) {
  std::vector<std::vector<GridPoint>> lines;
  for (const auto& arrow : level.Arrows) {
    std::vector<GridPoint> points;
    for (int32_t i : arrow.Indices) points.push_back(ArrowCore::IndexToPoint(i, level.XSize));
    lines.push_back(points);
  }
  std::vector<size_t> order;
  std::set<size_t> remaining;
  for (size_t i = 0; i < lines.size(); ++i) remaining.insert(i);
  while (!remaining.empty()) {
    bool found = false;
    for (size_t i : remaining) {
      GridPoint step = lines[i][0] - lines[i][1];
      bool clear = true;
      for (GridPoint p = lines[i][0] + step; clear && p.x >= 0 && p.y >= 0 && p.x < level.XSize && p.y < level.YSize; p = p + step)
        for (size_t j : remaining)
          if (j != i)
            for (const GridPoint& q : lines[j])
              if (q == p) clear = false;
      if (clear) {
        order.push_back(i);
        remaining.erase(i);
        found = true;
        break;
      }
    }
    if (!found) return {};
  }
  return order;
}

TEST_F(PlayFixture, EveryShippedLevelParsesFitsAndCanBeCleared) {
  for (int level = 1; level <= 20; ++level) {
    SCOPED_TRACE("level " + std::to_string(level) + " (" + Game::Mgr::LevelMgr::GetLevelPath(level) + ")");
    std::string text = ReadShipped(level);
    ASSERT_FALSE(text.empty());
    auto parse = ArrowCore::LevelData::FromJson(text);
    ASSERT_TRUE(parse) << parse.error;
    const auto& data = *parse.level;
    EXPECT_LE(data.XSize, ArrowCore::BoardLimits::MaxColumns);
    EXPECT_LE(data.YSize, ArrowCore::BoardLimits::MaxRows);
    std::vector<size_t> order = ClearingOrder(data);
    ASSERT_EQ(order.size(), data.Arrows.size()) << "no clearing order";

    // Played for real: a tap on each head in that order, three frames apart.
    log.Clear();
    Start(text, level);
    std::string taps;
    long long frame = static_cast<long long>(data.Arrows.size()) + 5;  // after the build
    for (size_t i : order) {
      GridPoint head = ArrowCore::IndexToPoint(data.Arrows[i].Indices[0], data.XSize);
      Vector2 w = ArrowCore::GridToWorld(head, data.XSize, data.YSize);
      taps += std::to_string(frame) + " " + std::to_string(w.x) + " " + std::to_string(w.y) + "\n";
      frame += 3;
    }
    EXPECT_EQ(Replay(taps).Line(), "result: win hearts=3 lines=0");
    for (const auto& line : log.Lines(Engine::LogLevel::Warning))  // no line was skipped
      EXPECT_EQ(line.text.find("跳过"), std::string::npos) << line.text;
    // The whole picture shows: every covered cell has its picture cell switched on.
    int shown = 0;
    for (int x = 0; x < data.XSize; ++x)
      for (int y = 0; y < data.YSize; ++y)
        if (auto* cell = scene.game->GridCell(x, y); cell && cell->activeSelf()) ++shown;
    EXPECT_EQ(shown, scene.game->GridCellCount());
    EXPECT_GT(shown, data.XSize * data.YSize / 2);
  }
}

}  // namespace
}  // namespace PlayTest
