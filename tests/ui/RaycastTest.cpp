// What is under a screen point across overlapping canvases, and the "pointer over the
// interface" answer the board asks through Input.
#include <gtest/gtest.h>

#include "Engine/ui/Graphic.h"
#include "Engine/ui/PointerEvents.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace {

class RaycastTest : public UiTest::UiFixture {
protected:
  // The object hit at a canvas point (scale 1: screen y is 1334 − canvas y).
  std::string HitAt(Vector2 canvasPoint) {
    auto hit = events().Raycast({canvasPoint.x, 1334 - canvasPoint.y});
    return hit ? hit->object->GetName() : "nothing";
  }
};

TEST_F(RaycastTest, HigherSortingOrderWinsAndLaterChildrenCoverEarlierOnes) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 5);
  MakeBox(low->sceneObject(), "LowBox", {0, 0}, {300, 300});
  MakeBox(high->sceneObject(), "HighBox", {100, 0}, {300, 300});
  Image* parent = MakeBox(low->sceneObject(), "Parent", {0, -400}, {300, 200});
  MakeBox(parent->sceneObject(), "FirstChild", {-50, 0}, {100, 100});
  MakeBox(parent->sceneObject(), "SecondChild", {0, 0}, {100, 100});

  struct Case {
    Vector2 point;
    const char* expected;
  } cases[] = {
      {{375, 667}, "HighBox"},         // both canvases: the higher order
      {{260, 667}, "LowBox"},          // only the low canvas's box
      {{600, 667}, "HighBox"},          // only the high canvas's box
      {{375, 267}, "SecondChild"},     // siblings overlap: the later one
      {{300, 267}, "FirstChild"},
      {{375 + 120, 267}, "Parent"},    // beside the children: their parent
      {{20, 20}, "nothing"},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;

  // Order is a live setting: the low canvas comes on top.
  low->sortingOrder = 10;
  EXPECT_EQ(HitAt({375, 667}), "LowBox");
  // All hits, top first.
  auto all = events().RaycastAll({375, 1334 - 667.0f});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->GetName(), "LowBox");
  EXPECT_EQ(all[1].object->GetName(), "HighBox");
  EXPECT_EQ(all[1].canvas, high);
}

TEST_F(RaycastTest, PassesOverWhatCannotCatchThePointer) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  MakeBox(canvas->sceneObject(), "Under", {0, 0}, {400, 400});
  MakeBox(canvas->sceneObject(), "NoTarget", {0, 0}, {100, 100})->raycastTarget = false;
  MakeBox(canvas->sceneObject(), "Hidden", {100, 0}, {100, 100})->sceneObject()->SetActive(false);
  MakeBox(canvas->sceneObject(), "Disabled", {-100, 0}, {100, 100})->SetEnabled(false);
  Image* groupBox = MakeBox(canvas->sceneObject(), "Group", {0, 100}, {100, 100});
  groupBox->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* circle = MakeBox(canvas->sceneObject(), "Circle", {0, -150}, {100, 100});
  circle->shape = ImageShape::Circle;
  // A mask lets its children be hit only inside its own rectangle.
  Image* mask = MakeBox(canvas->sceneObject(), "Mask", {0, 300}, {100, 100});
  mask->raycastTarget = false;
  mask->sceneObject()->AddComponent<RectMask>();
  MakeBox(mask->sceneObject(), "Masked", {50, 0}, {100, 100});

  EXPECT_EQ(HitAt({375, 667}), "Under") << "raycastTarget off";
  EXPECT_EQ(HitAt({475, 667}), "Under") << "inactive object";
  EXPECT_EQ(HitAt({275, 667}), "Under") << "disabled image";
  EXPECT_EQ(HitAt({375, 767}), "Under") << "group that does not block";
  EXPECT_EQ(HitAt({375, 517}), "Circle") << "circle centre";
  EXPECT_EQ(HitAt({330, 472}), "Under") << "corner of the circle's box";
  EXPECT_EQ(HitAt({415, 967}), "Masked") << "inside the mask";
  EXPECT_EQ(HitAt({465, 967}), "nothing") << "outside the mask";
}

TEST_F(RaycastTest, NestedCanvasWithItsOwnOrderSitsAboveAHigherRootCanvas) {
  Canvas* root = MakeCanvas("Root", 0);
  Canvas* popup = MakeCanvas("Popup", 100, 0, root->sceneObject());
  Canvas* middle = MakeCanvas("Middle", 50);
  MakeBox(popup->sceneObject(), "PopupBox", {0, 0}, {200, 200});
  MakeBox(middle->sceneObject(), "MiddleBox", {0, 0}, {300, 300});
  MakeBox(root->sceneObject(), "RootBox", {0, 0}, {400, 400});
  EXPECT_EQ(HitAt({375, 667}), "PopupBox");
  EXPECT_EQ(HitAt({375 + 125, 667}), "MiddleBox");
  EXPECT_EQ(HitAt({375 + 175, 667}), "RootBox");
  ASSERT_EQ(events().Layers().size(), 3u);
  EXPECT_EQ(events().Layers().back(), popup);
}

