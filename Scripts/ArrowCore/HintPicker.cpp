#include "ArrowCore/HintPicker.h"

#include <algorithm>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineHint.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/SceneObject.h"

namespace ArrowCore {

std::string NoHintText() {
  const auto& table = Core::Utils::LocalizationUtils::translations;
  auto it = table.find(NoHintTextId);
  return it != table.end() && !it->second.empty() ? it->second : "No line can leave right now";
}

std::vector<size_t> RankFreeLines(const std::vector<PlanLine>& lines, float pathCheckStep) {
  BlockingGraph graph;
  graph.settings.showDebugLog = false;
  graph.settings.pathCheckStep = pathCheckStep;
  if (!BlockingGraph::IsUsableStep(pathCheckStep)) return {};

  // Lines a tap can start: active and standing still. A tapped line is already on its way (or
  // coming back), so it is neither hinted nor counted as standing in the way: a returning line
  // is back in place before the hinted one could reach it only when the player waits, and then
  // the next hint is taken from the board as it is.
  auto standing = [&](size_t i) { return lines[i].active && !lines[i].clicked && lines[i].points.size() >= 2; };

  std::vector<int> blocks(lines.size(), 0);  // how many standing lines each line is in the way of
  std::vector<size_t> free;
  const PlanCells cells(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!standing(i)) continue;
    bool blocked = false;
    for (size_t b : graph.GetBlockingArrows(i, lines, cells)) {
      if (!standing(b)) continue;
      blocked = true;
      ++blocks[b];
    }
    if (!blocked) free.push_back(i);
  }
  std::stable_sort(free.begin(), free.end(), [&](size_t a, size_t b) { return blocks[a] > blocks[b]; });
  return free;
}

std::optional<size_t> PickHintLine(const std::vector<PlanLine>& lines, float pathCheckStep) {
  std::vector<size_t> ranked = RankFreeLines(lines, pathCheckStep);
  if (ranked.empty()) return std::nullopt;
  return ranked.front();
}

namespace {

bool IsLive(const LineController* line) {
  if (!line || line->IsDestroyed()) return false;
  const Engine::SceneObject* object = line->sceneObject();
  return object && !object->IsDestroyed() && object->activeInHierarchy();
}

}  // namespace

std::vector<LineController*> RankFreeLines(const std::vector<LineController*>& lines) {
  std::vector<PlanLine> plan;
  plan.reserve(lines.size());
  for (LineController* line : lines) {
    PlanLine p;
    p.active = IsLive(line);
    if (p.active) {
      p.id = line->sceneObject()->Id();
      p.points = line->points;
      p.clicked = line->isClicked;
    }
    plan.push_back(std::move(p));
  }
  std::vector<LineController*> out;
  for (size_t i : RankFreeLines(plan)) out.push_back(lines[i]);
  return out;
}

LineController* PickHintLine(const std::vector<LineController*>& lines) {
  std::vector<LineController*> ranked = RankFreeLines(lines);
  return ranked.empty() ? nullptr : ranked.front();
}

bool ShowHint(ArrowGameManager& game) {
  const std::vector<LineController*>& lines = game.GetAllLines();
  for (LineController* line : lines)
    if (IsLive(line))
      if (auto* pulse = line->GetComponent<LineHint>()) pulse->Stop();
  if (game.State() != PlayState::Playing) return false;
  LineController* pick = PickHintLine(lines);
  if (!pick) return false;
  pick->sceneObject()->GetOrAddComponent<LineHint>()->Play();
  return true;
}

}  // namespace ArrowCore
