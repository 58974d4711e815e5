/*
 * Converts byte vectors to hex text and back one byte at a time, and clears vectors whose contents
 * must not linger in memory.
 */
#include "Engine/crypto/Bytes.h"

#include <openssl/crypto.h>

namespace Engine {

std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0f]);
  }
  return out;
}

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Bytes> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexValue(hex[i]);
    int lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "aF", hi is 10 and lo is 15, giving 10 * 16 + 15 = 175.
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return out;
}

void SecureWipe(Bytes& bytes) {
  // Must precede clear(), which drops the size but leaves the old bytes in the buffer.
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace Engine
