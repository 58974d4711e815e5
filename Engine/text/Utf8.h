#pragma once
// The one UTF-8 reader of the program (on utfcpp), for the text layout, the check of decrypted
// text and the host bridge. Valid UTF-8 is RFC 3629's: a stray continuation byte, a truncated
// sequence, an overlong form, a UTF-16 surrogate (U+D800..U+DFFF) or a code point above U+10FFFF
// is malformed.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

struct Utf8Char {
  char32_t codePoint = 0;  // U+FFFD where the bytes are malformed
  size_t length = 0;       // bytes taken: the sequence's, or 1 for a malformed byte; 0 at the end
  bool valid = false;
};

// The character starting at byte `at`. A malformed sequence takes one byte, so the next
// well-formed character after it is not lost.
Utf8Char DecodeUtf8(std::string_view text, size_t at);
// Whether the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view text);
// Appends `codePoint` (a valid code point, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Engine
