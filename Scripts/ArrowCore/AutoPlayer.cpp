/*
 * Runs a level by itself: a routine plans an order of lines, taps the front one, waits for its
 * outcome and then plans again. The graph works on list indices, so lines are first copied into
 * plan records, and the planned indices are then turned back into references to lines.
 * needRecalculate, optimalOrder and currentClickedArrow carry the state from one pass of the
 * routine to the next; the key R and a finished level merely change such fields, and the next pass
 * acts on them. Just before a tap the line is tested again against the board as it stands.
 */
#include "ArrowCore/AutoPlayer.h"

#include <algorithm>
#include <cstdio>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardFocus.h"
#include "ArrowCore/LineController.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"

namespace ArrowCore {

using std::to_string;

void SmartAutoPlayer::Log(const std::string& message) const {
  if (showDebugLog) Engine::Log::Info("[SmartAutoPlayer] " + message);
}

void SmartAutoPlayer::LogWarning(const std::string& message) const {
  if (showDebugLog) Engine::Log::Warning("[SmartAutoPlayer] " + message);
}

// A line that is destroyed or inactive in the scene counts as gone; the routine reads this as a
// successful exit of the line it tapped.
bool SmartAutoPlayer::IsArrowActive(const LineController* arrow) {
  if (!arrow || arrow->IsDestroyed()) return false;
  const Engine::SceneObject* object = arrow->sceneObject();
  return object && !object->IsDestroyed() && object->activeInHierarchy();
}

// Called ahead of each plan and each exit test, so a component field changed during play takes
// effect at the next one.
void SmartAutoPlayer::ApplySettings() {
  _graph.settings.pathCheckStep = pathCheckStep;
  _graph.settings.showDebugLog = showDebugLog;
  _graph.settings.showDependencies = showDependencies;
}

// Gives one record per list entry, in list order, even for a null or destroyed line: the graph
// answers in indices, and a dropped entry would shift all later ones. Such a line becomes an
// inactive record.
std::vector<PlanLine> SmartAutoPlayer::PlanLines(const std::vector<LineController*>& allLines) const {
  std::vector<PlanLine> lines;
  lines.reserve(allLines.size());
  for (LineController* line : allLines) {
    PlanLine plan;
    plan.active = IsArrowActive(line);
    if (line && !line->IsDestroyed()) {
      plan.id = line->sceneObject() ? line->sceneObject()->Id() : 0;
      plan.points = line->points;
      plan.clicked = line->isClicked;
    }
    lines.push_back(std::move(plan));
  }
  return lines;
}

void SmartAutoPlayer::CalculateOptimalOrder(const std::vector<LineController*>& allLines) {
  ApplySettings();
  ++counts.plans;
  _graph.CalculateOptimalOrder(PlanLines(allLines));
  optimalOrder.clear();
  // The indices fit only the list passed in, which changes as lines leave, so the order is kept as
  // references. With lines A, B, C, an order of 2, 0, 1 becomes C, A, B.
  for (size_t index : _graph.optimalOrder) {
    LineController* line = allLines[index];
    optimalOrder.push_back(line && !line->IsDestroyed() ? line->RefAs<LineController>() : Engine::Ref<LineController>());
  }
}

// Tests against records built from the current list, not against the blocker sets of the last
// plan, so lines that have left since then no longer count as obstacles.
bool SmartAutoPlayer::CanArrowSafelyExit(LineController* arrow, const std::vector<LineController*>& allLines) {
  ApplySettings();
  if (!IsArrowActive(arrow)) return false;
  auto it = std::find(allLines.begin(), allLines.end(), arrow);
  std::vector<LineController*> lines = allLines;
  size_t index;
  if (it == allLines.end()) {
    // A line not in play has no list place; it is compared with the whole list all the same.
    lines.push_back(arrow);
    index = lines.size() - 1;
  } else {
    index = static_cast<size_t>(it - allLines.begin());
  }
  return _graph.CanArrowSafelyExit(index, PlanLines(lines));
}

void SmartAutoPlayer::ClickArrow(LineController* arrow) {
  if (!arrow || arrow->IsDestroyed() || !arrow->sceneObject() || arrow->sceneObject()->IsDestroyed()) return;
  if (ArrowGameManager* board = arrow->Board()) board->TapAutomatically(*arrow);
  ++counts.taps;
}

// Shared end of a wait, whether the line left, collided or timed out: the board has changed in
// each case, so the old plan is given up.
void SmartAutoPlayer::ResetWait() {
  currentClickedArrow = {};
  waitStartTime = 0;
  needRecalculate = true;
}

void SmartAutoPlayer::StopPlayRoutine() {
  if (autoPlayRoutine) StopRoutine(autoPlayRoutine);
  autoPlayRoutine = 0;
}

Engine::Routine SmartAutoPlayer::SmartAutoPlayRoutine() {
  while (isPlaying) {
    ArrowGameManager* game = gameManager.Get();
    if (!game || game->IsGenerating()) {
      co_await Engine::WaitSeconds(0.1);
      continue;
    }
    // Fetched on each pass, because the list can change while the routine is suspended.
    const std::vector<LineController*>& lines = game->GetAllLines();
    if (lines.empty()) {
      Log("没有箭头了，游戏结束");
      co_await Engine::WaitSeconds(1.0);
      continue;
    }
    if (needRecalculate || optimalOrder.empty()) {
      Log("开始计算最优顺序 (当前箭头数: " + to_string(lines.size()) + ")");
      CalculateOptimalOrder(lines);
      needRecalculate = false;
    }

    // While a tapped line is awaited no other is tapped, as this block ends in continue. Leaving
    // is tested first, so a line that is gone in the pass where the time limit is exceeded still
    // counts as a success.
    if (LineController* awaited = currentClickedArrow.Get()) {
      waitStartTime += runtime().deltaTime();
      if (!IsArrowActive(awaited)) {
        Log("箭头已成功移出 (剩余: " + to_string(lines.size()) + ")");
        ResetWait();
        co_await Engine::WaitSeconds(clickInterval);
      } else if (awaited->IsReturning() || awaited->HasCollided()) {
        Log("⚠️ 箭头碰撞！重新计算...");
        ++counts.collisions;
        ResetWait();
        co_await Engine::WaitSeconds(clickInterval);
      } else if (waitStartTime > maxWaitTime) {
        Log("⚠️ 等待超时，重新计算...");
        ++counts.timeOuts;
        ResetWait();
        co_await Engine::WaitSeconds(clickInterval);
        co_await Engine::WaitFrame();
      } else {
        co_await Engine::WaitFrame();
      }
      continue;
    }

    if (optimalOrder.empty()) {
      Log("队列为空，重新计算...");
      needRecalculate = true;
    } else {
      // Taken off the queue before it is tested, so a failing entry is not tried twice. A vanished
      // or already tapped line gives way to the next entry, while a blocked one shows that the
      // plan is out of date.
      Engine::Ref<LineController> next = optimalOrder.front();
      optimalOrder.pop_front();
      LineController* line = next.Get();
      if (!IsArrowActive(line) || line->isClicked) {
        Log("箭头已失效，跳过");
      } else if (CanArrowSafelyExit(line, lines)) {
        Log("✓ 点击箭头 #" + to_string(line->sceneObject()->Id()) + " (长度: " + to_string(line->points.size()) + ")");
        ClickArrow(line);
        currentClickedArrow = next;
        waitStartTime = 0;
      } else {
        Log("⚠️ 箭头状态已变化，重新计算...");
        needRecalculate = true;
      }
    }
    co_await Engine::WaitSeconds(0.05);
  }
}

void SmartAutoPlayer::StartAutoPlay() {
  if (isPlaying) return;
  if (!BlockingGraph::IsUsableStep(pathCheckStep)) {
    // A step of 0 would sample the exit path forever; refuse instead of hanging the frame.
    char text[160];
    std::snprintf(text, sizeof text, "[SmartAutoPlayer] pathCheckStep %g cannot be used (it must be from %g to %g); automatic play stays off",
                  static_cast<double>(pathCheckStep), static_cast<double>(BlockingGraph::MinPathCheckStep),
                  static_cast<double>(BlockingGraph::MaxPathCheckStep));
    Engine::Log::Warning(text);
    // Cleared so that ToggleAutoPlay reports the off state after a refusal.
    enableAutoPlay = false;
    return;
  }
  Log("========== 开始智能自动玩 ==========");
  isPlaying = true;
  enableAutoPlay = true;
  currentClickedArrow = {};
  needRecalculate = true;
  // Two routines would tap from the same queue, so an earlier one is ended before its handle is
  // overwritten.
  StopPlayRoutine();
  autoPlayRoutine = StartRoutine(SmartAutoPlayRoutine());
}

void SmartAutoPlayer::StopAutoPlay() {
  Log("停止自动玩");
  isPlaying = false;
  enableAutoPlay = false;
  currentClickedArrow = {};
  StopPlayRoutine();
}

void SmartAutoPlayer::ToggleAutoPlay() {
  if (enableAutoPlay) StopAutoPlay();
  else StartAutoPlay();
  Engine::Log::Info(std::string("[SmartAutoPlayer] 自动玩: ") + (enableAutoPlay ? "开启" : "关闭"));
}

// The routine keeps running through the level change. The queue has to go, since its entries refer
// to lines of the finished level.
void SmartAutoPlayer::OnLevelComplete() {
  if (!enableAutoPlay) return;
  Log("✓ 关卡完成！准备下一关...");
  currentClickedArrow = {};
  waitStartTime = 0;
  needRecalculate = true;
  optimalOrder.clear();
}

void SmartAutoPlayer::Start() {
  if (ArrowGameManager* game = ArrowGameManager::Instance()) {
    gameManager = game->RefAs<ArrowGameManager>();
    // Level play looks for the player when it is created; a player made after it registers here.
    if (!game->autoPlayer) game->autoPlayer = this;
  }
  // If play was already started by a direct call, isPlaying is set and this call changes nothing.
  if (enableAutoPlay) StartAutoPlay();
}

void SmartAutoPlayer::Update() {
  const Engine::Input& input = runtime().input();
  // A developer key: never while a text entry holds the keyboard (Ctrl+A there selects its text)
  // or a dialog is open over the board.
  if (!BoardKeysFree(input)) return;
  if (input.GetKeyDown(Engine::KeyCode::A)) ToggleAutoPlay();
  if (input.GetKeyDown(Engine::KeyCode::R)) {
    // Sets the flag only: the routine plans on its next pass, and a line already tapped is still
    // waited for.
    needRecalculate = true;
    Log("手动触发重新计算");
  }
}

void SmartAutoPlayer::OnDestroy() {
  StopPlayRoutine();
  // Cleared only while it names this player, so another one registered there stays.
  if (ArrowGameManager* game = gameManager.Get(); game && game->autoPlayer == this) game->autoPlayer = nullptr;
}

}  // namespace ArrowCore
