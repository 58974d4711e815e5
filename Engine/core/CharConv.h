#pragma once
// std::from_chars for every arithmetic type. The browser build's standard library (libc++ 14 in
// Emscripten 3.1.6) has it for integers only; there, floating-point text is read with strtod
// under the same rules: no leading space or '+', no hexadecimal form, the whole number or none.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace Engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__EMSCRIPTEN__)
  if constexpr (std::is_floating_point_v<T>) {
    const bool starts = first != last && (*first == '-' || *first == '.' || (*first >= '0' && *first <= '9') ||
                                          *first == 'i' || *first == 'I' || *first == 'n' || *first == 'N');
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (!starts || hex) return {first, std::errc::invalid_argument};
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    const bool beyond = std::isfinite(parsed) && (parsed > std::numeric_limits<T>::max() || parsed < std::numeric_limits<T>::lowest());
    if (errno == ERANGE || beyond) return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, std::errc()};
  } else {
    return std::from_chars(first, last, value);
  }
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace Engine
