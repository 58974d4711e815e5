#include "Engine/text/SimpleLineBreak.h"

#include "Engine/text/LineBreak.h"

namespace Engine {
namespace {

enum class Kind { Letter, Space, Hard, Ideographic, Closing, Opening, Hyphen, Digit };

// Iteration and sound marks and the middle dot: no line starts with them. (Small kana and the
// prolonged sound mark are conditional starters that the default rules treat as ideographs.)
bool IsNonStarterMark(char32_t c) {
  switch (c) {
    case U'々': case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ': case U'・': case U'゛': case U'゜':
      return true;
    default:
      return false;
  }
}

Kind KindOf(char32_t c) {
  switch (c) {
    case U' ': case U'\t': return Kind::Space;
    case U'\n': case U'\r': return Kind::Hard;
    case U'-': return Kind::Hyphen;
    // The slash, as the closing marks: no line starts with it ("12 / 3"), nor does a digit after it.
    case U'/':
    case U')': case U']': case U'}': case U'!': case U'?': case U',': case U'.': case U':': case U';': case U'%':
    case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；': case U'」':
    case U'』': case U'）': case U'】': case U'〉': case U'》': case U'〕': case U'］': case U'｝': case U'〜':
    case U'～': case U'…': case U'％':
      return Kind::Closing;
    case U'(': case U'[': case U'{': case U'「': case U'『': case U'（': case U'【': case U'〈': case U'《':
    case U'〔': case U'［': case U'｛':
      return Kind::Opening;
    default: break;
  }
  if (c >= U'0' && c <= U'9') return Kind::Digit;
  if (IsNonStarterMark(c)) return Kind::Closing;
  if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
      (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF))
    return Kind::Ideographic;
  return Kind::Letter;
}

bool MayBreakBetween(Kind before, Kind after) {
  if (after == Kind::Space || after == Kind::Closing || after == Kind::Hard) return false;
  if (before == Kind::Opening) return false;
  if (before == Kind::Space) return true;
  if (before == Kind::Ideographic || after == Kind::Ideographic) return true;
  if (before == Kind::Hyphen) return after == Kind::Letter;
  if (before == Kind::Closing) return after != Kind::Hyphen && after != Kind::Digit && after != Kind::Letter;
  return false;
}

}  // namespace

std::vector<SimpleBreak> SimpleLineBreaks(std::string_view utf8) {
  std::vector<SimpleBreak> marks(utf8.size(), SimpleBreak::InsideChar);
  size_t lastEnd = 0;  // one past the last byte of the previous character
  bool havePrevious = false;
  Kind previous = Kind::Letter;
  for (size_t i = 0; i < utf8.size(); i += CodePointLength(utf8, i)) {
    Kind kind = KindOf(DecodeCodePoint(utf8, i));
    if (havePrevious)
      marks[lastEnd - 1] = previous == Kind::Hard ? SimpleBreak::Must
                           : MayBreakBetween(previous, kind) ? SimpleBreak::Allow
                                                             : SimpleBreak::None;
    previous = kind;
    havePrevious = true;
    lastEnd = i + CodePointLength(utf8, i);
  }
  if (havePrevious) marks[lastEnd - 1] = SimpleBreak::Must;
  return marks;
}

}  // namespace Engine
