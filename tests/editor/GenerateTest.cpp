// Generation within the free cells, and the test play: the board goes to level play and back.
#include <set>

#include "ArrowCore/LineGenerator.h"
#include "Editors/EditorBoard.h"
#include "Editors/EditorTestPlay.h"
#include "Engine/core/Random.h"
#include "Engine/imgui/ImmediateUi.h"
#include "EditorFixture.h"

namespace EditorTest {
namespace {

// Gathers the Indices of all arrows into one ordered set: a cell listed twice counts once, and
// begin() is the lowest index. The cells are flat indices, so callers turn them back into x and y
// with the board's width.
std::set<int> CoveredCells(const ArrowCore::LevelData& level) {
  std::set<int> cells;
  for (const auto& arrow : level.Arrows) cells.insert(arrow.Indices.begin(), arrow.Indices.end());
  return cells;
}

TEST_F(EditorFixture, GeneratedLinesNeverCoverABlockedCell) {
  Grid(12, 10);
  // A wall in the shape of a T: 8 cells along y = 2, then 7 down x = 5. With the two corner cells
  // below, 17 of the 120 cells are blocked, and lines have to fit around them.
  Stroke(0, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}});
  Stroke(0, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}, {5, 8}, {5, 9}});
  Stroke(0, {{0, 0}, {11, 9}});  // the two end cells only
  editor->AddArrowConfig(7, 3, 2);
  editor->AddArrowConfig(4, 4, 1);
  // Grid, paint and arrow rows stay the same for all seeds; reseeding just before each generation
  // makes a failure repeatable from the seed in its message.
  for (uint32_t seed : {1u, 2u, 3u, 17u, 99u}) {
    Engine::Random::InitState(seed);
    editor->OnGenerateArrows();
    ASSERT_TRUE(editor->Board()) << editor->Status();
    const ArrowCore::LevelData& board = *editor->Board();
    EXPECT_EQ(board.XSize, 12);
    EXPECT_EQ(board.YSize, 10);
    EXPECT_GT(board.Arrows.size(), 5u) << seed;
    for (int index : CoveredCells(board)) {
      // The 12 is the grid's width and has to match Grid(12, 10) above, or the index maps to the
      // wrong cell.
      GridPoint p = ArrowCore::IndexToPoint(index, 12);
      ASSERT_FALSE(editor->IsBlocked(p.x, p.y)) << "seed " << seed << " covers blocked cell " << p.x << "," << p.y;
    }
    EXPECT_EQ(editor->Status(), "✓ 生成了 " + std::to_string(board.Arrows.size()) + " 个箭头！");
    EXPECT_EQ(ArrowCore::CheckClearable(board), "") << seed;
  }
}

TEST_F(EditorFixture, FullyBlockedGridGivesNoLinesAndSaysSo) {
  Grid(3, 2);
  // Stroke puts the pointer on listed cells only, so all six cells of the 3x2 grid are named, in a
  // path that snakes from one row to the next.
  Stroke(0, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
  editor->OnGenerateArrows();
  EXPECT_FALSE(editor->Board());
  EXPECT_EQ(editor->Status(), "⚠ 生成了0个箭头，空间不足");
}

TEST_F(EditorFixture, PaintingOverALineForgetsTheBoard) {
  Grid(6, 6);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());
  // Any covered cell would do. Dereferencing begin() needs at least one arrow on the board, which
  // is why the board is asserted first.
  int covered = *CoveredCells(*editor->Board()).begin();
  GridPoint p = ArrowCore::IndexToPoint(covered, 6);
  Stroke(0, {p});
  EXPECT_FALSE(editor->Board());
  EXPECT_EQ(CellColor(p.x, p.y), editor->blockedColor);
}

