#pragma once
// The seam between level play and the services that later parts of the game provide: the result
// screens (view manager), sounds (audio manager), vibration and analytics (platform facade), and
// the translated level caption. Level play only talks to IPlayServices; until the real managers
// are plugged in with SetPlayServices, LoggingPlayServices writes to the log what it would do.
//
// The same goes for the automatic player: level play asks the scene for a component that
// implements IAutoPlayerHook.
#include <functional>
#include <string>

namespace ArrowCore {

class IPlayServices {
public:
  virtual ~IPlayServices() = default;
  // The defeat screen, opened from the game screen; `revive` gives the hearts back.
  virtual void OpenDefeat(std::function<void()> revive) = 0;
  // The victory screen, opened from the game screen; `next` starts the next level.
  virtual void OpenVictory(std::function<void()> next) = 0;
  // A sound effect by name: the tap sounds "1" ... "7", and "Wrong" after a collision.
  virtual void PlayEffect(const std::string& name) = 0;
  // Asks the device to vibrate (when the player allows it).
  virtual void Vibrate() = 0;
  // An analytics event ("win_12_45sec").
  virtual void TrackEvent(const std::string& name) = 0;
  // The level caption of the game screen for `level`.
  virtual std::string CaptionText(int level) = 0;
  // A level cannot be played (no level file, or a file that is not a level): show `message` and
  // offer `retry` (which tries to load and start it again) and a way back home.
  virtual void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) = 0;
  // `level` lies past the last shipped level: there is nothing to play. Where no screen tells the
  // player so, it is reported as a level that cannot be played.
  virtual void AllLevelsCleared(int level) {
    LevelUnavailable(level, "there is no level " + std::to_string(level) + " (past the last level)", nullptr);
  }
};

// Writes one info line per call ("[PlayServices] OpenVictory"), opens nothing.
class LoggingPlayServices : public IPlayServices {
public:
  void OpenDefeat(std::function<void()> revive) override;
  void OpenVictory(std::function<void()> next) override;
  void PlayEffect(const std::string& name) override;
  void Vibrate() override;
  void TrackEvent(const std::string& name) override;
  std::string CaptionText(int level) override;
  void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) override;
};

// The services level play uses now: the ones set last, or a LoggingPlayServices.
IPlayServices& PlayServices();
// Replaces them (none: back to logging). The caller keeps `services` alive while set.
void SetPlayServices(IPlayServices* services);

// Implemented by the automatic player's component so that level play can find it in the scene.
class IAutoPlayerHook {
public:
  virtual ~IAutoPlayerHook() = default;
  virtual bool IsAutoPlaying() const = 0;
  virtual void OnLevelComplete() = 0;
};

}  // namespace ArrowCore
