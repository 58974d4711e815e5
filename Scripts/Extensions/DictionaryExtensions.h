#pragma once
// Removing a range of keys from a map.
#include <map>
#include <stdexcept>
#include <vector>

namespace Extensions {

struct DictionaryExtensions {
  // Removes every entry whose key is less than or equal to `maxKeyToRemove` and returns how many
  // went. A missing map or threshold throws std::invalid_argument naming the parameter.
  template <class K, class V, class C>
  static int RemoveKeysLessThanOrEqual(std::map<K, V, C>* dictionary, const K* maxKeyToRemove) {
    if (!dictionary) throw std::invalid_argument("dictionary");
    if (!maxKeyToRemove) throw std::invalid_argument("maxKeyToRemove");
    std::vector<K> keys;
    for (const auto& [key, value] : *dictionary)
      if (!dictionary->key_comp()(*maxKeyToRemove, key)) keys.push_back(key);
    for (const K& key : keys) dictionary->erase(key);
    return static_cast<int>(keys.size());
  }
};

}  // namespace Extensions
