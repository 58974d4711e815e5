// unspool-levels: makes and checks level files with the game's own generator, reader and
// automatic player (docs/level-tool.md).
//
//   unspool-levels generate --width W --height H --seed S [--config lengths.json] [--out F]
//   unspool-levels pack --from A --to B --out DIR [--jobs N]
//   unspool-levels verify DIR [--jobs N]
//   unspool-levels daily --date YYYY-MM-DD [--out F]
//
// Exit status: 0 done (every level passed), 1 a level failed or could not be made, 2 wrong usage.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "Engine/core/Log.h"
#include "LevelsTool.h"
#include "WorkerPool.h"

namespace LevelsTool {

// Sorts the words from `first` on into options and bare words. "--seed 7" and "--seed=7" give the
// same option, and "--seed -7" works too, because only a following word that starts with "--" is
// refused as a value. A lone "--" counts as a bare word. Nothing is judged here: the parser cannot
// tell a flag from an option with a value, so Flag and Value settle that later.
Args::Args(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) {
    std::string word = argv[i];
    if (word.rfind("--", 0) == 0 && word.size() > 2) {
      Option option{word.substr(2), std::nullopt};
      size_t eq = option.name.find('=');
      // The split is at the first '=', so "--out=a=b" has the value "a=b". "--out=" has an empty
      // value, which is not the same as having none.
      if (eq != std::string::npos) {
        option.value = option.name.substr(eq + 1);
        option.name.resize(eq);
      } else if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
        option.value = argv[++i];
      }
      _options.push_back(option);
    } else {
      _words.push_back(word);
    }
  }
}

// The last occurrence wins, but each one is marked used so that Problems does not call it unknown.
// A last occurrence without a value is an error even if an earlier one had one.
std::optional<std::string> Args::Value(const std::string& name) {
  std::optional<std::string> found;
  bool seen = false;
  for (Option& o : _options)
    if (o.name == name) {
      o.used = true;
      seen = true;
      found = o.value;
    }
  if (seen && !found) _errors.push_back("--" + name + " needs a value");
  return found;
}

// Resetting the value after giving it back keeps a second call from adding the same bare word
// again.
bool Args::Flag(const std::string& name) {
  bool seen = false;
  for (Option& o : _options)
    if (o.name == name) {
      o.used = true;
      seen = true;
      if (o.value) {
        // A flag took the next word as its value: give it back as a bare word.
        _words.push_back(*o.value);
        o.value.reset();
      }
    }
  return seen;
}

// An empty result means absent or invalid; the difference is only in the recorded errors, which
// Problems returns.
std::optional<int64_t> Args::Int(const std::string& name, int64_t lo, int64_t hi, bool required) {
  std::optional<std::string> text = Value(name);
  if (!text) {
    if (required) _errors.push_back("--" + name + " is required");
    return std::nullopt;
  }
  try {
    size_t used = 0;
    long long v = std::stoll(*text, &used, 10);
    // stoll stops at the first character it cannot use: for "12x" it returns 12 with `used` 2
    // against a size of 3. The throw joins stoll's own exceptions in the handler below.
    if (used != text->size()) throw std::invalid_argument("trailing");
    if (v < lo || v > hi) {
      _errors.push_back("--" + name + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + *text);
      return std::nullopt;
    }
    return v;
  } catch (const std::exception&) {
    _errors.push_back("--" + name + " must be a whole number, not \"" + *text + "\"");
    return std::nullopt;
  }
}

// Call this after the command has asked for every option it knows, since an option nobody asked
// for is reported as unknown.
std::string Args::Problems() const {
  std::string text;
  for (const auto& e : _errors) text += (text.empty() ? "" : "; ") + e;
  for (const Option& o : _options)
    if (!o.used) text += (text.empty() ? "" : "; ") + std::string("unknown option --") + o.name;
  return text;
}

std::optional<std::string> ReadFile(const fs::path& path, uintmax_t limit) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // The size is checked before reading, so an oversized file is never loaded; exactly `limit`
  // bytes still pass. On failure file_size returns the largest uintmax_t, and `ec` catches that
  // even when the limit is just as large.
  if (fs::file_size(path, ec) > limit || ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}


namespace {
// Seconds on a clock that setting the system time does not move; only differences between two
// calls mean anything.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Progress::Progress(int64_t total) : _total(total), _terminal(isatty(STDERR_FILENO) != 0), _start(Now()) {}

// Returns to the start of the line and clears it, but only if a status line is showing there.
void Progress::Erase() {
  if (_terminal && _drawn) std::fprintf(stderr, "\r\033[K");
  _drawn = false;
}

void Progress::Draw() {
  if (!_terminal) return;
  const double elapsed = Now() - _start;
  // The average since the start, not the current speed: 30 of 120 levels after 10 s give 3.0
  // levels/s and 90 / 3 = 30 s left. Until the first level is done the rate is 0, and "starting"
  // avoids dividing by it.
  const double rate = elapsed > 0 ? static_cast<double>(_done) / elapsed : 0;
  char figures[96];
  if (_done > 0 && rate > 0)
    std::snprintf(figures, sizeof figures, "%.1f levels/s, %.0f s left", rate, static_cast<double>(_total - _done) / rate);
  else
    std::snprintf(figures, sizeof figures, "starting");
  std::fprintf(stderr, "\r\033[K[%lld/%lld] %s  %s", static_cast<long long>(_done), static_cast<long long>(_total), figures,
               _text.c_str());
  std::fflush(stderr);
  _drawn = true;
}

void Progress::Step(int64_t done, const std::string& text) {
  _done = done;
  _text = text;
  Draw();
}

// The status line goes to stderr and the result to stdout, often on the same terminal. The erasure
// is flushed first so that the result does not land on the status line, which is then redrawn
// below unless all levels are done.
void Progress::Print(const std::string& line) {
  Erase();
  std::fflush(stderr);
  std::cout << line << "\n" << std::flush;
  if (_terminal && _done < _total) Draw();
}

void Progress::Finish() {
  Erase();
  if (_terminal) std::fflush(stderr);
}

// A bad --jobs also falls back to the default here, but its error stays in `args` for Problems.
std::optional<int> Jobs(Args& args) {
  if (auto jobs = args.Int("jobs", 1, 1024, false)) return static_cast<int>(*jobs);
  return DefaultJobs();
}

}  // namespace LevelsTool

namespace {

int Usage(std::ostream& out, int code) {
  out << "usage:\n"
         "  unspool-levels generate --width W --height H --seed S [--config lengths.json] [--out F] [--log]\n"
         "  unspool-levels pack --from A --to B --out DIR [--jobs N] [--log]\n"
         "  unspool-levels verify DIR [--jobs N] [--log]\n"
         "  unspool-levels daily --date YYYY-MM-DD [--out F] [--log]\n"
         "--jobs N spreads the levels over N worker processes (default: one per processor); the output\n"
         "is the same for every N.\n"
         "--log shows the generator's and the automatic player's log lines.\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(std::cerr, 2);
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") return Usage(std::cout, 0);
  LevelsTool::Args args(argc, argv, 2);
  // This comes before the command runs because in "verify --log DIR" the parser took DIR as the
  // value of --log, and Flag puts it back among the bare words.
  Engine::Log::SetConsoleEnabled(args.Flag("log"));
  if (command == "generate") return LevelsTool::Generate(args);
  if (command == "pack") return LevelsTool::Pack(args);
  if (command == "verify") return LevelsTool::Verify(args);
  if (command == "daily") return LevelsTool::Daily(args);
  std::cerr << "unspool-levels: unknown command \"" << command << "\"\n";
  return Usage(std::cerr, 2);
}
