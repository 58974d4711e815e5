// The daily board: the day's number and seed by plain calendar arithmetic, the dates that are
// refused, and the board of one day pinned byte for byte as `unspool-levels daily` writes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/ArrowGeneratorProof.h"
#include "Engine/core/Log.h"
#include "ArrowCore/DailyBoard.h"
#include "ProcessSupport.h"

namespace {

namespace DB = Game::Mgr::DailyBoard;
namespace fs = std::filesystem;
using GeneratorTest::ReadAll;
using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

// Holds the daily board to the same answers from three sides: calendar functions called in this
// process, the unspool-levels tool and the unspool game. The board test makes one day's level
// here, compares it with the fixture named below, then holds the tool's standard output and its
// --out file to the same bytes. The last two tests feed good and bad dates to the programs and
// check exit status and message.
const fs::path kFixture = fs::path(UNSPOOL_SOURCE_DIR) / "tests" / "generator" / "fixtures" / "daily-2027-01-01.json";

TEST(DailyBoardTest, DayNumbersAndSeedsComeFromTheCalendarAlone) {
  // Day numbers as any calendar counts them from 1970-01-01 (checked against Python's datetime).
  struct Case {
    const char* text;
    int32_t number;
  };
  // The cases sit on the edges of the calendar rules: day 0, a turn of the year (20818 to 20819),
  // the day after February 29 of the century leap year 2000, a leap day itself and the last day
  // accepted.
  const std::vector<Case> cases = {
      {"1970-01-01", 0},     {"2000-03-01", 11017},   {"2026-12-31", 20818},
      {"2027-01-01", 20819}, {"2028-02-29", 21243},   {"9999-12-31", 2932896},
  };
  for (const Case& c : cases) {
    auto day = DB::ParseDay(c.text);
    // Stops the test on a refused text, since the lines below dereference day.
    ASSERT_TRUE(day) << c.text;
    EXPECT_EQ(DB::DayNumber(*day), c.number) << c.text;
    EXPECT_EQ(DB::DayText(DB::FromDayNumber(c.number)), c.text);
    // Seeds step by 1000 a day and by 1 an attempt: 2027-01-01 at attempt 3 gives 1000001000 +
    // 20819000 + 3 = 1020820003. For 9999-12-31 the sum is 3932897003, beyond int32_t, so the
    // arithmetic has to be unsigned.
    EXPECT_EQ(DB::SeedForDay(*day, 3), 1000001000u + 1000u * static_cast<uint32_t>(c.number) + 3u) << c.text;
    EXPECT_EQ(DB::DayOfStoreKey(DB::StoreKey(*day)), day) << c.text;
  }
  EXPECT_EQ(DB::DayText(DB::NextDay(*DB::ParseDay("2026-12-31"))), "2027-01-01");
  EXPECT_EQ(DB::DayText(DB::PreviousDay(*DB::ParseDay("2028-03-01"))), "2028-02-29");
  // Every daily seed lies above every seed of the level pack and within 32 bits.
  const uint64_t lastPackSeed = ArrowCore::LevelPack::SeedForLevel(ArrowCore::LevelPack::MaxLevel, ArrowCore::LevelPack::MaxAttempts - 1);
  EXPECT_GT(DB::SeedForDay(DB::Day{1970, 1, 1}, 0), lastPackSeed);
  const uint64_t lastDay = DB::DayNumber(DB::Day{9999, 12, 31});
  // Summed in 64 bits, because a 32-bit sum would wrap round and pass however large it got.
  EXPECT_LT(uint64_t{DB::SeedBase} + 1000 * lastDay + (ArrowCore::LevelPack::MaxAttempts - 1), uint64_t{1} << 32);
  // The store's numbers of daily boards are none of the player's levels.
  EXPECT_FALSE(DB::IsStoreKey(ArrowCore::LevelPack::MaxLevel));
  EXPECT_FALSE(DB::IsStoreKey(DB::DailyKeyBase - 1));
}

TEST(DailyBoardTest, OnlyRealDaysOfTheFixedFormAreRead) {
  // Besides malformed texts the list holds well-formed dates that do not exist: 2100 is no leap
  // year, as it divides by 100 but not by 400, whereas 2000 below is one. The last entry has
  // full-width digits, which are not the ASCII ones.
  const std::vector<std::string> refused = {
      "",           "2027-1-01",   "27-01-01",   "2027/01/01", "2027-01-01x", " 2027-01-01", "+027-01-01",
      "2027-13-01", "2027-00-10",  "2027-01-00", "2027-02-29", "2100-02-29",  "2027-04-31",  "1969-12-31",
      "10000-01-01", "2027-01-0a", "２０２７-01-01",
  };
  for (const std::string& text : refused) EXPECT_FALSE(DB::ParseDay(text)) << "\"" << text << "\"";
  for (const char* text : {"2024-02-29", "2000-02-29", "1970-01-01", "9999-12-31"}) EXPECT_TRUE(DB::ParseDay(text)) << text;
}

TEST(DailyBoardTest, TheBoardOfADayIsTheSameBytesEveryRunAndInTheTool) {
  const std::string pinned = ReadAll(kFixture);
  ASSERT_FALSE(pinned.empty()) << kFixture;
  Engine::LogCapture quiet;
  ArrowCore::LevelPack::ProvenLevel made = DB::MakeBoard(*DB::ParseDay("2027-01-01"));
  ASSERT_TRUE(made.board.level) << made.error;
  EXPECT_EQ(ArrowCore::LevelPack::FileText(*made.board.level), pinned) << "the generator or the daily settings changed";
  EXPECT_EQ(made.board.level->XSize, 18);
  EXPECT_EQ(made.board.level->YSize, 34);
  EXPECT_TRUE(ArrowCore::CheckLevelRecord(*made.board.level).empty());
  EXPECT_FALSE(ArrowCore::PlanCollision(*made.board.level));

  auto printed = RunProgram("unspool-levels", {"daily", "--date", "2027-01-01"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  EXPECT_EQ(printed.out, pinned);
  ScratchDir dir;
  const fs::path out = dir.path() / "daily.json";
  // Here the date is joined to its option by an equals sign, so both spellings are covered. With
  // --out the summary line is looked for on standard error.
  auto written = RunProgram("unspool-levels", {"daily", "--date=2027-01-01", "--out", out.string()});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(ReadAll(out), pinned);
  EXPECT_NE(written.err.find("the daily board of 2027-01-01, 18 x 34"), std::string::npos) << written.err;

  auto next = RunProgram("unspool-levels", {"daily", "--date", "2027-01-02"});
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out, pinned) << "the next day has a board of its own";
}

TEST(DailyBoardTest, TheToolRefusesAMissingOrWrongDate) {
  ScratchDir dir;
  const fs::path out = dir.path() / "daily.json";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "--date is required"},
      {{"--date", "2027-02-30"}, "--date needs a day of the form YYYY-MM-DD from 1970 to 9999, not \"2027-02-30\""},
      {{"--date", "tomorrow"}, "not \"tomorrow\""},
      {{"--date", "2027-01-01", "--seed", "4"}, "unknown option --seed"},
      {{"--date", "2027-01-01", "extra"}, "unexpected argument \"extra\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"daily"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Each case names an output path, so a file found there afterwards would show that the tool
    // went on after a bad argument.
    args.insert(args.end(), {"--out", out.string()});
    auto run = RunProgram("unspool-levels", args);
    EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out)) << c.message;
  }
}

TEST(DailyBoardTest, TheGameTakesTheDayOfItsDailyBoardOnlyAsARealDate) {
  struct Case {
    std::string date;
    int status;
  };
  const std::vector<Case> cases = {{"2027-01-01", 0}, {"2028-02-29", 0}, {"2027-02-29", 2}, {"01/01/2027", 2}, {"1969-12-31", 2}};
  for (const Case& c : cases) {
    // A new data folder for each case keeps one run from leaving anything behind for the next.
    ScratchDir data;
    auto run = RunProgram("unspool", {"--headless", "--frames", "1", "--data-dir", data.path().string(), "--date", c.date});
    EXPECT_EQ(run.status, c.status) << c.date << "\n" << run.err;
    if (c.status == 2) {
      EXPECT_NE(run.err.find("--date needs a day of the form YYYY-MM-DD from 1970 to 9999, not \"" + c.date + "\""), std::string::npos) << run.err;
    }
  }
}

}  // namespace
