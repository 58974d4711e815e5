/*
 * Handlers are kept in a map keyed by the event's text and are called on the dispatcher's own
 * stack, so a dispatch returns after the last of them. The map is made by OnInit, or by the first
 * registration if that comes sooner; before that, dispatching and removing do nothing.
 */
#include "Core/Mgr/EventMgr.h"

#include <algorithm>

namespace Core::Mgr {

std::string EventNameText(EventName name) {
  switch (name) {
    case EventName::CLOSEUI: return "CLOSEUI";
    case EventName::OPENUI: return "OPENUI";
    case EventName::REFRESHLANGUAGE: return "REFRESHLANGUAGE";
    case EventName::BLOCKTOUCHINPUT: return "BLOCKTOUCHINPUT";
    case EventName::RefreshEnergy: return "RefreshEnergy";
    case EventName::RefreshEnergyTime: return "RefreshEnergyTime";
    case EventName::RefreshDragSpeed: return "RefreshDragSpeed";
    case EventName::ShowGuide: return "ShowGuide";
  }
  return "";
}

void UEventListener::Excute(const UEvent& evt) const {
  // A handler that adds another could reallocate OnEvent during the loop, so the loop runs over a
  // copy.
  auto snapshot = OnEvent;
  for (auto& callback : snapshot) callback(evt);
}

void EventMgr::OnInit() { eventListenerDict = std::make_unique<std::map<std::string, UEventListener>>(); }

void EventMgr::AddEventListener(EventName eventName, const EventHandler& callback) {
  if (!eventListenerDict) OnInit();
  (*eventListenerDict)[EventNameText(eventName)].OnEvent.push_back(callback);
}

void EventMgr::RemoveEventListener(EventName eventName, const EventHandler& callback) {
  if (!eventListenerDict) return;
  auto it = eventListenerDict->find(EventNameText(eventName));
  if (it == eventListenerDict->end()) return;
  auto& list = it->second.OnEvent;
  // Searching from the back removes the latest of several equal registrations and leaves the
  // earlier ones in place. erase needs a forward iterator, and next(last).base() points at the
  // same element as last.
  auto last = std::find(list.rbegin(), list.rend(), callback);
  if (last != list.rend()) list.erase(std::next(last).base());
}

void EventMgr::DispatchEvent(EventName eventName, EventParams eventParams) {
  UEvent evt;
  evt.eventType = eventName;
  evt.eventParams = std::move(eventParams);
  // The sender is stored as an EventMgr*, so a handler reading target[0] must cast to exactly that
  // type.
  DispatchEvent(std::move(evt), EventParams{this});
}

void EventMgr::DispatchEvent(UEvent evt, EventParams actor) {
  if (!eventListenerDict) return;
  auto it = eventListenerDict->find(EventNameText(evt.eventType));
  if (it == eventListenerDict->end()) return;
  evt.target = std::move(actor);
  // Copy the listener: a callback may add or remove listeners of this very event.
  UEventListener listener = it->second;
  listener.Excute(evt);
}

bool EventMgr::HasListener(EventName eventName) const {
  return eventListenerDict && eventListenerDict->count(EventNameText(eventName)) > 0;
}

}  // namespace Core::Mgr
