/*
 * Converts colours to and from hex text: parsing rejects malformed input, while formatting clamps
 * each channel and drops alpha.
 */
#include "Engine/core/Math.h"

#include <cstdio>

namespace Engine {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha keeps this 1 when the text has six digits.
  float parts[4] = {0, 0, 0, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // In #FF8000 the second pair gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
    parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::ToHex() const {
  auto byte = [](float v) {
    if (v < 0) v = 0;
    if (v > 1) v = 1;
    return static_cast<int>(std::lround(v * 255.0f));
  };
  // Exactly '#', six digits and the terminator.
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", byte(r), byte(g), byte(b));
  return buf;
}

}  // namespace Engine
