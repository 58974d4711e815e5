#pragma once
// Splitting text into lines that fit a width. Lines break at "\n", after spaces, and between
// characters of scripts written without spaces (Chinese, Japanese, and Korean syllables when a
// word does not fit); a closing mark (。、，」 …) stays with the character before it. A word
// wider than the whole line is cut between characters. Spaces where a line breaks are dropped.
// The measure function gives the pixel width of a piece of text as the font shapes it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLine {
  std::string text;
  int width = 0;  // pixels, as measured
};

using TextMeasure = std::function<int(std::string_view)>;

// `wrapWidth` <= 0: no wrapping, only the explicit line breaks.
std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const TextMeasure& measure);

// Number of characters (code points) in UTF-8 text; bytes that are not valid UTF-8 count one each.
size_t CodePointCount(std::string_view utf8);
// Byte length of the code point starting at `utf8[at]` (1 for a broken byte).
size_t CodePointLength(std::string_view utf8, size_t at);
// The code point starting at `utf8[at]` (U+FFFD for a broken sequence).
char32_t DecodeCodePoint(std::string_view utf8, size_t at);

}  // namespace Engine
