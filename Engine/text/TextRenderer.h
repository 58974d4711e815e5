#pragma once
// Text laid out in lines and drawn into textures, with a cache. A drawn text is a texture of
// white pixels whose alpha is the glyph coverage; whoever draws it multiplies it by the label's
// colour, so one texture serves every colour, shadow and outline of the same text.
//
// Results are kept by (text, pixel size, weight, face, wrap width, alignment, line spacing).
// Call NextFrame() once a frame: entries not used for `evictAfterFrames` frames are dropped, and
// the least recently used ones go first when the pixels held pass `byteBudget`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/core/RecentMap.h"
#include "Engine/render/Texture.h"
#include "Engine/text/FontLibrary.h"
#include "Engine/text/LineBreak.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  FontFace face = FontFace::SimplifiedChinese;
  float lineSpacing = 1;  // times the font's line distance
  constexpr bool operator==(const TextStyle&) const = default;
};

struct TextBlock {
  std::vector<TextLine> lines;
  int width = 0;       // widest line, pixels
  int height = 0;      // from the first line's top to the last line's bottom
  int lineStep = 0;    // from one line's top to the next
  int lineHeight = 0;  // one line
};

struct RenderedText {
  TextBlock block;
  std::shared_ptr<Texture> texture;  // block.width × block.height; null when nothing is drawn
};

class TextRenderer {
public:
  explicit TextRenderer(FontLibrary& fonts);
  // The renderer of the program, on FontLibrary::Shared().
  static TextRenderer& Shared();

  FontLibrary& fonts() { return _fonts; }
  bool Available() { return _fonts.Available(); }

  // Lines of `text` broken to fit `wrapWidth` pixels (<= 0: only at "\n").
  TextBlock Layout(std::string_view text, const TextStyle& style, int wrapWidth);
  // Whether the layout fits in boxWidth × boxHeight (wrapping at boxWidth when `wrap`) without
  // cutting a word between lines.
  bool Fits(std::string_view text, const TextStyle& style, bool wrap, int boxWidth, int boxHeight);
  // The largest pixel size from `style.pixelSize` down to `minPixelSize` that Fits;
  // `minPixelSize` when none fits.
  int FitPixelSize(std::string_view text, const TextStyle& style, int minPixelSize, bool wrap, int boxWidth,
                   int boxHeight);
  // The text drawn with lines aligned inside the block; shared and cached.
  std::shared_ptr<const RenderedText> Render(std::string_view text, const TextStyle& style, int wrapWidth,
                                             TextAlign align);

  void NextFrame();
  size_t CachedCount() const { return _entries.size(); }
  size_t CachedBytes() const { return _bytes; }
  void ClearCache();

  // The largest text texture made, in either direction; text beyond it is cut.
  static constexpr int kMaxTextureSide = 4096;
  int evictAfterFrames = 600;
  size_t byteBudget = 48u << 20;

private:
  struct Entry {
    std::shared_ptr<const RenderedText> text;
    uint64_t lastUsed = 0;
    size_t bytes = 0;
  };
  static std::string Key(std::string_view text, const TextStyle& style, int wrapWidth, int align);
  int SearchPixelSize(std::string_view text, const TextStyle& style, int minPixelSize, bool wrap, int boxWidth,
                      int boxHeight);
  void Evict();

  FontLibrary& _fonts;
  std::unordered_map<std::string, Entry> _entries;
  RecentMap<std::string, TextBlock> _layouts{4096};  // measured layouts
  // FitPixelSize's answers: a screen opened again fits the same texts into the same boxes, and each
  // search measures the text at several sizes.
  RecentMap<std::string, int> _fits{2048};
  size_t _bytes = 0;
  uint64_t _frame = 1;
};

}  // namespace Engine