// The single answer is found by a walk of its own (top down, stopping at the first hit): over a
// grid of points on a tree with masks, groups, children drawn over their parents and siblings, and
// a nested canvas of its own order, it must always be the first of every hit.
TEST_F(RaycastTest, TheTopHitIsTheFirstOfAllHitsAtEveryPoint) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  Canvas* over = MakeCanvas("Over", 3);
  MakeBox(canvas->sceneObject(), "Back", {0, 0}, {700, 1200});
  Image* panel = MakeBox(canvas->sceneObject(), "Panel", {-100, 200}, {400, 500});
  Image* row = MakeBox(panel->sceneObject(), "Row", {0, 100}, {300, 100});
  MakeBox(row->sceneObject(), "RowButton", {100, 0}, {80, 80});
  Image* mask = MakeBox(panel->sceneObject(), "Mask", {0, -150}, {200, 150});
  mask->sceneObject()->AddComponent<RectMask>();
  MakeBox(mask->sceneObject(), "MaskedWide", {0, 0}, {500, 100});
  Image* quiet = MakeBox(canvas->sceneObject(), "Quiet", {150, -300}, {300, 300});
  quiet->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* quietChild = MakeBox(quiet->sceneObject(), "QuietChild", {0, 0}, {200, 200});
  quietChild->sceneObject()->AddComponent<CanvasGroup>()->blocksRaycasts = true;  // the group above still lets it through
  Image* circle = MakeBox(canvas->sceneObject(), "Circle", {200, 300}, {160, 160});
  circle->shape = ImageShape::Circle;
  Canvas* nested = MakeCanvas("Nested", 1, 0, panel->sceneObject());
  MakeBox(nested->sceneObject(), "NestedBox", {100, -100}, {150, 150});
  MakeBox(over->sceneObject(), "OverBox", {-250, -500}, {150, 150});

  int hits = 0;
  for (float x = -20; x <= 770; x += 15)
    for (float y = -20; y <= 1354; y += 15) {
      auto all = events().RaycastAll({x, y});
      auto top = events().Raycast({x, y});
      ASSERT_EQ(top.has_value(), !all.empty()) << x << "," << y;
      if (!top) continue;
      ++hits;
      EXPECT_EQ(top->graphic, all.front().graphic) << x << "," << y << ": " << top->object->GetName() << " for "
                                                   << all.front().object->GetName();
      EXPECT_EQ(top->canvas, all.front().canvas) << x << "," << y;
    }
  EXPECT_GT(hits, 100);
  // The points that show each rule, by name.
  struct Case {
    Vector2 point;
    const char* expected;
  } cases[] = {
      {{375 + 150, 667 - 300}, "Back"},        // a group that does not block: its child with one that does neither
      {{375 + 120, 667 + 50}, "Back"},         // the masked child past its mask
      {{375 - 190, 667 + 50}, "MaskedWide"},   // the masked child inside its mask, over its parent
      {{375 - 250, 667 - 500}, "OverBox"},     // the higher canvas
      {{375, 667 + 100}, "NestedBox"},         // the nested canvas above its parent's canvas
      {{375 + 200, 667 + 300}, "Circle"},
  };
  for (const auto& c : cases) EXPECT_EQ(HitAt(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(RaycastTest, InputAnswersWhetherThePointerIsOverTheInterface) {
  Input& in = runtime->input();
  EXPECT_FALSE(in.IsPointerOverUI()) << "before any canvas";
  Canvas* back = MakeCanvas("Back", 0);
  Canvas* front = MakeCanvas("Front", 1);
  MakeBox(back->sceneObject(), "Panel", {-200, 0}, {200, 200});
  Image* ghost = MakeBox(front->sceneObject(), "Ghost", {200, 0}, {200, 200});
  ghost->raycastTarget = false;

  input.MouseMove(NextFrame(), {175, 667});
  Frames(1);
  EXPECT_TRUE(in.IsPointerOverUI()) << "over the back canvas's panel";
  input.MouseMove(NextFrame(), {575, 667});
  Frames(1);
  EXPECT_FALSE(in.IsPointerOverUI()) << "over an image that does not catch the pointer";
  EXPECT_TRUE(in.IsPointerOverUI({175, 667}));
  EXPECT_FALSE(in.IsPointerOverUI({375, 100}));

  // A finger counts as the pointer while it touches.
  input.TouchDown(NextFrame(), 3, {175, 667});
  Frames(1);
  EXPECT_TRUE(in.IsPointerOverUI());
  // A press that began on the interface keeps it busy while the finger moves off.
  input.TouchMove(NextFrame(), 3, {375, 100});
  Frames(1);
  EXPECT_TRUE(in.IsPointerOverUI());
  input.TouchUp(NextFrame(), 3, {375, 100});
  Frames(1);
  EXPECT_FALSE(in.IsPointerOverUI({375, 100}));

  // A press that began off the interface does not.
  input.MouseDown(NextFrame(), {375, 100});
  Frames(1);
  EXPECT_FALSE(in.IsPointerOverUI());
  input.MouseUp(NextFrame(), {375, 100});
  Frames(1);

  // Hiding the panel's canvas takes it out.
  back->sceneObject()->SetActive(false);
  EXPECT_FALSE(in.IsPointerOverUI({175, 667}));
}

TEST_F(RaycastTest, TheAnswerGoesAwayWithTheEventSystem) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  MakeBox(canvas->sceneObject(), "Panel", {0, 0}, {750, 1334});
  EXPECT_TRUE(runtime->input().IsPointerOverUI({10, 10}));
  runtime->Destroy(events().sceneObject());
  Frames(1);
  EXPECT_EQ(EventSystem::Find(*runtime), nullptr);
  EXPECT_FALSE(runtime->input().IsPointerOverUI({10, 10}));
}

}  // namespace
