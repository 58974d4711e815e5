#include "Engine/crypto/AesCbc.h"

// The block functions are marked deprecated in OpenSSL 3 in favour of EVP; they remain supported.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>

#include <cstring>
#include <limits>

namespace Engine {

namespace {

CipherResult Failure(CipherError error, std::string message) {
  CipherResult result;
  result.error = error;
  result.message = std::move(message);
  return result;
}

std::string KeyIvProblem(const Bytes& key, const Bytes& iv) {
  if (key.size() != kAes256KeySize) return "AES-256 needs a 32-byte key, got " + std::to_string(key.size()) + " bytes";
  if (iv.size() != kAesBlockSize) return "AES-CBC needs a 16-byte vector, got " + std::to_string(iv.size()) + " bytes";
  return {};
}

// Wipes the expanded key schedule when it goes out of scope.
struct KeySchedule {
  AES_KEY key;
  ~KeySchedule() { OPENSSL_cleanse(&key, sizeof key); }
};

// One whole encryption or decryption on OpenSSL's block functions. They cost a few kilobytes
// where the EVP interface pulls in the provider machinery (over a megabyte in the browser build);
// the padding is done here. On decryption an invalid last block is a padding error.
CipherResult Run(bool encrypt, const Bytes& key, const Bytes& iv, const unsigned char* input, size_t size) {
  KeySchedule schedule;
  int setUp = encrypt ? AES_set_encrypt_key(key.data(), 256, &schedule.key)
                      : AES_set_decrypt_key(key.data(), 256, &schedule.key);
  if (setUp != 0) return Failure(CipherError::Internal, "could not set up AES-256-CBC");
  unsigned char vector[kAesBlockSize];
  std::memcpy(vector, iv.data(), kAesBlockSize);

  CipherResult result;
  if (encrypt) {
    // PKCS7: 1 to 16 bytes, each holding the count; a whole block when the text fills its last one.
    const size_t pad = kAesBlockSize - size % kAesBlockSize;
    Bytes padded(input, input + size);
    padded.insert(padded.end(), pad, static_cast<unsigned char>(pad));
    result.data.resize(padded.size());
    AES_cbc_encrypt(padded.data(), result.data.data(), padded.size(), &schedule.key, vector, AES_ENCRYPT);
    SecureWipe(padded);
  } else {
    result.data.resize(size);
    AES_cbc_encrypt(input, result.data.data(), size, &schedule.key, vector, AES_DECRYPT);
    const size_t pad = result.data.back();
    bool valid = pad >= 1 && pad <= kAesBlockSize;
    for (size_t i = 0; valid && i < pad; ++i) valid = result.data[size - 1 - i] == pad;
    if (!valid) {
      SecureWipe(result.data);
      return Failure(CipherError::BadPadding, "the padding is invalid (wrong key or damaged text)");
    }
    result.data.resize(size - pad);
  }
  result.error = CipherError::None;
  return result;
}

}  // namespace

CipherResult Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, std::string_view plaintext) {
  if (auto problem = KeyIvProblem(key, iv); !problem.empty()) return Failure(CipherError::BadKeyOrIv, problem);
  if (plaintext.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - kAesBlockSize)
    return Failure(CipherError::Internal, "the text is too long to encrypt in one piece");
  return Run(true, key, iv, reinterpret_cast<const unsigned char*>(plaintext.data()), plaintext.size());
}

CipherResult Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& ciphertext) {
  if (auto problem = KeyIvProblem(key, iv); !problem.empty()) return Failure(CipherError::BadKeyOrIv, problem);
  if (ciphertext.empty()) return Failure(CipherError::NotWholeBlocks, "the ciphertext is empty");
  if (ciphertext.size() % kAesBlockSize != 0)
    return Failure(CipherError::NotWholeBlocks, "the ciphertext length " + std::to_string(ciphertext.size()) +
                                                    " is not a whole number of 16-byte blocks");
  if (ciphertext.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - kAesBlockSize)
    return Failure(CipherError::Internal, "the ciphertext is too long to decrypt in one piece");
  return Run(false, key, iv, ciphertext.data(), ciphertext.size());
}

}  // namespace Engine
