#pragma once
// The components whose Update runs each frame, kept in creation order (by the sequence number
// the runtime gives each component when it is registered).
//
// The list may change while it is walked: an Update may switch other components on or off. A
// component taken off is passed over at once; one put on during the walk is visited in the same
// walk when it comes after the one being updated, and from the next frame otherwise — the order a
// walk over every component in creation order would give.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class UpdateList {
public:
  void Add(Component* component, uint64_t seq);
  void Remove(Component* component, uint64_t seq);
  size_t size() const { return _entries.size() - _holes + _addedCount; }

  // Calls `visit` for each listed component in sequence order (see above for changes meanwhile).
  // One walk at a time: a frame run from inside an Update would walk the list it is walking.
  template <class F>
  void ForEach(F&& visit) {
    assert(!_walking && "UpdateList::ForEach called from inside a walk");
    _walking = true;
    size_t i = 0;
    uint64_t cursor = 0;  // sequence numbers below this have been visited
    for (;;) {
      while (i < _entries.size() && !_entries[i].component) ++i;
      const Entry* main = i < _entries.size() ? &_entries[i] : nullptr;
      const Entry* added = _added.empty() ? nullptr : FirstAdded(cursor);
      Component* next = nullptr;
      if (added && (!main || added->seq < main->seq)) {
        next = added->component;
        cursor = added->seq + 1;
      } else if (main) {
        next = main->component;
        cursor = main->seq + 1;
        ++i;
      } else {
        break;
      }
      visit(next);
    }
    _walking = false;
    Settle();
  }

private:
  struct Entry {
    uint64_t seq;
    Component* component;  // null once removed
  };
  const Entry* FirstAdded(uint64_t fromSeq) const;
  // Folds what was added during a walk into the list and drops removed entries.
  void Settle();

  std::vector<Entry> _entries;  // by seq
  std::vector<Entry> _added;    // by seq: put on during a walk
  size_t _holes = 0;
  size_t _addedCount = 0;
  bool _walking = false;
};

}  // namespace Engine
