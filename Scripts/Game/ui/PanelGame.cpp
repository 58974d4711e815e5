#include "Game/ui/PanelGame.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineController.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Log.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Core/Datas/UserData.h"
#include "ArrowCore/LevelMgr.h"
#include "Game/ui/AutoPlayBadge.h"
#include "Game/ui/GuideFinger.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::EventName;
using Core::Mgr::UIMgr;

void PanelGame::Init(const Core::Base::UIParams& list) {
  _callback = list.empty() ? nullptr : Core::Base::ActionParam(list, 0);
  _level = Core::Base::IntParam(list, 1);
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
  fingerImage = Link<Engine::RectTransform>("fingerImage");
  progressFill = Link<Engine::RectTransform>("progressFill");
  progressText = Link<Engine::TextLabel>("progressText");
  topBar = sceneObject()->Find("TopBar");
  bottomBar = sceneObject()->Find("BottomBar");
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
  int level = _level.value_or(UiCommon::User()->GetLevel());
  bool groupB = UiCommon::IsGroupB();
  if (hearts1) hearts1->SetActive(!groupB);
  if (hearts2) hearts2->SetActive(groupB);
  Engine::SceneObject* hearts = groupB ? hearts2 : hearts1;
  if (auto* game = ArrowCore::ArrowGameManager::Instance()) {
    Engine::SliderModel* model = slider ? &slider->model() : nullptr;
    // The camera hooks itself to the first slider it is given; a new game screen brings a new one.
    if (auto* camera = game->cameraController; camera && camera->zoomSlider != model) camera->isSliderInitialized = false;
    // The daily board is played aside from the player's levels: its win leaves the saved level
    // as it is and is kept in the daily record instead (ScreenPlayServices).
    game->keepsProgress = !Game::Mgr::LevelMgr::IsDaily(level);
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
    game->ForgetScreenControls(levelText, slider ? &slider->model() : nullptr);
  }
  BaseUI::OnDestroy();
}

void PanelGame::HideGuides() {
  for (Engine::SceneObject* o : {guide1, guide2}) if (o) o->SetActive(false);
  if (fingerImage) fingerImage->sceneObject()->SetActive(false);
  _fingerLine = {};
}

bool PanelGame::FirstGuideShown() const { return guide1 && guide1->activeSelf(); }

void PanelGame::ShowGuide(const Core::Mgr::UEvent& event) {
  const auto& p = event.eventParams;
  const bool* show = p.empty() ? nullptr : std::any_cast<bool>(&p[0]);
  auto* user = UiCommon::User();
  auto* game = ArrowCore::ArrowGameManager::Instance();
  if (!show || !*show) {
    // The first hint has done its work once the player has tapped a line while it was up: the
    // tap hides it from the line it has just started (tapped, not moved yet); a zoom hides it
    // without one.
    if (FirstGuideShown() && game && user->GetGuideStep() == 1)
      for (const ArrowCore::LineController* line : game->GetAllLines())
        if (line && !line->IsDestroyed() && line->isClicked && line->MovementHistorySize() == 0) {
          user->addGuideStep(1);
          break;
        }
    HideGuides();
    return;
  }
  // A new board: whatever hint the last one had goes, so there is never more than one.
  HideGuides();
  // The level on the board, which a skip to a level may have set without saving it.
  int level = game ? game->CurrentLevel() : user->GetLevel();
  int step = user->GetGuideStep();
  if (level == 2) {
    if (step != 2) return;
    if (guide2) guide2->SetActive(true);
    FrameBoardInFreeArea();
    if (game) PlaceFinger(ArrowCore::RankFreeLines(game->GetAllLines()), guide2);
    user->addGuideStep(1);
    return;
  }
  // Level 1 shows its hint every time it starts until the player has tapped a line with it up.
  if (level != 1 || step != 1 || !game) return;
  if (guide1) guide1->SetActive(true);
  FrameBoardInFreeArea();
  PlaceFinger(ArrowCore::RankFreeLines(game->GetAllLines()), guide1);
}

