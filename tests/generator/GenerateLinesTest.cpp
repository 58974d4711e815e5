// The generation driver: configured rows, the fill phase with its limits and messages, and the
// length tally with its two reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArrowCore/ArrowGenerator.h"
#include "ArrowCore/ArrowGeneratorBoard.h"
#include "Engine/core/Random.h"
#include "GeneratorTestSupport.h"

namespace {

using ArrowCore::ArrowLengthTally;
using ArrowCore::BoolGrid;
using ArrowCore::GridPoint;
using ArrowCore::LengthConfig;
using Engine::LogCapture;
using Engine::LogLevel;
using GeneratorTest::Texts;

// Checks the generator from its length tally up to whole boards, mostly through the log lines it
// writes, so the message texts and their order are part of what is pinned. Driver tests seed
// Engine::Random, start a LogCapture, and run GenerateLines over a grid; the callback given to
// LineGrowth collects the finished lines and counts them in the tally. The tests then compare log,
// lines, tally and summary with one another. Later tests cover the settings check, the shortfall
// report and the parsing of length files, where the exact wording of a refusal matters too.
std::vector<std::string> InfoTexts(const LogCapture& log) { return Texts(log.Lines(LogLevel::Info)); }

// Gives texts.size() when the text is absent. Callers therefore test presence with "less than
// size", and in an order check a missing text counts as coming after everything else.
size_t IndexOf(const std::vector<std::string>& texts, const std::string& text) {
  return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
}

TEST(TallyTest, ReportsShowEachLengthTheTotalsAndTheFillRate) {
  // Two lines of length 3 and one of length 5 on a 10 x 10 board with 4 blocked cells.
  ArrowLengthTally tally;
  // The longer line is recorded first, yet the report has to list length 3 before length 5: the
  // order comes from the lengths, not from the recording.
  tally.RecordArrowLength(5);
  tally.RecordArrowLength(3);
  tally.RecordArrowLength(3);
  BoolGrid blocked(10, 10);
  for (int32_t x = 0; x < 4; ++x) blocked.Set(x, 7);

  LogCapture log;
  tally.PrintArrowStats(10, 10, &blocked);
  // The figures follow from the setup: 2 * 3 + 5 = 11 cells used, 10 * 10 - 4 = 96 available, and
  // 11 / 96 = 11.46 percent, shown as 11.5.
  const std::vector<Engine::LogLine> expected = {
      {LogLevel::Info, "========== 箭头长度统计 =========="},
      {LogLevel::Info, "  长度 3: 2 个箭头"},
      {LogLevel::Info, "  长度 5: 1 个箭头"},
      {LogLevel::Info, "----------------------------------"},
      {LogLevel::Info, "  总计: 3 个箭头"},
      {LogLevel::Info, "  占用格子: 11 个"},
      {LogLevel::Info, "  可用空间: 96 个格子"},
      {LogLevel::Info, "  填充率: 11.5%"},
      {LogLevel::Info, "=================================="},
  };
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_EQ(tally.GetArrowStatsString(), "长度3: 2个\n长度5: 1个\n---\n总计: 3个箭头\n占用: 11格\n");
}

TEST(TallyTest, NoAvailableCellGivesAZeroRateAndNoBlockedGridCountsNone) {
  ArrowLengthTally tally;
  LogCapture log;
  // An empty board has no available cell to divide by, so the rate has to come out as 0.0 without
  // a division.
  tally.PrintArrowStats(0, 0, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  可用空间: 0 个格子"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  填充率: 0.0%"));
  // Without this the checks below could also be met by lines of the first report.
  log.Clear();
  tally.RecordArrowLength(4);
  tally.PrintArrowStats(4, 2, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  可用空间: 8 个格子"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "  填充率: 50.0%"));
}

TEST(TallyTest, StatsAreACopy) {
  ArrowLengthTally tally;
  tally.RecordArrowLength(4);
  auto stats = tally.GetArrowLengthStats();
  stats[4] = 99;
  stats[7] = 1;
  EXPECT_EQ(tally.GetArrowLengthStats(), (std::map<int32_t, int32_t>{{4, 1}}));
}

// Runs GenerateLines on a bare board the way the level tool does, returning the log.
struct GenRun {
  // Lines in the order they were made, which lets a test tell configured lines from the fill that
  // follows them.
  std::vector<std::vector<GridPoint>> lines;
  ArrowLengthTally tally;
  ArrowCore::GenerateSummary summary;
};

// Works on the caller's grid, and the caller seeds Engine::Random beforehand, or the result would
// depend on what ran earlier. The grid serves as the occupied cells; no blocked grid is given.
GenRun Generate(BoolGrid& grid, const std::optional<std::vector<LengthConfig>>& configs, int32_t maxLineLength = 20) {
  GenRun run;
  ArrowCore::LineGrowth growth(grid, nullptr, grid.Width(), grid.Height(), maxLineLength, [&](const std::vector<GridPoint>& cells) {
    run.lines.push_back(cells);
    // The tally is filled from here, one entry for each finished line, so its total can be
    // compared with run.lines.
    run.tally.RecordArrowLength(static_cast<int32_t>(cells.size()));
  });
  run.summary = ArrowCore::GenerateLines(growth, configs, maxLineLength, run.tally, nullptr);
  return run;
}

TEST(GenerateLinesTest, WithoutRowsTheRunGoesStraightToTheFill) {
  // Absent rows and an empty list have to behave alike in the driver: a row count of 0, then the
  // fill header as the very next message.
  for (const auto& configs : {std::optional<std::vector<LengthConfig>>{}, std::optional<std::vector<LengthConfig>>{std::vector<LengthConfig>{}}}) {
    BoolGrid grid(6, 6);
    Engine::Random::InitState(0);
    LogCapture log;
    GenRun run = Generate(grid, configs);
    auto texts = InfoTexts(log);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "========== 开始生成箭头 ==========");
    EXPECT_EQ(texts[1], "配置数量: 0");
    EXPECT_EQ(texts[2], "========== 开始动态填充 ==========");
    EXPECT_FALSE(run.lines.empty());
    EXPECT_TRUE(run.summary.configuredRows.empty());
  }
}

