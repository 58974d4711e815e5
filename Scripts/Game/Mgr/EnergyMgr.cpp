/*
 * Keeps a stamina count that refills with wall-clock time. InitializeStaminaSystem loads the
 * record, credits the time away, saves, then starts a repeating step that regains a point once its
 * due time has passed. Spending, granting and regaining end in SaveStaminaData, which writes the
 * count and time stamps and dispatches RefreshEnergy; the handler reads the count back, so the
 * record has the last word on it. _running gates the step, the handler and the calls that spend,
 * grant or set the cap, so they change nothing before start-up or after Stop.
 */
#include "Game/Mgr/EnergyMgr.h"

#include <algorithm>
#include <cmath>

#include "Core/Utils/TimeUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"

namespace Game::Mgr {
using Core::Mgr::EventMgr;
using Core::Mgr::EventName;
using Engine::DateTime;
using Engine::Log;

namespace {
Datas::EnergyData* Record() { return Core::Utils::UserCacheMgr::Create()->GetEnergyData(); }

// Seconds from `from` to `to`; negative when `to` is earlier.
int64_t SecondsBetween(const DateTime& from, const DateTime& to) { return to.ToEpochSeconds() - from.ToEpochSeconds(); }

// A stored time stamp, or `fallback` when it is empty or unreadable.
DateTime StoredTime(const std::string& text, const DateTime& fallback) {
  DateTime parsed;
  if (!text.empty() && DateTime::TryParseIso8601(text, &parsed)) return parsed;
  return fallback;
}
}  // namespace

DateTime EnergyMgr::Now() { return Engine::WallClock::NowLocal(); }

void EnergyMgr::InitializeStaminaSystem() {
  if (_running) {
    Log::Warning("EnergyMgr: InitializeStaminaSystem called again; the running system is kept");
    return;
  }
  LoadStaminaData();
  _running = true;
  // Runs before the handler below is registered, so the save inside it does not call back into
  // this manager.
  CalculateOfflineRecovery();

  Engine::Ref<EnergyMgr> self = RefAs<EnergyMgr>();
  sceneObject()->InvokeRepeating(
      UpdateTimerName,
      [self] {
        if (EnergyMgr* mgr = self.Get(); mgr && mgr->_running) mgr->UpdateStamina();
      },
      1.0, 1.0);

  // The bus may still hold this handler in a dispatch that began before the manager went.
  _refreshHandler = Core::Mgr::EventHandler([self](const Core::Mgr::UEvent&) {
    if (EnergyMgr* mgr = self.Get()) mgr->RefreshEnergy();
  });
  EventMgr::Create()->AddEventListener(EventName::RefreshEnergy, _refreshHandler);
}

// The cap and interval restart from their defaults; only the count and the two time stamps come
// from the record.
void EnergyMgr::LoadStaminaData() {
  _maxStamina = DefaultMaxStamina;
  _recoveryInterval = DefaultRecoveryInterval;
  Datas::EnergyData* record = Record();
  // A damaged record may hold a count outside [0, cap]; the first save would store it capped.
  _currentStamina = std::clamp(record->GetEnergy(), 0, _maxStamina);
  // One reading serves as both fallbacks, so a missing last-update stamp counts as no time away.
  const DateTime now = Now();
  _nextRecoveryTime = StoredTime(record->GetNextRecoveryTime(), now);
  _lastUpdateTime = StoredTime(record->GetLastUpdateTime(), now);
}

// Example: count 1 of 5, saved 1000 s ago, interval 300 s: three whole intervals give 3 points,
// the count becomes 4, and the 100 s left over put the next point 200 s away. With less than one
// interval away, the stored due time stands.
void EnergyMgr::CalculateOfflineRecovery() {
  const DateTime now = Now();
  const int64_t elapsed = SecondsBetween(_lastUpdateTime, now);
  if (elapsed < 0) {
    Log::Warning("EnergyMgr: the clock reads " + now.ToIso8601() + ", earlier than the last save at " +
                 _lastUpdateTime.ToIso8601() + "; no points are credited for the time away");
  } else if (elapsed > 0 && _currentStamina < _maxStamina) {
    const int64_t wholeIntervals = elapsed / _recoveryInterval;
    // The minimum is taken in 64 bits before narrowing, so a very long absence cannot overflow the
    // int.
    const int points = static_cast<int>(std::min<int64_t>(wholeIntervals, _maxStamina - _currentStamina));
    if (points >= 1) {
      _currentStamina += points;
      Log::Info("离线恢复: 恢复了 " + std::to_string(points) + " 点体力");
      // Must come before the save, which moves _lastUpdateTime to now and would lose the leftover
      // seconds.
      UpdateNextRecoveryTime(points);
    }
  }
  ClampDueTime(now);
  // Saves even when nothing was credited: the new last-update stamp keeps the same time away from
  // being counted twice.
  SaveStaminaData();
}

void EnergyMgr::UpdateNextRecoveryTime(int recoveredPoints) {
  if (recoveredPoints <= 0) return;
  const DateTime now = Now();
  // The part of an interval that had already passed while the game was closed carries over.
  const double remainder =
      std::fmod(static_cast<double>(SecondsBetween(_lastUpdateTime, now)), static_cast<double>(_recoveryInterval));
  _nextRecoveryTime = now.AddSeconds(_recoveryInterval - static_cast<int64_t>(remainder));
}

void EnergyMgr::UpdateStamina() {
  DateTime now = Now();
  if (_currentStamina >= _maxStamina) {
    // While the count is full the due time keeps moving ahead, so time spent full never counts
    // towards a point.
    _nextRecoveryTime = now.AddSeconds(_recoveryInterval);
    return;
  }
  ClampDueTime(now);
  if (now >= _nextRecoveryTime) {
    // At most one point per step, however long overdue; the following one is timed from now.
    RecoverOnePoint();
    now = Now();
  }
  if (OnRecoveryTimeUpdated.HasHandlers()) OnRecoveryTimeUpdated.Raise(CountdownText(now));
}

void EnergyMgr::RecoverOnePoint() {
  _currentStamina = std::min(_currentStamina + 1, _maxStamina);
  // Set before the save so that the record receives the new due time along with the new count.
  _nextRecoveryTime = Now().AddSeconds(_recoveryInterval);
  SaveStaminaData();
  if (OnStaminaChanged.HasHandlers()) OnStaminaChanged.Raise(_currentStamina, _maxStamina);
  Log::Info("体力恢复: 当前体力 " + std::to_string(_currentStamina) + "/" + std::to_string(_maxStamina));
}

bool EnergyMgr::TryUseStamina(int amount) {
  if (!_running) {
    Log::Warning("EnergyMgr: TryUseStamina before InitializeStaminaSystem; nothing is spent");
    return false;
  }
  // Subtracting a negative amount would add points, even past the cap: 3 - (-10) is 13.
  if (amount < 0) {
    Log::Warning("EnergyMgr: TryUseStamina(" + std::to_string(amount) + ") refused: the amount is negative");
    return false;
  }
  if (_currentStamina < amount) {
    Log::Warning("体力不足！");
    return false;
  }
  _currentStamina -= amount;
  // Spending one point from full (5 to 4) starts a fresh interval. A larger spend from full relies
  // on the due time that UpdateStamina kept moving ahead.
  if (_currentStamina == _maxStamina - 1) _nextRecoveryTime = Now().AddSeconds(_recoveryInterval);
  SaveStaminaData();
  if (OnStaminaChanged.HasHandlers()) OnStaminaChanged.Raise(_currentStamina, _maxStamina);
  Log::Info("消耗 " + std::to_string(amount) + " 点体力，剩余 " + std::to_string(_currentStamina) + "/" +
            std::to_string(_maxStamina));
  return true;
}

void EnergyMgr::AddStamina(int amount) {
  if (!_running) {
    Log::Warning("EnergyMgr: AddStamina before InitializeStaminaSystem; nothing is granted");
    return;
  }
  if (amount < 0) {
    Log::Warning("EnergyMgr: AddStamina(" + std::to_string(amount) + ") refused: the amount is negative");
    return;
  }
  // Added in 64 bits, so a huge amount ends at the cap instead of overflowing. The due time is
  // left alone, so a grant does not restart the countdown.
  _currentStamina = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_currentStamina) + amount, _maxStamina));
  SaveStaminaData();
  if (OnStaminaChanged.HasHandlers()) OnStaminaChanged.Raise(_currentStamina, _maxStamina);
}

