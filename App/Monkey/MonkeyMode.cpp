#include "App/Monkey/MonkeyMode.h"
#include "App/ReadFile.h"
#include "App/WholeNumber.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string_view>

#include "App/Monkey/MonkeyLife.h"
#include "App/Monkey/MonkeyLog.h"
#include "App/Monkey/MonkeyRandom.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using namespace Monkey;

// What the monkey's run reads from the command line.
struct MonkeyRun {
  MonkeyArgs args;
  std::optional<std::string> dataDir, log, assets;
};

// What one life did, as its reports and its exit told the parent.
struct LifeOutcome {
  std::vector<Event> events;
  std::optional<int> savedLevel;
  std::string failure;  // empty: the life passed
  long long frames = 0;
  long long failFrame = 0;  // the last frame that ran fully before the failure
  long long failAt = 0;     // the frame the failure came on (judged after it, or crashed in it)
};

// The sanitizers' summary and runtime-error lines in a life's stderr (without the process id and
// addresses of the report's first line, so that a replay reports the same text).
std::string SanitizerLines(const std::string& err) {
  std::istringstream in(err);
  std::string line, out, first;
  while (std::getline(in, line)) {
    if (line.starts_with("SUMMARY: ") || line.find("runtime error:") != std::string::npos)
      out += (out.empty() ? "" : " / ") + line;
    else if (first.empty() && line.find("Sanitizer") != std::string::npos)
      first = line;
  }
  return out.empty() ? first : out;
}

class Runner {
public:
  Runner(const MonkeyRun& run, const fs::path& dataDir, const fs::path& scratch)
      : _run(run), _args(run.args), _dataDir(dataDir), _scratch(scratch) {
    void* cell = mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    _frameCell = cell == MAP_FAILED ? nullptr : static_cast<long long*>(cell);
  }
  ~Runner() {
    if (_frameCell) munmap(const_cast<long long*>(_frameCell), sizeof(long long));
  }

