#pragma once
// The stamina manager: the live stamina count, one point regained every interval (300 s) up to the
// cap (5), the points earned while the game was closed credited at start, a once-a-second
// countdown to the next point, and every change written through the energy record.
//
// Times are the device's local wall clock (Engine::WallClock::NowLocal), read when each step runs.
// The once-a-second step runs on the manager's object (a repeating call on game time).
//
// The wall clock is outside input: when it reads earlier than the last save (set back by the
// player or the network), no offline points are credited, and a due time more than one interval
// ahead is moved to one interval from now, so a clock set back neither mints points nor leaves
// the player waiting for hours. Negative amounts are refused.
//
// Start-up for the main scene:
//   auto* energy = EnergyMgr::Create();
//   energy->InitializeStaminaSystem();
//   energy->OnRecoveryTimeUpdated.Add([](const std::string& text) { /* dispatch RefreshEnergyTime */ });
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Base/Singleton.h"
#include "Core/Mgr/EventMgr.h"
#include "Engine/core/Clock.h"

namespace Game::Mgr {

// A list of handlers that can be added and removed at any time. Raising calls the handlers held
// when it begins, in the order they were added; changes made by a handler apply from the next raise.
template <class... Args>
class NotificationList {
public:
  using Handler = std::function<void(Args...)>;
  using HandlerId = int;

  // Returns the id to remove the handler with; 0 (nothing added) for an empty handler.
  HandlerId Add(Handler handler) {
    if (!handler) return 0;
    _handlers.emplace_back(_nextId, std::move(handler));
    return _nextId++;
  }
  // False when no handler has that id (already removed, or never added).
  bool Remove(HandlerId id) {
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
      if (it->first == id) {
        _handlers.erase(it);
        return true;
      }
    return false;
  }
  bool HasHandlers() const { return !_handlers.empty(); }
  size_t Count() const { return _handlers.size(); }
  void Raise(Args... args) const {
    auto held = _handlers;
    for (auto& entry : held) entry.second(args...);
  }

private:
  std::vector<std::pair<HandlerId, Handler>> _handlers;
  HandlerId _nextId = 1;
};

class EnergyMgr : public Core::Base::StageAllSceneSingletonVisible<EnergyMgr> {
public:
  static constexpr int32_t DefaultMaxStamina = 5;
  static constexpr int32_t DefaultRecoveryInterval = 300;  // seconds
  static constexpr const char* UpdateTimerName = "UpdateStamina";

  int32_t MaxStamina() const { return _maxStamina; }
  int32_t CurrentStamina() const { return _currentStamina; }
  int32_t RecoveryInterval() const { return _recoveryInterval; }
  Engine::DateTime NextRecoveryTime() const { return _nextRecoveryTime; }
  // True once InitializeStaminaSystem has run (and until the manager ends).
  bool IsRunning() const { return _running; }

  // Loads the record, credits the offline points, saves, starts the once-a-second step (first run
  // one second from now) and listens to RefreshEnergy. A second call does nothing.
  void InitializeStaminaSystem();

  // Spends `amount` points when there are enough; false (with the warning "体力不足！") and no
  // change otherwise. A negative amount is refused the same way.
  bool TryUseStamina(int amount);
  // Count becomes the smaller of count + amount and the cap; saves; raises OnStaminaChanged.
  // A negative amount is refused.
  void AddStamina(int amount);
  // The cap becomes newMax and the count the smaller of itself and newMax; saves. Negative caps
  // are refused. The record keeps its own cap of 5 on what it stores.
  void SetMaxStamina(int newMax);
  // Seconds per regained point; nothing else changes. Values below 1 are refused.
  void SetRecoveryInterval(int seconds);

  // "MM:SS" until the next point (at zero once it is due), or the empty text when full.
  std::string GetFormattedTimeRemaining() const;
  // Share of the current interval already elapsed; 1 when full. Not clamped: past the due time
  // (before the step regains the point) it exceeds 1.
  float GetRecoveryProgress() const;

  // Pausing saves; resuming does nothing. Quitting saves.
  void OnApplicationPause(bool paused) override;
  void OnAppQuit() override;
  void OnDestroy() override;
  void OnTerminate() override;

private:
  static Engine::DateTime Now();
  void LoadStaminaData();
  void CalculateOfflineRecovery();
  void UpdateNextRecoveryTime(int recoveredPoints);
  void UpdateStamina();
  void RecoverOnePoint();
  void SaveStaminaData();
  void RefreshEnergy();
  // A due time more than one interval ahead of `now` can only come from a clock set back (or a
  // shortened interval): it moves to now + interval.
  void ClampDueTime(const Engine::DateTime& now);
  void Stop();
  std::string CountdownText(const Engine::DateTime& now) const;

  int32_t _maxStamina = DefaultMaxStamina;
  int32_t _currentStamina = 0;
  int32_t _recoveryInterval = DefaultRecoveryInterval;
  Engine::DateTime _nextRecoveryTime;
  Engine::DateTime _lastUpdateTime;

public:
  // Raised with (count, cap) after points are regained, spent or granted.
  NotificationList<int, int> OnStaminaChanged;
  // Raised every second with the countdown text while not full.
  NotificationList<const std::string&> OnRecoveryTimeUpdated;

private:
  bool _running = false;
  Core::Mgr::EventHandler _refreshHandler;
};

}  // namespace Game::Mgr
