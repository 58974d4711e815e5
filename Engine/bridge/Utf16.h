#pragma once
// UTF-8 <-> UTF-16 for text that crosses into a JVM. JNI's own "UTF" functions use modified
// UTF-8 (NUL as two bytes, characters beyond U+FFFF as two 3-byte surrogates), so the bridge
// converts through UTF-16 instead. Malformed input (bad UTF-8, lone surrogates) becomes U+FFFD.
#include <string>
#include <string_view>

namespace Engine {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace Engine
