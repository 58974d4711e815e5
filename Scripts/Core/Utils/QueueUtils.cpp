#include "Core/Utils/QueueUtils.h"

#include <utility>

namespace Core::Utils {

QueueUtils::QueueUtils(std::string name) : taskName(std::move(name)) {}

void QueueUtils::Eenqueue(Step step) { _actionList.push_back(std::move(step)); }

void QueueUtils::setIsRun(bool isRun) {
  if (_isRun == isRun) return;
  _isRun = isRun;
  if (isRun) {
    if (isDebugTime) {
      _sw.emplace();
      _sw->Start();
    }
  } else {
    if (_sw) _sw->Stop();
    if (callback) {
      auto call = callback;  // the callback may replace itself
      call();
    }
  }
}

void QueueUtils::syncRun() {
  setIsRun(true);
  // A copy: a step may enqueue more while the loop runs.
  auto steps = _actionList;
  for (auto& step : steps)
    if (step) step([] {});
  setIsRun(false);
}

void QueueUtils::asynRun(bool isSeq) {
  if (_isRun) return;
  setIsRun(true);
  if (isSeq) {
    RunFirst();
    return;
  }
  if (_actionList.empty()) {
    // Nothing to wait for: the run is over at once, as an empty sequence run is.
    setIsRun(false);
    return;
  }
  _completed = 0;
  std::weak_ptr<char> life = _life;
  Completion done = [this, life] {
    if (life.expired()) return;
    ++_completed;
    if (_completed == static_cast<int>(_actionList.size())) setIsRun(false);
  };
  auto steps = _actionList;
  for (auto& step : steps) {
    if (life.expired()) return;  // a step destroyed the queue
    if (step) step(done);
  }
}

void QueueUtils::RunFirst() {
  if (_actionList.empty()) {
    setIsRun(false);
    return;
  }
  Step step = std::move(_actionList.front());
  _actionList.pop_front();
  std::weak_ptr<char> life = _life;
  Completion next = [this, life] {
    if (!life.expired()) RunFirst();
  };
  if (step)
    step(next);
  else
    next();  // an empty step counts as done
}

}  // namespace Core::Utils
