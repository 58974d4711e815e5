// The level map from the home screen as a player uses it with the mouse, a finger and the keys:
// won levels with their best hearts, replays that never move the saved level, a map of ten
// thousand levels that only ever has the tiles in sight, and the keys.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ArrowCore/DesktopPlay.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/TextLabel.h"
#include "Game/ui/PanelLevelMap.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Engine::KeyCode;

class LevelMapTest : public ScreensFixture {
public:
  // For the gestures of the tables.
  using ScreensFixture::Frames;
  using ScreensFixture::input;
  using ScreensFixture::runtime;

protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  }
  bool Playing() { return IsOpen(UIID::PanelGame) && Game()->State() == ArrowCore::PlayState::Playing; }
  PanelLevelMap* Map() { return View<PanelLevelMap>(UIID::PanelLevelMap); }

  void Key(KeyCode key) {
    long long f = runtime->frameCount() + 1;
    input.KeyDown(f, key);
    input.KeyUp(f + 1, key);
    Frames(2);
  }
  void Home() {
    if (!IsOpen(UIID::PanelHome)) Open(UIID::PanelHome, UIID::UINone);
    ASSERT_TRUE(IsOpen(UIID::PanelHome));
  }
  void OpenMap() {
    Home();
    Click(UIID::PanelHome, "Content/BtnMap", 40);
    ASSERT_NE(Map(), nullptr);
  }
  // From the game screen: gear, then back home.
  void GoHomeFromGame() {
    Click(UIID::PanelGame, "TopBar/BtnSettings");
    ASSERT_TRUE(IsOpen(UIID::PanelSettings));
    Click(UIID::PanelSettings, "Panel/GameButtons/BtnBack", 40);
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelHome) && !IsOpen(UIID::PanelGame); }));
  }
  void WinWithTheMouse() {
    ClearBoardWithTheMouse();
    ASSERT_TRUE(WaitFor([&] { return IsOpen(UIID::PanelVictory); }));
    ASSERT_TRUE(WaitFor([&] { return Shown(UIID::PanelVictory, "Panel/BtnNext"); }));  // after the picture
    Frames(30);
  }
  // The saved level the player has reached, as wins leave it.
  void Reached(int level) { User()->ReachLevel(level); }
  void Next() {
    Click(UIID::PanelVictory, "Panel/BtnNext", 40);
    ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  }

  // The tile in sight that shows `level`; none when it is not in sight.
  Engine::SceneObject* TileOf(int level) {
    Engine::SceneObject* content = Find(UIID::PanelLevelMap, "Panel/Viewport/Content");
    if (!content) return nullptr;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      Engine::SceneObject* tile = content->GetChild(i);
      if (tile->GetName() != "Tile" || !tile->activeSelf()) continue;
      auto* number = tile->Find("Number")->GetComponent<Engine::TextLabel>();
      if (number->text == std::to_string(level)) return tile;
    }
    return nullptr;
  }
  // What the tile of `level` says of it: the best hearts ("3"), "passed" (a check), "saved".
  std::string Mark(int level) {
    Engine::SceneObject* tile = TileOf(level);
    if (!tile) return "not in sight";
    std::string mark;
    if (tile->Find("Best")->activeSelf()) mark += tile->Find("Best/Count")->GetComponent<Engine::TextLabel>()->text;
    if (tile->Find("Passed")->activeSelf()) mark += "passed";
    if (tile->Find("Play")->activeSelf()) mark += "saved";
    return mark;
  }
  void ClickTile(int level, int framesAfter = 40) {
    Engine::SceneObject* tile = TileOf(level);
    ASSERT_NE(tile, nullptr) << "level " << level << " in sight";
    Engine::Rect r = tile->GetComponent<Engine::RectTransform>()->ScreenRect();
    ClickAt({r.x + r.width / 2, r.y + r.height / 2}, framesAfter);
  }
  // Whether the selection frame sits on the tile of `level`.
  bool FramedOn(int level) {
    Engine::SceneObject* tile = TileOf(level);
    Engine::SceneObject* ring = Find(UIID::PanelLevelMap, "Panel/Viewport/Content/Ring");
    if (!tile || !ring || !ring->activeSelf()) return false;
    Engine::Rect t = tile->GetComponent<Engine::RectTransform>()->ScreenRect();
    Engine::Rect f = ring->GetComponent<Engine::RectTransform>()->ScreenRect();
    return std::abs((t.x + t.width / 2) - (f.x + f.width / 2)) < 1 && std::abs((t.y + t.height / 2) - (f.y + f.height / 2)) < 1;
  }
};

