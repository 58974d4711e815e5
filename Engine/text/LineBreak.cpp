#include "Engine/text/LineBreak.h"

namespace Engine {

size_t CodePointLength(std::string_view s, size_t at) {
  if (at >= s.size()) return 0;
  auto b = static_cast<unsigned char>(s[at]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (at + len > s.size()) return 1;
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 1;
  return len;
}

char32_t DecodeCodePoint(std::string_view s, size_t at) {
  size_t len = CodePointLength(s, at);
  if (len == 0) return 0;
  auto b = static_cast<unsigned char>(s[at]);
  if (len == 1) return b < 0x80 ? b : 0xFFFD;
  char32_t cp = b & (0xFF >> (len + 1));
  for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
  return cp;
}

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++n;
  return n;
}

namespace {

// Scripts written without spaces between words: a line may break before and after each character.
bool BreaksAroundEachCharacter(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // CJK radicals, punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// Marks that must not start a line.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：': case U'；':
    case U'）': case U'」': case U'』': case U'】': case U'〉': case U'》': case U'ー': case U'…':
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ':
    case U'!': case U'?': case U',': case U'.': case U':': case U';': case U')': case U']': case U'}':
      return true;
    default:
      return false;
  }
}

// Marks that must not end a line.
bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'（': case U'「': case U'『': case U'【': case U'〈': case U'《': case U'(': case U'[': case U'{':
      return true;
    default:
      return false;
  }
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
  // Byte offsets where a line may end (the break goes before the character at that offset).
  std::vector<size_t> breaks;
  char32_t prev = 0;
  for (size_t i = 0; i < para.size(); i += CodePointLength(para, i)) {
    char32_t c = DecodeCodePoint(para, i);
    if (i > 0) {
      bool allowed = (prev == U' ' && c != U' ') ||
                     ((BreaksAroundEachCharacter(prev) || BreaksAroundEachCharacter(c)) && c != U' ');
      if (allowed && !NoBreakBefore(c) && !NoBreakAfter(prev)) breaks.push_back(i);
    }
    prev = c;
  }
  breaks.push_back(para.size());

  size_t start = 0;
  while (start < para.size()) {
    std::string_view rest = para.substr(start);
    if (measure(TrimRight(rest)) <= wrapWidth) {
      std::string_view line = TrimRight(rest);
      out.push_back({std::string(line), measure(line)});
      return;
    }
    // The furthest break opportunity that still fits.
    size_t best = 0;
    for (size_t b : breaks) {
      if (b <= start) continue;
      std::string_view piece = TrimRight(para.substr(start, b - start));
      if (measure(piece) <= wrapWidth)
        best = b;
      else
        break;
    }
    if (best == 0) {
      // Nothing fits: cut the word between characters, at least one character a line.
      size_t end = start + CodePointLength(para, start);
      for (size_t i = end; i < para.size(); i += CodePointLength(para, i)) {
        size_t next = i + CodePointLength(para, i);
        if (measure(para.substr(start, next - start)) > wrapWidth) break;
        end = next;
      }
      best = end;
    }
    std::string_view line = TrimRight(para.substr(start, best - start));
    out.push_back({std::string(line), measure(line)});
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
