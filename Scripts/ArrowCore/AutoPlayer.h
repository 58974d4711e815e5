#pragma once
// SmartAutoPlayer plays the level in play by itself, for development and testing. It plans an
// order in which every line can leave after the lines in its way (BlockingGraph), taps the lines
// one at a time through level play (ArrowGameManager::TapAutomatically), and waits for each tapped line to leave, collide
// or time out before it goes on; after every such outcome it plans again from the board as it now
// is. The key A switches it on and off, R forces a new plan. When a level is won while it is on,
// level play calls OnLevelComplete and starts the next level after one second.
#include <deque>
#include <string>
#include <vector>

#include "ArrowCore/BlockingGraph.h"
#include "ArrowCore/PlayServices.h"
#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"
#include "Engine/core/Routine.h"

namespace ArrowCore {

class ArrowGameManager;
class LineController;

class SmartAutoPlayer : public Engine::Component, public IAutoPlayerHook {
public:
  // ---- scene settings
  bool enableAutoPlay = false;   // start at scene start; follows the on/off state
  float clickInterval = 0.3f;    // pause after a tapped line left, collided or timed out
  float maxWaitTime = 5.0f;      // longest wait for one tapped line
  float pathCheckStep = 0.1f;    // spacing of a simulated exit path's samples; at least 0.001
  bool showDebugLog = true;      // gates every message but the on/off line
  bool showDependencies = true;  // per-line blocker messages and the order listing

  // ---- state
  Engine::Ref<ArrowGameManager> gameManager;  // set at scene start
  bool isPlaying = false;
  Engine::Ref<LineController> currentClickedArrow;  // the tapped line waited for
  float waitStartTime = 0;                          // seconds waited for it so far
  std::deque<Engine::Ref<LineController>> optimalOrder;
  Engine::RoutineId autoPlayRoutine = 0;
  bool needRecalculate = true;

  // What the player has done since it was created, for the headless report.
  struct Counts {
    int taps = 0;        // lines tapped
    int collisions = 0;  // tapped lines seen colliding
    int timeOuts = 0;
    int plans = 0;
  };
  Counts counts;

  void StartAutoPlay();
  void StopAutoPlay();
  void ToggleAutoPlay();
  void OnLevelComplete() override;
  bool IsAutoPlaying() const override { return enableAutoPlay; }

  // Plans from `allLines` into optimalOrder; the blocker sets are kept in Graph().
  void CalculateOptimalOrder(const std::vector<LineController*>& allLines);
  bool CanArrowSafelyExit(LineController* arrow, const std::vector<LineController*>& allLines);
  // Taps `arrow` through its level play's automatic tap: it takes the start state of a move and
  // nothing else happens (no sound, event or vibration).
  void ClickArrow(LineController* arrow);
  static bool IsArrowActive(const LineController* arrow);
  const BlockingGraph& Graph() const { return _graph; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "SmartAutoPlayer"; }

private:
  Engine::Routine SmartAutoPlayRoutine();
  void ResetWait();
  void StopPlayRoutine();
  void ApplySettings();
  std::vector<PlanLine> PlanLines(const std::vector<LineController*>& allLines) const;
  // "[SmartAutoPlayer] " + message, unless showDebugLog is off.
  void Log(const std::string& message) const;
  void LogWarning(const std::string& message) const;

  BlockingGraph _graph;
};

}  // namespace ArrowCore
