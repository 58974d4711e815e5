#include "ArrowCore/LevelLoadNow.h"

#include <memory>

#include "ArrowCore/LevelMgr.h"

namespace Game::Mgr {

std::string LoadLevelNow(LevelMgr& levels, int level, const std::function<void()>& tick) {
  // Shared with the callbacks, which the store keeps until the load lands: one that lands after
  // the frames ran out must not write into a call that has returned.
  struct Outcome {
    bool done = false;
    std::string failure;
  };
  auto outcome = std::make_shared<Outcome>();
  levels.PreLoadLevels(level, 1, [outcome] { outcome->done = true; }, [outcome](int, const std::string& why) {
    outcome->failure = why.empty() ? "cannot be loaded" : why;
    outcome->done = true;
  });
  for (int i = 0; i < LoadNowFrameLimit && !outcome->done; ++i) tick();
  if (!outcome->done) return "loading took too long";
  return outcome->failure;
}

}  // namespace Game::Mgr
