#include "Game/ui/PanelGame.h"

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineController.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Log.h"
#include "Engine/render/Camera.h"
#include "Engine/ui/Canvas.h"
#include "Game/Datas/UserData.h"
#include "Game/ui/AutoPlayBadge.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::EventName;
using Core::Mgr::UIMgr;

void PanelGame::Init(const Core::Base::UIParams& list) {
  _callback = list.empty() ? nullptr : Core::Base::ActionParam(list, 0);
  // Shown again from the cache: its set-up is done, but the board was cleared when it closed.
  if (_started) BeginPlay();
}

void PanelGame::Start() {
  btnSettings = Link<Core::Base::IButton>("btnSettings");
  btnHint = Link<Core::Base::IButton>("btnHint");
  hearts1 = LinkedObject("hearts1");
  hearts2 = LinkedObject("hearts2");
  levelText = Link<Engine::TextLabel>("levelText");
  slider = Link<Engine::Slider>("slider");
  guide1 = LinkedObject("guide1");
  guide2 = LinkedObject("guide2");
  hand2 = LinkedObject("hand2");
  fingerImage = Link<Engine::RectTransform>("fingerImage");
  HideGuides();
  AutoPlayBadge::Attach(sceneObject());

  RegisterObserver(EventName::ShowGuide, [this](const auto& e) { ShowGuide(e); });
  if (btnSettings)
    btnSettings->OnClick.Add([](Engine::SceneObject*) {
      if (auto* mgr = UIMgr::Instance()) mgr->OpenView(UIID::PanelSettings, UIID::PanelGame);
    });
  if (btnHint)
    btnHint->OnClick.Add([](Engine::SceneObject*) {
      auto* game = ArrowCore::ArrowGameManager::Instance();
      if (!game || ArrowCore::ShowHint(*game) || game->State() != ArrowCore::PlayState::Playing) return;
      if (auto* mgr = UIMgr::Instance()) mgr->OpenView(UIID::PanelToast, UIID::UINone, Core::Base::UIParams{ArrowCore::NoHintText()});
    });
  _started = true;
  BeginPlay();
}

void PanelGame::BeginPlay() {
  int level = UiCommon::User()->GetLevel();
  bool groupB = UiCommon::IsGroupB();
  if (hearts1) hearts1->SetActive(!groupB);
  if (hearts2) hearts2->SetActive(groupB);
  Engine::SceneObject* hearts = groupB ? hearts2 : hearts1;
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) {
    Engine::SliderModel* model = slider ? &slider->model() : nullptr;
    // The camera hooks itself to the first slider it is given; a new game screen brings a new one.
    if (auto* camera = game->cameraController; camera && camera->zoomSlider != model) camera->isSliderInitialized = false;
    game->Init(hearts, levelText, level, model);
  } else {
    Engine::Log::Warning("PanelGame: there is no board to play on");
    if (levelText) levelText->SetText(UiCommon::LevelCaption(level));
  }
  if (auto callback = _callback) {
    _callback = nullptr;
    callback();
  }
}

void PanelGame::OnDestroy() {
  // Level play and the camera outlive this screen: they must not keep its caption or slider.
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) {
    if (levelText && game->levelText == levelText) game->levelText = nullptr;
    if (auto* camera = game->cameraController; camera && slider && camera->zoomSlider == &slider->model()) {
      camera->zoomSlider = nullptr;
      camera->isSliderInitialized = false;
    }
  }
  BaseUI::OnDestroy();
}

void PanelGame::HideGuides() {
  for (Engine::SceneObject* o : {guide1, guide2, hand2}) if (o) o->SetActive(false);
  if (fingerImage) fingerImage->sceneObject()->SetActive(false);
}

void PanelGame::ShowGuide(const Core::Mgr::UEvent& event) {
  const auto& p = event.eventParams;
  const bool* show = p.empty() ? nullptr : std::any_cast<bool>(&p[0]);
  if (!show || !*show) {
    HideGuides();
    return;
  }
  auto* user = UiCommon::User();
  int level = user->GetLevel();
  int step = user->GetGuideStep();
  if (level == 2) {
    if (step != 2) return;
    if (guide2) guide2->SetActive(true);
    if (hand2) hand2->SetActive(true);
  } else {
    if (level != 1 || step != 1) return;
    auto* game = ArrowCore::ArrowGameManager::Instance();
    if (!game || game->GetAllLines().empty()) return;
    ArrowCore::LineController* first = game->GetAllLines().front();
    if (!first || first->points.empty()) return;
    if (guide1) guide1->SetActive(true);
    if (fingerImage) {
      Engine::Vector2 at = WorldToUIPosition_ScreenSpaceCamera(first->points.front(), GetComponent<Engine::Canvas>(),
                                                               Engine::Camera::Main(runtime()), nullptr);
      fingerImage->sceneObject()->SetActive(true);
      fingerImage->anchoredPosition = at;
    }
  }
  user->addGuideStep(1);
}

Engine::Vector2 PanelGame::WorldToUIPosition_ScreenSpaceCamera(Engine::Vector2 worldPos, Engine::Canvas* canvas,
                                                               Engine::Camera* sceneCamera, Engine::Camera*) {
  if (!canvas || !sceneCamera) return {0, 0};
  Engine::Vector2 screen = sceneCamera->WorldToScreen(worldPos);
  auto* rect = canvas->GetComponent<Engine::RectTransform>();
  Engine::Vector2 local{0, 0};
  if (rect) rect->ScreenPointToLocalPoint(screen, local);
  return local;
}
