#include "Engine/crypto/Base64.h"

#include <openssl/evp.h>

#include <limits>

namespace Engine {

namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string Encode(const unsigned char* data, size_t size) {
  if (size == 0) return {};
  // EVP_EncodeBlock takes an int length; language values are far below that, but a caller must
  // not be able to overflow it.
  if (size > static_cast<size_t>(std::numeric_limits<int>::max() / 4 * 3)) return {};
  std::string out(4 * ((size + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(written > 0 ? static_cast<size_t>(written) : 0);
  return out;
}

}  // namespace

std::string Base64Encode(const Bytes& bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64Encode(std::string_view bytes) {
  return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.empty()) return Bytes{};
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  size_t padding = 0;
  if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!InAlphabet(text[i])) return std::nullopt;

  // The text is now known to be well formed, so OpenSSL's block decoder sees only what it handles
  // exactly. It counts padding as zero bytes, so the padding is taken off its length afterwards.
  Bytes out(text.size() / 4 * 3);
  int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<size_t>(decoded) < padding) return std::nullopt;
  out.resize(static_cast<size_t>(decoded) - padding);
  return out;
}

}  // namespace Engine
