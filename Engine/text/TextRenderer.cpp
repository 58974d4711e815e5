/*
 * Turns text into lines, finds the largest pixel size that fits a box, and draws the lines into
 * one texture, keeping the result of each step. Drawing asks for one layout and the size search
 * for one per size it tries, so both draw on the same kept layouts. Drawn textures are counted in
 * bytes and stamped with the frame of their last use; advancing the frame drops the old ones, and
 * a new texture that passes the byte budget triggers the same clean-up at once.
 */
#include "Engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

TextRenderer::TextRenderer(FontLibrary& fonts) : _fonts(fonts) {}

TextRenderer& TextRenderer::Shared() {
  static TextRenderer renderer(FontLibrary::Shared());
  return renderer;
}

// The text goes last, after fields that cannot contain "|", so a "|" in the text never makes two
// requests look alike. "Hi" at 24 pixels, regular, face value 0, wrap 300, alignment -1 and
// spacing 1 gives "24|r|0|300|-1|1000|Hi". Spacing is kept to a thousandth, so 1 and 1.0001 share
// a key.
std::string TextRenderer::Key(std::string_view text, const TextStyle& style, int wrapWidth, int align) {
  std::string key = std::to_string(style.pixelSize) + '|' + (style.bold ? 'b' : 'r') + '|' +
                    std::to_string(static_cast<int>(style.face)) + '|' + std::to_string(wrapWidth) + '|' +
                    std::to_string(align) + '|' + std::to_string(std::lround(style.lineSpacing * 1000)) + '|';
  key.append(text);
  return key;
}

TextBlock TextRenderer::Layout(std::string_view text, const TextStyle& style, int wrapWidth) {
  // Alignment does not change the lines, so a fixed -1 stands in its place and all alignments
  // share one layout.
  std::string key = Key(text, style, wrapWidth, -1);
  if (const TextBlock* kept = _layouts.Find(key)) return *kept;
  TextBlock block;
  // Returns before anything is stored, so the same text is laid out properly once the fonts are
  // available.
  if (!_fonts.Available() || style.pixelSize <= 0) return block;
  auto measure = [&](std::string_view piece) { return _fonts.MeasureWidth(piece, style.pixelSize, style.bold, style.face); };
  block.lines = BreakLines(text, wrapWidth, measure);
  block.lineHeight = _fonts.LineHeight(style.pixelSize, style.bold, style.face);
  // The spacing counts as at least 0.1 and the step as at least one pixel, so lines always move
  // downward. A line skip of 30 with spacing 1.5 gives 45; with spacing 0 it gives 3.
  block.lineStep = std::max(1, static_cast<int>(std::lround(_fonts.LineSkip(style.pixelSize, style.bold, style.face) *
                                                            std::max(style.lineSpacing, 0.1f))));
  for (const auto& line : block.lines) block.width = std::max(block.width, line.width);
  int n = static_cast<int>(block.lines.size());
  // The last line adds its own height, not a step: three lines with step 45 and height 32 make 2 ×
  // 45 + 32 = 122.
  block.height = n > 0 ? (n - 1) * block.lineStep + block.lineHeight : 0;
  return _layouts.Put(key, std::move(block));
}

int TextRenderer::FitPixelSize(std::string_view text, const TextStyle& style, int minPixelSize, bool wrap,
                               int boxWidth, int boxHeight) {
  // The minimum size takes the alignment's slot in the key; the wrap flag and box height follow
  // the text.
  std::string key = Key(text, style, boxWidth, minPixelSize) + (wrap ? "|w|" : "|n|") + std::to_string(boxHeight);
  if (const int* kept = _fits.Find(key)) return *kept;
  return _fits.Put(key, SearchPixelSize(text, style, minPixelSize, wrap, boxWidth, boxHeight));
}

