#pragma once
// Decides once, when its object starts, whether the canvas on its object follows the screen's
// width or its height: a screen as narrow as the 750 × 1334 design or narrower follows the width
// (the whole design width shows, extra height is free space); a wider portrait screen or any
// landscape screen follows the height.
#include <string>

#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"

namespace Engine {
class Canvas;
class CanvasScaler;
}  // namespace Engine

namespace Core::Utils {

class CanvasScreenAdapter : public Engine::Component {
public:
  Engine::Canvas* targetCanvas = nullptr;
  Engine::CanvasScaler* canvasScaler = nullptr;
  static constexpr float designWidth = 750;
  static constexpr float designHeight = 1334;
  bool isFitHeight = false;
  bool isFitWidth = false;
  float currentScreenRatio = 0;
  float designRatio = 0.5622189f;

  void Start() override;
  void Adapt();
  std::string TypeName() const override { return "CanvasScreenAdapter"; }

private:
  void SetFitWidth();
  void SetFitHeight();
};

}  // namespace Core::Utils
