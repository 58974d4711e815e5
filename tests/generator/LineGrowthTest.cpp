// Placing and growing single lines: the exit rule, the straight-run and reach queries, and the
// targeted and fill growth procedures, on small hand-drawn boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ArrowCore/LineGrowth.h"
#include "Engine/core/Random.h"
#include "GeneratorTestSupport.h"

namespace {

using ArrowCore::CountBends;
using ArrowCore::GridPoint;
using ArrowCore::LineGrowth;
using Engine::LogCapture;
using Engine::LogLevel;
using GeneratorTest::Board;
using GeneratorTest::HeadDirection;

const GridPoint Up{0, 1}, Right{1, 0}, Down{0, -1}, Left{-1, 0};

// 5 x 3: an earlier line's cell at (2, 2), a blocked cell at (1, 1).
const std::vector<std::string> kSmallBoard = {
    "..#..",  // y = 2
    ".X...",  // y = 1
    ".....",  // y = 0
};

TEST(ExitRuleTest, RayIsClearUnlessAnEarlierLineLiesOnIt) {
  Board board(kSmallBoard);
  LineGrowth growth = board.Growth();
  struct Case {
    GridPoint start, direction;
    bool exits;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{0, 0}, Left, true, "on the edge facing out: empty ray"},
      {{4, 2}, Up, true, "top edge facing out"},
      {{1, 0}, Up, true, "a blocked cell on the ray is passed over"},
      {{0, 1}, Right, true, "blocked cell first, then free cells to the edge"},
      {{2, 0}, Up, false, "an occupied cell two steps ahead"},
      {{3, 2}, Left, false, "an occupied cell right ahead"},
  };
  for (const Case& c : cases) EXPECT_EQ(growth.CanArrowExit(c.start, c.direction), c.exits) << c.why;
}

TEST(ExitRuleTest, SegmentLengthCountsFreeCellsUpToTheCap) {
  Board board(kSmallBoard);
  struct Case {
    GridPoint start, direction;
    int32_t maxLineLength;
    int32_t length;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{0, 0}, Right, 20, 4, "four free cells to the edge"},
      {{0, 0}, Right, 2, 2, "capped by maxLineLength"},
      {{1, 0}, Up, 20, 0, "blocked cell ahead"},
      {{2, 1}, Up, 20, 0, "occupied cell ahead"},
      {{4, 0}, Right, 20, 0, "the edge ahead"},
      {{0, 0}, Right, 0, 0, "maxLineLength 0 gives no runs"},
  };
  for (const Case& c : cases) EXPECT_EQ(board.Growth(c.maxLineLength).GetSegmentLength(c.start, c.direction), c.length) << c.why;
}

TEST(ExitRuleTest, ReservingAndReleasingTheExitRayRestoresTheGrid) {
  Board board(kSmallBoard);
  LineGrowth growth = board.Growth();
  const ArrowCore::BoolGrid before = board.occupied;

  growth.MarkHeadForwardBlocked({0, 0}, Right);
  for (int32_t x = 1; x < 5; ++x) EXPECT_TRUE(board.occupied.Get(x, 0)) << x;
  growth.ClearHeadForwardBlocked({0, 0}, Right);
  EXPECT_EQ(board.occupied, before);

  // The walk stops at the first blocked cell: nothing beyond (1, 1) is reserved.
  growth.MarkHeadForwardBlocked({0, 1}, Right);
  EXPECT_EQ(board.occupied, before);
}

TEST(ExitRuleTest, LinesNeverPointAtAnEarlierLine) {
  // One column, four rows. With an earlier line on top, only lines pointing down can start; with a
  // blocked cell in between as well, no start is left at all.
  struct Case {
    std::vector<std::string> rows;
    bool created;
  };
  const std::vector<Case> cases = {
      {{"#", ".", ".", "."}, true},
      {{"#", ".", "X", "."}, false},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 0; seed < 8; ++seed) {
      Engine::Random::InitState(seed);
      Board board(c.rows);
      LineGrowth growth = board.Growth();
      const ArrowCore::BoolGrid before = board.occupied;
      EXPECT_EQ(growth.GenerateNewLine(4), c.created) << "seed " << seed;
      if (c.created) {
        ASSERT_EQ(board.created.size(), 1u);
        EXPECT_EQ(HeadDirection(board.created[0]), Down) << "seed " << seed;
      } else {
        EXPECT_TRUE(board.created.empty());
        EXPECT_EQ(board.occupied, before);
      }
    }
  }
}

