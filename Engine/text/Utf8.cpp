/*
 * Wraps utfcpp so that decoding malformed bytes gives a marked result instead of an exception, and
 * text can be walked by adding `length`.
 */
#include "Engine/text/Utf8.h"

#include <utf8.h>

namespace Engine {

Utf8Char DecodeUtf8(std::string_view text, size_t at) {
  Utf8Char out;
  if (at >= text.size()) return out;
  auto it = text.begin() + static_cast<std::ptrdiff_t>(at);
  try {
    out.codePoint = static_cast<char32_t>(utf8::next(it, text.end()));
    out.length = static_cast<size_t>(it - text.begin()) - at;
    out.valid = true;
  } catch (const utf8::exception&) {
    // One byte, not zero, so a loop that advances by `length` cannot stall here.
    out.codePoint = 0xFFFD;
    out.length = 1;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

void AppendUtf8(std::string& out, char32_t codePoint) { utf8::unchecked::append(static_cast<uint32_t>(codePoint), std::back_inserter(out)); }

}  // namespace Engine