// Three levels won (one heart lost on level 2), then the map: the passed levels with their best
// hearts and the saved level. Level 2 replayed from the map is a visit: won with every heart, it
// raises its best, and neither the start nor the win moves the saved level.
TEST_F(LevelMapTest, ReplayingAWonLevelKeepsTheSavedLevelAndRaisesItsBest) {
  Home();
  Click(UIID::PanelHome, "Content/BtnStart", 40);
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  WinWithTheMouse();
  Next();
  ASSERT_EQ(Game()->CurrentLevel(), 2);
  size_t blocked = 0;
  std::vector<ArrowCore::PlanLine> plan = Plan(nullptr, &blocked);
  ASSERT_LT(blocked, plan.size()) << "level 2 has a line with something in its way";
  ClickLine(blocked);
  ASSERT_TRUE(WaitFor([&] { return Idle(); }));
  const int heartsLeft = Game()->heart;
  ASSERT_EQ(heartsLeft, Game()->heartsPerLevel - 1);
  WinWithTheMouse();
  Next();
  WinWithTheMouse();
  Next();
  ASSERT_EQ(User()->GetLevel(), 4);
  GoHomeFromGame();

  OpenMap();
  const std::string full = std::to_string(Game()->heartsPerLevel);
  EXPECT_EQ(Map()->LevelsInSight(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Mark(1), full);
  EXPECT_EQ(Mark(2), std::to_string(heartsLeft));
  EXPECT_EQ(Mark(3), full);
  EXPECT_EQ(Mark(4), "saved");
  EXPECT_TRUE(FramedOn(4));
  EXPECT_EQ(HostCalls("track map_open_4"), 1u);

  ClickTile(2);
  EXPECT_FALSE(IsOpen(UIID::PanelLevelMap));
  ASSERT_TRUE(WaitFor([&] { return Playing() && !IsOpen(UIID::PanelHome); }));
  EXPECT_EQ(Game()->CurrentLevel(), 2);
  EXPECT_EQ(User()->GetLevel(), 4) << "a visit does not move the saved level down";
  EXPECT_EQ(HostCalls("track map_play_2"), 1u);
  WinWithTheMouse();
  EXPECT_EQ(User()->GetLevel(), 4) << "nor does its win move it up";
  Next();
  EXPECT_EQ(Game()->CurrentLevel(), 3);
  GoHomeFromGame();

  OpenMap();
  EXPECT_EQ(Mark(2), full) << "the better win is the best now";
  EXPECT_EQ(Mark(4), "saved");
}

// A finger tap on a tile plays that level, as a click does.
TEST_F(LevelMapTest, AFingerTapOnATilePlaysIt) {
  Reached(12);
  OpenMap();
  Engine::SceneObject* tile = TileOf(7);
  ASSERT_NE(tile, nullptr);
  Engine::Rect r = tile->GetComponent<Engine::RectTransform>()->ScreenRect();
  input.Tap(runtime->frameCount() + 1, 2, {r.x + r.width / 2, r.y + r.height / 2});
  Frames(40);
  EXPECT_FALSE(IsOpen(UIID::PanelLevelMap));
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_EQ(Game()->CurrentLevel(), 7);
  EXPECT_EQ(User()->GetLevel(), 12);
}

// Levels passed before the best hearts were kept (an old record: saved level 6, no hearts)
// show a check; the saved level is the one to play.
TEST_F(LevelMapTest, LevelsPassedWithoutARecordedWinShowACheck) {
  Reached(6);
  OpenMap();
  EXPECT_EQ(Map()->LevelsInSight(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(Mark(level), "passed") << level;
  EXPECT_EQ(Mark(6), "saved");
}

class LongMapTest : public LevelMapTest {
protected:
  void SeedRecords() override { SeedSavedLevel(10000); }
};

// Ten thousand levels: opening the map makes the tiles in sight and a row more, and scrolling
// from one end to the other only gives those tiles new levels.
TEST_F(LongMapTest, TenThousandLevelsOpenAndScrollWithTheTilesInSightOnly) {
  Home();
  const size_t before = runtime->ObjectCount();
  OpenMap();
  const size_t opened = runtime->ObjectCount();
  EXPECT_LT(opened - before, 400u) << "one object per level would be tens of thousands";
  std::vector<int> sight = Map()->LevelsInSight();
  ASSERT_FALSE(sight.empty());
  EXPECT_EQ(sight.back(), 10000);
  EXPECT_TRUE(FramedOn(10000));

  Key(KeyCode::Home);
  EXPECT_EQ(Map()->LevelsInSight().front(), 1);
  EXPECT_TRUE(FramedOn(1));
  int presses = 0;
  while (TileOf(10000) == nullptr && presses < 1000) {
    Key(KeyCode::PageDown);
    ++presses;
    ASSERT_LE(runtime->ObjectCount(), opened + 5 * 7) << "after " << presses << " pages";
  }
  EXPECT_NE(TileOf(10000), nullptr) << "the end reached by PageDown";
  EXPECT_LT(presses, 10000 / PanelLevelMap::Columns / 4) << "a page is more than a few rows";
  EXPECT_EQ(Mark(9999), "passed");
  EXPECT_EQ(Mark(10000), "saved");
}

// At the far end of the longest map (a million levels, some twenty million units down) a slow
// finger still scrolls it, step by step, and every tile keeps its place in its row.
TEST_F(LevelMapTest, TheFarEndOfAMillionLevelsFollowsASlowFinger) {
  Reached(Game::Mgr::LevelMgr::LastLevel());
  OpenMap();
  ASSERT_EQ(Map()->LevelCount(), Game::Mgr::LevelMgr::LastLevel());
  EXPECT_TRUE(FramedOn(Game::Mgr::LevelMgr::LastLevel()));
  Engine::Rect view = Find(UIID::PanelLevelMap, "Panel/Viewport")->GetComponent<Engine::RectTransform>()->ScreenRect();
  const Engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
  const double before = Map()->Scroll();
  // Past the drag threshold first, then 40 moves of a quarter pixel down.
  long long f = runtime->frameCount() + 1;
  input.TouchDown(f, 1, middle);
  input.TouchMove(f + 1, 1, {middle.x, middle.y + 20});
  for (int i = 1; i <= 40; ++i) input.TouchMove(f + 1 + i, 1, {middle.x, middle.y + 20 + 0.25f * static_cast<float>(i)});
  input.TouchUp(f + 42, 1, {middle.x, middle.y + 30});
  Frames(45);
  const float unitsPerPixel =
      Find(UIID::PanelLevelMap, "Panel/Viewport")->GetComponent<Engine::RectTransform>()->rect().height / view.height;
  EXPECT_NEAR(before - Map()->Scroll(), 30 * unitsPerPixel, 1.0) << "the whole drag, small steps too";
  // The tiles of one row stand on one line.
  const std::vector<int> sight = Map()->LevelsInSight();
  ASSERT_FALSE(sight.empty());
  const int row = (sight.back() - 1) / PanelLevelMap::Columns;
  const float y = TileOf(row * PanelLevelMap::Columns + 1)->GetComponent<Engine::RectTransform>()->ScreenRect().y;
  for (int level = row * PanelLevelMap::Columns + 1; level <= sight.back(); ++level)
    EXPECT_EQ(TileOf(level)->GetComponent<Engine::RectTransform>()->ScreenRect().y, y) << level;
}

// A window turned to landscape while the map is open: the tiles in sight are laid out again for
// the shorter viewport, none outside it.
TEST_F(LevelMapTest, AResizedWindowGetsTheRowsThatFitIt) {
  Reached(500);
  OpenMap();
  const size_t tall = Map()->LevelsInSight().size();
  Engine::Screen::SetSize({1280, 720});
  Frames(5);
  const std::vector<int> sight = Map()->LevelsInSight();
  EXPECT_LT(sight.size(), tall);
  Engine::Rect view = Find(UIID::PanelLevelMap, "Panel/Viewport")->GetComponent<Engine::RectTransform>()->ScreenRect();
  for (int level : sight) {
    Engine::Rect r = TileOf(level)->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_LT(r.y, view.y + view.height) << level;
    EXPECT_GT(r.y + r.height, view.y) << level;
  }
  EXPECT_TRUE(FramedOn(500));
}

// The keys move the selection, and the map follows it; Enter plays it as a visit.
TEST_F(LevelMapTest, KeysMoveTheSelectionAndEnterPlaysIt) {
  Reached(100);
  OpenMap();
  const int page = [&] {
    Key(KeyCode::PageUp);
    const int rows = (100 - Map()->Selected()) / PanelLevelMap::Columns;
    Key(KeyCode::End);
    return rows * PanelLevelMap::Columns;
  }();
  ASSERT_GE(page, 2 * PanelLevelMap::Columns) << "a page is several rows";
  struct Step {
    KeyCode key;
    int selected;
  };
  const Step steps[] = {
      {KeyCode::Left, 99},       {KeyCode::Right, 100},       {KeyCode::Right, 100}, {KeyCode::Up, 95},
      {KeyCode::Down, 100},      {KeyCode::Down, 100},        {KeyCode::Home, 1},    {KeyCode::Left, 1},
      {KeyCode::Up, 1},          {KeyCode::Down, 6},          {KeyCode::PageDown, 6 + page},
      {KeyCode::End, 100},       {KeyCode::PageUp, 100 - page}, {KeyCode::Right, 101 - page},
  };
  for (const Step& s : steps) {
    Key(s.key);
    EXPECT_EQ(Map()->Selected(), s.selected) << "after key " << static_cast<int>(s.key);
    EXPECT_TRUE(FramedOn(Map()->Selected())) << "the selected tile is in sight, framed";
  }
  const int chosen = Map()->Selected();
  Key(KeyCode::Return);
  Frames(40);
  EXPECT_FALSE(IsOpen(UIID::PanelLevelMap));
  ASSERT_TRUE(WaitFor([&] { return Playing(); }));
  EXPECT_EQ(Game()->CurrentLevel(), chosen);
  EXPECT_EQ(User()->GetLevel(), 100);
}

TEST_F(LevelMapTest, MKeyOpensTheMapAndEscClosesIt) {
  Home();
  Key(KeyCode::M);
  Frames(40);
  ASSERT_NE(Map(), nullptr);
  Key(KeyCode::Escape);
  Frames(40);
  EXPECT_FALSE(IsOpen(UIID::PanelLevelMap));
  EXPECT_TRUE(IsOpen(UIID::PanelHome));
  EXPECT_FALSE(IsOpen(UIID::PanelSettings)) << "Esc closed the map, not opened the settings";
  Click(UIID::PanelHome, "Content/BtnStart", 40);
  EXPECT_TRUE(WaitFor([&] { return Playing(); })) << "home works on";
}

// The mouse wheel, a mouse drag and a finger drag scroll the map the way the content is pushed;
// a drag that ends on a tile does not play it.
TEST_F(LevelMapTest, WheelAndDragsScrollAndADragIsNoTap) {
  Reached(300);
  OpenMap();
  Engine::Rect view = Find(UIID::PanelLevelMap, "Panel/Viewport")->GetComponent<Engine::RectTransform>()->ScreenRect();
  const Engine::Vector2 middle{view.x + view.width / 2, view.y + view.height / 2};
  struct Case {
    const char* name;
    std::function<void(LevelMapTest&)> gesture;
    int direction;  // +1: towards the saved level (down the map), -1 towards level 1
  };
  auto mouseDrag = [middle](float dy) {
    return [middle, dy](LevelMapTest& t) {
      long long f = t.runtime->frameCount() + 1;
      t.input.MouseMove(f, middle);
      t.input.MouseDown(f + 1, middle);
      for (int i = 1; i <= 10; ++i) t.input.MouseMove(f + 1 + i, {middle.x, middle.y + dy * static_cast<float>(i) / 10});
      t.input.MouseUp(f + 12, {middle.x, middle.y + dy});
      t.Frames(15);
    };
  };
  auto fingerDrag = [middle](float dy) {
    return [middle, dy](LevelMapTest& t) {
      long long f = t.runtime->frameCount() + 1;
      t.input.TouchDown(f, 3, middle);
      for (int i = 1; i <= 10; ++i) t.input.TouchMove(f + i, 3, {middle.x, middle.y + dy * static_cast<float>(i) / 10});
      t.input.TouchUp(f + 11, 3, {middle.x, middle.y + dy});
      t.Frames(15);
    };
  };
  auto wheel = [middle](float notches) {
    return [middle, notches](LevelMapTest& t) {
      long long f = t.runtime->frameCount() + 1;
      t.input.MouseMove(f, middle);
      t.input.Wheel(f + 1, {0, notches});
      t.Frames(3);
    };
  };
  const Case cases[] = {
      {"wheel away", wheel(2), -1},
      {"wheel towards", wheel(-1), +1},
      {"mouse drags down", mouseDrag(300), -1},
      {"mouse drags up", mouseDrag(-200), +1},
      {"finger drags down", fingerDrag(300), -1},
      {"finger drags up", fingerDrag(-200), +1},
  };
  Key(KeyCode::PageUp);
  Key(KeyCode::PageUp);  // room both ways
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float before = Map()->Scroll();
    const int firstBefore = Map()->LevelsInSight().front();
    c.gesture(*this);
    ASSERT_TRUE(IsOpen(UIID::PanelLevelMap)) << "no tile was played";
    EXPECT_EQ(Game()->State(), ArrowCore::PlayState::Idle);
    EXPECT_EQ(Map()->Scroll() > before ? 1 : Map()->Scroll() < before ? -1 : 0, c.direction);
    const int firstAfter = Map()->LevelsInSight().front();
    EXPECT_EQ(firstAfter > firstBefore ? 1 : firstAfter < firstBefore ? -1 : 0, c.direction) << "the tiles follow";
  }
}

// The number field: a level on the map is shown and selected; one past the saved level or not a
// number is answered with a message, and the map stays.
TEST_F(LevelMapTest, TheNumberFieldShowsALevelOnTheMap) {
  Reached(400);
  OpenMap();
  struct Case {
    const char* typed;
    bool enter;  // Return in the field instead of Go
    int selected;
    const char* toast;
  };
  const Case cases[] = {
      {"7", false, 7, nullptr},
      {"250", true, 250, nullptr},
      {"401", false, 250, "Level 401 is not open yet"},
      {"0", true, 250, "Type a level number, digits only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Click(UIID::PanelLevelMap, "Panel/JumpRow/Input", 2);
    auto* field = Map()->jumpInput;
    ASSERT_TRUE(field->isFocused());
    field->SetText("");
    input.Text(runtime->frameCount() + 1, c.typed);
    Frames(3);
    if (c.enter)
      Key(KeyCode::Return);
    else
      Click(UIID::PanelLevelMap, "Panel/JumpRow/BtnGo", 2);
    Frames(5);
    EXPECT_EQ(Map()->Selected(), c.selected);
    EXPECT_TRUE(FramedOn(c.selected));
    if (c.toast) {
      ASSERT_TRUE(IsOpen(UIID::PanelToast));
      EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), c.toast);
      mgr->CloseViewById(UIID::PanelToast);
      Frames(30);
    }
    EXPECT_TRUE(IsOpen(UIID::PanelLevelMap));
    EXPECT_FALSE(IsOpen(UIID::PanelGame)) << "the field only shows levels";
  }
}

}  // namespace
}  // namespace ScreensTest