TEST(GenerateLinesTest, RowsRunLongestFirstAndEqualLengthsKeepTheirOrder) {
  BoolGrid grid(12, 12);
  Engine::Random::InitState(4);
  // The fields are length, count, minimum turns and longest segment. Sorted longest first the rows
  // run as 9, 7, 4, 4, and the two of length 4 must stay as given, the one without required turns
  // first; an unstable sort could swap them.
  const std::vector<LengthConfig> rows = {{4, 1, 0, 10}, {7, 2, 1, 3}, {4, 2, 1, 2}, {9, 1, 0, 10}};
  LogCapture log;
  GenRun run = Generate(grid, rows);
  auto texts = InfoTexts(log);
  EXPECT_EQ(texts[1], "配置数量: 4");
  const std::vector<std::string> headers = {"[配置] 长度=9, 数量=1, 最少转折=0, 每段≤10", "[配置] 长度=7, 数量=2, 最少转折=1, 每段≤3",
                                            "[配置] 长度=4, 数量=1, 最少转折=0, 每段≤10", "[配置] 长度=4, 数量=2, 最少转折=1, 每段≤2"};
  std::vector<size_t> at;
  for (const auto& h : headers) at.push_back(IndexOf(texts, h));
  // A missing header has the index texts.size(); stopping here keeps the order checks below from
  // passing on absent texts.
  for (size_t i = 0; i < at.size(); ++i) ASSERT_LT(at[i], texts.size()) << headers[i];
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
  // A row reports its result before the header of the next one appears, so rows are finished one
  // after another and not interleaved.
  EXPECT_LT(IndexOf(texts, "[结果] 长度 9: 成功 1/1"), at[1]);
  EXPECT_LT(IndexOf(texts, "[结果] 长度 7: 成功 2/2"), at[2]);
  // The configured lines come first, in row order, with their exact lengths.
  ASSERT_GE(run.lines.size(), 6u);
  // Counts 1 + 2 + 1 + 2 make six configured lines; whatever the fill adds comes behind them and
  // is not looked at.
  const std::vector<size_t> lengths = {9, 7, 7, 4, 4, 4};
  for (size_t i = 0; i < lengths.size(); ++i) EXPECT_EQ(run.lines[i].size(), lengths[i]) << i;
}

