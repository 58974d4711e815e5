#pragma once
// Runs numbered work items on worker processes and hands their results back in item order.
//
// The level proof plays levels in the game's own level play, which leans on process-wide
// services, so the items are spread over forked processes rather than threads. Each worker takes
// one item at a time from the parent (so a slow, large level does not hold up a queue of others),
// runs `work` and sends the text it returns; the parent passes the texts to `done` strictly in
// item order, so the output is the same whatever the number of workers.
//
// With one job (or one item) everything runs in this process, without forking.
// Fork only from a process that has not started any threads yet.
#include <cstdint>
#include <functional>
#include <string>

namespace LevelsTool {

struct WorkerPoolOptions {
  int jobs = 1;
  // Called in the worker before its first item (for instance to build an automatic-play session)
  // and after its last one; both run in this process when there are no workers.
  std::function<void()> startWorker;
  std::function<void()> stopWorker;
};

// `work(i)` for i in [0, count); `done(i, text)` in order of i, which returns false to stop: no
// further items are started and no further results reported. A worker that dies while holding an
// item reports `lost(i, why)` as that item's text (a new worker takes over the remaining items).
void RunOnWorkers(int64_t count, const WorkerPoolOptions& options, const std::function<std::string(int64_t)>& work,
                  const std::function<bool(int64_t, const std::string&)>& done,
                  const std::function<std::string(int64_t, const std::string&)>& lost);

// The machine's processor count (at least 1).
int DefaultJobs();

}  // namespace LevelsTool