TEST_F(EditorFixture, TestPlayHandsTheBoardToLevelPlayAndComesBack) {
  editor->OnTestPlay();
  EXPECT_EQ(editor->Status(), "⚠ 请先生成箭头或导入关卡，再试玩");
  Grid(8, 8);
  editor->AddArrowConfig(4, 3, 1);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());
  editor->OnTestPlay();
  EXPECT_EQ(editor->Status(), "⚠ 这里不能试玩 (没有关卡播放)");
  EXPECT_FALSE(editor->IsPlaying());

  // Supplies the level play that the refusal above lacked. The 7 is the level id under which the
  // board is looked up below.
  ArrowCore::BindTestPlay(*editor, scene, 7);
  // Twice: the second test play starts level play again after the first was cleared.
  for (int round = 0; round < 2; ++round) {
    editor->OnTestPlay();
    EXPECT_TRUE(editor->IsPlaying()) << round;
    EXPECT_FALSE(editor->editorRoot->activeSelf());
    EXPECT_TRUE(editor->playBar->activeSelf());
    EXPECT_EQ(Engine::ImmediatePanels::Count(), 0u);  // no import panel over the board
    ASSERT_TRUE(levels->GetLevelData(7));
    EXPECT_EQ(*levels->GetLevelData(7), *editor->Board());
    // An 8x8 board has 64 cells, so at one line a frame 300 frames leave ample room for the build
    // to finish before lines are counted.
    rt.RunFrames(300);  // the animated build, one line a frame
    EXPECT_EQ(scene.game->GetAllLines().size(), editor->Board()->Arrows.size()) << round;
    EXPECT_EQ(scene.game->CurrentLevel(), 7);
    // Painting is suspended while playing.
    editor->BeginStroke(true);
    EXPECT_FALSE(editor->IsPainting());

    // Leaves through the button's own event rather than EndTestPlay, so the button's wiring is
    // tested too.
    editor->backButton->onClick.Invoke();
    rt.RunFrames(2);
    EXPECT_FALSE(editor->IsPlaying());
    EXPECT_EQ(editor->Status(), "已返回编辑");
    EXPECT_TRUE(editor->editorRoot->activeSelf());
    EXPECT_FALSE(editor->playBar->activeSelf());
    EXPECT_EQ(Engine::ImmediatePanels::Count(), 1u);
    EXPECT_TRUE(scene.game->GetAllLines().empty());
    EXPECT_FALSE(editor->lineGenerator->enabled());
    EXPECT_TRUE(editor->Board());  // the board is still on the editor
  }
}

TEST_F(EditorFixture, PlayResultsTakeTheDesignerBackOnTheNextFrame) {
  ArrowCore::EditorPlayServices back;
  back.editor = editor->RefAs<CanvasLevelEditor>();
  ArrowCore::SetPlayServices(&back);
  ArrowCore::BindTestPlay(*editor, scene, 7);
  Grid(6, 6);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());
  struct Case {
    std::function<void()> report;
    const char* status;
  } cases[] = {
      {[&] { back.OpenVictory(nullptr); }, "✓ 试玩通关！"},
      {[&] { back.OpenDefeat(nullptr); }, "× 试玩失败：红心用完了"},
      {[&] { back.LevelUnavailable(7, "no record", nullptr); }, "⚠ 试玩不能开始: no record"},
  };
  for (const Case& c : cases) {
    editor->OnTestPlay();
    rt.RunFrames(2);
    ASSERT_TRUE(editor->IsPlaying());
    // Reported between frames: the editor must still be playing right after the call, and only the
    // single frame run next may bring it back with this case's status.
    c.report();
    EXPECT_TRUE(editor->IsPlaying()) << c.status;  // not inside level play's own step
    rt.RunFrames(1);
    EXPECT_FALSE(editor->IsPlaying()) << c.status;
    EXPECT_EQ(editor->Status(), c.status);
  }
  // The services were set by pointer to a local of this test, so the fixture's own go back in
  // before that local is destroyed.
  ArrowCore::SetPlayServices(&services);
}

}  // namespace
}  // namespace EditorTest