void EnergyMgr::SetMaxStamina(int newMax) {
  if (!_running) {
    Log::Warning("EnergyMgr: SetMaxStamina before InitializeStaminaSystem; ignored");
    return;
  }
  if (newMax < 0) {
    Log::Warning("EnergyMgr: SetMaxStamina(" + std::to_string(newMax) + ") refused: a cap cannot be negative");
    return;
  }
  // The cap lives only in memory: it is not written to the record, and the next LoadStaminaData
  // restores the default.
  _maxStamina = newMax;
  _currentStamina = std::min(_currentStamina, _maxStamina);
  SaveStaminaData();
}

void EnergyMgr::SetRecoveryInterval(int seconds) {
  if (seconds < 1) {
    Log::Warning("EnergyMgr: SetRecoveryInterval(" + std::to_string(seconds) +
                 ") refused: an interval is at least one second");
    return;
  }
  // Used as a divisor elsewhere, hence the minimum of 1. A shorter interval reaches the running
  // countdown through ClampDueTime at the next step: with 250 s left and a new interval of 60, 60
  // s remain.
  _recoveryInterval = seconds;
}

std::string EnergyMgr::CountdownText(const DateTime& now) const {
  return Core::Utils::TimeUtils::SecondToHours(std::max<int64_t>(SecondsBetween(now, _nextRecoveryTime), 0));
}

