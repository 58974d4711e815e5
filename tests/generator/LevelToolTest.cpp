// build/unspool-levels as a user runs it: refused settings, a small pack, and the proof of level
// files good and bad.
#include <gtest/gtest.h>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "Engine/core/Log.h"
#include "ProcessSupport.h"

namespace {

using GeneratorTest::ReadAll;
using GeneratorTest::RunProgram;
namespace fs = std::filesystem;
using GeneratorTest::ScratchDir;

// Runs the unspool-levels tool on scratch folders and judges it by exit status, output text and
// files. Status 2 stands for a command line that is wrong in itself, status 1 for a proper command
// that could not be carried out or found bad levels. Where a test needs the right bytes it makes
// the level in this process with LevelPack::MakeLevel and compares, so tool and library are held
// to each other. Pack, manifest and verify are checked on the same folder, since verify reads what
// pack has written.
TEST(LevelToolTest, GenerateRefusesWhatCannotWorkWithAClearMessage) {
  ScratchDir dir;
  dir.Write("short.json", R"([{"length":1,"count":2}])");
  dir.Write("broken.json", R"([{"length":)");
  dir.Write("none.json", R"({"lengthConfigs":[]})");
  const std::string out = (dir.path() / "level.json").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // A size of 0 or 40 is a readable number, so it passes the command line and fails in the
  // settings check with status 1, whereas seed -1 is refused as an argument with 2. The 2 x 2
  // board fails on the default row of three lines of length 5. The empty row list of none.json
  // takes that row away, so the 1 x 1 case gets as far as finding that no line fits.
  const std::vector<Case> cases = {
      {{"--width", "10", "--height", "10"}, 2, "--seed is required"},
      {{"--width", "10", "--height", "10", "--seed", "-1"}, 2, "--seed must be from 0 to 4294967295, not -1"},
      {{"--width", "10", "--height", "10", "--seed", "1", "--colour", "red"}, 2, "unknown option --colour"},
      {{"--width", "40", "--height", "10", "--seed", "1"}, 1,
       "cannot generate: board size 40 x 10 is larger than the play area allows (at most 30 columns and 60 rows)"},
      {{"--width", "0", "--height", "10", "--seed", "1"}, 1, "board size 0 x 10 is empty"},
      {{"--width", "10", "--height", "10", "--seed", "1", "--config", (dir.path() / "short.json").string()}, 1,
       "cannot generate: row 1 (length 1): length must be at least 2, a line needs two cells"},
      {{"--width", "10", "--height", "10", "--seed", "1", "--config", (dir.path() / "broken.json").string()}, 1, "not valid JSON"},
      {{"--width", "10", "--height", "10", "--seed", "1", "--config", (dir.path() / "missing.json").string()}, 1, "cannot read"},
      {{"--width", "2", "--height", "2", "--seed", "1"}, 1,
       "the board has no room for every requested line: length 5 with at least 0 turns: 0 of 3 placed"},
      {{"--width", "1", "--height", "1", "--seed", "1", "--config", (dir.path() / "none.json").string()}, 1,
       "no line fits on a 1 x 1 board"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The same path serves each case; as no case may write it, a file found there points to the
    // case just run.
    args.insert(args.end(), {"--out", out});
    auto run = RunProgram("unspool-levels", args);
    EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(out)) << "nothing is written when the run is refused: " << c.message;
  }
}

TEST(LevelToolTest, APackIsWhatTheSettingsMakeAndProvesClearable) {
  ScratchDir dir;
  auto pack = RunProgram("unspool-levels", {"pack", "--from", "1", "--to", "3", "--out", dir.path().string()});
  ASSERT_EQ(pack.status, 0) << pack.err;
  Engine::LogCapture quiet;
  for (int32_t level : {1, 2, 3}) {
    const fs::path file = dir.path() / ArrowCore::LevelPack::PathForLevel(level);
    ASSERT_TRUE(fs::exists(file)) << file;
    // Attempt 0 is the right one to compare with because these levels needed no later attempt,
    // which the empty "attempts" object in the manifest below confirms.
    EXPECT_EQ(ReadAll(file), ArrowCore::LevelPack::FileText(*ArrowCore::LevelPack::MakeLevel(level, 0).level)) << level;
  }
  EXPECT_TRUE(fs::exists(dir.path() / "Levels1/Level12.json")) << "level 2 lives in file 12";
  EXPECT_EQ(ReadAll(dir.path() / "LevelPack.json"), "{\"from\":1,\"to\":3,\"attempts\":{}}\n");

  auto verify = RunProgram("unspool-levels", {"verify", dir.path().string()});
  EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
  EXPECT_NE(verify.out.find("Levels1/Level12.json (level 2): ok "), std::string::npos) << verify.out;
  EXPECT_NE(verify.out.find(" collisions=0 "), std::string::npos);
  EXPECT_TRUE(verify.out.ends_with("3 passed, 0 failed\n")) << verify.out;

  // Packing on keeps the pack's range.
  auto more = RunProgram("unspool-levels", {"pack", "--from", "4", "--to", "4", "--out", dir.path().string()});
  ASSERT_EQ(more.status, 0) << more.err;
  // The second run packed level 4 alone, yet the manifest has to span 1 to 4: the new range is
  // joined to the one already in the folder.
  EXPECT_EQ(ReadAll(dir.path() / "LevelPack.json"), "{\"from\":1,\"to\":4,\"attempts\":{}}\n");
}

TEST(LevelToolTest, PackRefusesABadRange) {
  ScratchDir dir;
  // A reversed range, a level below 1 and a missing output folder are in turn refused as usage
  // errors.
  EXPECT_EQ(RunProgram("unspool-levels", {"pack", "--from", "5", "--to", "3", "--out", dir.path().string()}).status, 2);
  EXPECT_EQ(RunProgram("unspool-levels", {"pack", "--from", "0", "--to", "3", "--out", dir.path().string()}).status, 2);
  EXPECT_EQ(RunProgram("unspool-levels", {"pack", "--from", "1", "--to", "3"}).status, 2);
}

TEST(LevelToolTest, VerifyNamesEveryBadFileWithItsReasonAndGoesOn) {
  ScratchDir dir;
  Engine::LogCapture quiet;
  const std::string good = ArrowCore::LevelPack::FileText(*ArrowCore::LevelPack::MakeLevel(5, 0).level);
  dir.Write("Levels1/Level1.json", "not json at all");
  dir.Write("Levels1/Level12.json", R"({"XSize":5,"YSize":5,"Arrows":[{"Indices":[0,1]},{"Indices":[1,2]}]})");
  dir.Write("Levels1/Level6.json", R"({"XSize":7,"YSize":7,"Arrows":[{"Indices":[15,14]},{"Indices":[17,18,25]}]})");
  dir.Write("Levels1/Level4.json", R"({"XSize":90,"YSize":5,"Arrows":[]})");
  dir.Write("Levels1/Level7.json", good);
  dir.Write("loose/Level99999.json", good);  // not at its level's address: proven all the same
  dir.Write("notes.json", "ignored: not a level file name");
  auto verify = RunProgram("unspool-levels", {"verify", dir.path().string()});
  EXPECT_EQ(verify.status, 1);
  // Reports come in level order, not by file number: files 1, 12, 6, 4 and 7 hold levels 1 to 5.
  // The file outside the level addresses comes last and has no level in its line. The notes file
  // appears nowhere, which the total of six below confirms.
  const std::vector<std::string> expected = {
      "Levels1/Level1.json (level 1): FAIL not valid JSON",
      "Levels1/Level12.json (level 2): FAIL Arrows[1] and Arrows[0] share cell 1",
      "Levels1/Level6.json (level 3): FAIL lines block each other in a cycle: #1 -> #2 -> #1",
      "Levels1/Level4.json (level 4): FAIL board size 90 x 5 is larger than the play area allows",
      "Levels1/Level7.json (level 5): ok ",
      "loose/Level99999.json: ok ",
  };
  size_t at = 0;
  for (const std::string& line : expected) {
    // Each search starts where the last one matched, so the lines must be present in this order.
    // After a miss the position stays put and the remaining lines are still checked.
    size_t found = verify.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << verify.out;
    if (found != std::string::npos) at = found;
  }
  EXPECT_TRUE(verify.out.ends_with("2 passed, 4 failed\n")) << verify.out;
}

// The levels spread over worker processes give exactly what one process gives: the same files,
// the same manifest, the same verify lines in level order, good and bad files mixed. Redirected
// output carries no progress line.
TEST(LevelToolTest, WorkerProcessesChangeNothingButTheTime) {
  ScratchDir one, many;
  auto packOne = RunProgram("unspool-levels", {"pack", "--from", "1", "--to", "6", "--jobs", "1", "--out", one.path().string()});
  auto packMany = RunProgram("unspool-levels", {"pack", "--from", "1", "--to", "6", "--jobs", "4", "--out", many.path().string()});
  ASSERT_EQ(packOne.status, 0) << packOne.err;
  ASSERT_EQ(packMany.status, 0) << packMany.err;
  for (int32_t level = 1; level <= 6; ++level) {
    const fs::path file = ArrowCore::LevelPack::PathForLevel(level);
    EXPECT_EQ(ReadAll(one.path() / file), ReadAll(many.path() / file)) << file;
  }
  EXPECT_EQ(ReadAll(one.path() / "LevelPack.json"), ReadAll(many.path() / "LevelPack.json"));

  // This replaces the packed file of level 3, while Level9.json is an extra seventh file. Of the
  // six packed levels five stay good, hence 5 passed and 2 failed.
  many.Write("Levels1/Level6.json", R"({"XSize":7,"YSize":7,"Arrows":[{"Indices":[15,14]},{"Indices":[17,18,25]}]})");
  many.Write("Levels1/Level9.json", "not json at all");
  auto verifyOne = RunProgram("unspool-levels", {"verify", many.path().string(), "--jobs", "1"});
  // Both runs read the same folder, so their outputs can be compared as they are, paths included.
  auto verifyMany = RunProgram("unspool-levels", {"verify", many.path().string(), "--jobs", "3"});
  EXPECT_EQ(verifyOne.status, 1);
  EXPECT_EQ(verifyMany.status, 1);
  EXPECT_EQ(verifyOne.out, verifyMany.out);
  EXPECT_TRUE(verifyMany.out.ends_with("5 passed, 2 failed\n")) << verifyMany.out;
  EXPECT_EQ(verifyMany.err, "") << "no progress line in redirected output";
  EXPECT_EQ(RunProgram("unspool-levels", {"verify", many.path().string(), "--jobs", "0"}).status, 2);
}

TEST(LevelToolTest, VerifyOfAFolderWithoutLevelsFails) {
  ScratchDir dir;
  auto empty = RunProgram("unspool-levels", {"verify", dir.path().string()});
  EXPECT_EQ(empty.status, 1);
  // Nothing failed, but nothing was proven either, so the status is 1 and a wrong folder cannot
  // pass for a good pack.
  EXPECT_EQ(empty.out, "0 passed, 0 failed\n");
  auto missing = RunProgram("unspool-levels", {"verify", (dir.path() / "nowhere").string()});
  EXPECT_EQ(missing.status, 1);
  // A path that does not exist gets a message of its own on standard error, unlike the empty
  // folder with its count of zero.
  EXPECT_NE(missing.err.find("is not a folder"), std::string::npos);
}

}  // namespace
