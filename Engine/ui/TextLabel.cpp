/*
 * Draws a label's text with its selection and caret. Fit picks a font size and decides on
 * wrapping; Draw renders the text at that size, aligns and clips it, and returns a TextPlacement
 * saying where it landed. DrawShape keeps the placement of the pass without an offset and sets the
 * selection and the caret from it, with OffsetX measuring how far along the line a byte index
 * lies.
 */
#include "Engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Image.h"

namespace Engine {
namespace TextDraw {

// A number outside 0 to 4, such as -1, means the face the renderer currently uses.
FontFace FaceFor(const TextSetting& setting, TextRenderer& renderer) {
  if (setting.fontFace >= 0 && setting.fontFace <= 4) return static_cast<FontFace>(setting.fontFace);
  return renderer.fonts().CurrentFace();
}

Fitted Fit(TextRenderer& renderer, const std::string& text, const TextSetting& setting, float rasterScale, int boxWidth,
           int boxHeight) {
  TextStyle style;
  // The font is never rasterised below the readable floor, however small the canvas. (An
  // element's own scale is left out: it is the pop-up animation's, passing through.)
  int floorPx = static_cast<int>(kReadablePixels);
  style.pixelSize = std::max(floorPx, static_cast<int>(std::lround(setting.fontSize * rasterScale)));
  // The cap cannot push the size below the floor, which is applied again after it. A font size of
  // 20 at scale 1.5 gives 30, and a cap of 24 makes it 24 if the floor is lower.
  if (setting.maxPixelSize > 0) style.pixelSize = std::max(floorPx, std::min(style.pixelSize, setting.maxPixelSize));
  style.bold = setting.bold;
  style.face = FaceFor(setting, renderer);
  style.lineSpacing = setting.lineSpacing;
  bool wrap = setting.wrap;
  if (setting.overflow == TextOverflow::Shrink && !text.empty()) {
    // Held to the starting size, so a minFontSize larger than fontSize cannot turn the search
    // range upside down.
    int minPx = std::min(style.pixelSize, std::max(floorPx, static_cast<int>(std::lround(setting.minFontSize * rasterScale))));
    int px = renderer.FitPixelSize(text, style, minPx, wrap, boxWidth, boxHeight);
    TextStyle tried = style;
    tried.pixelSize = px;
    if (!wrap && !renderer.Fits(text, tried, false, boxWidth, boxHeight)) {
      // Too long for one line even at the smallest size: on more lines, if the box has the room.
      int wrappedPx = renderer.FitPixelSize(text, style, minPx, true, boxWidth, boxHeight);
      tried.pixelSize = wrappedPx;
      // If the text does not fit on several lines either, px and wrap stay as the one-line attempt
      // left them.
      if (renderer.Fits(text, tried, true, boxWidth, boxHeight)) {
        px = wrappedPx;
        wrap = true;
      }
    }
    style.pixelSize = px;
  }
  return {style.pixelSize, wrap};
}

TextPlacement Draw(UiDrawContext& context, const std::string& text, const TextSetting& setting, const Rect& box,
                   float rasterScale, Vector2 drawScale, Vector2 offset, Color shade) {
  TextPlacement placed;
  placed.box = box;
  TextRenderer* renderer = context.text();
  // The early returns hand back a placement with just the box filled in; `drawn` is set only after
  // the quad has been issued.
  if (!renderer || !renderer->Available()) return placed;
  float sx = std::abs(drawScale.x), sy = std::abs(drawScale.y);
  if (sx <= 0 || sy <= 0) return placed;
  // The box as the font sees it: in raster pixels, before the element's own scaling.
  int rw = static_cast<int>(std::floor(box.width / sx + 1e-3f));
  // The small addition stops floor from losing a pixel when float division gives 99.9999 for 100.
  int rh = static_cast<int>(std::floor(box.height / sy + 1e-3f));
  if (rw < 1 || rh < 1) return placed;

  TextStyle style;
  style.bold = setting.bold;
  style.face = FaceFor(setting, *renderer);
  style.lineSpacing = setting.lineSpacing;
  Fitted fitted = Fit(*renderer, text, setting, rasterScale, rw, rh);
  style.pixelSize = fitted.pixelSize;
  bool wrap = fitted.wrap;
  placed.pixelSize = style.pixelSize;
  // For example, middleRight is 5: column 2, row 1.
  auto column = static_cast<int>(setting.alignment) % 3;  // 0 left, 1 centre, 2 right
  auto row = static_cast<int>(setting.alignment) / 3;     // 0 top, 1 middle, 2 bottom
  TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;

  // Width 0 asks for unwrapped lines. `align` arranges lines within the block; the block itself is
  // placed in the box below.
  auto rendered = renderer->Render(text, style, wrap ? rw : 0, align);
  const TextBlock& block = rendered->block;
  int lineHeight = block.lineHeight > 0 ? block.lineHeight : renderer->fonts().LineHeight(style.pixelSize, style.bold, style.face);
  // Empty text still counts as one line high, so a caret in an empty label has a height and
  // follows the vertical alignment.
  int bw = block.width, bh = block.lines.empty() || block.height == 0 ? lineHeight : block.height;
  // The offset is negative when the text is wider than the box: 120 in 100, centred, gives -10,
  // and both ends are clipped.
  float ox = column == 0 ? 0.0f : column == 1 ? std::round((rw - bw) / 2.0f) : static_cast<float>(rw - bw);
  float oy = row == 0 ? 0.0f : row == 1 ? std::round((rh - bh) / 2.0f) : static_cast<float>(rh - bh);
  // Whole pixels keep the glyphs sharp when the element is not scaled.
  float tx = box.x + offset.x + ox * sx, ty = box.y + offset.y + oy * sy;
  if (sx == 1 && sy == 1) {
    tx = std::round(tx);
    ty = std::round(ty);
  }
  placed.textRect = {tx, ty, bw * sx, bh * sy};
  placed.lineCount = static_cast<int>(block.lines.size());
  placed.lineHeight = lineHeight * sy;
  {
    // Finds the end of the last line, where the caret stands by default. In a centred block 100
    // wide with a last line of 41, the line starts at 29 and the caret is at 70, before scaling.
    float lastWidth = block.lines.empty() ? 0.0f : static_cast<float>(block.lines.back().width);
    float lineX = align == TextAlign::Left ? 0 : align == TextAlign::Right ? bw - lastWidth : std::floor((bw - lastWidth) / 2);
    float lastTop = block.lines.empty() ? 0.0f : static_cast<float>((block.lines.size() - 1) * block.lineStep);
    placed.caretTop = {tx + (lineX + lastWidth) * sx, ty + lastTop * sy};
  }
  Rect clipBox{box.x + offset.x, box.y + offset.y, box.width, box.height};
  // Copies moved by an effect are cut at the label's own box too.
  if (offset.x != 0 || offset.y != 0) clipBox = Intersect(clipBox, box);
  Rect visible = Intersect(placed.textRect, clipBox);
  placed.visibleRect = visible;
  // The placement is complete by now, so a caret can be shown even when there are no glyphs to
  // draw.
  if (!rendered->texture || visible.width <= 0 || visible.height <= 0) return placed;

  float tw = static_cast<float>(rendered->texture->width()), th = static_cast<float>(rendered->texture->height());
  // Maps the visible part back to the texture by undoing the scale and dividing by the texture's
  // size. With scale 2, a texture 100 wide and 50 screen pixels cut off on the left, u starts at
  // 0.25.
  Rect uv{(visible.x - tx) / sx / tw, (visible.y - ty) / sy / th, visible.width / sx / tw, visible.height / sy / th};
  ImageDraw::Quad(context.renderer(), visible, context.Upload(*rendered->texture), uv, shade);
  placed.drawn = true;
  return placed;
}

}  // namespace TextDraw

// Gathers the label's fields for the TextDraw functions, which know nothing of TextLabel. A new
// text field has to be copied here to take effect in them.
TextSetting TextLabel::Setting() const {
  TextSetting s;
  s.fontSize = fontSize;
  s.minFontSize = minFontSize;
  s.bold = bold;
  s.alignment = alignment;
  s.wrap = wrap;
  s.overflow = overflow;
  s.lineSpacing = lineSpacing;
  s.fontFace = fontFace;
  s.maxPixelSize = maxPixelSize;
  return s;
}

void TextLabel::DrawShape(UiDrawContext& context, const UiSpace& space, Vector2 offset, Color shade) {
  Rect box = context.ScreenRect(space);
  TextPlacement placed =
      TextDraw::Draw(context, text, Setting(), box, context.frame.scaleFactor, {std::abs(space.scale.x), std::abs(space.scale.y)},
                     offset, shade);
  // Passes with an offset draw moved copies of the text. They must not replace the stored
  // placement or draw a second caret and selection.
  if (offset.x != 0 || offset.y != 0) return;
  _placement = placed;
  _caretRect = _selectionRect = {};
  const float sx = std::abs(space.scale.x);
  const size_t size = text.size();
  // The two ends may come in either order and may lie past the text: 7 and 2 in a text of 5 bytes
  // select from 2 to 5.
  const size_t from = static_cast<size_t>(std::clamp(std::min(selectionStart, selectionEnd), 0, static_cast<int>(size)));
  const size_t to = static_cast<size_t>(std::clamp(std::max(selectionStart, selectionEnd), 0, static_cast<int>(size)));
  // OffsetX measures along a single line, so text on several lines is highlighted only when all of
  // it is selected, as one block.
  if (from < to && placed.lineHeight > 0 && (placed.lineCount <= 1 || (from == 0 && to == size))) {
    float left = placed.lineCount <= 1 ? OffsetX(context, placed, from, sx) : placed.textRect.x;
    float right = placed.lineCount <= 1 ? OffsetX(context, placed, to, sx) : placed.textRect.x + placed.textRect.width;
    float top = placed.lineCount <= 1 ? placed.caretTop.y : placed.textRect.y;
    float height = placed.lineCount <= 1 ? placed.lineHeight : placed.textRect.height;
    _selectionRect = Intersect(Rect{left, top, right - left, height}, box);
    Color c = selectionColor;
    c.a *= context.alpha;
    // Drawn over the glyphs, so the text shows through only as far as the selection colour's alpha
    // allows.
    ImageDraw::Quad(context.renderer(), _selectionRect, kNoTexture, {0, 0, 1, 1}, c);
  }
  if (showCaret && placed.lineHeight > 0) {
    float w = std::max(1.0f, caretWidth * context.frame.scaleFactor * sx);
    float at = placed.caretTop.x;
    // A negative index, one at or past the end, or text on several lines leaves the caret at the
    // end of the last line.
    if (caretIndex >= 0 && static_cast<size_t>(caretIndex) < size && placed.lineCount <= 1)
      at = OffsetX(context, placed, static_cast<size_t>(caretIndex), sx);
    // Keeps the caret inside the box when the text runs past it; in a box narrower than the caret,
    // the left edge wins.
    float x = std::max(box.x, std::min(at, box.x + box.width - w));
    _caretRect = Intersect(Rect{x, placed.caretTop.y, w, placed.lineHeight}, box);
    Color c = caretColor;
    c.a *= context.alpha;
    ImageDraw::Quad(context.renderer(), _caretRect, kNoTexture, {0, 0, 1, 1}, c);
  }
}

// Gives the screen x of a byte index, which must stand on a character boundary because the text is
// cut there. The part before it is laid out at the size already chosen for drawing: a prefix 30
// wide at scale 2, in text starting at 100, gives 160. The two ends come straight from the text
// rectangle.
float TextLabel::OffsetX(UiDrawContext& context, const TextPlacement& placed, size_t index, float scaleX) const {
  TextRenderer* renderer = context.text();
  if (index == 0 || !renderer || !renderer->Available()) return placed.textRect.x;
  if (index >= text.size()) return placed.textRect.x + placed.textRect.width;
  TextStyle style;
  style.pixelSize = placed.pixelSize;
  style.bold = bold;
  style.face = TextDraw::FaceFor(Setting(), *renderer);
  style.lineSpacing = lineSpacing;
  TextBlock prefix = renderer->Layout(std::string_view(text).substr(0, index), style, 0);
  return placed.textRect.x + static_cast<float>(prefix.width) * scaleX;
}

}  // namespace Engine
