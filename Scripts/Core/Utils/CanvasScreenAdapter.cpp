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

void CanvasScreenAdapter::Adapt() {
  if (!canvasScaler) return;
  float r = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  currentScreenRatio = r;
  designRatio = 0.5622189f;
  if (r <= 1 && r <= designRatio)
    SetFitWidth();
  else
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
