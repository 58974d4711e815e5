#pragma once
// Work handed to the main thread. Any thread may Post; the runtime drains the queue once per
// frame, at the start of the frame, and only runs what was posted before that drain began, so an
// action posted while the queue is being drained (or during the frame) runs on a later frame.
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
  void Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(action));
  }
  // Runs everything posted before this call, in posting order. Returns how many ran.
  size_t Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(_mutex);
      batch.swap(_pending);
    }
    for (auto& action : batch) action();
    return batch.size();
  }
  size_t PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
  }

private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
};

}  // namespace Engine
