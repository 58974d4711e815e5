// Rectangles from anchors, pivots, positions and sizes, and the canvas scale, against values
// worked out by hand.
#include <gtest/gtest.h>

#include "Engine/ui/LayoutGroup.h"
#include "UiTestSupport.h"

using namespace Engine;
using UiTest::RectLayout;

namespace {

// Compares the four parts one by one, so a failure names the part that is off and the case it
// belongs to. The checks are not fatal, so a table runs on after a bad row. The tolerance absorbs
// float rounding from scaled layouts.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.width, want.width, tolerance) << what;
  EXPECT_NEAR(got.height, want.height, tolerance) << what;
}

// Adds nothing to the base: each test makes its own canvas, as screen size, match weight and
// parent differ between them.
class LayoutTest : public UiTest::UiFixture {};

// On a 750 × 1334 screen at scale 1 the canvas is (0, 0, 750, 1334), y up.
TEST_F(LayoutTest, AnchorsPivotsAndPositionsPlaceRectanglesInTheCanvas) {
  // A layout lists minimum anchor, maximum anchor, pivot, position and size difference. For the
  // stretched case the size is 750 − 40 by 1334 − 60, so 710 × 1274; its centre is at 375 + 10,
  // 667 + 5, which puts the lower left corner at 30, 35.
  struct Case {
    const char* name;
    RectLayout layout;
    Rect canvasRect;
  } cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {325, 642, 100, 50}},
      {"top left corner, pivot top left", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}}, {20, 1224, 200, 80}},
      {"stretched with margins, moved", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 5}, {-40, -60}}, {30, 35, 710, 1274}},
      {"full width bar, pivot at its bottom", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, -100}, {0, 120}}, {0, 567, 750, 120}},
      {"anchor box, pivot top right", {{0.25f, 0.25f}, {0.75f, 0.5f}, {1, 1}, {0, 0}, {0, 0}}, {187.5f, 333.5f, 375, 333.5f}},
      {"bottom right corner", {{1, 0}, {1, 0}, {1, 0}, {-15, 25}, {60, 40}}, {675, 25, 60, 40}},
  };
  Canvas* canvas = MakeCanvas("Canvas", 0);
  for (const auto& c : cases) {
    // The rectangles pile up under one canvas from case to case; without a layout group, siblings
    // have no effect on each other.
    RectTransform* rt = MakeRect(canvas->sceneObject(), c.name, c.layout);
    // Read straight after creation with no frame run, so the rectangle is worked out on demand.
    // For the top left case the flip gives a screen y of 1334 − 1224 − 80 = 30.
    ExpectRect(rt->CanvasRect(), c.canvasRect, c.name);
    // At scale 1, screen pixels are canvas units with y flipped.
    ExpectRect(rt->ScreenRect(), {c.canvasRect.x, 1334 - c.canvasRect.y - c.canvasRect.height, c.canvasRect.width,
                                  c.canvasRect.height},
               std::string(c.name) + " on screen");
  }
}

