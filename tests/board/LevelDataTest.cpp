/*
 * Checks how LevelData is read from JSON and written back, using text held in the tests rather
 * than files on disk. A parse result is true when a record was read and then holds it in level;
 * otherwise error says what was wrong, and the tests match pieces of that sentence. Besides field
 * types, reading enforces the geometry: a board within the size limits, indices on the board, and
 * lines whose successive points are neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/LevelData.h"

namespace {

using ArrowCore::LevelData;

TEST(LevelDataTest, ReadsEveryFieldInFileOrder) {
  auto parse = LevelData::FromJson(
      R"({"XSize":10,"YSize":4,"Arrows":[{"Dx":-1,"Dy":0,"X":5,"Y":2,"BendCount":1,"Indices":[25,26,36]},)"
      R"({"Indices":[0,1]},{"Indices":[9]}],"Extra":"ignored"})");
  ASSERT_TRUE(parse) << parse.error;
  const LevelData& level = *parse.level;
  EXPECT_EQ(level.XSize, 10);
  EXPECT_EQ(level.YSize, 4);
  ASSERT_EQ(level.Arrows.size(), 3u);
  EXPECT_EQ(level.Arrows[0].Dx, -1);
  EXPECT_EQ(level.Arrows[0].X, 5);
  EXPECT_EQ(level.Arrows[0].Y, 2);
  EXPECT_EQ(level.Arrows[0].BendCount, 1);
  // Indices count row by row from 0, so on a board 10 wide 25 is column 5 of row 2, the same point
  // as X and Y; 26 is one column further and 36 one row further, which makes one bend.
  EXPECT_EQ(level.Arrows[0].Indices, (std::vector<int32_t>{25, 26, 36}));
  // The carried fields default to 0 when a file leaves them out; a one-point line is kept for the
  // builder to skip.
  EXPECT_EQ(level.Arrows[1].BendCount, 0);
  EXPECT_EQ(level.Arrows[2].Indices, std::vector<int32_t>{9});
}

// The text is compared character by character, so the writer must keep this key order and add no
// spaces.
TEST(LevelDataTest, WritesWhatItReads) {
  const std::string text = R"({"XSize":3,"YSize":2,"Arrows":[{"Dx":1,"Dy":0,"X":2,"Y":0,"BendCount":1,"Indices":[2,1,4]}]})";
  auto parse = LevelData::FromJson(text);
  ASSERT_TRUE(parse) << parse.error;
  EXPECT_EQ(parse.level->ToJson(), text);
  EXPECT_EQ(LevelData::FromJson(parse.level->ToJson()).level, parse.level);
}

TEST(LevelDataTest, RefusesBadFilesWithAReason) {
  struct Case {
    const char* name;
    std::string text;
    std::string reasonPart;
  };
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; 100000 x 100000 would
  // overflow a 32-bit product. On a board 3 wide, index 2 ends row 0 and index 3 starts row 1, so
  // consecutive numbers do not make neighbours, and 0 to 4 changes both column and row.
  const std::vector<Case> cases = {
      {"not json", "{XSize:3", "not valid JSON"},
      {"empty text", "", "not valid JSON"},
      {"not an object", "[1,2]", "must be a JSON object, found array"},
      {"no XSize", R"({"YSize":2,"Arrows":[]})", "has no \"XSize\""},
      {"no Arrows", R"({"XSize":2,"YSize":2})", "has no \"Arrows\""},
      {"XSize text", R"({"XSize":"2","YSize":2,"Arrows":[]})", "XSize must be an integer, found string"},
      {"XSize fraction", R"({"XSize":2.5,"YSize":2,"Arrows":[]})", "XSize must be an integer, found number 2.5"},
      {"YSize beyond int32", R"({"XSize":2,"YSize":4294967296,"Arrows":[]})", "YSize is too large"},
      {"zero width", R"({"XSize":0,"YSize":2,"Arrows":[]})", "board size 0 x 2 is empty"},
      {"negative height", R"({"XSize":3,"YSize":-1,"Arrows":[]})", "board size 3 x -1 is empty"},
      {"31 columns", R"({"XSize":31,"YSize":2,"Arrows":[]})", "board size 31 x 2 is larger than the play area allows"},
      {"61 rows", R"({"XSize":2,"YSize":61,"Arrows":[]})", "board size 2 x 61 is larger"},
      {"huge product", R"({"XSize":100000,"YSize":100000,"Arrows":[]})", "larger than the play area allows"},
      {"Arrows object", R"({"XSize":2,"YSize":2,"Arrows":{}})", "Arrows must be an array, found object"},
      {"arrow not object", R"({"XSize":2,"YSize":2,"Arrows":[3]})", "Arrows[0] must be an object, found number"},
      {"no Indices", R"({"XSize":2,"YSize":2,"Arrows":[{"X":1}]})", "Arrows[0] has no \"Indices\""},
      {"Indices text", R"({"XSize":2,"YSize":2,"Arrows":[{"Indices":"01"}]})", "Arrows[0].Indices must be an array"},
      {"index text", R"({"XSize":2,"YSize":2,"Arrows":[{"Indices":[0,"1"]}]})", "Arrows[0].Indices[1] must be an integer"},
      {"BendCount bool", R"({"XSize":2,"YSize":2,"Arrows":[{"BendCount":true,"Indices":[0,1]}]})", "Arrows[0].BendCount must be an integer"},
      {"index past the end", R"({"XSize":2,"YSize":2,"Arrows":[{"Indices":[0,1]},{"Indices":[3,4]}]})",
       "Arrows[1].Indices: index 4 (entry 1) is outside the board (0..3)"},
      {"negative index", R"({"XSize":2,"YSize":2,"Arrows":[{"Indices":[-1,0]}]})", "index -1 (entry 0) is outside the board"},
      {"diagonal step", R"({"XSize":3,"YSize":3,"Arrows":[{"Indices":[0,4]}]})", "entries 0 and 1 (indices 0 and 4) are not neighbouring"},
      {"row wrap is no step", R"({"XSize":3,"YSize":3,"Arrows":[{"Indices":[2,3]}]})", "(indices 2 and 3) are not neighbouring"},
      {"repeated point", R"({"XSize":3,"YSize":3,"Arrows":[{"Indices":[1,1]}]})", "are not neighbouring"},
  };
  for (const Case& c : cases) {
    auto parse = LevelData::FromJson(c.text);
    EXPECT_FALSE(parse) << c.name;
    // Only a part of the message is matched, so the wording around it can change.
    EXPECT_NE(parse.error.find(c.reasonPart), std::string::npos) << c.name << ": " << parse.error;
  }
}

TEST(LevelDataTest, RefusesMoreLinesThanABoardHolds) {
  std::string arrows;
  // The loop includes MaxArrows itself, which gives one line too many: 901 for a limit of 900.
  // Each line is valid alone, so the count is what gets refused.
  for (int i = 0; i <= ArrowCore::BoardLimits::MaxArrows; ++i) arrows += std::string(i ? "," : "") + R"({"Indices":[0,1]})";
  auto parse = LevelData::FromJson(R"({"XSize":30,"YSize":60,"Arrows":[)" + arrows + "]}");
  EXPECT_FALSE(parse);
  EXPECT_NE(parse.error.find("901 lines, more than a board holds (900)"), std::string::npos) << parse.error;
}

TEST(LevelDataTest, TheLargestBoardIsAccepted) {
  // 30 x 60 gives 1800 points, numbered 0 to 1799. This line joins columns 28 and 29 of row 59, so
  // it also tests the last index.
  auto parse = LevelData::FromJson(R"({"XSize":30,"YSize":60,"Arrows":[{"Indices":[1798,1799]}]})");
  EXPECT_TRUE(parse) << parse.error;
}

}  // namespace
