// A blocked line on the shipped level 1, clicked with the mouse as a player does: it bounces back,
// takes its own colour again, covers its picture cells again, and a second click bounces it again.
#include <cmath>

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using ArrowCore::LineController;

class BounceTest : public ScreensFixture {
protected:
  void SeedRecords() override {
    // Past the tutorial, so no hint stands over the board.
    Game::Datas::UserRunData record;
    record.guideStep = 3;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
  bool WaitFor(const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  // The blocked line with the longest run-up before it meets what stands in its way, so that its
  // tail uncovers cells before the collision.
  LineController* BlockedLine() {
    ArrowCore::BlockingGraph graph;
    graph.settings.showDebugLog = false;
    std::vector<ArrowCore::PlanLine> plan;
    for (auto* line : Game()->GetAllLines()) plan.push_back({line->sceneObject()->Id(), line->points, true, false});
    LineController* best = nullptr;
    float bestRun = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
      const auto& p = plan[i].points;
      const Engine::Vector2 head = p[0], u = (p[0] - p[1]) * (1.0f / (p[0] - p[1]).Length());
      float run = 1e9f;
      for (size_t b : graph.GetBlockingArrows(i, plan))
        for (const Engine::Vector2& q : plan[b].points) {
          const Engine::Vector2 d = q - head;
          if (std::fabs(d.x * u.y - d.y * u.x) < 0.5f && d.x * u.x + d.y * u.y > 0) run = std::min(run, d.x * u.x + d.y * u.y);
        }
      if (run < 1e9f && run > bestRun) {
        bestRun = run;
        best = Game()->GetAllLines()[i];
      }
    }
    return best;
  }
  // The picture cells under the line's points that are shown.
  int ShownCellsUnder(const LineController& line) {
    int shown = 0;
    for (const Engine::Vector2& p : line.points) {
      ArrowCore::GridPoint c = ArrowCore::WorldToCell(p, Game()->GetGridWidth(), Game()->GetGridHeight());
      Engine::SceneObject* cell = Game()->GridCell(c.x, c.y);
      shown += Game()->IsCellRevealed(c.x, c.y) || (cell && cell->activeSelf());
    }
    return shown;
  }
  struct Bounce {
    bool moved = false;
    bool red = false;
    int mostShownCells = 0;
  };
  // Clicks the middle of the line's first segment and follows it until it stands still again.
  Bounce ClickAndFollow(LineController& line) {
    const std::vector<Engine::Vector2> start = line.points;
    Engine::Vector2 mid = (start[0] + start[1]) * 0.5f;
    ClickAt(Engine::Camera::Main(*runtime)->WorldToScreen(mid), 0);
    Bounce seen;
    WaitFor([&] {
      seen.moved = seen.moved || line.points != start;
      seen.red = seen.red || line.DrawnLineColor() == Engine::Color::Red();
      seen.mostShownCells = std::max(seen.mostShownCells, Game()->RevealedCount());
      return seen.moved && !line.isClicked;
    });
    return seen;
  }
};

TEST_F(BounceTest, ABouncedLineTakesItsColourBackCoversItsCellsAndBouncesAgain) {
  for (int theme : {ArrowCore::BoardTheme::Light, ArrowCore::BoardTheme::Dark}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    User()->SetTheme(theme);
    if (!IsOpen(UIID::PanelGame)) Open(UIID::PanelGame, UIID::PanelHome);
    else Game()->RestartGame();
    ASSERT_TRUE(WaitFor([&] { return Game()->State() == ArrowCore::PlayState::Playing; }));
    Frames(2);
    LineController* line = BlockedLine();
    ASSERT_NE(line, nullptr);
    const std::vector<Engine::Vector2> start = line->points;
    const Engine::Color own = ArrowCore::BoardTheme::LineColor(theme);
    ASSERT_EQ(line->DrawnLineColor(), own);
    const int wrongBefore = audio->Plays("Wrong");

    for (int click = 1; click <= 2; ++click) {
      SCOPED_TRACE("click " + std::to_string(click));
      Bounce seen = ClickAndFollow(*line);
      EXPECT_TRUE(seen.moved);
      EXPECT_TRUE(seen.red) << "the collision shows";
      EXPECT_GT(seen.mostShownCells, 0) << "the tail uncovered cells on its way out";
      Frames(30);  // the other line's flash is over too
      EXPECT_EQ(line->points, start);
      EXPECT_EQ(line->DrawnLineColor(), own);
      EXPECT_EQ(line->DrawnHeadColor(), own);
      EXPECT_FALSE(line->GetComponent<ArrowCore::CollisionCue>()->IsShowing());
      EXPECT_EQ(ShownCellsUnder(*line), 0) << "the line is back on its cells";
      EXPECT_EQ(Game()->RevealedCount(), 0);
      EXPECT_EQ(audio->Plays("Wrong"), wrongBefore + click);
      // One heart per line until a revive: the second bounce of the same line is free.
      EXPECT_EQ(Game()->heart, Game()->heartsPerLevel - 1);
    }
  }
}

}  // namespace
}  // namespace ScreensTest
