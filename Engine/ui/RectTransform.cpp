/*
 * Works out where interface elements lie by handing a UiSpace from parent to child: Place applies
 * anchors, pivot and size, ChildSpaceWith adds the scale, and CanvasFrame converts the result to
 * pixels. SpaceOf climbs the parents for one object on request, while SyncSubtree and VisitShown
 * go down the tree once and reuse each parent's space. These routes must agree on where a root
 * canvas starts a new space, or drawn, hit-tested and stored positions drift apart. SyncSubtree
 * writes the computed pivot position back to localPosition.
 */
#include "Engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"

namespace Engine {
namespace {

// A disabled canvas counts as none, so searches up the tree pass over it to the next one.
Canvas* EnabledCanvas(const SceneObject& object) {
  auto* c = object.GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

// The origin is the screen's centre: 800 × 600 gives the rectangle (-400, -300, 800, 600) with
// origin (400, 300), so its bottom left corner maps to (0, 0).
UiSpace ScreenAsSpace(PixelSize screen) {
  float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  return {{-w / 2, -h / 2, w, h}, {w / 2, h / 2}, {1, 1}};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The pivot's place in the parent's units (relative to the parent's pivot) and the element's size.
void Place(const RectTransform& rt, const Rect& parentRect, Vector2& pivotAt, Vector2& size) {
  // A parent 200 wide with anchors 0 and 1 and sizeDelta -20 gives 180. With equal anchors the
  // parent's share is zero and sizeDelta is the size itself.
  size = {parentRect.width * (rt.anchorMax.x - rt.anchorMin.x) + rt.sizeDelta.x,
          parentRect.height * (rt.anchorMax.y - rt.anchorMin.y) + rt.sizeDelta.y};
  // The pivot also picks the point between the anchors. For a parent rectangle from -100 to 100,
  // anchors 0 and 1 and pivot 0.5 give -100 + 200 × 0.5 = 0, to which anchoredPosition is added.
  pivotAt = {parentRect.x + parentRect.width * Lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x) + rt.anchoredPosition.x,
             parentRect.y + parentRect.height * Lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y) + rt.anchoredPosition.y};
}

}  // namespace

Vector2 UiSpace::ToLocal(Vector2 canvas) const {
  // An axis scaled to zero cannot be inverted. The infinity stands for "no such point", and
  // ScreenPointToLocalPoint turns it into false with isfinite.
  auto inv = [](float v, float s) { return s != 0 ? v / s : std::numeric_limits<float>::infinity(); };
  return {inv(canvas.x - origin.x, scale.x), inv(canvas.y - origin.y, scale.y)};
}

Rect UiSpace::CanvasRect() const {
  Vector2 a = ToCanvas({rect.x, rect.y});
  Vector2 b = ToCanvas({rect.x + rect.width, rect.y + rect.height});
  // A negative scale swaps the two corners; min and abs keep the corner at the bottom left and the
  // size from going negative.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect CanvasFrame::ToScreen(const Rect& r) const {
  // Screen y runs down, so the upper edge gives the screen y: at scale 2 on a screen 600 high, y
  // 10 and height 40 become 600 - 50 × 2 = 500, with height 80.
  return {r.x * scaleFactor, screen.height - (r.y + r.height) * scaleFactor, r.width * scaleFactor, r.height * scaleFactor};
}

UiSpace RootCanvasSpace(const Canvas& canvas, PixelSize screen) {
  Vector2 size = canvas.CanvasSizeFor(screen);
  return {{-size.x / 2, -size.y / 2, size.x, size.y}, {size.x / 2, size.y / 2}, {1, 1}};
}

namespace {
// The space of `child` (with `rt`, its RectTransform or none) in `parent`; `pivotAt` is set to the
// pivot's place in the parent when it has a RectTransform.
UiSpace ChildSpaceWith(const SceneObject& child, const RectTransform* rt, const UiSpace& parent, Vector2& pivotAt) {
  Vector3 s = child.localScale;
  UiSpace out;
  // Scales multiply down the tree, so a space maps straight to canvas units without going through
  // its ancestors again.
  out.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  if (rt) {
    Vector2 size;
    Place(*rt, parent.rect, pivotAt, size);
    // Local zero is the pivot: a width of 100 with pivot 0.25 spans -25 to 75.
    out.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    out.origin = parent.ToCanvas(pivotAt);
  } else {
    out.rect = parent.rect;
    out.origin = parent.ToCanvas(child.localPosition.xy());
  }
  return out;
}
}  // namespace

UiSpace ChildSpace(const SceneObject& child, const UiSpace& parent) {
  Vector2 pivotAt;
  return ChildSpaceWith(child, child.GetComponent<RectTransform>(), parent, pivotAt);
}

UiSpace SpaceOf(const SceneObject& object, PixelSize screen) {
  // The climb ends at a root canvas, whose space depends on the screen alone; its own
  // RectTransform and anything above it are left out.
  if (Canvas* c = EnabledCanvas(object); c && c->isRootCanvas()) return RootCanvasSpace(*c, screen);
  const SceneObject* parent = object.Parent();
  UiSpace parentSpace = parent ? SpaceOf(*parent, screen) : ScreenAsSpace(screen);
  return ChildSpace(object, parentSpace);
}

CanvasFrame FrameOf(const SceneObject& object, PixelSize screen) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = EnabledCanvas(*o)) return {screen, c->ScaleFactorFor(screen)};
  return {screen, 1};
}

