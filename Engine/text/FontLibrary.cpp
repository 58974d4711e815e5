/*
 * Measures and draws single lines of UTF-8 text through SDL_ttf, using the first candidate file
 * that opens. Measuring, drawing and glyph checks all go through Impl::Get, which lets Start
 * choose the file once and then hands out a font object from a short list kept in order of use.
 * Those objects are shared and resized in place, so a pointer from Get keeps its size only until
 * the next Get call; each method fetches its font, uses it at once and does not store it.
 */
#include "Engine/text/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <string>

#include "Engine/core/Log.h"
#include "Engine/text/Languages.h"
#include "Engine/text/LineBreak.h"

namespace Engine {

// The table is asked first, so prefixes matter only for codes outside it: "ja-JP" is no row and
// reaches Japanese by its prefix. Hong Kong needs an exact code, so "zh-Hant-HK" gets the
// traditional Chinese face.
FontFace FaceForLanguage(std::string_view code) {
  if (const Language* language = FindLanguage(code)) return language->face;
  // substr stops at the end of a short code, so "j" simply compares unequal to "ja".
  auto starts = [&](std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; };
  if (starts("ja")) return FontFace::Japanese;
  if (starts("ko")) return FontFace::Korean;
  if (code == "zh-HK" || code == "zh-MO") return FontFace::HongKong;
  if (starts("zh-Hant") || code == "zh-TW") return FontFace::TraditionalChinese;
  return FontFace::SimplifiedChinese;
}

std::vector<FontCandidate> FontLibrary::DefaultCandidates() {
#if defined(__EMSCRIPTEN__)
  // The page carries one collection with the five language faces, each cut down to the
  // characters the game shows in its language (scripts/web-fonts.py); bold is drawn from it.
  return {{"/fonts/NotoSansCJK-Regular.ttc", "", true}};
#endif
  // The order is the preference, since Start stops at the first file that opens.
  return {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
       true},
      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "", false},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", false},
  };
}

struct FontLibrary::Impl {
  // An entry is found by the bold flag asked for and the face, while size is only its current
  // setting. Synthesised bold is a style set on the font object, so it needs an entry apart from
  // the regular one even when both read the same file.
  struct Open {
    bool bold;
    int face;
    int size;
    TTF_Font* font;
  };
  std::vector<FontCandidate> candidates;
  // Set before the first attempt, so a failure is final for this library and its error is logged
  // once.
  bool tried = false;
  bool ttfStarted = false;
  FontCandidate chosen;
  bool boldFileWorks = false;
  std::list<Open> open;  // most recently used first

  ~Impl() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& o : open) TTF_CloseFont(o.font);
    open.clear();
    if (ttfStarted) TTF_Quit();
  }

  bool Start() {
    if (tried) return !chosen.regularPath.empty();
    tried = true;
    if (TTF_Init() != 0) {
      Log::Error(std::string("Text: SDL_ttf could not start (") + TTF_GetError() + "); text is not drawn");
      return false;
    }
    ttfStarted = true;
    std::string looked;
    for (const auto& c : candidates) {
      if (!looked.empty()) looked += ", ";
      looked += c.regularPath;
      // With an error code, a path that cannot be examined counts as no file instead of throwing.
      std::error_code ec;
      if (!std::filesystem::is_regular_file(c.regularPath, ec)) continue;
      // Opening face 0 proves the file usable. Other faces are first opened in Get and can still
      // fail there.
      TTF_Font* probe = TTF_OpenFontIndex(c.regularPath.c_str(), 16, 0);
      if (!probe) continue;
      TTF_CloseFont(probe);
      chosen = c;
      if (!c.boldPath.empty() && std::filesystem::is_regular_file(c.boldPath, ec)) {
        // If the bold file does not open, boldFileWorks stays false and Get synthesises bold from
        // the regular file.
        if (TTF_Font* bold = TTF_OpenFontIndex(c.boldPath.c_str(), 16, 0)) {
          TTF_CloseFont(bold);
          boldFileWorks = true;
        }
      }
      return true;
    }
    Log::Error("Text: no font found (looked for " + (looked.empty() ? std::string("nothing") : looked) +
               "); text is not drawn");
    return false;
  }

  TTF_Font* Get(int size, bool bold, FontFace face) {
    if (!Start() || size <= 0) return nullptr;
    // Larger requests are served at 1024, so a request for 2000 returns the metrics of 1024.
    size = std::min(size, 1024);
    int faceIndex = chosen.hasLanguageFaces ? static_cast<int>(face) : 0;
    bool boldFile = bold && boldFileWorks;
    // One font object per face and weight, set to the size asked for: opening a face of a large
    // collection costs far more than changing its size, and text fitting tries many sizes.
    for (auto it = open.begin(); it != open.end(); ++it)
      if (it->bold == bold && it->face == faceIndex) {
        if (it->size != size) {
          if (TTF_SetFontSize(it->font, size) != 0) {
            Log::Warning("Text: could not set face " + std::to_string(faceIndex) + " to " + std::to_string(size) +
                         " pixels: " + TTF_GetError());
            return nullptr;
          }
          // Recorded only after the resize succeeded, so a failed one is tried again at the next
          // request.
          it->size = size;
        }
        // splice relinks the node without copying it, making this entry the last to be evicted.
        open.splice(open.begin(), open, it);
        return open.front().font;
      }
    const std::string& path = boldFile ? chosen.boldPath : chosen.regularPath;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, faceIndex);
    if (!font) {
      Log::Warning("Text: could not open face " + std::to_string(faceIndex) + " of " + path + ": " + TTF_GetError());
      return nullptr;
    }
    // A real bold file is left unstyled, or its glyphs would be thickened twice.
    if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open.push_front({bold, faceIndex, size, font});
    // The new font is at the front, so the one about to be returned is not closed. Five faces in
    // two weights make 10 entries, which fit within the limit of 12.
    while (open.size() > kMaxOpenFonts) {
      TTF_CloseFont(open.back().font);
      open.pop_back();
    }
    return font;
  }
};

