#pragma once
// A named list of asynchronous steps. Each step is handed a completion action and calls it once
// when its work is done (at once, or later from a load or a timer). The queue runs its steps
// either in sequence (each starts when the one before has completed; the run empties the list)
// or all at once (the run ends when every step has completed; the list is kept).
//
//   Core::Utils::QueueUtils boot("boot");
//   boot.Eenqueue([](auto done) { LoadLanguage(done); });
//   boot.Eenqueue([](auto done) { LoadRecords(done); });
//   boot.callback = [] { /* every step has completed */ };
//   boot.asynRun(true);
//
// A step that never completes leaves the queue marked running for good (a new asynRun then does
// nothing); a step that completes twice in a sequence run starts the following step twice.
// Completions that arrive after the queue itself is gone do nothing.
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "Engine/core/Clock.h"

namespace Core::Utils {

class QueueUtils {
public:
  using Completion = std::function<void()>;
  using Step = std::function<void(Completion)>;

  explicit QueueUtils(std::string taskName);
  QueueUtils(const QueueUtils&) = delete;
  QueueUtils& operator=(const QueueUtils&) = delete;

  // Appends a step.
  void Eenqueue(Step step);
  // Runs every step now, in order; their completion does nothing. The list is kept.
  void syncRun();
  // Runs the queue in sequence (`isSeq`) or all at once; nothing when it is already running.
  void asynRun(bool isSeq);
  // Marks the queue running or stopped. Starting times the run (when isDebugTime); stopping ends
  // the timing and calls `callback`. Setting the mark it already has does nothing.
  void setIsRun(bool isRun);

  bool isRun() const { return _isRun; }
  const std::list<Step>& actionList() const { return _actionList; }
  // The stopwatch of the current (or last) run; none until a timed run has started.
  const std::optional<Engine::Stopwatch>& sw() const { return _sw; }

  const std::string taskName;
  bool isDebugTime = true;
  std::function<void()> callback;  // called each time a run ends

private:
  void RunFirst();

  std::list<Step> _actionList;
  bool _isRun = false;
  std::optional<Engine::Stopwatch> _sw;
  int _completed = 0;  // completions seen by the current parallel run
  // Completions hold a weak reference, so one arriving after the queue is gone does nothing.
  std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace Core::Utils
