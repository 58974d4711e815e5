#pragma once
// Shared pieces of unspool-levels: argument reading, file writing, terminal progress.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Engine/core/AtomicFile.h"

namespace LevelsTool {

namespace fs = std::filesystem;

// Arguments after the command name: "--name value" pairs and bare words.
class Args {
public:
  Args(int argc, char** argv, int first);
  // The value of --name (the last one given); none when absent. A --name without a value is
  // recorded as an error.
  std::optional<std::string> Value(const std::string& name);
  bool Flag(const std::string& name);
  // Bare words, in order.
  const std::vector<std::string>& Words() const { return _words; }
  // An integer option in [lo, hi]; records an error and returns none when it is malformed.
  std::optional<int64_t> Int(const std::string& name, int64_t lo, int64_t hi, bool required);
  // Options given but never asked for, and values that were missing or malformed.
  std::string Problems() const;

private:
  struct Option {
    std::string name;
    std::optional<std::string> value;
    bool used = false;
  };
  std::vector<Option> _options;
  std::vector<std::string> _words;
  std::vector<std::string> _errors;
};

std::optional<std::string> ReadFile(const fs::path& path, uintmax_t limit);
// Files are written with Engine::WriteFileAtomically (next to `path`, then renamed into place).
using Engine::WriteFileAtomically;

// A progress line on a terminal: items done of the total, rate and time left, rewritten in
// place. When standard error is not a terminal nothing is shown, so redirected output holds only
// the results. Result lines go through Print so that they never mix with the progress line.
class Progress {
public:
  explicit Progress(int64_t total);
  void Step(int64_t done, const std::string& text);
  // A line on standard output, above the progress line.
  void Print(const std::string& line);
  void Finish();

private:
  void Draw();
  void Erase();

  int64_t _total;
  bool _terminal;
  bool _drawn = false;
  int64_t _done = 0;
  std::string _text;
  double _start;
};

// The number of worker processes from --jobs (default: the machine's processors).
std::optional<int> Jobs(Args& args);

int Generate(Args& args);
int Pack(Args& args);
int Verify(Args& args);
int Daily(Args& args);

}  // namespace LevelsTool
