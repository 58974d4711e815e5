#pragma once
// Fonts for drawing text, on SDL2_ttf. One library knows a list of candidate font files and
// opens the first one that exists. The preferred file is a collection with one face per East
// Asian language (Japanese, Korean, simplified Chinese, traditional Chinese, Hong Kong); the same
// characters are drawn with the glyph shapes of the current language, so the library follows the
// interface language (SetLanguageFace). When no candidate opens, one error line is logged,
// Available() answers false and nothing is drawn; the program keeps running.
//
// Everything here runs on the main thread. Sizes are pixel sizes of the em square.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/text/FontFace.h"

namespace Engine {

// The face for a language code: the language table's face for its five codes; for other locale
// codes "ja…" Japanese, "ko…" Korean, "zh-Hant…"/"zh-TW" traditional Chinese, "zh-HK"/"zh-MO"
// Hong Kong, anything else simplified Chinese, whose Latin letters are the same as in every face.
FontFace FaceForLanguage(std::string_view languageCode);

struct FontCandidate {
  std::string regularPath;
  std::string boldPath;           // empty: bold is synthesised from the regular font
  bool hasLanguageFaces = false;  // a collection with the five faces of FontFace
};

// A line of glyphs: white pixels whose alpha is the glyph coverage.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width × height, rows top to bottom
};

class FontLibrary {
public:
  // Noto Sans CJK (fonts-noto-cjk), then WenQuanYi Micro Hei, then DejaVu Sans (Latin only).
  static std::vector<FontCandidate> DefaultCandidates();

  explicit FontLibrary(std::vector<FontCandidate> candidates = DefaultCandidates());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The library of the program (default candidates), made on first use.
  static FontLibrary& Shared();

  // Opens the font on first use; false (after one error line) when no candidate could be opened.
  bool Available();
  // The file in use; empty when none.
  std::string FontPath();

  void SetLanguageFace(std::string_view languageCode) { SetFace(FaceForLanguage(languageCode)); }
  void SetFace(FontFace face) { _face = face; }
  FontFace CurrentFace() const { return _face; }

  // Distance from one line's top to the next and the height of one line, in pixels; 0 without a font.
  int LineSkip(int pixelSize, bool bold, FontFace face);
  int LineHeight(int pixelSize, bool bold, FontFace face);
  // Width of a shaped line in pixels; 0 for empty text or without a font.
  int MeasureWidth(std::string_view utf8, int pixelSize, bool bold, FontFace face);
  // The characters of `utf8` that the face has no glyph for (line breaks and other control
  // characters are not drawn and never missing); every character when there is no font.
  std::u32string MissingGlyphs(std::string_view utf8, FontFace face);
  // The face's index in the font file in use (0 in a file without the language faces).
  int FaceIndex(FontFace face);
  // Draws one line (no line breaks in it). False for empty text or without a font.
  bool RenderLine(std::string_view utf8, int pixelSize, bool bold, FontFace face, GlyphBitmap& out);

  // Open font objects (one per face and weight, set to the size last asked for; the least
  // recently used closed first).
  size_t OpenFontCount() const;
  static constexpr size_t kMaxOpenFonts = 12;

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  FontFace _face = FontFace::SimplifiedChinese;
};

}  // namespace Engine
