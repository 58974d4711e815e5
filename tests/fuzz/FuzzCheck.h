#pragma once
// Properties a fuzz target asserts on every input. A broken property prints where and what, then
// aborts: libFuzzer reports that as a crash and saves the input, and a corpus replay fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/core/Log.h"

namespace Fuzz {

[[noreturn]] inline void CheckFailed(const char* file, int line, const char* condition, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: fuzz property broken: %s%s%s\n", file, line, condition, detail.empty() ? "" : ": ",
               detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// Silences the console (it would slow fuzzing to a crawl) and checks every log line written from
// then on: a line holding a control byte (a line break, an escape sequence) means outside input
// reached the log unescaped and could forge or hide log lines. Make one per process, first thing.
inline void QuietPlainLog() {
  static const bool installed = [] {
    Engine::Log::SetConsoleEnabled(false);
    Engine::Log::AddSink([](const Engine::LogLine& line) {
      for (unsigned char c : line.text)
        if (c < 0x20 || c == 0x7f) CheckFailed(__FILE__, __LINE__, "log line without control bytes", line.text);
    });
    return true;
  }();
  (void)installed;
}

}  // namespace Fuzz

// FUZZ_CHECK(condition) or FUZZ_CHECK(condition, detail text).
#define FUZZ_CHECK(condition, ...) \
  do {                             \
    if (!(condition)) ::Fuzz::CheckFailed(__FILE__, __LINE__, #condition, std::string(__VA_ARGS__)); \
  } while (0)
