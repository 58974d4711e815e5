#include "Engine/crypto/Pbkdf2.h"

// The SHA-1 functions are marked deprecated in OpenSSL 3 in favour of EVP; they remain supported
// and cost a few kilobytes where EVP pulls in the provider machinery (see AesCbc.cpp).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <limits>

namespace Engine {
namespace {

constexpr size_t kBlock = SHA_CBLOCK;           // 64
constexpr size_t kDigest = SHA_DIGEST_LENGTH;   // 20

// HMAC-SHA1 (RFC 2104) with the key's inner and outer states computed once.
class HmacSha1 {
public:
  explicit HmacSha1(std::string_view key) {
    unsigned char block[kBlock] = {};
    if (key.size() > kBlock) {
      // Not the one-shot SHA1(): in OpenSSL 3 it goes through EVP.
      SHA_CTX ctx;
      SHA1_Init(&ctx);
      SHA1_Update(&ctx, key.data(), key.size());
      SHA1_Final(block, &ctx);
      OPENSSL_cleanse(&ctx, sizeof ctx);
    } else {
      std::copy(key.begin(), key.end(), block);
    }
    unsigned char pad[kBlock];
    for (size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x36;
    SHA1_Init(&_inner);
    SHA1_Update(&_inner, pad, kBlock);
    for (size_t i = 0; i < kBlock; ++i) pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&_outer);
    SHA1_Update(&_outer, pad, kBlock);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
  }
  ~HmacSha1() {
    OPENSSL_cleanse(&_inner, sizeof _inner);
    OPENSSL_cleanse(&_outer, sizeof _outer);
  }
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;

  // out = HMAC(key, first || second)
  void Mac(const unsigned char* first, size_t firstSize, const unsigned char* second, size_t secondSize,
           unsigned char out[kDigest]) const {
    SHA_CTX ctx = _inner;
    SHA1_Update(&ctx, first, firstSize);
    if (secondSize) SHA1_Update(&ctx, second, secondSize);
    unsigned char innerDigest[kDigest];
    SHA1_Final(innerDigest, &ctx);
    ctx = _outer;
    SHA1_Update(&ctx, innerDigest, kDigest);
    SHA1_Final(out, &ctx);
    OPENSSL_cleanse(innerDigest, sizeof innerDigest);
    OPENSSL_cleanse(&ctx, sizeof ctx);
  }

private:
  SHA_CTX _inner;
  SHA_CTX _outer;
};

}  // namespace

Bytes Pbkdf2HmacSha1(std::string_view password, const Bytes& salt, int iterations, size_t keyLength) {
  constexpr size_t kIntMax = static_cast<size_t>(std::numeric_limits<int>::max());
  if (iterations < 1 || keyLength == 0 || keyLength > kIntMax || password.size() > kIntMax || salt.size() > kIntMax)
    return {};
  HmacSha1 hmac(password);
  Bytes key(keyLength);
  unsigned char u[kDigest], t[kDigest];
  // Block i of the key: T_i = U_1 ^ ... ^ U_c with U_1 = HMAC(salt || INT(i)), U_j = HMAC(U_{j-1}).
  for (uint32_t index = 1, done = 0; done < keyLength; ++index) {
    const unsigned char counter[4] = {static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
                                      static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    hmac.Mac(salt.data(), salt.size(), counter, sizeof counter, u);
    std::copy(u, u + kDigest, t);
    for (int j = 1; j < iterations; ++j) {
      hmac.Mac(u, kDigest, nullptr, 0, u);
      for (size_t b = 0; b < kDigest; ++b) t[b] ^= u[b];
    }
    const size_t take = std::min(kDigest, keyLength - done);
    std::copy(t, t + take, key.begin() + static_cast<std::ptrdiff_t>(done));
    done += static_cast<uint32_t>(take);
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(t, sizeof t);
  return key;
}

}  // namespace Engine
