// A text size group keeps last frame's fitted sizes while nothing about its labels changed; these
// tests change one thing at a time on a group that has been fitting for a while and hold its
// sizes to those of a group made afresh in the changed state.
#include <functional>
#include <string>
#include <vector>

#include "Engine/text/TextRenderer.h"
#include "Engine/ui/TextLabel.h"
#include "Engine/ui/TextSizeGroup.h"
#include "ui/UiTestSupport.h"

namespace UiTest {
namespace {

using Engine::RectTransform;
using Engine::TextLabel;

// Row under test, as Make returns it. The two vectors run in parallel: labels[i] sits on rects[i],
// so a change can reach a label's text or its box through one index.
struct Group {
  std::vector<TextLabel*> labels;
  std::vector<RectTransform*> rects;
  // Reads the first label alone. That can stand for the whole row only because the test also
  // compares the labels one by one.
  int Cap() const { return labels.front()->maxPixelSize; }
};

struct GroupChange {
  const char* name;
  std::function<void(Group&)> change;
};

// Found by GoogleTest through argument lookup, so a failing case prints its name instead of the
// raw bytes of the std::function.
void PrintTo(const GroupChange& c, std::ostream* os) { *os << c.name; }

class TextSizeGroupTest : public UiFixture, public ::testing::WithParamInterface<GroupChange> {
protected:
  // Two rows made with a different y differ in nothing else, so any difference in size comes from
  // their history. The boxes are 240 wide and centred at -150 and 150, inside the row's 600.
  Group Make(Engine::SceneObject* canvas, float y) {
    Group g;
    RectTransform* row = MakeRect(canvas, "Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {600, 120}});
    row->sceneObject()->AddComponent<Engine::TextSizeGroup>();
    const char* texts[] = {"Play", "Settings"};
    for (int i = 0; i < 2; ++i) {
      RectTransform* rt = MakeRect(row->sceneObject(), "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150.0f + 300 * i, 0}, {240, 80}});
      auto* label = rt->sceneObject()->AddComponent<TextLabel>();
      label->text = texts[i];
      label->fontSize = 60;
      label->wrap = false;
      g.labels.push_back(label);
      g.rects.push_back(rt);
    }
    return g;
  }
};

TEST_P(TextSizeGroupTest, AChangedLabelIsFittedAgain) {
  if (!Engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  Engine::SceneObject* canvas = MakeCanvas("Canvas", 0)->sceneObject();
  Group old = Make(canvas, 300);
  Frames(3);
  const int before = old.Cap();
  ASSERT_GT(before, 0);
  // The same change is made to both rows, but the old one already has three frames of fitting
  // behind it. The single frame that follows must be enough for it to catch up.
  GetParam().change(old);
  Group fresh = Make(canvas, -300);
  GetParam().change(fresh);
  Frames(1);
  // Without this check a row that kept its old sizes could pass, as long as the change happened to
  // lead to the same size.
  EXPECT_NE(fresh.Cap(), before) << "the change does not change the size: the case shows nothing";
  for (size_t i = 0; i < old.labels.size(); ++i) EXPECT_EQ(old.labels[i]->maxPixelSize, fresh.labels[i]->maxPixelSize);
}

// LongerText and NarrowerBox touch only the second label while Cap reads the first, so they also
// show that a change to one label reaches the other. The names become part of the test names, so
// each must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, TextSizeGroupTest,
    ::testing::Values(GroupChange{"LongerText", [](Group& g) { g.labels[1]->text = "Settings and more settings"; }},
                      GroupChange{"NarrowerBox", [](Group& g) { g.rects[1]->sizeDelta.x = 90; }},
                      GroupChange{"SmallerFont", [](Group& g) {
                        for (TextLabel* l : g.labels) l->fontSize = 20;
                      }},
                      GroupChange{"TallerBoxes", [](Group& g) {
                        for (RectTransform* r : g.rects) r->sizeDelta.y = 140;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace UiTest
