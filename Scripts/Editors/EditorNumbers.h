#pragma once
// Reading whole numbers typed into the editor's fields: the whole text must be an optional minus
// sign and digits that fit a 32-bit integer; anything else (empty, "12a", " 3", "1e3") is not a
// number, so a typo is reported instead of being read as part of a value.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ArrowCore {

inline std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  int32_t value = 0;
  if (text.empty()) return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace ArrowCore
