#include "Core/Utils/CanvasScreenAdapter.h"

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"

namespace Core::Utils {

void CanvasScreenAdapter::Start() {
  targetCanvas = GetComponent<Engine::Canvas>();
  canvasScaler = GetComponent<Engine::CanvasScaler>();
  if (!targetCanvas || !canvasScaler) {
    Engine::Log::Error("CanvasScreenAdapter: 缺少Canvas或CanvasScaler组件!");
    return;
  }
  Adapt();
}

void CanvasScreenAdapter::Update() {
  // A desktop window can be resized, or turned between portrait and landscape: adapt again.
  if (canvasScaler && Engine::Screen::size() != _adaptedFor) Adapt();
}

void CanvasScreenAdapter::Adapt() {
  if (!canvasScaler) return;
  _adaptedFor = Engine::Screen::size();
  float r = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  currentScreenRatio = r;
  designRatio = 0.5622189f;
  if (r <= 1) {
    // Portrait: the whole 750 × 1334 design fits, whichever side is the tighter one.
    canvasScaler->referenceResolution = {designWidth, designHeight};
    if (r <= designRatio)
      SetFitWidth();
    else
      SetFitHeight();
    return;
  }
  // Landscape: the height, the window's shorter side, spans landscapeHeight units. Fitting the
  // portrait design's 1334 units into it would shrink every element to a sliver in the middle;
  // 1000 units still hold the tallest panel, and the canvas is at least as wide as it is high.
  canvasScaler->referenceResolution = {landscapeWidth, landscapeHeight};
  SetFitHeight();
}

void CanvasScreenAdapter::SetFitWidth() {
  canvasScaler->matchWidthOrHeight = 0;
  isFitWidth = true;
  isFitHeight = false;
}

void CanvasScreenAdapter::SetFitHeight() {
  canvasScaler->matchWidthOrHeight = 1;
  isFitHeight = true;
  isFitWidth = false;
  Engine::Log::Info("适配模式: 适配高度 (FitHeight)");
}

}  // namespace Core::Utils
