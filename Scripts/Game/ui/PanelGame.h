#pragma once
// The game screen around the board: the heart row of the player's A/B group, the level caption
// and the zoom slider (handed to level play), the settings button, the hint button (one line that
// can leave pulses, or a toast says none can), and the two tutorial hints: on level 1, until the
// player has tapped a line with it up, the first tip; on level 2, once, the second tip. Each tip
// comes with the hand beside the head of a line that can leave now (of the hint's free lines, the
// first the hand leaves in view), off its tip's panel where it can be. One hint at a time, for the
// level on the board.
//
// Under the hearts, the level's progress: a bar and "cleared / all" lines, updated each frame as
// lines leave; hidden while a board is being built or there is none.
//
// Each frame the camera is told the free area the screen leaves the board: from the lowest bottom
// edge of what shows in the top bar (the bar, its buttons, caption, hearts, progress row) down to
// the highest top edge of what shows at the bottom (the bottom bar with the zoom controls, and a
// tip panel while it is up), measured on the laid-out elements, so a resize, a turn of the window
// or a tip shown or hidden moves the board's frame with them (CameraController::SetFreeArea).
//
// The level starts each time the screen is shown: at its set-up, and again when it is opened from
// the view manager's cache, so a re-opened game screen never shows an empty board and always runs
// its open call's action (the home screen's close). The open call's parameters are
// [action, level]: the level is the saved one unless a level number follows the action (the
// level skip from home). When the screen goes, level play and the camera are told to let go of
// its caption and slider.
#include <optional>

#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/core/Ref.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/Slider.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine
namespace ArrowCore {
class LineController;
}

class PanelGame : public Core::Base::BaseUI {
public:
  static constexpr int ProgressTextId = 103;  // "{0} / {1} lines"
  Core::Base::IButton* btnSettings = nullptr;
  Core::Base::IButton* btnHint = nullptr;
  Core::Base::UIAction _callback;
  Engine::SceneObject* hearts1 = nullptr;
  Engine::SceneObject* hearts2 = nullptr;
  Engine::TextLabel* levelText = nullptr;
  Engine::Slider* slider = nullptr;
  Engine::SceneObject* guide1 = nullptr;
  Engine::SceneObject* guide2 = nullptr;
  Engine::RectTransform* fingerImage = nullptr;
  Engine::RectTransform* progressFill = nullptr;
  Engine::TextLabel* progressText = nullptr;
  Engine::SceneObject* topBar = nullptr;
  Engine::SceneObject* bottomBar = nullptr;

  void Init(const Core::Base::UIParams& list) override;
  void Start() override;
  void OnDestroy() override;
  void ShowGuide(const Core::Mgr::UEvent& event);
  void Update() override;
  // A world point seen by `sceneCamera` as a point of `canvas`'s rectangle (relative to its pivot).
  static Engine::Vector2 WorldToUIPosition_ScreenSpaceCamera(Engine::Vector2 worldPos, Engine::Canvas* canvas,
                                                             Engine::Camera* sceneCamera, Engine::Camera* uiCamera);
  std::string TypeName() const override { return "PanelGame"; }

private:
  // Hearts of the group, level play started on the saved level, then the open call's action.
  void BeginPlay();
  void HideGuides();
  // The free area between the shown elements of the top and the bottom, handed to the camera.
  void FrameBoardInFreeArea();
  bool FirstGuideShown() const;
  // Puts the hand's fingertip beside the head of one of `candidates` (GuideFinger), the hand kept
  // off the panel `tip` where it can be.
  void PlaceFinger(const std::vector<ArrowCore::LineController*>& candidates, Engine::SceneObject* tip);
  // The lines cleared of the lines the board started with, on the bar and in words.
  void ShowProgress();
  int _progressLevel = 0;  // the level whose lines _progressTotal counts
  int _progressTotal = 0;  // 0: no board to count
  bool _started = false;
  std::optional<int> _level;  // the level to start instead of the saved one
  Engine::Ref<ArrowCore::LineController> _fingerLine;
  Engine::Vector2 _fingerTip;  // world point the fingertip is on
};