  // Runs one life in a child process and reads what it reports.
  LifeOutcome RunOne(LifePlan plan) {
    LifeOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) {
      outcome.failure = "cannot make a pipe";
      return outcome;
    }
    // A screenshot's replay has a file of its own: the failing life's stderr holds the whole
    // sanitizer report.
    const fs::path errPath =
        _scratch / ("life-" + std::to_string(plan.number) + (plan.screenshot.empty() ? "" : "-screenshot") + ".err");
    if (_frameCell) *_frameCell = 0;
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      if (FILE* err = std::fopen(errPath.c_str(), "w")) dup2(fileno(err), 2);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // A life that hangs is killed (signal 14): five minutes, and a fiftieth of a second an event,
      // some six times what the sanitizer build needs.
      const long long events = plan.replay ? static_cast<long long>(plan.replay->events.size()) : plan.events;
      alarm(static_cast<unsigned>(300 + events / 50));
      plan.reportFd = fds[1];
      plan.frameCell = _frameCell;
      const int code = RunLife(plan);
      close(fds[1]);
      std::exit(code);  // exit, not _exit: the leak check runs at exit
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      outcome.failure = "cannot start a life (fork failed)";
      return outcome;
    }
    std::string buffer;
    char chunk[65536];
    ssize_t n;
    std::string judged;
    auto take = [&](std::string_view line) {
      if (line.size() < 2) return;
      std::string_view rest = line.substr(2);
      switch (line[0]) {
        case 'E': {
          std::string why;
          if (auto e = ParseEvent(rest, why)) outcome.events.push_back(*e);
          break;
        }
        case 'L': {
          int level = 0;
          if (ParseWhole(rest, level)) outcome.savedLevel = level;
          break;
        }
        case 'X': {
          auto space = rest.find(' ');
          ParseWhole(rest.substr(0, space), outcome.failFrame);
          judged = "life " + std::to_string(plan.number) + " frame " + std::string(rest.substr(0, space)) + ": " +
                   std::string(rest.substr(space + 1));
          break;
        }
        case 'F': ParseWhole(rest, outcome.frames); break;
      }
    };
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
      if (n < 0) continue;
      buffer.append(chunk, static_cast<size_t>(n));
      size_t start = 0, end;
      while ((end = buffer.find('\n', start)) != std::string::npos) {
        take(std::string_view(buffer).substr(start, end - start));
        start = end + 1;
      }
      buffer.erase(0, start);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string sanitizer = SanitizerLines(ReadFile(errPath.string()).value_or(""));
    const long long cell = _frameCell ? *_frameCell : 0;
    if (!judged.empty()) {
      outcome.failure = judged;
      outcome.failAt = outcome.failFrame;
    } else if (WIFSIGNALED(status)) {
      outcome.failure = "life " + std::to_string(plan.number) + " frame " + std::to_string(cell) + ": crashed with signal " +
                        std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")" +
                        (sanitizer.empty() ? "" : ": " + sanitizer);
      outcome.failFrame = cell - 1;
      outcome.failAt = cell;
    } else if (WEXITSTATUS(status) != 0 || !sanitizer.empty()) {
      outcome.failure = "life " + std::to_string(plan.number) + " frame " + std::to_string(cell) + ": exited with status " +
                        std::to_string(WEXITSTATUS(status)) + (sanitizer.empty() ? "" : ": " + sanitizer);
      outcome.failFrame = cell - 1;
      outcome.failAt = cell;
    }
    if (outcome.frames == 0) outcome.frames = cell;
    return outcome;
  }

  // Replays `life` up to `frame` in a child and saves the frame as a PNG.
  bool Screenshot(const Life& life, int number, long long frame, const fs::path& png) {
    LifePlan plan = Plan(number, life.seed);
    plan.replay = &life;
    plan.stopAfter = std::max<long long>(0, frame);
    plan.screenshot = png.string();
    // The screenshot replays from the records the failing life started on.
    std::error_code ec;
    const fs::path copy = _scratch / "screenshot-data";
    fs::remove_all(copy, ec);
    if (_startRecords.empty()) return false;
    fs::copy(_startRecords, copy, fs::copy_options::recursive, ec);
    plan.dataDir = copy.string();
    return RunOne(plan).failure.empty() && fs::exists(png);
  }

  LifePlan Plan(int number, unsigned long long seed) const {
    LifePlan plan;
    plan.number = number;
    plan.seed = seed;
    plan.dataDir = _dataDir.string();
    if (_run.assets) plan.assetsDir = *_run.assets;
    plan.expectedLevel = _savedLevel;
    plan.judgeKeys = _args.judgeKeys;
    plan.editor = _editorLives;
    return plan;
  }

  // Keeps the records a life starts on, so its screenshot can replay it.
  void KeepStartRecords() {
    std::error_code ec;
    _startRecords = _scratch / "life-start-data";
    fs::remove_all(_startRecords, ec);
    fs::create_directories(_startRecords, ec);
    fs::copy(_dataDir, _startRecords, fs::copy_options::recursive, ec);
  }

  int Run() {
    EventLog log;
    log.seed = _args.seed;
    log.eventsAsked = _args.events;
    log.editor = _args.editor;
    EventLog replayLog;
    if (_args.replay) {
      std::string error;
      if (!ParseLog(ReadFile(*_args.replay).value_or(""), replayLog, error)) {
        std::cerr << "monkey: " << *_args.replay << ": " << error << "\n";
        return 2;
      }
      log.seed = replayLog.seed;
      log.eventsAsked = replayLog.eventsAsked;
      log.editor = replayLog.editor;  // a log replays what it recorded, the game or the editor
    }
    _editorLives = log.editor;
    Rng lives(_args.seed);
    const auto started = std::chrono::steady_clock::now();
    long long events = 0, frames = 0;
    std::string failure;
    long long failFrame = 0, failAt = 0;
    for (int number = 1; failure.empty(); ++number) {
      LifePlan plan;
      Life life;
      if (_args.replay) {
        if (number > static_cast<int>(replayLog.lives.size())) break;
        life.seed = replayLog.lives[number - 1].seed;
        plan = Plan(number, life.seed);
        plan.replay = &replayLog.lives[number - 1];
      } else {
        if (events >= _args.events) break;
        life.seed = lives.Next();
        plan = Plan(number, life.seed);
        const long long span = std::max<long long>(1, _args.lifeEvents / 2);
        plan.events = std::min(_args.events - events, _args.lifeEvents - span + lives.Below(static_cast<size_t>(span) + 1));
      }
      KeepStartRecords();
      LifeOutcome outcome = RunOne(plan);
      life.events = std::move(outcome.events);
      for (const Event& e : life.events) events += e.kind != EventKind::Check && e.kind != EventKind::End;
      frames += outcome.frames;
      if (outcome.savedLevel) _savedLevel = outcome.savedLevel;
      log.lives.push_back(std::move(life));
      failure = outcome.failure;
      failFrame = outcome.failFrame;
      failAt = outcome.failAt;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const std::string figures = std::to_string(events) + " events, " + std::to_string(log.lives.size()) + " lives, " +
                                std::to_string(frames) + " frames in " + std::to_string(seconds).substr(0, 6) + " s (" +
                                std::to_string(static_cast<long long>(events / std::max(seconds, 1e-6))) +
                                " events/s), peak memory " + std::to_string(usage.ru_maxrss) + " kB";
    if (!failure.empty()) {
      // A failure may come on a frame after the life's last event (a judgment, a crash): the
      // life's log then runs on to that frame, so that its replay gets there too.
      std::vector<Event>& failing = log.lives.back().events;
      if (failAt > 0 && (failing.empty() || failing.back().frame < failAt))
        failing.push_back(Event{.frame = failAt, .kind = EventKind::End});
      log.comments.push_back("failure: " + failure);
      std::error_code ec;
      fs::create_directories(_args.out, ec);
      const fs::path logPath = _run.log ? fs::path(*_run.log) : fs::path(_args.out) / "monkey-failure.log";
      const fs::path png = fs::path(_args.out) / "monkey-failure.png";
      std::ofstream(logPath, std::ios::binary) << FormatLog(log);
      const bool shot = Screenshot(log.lives.back(), static_cast<int>(log.lives.size()), failFrame, png);
      std::cout << "monkey: FAILED: " << failure << "\n"
                << "monkey: " << figures << "\n"
                << "monkey: event log " << logPath.string() << "\n";
      if (shot) std::cout << "monkey: screenshot " << png.string() << "\n";
      else std::cout << "monkey: no screenshot (the replay did not reach the frame)\n";
      return 1;
    }
    if (_run.log) std::ofstream(*_run.log, std::ios::binary) << FormatLog(log);
    std::cout << "monkey: passed: " << figures << "\n";
    return 0;
  }

private:
  const MonkeyRun& _run;
  const MonkeyArgs& _args;
  bool _editorLives = false;  // the lives run the level editor (from --editor, or the replayed log)
  fs::path _dataDir, _scratch, _startRecords;
  std::optional<int> _savedLevel;
  volatile long long* _frameCell = nullptr;
};

}  // namespace

int RunMonkey(const CommandLine& line) {
  const MonkeyRun run{line.monkey, line.app.dataDir, line.logFile, line.app.assetsDir};
  const MonkeyArgs& args = run.args;
  // The scratch folder (the data folder unless --data-dir, each life's stderr) goes under --out,
  // where a failure leaves it next to the log and the screenshot.
  std::error_code ec;
  fs::create_directories(args.out, ec);
  std::string pattern = (fs::path(args.out) / "monkey-scratch-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::cerr << "monkey: cannot make a scratch folder\n";
    return 2;
  }
  const fs::path scratch = pattern;
  const fs::path dataDir = run.dataDir ? fs::path(*run.dataDir) : scratch / "data";
  fs::create_directories(dataDir, ec);
  int code = 0;
  {
    Runner runner(run, dataDir, scratch);
    code = runner.Run();
  }
  // Kept only for a failure, to be looked at; a refused replay log (2) ran nothing.
  if (code != 1) fs::remove_all(scratch, ec);
  else std::cout << "monkey: data and the lives' stderr kept in " << scratch.string() << "\n";
  return code;
}

}  // namespace App
