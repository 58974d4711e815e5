/*
 * Looks at the running game from outside, to aim input and to judge whether play can go on.
 * ScanScreen walks the shown objects once for controls and focus, while LinePoints projects the
 * board's lines through the main camera. RestState tests the scene, then waiting and opening
 * screens, then the screens that stand open, and returns at the first test that decides. Nothing
 * is cached here: the functions read the runtime and the UIMgr and ArrowGameManager instances
 * afresh, so an answer holds just for the moment it was taken.
 */
#include "App/Monkey/MonkeyState.h"

#include <algorithm>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineController.h"
#include "Core/Base/IButton.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/Selectable.h"
#include "Engine/ui/Slider.h"
#include "Load/GameScenes.h"

namespace App::Monkey {
namespace {

using Core::Mgr::UIMgr;

// The first cast that succeeds decides the kind, so the order matters for a type that would match
// two of them. No match, or a null pointer, gives Other.
ControlKind KindOf(Engine::Selectable* s) {
  if (dynamic_cast<Engine::InputField*>(s)) return ControlKind::InputField;
  if (dynamic_cast<Engine::Slider*>(s)) return ControlKind::Slider;
  if (dynamic_cast<Engine::Dropdown*>(s)) return ControlKind::Dropdown;
  if (dynamic_cast<Engine::Toggle*>(s)) return ControlKind::Toggle;
  if (dynamic_cast<Engine::Button*>(s)) return ControlKind::Button;
  return ControlKind::Other;
}

// Screens that come and go by themselves and never stand in the way (the toasts).
bool Transient(UIID id) { return id == UIID::UITips || id == UIID::PanelToast; }

// Being in uistatck is not enough to count as open: the view must still exist and its object be
// active in the hierarchy. The ids come in the container's own order.
std::vector<UIID> OpenScreens(const UIMgr& mgr) {
  std::vector<UIID> open;
  for (const auto& [id, view] : mgr.uistatck)
    if (view.Get() && view->sceneObject()->activeInHierarchy()) open.push_back(id);
  return open;
}

}  // namespace

namespace {

// One walk over the shown objects only (hidden screens in the view manager's cache are skipped
// with their whole subtree), so a look at the screen stays cheap on a full board.
// The shown controls under `root`, each with its screen rectangle, in tree order.
void Walk(const Engine::SceneObject& root, Engine::PixelSize screen, std::vector<Control>& out, bool& focused) {
  Engine::ForEachShownScreenRect(root, [&](const Engine::SceneObject& object, const Engine::Rect& r) {
    auto add = [&](const Engine::Component* c, ControlKind kind) {
      if (!c->enabled()) return;
      if (r.width <= 0 || r.height <= 0) return;
      // The comparisons are strict, so a control that merely touches an edge is kept: on a screen
      // 1080 wide, x = 1080 stays and x = 1081 is dropped.
      if (r.x + r.width < 0 || r.y + r.height < 0 || r.x > screen.width || r.y > screen.height) return;
      out.push_back({kind, r, object.GetName()});
    };
    if (auto* s = object.GetComponent<Engine::Selectable>()) {
      // Focus is noted before the interactable test, so a focused field counts even when it is not
      // listed as a control. The flag is only raised here, never lowered, so the caller has to
      // start it at false.
      if (auto* field = dynamic_cast<Engine::InputField*>(s); field && field->isFocused()) focused = true;
      if (s->IsInteractable()) add(s, KindOf(s));
    }
    // The game's own buttons (press animation and sound) are click handlers of their own.
    if (auto* b = object.GetComponent<Core::Base::IButton>()) add(b, ControlKind::Button);
  });
}

}  // namespace

ScreenScan ScanScreen(const Engine::Runtime& runtime) {
  ScreenScan scan;
  const Engine::PixelSize screen = Engine::Screen::size();
  for (const Engine::SceneObject* root : runtime.RootObjects())
    if (!root->IsDestroyed()) Walk(*root, screen, scan.controls, scan.textFieldFocused);
  return scan;
}

std::vector<std::vector<Engine::Vector2>> LinePoints(const Engine::Runtime& runtime) {
  std::vector<std::vector<Engine::Vector2>> out;
  auto* game = ArrowCore::ArrowGameManager::Instance();
  Engine::Camera* camera = Engine::Camera::Main(runtime);
  if (!game || !camera) return out;
  for (ArrowCore::LineController* line : game->GetAllLines()) {
    if (!line || line->points.empty() || !line->sceneObject()->activeInHierarchy()) continue;
    std::vector<Engine::Vector2> points;
    // At least 1, since a line of under four points would give a step of 0 and the loop would
    // never end. Ten points give step 2 and the indices 0, 2, 4, 6, 8, so the last point may be
    // left out; seven points, at step 1, are all taken.
    const size_t step = std::max<size_t>(1, line->points.size() / 4);
    for (size_t i = 0; i < line->points.size(); i += step) points.push_back(camera->WorldToScreen(line->points[i]));
    out.push_back(std::move(points));
  }
  return out;
}

// Answers the focus question alone, without ScanScreen's rectangles, and stops at the first
// focused field.
bool TextFieldFocused(const Engine::Runtime& runtime) {
  for (Engine::InputField* field : runtime.FindComponentsOfType<Engine::InputField>())
    if (field->isFocused()) return true;
  return false;
}

// Also false when there is no game manager or it has no auto player.
bool AutoPlayOn() {
  auto* game = ArrowCore::ArrowGameManager::Instance();
  return game && game->autoPlayer && game->autoPlayer->IsAutoPlaying();
}

float BoardZoom(const Engine::Runtime& runtime) {
  auto* camera = runtime.FindComponentOfType<ArrowCore::CameraController>();
  return camera ? camera->OrthographicSize() : 0.0f;
}

Rest RestState(const Engine::Runtime& runtime, std::string& why) {
  // Emptied first, so that Home and Playing leave no reason behind from an earlier call.
  why.clear();
  if (runtime.ActiveSceneName() != GameScenes::Main) {
    why = "scene " + runtime.ActiveSceneName();
    return Rest::Busy;
  }
  UIMgr* mgr = UIMgr::Instance();
  if (!mgr) {
    why = "no view manager";
    return Rest::Busy;
  }
  if (!mgr->watingOpen.empty()) {
    why = "a screen is waiting to open";
    return Rest::Busy;
  }
  std::vector<UIID> open;
  for (UIID id : OpenScreens(*mgr)) {
    // Asked before the toast filter: a toast that is still opening makes the state Busy, while one
    // already open is ignored.
    if (mgr->IsOpening(id)) {
      why = UIIDName(id) + " opening";
      return Rest::Busy;
    }
    if (!Transient(id)) open.push_back(id);
  }
  // A screen can be opening without being among the active ones gathered above. Without this
  // second pass over the known ids the state could read as Home or Playing while that screen is on
  // its way.
  for (UIID id : kAllScreens)
    if (mgr->IsOpening(id)) {
      why = UIIDName(id) + " opening";
      return Rest::Busy;
    }
  if (open.size() == 1 && open[0] == UIID::PanelHome) return Rest::Home;
  // PanelGame with PanelToast leaves one id and is judged here; PanelGame with PanelVictory leaves
  // two and falls through to Busy.
  if (open.size() == 1 && open[0] == UIID::PanelGame) {
    auto* game = ArrowCore::ArrowGameManager::Instance();
    if (!game) {
      why = "the game screen without level play";
      return Rest::Stranded;
    }
    const ArrowCore::PlayState state = game->State();
    if (state == ArrowCore::PlayState::Playing || state == ArrowCore::PlayState::Building) return Rest::Playing;
    why = std::string("the game screen with its level ") + ArrowCore::PlayStateName(state) +
          ", no result screen and no level starting";
    // The level is neither building nor in play here, so IsBusy alone tells a passing state from a
    // dead end. The reason is set beforehand because both answers need it.
    return game->IsBusy() ? Rest::Busy : Rest::Stranded;
  }
  why = ScreenSummary(runtime);
  return Rest::Busy;
}

// Lists toasts too, unlike the count in RestState. Without a view manager the screens read "none",
// and without a game manager the level part is left out.
std::string ScreenSummary(const Engine::Runtime& runtime) {
  std::string out = "scene " + runtime.ActiveSceneName() + ", screens ";
  UIMgr* mgr = UIMgr::Instance();
  std::string names;
  if (mgr)
    for (UIID id : OpenScreens(*mgr)) names += (names.empty() ? "" : "+") + UIIDName(id);
  out += names.empty() ? "none" : names;
  if (auto* game = ArrowCore::ArrowGameManager::Instance())
    out += ", level " + std::to_string(game->CurrentLevel()) + " " + ArrowCore::PlayStateName(game->State());
  return out;
}

}  // namespace App::Monkey