TEST_F(LayoutTest, ChildrenAreLaidOutInTheirParentAndScaledWithIt) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* parent = MakeRect(canvas->sceneObject(), "Parent", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}});
  // The parent's lower right corner is at 220, 1224 on the canvas. Moved by −10, 10, the child's
  // pivot is at 210, 1234, and with that pivot at its own lower right the child starts at 210 − 50
  // = 160.
  RectTransform* corner = MakeRect(parent->sceneObject(), "Corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 20}});
  ExpectRect(corner->CanvasRect(), {160, 1234, 50, 20}, "bottom right of the parent");

  // A 200 × 200 box at the centre, shown at half size about its pivot; a child filling it less
  // 10 on each side is 90 × 90 on the canvas.
  RectTransform* box = MakeRect(canvas->sceneObject(), "Box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
  // Scaling works about the pivot, here the centre, so the box shrinks evenly from 275..475 to
  // 325..425 across.
  box->sceneObject()->localScale = {0.5f, 0.5f, 1};
  // The child is 200 − 20 = 180 wide in its own units. Its margin of 10 is halved along with it,
  // so it starts at 325 + 5 = 330 on the canvas.
  RectTransform* inner = MakeRect(box->sceneObject(), "Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}});
  ExpectRect(box->CanvasRect(), {325, 617, 100, 100}, "scaled box");
  ExpectRect(inner->CanvasRect(), {330, 622, 90, 90}, "child of the scaled box");
  EXPECT_EQ(inner->size(), (Vector2{180, 180})) << "its own size is unscaled";

  // An object without a rectangle takes its parent's.
  SceneObject* group = runtime->CreateObject("Group", parent->sceneObject());
  // Stretched with no margins, so its rectangle is exactly the one it is laid out in, which has to
  // be that of the object two levels up.
  RectTransform* inGroup = MakeRect(group, "InGroup", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ExpectRect(inGroup->CanvasRect(), parent->CanvasRect(), "through a plain object");
}

TEST_F(LayoutTest, CanvasScaleFollowsWidthOrHeightByTheMatchWeight) {
  // s = (W / 750)^(1 − m) × (H / 1334)^m; the canvas is W / s × H / s.
  struct Case {
    // For 1080 × 2400, weight 0 gives 1080 / 750 = 1.44 and a canvas 2400 / 1.44 = 1666.667 high;
    // weight 1 gives 2400 / 1334 = 1.7991 and a canvas 600.3 wide. Between 0 and 1 both sides of
    // the canvas may differ from the reference.
    PixelSize screen;
    float match;
    float scale;
    Vector2 canvasSize;
  } cases[] = {
      {{750, 1334}, 0, 1, {750, 1334}},
      {{1080, 2400}, 0, 1.44f, {750, 1666.667f}},
      {{1080, 2400}, 1, 1.799100f, {600.300f, 1334}},
      {{1536, 2048}, 1, 1.535232f, {1000.500f, 1334}},
      {{1536, 2048}, 0, 2.048f, {750, 1000}},
      {{1080, 1920}, 0.5f, 1.439639f, {750.188f, 1333.666f}},
      {{2000, 1000}, 1, 0.749625f, {2668, 1334}},
  };
  // One canvas serves all the cases, so each also shows that scale and size follow a change of
  // screen or weight without a frame being run.
  Canvas* canvas = MakeCanvas("Canvas", 0);
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const auto& c : cases) {
    std::string what = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) + " m=" + std::to_string(c.match);
    scaler->matchWidthOrHeight = c.match;
    Screen::SetSize(c.screen);
    // The scale is held to a tighter tolerance than the size, since an error in it is multiplied
    // by hundreds of units.
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << what;
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 0.01f) << what;
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 0.01f) << what;
  }
}

TEST_F(LayoutTest, ScreenRectanglesAndPointsFollowTheScale) {
  // Width decides at weight 0: 1080 / 750 = 1.44. A scale other than 1 is needed here, or pixels
  // and canvas units could be swapped unnoticed.
  Screen::SetSize({1080, 2400});
  Canvas* canvas = MakeCanvas("Canvas", 0, 0);  // scale 1.44, canvas 750 × 1666.67
  RectTransform* rt = MakeRect(canvas->sceneObject(), "TopLeft", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}});
  // Each canvas length times 1.44: 20 becomes 28.8, 200 becomes 288 and 80 becomes 115.2.
  ExpectRect(rt->ScreenRect(), {28.8f, 43.2f, 288, 115.2f}, "30 units below the top are 43.2 pixels");

  Vector2 local;
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({28.8f, 43.2f}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);  // the pivot, its top left corner
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Half the width and height in pixels, divided by 1.44, is 100 and 40 units from the pivot.
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({28.8f + 144, 43.2f + 57.6f}, local));
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, -40, 1e-3f);  // y grows upward
  EXPECT_TRUE(rt->ContainsScreenPoint({100, 100}));
  // The rectangle ends at 43.2 + 115.2 = 158.4 down the screen, so y = 200 is below it while y =
  // 100 is inside.
  EXPECT_FALSE(rt->ContainsScreenPoint({100, 200}));

  // 540 / 1.44 = 375. The top row of the screen is the highest canvas y, because the two axes run
  // in opposite directions.
  EXPECT_NEAR(canvas->ScreenToCanvasPoint({540, 0}).x, 375, 1e-3f);
  EXPECT_NEAR(canvas->ScreenToCanvasPoint({540, 0}).y, 1666.667f, 1e-2f);
  // The same point sent back, so the two conversions must undo each other.
  Vector2 back = canvas->CanvasToScreenPoint({375, 1666.667f});
  EXPECT_NEAR(back.x, 540, 1e-2f);
  EXPECT_NEAR(back.y, 0, 1e-2f);

  // An element in no canvas is not asked about.
  RectTransform* loose = runtime->CreateObject("Loose")->AddComponent<RectTransform>();
  // Only the result counts: with no canvas there is no scale to convert by, and the point in local
  // is not to be used.
  EXPECT_FALSE(loose->ScreenPointToLocalPoint({0, 0}, local));
}

