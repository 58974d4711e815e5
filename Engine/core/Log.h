#pragma once
// Engine log: three levels, a default sink on stderr, and a capture that tests use to assert
// the exact line a failure writes. A line is always one line: control bytes in its text (line
// breaks, escape sequences, NUL) reach the console and every sink written as \xNN.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// `text` with every control byte written as \xNN, so it stays one line. Every log line goes
// through it: outside text (a line break that would forge a second line, a terminal escape, a
// NUL that would cut the line short) cannot change what the log shows.
std::string EscapeControlBytes(std::string_view text);

struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

class Log {
public:
  using Sink = std::function<void(const LogLine&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The stderr sink is on by default; tests and tools may silence it.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();

  // Extra sinks, called in registration order after the console. Returns an id for removal.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every line written while it lives (thread-safe). Typical use in a test:
//   Engine::LogCapture log;  ...  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "..."));
class LogCapture {
public:
  explicit LogCapture(bool silenceConsole = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<LogLine> Lines(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view exactText) const;
  size_t Count(LogLevel level) const;
  void Clear();

private:
  mutable std::mutex _mutex;
  std::vector<LogLine> _lines;
  int _sinkId;
  bool _restoreConsole;
};

}  // namespace Engine
