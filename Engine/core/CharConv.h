#pragma once
// std::from_chars for every arithmetic type. The browser build's standard library (libc++ 14 in
// Emscripten 3.1.6) has it for integers only; there, floating-point text is read with the C
// library's strtof/strtod/strtold under the same rules (no leading space or '+', no hexadecimal
// form, the longest number at the start, out of range on overflow and underflow).
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace Engine {

// Floating-point text read with strtof/strtod/strtold under std::from_chars's rules (the browser build's path;
// compiled everywhere so that the desktop tests check it against std::from_chars).
template <class T>
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, T& value) {
  static_assert(std::is_floating_point_v<T>);
  const bool starts = first != last && (*first == '-' || *first == '.' || (*first >= '0' && *first <= '9') ||
                                        *first == 'i' || *first == 'I' || *first == 'n' || *first == 'N');
  if (!starts) return {first, std::errc::invalid_argument};
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = *first == '-' ? -T(0) : T(0);  // no hexadecimal form: the number is the "0" before the x
    return {digits + 1, std::errc()};
  }
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T parsed;
  if constexpr (std::is_same_v<T, float>) parsed = std::strtof(text.c_str(), &end);
  else if constexpr (std::is_same_v<T, double>) parsed = std::strtod(text.c_str(), &end);
  else parsed = std::strtold(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::is_floating_point_v<T>) return FromCharsByStrtod(first, last, value);
  else return std::from_chars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace Engine
