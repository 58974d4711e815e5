// Whole levels played by the automatic player without a window, as `unspool --headless
// --autoplay` and the level tool play them.
#include <gtest/gtest.h>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/AutoPlayerRun.h"
#include "Engine/core/Log.h"
#include "generator/ProcessSupport.h"

namespace {

using ArrowCore::AutoPlayLevelResult;
using ArrowCore::AutoPlaySession;
using GeneratorTest::RunProgram;
using GeneratorTest::ScratchDir;

ArrowCore::LevelData PackLevel(int level) {
  Engine::LogCapture quiet;
  return *ArrowCore::LevelPack::MakeLevel(level, 0).level;
}

// Cells are numbered x + 4 * y, head first: 5 is (1,1) with its tail at (0,1), and 6 is (2,1) with
// its tail at (3,1). The two heads are neighbours pointing at each other, so neither line can ever
// leave.
const char* kFacing = R"({"XSize":4,"YSize":4,"Arrows":[{"Indices":[5,4]},{"Indices":[6,7]}]})";

TEST(AutoPlaySessionTest, GeneratedBoardsAreClearedWithoutACollision) {
  Engine::LogCapture quiet;
  AutoPlaySession session;
  for (int level : {1, 250, 1000}) {
    ArrowCore::LevelData record = PackLevel(level);
    AutoPlayLevelResult result = session.PlayRecord(record, level);
    EXPECT_TRUE(result.won) << level << ": " << result.note;
    EXPECT_EQ(result.collisions, 0) << level;
    EXPECT_EQ(result.heartsLost, 0) << level;
    EXPECT_EQ(result.taps, static_cast<int>(record.Arrows.size())) << "one tap a line";
    EXPECT_EQ(result.lines, static_cast<int>(record.Arrows.size()));
    // Taps and frames are copied from the result itself, so this line fixes the wording of the
    // report and not the frame count.
    EXPECT_EQ(result.Line(), "level " + std::to_string(level) + ": win taps=" + std::to_string(result.taps) +
                                 " collisions=0 frames=" + std::to_string(result.frames));
  }
}

TEST(AutoPlaySessionTest, TheSameLevelTakesTheSameFramesInAnotherSessionAndAfterOtherLevels) {
  Engine::LogCapture quiet;
  ArrowCore::LevelData record = PackLevel(120);
  // Played as the first level of a fresh session, to compare with the same board played after
  // level 3 below. Line() includes the frame count, so leftover state that shifts play by a single
  // frame would show.
  AutoPlayLevelResult alone = AutoPlaySession().PlayRecord(record, 120);
  AutoPlaySession session;
  session.PlayRecord(PackLevel(3), 3);
  AutoPlayLevelResult after = session.PlayRecord(record, 120);
  EXPECT_EQ(after.Line(), alone.Line());
}

TEST(AutoPlaySessionTest, ABoardWhereNothingCanLeaveIsLostAtTheTimeLimit) {
  Engine::LogCapture quiet;
  AutoPlaySession session;
  AutoPlayLevelResult result = session.PlayRecord(*ArrowCore::LevelData::FromJson(kFacing).level, 1);
  EXPECT_FALSE(result.won);
  EXPECT_EQ(result.taps, 0);
  EXPECT_EQ(result.note, "time limit: no line could leave");
  // The board has 2 lines, and the loss is recorded on the first frame past the limit for that
  // many.
  EXPECT_EQ(result.frames, AutoPlaySession::FrameLimit(2) + 1);
}

TEST(AutoPlaySessionTest, ARangeGoesOnFromLevelToLevelByItselfAndStopsAtAMissingFile) {
  ScratchDir assets;
  // Writes files for levels 1 to 3 only, at the paths the session looks up under its asset root,
  // so level 4 of the requested range is missing.
  for (int level : {1, 2, 3}) assets.Write(ArrowCore::LevelPack::PathForLevel(level), ArrowCore::LevelPack::FileText(PackLevel(level)));
  Engine::LogCapture quiet;
  ArrowCore::AutoPlaySessionOptions options;
  options.assetRoot = assets.path();
  AutoPlaySession session(options);
  std::vector<std::string> heard;
  // Both ends of the range are included, and the callback hears each result, the unavailable level
  // too, which makes four.
  auto results = session.PlayLevels(1, 4, [&](const AutoPlayLevelResult& r) { heard.push_back(r.Line()); });
  ASSERT_EQ(results.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(results[i].won) << results[i].note;
    EXPECT_EQ(results[i].note, "") << "level " << i + 1 << " came by itself";
    EXPECT_EQ(results[i].collisions, 0);
  }
  EXPECT_FALSE(results[3].won);
  EXPECT_EQ(results[3].note.rfind("level unavailable: ", 0), 0u) << results[3].note;
  EXPECT_EQ(heard.size(), 4u);
}

TEST(AutoPlaySessionTest, TheProgramPrintsOneLinePerLevelAndTheTotal) {
  ScratchDir dir;
  // The board comes from the file; --level 7 in the first run supplies the number that is printed
  // with it.
  dir.Write("level.json", ArrowCore::LevelPack::FileText(PackLevel(7)));
  dir.Write("stuck.json", kFacing);
  // XSize is present, so the first field found missing is YSize, and the error names it together
  // with the file.
  dir.Write("broken.json", R"({"XSize":4})");

  auto won = RunProgram("unspool", {"--headless", "--autoplay", "--level-file", (dir.path() / "level.json").string(), "--level", "7"});
  EXPECT_EQ(won.status, 0) << won.err;
  // The frame count is not known in advance, so the output is matched by its start, a middle part
  // and its end.
  EXPECT_TRUE(won.out.starts_with("level 7: win taps=")) << won.out;
  EXPECT_NE(won.out.find(" collisions=0 frames="), std::string::npos) << won.out;
  EXPECT_TRUE(won.out.ends_with("\n1 passed, 0 failed\n")) << won.out;

  // Without --level the board is reported as level 1.
  auto stuck = RunProgram("unspool", {"--headless", "--autoplay", "--level-file", (dir.path() / "stuck.json").string()});
  // The exit status tells the outcomes apart: 0 when the level was won, 1 when it was played and
  // lost, 2 when the input or the arguments cannot be used.
  EXPECT_EQ(stuck.status, 1);
  EXPECT_TRUE(stuck.out.starts_with("level 1: lose taps=0 collisions=0 frames=")) << stuck.out;
  EXPECT_TRUE(stuck.out.ends_with("0 passed, 1 failed\n"));

  auto broken = RunProgram("unspool", {"--headless", "--autoplay", "--level-file", (dir.path() / "broken.json").string()});
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("broken.json: the level has no \"YSize\""), std::string::npos) << broken.err;

  EXPECT_EQ(RunProgram("unspool", {"--autoplay", "--level", "1"}).status, 2) << "needs --headless";
  // A range that runs backwards is refused, and so is a range combined with a single level in the
  // next call.
  EXPECT_EQ(RunProgram("unspool", {"--headless", "--autoplay", "--levels", "4-2"}).status, 2);
  EXPECT_EQ(RunProgram("unspool", {"--headless", "--autoplay", "--levels", "1-2", "--level", "3"}).status, 2);
}

}  // namespace
