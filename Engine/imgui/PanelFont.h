#pragma once
// The immediate-mode panels' font in Dear ImGui's atlas (of the current library context): the
// program's font file (FontLibrary) in the face of the interface language, with the common
// simplified Chinese characters, the status marks and every character of the texts the panels
// have shown. ImGui draws only what its atlas holds, and the atlas is made between frames: a
// character first seen in a frame is in the atlas from the next frame on.
#include <set>
#include <string_view>

#include <imgui.h>

namespace Engine {

class PanelFont {
public:
  // Takes note of the characters of a text a panel shows.
  void Note(std::string_view utf8);
  // Characters were noted that the atlas does not hold yet.
  bool NeedsBuild() const { return _pending; }
  // Remakes the atlas with every character noted so far (the library's own font when the
  // program has none).
  void Build();
  // Every character of `utf8` (control characters aside) has its glyph in the built atlas.
  bool Has(std::string_view utf8) const;

private:
  bool HasCharacter(char32_t c) const;
  std::set<char32_t> _noted;
  ImVector<ImWchar> _ranges;  // the atlas reads them while it builds
  bool _pending = true;
};

}  // namespace Engine