void PanelGame::PlaceFinger(const std::vector<ArrowCore::LineController*>& candidates, Engine::SceneObject* tip) {
  auto* game = ArrowCore::ArrowGameManager::Instance();
  Engine::Camera* camera = Engine::Camera::Main(runtime());
  auto* canvas = GetComponent<Engine::Canvas>();
  if (!fingerImage || !game || !camera || !canvas) return;
  auto handAt = [&](Engine::Vector2 tipScreen) {
    // The fingertip is the picture's pivot; a stroke's edge counts as covered too.
    Engine::Vector2 at{0, 0};
    if (auto* rect = canvas->GetComponent<Engine::RectTransform>()) rect->ScreenPointToLocalPoint(tipScreen, at);
    fingerImage->anchoredPosition = at;
    Engine::Rect r = fingerImage->ScreenRect();
    const float pad = camera->WorldToScreenLength(0.1f);
    return Engine::Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
  };
  std::vector<Engine::Rect> avoid;
  if (tip && tip->activeInHierarchy())
    if (auto* rect = tip->GetComponent<Engine::RectTransform>()) avoid.push_back(rect->ScreenRect());
  std::optional<GuideFinger::Pointing> pointing = GuideFinger::Choose(candidates, game->GetAllLines(), *camera, handAt, avoid);
  if (!pointing) {
    fingerImage->sceneObject()->SetActive(false);
    return;
  }
  _fingerLine = pointing->line->RefAs<ArrowCore::LineController>();
  _fingerTip = pointing->tip;
  fingerImage->anchoredPosition = WorldToUIPosition_ScreenSpaceCamera(pointing->tip, canvas, camera, nullptr);
  fingerImage->sceneObject()->SetActive(true);
}

void PanelGame::ShowProgress() {
  using ArrowCore::PlayState;
  auto* game = ArrowCore::ArrowGameManager::Instance();
  int left = 0;
  if (game) {
    const PlayState state = game->State();
    // A new board starts the count again. The win moves the level on before the next board is
    // built, so the finished count stays in sight until then.
    const bool building = state == PlayState::Building || state == PlayState::Idle ||
                          state == PlayState::Unavailable || state == PlayState::AllCleared;
    if (building || (game->CurrentLevel() != _progressLevel && state != PlayState::Won)) {
      _progressLevel = game->CurrentLevel();
      _progressTotal = 0;
    }
    left = static_cast<int>(game->GetAllLines().size());
    if (!building) _progressTotal = std::max(_progressTotal, left);
  } else {
    _progressTotal = 0;
  }
  Engine::SceneObject* row = progressText ? progressText->sceneObject()->Parent() : nullptr;
  if (row && row->activeSelf() != (_progressTotal > 0)) row->SetActive(_progressTotal > 0);
  if (_progressTotal == 0) return;
  const int cleared = std::max(0, _progressTotal - left);
  if (progressFill)
    progressFill->anchorMax = {static_cast<float>(cleared) / static_cast<float>(_progressTotal), 1};
  std::string text = Core::Utils::LocalizationUtils::FillPlaceholders(
      UiCommon::Text(ProgressTextId, "{0} / {1} lines"), {std::to_string(cleared), std::to_string(_progressTotal)});
  if (progressText->text != text) progressText->SetText(text);
}

namespace {
// Over `object` and its shown descendants with a rectangle: the lowest bottom edge (`bottom`) and
// the highest top edge (`top`), in screen pixels from the top; each left as it was when none is
// lower or higher.
void ShownEdges(const Engine::SceneObject* object, float& bottom, float& top) {
  if (!object) return;
  Engine::ForEachShownScreenRect(*object, [&](const Engine::SceneObject&, const Engine::Rect& r) {
    if (r.width > 0 && r.height > 0) {
      bottom = std::max(bottom, r.y + r.height);
      top = std::min(top, r.y);
    }
  });
}
}  // namespace

void PanelGame::FrameBoardInFreeArea() {
  auto* game = ArrowCore::ArrowGameManager::Instance();
  ArrowCore::CameraController* camera = game ? game->cameraController : nullptr;
  if (!camera || !topBar || !bottomBar) return;
  const float height = static_cast<float>(Engine::Screen::height());
  float topEdge = 0, unused = height;
  ShownEdges(topBar, topEdge, unused);
  float bottomEdge = height, unusedBottom = 0;
  ShownEdges(bottomBar, unusedBottom, bottomEdge);
  for (Engine::SceneObject* tip : {guide1, guide2}) ShownEdges(tip, unusedBottom, bottomEdge);
  camera->SetFreeArea(topEdge, height - bottomEdge);
}

void PanelGame::Update() {
  ShowProgress();
  FrameBoardInFreeArea();
  if (!fingerImage || !fingerImage->sceneObject()->activeSelf()) return;
  ArrowCore::LineController* line = _fingerLine.Get();
  // The hand points at a line that stands still; once it moves (the automatic player taps
  // without the event) or goes, the hint has nothing left to show.
  if (!line || line->isClicked || !line->sceneObject() || !line->sceneObject()->activeInHierarchy()) {
    HideGuides();
    return;
  }
  // The board may have been dragged: the hand stays on its spot beside the head.
  fingerImage->anchoredPosition =
      WorldToUIPosition_ScreenSpaceCamera(_fingerTip, GetComponent<Engine::Canvas>(), Engine::Camera::Main(runtime()), nullptr);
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