TEST(GenerateLinesTest, ABoardWithoutRoomEndsAfterFiftyThousandFailuresWithoutTheWarning) {
  BoolGrid grid(4, 4);
  for (int32_t x = 0; x < 4; ++x)
    for (int32_t y = 0; y < 4; ++y) grid.Set(x, y);
  Engine::Random::InitState(0);
  LogCapture log;
  GenRun run = Generate(grid, std::vector<LengthConfig>{{3, 2, 0, 10}});
  auto texts = InfoTexts(log);
  EXPECT_LT(IndexOf(texts, "[结果] 长度 3: 成功 0/2"), texts.size());
  // Here the failures alone reach 50000, which ends the fill quietly. In the next test the early
  // successes leave fewer failures by the time attempt 50000 comes, and there the warning is
  // expected.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "达到最大尝试次数50000，停止填充"));
  EXPECT_LT(IndexOf(texts, "✓ 填充完成！额外箭头: 0 个"), texts.size());
  EXPECT_LT(IndexOf(texts, "  总计: 0 个箭头"), texts.size());
  EXPECT_EQ(run.summary.fillAttempts, 50000);
  EXPECT_EQ(run.summary.filled, 0);

  // The target falls by 2 every 50 failures down to its floor of 2, and the message is repeated
  // with 2 at every further multiple of 50: 999 messages for 49950 failures.
  std::vector<std::string> adjustments;
  for (const auto& t : texts)
    if (t.rfind("[调整策略] 降低最大长度到 ", 0) == 0) adjustments.push_back(t);
  ASSERT_EQ(adjustments.size(), 999u);
  const std::vector<std::string> first = {"[调整策略] 降低最大长度到 18", "[调整策略] 降低最大长度到 16", "[调整策略] 降低最大长度到 14"};
  EXPECT_EQ(std::vector<std::string>(adjustments.begin(), adjustments.begin() + 3), first);
  // Entry i stands for failure 50 * (i + 1) and the target 20 - 2 * (i + 1), so the floor of 2 is
  // first reached at entry 8, after 450 failures. The last entry, 998, belongs to failure 49950.
  EXPECT_EQ(adjustments[8], "[调整策略] 降低最大长度到 2");
  EXPECT_EQ(adjustments[998], "[调整策略] 降低最大长度到 2");
}

TEST(GenerateLinesTest, AFilledBoardEndsOnTheAttemptLimitWithTheWarning) {
  BoolGrid grid(12, 12);
  Engine::Random::InitState(11);
  LogCapture log;
  GenRun run = Generate(grid, std::nullopt);
  auto texts = InfoTexts(log);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "达到最大尝试次数50000，停止填充"));
  EXPECT_EQ(run.summary.fillAttempts, 50000);
  // With no configured rows each line comes from the fill, so the two counts must be equal.
  EXPECT_EQ(run.summary.filled, static_cast<int32_t>(run.lines.size()));
  EXPECT_LT(IndexOf(texts, "✓ 填充完成！额外箭头: " + std::to_string(run.lines.size()) + " 个"), texts.size());
  // Every fill attempt that finds a start makes a line, so the tenth line comes on the tenth try.
  ASSERT_GE(run.lines.size(), 10u);
  EXPECT_LT(IndexOf(texts, "已填充 10 个箭头... (尝试: 10)"), texts.size());
  // After the last line the failures run on: the first adjustment follows 50 of them.
  EXPECT_LT(IndexOf(texts, "[调整策略] 降低最大长度到 18"), texts.size());
  // The tally agrees with the lines made and the report closes the run.
  EXPECT_EQ(run.tally.TotalLines(), static_cast<int32_t>(run.lines.size()));
  EXPECT_EQ(texts.back(), "==================================");
}

