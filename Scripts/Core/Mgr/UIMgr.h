#pragma once
// The view manager: the one place that opens, re-opens, caches and closes screens.
//
// A screen is a template (assets/Interface/<name>.json) made into objects under the UI root, with
// a canvas on its root and a view component derived from BaseUI. The manager keeps the screens
// now open (uistatck), closed screens kept for reuse (uichace), the last sorting order handed out
// on each layer (orderMap), a mark per screen while its template is loading (_openFlags) and the
// requests that arrived meanwhile (watingOpen). It plays the open and close animations and
// announces OPENUI (parameter: the screen's UIID) when a screen has been shown and CLOSEUI (the
// close call's list) when a close has completed.
//
// A template that cannot be loaded or made, or that has no view component, is logged with the
// screen's name and not opened; its loading mark is cleared so the screen can be asked for again.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Core/Base/BaseUI.h"
#include "Core/Base/Singleton.h"
#include "Core/Mgr/OrderLayer.h"
#include "Core/Mgr/UIConf.h"
#include "Core/Mgr/UIConfig.h"
#include "Core/Mgr/UIID.h"
#include "Engine/assets/Asset.h"
#include "Engine/core/Math.h"
#include "Engine/core/Ref.h"

namespace Engine {
class Camera;
class Canvas;
class SceneObject;
}  // namespace Engine

namespace Core::Mgr {

class UIMgr : public Base::StageAllSceneSingletonVisible<UIMgr> {
public:
  using UIAction = Base::UIAction;
  using UIParams = Base::UIParams;

  Engine::SceneObject* uiRoot = nullptr;
  Engine::SceneObject* uiLoading = nullptr;
  Engine::Camera* uicamera = nullptr;
  std::vector<UIConf> uiConfigs;
  std::map<UIID, Engine::Ref<Base::BaseUI>> uistatck;
  std::map<UIID, Engine::Ref<Base::BaseUI>> uichace;
  std::map<OrderLayer, int> orderMap;
  std::deque<UIConfig> watingOpen;
  Engine::Vector3 OnePointOne{1.05f, 1.05f, 1.05f};

  void OpenView(UIID uid, UIID fromId, const UIParams& list = {});
  void OpenView(UIID uid, UIID fromId, Engine::SceneObject* parent, const UIParams& list = {});
  void OpenView(UIID uid, UIID fromId, UIAction callback, const UIParams& list = {});
  void OpenView(UIID uid, UIID fromId, Engine::SceneObject* parent, UIAction callback, const UIParams& list);
  void CloseView(Base::BaseUI* ui, const UIParams& list = {});
  void CloseViewById(UIID uid, const UIParams& list = {});
  // Loads the template of `uid` without showing it; `callback` once it is there. A screen without
  // a row, or a template that cannot be loaded, is logged and `callback` is not called.
  void Preload(UIID uid, UIAction callback);
  // The same, telling `failed` why when the template cannot be loaded or the screen has no row.
  void Preload(UIID uid, UIAction callback, std::function<void(const std::string&)> failed);

  const UIConf* GetUIConf(UIID uiId) const;
  Base::BaseUI* GetViewById(UIID uid) const;
  // Whether an object named after the screen is a child of uiRoot; false without a row.
  bool HasView(UIID uiid) const;
  bool IsOpening(UIID uid) const;
  void Toast(const UIParams& list) { OpenView(UIID::UITips, UIID::UINone, list); }
  Engine::SceneObject* GetUILoading() const { return uiLoading; }

  // Called for every screen made from its template, before its Init: the game's screens use it to
  // hand screens the services they need. Optional.
  std::function<void(Base::BaseUI&)> onViewMade;

  void OnInit() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "UIMgr"; }

private:
  void Loaded(UIID uid, UIID fromId, Engine::SceneObject* parent, UIAction callback, UIParams list,
              Engine::AssetRef<Engine::TemplateAsset> mold);
  void LoadFailed(UIID uid, const std::string& why);
  // Removes the waiting requests for `uid` (the screen has just opened and answers them).
  void DropWaitingFor(UIID uid);
  void RequestMold(const UIConf& conf, std::function<void(Engine::AssetRef<Engine::TemplateAsset>, std::string)> done);
  void OpenWaiting();
  void UpdateRootPanelOrder(OrderLayer layer, Engine::Canvas* canvas);
  void PlayPopAni(Base::BaseUI* view);
  void PlayCloseAni(Base::BaseUI* view, std::function<void()> done);
  void Park(Base::BaseUI* view);
  Engine::SceneObject* CacheRoot();
  Engine::SceneObject* ParentOr(Engine::SceneObject* parent) const;
  static void ReleaseMold(const Engine::AssetRef<Engine::TemplateAsset>& mold);

  std::map<UIID, bool> _openFlags;
  // Templates loaded by Preload, held until the screen is made from them.
  std::map<UIID, Engine::AssetRef<Engine::TemplateAsset>> _preloaded;
  Engine::Ref<Engine::SceneObject> _cacheRoot;
};

}  // namespace Core::Mgr
