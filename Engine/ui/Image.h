#pragma once
// A picture in the element's rectangle: a sprite, or a flat shape in `color` when there is none
// (a rectangle, a rectangle with rounded corners, or a circle, all with smooth edges). The colour
// tints the sprite.
//
//   Simple   the picture stretched over the rectangle (or fitted inside, keeping its
//            proportions, with preserveAspect)
//   Sliced   nine parts: corners keep their size (`border`, sprite pixels, shown at
//            1 / pixelsPerUnitMultiplier canvas units per pixel), edges and middle stretch
//   Filled   only part of it, by fillAmount (0..1): a horizontal or vertical bar from
//            fillOrigin, or a pie sweeping 360° from fillOrigin (clockwise by default)
//
// fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left. A rounded rectangle filled radially is drawn as a plain pie.
#include <memory>
#include <string>

#include "Engine/render/Texture.h"
#include "Engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class ImageShape { Rectangle, RoundedRect, Circle };

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SliceBorder&) const = default;
};

class Image : public Graphic {
public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0;  // canvas units, RoundedRect
  SliceBorder border;
  float pixelsPerUnitMultiplier = 1;

  // A picture that should be there but could not be loaded: the image draws nothing (rather than
  // a flat block) and does not catch the pointer.
  bool spriteMissing = false;
  // A picture on its way (loading): nothing is drawn yet, the pointer is caught as usual.
  bool spritePending = false;

  bool IsRaycastHit(Vector2 local, const UiSpace& space) const override;
  std::string TypeName() const override { return "Image"; }

protected:
  void DrawShape(UiDrawContext& context, const UiSpace& space, Vector2 offset, Color shade) override;
};

// Pieces of image drawing, also used by other controls.
namespace ImageDraw {
// Nine-part drawing of a texture: `uvBorder` is how much of the texture (0..1 of its width or
// height) each corner takes, `screenBorder` how many pixels it takes on screen (both left, top,
// right, bottom). Borders larger than the rectangle shrink to fit.
void Sliced(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, const Rect& uvBorder,
            const Rect& screenBorder, Color color);
// Part of a pie over `screen` (see Image); nothing for amount <= 0, the whole rectangle for >= 1.
void Radial(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, float amount, int origin,
            bool clockwise, Color color);
void Quad(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, Color color);
// A rounded rectangle with smooth corners (radius in pixels).
void RoundedRect(UiDrawContext& context, const Rect& screen, float radius, Color color);
}  // namespace ImageDraw

}  // namespace Engine
