#pragma once
// One level loaded while the caller runs the frames: for the programs that play levels without a
// window on the fixed-step clock (the automatic player's session, the soak tool), where no frame
// loop of the game's own delivers the load.
#include <functional>
#include <string>

namespace Game::Mgr {

class LevelMgr;

// Frames waited at most for one level: ten seconds of game time.
inline constexpr int LoadNowFrameLimit = 600;

// Asks `levels` for `level` and runs `tick` (one frame) until the level is stored or has failed,
// at most LoadNowFrameLimit times (not at all when it is stored already). Empty when it is stored;
// otherwise why not ("loading took too long" when the frames ran out first).
std::string LoadLevelNow(LevelMgr& levels, int level, const std::function<void()>& tick);

}  // namespace Game::Mgr
