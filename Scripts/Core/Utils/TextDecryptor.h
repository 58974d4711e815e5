#pragma once
// Decoding of the encrypted texts the game ships (language files), and the settings they are made
// with.
//
// Settings (the language files in assets/ were made with the default pass phrase and these fixed
// values; files made with other values do not decrypt):
//   pass phrase  environment variable UNSPOOL_TEXT_PASSPHRASE when set and not empty, otherwise the
//                built-in default. It is the only secret input; it is never logged or printed.
//   salt         16 bytes, hex 2ac58299f27535ab9d896668aaae22aa
//   vector (IV)  16 bytes, hex 1ad73ac1b0020db21a9afe48f896d924
//   key          PBKDF2-HMAC-SHA1(UTF-8 pass phrase, salt, 10000 iterations) -> 32 bytes, the
//                AES-256 key; derived at run time, never stored.
//   cipher       AES-256-CBC with PKCS7 padding; ciphertext carried as one line of Base64.
#include <cstddef>
#include <string>
#include <string_view>

#include "Engine/crypto/Bytes.h"

namespace Core::Utils {

class TextDecryptor {
public:
  TextDecryptor() = delete;

  static constexpr const char* PassPhraseVariable = "UNSPOOL_TEXT_PASSPHRASE";
  static constexpr int Iterations = 10000;
  static constexpr size_t KeySize = 32;

  // The pass phrase in use (see the settings above).
  static std::string password();
  // The fixed 16-byte salt and vector.
  static const Engine::Bytes& Salt();
  static const Engine::Bytes& Iv();
  // The AES key of `passPhrase` with the fixed salt; empty if derivation failed.
  static Engine::Bytes DeriveKey(std::string_view passPhrase);

  enum class Failure { None, NotBase64, Crypto, Other };
  struct Decoded {
    Failure failure = Failure::Other;
    std::string text;     // the plaintext, when ok()
    std::string message;  // why not, when !ok(); never holds key material
    bool ok() const { return failure == Failure::None; }
  };

  // Base64-decodes and decrypts one text with `key` and the fixed vector. The plaintext must be
  // valid UTF-8: CBC has no integrity check, so a wrong key that happens to leave valid padding
  // (about 1 in 256) is caught here as a Crypto failure instead of passing garbage on.
  static Decoded Decrypt(std::string_view base64, const Engine::Bytes& key);
  // The inverse: AES-256-CBC with `key` and the fixed vector, as one line of Base64. Empty when the
  // key is not 32 bytes.
  static std::string Encrypt(std::string_view plaintext, const Engine::Bytes& key);

  // Decodes one whole text with the key of password(). Never throws; on failure it answers an
  // error text by kind: not Base64 -> exactly "1 error"; a cryptographic failure (wrong key, bad
  // padding, not whole 16-byte blocks, plaintext that is not UTF-8) -> "2 error" directly followed
  // by the message; anything else -> "3 error " followed by the message.
  static std::string DecryptText(const std::string& encryptedText);
};

}  // namespace Core::Utils
