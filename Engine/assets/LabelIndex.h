#pragma once
// The label index: one JSON file at the asset root naming groups of assets by label.
//
//   { "labels": { "sounds": ["SFX/Click.mp3", "SFX/Wrong.mp3"] } }
//
// Each label maps to an array of catalogue addresses, in the order they are listed and loaded.
// Addresses in the index are checked like any other address when they are loaded.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr const char* kLabelIndexFile = "labels.json";

struct LabelIndex {
  bool parsed = false;
  std::string error;  // why not, when !parsed
  std::map<std::string, std::vector<std::string>> labels;
};

// Strict: anything but an object with a "labels" object of string arrays is an error.
LabelIndex ParseLabelIndex(std::string_view text);

}  // namespace Engine