TEST(ExitRuleTest, EveryFilledLineFindsItsWayOut) {
  // Fill boards with blocked cells and earlier lines until no start is left; at the moment each
  // line is handed over, no cell of its exit ray that is not blocked may belong to anything made
  // before it.
  const std::vector<std::vector<std::string>> boards = {
      {"........", "..X.....", "........", "....#...", "........", ".X......", "........"},
      {"X.X.X.", "......", ".#..#.", "......", "X....X"},
      {"..........", "..........", "..........", ".........."},
  };
  for (size_t b = 0; b < boards.size(); ++b) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      Engine::Random::InitState(seed);
      Board board(boards[b]);
      ArrowCore::BoolGrid earlier = board.occupied;  // cells of lines (and blocks) made so far
      int32_t violations = 0;
      LineGrowth growth(board.occupied, &board.blocked, board.width, board.height, 20, [&](const std::vector<GridPoint>& cells) {
        GridPoint d = HeadDirection(cells);
        for (GridPoint p = cells[0] + d; p.x >= 0 && p.y >= 0 && p.x < board.width && p.y < board.height; p = p + d)
          if (!board.blocked.Get(p) && earlier.Get(p)) ++violations;
        for (GridPoint p : cells) earlier.Set(p);
        board.created.push_back(cells);
      });
      while (growth.GenerateNewLine(6)) {
      }
      EXPECT_EQ(violations, 0) << "board " << b << " seed " << seed;
      EXPECT_FALSE(board.created.empty()) << "board " << b;
      EXPECT_FALSE(growth.FindAvailableStartPoint().has_value());
    }
  }
}

TEST(ReachTest, CountsCellsAlongAShortestPathWithoutSteppingTowardTheHead) {
  struct Case {
    GridPoint start, exit;
    int32_t maxLineLength;
    int32_t reach;
    const char* why;
  };
  const std::vector<Case> cases = {
      {{0, 0}, Left, 20, 9, "corner of an empty 5 x 5, pointing off the board: the far corner, 8 steps"},
      {{0, 0}, Down, 20, 9, "the same facing down"},
      {{0, 0}, Right, 20, 5, "facing along the bottom row: no step right, so only the left column"},
      {{2, 2}, Up, 3, 3, "depth capped by maxLineLength"},
      {{2, 2}, Up, 1, 1, "maxLineLength 1: the start alone"},
  };
  for (const Case& c : cases) {
    Board board(5, 5);
    LineGrowth growth = board.Growth(c.maxLineLength);
    EXPECT_EQ(growth.CalculateMaxPossibleLength(c.start, c.exit), c.reach) << c.why;
    EXPECT_EQ(board.occupied.CountSet(), 0) << "the estimate restores the grid: " << c.why;
  }
}

TEST(TargetedGrowthTest, AnUnreachableLengthFailsAfterOneSearchMessage) {
  for (bool reuse : {true, false}) {
    Board board(3, 3);
    LineGrowth growth = board.Growth();
    growth.SetReuseSearches(reuse);
    Engine::Random::InitState(7);
    const auto randomBefore = Engine::Random::GetState();
    LogCapture log;
    EXPECT_FALSE(growth.GenerateLineWithLength(20, 0, 10));
    const std::vector<Engine::LogLine> expected = {
        {LogLevel::Info, "[GenerateLineWithLength] 尝试生成长度 20，最少 0 次转折"},
        {LogLevel::Info, "[GenerateLineWithLength] 找不到能容纳长度 20 的起点"},
        {LogLevel::Warning, "[GenerateLineWithLength] ✗ 失败！无法生成长度=20, 转折≥0 的箭头"},
    };
    EXPECT_EQ(log.Lines(), expected) << "reuse " << reuse;
    EXPECT_EQ(board.occupied.CountSet(), 0);
    EXPECT_TRUE(board.created.empty());
    EXPECT_EQ(Engine::Random::GetState(), randomBefore) << "no candidate, no draw";
  }
}

