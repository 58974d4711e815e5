#pragma once
// A text label: `text` drawn in the element's rectangle with the font of the current language
// (Engine/text), `fontSize` canvas units high, in `color`, placed by `alignment`.
//
// Text never draws outside its rectangle, and never with glyphs smaller than
// TextDraw::kReadablePixels screen pixels. With `wrap` lines break to the rectangle's width. With
// overflow Shrink the font gets smaller (down to minFontSize, and not below the readable floor)
// until the text fits without cutting a word; a one-line label that still does not fit goes on
// more lines when its box is tall enough for them. Whatever still does not fit, and everything
// with overflow Clip, is cut at the rectangle's edges. Outline and Shadow copies are cut at the
// same edges.
//
// Labels do not catch the pointer unless raycastTarget is switched on.
#include <string>

#include "Engine/text/FontLibrary.h"
#include "Engine/ui/Graphic.h"
#include "Engine/ui/ITextLabel.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class TextOverflow { Shrink, Clip };

// How a piece of text is set in a box; shared by labels and the lists of drop-downs.
struct TextSetting {
  float fontSize = 32;  // canvas units
  float minFontSize = 12;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Shrink;
  float lineSpacing = 1;
  int fontFace = -1;  // a FontFace, or -1 for the face of the current language
  int maxPixelSize = 0;  // a cap on the pixel size (a TextSizeGroup's); 0 none
  bool operator==(const TextSetting&) const = default;
};

// Where a text was drawn, in screen pixels.
struct TextPlacement {
  bool drawn = false;
  Rect box;            // the label's rectangle
  Rect textRect;       // the whole text block, before cutting at the box
  Rect visibleRect;    // what was drawn of it
  int pixelSize = 0;   // the font size used, in pixels (after shrinking)
  int lineCount = 0;
  Vector2 caretTop;    // the end of the last line (top of the line)
  float lineHeight = 0;
};

class TextRenderer;

namespace TextDraw {
// The smallest text drawn, in screen pixels: below it interface text stops being readable.
inline constexpr float kReadablePixels = 12;
// Draws `text` into `box` (screen pixels); `rasterScale` is pixels per canvas unit of the font
// and `drawScale` how much larger than that the text appears (an element scaled up or down).
TextPlacement Draw(UiDrawContext& context, const std::string& text, const TextSetting& setting, const Rect& box,
                   float rasterScale, Vector2 drawScale, Vector2 offset, Color shade);
FontFace FaceFor(const TextSetting& setting, TextRenderer& renderer);
// The pixel size `text` is drawn at in a box of boxWidth × boxHeight raster pixels, and whether
// it is drawn on more than one line.
struct Fitted {
  int pixelSize = 0;
  bool wrap = false;
};
Fitted Fit(TextRenderer& renderer, const std::string& text, const TextSetting& setting, float rasterScale, int boxWidth,
           int boxHeight);
}  // namespace TextDraw

class TextLabel : public Graphic, public ITextLabel {
public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;
  float minFontSize = 12;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Shrink;
  float lineSpacing = 1;
  int fontFace = -1;
  // Set by a TextSizeGroup around it: the label is drawn no larger than this many pixels.
  int maxPixelSize = 0;

  // A text cursor (input fields switch it on while they have the focus), before the character at
  // byte offset `caretIndex`; at the end of the text when that is -1 or past the end. On a text
  // of more than one line it stands at the end.
  bool showCaret = false;
  int caretIndex = -1;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 3;  // canvas units
  // A selection marked over the text from byte offset selectionStart to selectionEnd; none when
  // they are equal.
  int selectionStart = 0;
  int selectionEnd = 0;
  Color selectionColor{0.25f, 0.5f, 1.0f, 0.35f};

  // ITextLabel
  void SetText(const std::string& value) override { text = value; }
  std::string GetText() const override { return text; }
  int GetFontSize() const override { return static_cast<int>(fontSize); }
  void SetFontSize(int size) override { fontSize = static_cast<float>(size); }

  TextSetting Setting() const;
  // Where the text went in the last frame drawn.
  const TextPlacement& lastPlacement() const { return _placement; }
  // Where the caret and the selection were drawn in the last frame (screen pixels; empty when
  // not drawn).
  const Rect& lastCaret() const { return _caretRect; }
  const Rect& lastSelection() const { return _selectionRect; }

  std::string TypeName() const override { return "TextLabel"; }

protected:
  void DrawShape(UiDrawContext& context, const UiSpace& space, Vector2 offset, Color shade) override;

private:
  // The screen x of byte offset `index` of the text as it was just drawn.
  float OffsetX(UiDrawContext& context, const TextPlacement& placed, size_t index, float scaleX) const;
  TextPlacement _placement;
  Rect _caretRect;
  Rect _selectionRect;
};

}  // namespace Engine