// In this mode the reference size plays no part: the canvas is the screen divided by the factor,
// 1000 / 2 by 2000 / 2.
TEST_F(LayoutTest, ConstantPixelSizeAndNestedCanvasesUseTheRootScale) {
  Screen::SetSize({1000, 2000});
  Canvas* root = MakeCanvas("Root", 0);
  auto* scaler = root->GetComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  EXPECT_EQ(root->CanvasSize(), (Vector2{500, 1000}));
  // Hung below the root canvas with an order of its own. That order does not make it a root: it
  // still takes its scale and its rectangle from above.
  Canvas* nested = MakeCanvas("Nested", 5, 0, root->sceneObject());
  nested->GetComponent<CanvasScaler>()->scaleFactor = 7;  // only a root canvas's scaler counts
  // The root's 2, not its own 7; otherwise one element tree would be drawn at two scales.
  EXPECT_FLOAT_EQ(nested->ScaleFactor(), 2);
  ExpectRect(nested->GetComponent<RectTransform>()->CanvasRect(), {0, 0, 500, 1000}, "stretched nested canvas");
  EXPECT_FALSE(nested->isRootCanvas());
  EXPECT_EQ(nested->rootCanvas(), root);
}

TEST_F(LayoutTest, LocalPositionsFollowTheLayoutEachFrame) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  // Its pivot is its top left corner, at 20, 1334 − 30 = 1304 on the canvas; the canvas centre is
  // at 375, 667.
  RectTransform* parent = MakeRect(canvas->sceneObject(), "Parent", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 80}});
  RectTransform* child = MakeRect(parent->sceneObject(), "Child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 6}, {10, 10}});
  // Local positions are written by the frame's layout pass, so they can be checked only after a
  // frame has run.
  Frames(1);
  // The parent's pivot (its top left) relative to the canvas centre; the child's relative to it.
  EXPECT_EQ(parent->sceneObject()->localPosition, (Vector3{20 - 375, 1304 - 667, 0}));
  // From the parent's top left pivot its centre is 100 to the right and 40 down, and the child
  // adds its own 5, 6. Whole numbers are exact as floats, so no tolerance is needed.
  EXPECT_EQ(child->sceneObject()->localPosition, (Vector3{100 + 5, -40 + 6, 0}));
  child->anchoredPosition = {0, 0};
  // Applies the new position without waiting for the next frame; without it localPosition would
  // still hold the values from the last pass.
  child->RebuildLayoutNow();
  EXPECT_EQ(child->sceneObject()->localPosition, (Vector3{100, -40, 0}));
}

