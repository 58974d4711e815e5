#pragma once
// Password-based key derivation (PBKDF2 of RFC 2898 / RFC 8018) with HMAC-SHA1.
#include <cstddef>
#include <string_view>

#include "Engine/crypto/Bytes.h"

namespace Engine {

// `keyLength` bytes derived from the password's bytes (pass UTF-8 text as it is) and the salt.
// Empty when the iteration count is below 1, the length is 0 or OpenSSL refuses.
Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t keyLength);

}  // namespace Engine
