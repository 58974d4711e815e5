/*
 * Gives a screen its parameter reading, closing, picture loading, events, timers and template
 * links. Pictures that arrive are collected in caches and registered listeners in map, while
 * timers are bound to the screen itself; OnDestroy walks these to hand everything back. Callbacks
 * that may run late hold a Ref to the screen and test it before use, and isClose, set by CloseUI,
 * turns away pictures that come after closing began. ReadTemplate fills links, which LinkedObject
 * then looks up, so a template must be read before its fields are asked for.
 */
#include "Core/Base/BaseUI.h"

#include <nlohmann/json.hpp>

#include "Core/Mgr/FetchableLoader.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/IScheduler.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/ui/UiTemplate.h"

namespace Core::Base {

// The cast matches the stored type exactly: a lambda put into the list without being wrapped in a
// UIAction counts as none.
UIAction ActionParam(const UIParams& list, size_t index) {
  if (index >= list.size()) return nullptr;
  if (const auto* action = std::any_cast<UIAction>(&list[index])) return *action;
  return nullptr;
}

std::optional<std::string> TextParam(const UIParams& list, size_t index) {
  if (index >= list.size()) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(&list[index])) return *text;
  // A string literal is stored in std::any as const char*, hence the second cast; a null pointer
  // is answered with none, since building a std::string from it is undefined.
  if (const auto* text = std::any_cast<const char*>(&list[index]); text && *text) return std::string(*text);
  return std::nullopt;
}

// No number is converted: 3 is found, but 3.0f or a size_t gives none.
std::optional<int> IntParam(const UIParams& list, size_t index) {
  if (index >= list.size()) return std::nullopt;
  if (const auto* value = std::any_cast<int>(&list[index])) return *value;
  return std::nullopt;
}

void BaseUI::CloseUI(const UIParams& list) {
  // Set before the manager is called, so that whatever runs during the close already sees the
  // screen as closing, and a further Esc does nothing.
  isClose = true;
  if (auto* mgr = Core::Mgr::UIMgr::Instance()) mgr->CloseView(this, list);
}

void BaseUI::OnEscape() {
  if (!isClose) CloseUI();
}

void BaseUI::LoadImage(Configs::IGameBundle bundlename, const std::string& path,
                       std::function<void(Engine::AssetRef<Engine::SpriteAsset>)> handle) {
  Engine::Ref<BaseUI> self = RefAs<BaseUI>();
  Core::Mgr::FetchableLoader::Create()->LoadSprite(
      Configs::IGameBundleName(bundlename), path, [self, handle](Engine::AssetRef<Engine::SpriteAsset> sprite) {
        BaseUI* view = self.Get();
        // A failed load ends here too, so handle is never called without a picture.
        if (!view || !sprite) {
          // The screen is gone: nobody keeps the picture.
          if (sprite) Core::Mgr::FetchableLoader::Create()->ReleaseAsset(sprite);
          return;
        }
        if (view->isClose) {
          Core::Mgr::FetchableLoader::Create()->ReleaseAsset(sprite);
          return;
        }
        // Kept before handle runs, so OnDestroy releases the picture whatever handle does with it.
        view->caches.push_back(sprite);
        if (handle) handle(sprite);
      });
}

void BaseUI::NotifyObserver(Core::Mgr::EventName eventName, Core::Mgr::EventParams eventParams) {
  Core::Mgr::UEvent evt;
  evt.eventType = eventName;
  evt.eventParams = std::move(eventParams);
  Core::Mgr::EventMgr::Create()->DispatchEvent(std::move(evt), Core::Mgr::EventParams{this});
}

