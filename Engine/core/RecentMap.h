#pragma once
// A bounded map that keeps what was used lately: entries live in a recent and an older half; a
// hit in the older half moves to the recent one, and when the recent half is full the older one
// is dropped whole and the recent one takes its place. Between `capacity` and 2 × `capacity`
// entries are kept, the most recently used among them, at the cost of one extra look-up on a miss.
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace Engine {

template <typename Key, typename Value>
class RecentMap {
public:
  explicit RecentMap(size_t capacity) : _capacity(capacity < 1 ? 1 : capacity) {}

  // The value kept under `key`, or null; a pointer valid until the next Put or Find.
  const Value* Find(const Key& key) {
    if (auto it = _recent.find(key); it != _recent.end()) return &it->second;
    auto old = _older.find(key);
    if (old == _older.end()) return nullptr;
    Value value = std::move(old->second);
    _older.erase(old);
    return &Put(key, std::move(value));
  }

  const Value& Put(const Key& key, Value value) {
    if (_recent.size() >= _capacity) {
      _older = std::move(_recent);
      _recent = {};
    }
    return _recent.insert_or_assign(key, std::move(value)).first->second;
  }

  size_t size() const { return _recent.size() + _older.size(); }
  void clear() {
    _recent.clear();
    _older.clear();
  }

private:
  size_t _capacity;
  std::unordered_map<Key, Value> _recent, _older;
};

}  // namespace Engine