int TextRenderer::SearchPixelSize(std::string_view text, const TextStyle& style, int minPixelSize, bool wrap,
                                  int boxWidth, int boxHeight) {
  int hi = style.pixelSize;
  int lo = std::max(1, std::min(minPixelSize, hi));
  auto fits = [&](int px) {
    TextStyle s = style;
    s.pixelSize = px;
    return Fits(text, s, wrap, boxWidth, boxHeight);
  };
  if (fits(hi)) return hi;
  if (!fits(lo)) return lo;
  // fits(lo) and not fits(hi): find the largest fitting size.
  while (hi - lo > 1) {
    // Halving relies on smaller sizes fitting whenever a larger one does. From 10 to 40 with 23
    // the largest that fits, it tries 25, 17, 21, 23 and 24, then stops with lo = 23 and hi = 24.
    int mid = (lo + hi) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

bool TextRenderer::Fits(std::string_view text, const TextStyle& style, bool wrap, int boxWidth, int boxHeight) {
  TextBlock b = Layout(text, style, wrap ? boxWidth : 0);
  if (b.width > boxWidth || b.height > boxHeight) return false;
  // The pieces of a cut word each respect the wrap width, so the width test above would let them
  // through.
  for (const auto& line : b.lines)
    if (line.cut) return false;
  return true;
}

std::shared_ptr<const RenderedText> TextRenderer::Render(std::string_view text, const TextStyle& style, int wrapWidth,
                                                         TextAlign align) {
  std::string key = Key(text, style, wrapWidth, static_cast<int>(align));
  if (auto it = _entries.find(key); it != _entries.end()) {
    it->second.lastUsed = _frame;
    return it->second.text;
  }
  auto result = std::make_shared<RenderedText>();
  // Layout returns a copy, so the clamping below leaves the kept layout at its full size.
  result->block = Layout(text, style, wrapWidth);
  // A texture has a size limit, and no box on a screen needs more: text beyond it is cut.
  result->block.width = std::min(result->block.width, kMaxTextureSide);
  result->block.height = std::min(result->block.height, kMaxTextureSide);
  const TextBlock& b = result->block;
  if (b.width > 0 && b.height > 0) {
    std::vector<uint8_t> rgba(static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4, 0);
    // Clear pixels are white too, so bilinear filtering at a glyph's edge blends only alpha and
    // leaves no dark fringe.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    GlyphBitmap glyphs;
    for (size_t li = 0; li < b.lines.size(); ++li) {
      const TextLine& line = b.lines[li];
      // A skipped line still takes up its row, because y0 comes from the line's index.
      if (!_fonts.RenderLine(line.text, style.pixelSize, style.bold, style.face, glyphs)) continue;
      // Negative when the bitmap is wider than the block; the tx test below then trims the
      // overhang.
      int x0 = align == TextAlign::Left ? 0 : align == TextAlign::Right ? b.width - glyphs.width : (b.width - glyphs.width) / 2;
      int y0 = static_cast<int>(li) * b.lineStep;
      for (int y = 0; y < glyphs.height; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= b.height) continue;
        for (int x = 0; x < glyphs.width; ++x) {
          int tx = x0 + x;
          if (tx < 0 || tx >= b.width) continue;
          uint8_t a = glyphs.alpha[static_cast<size_t>(y) * glyphs.width + x];
          uint8_t& dst = rgba[(static_cast<size_t>(ty) * b.width + tx) * 4 + 3];
          // Bitmaps of neighbouring lines overlap when the step is smaller than their height.
          // Taking the maximum keeps a later line's empty pixels from erasing the line above.
          dst = std::max(dst, a);
        }
      }
    }
    result->texture = Texture::FromPixels(b.width, b.height, std::move(rgba), TextureFilter::Bilinear);
  }
  size_t bytes = static_cast<size_t>(b.width) * static_cast<size_t>(b.height) * 4 + key.size() + sizeof(RenderedText);
  _entries[key] = Entry{result, _frame, bytes};
  _bytes += bytes;
  // The new entry carries the current frame, which the budget pass skips, so it stays cached even
  // if it alone exceeds the budget.
  if (_bytes > byteBudget) Evict();
  return result;
}

void TextRenderer::NextFrame() {
  ++_frame;
  Evict();
}

void TextRenderer::Evict() {
  // At frame 1000 with a limit of 600, entries last used before frame 400 go. The comparison keeps
  // the unsigned subtraction from wrapping in the first frames.
  uint64_t oldest = _frame > static_cast<uint64_t>(evictAfterFrames) ? _frame - evictAfterFrames : 0;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.lastUsed < oldest) {
      _bytes -= it->second.bytes;
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  while (_bytes > byteBudget) {
    auto victim = _entries.end();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->second.lastUsed < _frame && (victim == _entries.end() || it->second.lastUsed < victim->second.lastUsed))
        victim = it;
    if (victim == _entries.end()) break;  // everything left was used this frame
    _bytes -= victim->second.bytes;
    // This releases only the cache's share; a caller still holding the text keeps its texture
    // alive.
    _entries.erase(victim);
  }
}

void TextRenderer::ClearCache() {
  _entries.clear();
  _layouts.clear();
  _fits.clear();
  _bytes = 0;
}

}  // namespace Engine
