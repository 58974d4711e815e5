#pragma once
// Keeps a world object at a fixed place on the screen whatever the board camera does: each frame
// it moves the object to a screen point and scales it so that it keeps a size in pixels. The
// board's heart slots and background use it. Create it after the camera controller, so that it
// follows the camera's move of the same frame.
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"

namespace ArrowCore {

class ScreenAnchor : public Engine::Component {
public:
  // Where the object's position goes: anchor (0..1 of the screen from its top left) plus an
  // offset in pixels, scaled by screen height / referenceHeight.
  Engine::Vector2 anchor{0.5f, 0.5f};
  Engine::Vector2 offsetPixels{0, 0};
  // Size one world unit of the object should have on screen, in reference pixels.
  float pixelsPerObjectUnit = 100;
  // Cover the whole screen instead: the object (a 1 x 1 unit picture) is stretched to the view.
  bool fillScreen = false;
  float referenceHeight = 1920;

  void Update() override { Place(); }
  void Start() override { Place(); }
  // Places the object now.
  void Place();
  std::string TypeName() const override { return "ScreenAnchor"; }
};

}  // namespace ArrowCore