FontLibrary::FontLibrary(std::vector<FontCandidate> candidates) : _impl(std::make_unique<Impl>()) {
  _impl->candidates = std::move(candidates);
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

bool FontLibrary::Available() { return _impl->Start(); }


std::string FontLibrary::FontPath() { return Available() ? _impl->chosen.regularPath : std::string(); }

int FontLibrary::LineSkip(int pixelSize, bool bold, FontFace face) {
  TTF_Font* font = _impl->Get(pixelSize, bold, face);
  return font ? TTF_FontLineSkip(font) : 0;
}

int FontLibrary::LineHeight(int pixelSize, bool bold, FontFace face) {
  TTF_Font* font = _impl->Get(pixelSize, bold, face);
  return font ? TTF_FontHeight(font) : 0;
}

int FontLibrary::MeasureWidth(std::string_view utf8, int pixelSize, bool bold, FontFace face) {
  if (utf8.empty()) return 0;
  TTF_Font* font = _impl->Get(pixelSize, bold, face);
  if (!font) return 0;
  // SDL_ttf reads up to a terminating zero, which a string_view does not guarantee, hence the
  // copy.
  std::string text(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool FontLibrary::RenderLine(std::string_view utf8, int pixelSize, bool bold, FontFace face, GlyphBitmap& out) {
  // Cleared first, so every failure leaves an empty bitmap and not the previous line.
  out = {};
  if (utf8.empty()) return false;
  TTF_Font* font = _impl->Get(pixelSize, bold, face);
  if (!font) return false;
  std::string text(utf8);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return false;
  SDL_Surface* argb = surface;
  // The loop below reads 32-bit ARGB pixels. After a conversion only the new surface is left to
  // free, and a failed conversion has already released the old one.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return false;
  }
  out.width = argb->w;
  out.height = argb->h;
  out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height; ++y) {
    // Rows are found by pitch in bytes, because a surface row may be padded beyond width × 4.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    // Alpha is the top byte of the packed value: 0x80FFFFFF gives 128, about half coverage.
    for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

std::u32string FontLibrary::MissingGlyphs(std::string_view utf8, FontFace face) {
  std::u32string missing;
  // Any valid size would do, since whether a glyph exists does not depend on it. Only the regular
  // weight is checked.
  TTF_Font* font = _impl->Get(16, false, face);
  for (size_t i = 0; i < utf8.size(); i += CodePointLength(utf8, i)) {
    const char32_t c = DecodeCodePoint(utf8, i);
    if (c < 0x20 || c == 0x7F) continue;
    bool provided = font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    // Each missing character is listed once, in order of first appearance.
    if (!provided && missing.find(c) == std::u32string::npos) missing += c;
  }
  return missing;
}

int FontLibrary::FaceIndex(FontFace face) { return Available() && _impl->chosen.hasLanguageFaces ? static_cast<int>(face) : 0; }

size_t FontLibrary::OpenFontCount() const { return _impl->open.size(); }

}  // namespace Engine
