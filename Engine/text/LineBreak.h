#pragma once
// Splitting text into lines that fit a width. Lines break at "\n" and where the Unicode
// line-breaking rules (UAX #14, through libunibreak) allow: after spaces, between characters of
// scripts written without spaces, never before a closing mark (。、，」 …) or after an opening one.
// Of the allowed places, a break after a space or punctuation, then at the end of a Japanese
// phrase, is taken over a later one inside a word, as long as the line stays at least half as
// full. A word wider than the whole line is cut between characters (the line says so). Spaces
// where a line breaks are dropped.
// The measure function gives the pixel width of a piece of text as the font shapes it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct TextLine {
  std::string text;
  int width = 0;     // pixels, as measured
  bool cut = false;  // it ends inside a word that was wider than the whole line
};

using TextMeasure = std::function<int(std::string_view)>;

// `wrapWidth` <= 0: no wrapping, only the explicit line breaks.
std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const TextMeasure& measure);

// Number of characters (code points) in UTF-8 text; bytes that are not valid UTF-8 count one each.
size_t CodePointCount(std::string_view utf8);
// Byte length of the code point starting at `utf8[at]` (1 for a malformed byte, 0 at the end).
size_t CodePointLength(std::string_view utf8, size_t at);
// The code point starting at `utf8[at]` (U+FFFD for a broken sequence).
char32_t DecodeCodePoint(std::string_view utf8, size_t at);

}  // namespace Engine
