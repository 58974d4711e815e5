/*
 * Runs queued jobs one at a time in submission order, with two builds of one interface. With
 * threads, Submit queues under the mutex and wakes Run, while WaitIdle sleeps until the queue is
 * empty and no job is running. Under Emscripten, WaitIdle itself drains the queue on the calling
 * thread.
 */
#include "Engine/assets/AssetWorker.h"

#include <utility>

namespace Engine {

#if defined(__EMSCRIPTEN__)

AssetWorker::AssetWorker(std::function<void()> atThreadExit) : _atThreadExit(std::move(atThreadExit)) {}

AssetWorker::~AssetWorker() {
  _jobs.clear();
  if (_atThreadExit) _atThreadExit();  // the work ran on this thread
}

void AssetWorker::Submit(std::function<void()> job) { _jobs.push_back(std::move(job)); }

void AssetWorker::WaitIdle() {
  if (_busy) return;  // called from inside a job: the loop below goes on with the rest
  _busy = true;
  while (!_jobs.empty()) {
    // The job leaves the queue before it runs, because it may submit more work to the same deque.
    auto job = std::move(_jobs.front());
    _jobs.pop_front();
    job();
  }
  _busy = false;
}

void AssetWorker::Run() {}

#else

AssetWorker::AssetWorker(std::function<void()> atThreadExit)
    : _atThreadExit(std::move(atThreadExit)), _thread([this] { Run(); }) {}

AssetWorker::~AssetWorker() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    // Only queued jobs are dropped; one already running finishes before join returns.
    _jobs.clear();
  }
  _wake.notify_all();
  _thread.join();
}

void AssetWorker::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
}

void AssetWorker::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void AssetWorker::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
    if (_stopping) break;
    auto job = std::move(_jobs.front());
    _jobs.pop_front();
    _busy = true;
    // Jobs run unlocked, so other threads and the job itself can call Submit meanwhile; _busy
    // keeps WaitIdle waiting although the queue may already be empty.
    lock.unlock();
    job();
    job = nullptr;  // captured state goes before the worker reports idle
    lock.lock();
    _busy = false;
    if (_jobs.empty()) _idle.notify_all();
  }
  _busy = false;
  _idle.notify_all();
  lock.unlock();
  if (_atThreadExit) _atThreadExit();
}

#endif

}  // namespace Engine
