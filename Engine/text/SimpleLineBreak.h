#pragma once
// Line-break opportunities by a small subset of the Unicode line-breaking rules (UAX #14), for
// builds without libunibreak (the browser build). It knows the classes that the game's texts use:
// spaces, hard line breaks, CJK ideographs, kana and Hangul (a break is allowed between two of
// them, small kana included), closing punctuation and iteration marks (no break before), opening punctuation (no break
// after) and hyphens (a break after, not before a digit). Everything else is a letter or a digit
// (no break inside a run of them).
#include <string_view>
#include <vector>

namespace Engine {

enum class SimpleBreak : char { Must = 0, Allow = 1, None = 2, InsideChar = 3 };

// One mark per byte of `utf8`: the mark after the last byte of each character says whether a
// line may end there; the other bytes of a character are InsideChar. The last character is
// always Must (the end of the text), as libunibreak marks it.
std::vector<SimpleBreak> SimpleLineBreaks(std::string_view utf8);

}  // namespace Engine
