/*
 * Collects the characters of panel texts and bakes them into Dear ImGui's atlas. Note only adds to
 * the noted set and may raise the pending flag; Build makes the atlas from that set and lowers the
 * flag, so a caller polls NeedsBuild and builds between frames. The code works on the current
 * ImGui context, which has to exist first.
 */
#include "Engine/imgui/PanelFont.h"

#include <string>

#include "Engine/core/Log.h"
#include "Engine/text/FontLibrary.h"
#include "Engine/text/LineBreak.h"

namespace Engine {
namespace {

constexpr float kPixelSize = 18.0f;

template <class Each>
void ForEachCharacter(std::string_view utf8, Each each) {
  for (size_t i = 0; i < utf8.size(); i += CodePointLength(utf8, i)) {
    const char32_t c = DecodeCodePoint(utf8, i);
    if (c >= 0x20 && c != 0x7F) each(c);
  }
}

}  // namespace

void PanelFont::Note(std::string_view utf8) {
  ForEachCharacter(utf8, [this](char32_t c) {
    // Asked for once: a character the file lacks stays missing after a build.
    if (_noted.insert(c).second && !HasCharacter(c)) _pending = true;
  });
}

void PanelFont::Build() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
  builder.AddText("✓✗⚠…×");
  // With a 16-bit ImWchar the cast would turn U+1F600 into U+F600, so higher characters are left
  // out.
  for (char32_t c : _noted)
    if (c <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c));
  // BuildRanges appends, so without the clear an old list's closing zero would hide the new
  // ranges.
  _ranges.clear();
  builder.BuildRanges(&_ranges);
  FontLibrary& fonts = FontLibrary::Shared();
  const std::string path = fonts.FontPath();
  ImFontConfig config;
  config.FontNo = fonts.FaceIndex(fonts.CurrentFace());
  if (path.empty() || !io.Fonts->AddFontFromFileTTF(path.c_str(), kPixelSize, &config, _ranges.Data)) {
    Log::Warning("ImGuiOverlay: no font file found, panels use the built-in font");
    io.Fonts->AddFontDefault();
  }
  io.Fonts->Build();
  _pending = false;
}

bool PanelFont::HasCharacter(char32_t c) const {
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (!atlas->IsBuilt() || atlas->Fonts.empty() || c > 0xFFFF) return false;
  // A lookup with fallback would return the substitute glyph and hide that the character is
  // missing.
  return atlas->Fonts[0]->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

bool PanelFont::Has(std::string_view utf8) const {
  bool all = true;
  ForEachCharacter(utf8, [&](char32_t c) { all = all && HasCharacter(c); });
  return all;
}

}  // namespace Engine
