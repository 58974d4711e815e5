#pragma once
// A whole file named on the command line (a level, a tap log, an event log) as bytes; none when it
// cannot be opened.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace App {

inline std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace App