// The frame's layout pass places a nested canvas by its rectangle in its parent like any element,
// and only a root canvas (none enabled above it, wherever it hangs) at the canvas centre.
TEST_F(LayoutTest, LocalPositionsOfCanvasesFollowWhetherTheyAreRootOrNested) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* panel = MakeRect(canvas->sceneObject(), "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 60}, {400, 400}});
  Canvas* nested = MakeCanvas("Nested", 4, 0, panel->sceneObject());
  auto* nestedRect = nested->GetComponent<RectTransform>();
  // Replaces the stretched anchors by a point at the panel's centre, so that the position 30, 40
  // can be read off directly in the result.
  nestedRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  nestedRect->sizeDelta = {100, 100};
  nestedRect->anchoredPosition = {30, 40};
  // Anchored to the lower left corner of the 100 × 100 nested canvas, which is −50, −50 from its
  // central pivot.
  RectTransform* inNested = MakeRect(nested->sceneObject(), "InNested", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {5, 6}, {10, 10}});
  SceneObject* holder = runtime->CreateObject("Holder");
  // An offset that must not turn up in the result: a root canvas is put at 375, 667 whatever the
  // plain object above it says.
  holder->localPosition = {11, 12, 0};
  Canvas* hung = MakeCanvas("Hung", 2, 0, holder);
  RectTransform* inHung = MakeRect(hung->sceneObject(), "InHung", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 8}, {10, 10}});
  // Both positions are cleared first, so the values checked below can only come from the layout
  // pass of the next frame.
  hung->sceneObject()->localPosition = {0, 0, 0};
  nested->sceneObject()->localPosition = {0, 0, 0};
  Frames(1);
  struct Case {
    const char* name;
    SceneObject* object;
    Vector3 expected;
  } cases[] = {
      {"panel", panel->sceneObject(), {-50, 60, 0}},
      {"nested canvas", nested->sceneObject(), {30, 40, 0}},
      {"inside the nested canvas", inNested->sceneObject(), {-50 + 5, -50 + 6, 0}},
      {"root canvas under a plain object", hung->sceneObject(), {375, 667, 0}},
      {"inside that canvas", inHung->sceneObject(), {7, 8, 0}},
  };
  // All objects are checked after the same single frame, so parents and children have to be placed
  // in one pass.
  for (const Case& c : cases) EXPECT_EQ(c.object->localPosition, c.expected) << c.name;
  EXPECT_TRUE(hung->isRootCanvas());
  EXPECT_FALSE(nested->isRootCanvas());
}

// The walk down the tree gives each shown element the rectangle its own ScreenRect() works out going
// up: through a scaled parent, an object without a RectTransform and a nested canvas, and from a
// plain object holding a root canvas; switched-off subtrees are left out.
TEST_F(LayoutTest, ShownScreenRectsAreEachElementsScreenRect) {
  Screen::SetSize({1080, 2400});
  Canvas* canvas = MakeCanvas("Canvas", 0, 0);
  RectTransform* panel = MakeRect(canvas->sceneObject(), "Panel", {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {400, 300}});
  // Different factors for x and y, so that a walk which swapped them or applied only one would
  // give other rectangles.
  panel->sceneObject()->localScale = {1.5f, 0.5f, 1};
  SceneObject* plain = runtime->CreateObject("Plain");
  plain->SetParent(panel->sceneObject());
  // The offset of a plain object has to be treated alike by both ways of working out a rectangle,
  // which is what the comparison at the end tests.
  plain->localPosition = {12, -7, 0};
  RectTransform* inPlain = MakeRect(plain, "InPlain", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-10, 10}, {30, 20}});
  Canvas* nested = MakeCanvas("Nested", 3, 0, panel->sceneObject());
  auto* nestedRect = nested->GetComponent<RectTransform>();
  nestedRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  nestedRect->sizeDelta = {100, 60};
  RectTransform* inNested = MakeRect(nested->sceneObject(), "InNested", {{0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 10}});
  SceneObject* hidden = MakeRect(panel->sceneObject(), "Hidden", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->sceneObject();
  // This one is itself switched on; it must be left out because of the object above it.
  MakeRect(hidden, "UnderHidden", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  hidden->SetActive(false);
  SceneObject* holder = runtime->CreateObject("Holder");
  holder->localPosition = {11, 12, 0};
  Canvas* hung = MakeCanvas("Hung", 2, 0, holder);
  RectTransform* inHung = MakeRect(hung->sceneObject(), "InHung", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {7, 8}, {10, 10}});
  // Run so that the local positions are in place before the tree is walked.
  Frames(1);

  std::vector<std::pair<const SceneObject*, Rect>> seen;
  // Collects objects along with rectangles, so the order of the visit is checked as well as the
  // numbers.
  ForEachShownScreenRect(*canvas->sceneObject(), [&](const SceneObject& o, const Rect& r) { seen.push_back({&o, r}); });
  ForEachShownScreenRect(*holder, [&](const SceneObject& o, const Rect& r) { seen.push_back({&o, r}); });
  // Parents come before their children and siblings in the order they were added. The two plain
  // objects have no rectangle and are not listed, though what hangs below them is.
  const RectTransform* expected[] = {canvas->GetComponent<RectTransform>(), panel, inPlain, nestedRect, inNested,
                                     hung->GetComponent<RectTransform>(), inHung};
  EXPECT_TRUE(hung->isRootCanvas());
  // Fatal, because the loop below uses the index of one list to read the other.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i]->sceneObject()) << i;
    ExpectRect(seen[i].second, expected[i]->ScreenRect(), expected[i]->sceneObject()->GetName(), 1e-3f);
  }
  std::vector<const SceneObject*> underHidden;
  // Starting the walk at the switched-off object itself must give nothing either, not just
  // skipping it on the way down.
  ForEachShownScreenRect(*hidden, [&](const SceneObject& o, const Rect&) { underHidden.push_back(&o); });
  EXPECT_TRUE(underHidden.empty());
}

