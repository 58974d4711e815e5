#pragma once
// Decides when its object starts, and again whenever the screen's size changes (a desktop window
// resized or turned), how the canvas on its object is scaled to the screen.
// Portrait: a screen as narrow as the 750 × 1334 design or narrower follows the width (the whole
// design width shows, extra height is free space); a wider portrait screen follows the height.
// Landscape: the canvas follows the height, the shorter side, which spans 1000 units rather
// than the portrait design's 1334, so the interface is not shrunk to a sliver in the middle of
// the window: it is at least as large as on the same window stood upright.
#include <string>

#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"
#include "Engine/render/RenderTypes.h"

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
  static constexpr float landscapeWidth = 1334;
  static constexpr float landscapeHeight = 1000;
  bool isFitHeight = false;
  bool isFitWidth = false;
  float currentScreenRatio = 0;
  float designRatio = 0.5622189f;

  void Start() override;
  void Update() override;
  void Adapt();
  std::string TypeName() const override { return "CanvasScreenAdapter"; }

private:
  Engine::PixelSize _adaptedFor{0, 0};
  void SetFitWidth();
  void SetFitHeight();
};

}  // namespace Core::Utils