std::string EnergyMgr::GetFormattedTimeRemaining() const {
  if (_currentStamina >= _maxStamina) return std::string();
  return CountdownText(Now());
}

float EnergyMgr::GetRecoveryProgress() const {
  if (_currentStamina >= _maxStamina) return 1.0f;
  // With 75 s left of 300 the result is 0.75; 30 s overdue, remaining is -30 and the result 1.1.
  const double remaining = static_cast<double>(SecondsBetween(Now(), _nextRecoveryTime));
  return static_cast<float>((_recoveryInterval - remaining) / _recoveryInterval);
}

void EnergyMgr::ClampDueTime(const DateTime& now) {
  // A due time already past also returns here untouched, so UpdateStamina can still regain that
  // point.
  if (SecondsBetween(now, _nextRecoveryTime) <= _recoveryInterval) return;
  Log::Warning("EnergyMgr: the next point was due at " + _nextRecoveryTime.ToIso8601() +
               ", more than one interval after " + now.ToIso8601() + "; it is now due one interval from now");
  _nextRecoveryTime = now.AddSeconds(_recoveryInterval);
}

void EnergyMgr::SaveStaminaData() {
  Datas::EnergyData* record = Record();
  // SetEnergy dispatches RefreshEnergy, whose handler re-reads the (capped) stored count.
  record->SetEnergy(_currentStamina);
  record->SetNextRecoveryTime(_nextRecoveryTime);
  const DateTime now = Now();
  record->SetLastUpdateTime(now);
  _lastUpdateTime = now;
  // The dispatch from SetEnergy came before the stamps were written; this one comes when the count
  // and both stamps are in the record.
  EventMgr::Create()->DispatchEvent(EventName::RefreshEnergy);
}

// Only reads. Saving here would dispatch RefreshEnergy again and call this handler without end.
void EnergyMgr::RefreshEnergy() {
  if (_running) _currentStamina = Record()->GetEnergy();
}

void EnergyMgr::OnApplicationPause(bool paused) {
  if (paused && _running) SaveStaminaData();
}

void EnergyMgr::OnAppQuit() {
  if (_running) SaveStaminaData();
}

void EnergyMgr::Stop() {
  if (!_running) return;
  // Cleared first, so a step or event that still arrives does nothing, and a second Stop
  // (OnDestroy and OnTerminate both call it) returns at once.
  _running = false;
  if (Engine::SceneObject* object = sceneObject()) object->CancelInvoke(UpdateTimerName);
  if (EventMgr* bus = EventMgr::Instance()) bus->RemoveEventListener(EventName::RefreshEnergy, _refreshHandler);
  _refreshHandler = Core::Mgr::EventHandler();
}

void EnergyMgr::OnDestroy() {
  Stop();
  StageAllSceneSingletonVisible::OnDestroy();
}

void EnergyMgr::OnTerminate() { Stop(); }

}  // namespace Game::Mgr