TEST(TargetedGrowthTest, TurnsThatCannotBeMetFailEveryAttempt) {
  // A line of three cells has at most one bend; three are asked.
  Board board(5, 5);
  LineGrowth growth = board.Growth();
  Engine::Random::InitState(3);
  LogCapture log;
  EXPECT_FALSE(growth.GenerateLineWithLength(3, 3, 10));
  std::vector<std::string> progress;
  for (const auto& line : log.Lines(LogLevel::Info))
    if (line.text.rfind("[GenerateLineWithLength] 尝试 ", 0) == 0 && line.text.find("次，长度=") != std::string::npos) progress.push_back(line.text);
  ASSERT_EQ(progress.size(), 5u);
  for (size_t i = 0; i < progress.size(); ++i) {
    std::string head = "[GenerateLineWithLength] 尝试 " + std::to_string((i + 1) * 100) + "次，长度=";
    EXPECT_EQ(progress[i].rfind(head, 0), 0u) << progress[i];
    EXPECT_NE(progress[i].find("/3"), std::string::npos) << progress[i];
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[GenerateLineWithLength] ✗ 失败！无法生成长度=3, 转折≥3 的箭头"));
  EXPECT_EQ(board.occupied.CountSet(), 0);
  EXPECT_TRUE(board.created.empty());
}

TEST(TargetedGrowthTest, ASuccessHasTheExactLengthTheTurnsAndAClearExit) {
  struct Case {
    int32_t length, minTurns, maxSegment;
  };
  const std::vector<Case> cases = {{8, 2, 3}, {5, 0, 10}, {12, 4, 4}, {2, 0, 1}, {6, 1, 1}};
  for (const Case& c : cases) {
    for (uint32_t seed = 0; seed < 10; ++seed) {
      Board board(10, 10);
      board.occupied.Set(4, 9);  // an earlier line's cell the new one must not point at
      LineGrowth growth = board.Growth();
      Engine::Random::InitState(seed);
      LogCapture log;
      ASSERT_TRUE(growth.GenerateLineWithLength(c.length, c.minTurns, c.maxSegment)) << c.length << " seed " << seed;
      ASSERT_EQ(board.created.size(), 1u);
      const auto& cells = board.created[0];
      EXPECT_EQ(static_cast<int32_t>(cells.size()), c.length);
      const int32_t bends = CountBends(cells);
      EXPECT_GE(bends, c.minTurns);
      EXPECT_TRUE(log.Contains(LogLevel::Info, "[GenerateLineWithLength] ✓ 成功！长度=" + std::to_string(c.length) +
                                                   ", 转折=" + std::to_string(bends)))
          << "the reported turns are the bends of the line";
      std::set<std::pair<int, int>> seen;
      for (size_t k = 0; k < cells.size(); ++k) {
        EXPECT_TRUE(seen.insert({cells[k].x, cells[k].y}).second) << "a cell twice";
        if (k) {
          EXPECT_EQ(std::abs(cells[k].x - cells[k - 1].x) + std::abs(cells[k].y - cells[k - 1].y), 1);
        }
        EXPECT_TRUE(board.occupied.Get(cells[k]));
      }
      GridPoint d = HeadDirection(cells);
      for (GridPoint p = cells[0] + d; p.x >= 0 && p.y >= 0 && p.x < 10 && p.y < 10; p = p + d)
        EXPECT_FALSE(p == GridPoint(4, 9)) << "points at the earlier line";
      EXPECT_EQ(board.occupied.CountSet(), c.length + 1) << "the reservation is released";
    }
  }
}

TEST(TargetedGrowthTest, RequestsOutsideTheLimitsAreRefusedWithoutDrawing) {
  struct Case {
    int32_t length, minTurns, maxSegment;
  };
  for (const Case& c : std::vector<Case>{{1, 0, 10}, {0, 0, 10}, {-4, 0, 10}, {5, 0, 0}, {5, 1, -3}}) {
    Board board(6, 6);
    LineGrowth growth = board.Growth();
    Engine::Random::InitState(1);
    const auto randomBefore = Engine::Random::GetState();
    LogCapture log;
    EXPECT_FALSE(growth.GenerateLineWithLength(c.length, c.minTurns, c.maxSegment));
    const std::string l = std::to_string(c.length), t = std::to_string(c.minTurns);
    const std::vector<Engine::LogLine> expected = {
        {LogLevel::Info, "[GenerateLineWithLength] 尝试生成长度 " + l + "，最少 " + t + " 次转折"},
        {LogLevel::Warning, "[GenerateLineWithLength] ✗ 失败！无法生成长度=" + l + ", 转折≥" + t + " 的箭头"},
    };
    EXPECT_EQ(log.Lines(), expected);
    EXPECT_TRUE(board.created.empty());
    EXPECT_EQ(board.occupied.CountSet(), 0);
    EXPECT_EQ(Engine::Random::GetState(), randomBefore);
  }
}

TEST(FillGrowthTest, LinesHaveTwoToThePreferredNumberOfCells) {
  for (int32_t preferred : {2, 3, 6, 12}) {
    for (uint32_t seed = 0; seed < 20; ++seed) {
      Board board(8, 8);
      LineGrowth growth = board.Growth();
      Engine::Random::InitState(seed);
      ASSERT_TRUE(growth.GenerateNewLine(preferred));
      ASSERT_EQ(board.created.size(), 1u);
      const size_t n = board.created[0].size();
      EXPECT_GE(n, 2u);
      EXPECT_LE(n, static_cast<size_t>(preferred));
      EXPECT_EQ(board.occupied.CountSet(), static_cast<int32_t>(n));
    }
  }
}

TEST(FillGrowthTest, NoStartLeftMeansNoLineAndNoChange) {
  // The free middle cell faces the edge upward but has no room for a body; its sides are taken.
  Board board(std::vector<std::string>{"#.#"});
  LineGrowth growth = board.Growth();
  Engine::Random::InitState(5);
  const auto randomBefore = Engine::Random::GetState();
  const ArrowCore::BoolGrid before = board.occupied;
  EXPECT_FALSE(growth.HasAvailableDirection({1, 0}));
  EXPECT_FALSE(growth.GenerateNewLine(6));
  EXPECT_EQ(board.occupied, before);
  EXPECT_EQ(Engine::Random::GetState(), randomBefore);
}

// The random source's state that makes draw number `draw` (1 = the next) come out as `raw`: the
// state before that draw is built to give `raw`, then the generator is stepped back to the start.
// `free` fills the three state words that do not decide the draw.
namespace rewind {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t Rotr(uint32_t x, int k) { return (x >> k) | (x << (32 - k)); }
uint32_t Inverse(uint32_t odd) {  // multiplicative inverse modulo 2^32, by Newton's iteration
  uint32_t x = odd;
  for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
  return x;
}
// One step of xoshiro128** undone.
Engine::Random::State Back(const Engine::Random::State& after) {
  const uint32_t A = after[0], B = after[1], C = after[2], D = after[3];
  const uint32_t dXorB = Rotr(D, 11);
  const uint32_t a = A ^ dXorB;
  const uint32_t x = B ^ C;  // = b ^ (b << 9)
  const uint32_t b = x ^ (x << 9) ^ (x << 18) ^ (x << 27);
  return {a, b, B ^ b ^ a, dXorB ^ b};
}
Engine::Random::State StateGiving(int draw, uint32_t raw, uint32_t free) {
  // The output is rotl(s1 * 5, 7) * 9.
  const uint32_t s1 = Rotr(raw * Inverse(9), 7) * Inverse(5);
  Engine::Random::State state = {free * 0x9E3779B9u + 1, s1, free ^ 0x85EBCA6Bu, Rotl(free, 13) ^ 0xC2B2AE35u};
  for (int i = 1; i < draw; ++i) state = Back(state);
  return state;
}
}  // namespace rewind

// A turn is considered when the unit draw is below 0.7. The largest unit draw below 0.7 is
// 11744050 / (2^24 - 1), which as a float is 0.699999988 — exactly the float nearest 0.7, so a
// comparison with 0.7f would send it straight on.
TEST(FillGrowthTest, AUnitDrawJustBelowSevenTenthsConsidersATurn) {
  // Only (1, 3) can start, facing up off the board; its body runs down one cell, (1, 1) is taken,
  // and the one way on is a turn right into (2, 2).
  const std::vector<std::string> rows = {
      "#.##",  // y = 3
      "#..#",  // y = 2
      "####",  // y = 1
      "####",  // y = 0
  };
  auto unit = [](uint32_t steps) { return steps << 8; };  // value() reads the top 24 bits
  ASSERT_EQ(static_cast<float>(11744050) * (1.0f / 16777215.0f), 0.7f);
  struct Case {
    uint32_t turnDraw;
    size_t cells;  // 3 with the turn, 2 straight on (the body cannot go on down)
  };
  const std::vector<Case> cases = {
      {unit(10905190), 3},  // 0.65
      {unit(11744050), 3},  // 0.699999988
      {unit(11744051), 2},  // the next step up, 0.700000048
      {unit(12582911), 2},  // 0.75
  };
  for (const Case& c : cases) {
    // Draws: 1 start, 2 direction (one choice each), 3 length in [2, 3] — it must come out 3 —,
    // 4 run length (the run is one cell whatever it says), 5 the turn draw.
    Engine::Random::State start{};
    for (uint32_t free = 1;; ++free) {
      start = rewind::StateGiving(5, c.turnDraw, free);
      Engine::Random::SetState(start);
      uint32_t draws[5];
      for (uint32_t& d : draws) d = Engine::Random::NextUInt();
      ASSERT_EQ(draws[4], c.turnDraw) << "the rewound state gives the chosen draw";
      if (draws[2] >= 0x80000000u) break;  // Range(2, 4) gives 3
    }
    Board board(rows);
    LineGrowth growth = board.Growth();
    Engine::Random::SetState(start);
    ASSERT_TRUE(growth.GenerateNewLine(3));
    ASSERT_EQ(board.created.size(), 1u);
    EXPECT_EQ(board.created[0].size(), c.cells) << "turn draw " << (c.turnDraw >> 8);
    EXPECT_EQ(board.created[0].front(), (GridPoint{1, 3}));
  }
}

}  // namespace
