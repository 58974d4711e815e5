// The editor's grid: sizes taken or refused, cell placement, painting with both mouse buttons
// through the real pointer path, undo of the last stroke, and a new grid forgetting the paint.
#include "EditorFixture.h"

namespace EditorTest {
namespace {

TEST_F(EditorFixture, GridSizeIsTakenOnlyWhenTheBoardAllowsIt) {
  struct Case {
    const char* width;
    const char* height;
    bool taken;
    const char* statusHas;
  } cases[] = {
      {"12", "9", true, "已生成 12x9 网格"},
      {"30", "60", true, "已生成 30x60 网格"},
      {"1", "1", true, "已生成 1x1 网格"},
      {"31", "10", false, "larger than the play area allows"},
      {"10", "61", false, "larger than the play area allows"},
      {"0", "10", false, "is empty"},
      {"-3", "10", false, "is empty"},
      {"", "10", false, "必须是整数"},
      {"abc", "10", false, "必须是整数"},
      {"-", "10", false, "必须是整数"},
      {"99999999999", "10", false, "必须是整数"},
  };
  Grid(8, 6);
  for (const Case& c : cases) {
    int w = editor->GridWidth(), h = editor->GridHeight();
    editor->widthInput->SetTextWithoutNotify(c.width);
    editor->heightInput->SetTextWithoutNotify(c.height);
    editor->OnGenerateGrid();
    rt.RunFrames(1);
    EXPECT_NE(editor->Status().find(c.statusHas), std::string::npos) << c.width << " x " << c.height << ": " << editor->Status();
    if (!c.taken) {
      EXPECT_EQ(editor->GridWidth(), w) << c.width;
      EXPECT_EQ(editor->GridHeight(), h) << c.width;
    }
    // The fields show the size in use either way: nothing is clamped behind the designer's back.
    EXPECT_EQ(editor->widthInput->text(), std::to_string(editor->GridWidth())) << c.width;
    EXPECT_EQ(editor->heightInput->text(), std::to_string(editor->GridHeight())) << c.width;
  }
}

TEST_F(EditorFixture, CellsArePlacedByCellSizeInTheContainer) {
  Grid(5, 7);
  EXPECT_EQ(editor->gridContainer->sizeDelta, (Engine::Vector2{200, 280}));
  auto pos = [this](int x, int y) { return editor->CellAt(x, y)->sceneObject()->GetComponent<Engine::RectTransform>()->anchoredPosition; };
  EXPECT_EQ(pos(0, 0), (Engine::Vector2{20, 20}));
  EXPECT_EQ(pos(4, 6), (Engine::Vector2{180, 260}));
  EXPECT_EQ(editor->CellAt(4, 6)->sceneObject()->GetName(), "Cell_4_6");
  EXPECT_EQ(editor->CellAt(5, 0), nullptr);
  // One cell per grid point and nothing left of an earlier grid.
  Grid(3, 2);
  EXPECT_EQ(editor->gridContainer->sceneObject()->Children().size(), 6u);
}

TEST_F(EditorFixture, LeftStrokePaintsRightStrokeClearsAndHoveringChangesNothing) {
  Grid(8, 6);
  Stroke(0, {{1, 1}, {2, 1}, {3, 1}, {3, 2}});
  for (GridPoint p : {GridPoint{1, 1}, {2, 1}, {3, 1}, {3, 2}}) {
    EXPECT_TRUE(editor->IsBlocked(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(CellColor(p.x, p.y), editor->blockedColor);
  }
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 4);
  EXPECT_FALSE(editor->IsPainting());

  Stroke(1, {{2, 1}, {3, 1}});
  EXPECT_FALSE(editor->IsBlocked(2, 1));
  EXPECT_FALSE(editor->IsBlocked(3, 1));
  EXPECT_EQ(CellColor(2, 1), editor->normalColor);
  EXPECT_TRUE(editor->IsBlocked(1, 1));

  // Moving over cells with no button held paints nothing.
  long long f = rt.frameCount() + 1;
  input.MouseMove(f, CellCentre(5, 5));
  input.MouseMove(f + 1, CellCentre(6, 5));
  rt.RunFrames(3);
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 2);
}

TEST_F(EditorFixture, UndoTakesBackExactlyTheLastStroke) {
  Grid(8, 6);
  Stroke(0, {{0, 0}, {1, 0}});
  Stroke(0, {{1, 0}, {2, 0}, {3, 0}});  // (1, 0) was blocked already: the stroke changed two cells
  editor->OnUndo();
  EXPECT_TRUE(editor->IsBlocked(0, 0));
  EXPECT_TRUE(editor->IsBlocked(1, 0));
  EXPECT_FALSE(editor->IsBlocked(2, 0));
  EXPECT_FALSE(editor->IsBlocked(3, 0));
  EXPECT_EQ(CellColor(3, 0), editor->normalColor);
  // Only one step is kept.
  editor->OnUndo();
  EXPECT_EQ(editor->Status(), "没有可撤销的笔画");
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 2);
  // Undo of a clearing stroke brings the cells back; so does undo of "clear all".
  Stroke(1, {{0, 0}});
  editor->OnUndo();
  EXPECT_TRUE(editor->IsBlocked(0, 0));
  editor->OnClearBlocked();
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 0);
  editor->OnUndo();
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 2);
}

TEST_F(EditorFixture, NewGridForgetsPaintAndPressesOffTheGridPaintNothing) {
  Grid(6, 6);
  Stroke(0, {{2, 2}, {2, 3}});
  Grid(6, 6);
  EXPECT_EQ(editor->BlockedGrid().CountSet(), 0);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) ASSERT_EQ(CellColor(x, y), editor->normalColor);
  // A press on the controls column that then drags over the grid does not paint.
  long long f = rt.frameCount() + 1;
  input.MouseDown(f, {100, 500});
  input.MouseMove(f + 1, CellCentre(1, 1));
  input.MouseUp(f + 2, CellCentre(1, 1));
  rt.RunFrames(4);
  EXPECT_FALSE(editor->IsBlocked(1, 1));
}

TEST_F(EditorFixture, StartShowsDefaultsAndDisablesTheBoardBuilder) {
  EXPECT_EQ(editor->widthInput->text(), "20");
  EXPECT_EQ(editor->heightInput->text(), "20");
  EXPECT_EQ(editor->fileNameInput->text(), editor->defaultFileName);
  EXPECT_EQ(editor->Status(), "欢迎！点击'生成网格'开始编辑");
  ASSERT_NE(editor->lineGenerator, nullptr);
  EXPECT_FALSE(editor->lineGenerator->enabled());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "✓ 已禁用LineGenerator自动生成"));
  editor->OnGenerateArrows();
  EXPECT_EQ(editor->Status(), "⚠ 请先生成网格！");
}

}  // namespace
}  // namespace EditorTest
