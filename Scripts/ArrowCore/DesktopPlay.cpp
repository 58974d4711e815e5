/*
 * Turns key presses, window resizes and pauses into calls on the open screens, the board camera,
 * the hint and the record store. Update polls the keys and compares the surface size with _screen,
 * which Start fills first so that the opening size does not count as a resize.
 */
#include "ArrowCore/DesktopPlay.h"

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardFocus.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/HintPicker.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/input/Input.h"
#include "Engine/render/Screen.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/Canvas.h"

namespace ArrowCore {

using Core::Mgr::UIMgr;

namespace {

int OrderOf(Core::Base::BaseUI* view) {
  // A view without a scene object or canvas ranks as order 0.
  auto* canvas = view->sceneObject() ? view->sceneObject()->GetComponent<Engine::Canvas>() : nullptr;
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

bool DesktopPlay::HandleEscape() {
  UIMgr* views = UIMgr::Instance();
  if (!views) return false;
  Core::Base::BaseUI* top = nullptr;
  UIID base = UIID::UINone;
  for (auto& [id, ref] : views->uistatck) {
    Core::Base::BaseUI* view = ref.Get();
    if (!view || !view->sceneObject() || !view->sceneObject()->activeInHierarchy()) continue;
    if (IsBaseScreen(id)) {
      // The game screen wins over other base screens wherever it comes in the iteration; otherwise
      // the first one found stays.
      if (id == UIID::PanelGame || base == UIID::UINone) base = id;
      continue;
    }
    // On equal orders the view met first is kept.
    if (!top || OrderOf(view) > OrderOf(top)) top = view;
  }
  if (top) {
    top->OnEscape();
    return true;
  }
  if (base == UIID::PanelHome || base == UIID::PanelGame) {
    // Esc pressed again while the settings screen is still opening asks for no second one, yet
    // counts as handled.
    if (!views->IsOpening(UIID::PanelSettings)) views->OpenView(UIID::PanelSettings, base);
    return true;
  }
  return false;
}

bool DesktopPlay::Hint() {
  ArrowGameManager* game = ArrowGameManager::Instance();
  if (!game) return false;
  if (ShowHint(*game)) return true;
  // ShowHint also returns false when the board is not in play, and then no toast is due.
  if (game->State() != PlayState::Playing) return false;
  // The same toast screen the other short messages use; without the screens, the log.
  if (UIMgr* views = UIMgr::Instance())
    views->OpenView(UIID::PanelToast, UIID::UINone, Core::Base::UIParams{NoHintText()});
  else
    Engine::Log::Info("Toast: " + NoHintText());
  return false;
}

CameraController* DesktopPlay::Camera() const {
  if (auto* game = ArrowGameManager::Instance(); game && game->cameraController) return game->cameraController;
  return runtime().FindComponentOfType<CameraController>();
}

bool DesktopPlay::Zoom(bool in) {
  CameraController* camera = Camera();
  if (!camera) return false;
  const float size = camera->OrthographicSize();
  // A smaller orthographic size shows less of the world: size 10 becomes about 8.7 zooming in and
  // 11.5 zooming out.
  camera->ApplyZoom(in ? size / ZoomStep : size * ZoomStep);
  return true;
}

void DesktopPlay::Reframe(CameraController& camera) {
  camera.SetMoveBounds(camera.boardMinX, camera.boardMaxX, camera.boardMinY, camera.boardMaxY);
}

void DesktopPlay::Start() { _screen = Engine::Screen::size(); }

void DesktopPlay::Update() {
  const Engine::Input& input = runtime().input();
  // Keys typed into a text entry are the entry's; the board keys wait while a dialog is open.
  if (!input.keysCaptured()) {
    if (input.GetKeyDown(Engine::KeyCode::Escape)) HandleEscape();
    if (input.GetKeyDown(Engine::KeyCode::F11) && toggleFullScreen) toggleFullScreen();
  }
  if (BoardKeysFree(input)) {
    if (input.GetKeyDown(Engine::KeyCode::H)) Hint();
    if (input.GetKeyDown(Engine::KeyCode::Plus)) Zoom(true);
    if (input.GetKeyDown(Engine::KeyCode::Minus)) Zoom(false);
  }

  const Engine::PixelSize now = Engine::Screen::size();
  if (now != _screen) {
    // Stored before framing and even without a camera, so one size change is handled once.
    _screen = now;
    if (CameraController* camera = Camera()) Reframe(*camera);
  }
}

void DesktopPlay::OnApplicationPause(bool paused) {
  if (!paused) return;
  ++pauses;
  Engine::KeyValueStore& store = Engine::KeyValueStore::Current();
  // Save comes before the count, so the count holds only what could not be written.
  store.Save();
  pendingAfterPause = store.PendingCount();
  if (pendingAfterPause > 0)
    Engine::Log::Warning("Paused with " + std::to_string(pendingAfterPause) + " saved changes still held in memory");
}

}  // namespace ArrowCore
