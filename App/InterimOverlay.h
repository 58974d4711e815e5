#pragma once
// The desktop build's play services until the result screens exist: a plain overlay that dims
// the board and shows a panel (a tick after a win, an empty heart after a loss, a warning when a
// level cannot be played). A click on it runs the offered action: the next level, a revive (there
// are no advertisements on the desktop), or another try at loading the level. Keys: R restarts
// the level, N skips to the next one, Escape quits. Sounds, vibration and analytics are written
// to the log.
#include <functional>
#include <string>

#include "ArrowCore/PlayServices.h"
#include "Engine/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace App {

class InterimOverlay : public Engine::Component, public ArrowCore::IPlayServices {
public:
  enum class Kind { None, Victory, Defeat, Unavailable };

  // Makes the overlay's objects; call once the board camera exists.
  void Build();
  Kind Showing() const { return _kind; }
  // When set, a click after a win runs this instead of the next level (a level file plays again).
  std::function<void()> replayAfterWin;

  void OpenDefeat(std::function<void()> revive) override;
  void OpenVictory(std::function<void()> next) override;
  void PlayEffect(const std::string& name) override { _log.PlayEffect(name); }
  void Vibrate() override { _log.Vibrate(); }
  void TrackEvent(const std::string& name) override { _log.TrackEvent(name); }
  std::string CaptionText(int level) override { return _log.CaptionText(level); }
  void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) override;

  void Update() override;
  std::string TypeName() const override { return "InterimOverlay"; }

private:
  void Show(Kind kind, std::function<void()> action);
  void Hide();

  ArrowCore::LoggingPlayServices _log;
  Kind _kind = Kind::None;
  std::function<void()> _action;
  double _shownAt = 0;
  Engine::SceneObject* _root = nullptr;
  Engine::SceneObject* _dim = nullptr;
  Engine::SceneObject* _panel = nullptr;
  Engine::SceneObject* _tick = nullptr;
  Engine::SceneObject* _heart = nullptr;
  Engine::SceneObject* _warning = nullptr;
};

}  // namespace App
