#include "ScreensFixture.h"

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/LineController.h"
#include "Engine/render/Camera.h"
#include "Engine/ui/TextLabel.h"

namespace ScreensTest {

std::string ScreensFixture::TextOf(UIID id, const std::string& path) const {
  Engine::SceneObject* o = Find(id, path);
  auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
  return label ? label->text : "<no label at " + path + ">";
}

bool ScreensFixture::Idle() {
  for (auto* line : Game()->GetAllLines())
    if (line->isClicked) return false;
  return true;
}

void ScreensFixture::ClearBoardWithTheMouse() {
  ArrowCore::BlockingGraph graph;
  graph.settings.showDebugLog = false;
  for (int guard = 0; guard < 200 && !Game()->GetAllLines().empty(); ++guard) {
    ASSERT_TRUE(WaitFor([&] { return Idle(); }));
    if (Game()->GetAllLines().empty()) break;
    std::vector<ArrowCore::PlanLine> plan;
    for (auto* line : Game()->GetAllLines()) plan.push_back({line->sceneObject()->Id(), line->points, true, false});
    size_t pick = 0;
    while (pick < plan.size() && !graph.GetBlockingArrows(pick, plan).empty()) ++pick;
    ASSERT_LT(pick, plan.size()) << "some line must be free";
    const auto& p = plan[pick].points;
    Engine::Vector2 mid{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    ClickAt(Engine::Camera::Main(*runtime)->WorldToScreen(mid), 2);
  }
  EXPECT_TRUE(Game()->GetAllLines().empty());
}

}  // namespace ScreensTest
