#pragma once
// The words of one line of a text format (tap logs, the monkey's event logs): the runs of
// characters between spaces and tabs, as views into the line.
#include <string_view>
#include <vector>

namespace Engine {

inline std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace Engine