TEST(GenerateLinesTest, TheTallyIsEmptiedAtTheStartOfARun) {
  BoolGrid grid(5, 5);
  GenRun run;
  // A leftover from before the run. Generate() starts with a fresh tally, so this test builds the
  // growth itself in order to pass in a used one.
  run.tally.RecordArrowLength(17);
  ArrowCore::LineGrowth growth(grid, nullptr, 5, 5, 20, [&](const std::vector<GridPoint>& cells) {
    run.tally.RecordArrowLength(static_cast<int32_t>(cells.size()));
  });
  Engine::Random::InitState(2);
  LogCapture log;
  ArrowCore::GenerateLines(growth, std::nullopt, 20, run.tally, nullptr);
  EXPECT_EQ(run.tally.GetArrowLengthStats().count(17), 0u);
  // Lines recorded during the run must survive, which shows that the emptying happens before them
  // and not at the end.
  EXPECT_GT(run.tally.TotalLines(), 0);
}

TEST(GeneratorSettingsTest, ImpossibleSettingsAreNamed) {
  struct Case {
    ArrowCore::GeneratorSettings settings;
    std::string expected;
  };
  auto with = [](int32_t w, int32_t h, std::optional<std::vector<LengthConfig>> rows, int32_t maxLen) {
    ArrowCore::GeneratorSettings s;
    s.width = w;
    s.height = h;
    s.lengthConfigs = std::move(rows);
    s.maxLineLength = maxLen;
    return s;
  };
  // Messages count rows from 1 in the order given. The limit of 900 lines is the largest board, 30
  // x 60 = 1800 cells, divided by the two cells a line needs at least. The final case is that
  // largest board, and an empty text means it is accepted.
  const std::vector<Case> cases = {
      {with(10, 10, std::vector<LengthConfig>{{1, 3, 0, 10}}, 20), "row 1 (length 1): length must be at least 2, a line needs two cells"},
      {with(10, 10, std::vector<LengthConfig>{{5, 3, 0, 10}, {4, 1, 0, 0}}, 20), "row 2 (length 4): maxSegmentLength is 0; it must be at least 1"},
      {with(10, 10, std::vector<LengthConfig>{{5, -1, 0, 10}}, 20), "row 1 (length 5): count is -1; it must not be negative"},
      {with(10, 10, std::vector<LengthConfig>{{5, 901, 0, 10}}, 20), "row 1 (length 5): count is 901; no board holds more than 900 lines"},
      {with(10, 10, std::nullopt, 1), "maxLineLength is 1; it must be at least 2"},
      {with(31, 10, std::nullopt, 20), "board size 31 x 10 is larger than the play area allows (at most 30 columns and 60 rows)"},
      {with(10, 61, std::nullopt, 20), "board size 10 x 61 is larger than the play area allows (at most 30 columns and 60 rows)"},
      {with(0, 10, std::nullopt, 20), "board size 0 x 10 is empty (XSize and YSize must be at least 1)"},
      {with(30, 60, std::nullopt, 20), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArrowCore::CheckSettings(c.settings), c.expected);
    // Refused settings must give the same text from GenerateBoard, with no level and nothing
    // logged. The accepted case is checked but not generated.
    if (!c.expected.empty()) {
      LogCapture log;
      auto board = ArrowCore::GenerateBoard(c.settings);
      EXPECT_FALSE(board.level.has_value());
      EXPECT_EQ(board.error, c.expected);
      EXPECT_TRUE(log.Lines().empty()) << "refused before the run starts";
    }
  }
}