namespace {
// `underCanvas`: an enabled canvas is at or above the parent, so that no canvas here or below is a
// root canvas and the look-up for one can be left out. Runs every frame over the whole interface.
void SyncSubtree(SceneObject& object, const UiSpace& parentSpace, bool underCanvas) {
  UiSpace space;
  Canvas* canvas = underCanvas ? nullptr : EnabledCanvas(object);
  if (canvas && canvas->isRootCanvas()) {
    space = RootCanvasSpace(*canvas, Screen::size());
    // Layout owns x and y only; z keeps whatever value it had.
    object.localPosition = {space.origin.x, space.origin.y, object.localPosition.z};
  } else {
    // One look-up and one placement per element.
    const auto* rt = object.GetComponent<RectTransform>();
    Vector2 pivotAt;
    space = ChildSpaceWith(object, rt, parentSpace, pivotAt);
    // Without a RectTransform, localPosition is an input of the layout, read by ChildSpaceWith, so
    // it must not be overwritten here.
    if (rt) object.localPosition = {pivotAt.x, pivotAt.y, object.localPosition.z};
  }
  bool childrenUnderCanvas = underCanvas || canvas;
  for (SceneObject* child : object.Children())
    if (!child->IsDestroyed()) SyncSubtree(*child, space, childrenUnderCanvas);
}

void VisitShown(const SceneObject& object, const UiSpace& space, const CanvasFrame& frame,
                const std::function<void(const SceneObject&, const Rect&)>& visit) {
  // An object without a RectTransform is not reported itself, but the walk still goes on to its
  // children.
  if (object.GetComponent<RectTransform>()) visit(object, frame.ToScreen(space.CanvasRect()));
  for (const SceneObject* child : object.Children()) {
    // activeSelf is enough here, since ForEachShownScreenRect has checked the starting object's
    // ancestors and each hidden child ends its branch.
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    // As SpaceOf and FrameOf each find it going up: a root canvas starts a space of its own, and
    // the nearest enabled canvas gives the scale.
    Canvas* canvas = EnabledCanvas(*child);
    UiSpace childSpace =
        canvas && canvas->isRootCanvas() ? RootCanvasSpace(*canvas, frame.screen) : ChildSpace(*child, space);
    CanvasFrame childFrame = canvas ? CanvasFrame{frame.screen, canvas->ScaleFactorFor(frame.screen)} : frame;
    VisitShown(*child, childSpace, childFrame, visit);
  }
}
}  // namespace

void ForEachShownScreenRect(const SceneObject& object, const std::function<void(const SceneObject&, const Rect&)>& visit) {
  if (!object.activeInHierarchy()) return;
  PixelSize screen = Screen::size();
  VisitShown(object, SpaceOf(object, screen), FrameOf(object, screen), visit);
}

void SyncLayoutPositions(SceneObject& object, const UiSpace& parentSpace) {
  bool underCanvas = false;
  // The search starts at the parent because SyncSubtree examines the object itself. A wrong false
  // would only cost look-ups, but a wrong true would make a root canvas be laid out like an
  // ordinary child.
  for (const SceneObject* o = object.Parent(); o && !underCanvas; o = o->Parent()) underCanvas = EnabledCanvas(*o);
  SyncSubtree(object, parentSpace, underCanvas);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

// Solves the size formula of Place for sizeDelta: for a width of 150 in a parent 200 wide with
// anchors 0 and 0.5, sizeDelta.x becomes 150 - 100 = 50. Without a parent, the parent's size
// counts as zero. An axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const SceneObject* parent = sceneObject() ? sceneObject()->Parent() : nullptr;
  Rect parentRect = parent ? SpaceOf(*parent, Screen::size()).rect : Rect{};
  if (axis == 0)
    sizeDelta.x = size - parentRect.width * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentRect.height * (anchorMax.y - anchorMin.y);
}

UiSpace RectTransform::Space() const { return sceneObject() ? SpaceOf(*sceneObject(), Screen::size()) : UiSpace{}; }

Rect RectTransform::ScreenRect() const {
  if (!sceneObject()) return {};
  PixelSize screen = Screen::size();
  return FrameOf(*sceneObject(), screen).ToScreen(SpaceOf(*sceneObject(), screen).CanvasRect());
}

Canvas* RectTransform::canvas() const {
  for (const SceneObject* o = sceneObject(); o; o = o->Parent())
    if (Canvas* c = EnabledCanvas(*o)) return c;
  return nullptr;
}

// Undoes the layout in two steps, pixels to canvas units and then canvas units to local ones. A
// true result does not mean the point is inside the rectangle. On false, `local` is either
// untouched (no canvas) or not finite (a zero scale).
bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  if (!sceneObject() || !canvas()) return false;
  PixelSize screen = Screen::size();
  CanvasFrame frame = FrameOf(*sceneObject(), screen);
  local = SpaceOf(*sceneObject(), screen).ToLocal(frame.ToCanvas(screenPoint));
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::RebuildLayoutNow() {
  if (!sceneObject()) return;
  const SceneObject* parent = sceneObject()->Parent();
  // The same starting space as in SpaceOf, so the positions written match what Space() reports.
  UiSpace parentSpace = parent ? SpaceOf(*parent, Screen::size()) : ScreenAsSpace(Screen::size());
  SyncLayoutPositions(*sceneObject(), parentSpace);
}

bool WorldToLocalPoint(Vector2 world, const Camera& worldCamera, const RectTransform& rect, Vector2& local) {
  return rect.ScreenPointToLocalPoint(worldCamera.WorldToScreen(world), local);
}

}  // namespace Engine
