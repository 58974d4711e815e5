#pragma once
// The event bus: parts that do not know each other announce and hear changes by event name.
// Dispatch is synchronous and re-entrant; a dispatch calls the callbacks that were registered
// when it began, in the order they were added.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Base/Singleton.h"

namespace Core::Mgr {

enum class EventName {
  CLOSEUI = 0,
  OPENUI = 1,
  REFRESHLANGUAGE = 2,
  BLOCKTOUCHINPUT = 3,
  RefreshEnergy = 4,
  RefreshEnergyTime = 5,
  RefreshDragSpeed = 6,
  ShowGuide = 7,
};

// The enumerator's name as text ("ShowGuide"); "" for a value outside the enumeration.
std::string EventNameText(EventName name);

using EventParams = std::vector<std::any>;

struct UEvent {
  EventName eventType = EventName::CLOSEUI;
  EventParams eventParams;
  std::any eventParams2;
  EventParams target;  // the sender, as a one-element array, set at dispatch
};

// A callback with an identity, so the same one can be removed again. Copies share the identity.
class EventHandler {
public:
  EventHandler() = default;
  explicit EventHandler(std::function<void(const UEvent&)> fn)
      : _fn(std::make_shared<std::function<void(const UEvent&)>>(std::move(fn))) {}
  void operator()(const UEvent& evt) const {
    if (_fn && *_fn) (*_fn)(evt);
  }
  bool operator==(const EventHandler& other) const { return _fn == other._fn; }
  explicit operator bool() const { return _fn && *_fn; }

private:
  std::shared_ptr<std::function<void(const UEvent&)>> _fn;
};

class UEventListener {
public:
  std::vector<EventHandler> OnEvent;
  // Calls the callbacks held now with `evt`; changes made by a callback apply from the next call.
  void Excute(const UEvent& evt) const;
};

class EventMgr : public Base::Singleton<EventMgr> {
public:
  void AddEventListener(EventName eventName, const EventHandler& callback);
  void RemoveEventListener(EventName eventName, const EventHandler& callback);
  void DispatchEvent(EventName eventName, EventParams eventParams = {});
  void DispatchEvent(UEvent evt, EventParams actor);
  bool HasListener(EventName eventName) const;
  void RemoveAll() {}

  void OnInit() override;

private:
  std::unique_ptr<std::map<std::string, UEventListener>> eventListenerDict;
};

}  // namespace Core::Mgr
