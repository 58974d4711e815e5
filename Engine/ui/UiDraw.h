#pragma once
// What interface elements draw with: the frame's renderer, the canvas's pixel scale, the clipping
// and opacity inherited from above, the text renderer and the generated shape textures.
// Everything is drawn axis-aligned in screen pixels.
#include <optional>

#include "Engine/render/DrawContext.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {

class TextRenderer;
class ShapeTextures;

class UiDrawContext {
public:
  UiDrawContext(DrawContext& draw, TextRenderer* text, ShapeTextures& shapes) : _draw(draw), _text(text), _shapes(shapes) {}

  DrawContext& draw() { return _draw; }
  IRenderer& renderer() { return _draw.renderer(); }
  TextRenderer* text() { return _text; }
  ShapeTextures& shapes() { return _shapes; }
  TextureHandle Upload(const Texture& texture) { return _draw.Upload(texture); }

  CanvasFrame frame;
  float alpha = 1;           // opacity from canvas groups above
  std::optional<Rect> clip;  // screen rectangle from masks above; none: the whole screen

  // The screen rectangle of `local` (a rectangle in the element's own units).
  Rect ScreenRect(const UiSpace& space, const Rect& local) const;
  Rect ScreenRect(const UiSpace& space) const { return ScreenRect(space, space.rect); }
  // Sends `clip` to the renderer.
  void ApplyClip();

private:
  DrawContext& _draw;
  TextRenderer* _text;
  ShapeTextures& _shapes;
};

// The overlap of two screen rectangles (empty, width or height 0, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);
Color Multiply(Color a, Color b);

}  // namespace Engine
