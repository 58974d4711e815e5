#include "WorkerPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <thread>
#include <vector>

namespace LevelsTool {
namespace {

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads exactly `size` bytes; false at the end of the stream or on an error.
bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

struct Worker {
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;
  int64_t item = -1;   // the item it is working on, -1 when idle
  std::string buffer;  // bytes of results not yet complete
};

// The worker's side: items in, results out, until the parent closes the pipe.
[[noreturn]] void ServeItems(int in, int out, const WorkerPoolOptions& options, const std::function<std::string(int64_t)>& work) {
  if (options.startWorker) options.startWorker();
  int64_t item = 0;
  while (ReadAll(in, &item, sizeof item)) {
    const std::string text = work(item);
    const uint64_t size = text.size();
    if (!WriteAll(out, &item, sizeof item) || !WriteAll(out, &size, sizeof size) || !WriteAll(out, text.data(), text.size()))
      break;
  }
  if (options.stopWorker) options.stopWorker();
  std::fflush(nullptr);
  _exit(0);
}

bool Spawn(Worker& worker, std::vector<Worker>& all, const WorkerPoolOptions& options, const std::function<std::string(int64_t)>& work) {
  int down[2], up[2];
  if (pipe(down) != 0) return false;
  if (pipe(up) != 0) {
    close(down[0]);
    close(down[1]);
    return false;
  }
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
    return false;
  }
  if (pid == 0) {
    // Only this worker's own ends stay open, so every other worker sees its parent's end close.
    for (const Worker& other : all) {
      if (other.toChild >= 0) close(other.toChild);
      if (other.fromChild >= 0) close(other.fromChild);
    }
    close(down[1]);
    close(up[0]);
    ServeItems(down[0], up[1], options, work);
  }
  close(down[0]);
  close(up[1]);
  worker.pid = pid;
  worker.toChild = down[1];
  worker.fromChild = up[0];
  worker.item = -1;
  worker.buffer.clear();
  return true;
}

std::string DescribeExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  return "stopped";
}

void Retire(Worker& worker) {
  if (worker.toChild >= 0) close(worker.toChild);
  if (worker.fromChild >= 0) close(worker.fromChild);
  worker.toChild = worker.fromChild = -1;
}

}  // namespace

int DefaultJobs() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void RunOnWorkers(int64_t count, const WorkerPoolOptions& options, const std::function<std::string(int64_t)>& work,
                  const std::function<bool(int64_t, const std::string&)>& done,
                  const std::function<std::string(int64_t, const std::string&)>& lost) {
  if (count <= 0) return;
  const int64_t jobs = std::min<int64_t>(std::max(options.jobs, 1), count);
  if (jobs == 1) {
    if (options.startWorker) options.startWorker();
    for (int64_t i = 0; i < count; ++i)
      if (!done(i, work(i))) break;
    if (options.stopWorker) options.stopWorker();
    return;
  }

  // A worker that died must not take the parent with it when the parent writes to its pipe.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);

  std::vector<Worker> workers(static_cast<size_t>(jobs));
  for (Worker& w : workers)
    if (!Spawn(w, workers, options, work)) {
      std::perror("unspool-levels: cannot start a worker process");
      w = Worker{};
    }

  std::map<int64_t, std::string> finished;  // results waiting for an earlier item
  int64_t nextToHand = 0, nextToReport = 0;
  int64_t respawns = 0;
  bool stopped = false;
  auto report = [&](int64_t item, std::string text) {
    finished.emplace(item, std::move(text));
    for (auto it = finished.find(nextToReport); !stopped && it != finished.end(); it = finished.find(nextToReport)) {
      stopped = !done(it->first, it->second);
      finished.erase(it);
      ++nextToReport;
    }
  };
  // Items nobody can run (no worker could be started) are reported lost rather than waited for.
  auto live = [&] {
    for (const Worker& w : workers)
      if (w.pid > 0) return true;
    return false;
  };

  while (nextToReport < count && !stopped) {
    for (Worker& w : workers) {
      if (w.pid <= 0 || w.item >= 0 || nextToHand >= count) continue;
      w.item = nextToHand++;
      if (!WriteAll(w.toChild, &w.item, sizeof w.item)) {
        // Its death shows up as the end of its result pipe below.
      }
    }
    if (!live()) {
      while (nextToHand < count) {
        const int64_t item = nextToHand++;
        report(item, lost(item, "no worker process could be started"));
      }
      break;
    }
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : workers)
      if (w.pid > 0) {
        fds.push_back({w.fromChild, POLLIN, 0});
        owners.push_back(&w);
      }
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("unspool-levels: poll");
      break;
    }
    for (size_t k = 0; k < fds.size(); ++k) {
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[k];
      char chunk[65536];
      ssize_t n = read(w.fromChild, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.buffer.append(chunk, static_cast<size_t>(n));
        // Whole results: item number, length, text.
        while (w.buffer.size() >= 16) {
          int64_t item = 0;
          uint64_t size = 0;
          std::memcpy(&item, w.buffer.data(), 8);
          std::memcpy(&size, w.buffer.data() + 8, 8);
          if (w.buffer.size() < 16 + size) break;
          report(item, w.buffer.substr(16, size));
          w.buffer.erase(0, 16 + size);
          if (item == w.item) w.item = -1;
        }
        continue;
      }
      // The worker is gone: its item is lost; another worker takes the rest.
      const int64_t item = w.item;
      Retire(w);
      const std::string why = DescribeExit(w.pid);
      w = Worker{};
      if (item >= 0) report(item, lost(item, why));
      if (nextToHand < count && respawns < count && !stopped) {
        ++respawns;
        if (!Spawn(w, workers, options, work)) w = Worker{};
      }
    }
  }

  for (Worker& w : workers) {
    if (w.pid <= 0) continue;
    Retire(w);  // the worker sees the end of its item pipe and stops
    DescribeExit(w.pid);
  }
  sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace LevelsTool
