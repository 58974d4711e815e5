/*
 * Pins down the tap log's text format and the one-line summary of a replay. The tests need no
 * board or runtime: they pass text to the parser, or fill in a result by hand, and compare what
 * comes out.
 */
#include <gtest/gtest.h>

#include "ArrowCore/TapReplay.h"

namespace {

TEST(TapLogTest, ReadsTapsCommentsAndBlankLines) {
  auto parse = ArrowCore::ParseTapLog("# a comment\n\n10 -1 -1.5\n  12\t0.25 3 # the next one\r\n40 -0 1e1", "t.taps");
  ASSERT_TRUE(parse) << parse.error;
  ASSERT_EQ(parse.taps.size(), 3u);
  EXPECT_EQ(parse.taps[0].frame, 10);
  EXPECT_EQ(parse.taps[0].world, Engine::Vector2(-1, -1.5f));
  EXPECT_EQ(parse.taps[0].line, 3);
  EXPECT_EQ(parse.taps[1].frame, 12);
  EXPECT_EQ(parse.taps[1].world, Engine::Vector2(0.25f, 3));
  // -0 compares equal to 0, and 1e1 shows that exponents are accepted.
  EXPECT_EQ(parse.taps[2].world, Engine::Vector2(0, 10));
  EXPECT_TRUE(ArrowCore::ParseTapLog("", "empty"));
  EXPECT_TRUE(ArrowCore::ParseTapLog("# only a comment\n", "c"));
}

TEST(TapLogTest, RefusesBadLinesNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Frames must rise strictly from tap to tap, so an equal frame is refused like an earlier one.
  // "nan" and "inf" need their own cases because the standard float conversions accept them.
  const std::vector<Case> cases = {
      {"10 1", "t.taps:1: expected \"FRAME X Y\", found 2 fields"},
      {"10 1 2 3", "t.taps:1: expected \"FRAME X Y\", found 4 fields"},
      {"# ok\nten 1 2", "t.taps:2: frame \"ten\" is not a whole number"},
      {"1.5 1 2", "t.taps:1: frame \"1.5\" is not a whole number"},
      {"0 1 2", "t.taps:1: frame 0 is before the first frame (1)"},
      {"5 1 2\n5 3 4", "t.taps:2: frame 5 does not come after the previous tap's frame 5"},
      {"5 1 2\n\n3 3 4", "t.taps:3: frame 3 does not come after the previous tap's frame 5"},
      {"5 x 2", "t.taps:1: x \"x\" is not a number"},
      {"5 1 nan", "t.taps:1: y \"nan\" is not a number"},
      {"5 1 inf", "t.taps:1: y \"inf\" is not a number"},
      {"5 1 2y", "t.taps:1: y \"2y\" is not a number"},
  };
  for (const Case& c : cases) {
    auto parse = ArrowCore::ParseTapLog(c.text, "t.taps");
    EXPECT_FALSE(parse) << c.text;
    EXPECT_EQ(parse.error, c.error);
    // One bad line voids the whole log: in "5 1 2\n5 3 4" the valid first tap is not returned
    // either.
    EXPECT_TRUE(parse.taps.empty());
  }
}

TEST(TapLogTest, ResultLineNamesTheOutcome) {
  ArrowCore::ReplayResult r;
  r.hearts = 2;
  r.lines = 5;
  struct Case {
    ArrowCore::PlayState state;
    const char* line;
  };
  // Hearts and lines stay fixed, so the word can come only from the state; a board still building
  // reads as playing.
  for (const Case& c : {Case{ArrowCore::PlayState::Won, "result: win hearts=2 lines=5"}, Case{ArrowCore::PlayState::Lost, "result: lose hearts=2 lines=5"},
                        Case{ArrowCore::PlayState::Playing, "result: playing hearts=2 lines=5"},
                        Case{ArrowCore::PlayState::Building, "result: playing hearts=2 lines=5"}}) {
    r.state = c.state;
    EXPECT_EQ(r.Line(), c.line);
  }
}

}  // namespace
