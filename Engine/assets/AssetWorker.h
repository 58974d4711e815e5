#pragma once
// One background thread that runs file reads and decoding for the asset catalogue, in the order
// they were submitted. Work still queued when the worker is destroyed is dropped.
//
// In the browser build (no threads) there is no background thread: submitted work waits until
// WaitIdle(), which runs it on the calling thread, in order, together with any work that it
// submits in turn. The program calls WaitIdle() once before each frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class AssetWorker {
public:
  // `atThreadExit` runs on the worker thread just before it ends (per-thread clean-up).
  explicit AssetWorker(std::function<void()> atThreadExit = nullptr);
  ~AssetWorker();
  AssetWorker(const AssetWorker&) = delete;
  AssetWorker& operator=(const AssetWorker&) = delete;

  void Submit(std::function<void()> job);
  // Blocks until every job submitted so far has finished.
  void WaitIdle();

private:
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  bool _busy = false;
  bool _stopping = false;
  std::function<void()> _atThreadExit;
#if !defined(__EMSCRIPTEN__)
  std::thread _thread;  // last: starts after the fields above exist
#endif
};

}  // namespace Engine