void BaseUI::RegisterObserver(Core::Mgr::EventName eventName, std::function<void(const Core::Mgr::UEvent&)> callback) {
  auto* bus = Core::Mgr::EventMgr::Create();
  // The old handler must leave the bus before map forgets it: OnDestroy removes only what map
  // holds, so it would otherwise stay registered.
  if (auto it = map.find(eventName); it != map.end()) bus->RemoveEventListener(eventName, it->second);
  // The listener checks that the screen still exists, so a dispatch that began before the screen
  // went never reaches a dead object.
  Engine::Ref<BaseUI> self = RefAs<BaseUI>();
  Core::Mgr::EventHandler handler([self, callback = std::move(callback)](const Core::Mgr::UEvent& evt) {
    if (self && callback) callback(evt);
  });
  map[eventName] = handler;
  bus->AddEventListener(eventName, handler);
}

void BaseUI::ScheduleOnce(std::function<void()> action, float delayedTime) {
  // Binding to this is what lets OnDestroy cancel the timer through UnscheduleAllByTarget.
  Core::Utils::IScheduler::Create()->ScheduleOnce(Core::Utils::Action::Bind(this, std::move(action)), delayedTime);
}

void BaseUI::Schedule(std::function<void()> action, float intervalTime, int) {
  Core::Utils::IScheduler::Create()->Schedule(Core::Utils::Action::Bind(this, std::move(action)), intervalTime);
}

// Services are fetched with Instance() and checked, so tearing down does not depend on them still
// being there. A screen that overrides this must call it, or its timers, pictures and listeners
// are not given back.
void BaseUI::OnDestroy() {
  if (auto* scheduler = Core::Utils::IScheduler::Instance()) scheduler->UnscheduleAllByTarget(this);
  if (!caches.empty()) {
    // Given back to the catalogue while it is there (a catalogue closed first forgot them all).
    auto* loader = Core::Mgr::FetchableLoader::Instance();
    if (loader && Engine::AssetCatalogue::CurrentOrNull())
      for (const auto& asset : caches) loader->ReleaseAsset(asset);
    caches.clear();
  }
  if (auto* bus = Core::Mgr::EventMgr::Instance())
    for (const auto& [name, handler] : map) bus->RemoveEventListener(name, handler);
  map.clear();
}

// ---- template links

Engine::SceneObject* BaseUI::LinkedObject(const std::string& field) const {
  auto it = links.find(field);
  if (it == links.end()) {
    MissingLink(field, "is not linked in the template");
    return nullptr;
  }
  // Resolved afresh on each call, so the answer follows the current objects below the root.
  Engine::SceneObject* object = it->second.Resolve(sceneObject());
  if (!object) MissingLink(field, "points at nothing ('" + it->second.path() + "')");
  return object;
}

void BaseUI::MissingLink(const std::string& field, const std::string& why) const {
  // Keyed by field alone: once a field has been reported, a different problem with it is not
  // logged either.
  if (!_reported.insert(field).second) return;
  Engine::Log::Warning(ViewName() + ": '" + field + "' " + why + "; the screen is shown without it");
}

std::string BaseUI::ViewName() const {
  if (uid != UIID::UINone) return UIIDName(uid);
  return sceneObject() ? sceneObject()->GetName() : TypeName();
}

bool BaseUI::ReadTemplate(Engine::TemplateFields& fields) {
  std::string ani;
  if (fields.String("popAni", ani)) {
    auto kind = PopAniFromName(ani);
    if (!kind) {
      // An absent popAni keeps the current value, but an unknown name stops here, before autoCache
      // and links are read.
      fields.Fail("field 'popAni' must be one of \"NONE\", \"POP_UP\", \"SLICE_UP\"");
      return false;
    }
    popAni = *kind;
  }
  fields.Bool("autoCache", autoCache);
  fields.Nested("links", [this](Engine::TemplateFields& inner) {
    for (auto it = inner.raw().begin(); it != inner.raw().end(); ++it) {
      Engine::ObjectLink link;
      if (inner.Link(it.key().c_str(), link)) links[it.key()] = link;
    }
  });
  return !fields.Failed();
}

}  // namespace Core::Base
