#pragma once
// What the game does on a desktop computer beyond taps, in one component placed once in the
// scene by the desktop program:
//   Esc      acts on the screen on top (a pop-up over the home or game screen) as its way out
//            does (BaseUI::OnEscape: most close; victory goes on to the next level, defeat
//            back home); with none open, opens the settings screen
//   F11      full screen on and off (through `toggleFullScreen`, which the program owning the
//            window sets; without it the key does nothing)
//   + and −  zoom the board in and out one step (the keypad keys too)
//   H        the hint: the line that can leave now pulses, or a toast says none can
//   resize   when the drawing surface changes size (window resized, full screen, a display of
//            another density) the board is framed again for the new shape
// While a text entry holds the keyboard none of these keys act (they are the entry's); while a
// dialog is open over the board, H and + and − wait (BoardFocus.h).
//   pause    when the window loses focus or is minimised: records still held in memory after a
//            failed write are written again (every record change is written at once anyway;
//            the stamina manager saves its own state on the same message)
#include <functional>

#include "Engine/core/Component.h"
#include "Engine/render/RenderTypes.h"

namespace ArrowCore {

class CameraController;

class DesktopPlay : public Engine::Component {
public:
  std::function<void()> toggleFullScreen;
  // One zoom step: the camera's size is divided (+) or multiplied (−) by this.
  static constexpr float ZoomStep = 1.15f;

  // Esc: true when a screen was closed or the settings screen was asked for; false without a
  // view manager or a screen to act on.
  static bool HandleEscape();
  // H: the hint on the board in play; false (and the toast) when no line can leave, false
  // without a board.
  static bool Hint();
  // Zooms the board camera one step in (`in`) or out; false without a board camera.
  bool Zoom(bool in);
  // Frames the board again for the present screen size, keeping the level's bounds.
  static void Reframe(CameraController& camera);
  // How many times the application was paused, and the store's pending writes after the last.
  int pauses = 0;
  size_t pendingAfterPause = 0;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  std::string TypeName() const override { return "DesktopPlay"; }

private:
  CameraController* Camera() const;
  Engine::PixelSize _screen;
};

}  // namespace ArrowCore
