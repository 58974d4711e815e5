// The one UTF-8 reader: what the text layout counts and draws for well-formed and malformed
// bytes, and that the check of decrypted text and the bridge's conversion agree with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/bridge/Utf16.h"
#include "Engine/text/LineBreak.h"
#include "Engine/text/Utf8.h"

namespace {

struct Case {
  const char* what;
  std::string bytes;
  std::u32string characters;  // as the text layout reads them, one per character or malformed byte
};

TEST(Utf8Test, EveryReaderTakesTheSameCharacters) {
  const std::vector<Case> cases = {
      {"ascii", "ab", U"ab"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"é中😀"},
      {"the largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
      {"cut short at the end", "\xE4\xB8", U"\uFFFD\uFFFD"},
      {"cut short before ascii", "\xE4z", U"\uFFFDz"},
      {"overlong NUL", std::string("\xC0\x80", 2), U"\uFFFD\uFFFD"},
      {"overlong slash", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"a UTF-16 surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"bytes no character starts with", "\xFE\xFF", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    std::u32string read;
    for (size_t at = 0; at < c.bytes.size(); at += Engine::CodePointLength(c.bytes, at)) read += Engine::DecodeCodePoint(c.bytes, at);
    EXPECT_EQ(read, c.characters) << c.what;
    EXPECT_EQ(Engine::CodePointCount(c.bytes), c.characters.size()) << c.what;
    const bool valid = c.characters.find(U'\uFFFD') == std::u32string::npos;
    EXPECT_EQ(Engine::IsValidUtf8(c.bytes), valid) << c.what;
    // The bridge hands the JVM the same characters.
    std::string back;
    for (char32_t ch : c.characters) Engine::AppendUtf8(back, ch);
    EXPECT_EQ(Engine::Utf16ToUtf8(Engine::Utf8ToUtf16(c.bytes)), back) << c.what;
  }
}

TEST(Utf8Test, TheEndOfTheTextTakesNothing) {
  EXPECT_EQ(Engine::CodePointLength("ab", 2), 0u);
  EXPECT_EQ(Engine::DecodeUtf8("ab", 5).length, 0u);
  EXPECT_EQ(Engine::CodePointCount(""), 0u);
}

}  // namespace
