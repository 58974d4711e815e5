#pragma once
// The base of every screen. The view manager sets `uid` and `fromId`, then calls Init each time
// the screen is shown, RefreshView when it is opened again while open, BeforeClose when its close
// starts and OnOpenAnimationComplete when its pop-up animation ends.
//
// A screen also gets: CloseUI; LoadImage (pictures that are kept while the screen lives and only
// handed over while it has not asked to close); event listeners (RegisterObserver) and timers
// (ScheduleOnce, Schedule) that end with the screen object.
//
// Screens name the objects they drive in their template ("links": field name -> path below the
// screen's root); Link<T>(field) finds the component of that object. A link that is missing or
// points nowhere is logged once and answered with none, so the screen opens without that element.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Core/Configs/IGameBundle.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/PopAni.h"
#include "Core/Mgr/UIID.h"
#include "Engine/assets/Asset.h"
#include "Engine/core/Component.h"
#include "Engine/core/SceneObject.h"
#include "Engine/core/TypeName.h"
#include "Engine/ui/ObjectLink.h"

namespace Engine {
class TemplateFields;
}

namespace Core::Base {

using UIAction = std::function<void()>;
using UIParams = std::vector<std::any>;

// The element at `index` of an open call's parameters as an action; none when there is no such
// element or it is not a std::function<void()>.
UIAction ActionParam(const UIParams& list, size_t index = 0);
// The element at `index` as text (std::string or const char*); none otherwise.
std::optional<std::string> TextParam(const UIParams& list, size_t index = 0);
// The element at `index` as a whole number (int); none otherwise.
std::optional<int> IntParam(const UIParams& list, size_t index = 0);

class BaseUI : public Engine::Component {
public:
  PopAni popAni = PopAni::NONE;
  UIID uid = UIID::UINone;
  UIID fromId = UIID::UINone;
  bool autoCache = false;
  bool isClose = false;
  std::vector<Engine::AssetRef<Engine::Asset>> caches;
  std::map<Core::Mgr::EventName, Core::Mgr::EventHandler> map;

  virtual void Init(const UIParams& list) {}
  virtual void RefreshView(UIID uid, UIID fromId, const UIAction& callback, const UIParams& list) {}
  virtual void BeforeClose() {}
  virtual void OnOpenAnimationComplete() {}
  // Esc on the desktop while this screen is on top: by default it closes, as its close button
  // does. A screen whose closing would leave the player with no way on does what its way on does.
  virtual void OnEscape();

  // Marks the screen as closing and asks the view manager to close it; `list` goes out with CLOSEUI.
  void CloseUI(const UIParams& list = {});
  // A picture from `bundlename` at `path` ("/heart.png"), handed to `handle` on a later frame
  // unless the screen has asked to close by then.
  void LoadImage(Configs::IGameBundle bundlename, const std::string& path,
                 std::function<void(Engine::AssetRef<Engine::SpriteAsset>)> handle);
  void NotifyObserver(Core::Mgr::EventName eventName, Core::Mgr::EventParams eventParams = {});
  // One listener per event name: a second registration for the same name replaces the first.
  void RegisterObserver(Core::Mgr::EventName eventName, std::function<void(const Core::Mgr::UEvent&)> callback);
  void ScheduleOnce(std::function<void()> action, float delayedTime);
  // Repeats every `intervalTime` seconds until the screen goes; `count` is not used.
  void Schedule(std::function<void()> action, float intervalTime, int count = 0);

  // ---- template links
  std::map<std::string, Engine::ObjectLink> links;
  Engine::SceneObject* LinkedObject(const std::string& field) const;
  template <class T>
  T* Link(const std::string& field) const {
    Engine::SceneObject* object = LinkedObject(field);
    if (!object) return nullptr;
    T* component = object->GetComponent<T>();
    if (!component) MissingLink(field, "has no " + Engine::TypeNameOf<T>());
    return component;
  }
  // Reads popAni, autoCache and links; screens with their own template settings add to it.
  virtual bool ReadTemplate(Engine::TemplateFields& fields);

  void OnDestroy() override;
  std::string TypeName() const override { return "BaseUI"; }

protected:
  // The name used in log lines: the screen's name, or its type before it has one.
  std::string ViewName() const;
  void MissingLink(const std::string& field, const std::string& why) const;

private:
  mutable std::set<std::string> _reported;
};

}  // namespace Core::Base
