/*
 * Keeps components sorted by sequence number so they can be walked in that order while others come
 * and go. During a walk, additions go to a side list and removals leave null holes, so the main
 * list does not shift under the walker. Settle() then merges both into one dense list.
 */
#include "Engine/core/UpdateList.h"

#include <algorithm>

namespace Engine {
namespace {
template <class Entries>
auto LowerBound(Entries& entries, uint64_t seq) {
  return std::lower_bound(entries.begin(), entries.end(), seq, [](const auto& e, uint64_t s) { return e.seq < s; });
}
}  // namespace

void UpdateList::Add(Component* component, uint64_t seq) {
  auto& into = _walking ? _added : _entries;
  auto at = LowerBound(into, seq);
  if (at != into.end() && at->seq == seq) {
    // A removed entry of the same component: fill it again.
    if (at->component) return;
    at->component = component;
    if (&into == &_entries) --_holes;
    else ++_addedCount;
    return;
  }
  into.insert(at, Entry{seq, component});
  if (_walking) ++_addedCount;
}

void UpdateList::Remove(Component* component, uint64_t seq) {
  if (auto at = LowerBound(_entries, seq); at != _entries.end() && at->seq == seq && at->component == component) {
    at->component = nullptr;
    ++_holes;
  }
  if (auto at = LowerBound(_added, seq); at != _added.end() && at->seq == seq && at->component == component) {
    at->component = nullptr;
    --_addedCount;
  }
  // Holes are tolerated until there are more than 16 and they exceed a quarter of the list: 17
  // holes settle a list of 60 but not one of 68.
  if (!_walking && _holes > 16 && _holes * 4 > _entries.size()) Settle();
}

const UpdateList::Entry* UpdateList::FirstAdded(uint64_t fromSeq) const {
  // The result points into the side list, so a later insertion can invalidate it.
  for (auto at = LowerBound(_added, fromSeq); at != _added.end(); ++at)
    if (at->component) return &*at;
  return nullptr;
}

void UpdateList::Settle() {
  if (_added.empty() && _holes == 0) return;
  std::vector<Entry> merged;
  merged.reserve(_entries.size() - _holes + _addedCount);
  auto live = [](const Entry& e) { return e.component != nullptr; };
  auto a = _entries.begin(), b = _added.begin();
  while (a != _entries.end() || b != _added.end()) {
    // On equal numbers the main entry goes first. That is the case for a component removed and
    // added again in one walk: its hole is dropped and its new entry kept.
    const bool takeAdded = a == _entries.end() || (b != _added.end() && b->seq < a->seq);
    const Entry& e = takeAdded ? *b++ : *a++;
    if (live(e)) merged.push_back(e);
  }
  _entries.swap(merged);
  _added.clear();
  _holes = 0;
  _addedCount = 0;
}

}  // namespace Engine
