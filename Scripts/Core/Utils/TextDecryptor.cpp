/*
 * Turns Base64 ciphertext into UTF-8 text and back, with one fixed salt and vector shared by both
 * directions. A pass phrase goes through DeriveKey to become the key that Decrypt and Encrypt
 * take, so a caller with many values can derive once and reuse it. DecryptText runs the whole
 * chain for a single text and flattens the failure kind into an error string.
 */
#include "Core/Utils/TextDecryptor.h"

#include <cstdlib>

#include "Engine/crypto/AesCbc.h"
#include "Engine/crypto/Base64.h"
#include "Engine/crypto/Pbkdf2.h"
#include "Engine/text/Utf8.h"

namespace Core::Utils {

namespace {
// The default pass phrase. The shipped language files are made with it.
constexpr const char* kDefaultPassPhrase = "4815zuvirkepmolt";

// Malformed hex gives empty bytes rather than an error.
Engine::Bytes Fixed(const char* hex) { return Engine::FromHex(hex).value_or(Engine::Bytes{}); }
}  // namespace

std::string TextDecryptor::password() {
  const char* fromEnvironment = std::getenv(PassPhraseVariable);
  if (fromEnvironment && *fromEnvironment) return fromEnvironment;
  return kDefaultPassPhrase;
}

const Engine::Bytes& TextDecryptor::Salt() {
  // Parsed on the first call only; the returned reference stays valid until program exit.
  static const Engine::Bytes salt = Fixed("2ac58299f27535ab9d896668aaae22aa");
  return salt;
}

const Engine::Bytes& TextDecryptor::Iv() {
  static const Engine::Bytes iv = Fixed("1ad73ac1b0020db21a9afe48f896d924");
  return iv;
}

Engine::Bytes TextDecryptor::DeriveKey(std::string_view passPhrase) {
  return Engine::Pbkdf2HmacSha1(passPhrase, Salt(), Iterations, KeySize);
}

TextDecryptor::Decoded TextDecryptor::Decrypt(std::string_view base64, const Engine::Bytes& key) {
  Decoded out;
  auto cipherBytes = Engine::Base64Decode(base64);
  if (!cipherBytes) {
    out.failure = Failure::NotBase64;
    out.message = "the text is not Base64";
    return out;
  }
  Engine::CipherResult plain = Engine::Aes256CbcDecrypt(key, Iv(), *cipherBytes);
  if (!plain.ok()) {
    // This choice decides the prefix in DecryptText: Internal ends as "3 error ", other cipher
    // errors as "2 error".
    out.failure = plain.error == Engine::CipherError::Internal ? Failure::Other : Failure::Crypto;
    out.message = plain.message;
    return out;
  }
  std::string text = Engine::ToText(plain.data);
  // Wipe only after the copy into text, which the rest of the function uses.
  Engine::SecureWipe(plain.data);
  if (!Engine::IsValidUtf8(text)) {
    out.failure = Failure::Crypto;
    out.message = "the decrypted text is not valid UTF-8 (wrong key or damaged text)";
    return out;
  }
  // Needed on success, because a new Decoded starts as Other.
  out.failure = Failure::None;
  out.text = std::move(text);
  return out;
}

// Padding always adds 1 to 16 bytes: 5 bytes of text become one 16-byte block, 24 Base64
// characters; 16 bytes become 32, so 44 characters.
std::string TextDecryptor::Encrypt(std::string_view plaintext, const Engine::Bytes& key) {
  Engine::CipherResult cipher = Engine::Aes256CbcEncrypt(key, Iv(), plaintext);
  if (!cipher.ok()) return {};
  return Engine::Base64Encode(cipher.data);
}

std::string TextDecryptor::DecryptText(const std::string& encryptedText) {
  // Checked before the (slow) key derivation: text that is not Base64 needs no key to refuse.
  if (!Engine::Base64Decode(encryptedText)) return "1 error";
  Engine::Bytes key = DeriveKey(password());
  if (key.empty()) return "3 error could not derive the text key";
  Decoded decoded = Decrypt(encryptedText, key);
  // Wiped before the switch so that every return below leaves with the key cleared.
  Engine::SecureWipe(key);
  switch (decoded.failure) {
    case Failure::None: return decoded.text;
    case Failure::NotBase64: return "1 error";
    case Failure::Crypto: return "2 error" + decoded.message;
    case Failure::Other: break;
  }
  return "3 error " + decoded.message;
}

}  // namespace Core::Utils
