#pragma once
// Decides once, when its object starts, how the canvas on its object is scaled to the screen.
// Portrait: a screen as narrow as the 750 × 1334 design or narrower follows the width (the whole
// design width shows, extra height is free space); a wider portrait screen follows the height.
// Landscape: the canvas fits a landscape reference of 1334 × 1000 units (following the height,
// the shorter side, unless the window is wider than that shape allows), so a landscape window
// shows the interface at about the size a phone of the same height would, not shrunk until the
// portrait design's 1334 units fit its height.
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
  static constexpr float landscapeWidth = 1334;
  static constexpr float landscapeHeight = 1000;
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
