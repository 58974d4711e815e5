#include "Engine/crypto/AesCbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace Engine {

namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherResult Failure(CipherError error, std::string message) {
  // Leave nothing in OpenSSL's per-thread error queue for an unrelated caller to trip over.
  ERR_clear_error();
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

// Runs one whole encryption or decryption. On decryption a failing final step is a padding error.
CipherResult Run(bool encrypt, const Bytes& key, const Bytes& iv, const unsigned char* input, size_t size) {
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Failure(CipherError::Internal, "could not create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return Failure(CipherError::Internal, "could not set up AES-256-CBC");
  // PKCS7 padding is OpenSSL's default; set it anyway so the contract is visible here.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);

  CipherResult result;
  result.data.resize(size + kAesBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), result.data.data(), &written, input, static_cast<int>(size)) != 1)
    return Failure(CipherError::Internal, "the cipher refused its input");
  int last = 0;
  if (EVP_CipherFinal_ex(ctx.get(), result.data.data() + written, &last) != 1) {
    SecureWipe(result.data);
    if (encrypt) return Failure(CipherError::Internal, "the cipher could not finish");
    return Failure(CipherError::BadPadding, "the padding is invalid (wrong key or damaged text)");
  }
  result.data.resize(static_cast<size_t>(written + last));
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