// Covers a row that only places its children and a column that also sizes them, the first applied
// by a direct call and the second by a frame.
TEST_F(LayoutTest, LayoutGroupsLineUpActiveChildren) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  RectTransform* row = MakeRect(canvas->sceneObject(), "Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  auto* group = row->sceneObject()->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* items[4];
  // All four start at the same spot in the centre, so any spread between them comes from the
  // group.
  for (int i = 0; i < 4; ++i) items[i] = MakeRect(row->sceneObject(), "Item" + std::to_string(i), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  items[2]->sceneObject()->SetActive(false);  // left out of the row
  group->RebuildLayoutNow();
  // Three 40-wide items with 10 between them: 140 wide, centred in 200, so from x = 30.
  ExpectRect(items[0]->CanvasRect(), {275 + 30, 617 + 30, 40, 40}, "first");
  // One step is 40 + 10 = 50, so the second starts at 30 + 50 = 80. Across the row each is centred
  // too: (100 − 40) / 2 = 30.
  ExpectRect(items[1]->CanvasRect(), {275 + 80, 617 + 30, 40, 40}, "second");
  // Two steps from the first, not three: the inactive item takes neither width nor spacing.
  ExpectRect(items[3]->CanvasRect(), {275 + 130, 617 + 30, 40, 40}, "fourth, next to the second");

  auto* column = MakeRect(canvas->sceneObject(), "Column", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 300}})
                     ->sceneObject();
  auto* vertical = column->AddComponent<VerticalLayoutGroup>();
  // The first two values are taken off the width and the last two off the height: 100 − 20 = 80
  // and 300 − 40 = 260.
  vertical->padding = {10, 10, 20, 20};
  vertical->spacing = 20;
  // The children are created with default layouts, so the sizes checked below are the group's
  // doing.
  vertical->controlChildSize = true;
  RectTransform* a = MakeRect(column, "A", {});
  RectTransform* b = MakeRect(column, "B", {});
  Frames(1);  // layouts are applied by the frame's interface pass
  // Inner area 80 × 260; two rows of (260 − 20) / 2 = 120, from the top.
  ExpectRect(a->CanvasRect(), {335, 667 + 150 - 20 - 120, 80, 120}, "top row");
  // The lower row ends at 537 + 120 = 657 and the upper one starts at 677, which leaves the
  // spacing of 20 between them.
  ExpectRect(b->CanvasRect(), {335, 667 + 150 - 20 - 260, 80, 120}, "bottom row");
}

}  // namespace
