#pragma once
// UTF-8 validation for decrypted text (RFC 3629): rejects stray continuation bytes, truncated
// sequences, overlong forms, UTF-16 surrogates (U+D800..U+DFFF) and code points above U+10FFFF.
#include <string_view>

namespace Engine {

bool IsValidUtf8(std::string_view text);

}  // namespace Engine
