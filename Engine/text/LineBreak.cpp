#include "Engine/text/LineBreak.h"
#include "Engine/text/Utf8.h"

#if defined(__EMSCRIPTEN__)
#include "Engine/text/SimpleLineBreak.h"
#else
#include <linebreak.h>
#endif

#include <mutex>

namespace Engine {

size_t CodePointLength(std::string_view s, size_t at) { return DecodeUtf8(s, at).length; }

char32_t DecodeCodePoint(std::string_view s, size_t at) { return DecodeUtf8(s, at).codePoint; }

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++n;
  return n;
}

namespace {

// How good a place to end a line is, among the places the Unicode line-breaking rules allow:
// after a space or a clause's punctuation best, then where a Japanese phrase ends (kana of a
// particle or an ending followed by a kanji or katakana word), anything else last.
enum BreakQuality { kAnyBreak = 0, kPhraseBreak = 1, kWordBreak = 2 };

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

bool EndsClause(char32_t c) {
  switch (c) {
    case U' ': case U'\t': case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
    case U'!': case U'?': case U',': case U'.': case U':': case U';': case U'-': case U'—':
      return true;
    default:
      return false;
  }
}

BreakQuality QualityOf(char32_t before, char32_t after) {
  if (EndsClause(before)) return kWordBreak;
  if (IsHiragana(before) && !IsHiragana(after) && after != U'ー' && after >= 0x2E80) return kPhraseBreak;
  return kAnyBreak;
}

struct BreakAt {
  size_t offset;  // the line ends before the byte at this offset
  BreakQuality quality;
};

// The offsets where a line may end, by the Unicode line-breaking algorithm (UAX #14).
// The browser build has no libunibreak and uses the subset of those rules in SimpleLineBreak.h.
std::vector<BreakAt> BreakOpportunities(std::string_view para) {
#if defined(__EMSCRIPTEN__)
  std::vector<SimpleBreak> marks = SimpleLineBreaks(para);
  auto mayEnd = [&](size_t at) { return marks[at] == SimpleBreak::Allow || marks[at] == SimpleBreak::Must; };
#else
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
  std::vector<char> marks(para.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.data()), para.size(), nullptr, marks.data());
  auto mayEnd = [&](size_t at) { return marks[at] == LINEBREAK_ALLOWBREAK || marks[at] == LINEBREAK_MUSTBREAK; };
#endif
  std::vector<BreakAt> out;
  char32_t before = 0;
  for (size_t i = 0; i < para.size(); i += CodePointLength(para, i)) {
    if (i > 0) {
      if (mayEnd(i - 1))  // the mark after the last byte of the previous character
        out.push_back({i, QualityOf(before, DecodeCodePoint(para, i))});
    }
    before = DecodeCodePoint(para, i);
  }
  out.push_back({para.size(), kWordBreak});
  return out;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

void BreakParagraph(std::string_view para, int wrapWidth, const TextMeasure& measure, std::vector<TextLine>& out) {
  para = TrimRight(para);
  if (wrapWidth <= 0 || para.empty() || measure(para) <= wrapWidth) {
    out.push_back({std::string(para), para.empty() ? 0 : measure(para)});
    return;
  }
  const std::vector<BreakAt> breaks = BreakOpportunities(para);

  size_t start = 0;
  while (start < para.size()) {
    std::string_view rest = para.substr(start);
    if (measure(TrimRight(rest)) <= wrapWidth) {
      std::string_view line = TrimRight(rest);
      out.push_back({std::string(line), measure(line)});
      return;
    }
    // The furthest break opportunity that still fits, unless a better kind of break leaves the
    // line at least half as full: a word or phrase is kept whole where the width allows it.
    size_t best = 0;
    int bestWidth = 0;
    size_t byQuality[3] = {0, 0, 0};
    int widthByQuality[3] = {0, 0, 0};
    for (const BreakAt& b : breaks) {
      if (b.offset <= start) continue;
      std::string_view piece = TrimRight(para.substr(start, b.offset - start));
      int width = measure(piece);
      if (width > wrapWidth) break;
      best = b.offset;
      bestWidth = width;
      byQuality[b.quality] = b.offset;
      widthByQuality[b.quality] = width;
    }
    for (int q = kWordBreak; q > kAnyBreak && best != 0; --q)
      if (byQuality[q] != 0 && widthByQuality[q] * 2 >= bestWidth) {
        best = byQuality[q];
        break;
      }
    bool cut = false;
    if (best == 0) {
      // Nothing fits: cut the word between characters, at least one character a line.
      size_t end = start + CodePointLength(para, start);
      for (size_t i = end; i < para.size(); i += CodePointLength(para, i)) {
        size_t next = i + CodePointLength(para, i);
        if (measure(para.substr(start, next - start)) > wrapWidth) break;
        end = next;
      }
      best = end;
      cut = true;
    }
    std::string_view line = TrimRight(para.substr(start, best - start));
    out.push_back({std::string(line), measure(line), cut});
    std::string_view after = TrimLeft(para.substr(best));
    start = para.size() - after.size();
  }
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    BreakParagraph(para, wrapWidth, measure, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace Engine
