/*
 * Escapes each message, then hands it to stderr and to the registered sinks. All settings sit in
 * one function-local struct behind a mutex; Write copies what it needs under that lock and
 * delivers after releasing it. A capture is an ordinary sink: its constructor registers it, its
 * destructor removes it, and a mutex of its own guards the recorded lines.
 */
#include "Engine/core/Log.h"

#include <cstdio>
#include <map>

namespace Engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool console = true;
  int nextId = 1;
  std::map<int, Log::Sink> sinks;
};
// Built on first call, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

std::string EscapeControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control bytes
    // without this cast.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      // Four characters and the terminator: a line feed becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, EscapeControlBytes(text)};
  std::vector<Sink> sinks;
  bool console;
  {
    std::lock_guard lock(State().mutex);
    console = State().console;
    // Sinks run from this copy once the lock is gone, so a sink may log or add and remove sinks
    // without deadlocking. Ids only grow and order the map, which gives registration order.
    for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
  }
  if (console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.text.c_str());
  for (auto& sink : sinks) sink(line);
}

void Log::SetConsoleEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

bool Log::ConsoleEnabled() {
  std::lock_guard lock(State().mutex);
  return State().console;
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  int id = State().nextId++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(State().mutex);
  State().sinks.erase(id);
}

// The console setting is read before it is silenced, so nested captures restore it correctly when
// they end in reverse order.
LogCapture::LogCapture(bool silenceConsole) : _restoreConsole(Log::ConsoleEnabled()) {
  if (silenceConsole) Log::SetConsoleEnabled(false);
  _sinkId = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(_sinkId);
  Log::SetConsoleEnabled(_restoreConsole);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(_mutex);
  return _lines;
}

std::vector<LogLine> LogCapture::Lines(LogLevel level) const {
  std::lock_guard lock(_mutex);
  std::vector<LogLine> out;
  for (auto& l : _lines)
    if (l.level == level) out.push_back(l);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view exactText) const {
  std::lock_guard lock(_mutex);
  for (auto& l : _lines)
    if (l.level == level && l.text == exactText) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(_mutex);
  size_t n = 0;
  for (auto& l : _lines) n += l.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _lines.clear();
}

}  // namespace Engine
