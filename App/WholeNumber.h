#pragma once
// Reading a whole number from command-line and log text: the whole text must be the number (no
// spaces, nothing after it, no sign for an unsigned type, within the type's range). `out` is
// changed only when the text is such a number.
#include <charconv>
#include <string_view>
#include <system_error>

namespace App {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

}  // namespace App
