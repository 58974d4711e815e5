#include "Engine/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <limits>

namespace Engine {

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t keyLength) {
  constexpr size_t kIntMax = static_cast<size_t>(std::numeric_limits<int>::max());
  if (iterations < 1 || keyLength == 0 || keyLength > kIntMax || password.size() > kIntMax || salt.size() > kIntMax)
    return {};
  Bytes key(keyLength);
  int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(keyLength),
                             key.data());
  if (ok != 1) {
    SecureWipe(key);
    return {};
  }
  return key;
}

}  // namespace Engine
