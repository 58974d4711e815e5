#pragma once
// Helpers for the crash-safety tests: the store tests' scratch directory and child runner, the
// reports a writing child sends through a pipe, and the store's moved-aside files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/store/KeyValueStore.h"
#include "store/StoreTestSupport.h"

namespace CrashSafety {
namespace fs = std::filesystem;

using StoreTest::TempDir;

// What the writing child tells the parent: it is about to store `level`, or has stored it (the
// call returned and nothing was left pending in memory).
struct Report {
  char kind = 0;  // 'W' about to write, 'A' written (acknowledged)
  int32_t level = 0;
};

inline void Send(int fd, Report report) {
  // A pipe write of at most PIPE_BUF bytes is atomic, so a kill never leaves half a report.
  if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
}

// Blocks for the next report; none once the child has gone and the pipe is drained.
inline std::optional<Report> Receive(int fd) {
  Report report;
  size_t got = 0;
  while (got < sizeof report) {
    ssize_t n = read(fd, reinterpret_cast<char*>(&report) + got, sizeof report - got);
    if (n == 0) return std::nullopt;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += static_cast<size_t>(n);
  }
  return report;
}

// Store files that were moved aside as unusable.
inline std::vector<std::string> MovedAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.find(".corrupt") != std::string::npos) out.push_back(name);
  }
  return out;
}

}  // namespace CrashSafety
