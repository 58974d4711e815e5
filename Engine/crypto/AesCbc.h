#pragma once
// AES-256 in CBC mode with PKCS7 padding, on OpenSSL's AES block functions.
//
// CBC carries no integrity check: a wrong key is noticed only when the padding of the last block
// happens to be invalid, which misses about 1 wrong key in 256. Callers that must tell a wrong
// key from a right one check the plaintext as well (its encoding and its format).
#include <string>
#include <string_view>

#include "Engine/crypto/Bytes.h"

namespace Engine {

enum class CipherError {
  None,
  BadKeyOrIv,      // the key is not 32 bytes or the vector not 16
  NotWholeBlocks,  // the ciphertext is empty or not a whole number of 16-byte blocks
  BadPadding,      // the last block's padding is invalid: wrong key or damaged ciphertext
  Internal,        // OpenSSL refused for another reason
};

struct CipherResult {
  CipherError error = CipherError::Internal;
  Bytes data;           // ciphertext or plaintext, when ok()
  std::string message;  // a readable reason, when !ok(); never contains key material
  bool ok() const { return error == CipherError::None; }
};

constexpr size_t kAesBlockSize = 16;
constexpr size_t kAes256KeySize = 32;

CipherResult Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, std::string_view plaintext);
CipherResult Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& ciphertext);

}  // namespace Engine
