// The game screen drawn through the renderer's repaint filter, as the window draws it: once the
// board stands still nothing is presented, a tap on a line shows every frame of its slide, and
// the frames stop again when it has gone.
#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RepaintFilter.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

class StillFrameTest : public ScreensFixture {
protected:
  void SeedRecords() override {
    // Level 3: past the tutorial's pointing hand, which moves for as long as it shows.
    Game::Datas::UserRunData record;
    record.level = 3;
    record.guideStep = 10;
    store->SetString(Game::Datas::UserData::SaveKey, Game::Datas::WriteRecordJson(record));
  }
  void SetUp() override {
    ScreensFixture::SetUp();
    filter = std::make_unique<Engine::RepaintFilter>(recorder);
    DrawEveryFrameTo(*filter);
  }
  int PresentedDuring(int frames) {
    const int before = recorder.framesPresented();
    Frames(frames);
    return recorder.framesPresented() - before;
  }

  Engine::RecordingRenderer recorder{{750, 1334}};
  std::unique_ptr<Engine::RepaintFilter> filter;
};

TEST_F(StillFrameTest, AStillBoardPresentsNothingUntilALineMoves) {
  Open(UIID::PanelGame, UIID::UINone);
  for (int i = 0; i < 600 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
  ASSERT_EQ(Game()->State(), ArrowCore::PlayState::Playing);
  Seconds(3);  // the build and the screen's own animations have ended

  EXPECT_EQ(PresentedDuring(120), 0) << "two still seconds";

  // A line nothing stands in front of, tapped on its head.
  ArrowCore::BlockingGraph graph;
  graph.settings.showDebugLog = false;
  std::vector<ArrowCore::PlanLine> plan;
  for (auto* line : Game()->GetAllLines()) plan.push_back({line->sceneObject()->Id(), line->points, true, false});
  size_t pick = 0;
  while (pick < plan.size() && !graph.GetBlockingArrows(pick, plan).empty()) ++pick;
  ASSERT_LT(pick, plan.size());
  const size_t linesBefore = plan.size();
  ClickAt(Engine::Camera::Main(*runtime)->WorldToScreen(plan[pick].points[0]), 0);
  EXPECT_GE(PresentedDuring(20), 19) << "every frame of the slide is shown";
  Seconds(4);
  EXPECT_EQ(Game()->GetAllLines().size(), linesBefore - 1);
  EXPECT_EQ(PresentedDuring(60), 0) << "still again once the line has gone";
}

}  // namespace
}  // namespace ScreensTest
