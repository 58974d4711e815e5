// Text conversion for the JVM boundary.
#include <gtest/gtest.h>

#include "Engine/bridge/Utf16.h"

namespace {

TEST(Utf16Test, WellFormedTextRoundTrips) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // Each pair is checked in both directions. The emoji is U+1F600: less 0x10000 that is 0xF600,
  // whose upper ten bits give 0xD83D and lower ten 0xDE00. The text with a zero byte needs its
  // length, 3, on both sides.
  const Case cases[] = {
      {"", u""},
      {"OnVideoReward", u"OnVideoReward"},
      {"é日本語", u"\u00e9\u65e5\u672c\u8a9e"},
      {"😀", u"\xd83d\xde00"},  // one character, two UTF-16 units
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff"},  // U+10FFFF, the last code point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Engine::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Engine::Utf16ToUtf8(c.utf16), c.utf8);
  }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  };
  // Every byte that cannot be decoded becomes its own U+FFFD, not one for the whole sequence: the
  // cut-off E6 97 gives two, F4 90 80 80 gives four. Valid characters around them survive, as the
  // "z" does.
  const Case cases[] = {
      {"stray continuation", "a\x80z", u"a\ufffdz"},
      {"truncated at the end", "a\xe6\x97", u"a\ufffd\ufffd"},
      {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
      {"encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Engine::Utf8ToUtf16(c.utf8), c.utf16);
  }
  EXPECT_EQ(Engine::Utf16ToUtf8(std::u16string(u"a\xd800z", 3)), "a\xef\xbf\xbdz");  // lone high surrogate
  EXPECT_EQ(Engine::Utf16ToUtf8(std::u16string(u"\xdc00", 1)), "\xef\xbf\xbd");     // lone low surrogate
}

}  // namespace
