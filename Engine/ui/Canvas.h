#pragma once
// A canvas: the root of a screen-space interface. Everything under it with a RectTransform is laid
// out in canvas units and drawn on top of the world, canvases in order of `sortingOrder` (higher
// on top; equal orders by nesting depth, then by creation).
//
// Canvas units have the origin at the bottom left of the screen and y growing upward; one canvas
// unit is `ScaleFactor()` screen pixels. The scale comes from a CanvasScaler on the root canvas's
// object (a design size matched to the screen), or from `scaleFactor` without one.
//
// A canvas inside another canvas is laid out as a normal rectangle of its parent and uses the root
// canvas's scale. With `overrideSorting` (the default) it is drawn and hit-tested as a layer of
// its own at its own `sortingOrder`; without it, as part of its parent.
#include <cstdint>

#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"
#include "Engine/render/RenderTypes.h"

namespace Engine {

class Camera;

// Both modes draw in screen pixels on top of the world; the camera of ScreenSpaceCamera is kept
// for code that converts between the world and the canvas through it.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  int sortingOrder = 0;
  bool overrideSorting = true;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  float scaleFactor = 1;  // used when the root canvas has no CanvasScaler

  void SetWorldCamera(Camera* camera);
  Camera* worldCamera() const;

  // The outermost canvas above (or this one).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // Whether it draws as its own layer.
  bool DrawsAsLayer() const { return isRootCanvas() || overrideSorting; }

  // Screen pixels per canvas unit on a screen of `screen` pixels (the current screen without it).
  float ScaleFactor() const;
  float ScaleFactorFor(PixelSize screen) const;
  // The whole screen in canvas units.
  Vector2 CanvasSize() const;
  Vector2 CanvasSizeFor(PixelSize screen) const;

  // Screen pixels (origin top left, y down) <-> canvas units (origin bottom left, y up).
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const;

  uint64_t serial() const { return _serial; }
  int Depth() const;  // canvases above this one

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Canvas"; }

private:
  Ref<Component> _camera;
  uint64_t _serial;
  bool _registered = false;
};

// Scales a root canvas to the screen. With ScaleWithScreenSize the scale is
//   s = (W / refW)^(1 - m) × (H / refH)^m
// for a W × H pixel screen, reference resolution refW × refH and match m (0 follows the width,
// 1 the height), and the canvas is (W / s) × (H / s) units.
class CanvasScaler : public Component {
public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{750, 1334};
  float matchWidthOrHeight = 0;  // clamped to 0..1
  float scaleFactor = 1;         // ConstantPixelSize

  float ScaleFactorFor(PixelSize screen) const;
  Vector2 LogicalSizeFor(PixelSize screen) const;
  std::string TypeName() const override { return "CanvasScaler"; }
};

}  // namespace Engine
