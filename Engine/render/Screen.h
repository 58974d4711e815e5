#pragma once
// The size of the drawing surface in pixels, for cameras and interface layout. The render system
// sets it from its renderer before every frame (and the window when it opens or changes size);
// headless runs keep the phone-sized default unless a test sets another.
#include "Engine/render/RenderTypes.h"

namespace Engine {

class Screen {
public:
  static constexpr PixelSize kDefaultSize{1080, 1920};
  static PixelSize size();
  static int width() { return size().width; }
  static int height() { return size().height; }
  // Sizes that are not positive are ignored.
  static void SetSize(PixelSize size);
};

}  // namespace Engine
