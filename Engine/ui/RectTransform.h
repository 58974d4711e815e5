#pragma once
// The rectangle of an interface element, laid out inside its parent's rectangle:
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot position  = parent's rect min + parent size × lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition                       (in the parent's units)
//   rect            = the size placed so that `pivot` (0..1 inside it) sits on that position.
// Units are canvas units, y up. The object's localScale scales the element (and its children)
// about its pivot; rotation is not used by the interface. A root canvas's rectangle is the whole
// screen. An object inside a canvas without a RectTransform takes its parent's rectangle, moved by
// its localPosition and scaled by its localScale.
//
// Layout is worked out from these fields whenever it is asked for, so it is never stale. The
// object's localPosition is kept equal to the pivot's place in the parent (relative to the
// parent's pivot) by the interface's layout pass each frame (and by RebuildLayoutNow), so world
// positions of interface objects are canvas units; set anchoredPosition, not localPosition.
#include <functional>

#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/render/RenderTypes.h"
#include "Engine/ui/ITextLabel.h"

namespace Engine {

class Canvas;
class Camera;

// Where an element is: its rectangle in its own units relative to its pivot, and how its own
// units map to canvas units (canvas = origin + scale × local).
struct UiSpace {
  Rect rect;
  Vector2 origin;
  Vector2 scale{1, 1};

  Vector2 ToCanvas(Vector2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
  Vector2 ToLocal(Vector2 canvas) const;
  // The rectangle in canvas units (x, y = bottom left).
  Rect CanvasRect() const;
};

// The screen as one canvas tree sees it.
struct CanvasFrame {
  PixelSize screen;
  float scaleFactor = 1;
  Vector2 ToScreen(Vector2 canvas) const { return {canvas.x * scaleFactor, screen.height - canvas.y * scaleFactor}; }
  Vector2 ToCanvas(Vector2 screenPoint) const {
    return {screenPoint.x / scaleFactor, (screen.height - screenPoint.y) / scaleFactor};
  }
  // A canvas rectangle as a screen rectangle (x, y = top left).
  Rect ToScreen(const Rect& canvasRect) const;
};

class RectTransform : public Component, public ILayoutRebuild {
public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Shorthands.
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
  void Stretch();  // anchors 0..1, sizeDelta 0, anchoredPosition 0: the parent's whole rectangle
  // Gives the element this size along x (0) or y (1) keeping its anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Layout on the current screen (Screen::size()).
  UiSpace Space() const;
  Rect rect() const { return Space().rect; }  // own units, relative to the pivot
  Vector2 size() const { return {rect().width, rect().height}; }
  Rect CanvasRect() const { return Space().CanvasRect(); }
  Rect ScreenRect() const;  // pixels, x, y = top left
  Canvas* canvas() const;   // the nearest canvas at or above this element

  // A screen point as a point of this element's own units relative to its pivot; false when the
  // element is in no canvas.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // Writes localPosition of this element and everything under it.
  void RebuildLayoutNow() override;
  std::string TypeName() const override { return "RectTransform"; }
};

// The layout of `object` on a `screen` pixel screen (see RectTransform above). Objects in no
// canvas are laid out as if the screen were a canvas at scale 1.
UiSpace SpaceOf(const SceneObject& object, PixelSize screen);
// The layout of `child` given its parent's.
UiSpace ChildSpace(const SceneObject& child, const UiSpace& parent);
// The space of a root canvas on `screen`.
UiSpace RootCanvasSpace(const Canvas& canvas, PixelSize screen);
CanvasFrame FrameOf(const SceneObject& object, PixelSize screen);
// Calls `visit` with the screen rectangle (pixels, x, y = top left) of `object` and of each of its
// shown descendants that has a RectTransform, parents first; nothing when `object` is not shown.
// Objects marked for destruction and what is under them count as not shown.
// The same rectangles as each one's ScreenRect(), worked out once down the tree.
void ForEachShownScreenRect(const SceneObject& object, const std::function<void(const SceneObject&, const Rect&)>& visit);
// Keeps the localPosition of `object` and its subtree equal to their layout.
void SyncLayoutPositions(SceneObject& object, const UiSpace& parentSpace);

// A world point seen by `worldCamera` (a screen point) as a local point of `rect`, the usual way to
// place an interface element over something in the world.
bool WorldToLocalPoint(Vector2 world, const Camera& worldCamera, const RectTransform& rect, Vector2& local);

}  // namespace Engine
