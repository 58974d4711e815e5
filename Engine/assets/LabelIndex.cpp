/*
 * Parses the label index text into a map from label to addresses, all or nothing. The first value
 * of the wrong shape ends the parse with an error, and `parsed` becomes true only after every
 * label has been read.
 */
#include "Engine/assets/LabelIndex.h"

#include <nlohmann/json.hpp>

namespace Engine {

LabelIndex ParseLabelIndex(std::string_view text) {
  LabelIndex index;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    index.error = std::string("malformed label index: ") + e.what();
    return index;
  }
  auto labels = doc.is_object() ? doc.find("labels") : doc.end();
  if (!doc.is_object() || labels == doc.end() || !labels->is_object()) {
    index.error = "label index needs an object member \"labels\"";
    return index;
  }
  // Filled aside and moved into the index at the end, so a bad entry in a later label does not
  // leave the earlier ones behind in index.labels.
  std::map<std::string, std::vector<std::string>> read;
  for (auto& [label, entries] : labels->items()) {
    if (!entries.is_array()) {
      index.error = "label \"" + label + "\" is not an array of addresses";
      return index;
    }
    std::vector<std::string> addresses;
    for (auto& entry : entries) {
      if (!entry.is_string()) {
        index.error = "label \"" + label + "\" lists a value that is not an address text";
        return index;
      }
      addresses.push_back(entry.get<std::string>());
    }
    read.emplace(label, std::move(addresses));
  }
  index.labels = std::move(read);
  index.parsed = true;
  return index;
}

}  // namespace Engine
