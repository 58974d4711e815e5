/*
 * Converts between screen pixels and canvas units, and registers canvases with the event system
 * while they are enabled. The scale always comes from the root canvas: from its enabled scaler if
 * it has one, otherwise from its own factor. Nothing is cached, so a changed screen size or parent
 * takes effect at the next call.
 */
#include "Engine/ui/Canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/EventSystem.h"

namespace Engine {
namespace {
std::atomic<uint64_t> g_canvasSerial{1};
}

Canvas::Canvas() : _serial(g_canvasSerial++) {}

// The copy takes a fresh serial, since serials tell canvases apart by creation order, and
// `_registered` keeps its default of false.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      renderMode(other.renderMode),
      scaleFactor(other.scaleFactor),
      _camera(other._camera),
      _serial(g_canvasSerial++) {}

Canvas::~Canvas() = default;

void Canvas::SetWorldCamera(Camera* camera) { _camera = camera ? camera->SelfRef() : Ref<Component>(); }

// `_camera` is filled only from a Camera or from another canvas's `_camera`, which is what makes
// the downcast valid.
Camera* Canvas::worldCamera() const { return static_cast<Camera*>(_camera.Get()); }

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top of the tree, past disabled canvases, so the last enabled one found
  // wins.
  const Canvas* root = this;
  for (SceneObject* o = sceneObject() ? sceneObject()->Parent() : nullptr; o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

int Canvas::Depth() const {
  int depth = 0;
  for (SceneObject* o = sceneObject() ? sceneObject()->Parent() : nullptr; o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) ++depth;
  return depth;
}

float Canvas::ScaleFactorFor(PixelSize screen) const {
  const Canvas* root = rootCanvas();
  // Recurses only once, because no enabled canvas lies above the root.
  if (root != this) return root->ScaleFactorFor(screen);
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) return scaler->ScaleFactorFor(screen);
  return scaleFactor > 0 ? scaleFactor : 1;
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::size()); }

Vector2 Canvas::CanvasSizeFor(PixelSize screen) const {
  float s = ScaleFactorFor(screen);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

Vector2 Canvas::CanvasSize() const { return CanvasSizeFor(Screen::size()); }

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  PixelSize size = Screen::size();
  float s = ScaleFactorFor(size);
  // On a screen 1334 pixels high at scale 2, the screen point (100, 334) becomes (50, 500).
  return {screen.x / s, (static_cast<float>(size.height) - screen.y) / s};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvas) const {
  PixelSize size = Screen::size();
  float s = ScaleFactorFor(size);
  return {canvas.x * s, static_cast<float>(size.height) - canvas.y * s};
}

void Canvas::OnEnable() {
  EventSystem::Of(runtime()).RegisterCanvas(this);
  _registered = true;
}

void Canvas::OnDisable() {
  if (auto* events = EventSystem::Find(runtime())) events->UnregisterCanvas(this);
  _registered = false;
}

float CanvasScaler::ScaleFactorFor(PixelSize screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // Without a usable size there is no ratio to take; 1 also keeps callers from dividing by zero.
  if (screen.width <= 0 || screen.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  double w = static_cast<double>(screen.width) / referenceResolution.x;
  double h = static_cast<double>(screen.height) / referenceResolution.y;
  // A geometric blend of the two ratios. A 1500 × 1334 screen against 750 × 1334 has w = 2 and h =
  // 1: match 0 gives 2, 0.5 about 1.41, and 1 gives 1.
  double s = std::pow(w, 1.0 - m) * std::pow(h, m);
  return s > 0 ? static_cast<float>(s) : 1.0f;
}

Vector2 CanvasScaler::LogicalSizeFor(PixelSize screen) const {
  float s = ScaleFactorFor(screen);
  return {static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s};
}

}  // namespace Engine