TEST(GeneratorSettingsTest, ABoardTooSmallForTheRowsReportsTheShortfall) {
  ArrowCore::GeneratorSettings settings;
  settings.width = 3;
  settings.height = 3;
  // Nine cells cannot hold a line of 10, while the row of length 3 can still be placed after it.
  settings.lengthConfigs = std::vector<LengthConfig>{{10, 3, 0, 10}, {3, 1, 0, 10}};
  LogCapture log;
  auto board = ArrowCore::GenerateBoardFromSeed(settings, 1);
  ASSERT_TRUE(board.level.has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[GenerateLineWithLength] 找不到能容纳长度 10 的起点"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[GenerateLineWithLength] ✗ 失败！无法生成长度=10, 转折≥0 的箭头"));
  // An unplaced row is no error at this level: the board exists and the shortfall is listed beside
  // it. The list has a single entry, so the row of length 3 was placed in full.
  EXPECT_EQ(board.shortfalls, std::vector<std::string>{"length 10 with at least 0 turns: 0 of 3 placed"});
}

TEST(GeneratorConfigTest, LengthsFilesAreReadOrRefusedWithTheReason) {
  struct Case {
    std::string json;
    std::optional<std::vector<LengthConfig>> rows;
    std::optional<int32_t> maxLineLength;
    std::string error;
  };
  // Three ways of giving no rows differ: null leaves them absent, an empty array stays an empty
  // list, and a missing key gives one default row. A row that names just its length gets count 3,
  // 0 turns and segments up to 10. These messages count rows from 0, unlike those of
  // CheckSettings.
  const std::vector<Case> cases = {
      {R"([{"length":8,"count":2,"minTurns":1,"maxSegmentLength":4}])", std::vector<LengthConfig>{{8, 2, 1, 4}}, std::nullopt, ""},
      {R"([{"length":6}])", std::vector<LengthConfig>{{6, 3, 0, 10}}, std::nullopt, ""},
      {R"({"maxLineLength":12,"lengthConfigs":[]})", std::vector<LengthConfig>{}, 12, ""},
      {R"({"lengthConfigs":null})", std::nullopt, std::nullopt, ""},
      {R"({"maxLineLength":9})", std::vector<LengthConfig>{LengthConfig{}}, 9, ""},
      {R"([{"lenght":8}])", std::nullopt, std::nullopt, "the rows[0] has an unknown key \"lenght\" (known: length, count, minTurns, maxSegmentLength)"},
      {R"([{"length":8.5}])", std::nullopt, std::nullopt, "the rows[0].length must be an integer, found number"},
      {R"([{"length":99999999999}])", std::nullopt, std::nullopt, "the rows[0].length is out of range"},
      {R"("rows")", std::nullopt, std::nullopt, "the settings must be an array of rows or an object, found string"},
      {R"({"rows":[]})", std::nullopt, std::nullopt, "unknown key \"rows\" (known: maxLineLength, lengthConfigs)"},
  };
  for (const Case& c : cases) {
    auto parsed = ArrowCore::ParseGeneratorConfig(c.json);
    EXPECT_EQ(parsed.error, c.error) << c.json;
    // On a refusal the error text is the whole result that counts; rows and limit are compared
    // after success.
    if (c.error.empty()) {
      EXPECT_EQ(parsed.lengthConfigs, c.rows) << c.json;
      EXPECT_EQ(parsed.maxLineLength, c.maxLineLength) << c.json;
    }
  }
  // Just the prefix is fixed here; the detail after it is left open.
  EXPECT_EQ(ArrowCore::ParseGeneratorConfig("[1,").error.rfind("not valid JSON: ", 0), 0u);
}

}  // namespace
