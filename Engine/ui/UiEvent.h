#pragma once
// A list of callbacks that a widget calls when something happens (a click, a new value).
// Listeners run in the order they were added; the id from AddListener removes one again.
// A listener may add or remove listeners while the event runs: the running call reaches the
// listeners held when it began, except those removed meanwhile.
// Copying a widget (making an object from a template object) does not copy its listeners: they
// were added by code for that one widget.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  int AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), false}));
    return id;
  }
  void RemoveListener(int id) {
    for (auto& e : _listeners)
      if (e->id == id) e->removed = true;
    std::erase_if(_listeners, [id](const auto& e) { return e->id == id; });
  }
  void RemoveAllListeners() {
    for (auto& e : _listeners) e->removed = true;
    _listeners.clear();
  }
  size_t ListenerCount() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    auto held = _listeners;
    for (auto& e : held)
      if (!e->removed && e->listener) e->listener(args...);
  }

private:
  struct Entry {
    int id;
    Listener listener;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> _listeners;
  int _nextId = 1;
};

}  // namespace Engine
