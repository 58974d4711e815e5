/*
 * Takes a screen from the open request to its removal. OpenView refreshes a screen already open,
 * queues the request, re-uses a cached object, or asks for the template and continues in Loaded.
 * Loaded and the cache path both finish by clearing the loading mark, serving one waiting request
 * and starting the open animation. CloseView strikes the screen from the open list first and parks
 * or destroys its object only after the close animation. Callbacks that run later hold Refs and
 * test them, because the manager or the screen may be gone by then.
 */
#include "Core/Mgr/UIMgr.h"

#include <algorithm>

#include "Core/Configs/Appcfg.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Engine/anim/TweenShortcuts.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/UiTemplate.h"
#include "Engine/ui/UiTweens.h"

namespace Core::Mgr {

using Base::BaseUI;

namespace {

// Anchored y of the first child where a sliding screen starts, and where it ends again on closing.
constexpr float kSlideFrom = -650;

void Dispatch(UIMgr* sender, EventName name, EventParams params) {
  UEvent evt;
  evt.eventType = name;
  evt.eventParams = std::move(params);
  EventMgr::Create()->DispatchEvent(std::move(evt), EventParams{sender});
}

// For PanelHome the path part is "/PanelHome" plus MoldExtension. Opening and preloading both get
// their address here, so they ask the catalogue for the same asset.
std::string MoldAddress(const UIConf& conf) {
  return FetchableLoader::FullAddress(conf.GetBundleName(), "/" + conf.GetName() + Configs::Appcfg::MoldExtension);
}

}  // namespace

void UIMgr::OnInit() {
  if (!uiRoot) uiRoot = sceneObject();
  // The advertising facade shows its "No Ad" toast through this manager.
  AdsMgr::SetToastOpener([](const std::string& text) {
    // The manager is looked up at each toast and not captured, so a toast sent without a manager
    // ends up in the log.
    if (auto* mgr = UIMgr::Instance())
      mgr->OpenView(UIID::PanelToast, UIID::UINone, UIParams{text});
    else
      Engine::Log::Info("Toast: " + text);
  });
}

void UIMgr::OnDestroy() {
  AdsMgr::SetToastOpener(nullptr);
  // A template preloaded for a screen that was not made since still counts as one load and is
  // handed back here.
  for (auto& [uid, mold] : _preloaded) ReleaseMold(mold);
  _preloaded.clear();
}

// ---------------------------------------------------------------- opening

void UIMgr::OpenView(UIID uid, UIID fromId, const UIParams& list) { OpenView(uid, fromId, nullptr, nullptr, list); }

void UIMgr::OpenView(UIID uid, UIID fromId, Engine::SceneObject* parent, const UIParams& list) {
  OpenView(uid, fromId, parent, nullptr, list);
}

void UIMgr::OpenView(UIID uid, UIID fromId, UIAction callback, const UIParams& list) {
  OpenView(uid, fromId, nullptr, std::move(callback), list);
}

// The other overloads end here. The loading mark is set before any work, and each way out has to
// clear it again: the refresh and cache paths do so below, a load does so in Loaded or LoadFailed.
// A mark left set would send later requests for this screen to the waiting list.
void UIMgr::OpenView(UIID uid, UIID fromId, Engine::SceneObject* parent, UIAction callback, const UIParams& list) {
  const UIConf* conf = GetUIConf(uid);
  if (!conf) {
    Engine::Log::Warning("UIMgr: no row for screen " + UIIDName(uid) + " (" + std::to_string(static_cast<int>(uid)) +
                         ") in the view table; not opened");
    return;
  }
  // Two requests for PanelHome in one frame: the first starts the load, the second is queued here.
  // If its row has showMult false, Loaded then drops the second, as the open screen answers it.
  if (_openFlags[uid]) {
    watingOpen.emplace_back(uid, fromId, std::move(callback), parent, list);
    return;
  }
  _openFlags[uid] = true;

  if (auto open = uistatck.find(uid); open != uistatck.end()) {
    if (!open->second) {
      uistatck.erase(open);  // destroyed by someone else
    } else if (!conf->showMult) {
      // The open object is kept as it is: `parent` has no effect, the sorting order does not
      // change and no OPENUI is sent.
      open->second->RefreshView(uid, fromId, callback, list);
      _openFlags[uid] = false;
      return;
    }
  }

  // A cache entry can outlive its object, for example when the object was destroyed from outside.
  // Such an entry is removed and the screen is loaded as if it had not been cached.
  auto cached = uichace.find(uid);
  if (cached != uichace.end() && !cached->second) {
    uichace.erase(cached);
    cached = uichace.end();
  }
  if (cached == uichace.end()) {
    Engine::Ref<UIMgr> self = RefAs<UIMgr>();
    Engine::Ref<Engine::SceneObject> parentRef = parent ? parent->SelfRef() : Engine::Ref<Engine::SceneObject>();
    // Tells "no parent was asked for" from "the parent died during the load"; parentRef is empty
    // in both cases, but only the second earns a warning.
    bool hadParent = parent != nullptr;
    RequestMold(*conf, [self, uid, fromId, parentRef, hadParent, callback, list](
                           Engine::AssetRef<Engine::TemplateAsset> mold, std::string error) {
      UIMgr* mgr = self.Get();
      if (!mgr) {
        // With the manager gone nobody else will use this load, so the callback hands it back
        // itself.
        ReleaseMold(mold);
        return;
      }
      if (!mold) {
        mgr->LoadFailed(uid, "its template could not be loaded (" + error + ")");
        return;
      }
      Engine::SceneObject* target = parentRef.Get();
      if (hadParent && !target)
        Engine::Log::Warning("UIMgr: the container asked for " + UIIDName(uid) + " is gone; opened under the UI root");
      mgr->Loaded(uid, fromId, target, callback, list, std::move(mold));
    });
    return;
  }

  // Re-open from the cache. The cache entry stays.
  BaseUI* view = cached->second.Get();
  Engine::SceneObject* object = view->sceneObject();
  uistatck[uid] = cached->second;
  object->SetParent(ParentOr(parent));
  object->localPosition = {0, 0, 0};
  object->localScale = Engine::Vector3::one();
  view->uid = uid;
  view->fromId = fromId;
  view->Init(list);
  // Activated only after Init, so the screen does not show the content of its previous use.
  object->SetActive(true);
  auto* canvas = object->GetComponent<Engine::Canvas>();
  UpdateRootPanelOrder(conf->zIndex, canvas);
  Dispatch(this, EventName::OPENUI, {uid});
  // Cleared before OpenWaiting: the next request may be for this same screen and would otherwise
  // go straight back into the queue.
  _openFlags[uid] = false;
  OpenWaiting();
  PlayPopAni(view);
}

// Second half of OpenView for a screen that had to be loaded. Owns one load of `mold` and hands it
// back on success and failure alike. The object is made inactive, and name, canvas, ids and Init
// are all settled before it is switched on.
void UIMgr::Loaded(UIID uid, UIID fromId, Engine::SceneObject* parent, UIAction callback, UIParams list,
                   Engine::AssetRef<Engine::TemplateAsset> mold) {
  (void)callback;  // handed only to RefreshView and kept with waiting requests
  const UIConf* conf = GetUIConf(uid);
  Engine::TemplateOptions options;
  options.parent = ParentOr(parent);
  options.leaveInactive = true;
  options.name = mold->Address();
  Engine::SceneObject* object = Engine::InstantiateTemplate(runtime(), *mold, options);
  // Handed back before the result is checked, so a failed instantiation keeps no load. A preloaded
  // copy is a load of its own and needs its own release; its purpose ends with this open.
  ReleaseMold(mold);
  if (auto pre = _preloaded.find(uid); pre != _preloaded.end()) {
    ReleaseMold(pre->second);
    _preloaded.erase(pre);
  }
  if (!object) {
    LoadFailed(uid, "its template could not be made (see the line above)");
    return;
  }
  // Replaces the address given as the name above. HasView finds screens by exactly this name.
  object->SetName(conf->GetName());
  object->localPosition = {0, 0, 0};
  object->localScale = Engine::Vector3::one();
  auto* view = object->GetComponent<BaseUI>();
  if (!view) {
    // The object has already been made, so it must be destroyed here or it would stay under the
    // parent as an inactive leftover.
    runtime().Destroy(object);
    LoadFailed(uid, "its template has no screen component on its root");
    return;
  }
  auto* canvas = object->GetComponent<Engine::Canvas>();
  if (!canvas) {
    Engine::Log::Warning("UIMgr: the template of " + conf->GetName() + " has no canvas on its root; one was added");
    canvas = object->AddComponent<Engine::Canvas>();
  }
  UpdateRootPanelOrder(conf->zIndex, canvas);
  canvas->renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
  canvas->SetWorldCamera(uicamera);
  view->uid = uid;
  view->fromId = fromId;
  // Runs once per made object. A re-open from the cache calls Init again but not this hook, so
  // whatever it hands over has to last as long as the cached screen.
  if (onViewMade) onViewMade(*view);
  view->Init(list);
  object->SetActive(true);
  // Entered after Init, so during its first Init GetViewById does not yet return this object; the
  // cache path enters it before Init.
  uistatck[uid] = view->RefAs<BaseUI>();
  Dispatch(this, EventName::OPENUI, {uid});
  // Requests that waited for this load are answered by the screen now open; left in the list they
  // would show up much later, when some other screen opens. A screen shown several times at once
  // gets its further copies now.
  if (!conf->showMult) DropWaitingFor(uid);
  _openFlags[uid] = false;
  OpenWaiting();
  PlayPopAni(view);
}

void UIMgr::DropWaitingFor(UIID uid) {
  size_t before = watingOpen.size();
  std::erase_if(watingOpen, [uid](const UIConfig& request) { return request.uid == uid; });
  if (size_t dropped = before - watingOpen.size())
    Engine::Log::Info("UIMgr: " + UIIDName(uid) + " has opened; " + std::to_string(dropped) +
                      " request(s) that waited for it dropped");
}

void UIMgr::LoadFailed(UIID uid, const std::string& why) {
  _openFlags[uid] = false;
  // Requests for the same screen would only fail the same way.
  size_t before = watingOpen.size();
  std::erase_if(watingOpen, [uid](const UIConfig& request) { return request.uid == uid; });
  size_t dropped = before - watingOpen.size();
  Engine::Log::Error("UIMgr: screen " + UIIDName(uid) + " not opened: " + why +
                     (dropped ? "; " + std::to_string(dropped) + " waiting request(s) for it dropped" : ""));
}

// Asks the catalogue directly, because FetchableLoader::LoadMold promises no call on failure and
// the loading mark would then stay set. `done` gets either a template and an empty text, or null
// and the address with the reason.
void UIMgr::RequestMold(const UIConf& conf,
                        std::function<void(Engine::AssetRef<Engine::TemplateAsset>, std::string)> done) {
  std::string address = MoldAddress(conf);
  FetchableLoader::Create()->Catalogue().Load<Engine::TemplateAsset>(
      address, [done = std::move(done), address](Engine::AssetResult<Engine::TemplateAsset> result) {
        if (result.Succeeded() && result.asset)
          done(std::move(result.asset), "");
        else
          done(nullptr, address + ": " + (result.error.empty() ? "failed" : result.error));
      });
}

// Static, so that callbacks can hand a template back after the manager has gone. Does nothing for
// a null template or when no catalogue is current; without a loader the catalogue is told
// directly.
void UIMgr::ReleaseMold(const Engine::AssetRef<Engine::TemplateAsset>& mold) {
  if (!mold) return;
  if (auto* catalogue = Engine::AssetCatalogue::CurrentOrNull()) {
    if (auto* loader = FetchableLoader::Instance())
      loader->ReleaseAsset(mold);
    else
      catalogue->Release(mold);
  }
}

void UIMgr::Preload(UIID uid, UIAction callback) { Preload(uid, std::move(callback), nullptr); }

void UIMgr::Preload(UIID uid, UIAction callback, std::function<void(const std::string&)> failed) {
  const UIConf* conf = GetUIConf(uid);
  if (!conf) {
    std::string why = "no row for screen " + UIIDName(uid) + " in the view table";
    Engine::Log::Warning("UIMgr: nothing preloaded: " + why);
    if (failed) failed(why);
    return;
  }
  Engine::Ref<UIMgr> self = RefAs<UIMgr>();
  // The loading mark is not touched: IsOpening stays false during a preload, and an OpenView in
  // the meantime makes its own request.
  RequestMold(*conf, [self, uid, callback, failed](Engine::AssetRef<Engine::TemplateAsset> mold, std::string error) {
    UIMgr* mgr = self.Get();
    if (!mgr) {
      ReleaseMold(mold);
      return;
    }
    if (!mold) {
      std::string why = "the template of " + UIIDName(uid) + " could not be loaded (" + error + ")";
      Engine::Log::Error("UIMgr: " + why);
      if (failed) failed(why);
      return;
    }
    // Held until the screen is made, so the open reads no file again.
    if (auto old = mgr->_preloaded.find(uid); old != mgr->_preloaded.end()) ReleaseMold(old->second);
    // Only one load per screen is held. An earlier preload of the same screen is released above
    // before this one takes its place.
    mgr->_preloaded[uid] = std::move(mold);
    if (callback) callback();
  });
}

// Serves one request, the oldest. If that screen is loaded or comes from the cache, it calls this
// again once it is up, which moves on to the next.
void UIMgr::OpenWaiting() {
  if (watingOpen.empty()) return;
  // Taken off the list before it runs: the open may serve the list again (a cached screen does),
  // and must then see the next request, not this one.
  UIConfig request = std::move(watingOpen.front());
  watingOpen.pop_front();
  OpenView(request.uid, request.fromId, request.parent, std::move(request.callback), request.list);
}

// On an unused layer pop the first screen gets 100 and the second 101. CloseView lowers the stored
// value by one per close, so after both have closed it is 99 and the next open gets 100 again. The
// value is counted even when `canvas` is null, which keeps it in balance with that close.
void UIMgr::UpdateRootPanelOrder(OrderLayer layer, Engine::Canvas* canvas) {
  int order;
  if (auto it = orderMap.find(layer); it != orderMap.end())
    order = ++it->second;
  else
    order = orderMap[layer] = static_cast<int>(layer);
  if (canvas) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
  }
}

// ---------------------------------------------------------------- closing

void UIMgr::CloseView(BaseUI* ui, const UIParams& list) {
  if (!ui) return;
  UIID id = ui->uid;
  // The entry is erased before the animation starts, so a second close during the animation
  // returns here and does not lower the sorting order twice.
  auto it = uistatck.find(id);
  if (it == uistatck.end()) return;
  if (!it->second) {
    uistatck.erase(it);
    return;
  }
  // Copied out because the map entry is erased before BeforeClose runs; inside BeforeClose the
  // screen already counts as closed.
  Engine::Ref<BaseUI> view = it->second;
  if (const UIConf* conf = GetUIConf(id))
    if (auto order = orderMap.find(conf->zIndex); order != orderMap.end()) --order->second;
  uistatck.erase(it);
  view->BeforeClose();
  if (!view) return;  // BeforeClose destroyed it
  Engine::Ref<UIMgr> self = RefAs<UIMgr>();
  PlayCloseAni(view.Get(), [self, view, id, list] {
    UIMgr* mgr = self.Get();
    if (!mgr) return;
    if (BaseUI* closed = view.Get()) {
      auto reopened = mgr->uistatck.find(id);
      // During the animation the same object may have been re-opened from the cache. Comparing
      // objects, not just ids, matters: a new copy under this id must not keep the old one from
      // being removed.
      bool openAgain = reopened != mgr->uistatck.end() && reopened->second.Get() == closed;
      if (openAgain) {
        // Opened again while it was going: it stays as it is now.
      } else if (closed->autoCache) {
        mgr->Park(closed);
        // The next OpenView finds this entry and runs Init on the same object instead of loading
        // the template. The entry remains while the screen is open again.
        mgr->uichace[id] = view;
      } else {
        closed->sceneObject()->SetActive(false);
        mgr->runtime().Destroy(closed->sceneObject());
      }
    }
    // Also reached when the screen was re-opened or its object no longer exists, so CLOSEUI alone
    // does not prove that the screen is off the display.
    Dispatch(mgr, EventName::CLOSEUI, list);
  });
}

void UIMgr::CloseViewById(UIID uid, const UIParams& list) {
  if (BaseUI* view = GetViewById(uid)) CloseView(view, list);
}

// A closed screen kept for reuse waits under a switched-off container of the manager: it keeps its
// objects and listeners, draws nothing and catches no pointer, and goes with the UI root.
void UIMgr::Park(BaseUI* view) { view->sceneObject()->SetParent(CacheRoot()); }

// Made on first use, and again if the container was destroyed. Being inactive, it hides whatever
// is parked under it without changing the screen's own active flag.
Engine::SceneObject* UIMgr::CacheRoot() {
  if (Engine::SceneObject* root = _cacheRoot.Get()) return root;
  Engine::SceneObject* root = runtime().CreateObject("UICache", sceneObject());
  root->SetActive(false);
  _cacheRoot = root->SelfRef();
  return root;
}

Engine::SceneObject* UIMgr::ParentOr(Engine::SceneObject* parent) const {
  if (parent && !parent->IsDestroyed()) return parent;
  return uiRoot && !uiRoot->IsDestroyed() ? uiRoot : sceneObject();
}

// ---------------------------------------------------------------- animations

void UIMgr::PlayPopAni(BaseUI* view) {
  Engine::SceneObject* object = view->sceneObject();
  auto& tweens = Engine::TweenManager::Of(runtime());
  switch (view->popAni) {
    case PopAni::NONE:
      return;
    case PopAni::POP_UP: {
      Engine::SceneObject* panel = object->GetChild(1);
      if (!panel) {
        Engine::Log::Warning("UIMgr: " + object->GetName() + " pops up but has no second child to scale");
        return;
      }
      tweens.KillTarget(panel);  // a close still running on it
      // Needed for cached screens too, whose panel was left at scale 0 by the close animation. It
      // grows to OnePointOne (1.05) in 0.2 s and settles at 1 in 0.1 s.
      panel->localScale = {0, 0, 0};
      Engine::Ref<BaseUI> ref = view->RefAs<BaseUI>();
      auto seq = tweens.CreateSequence();
      seq.Append(Engine::ScaleTo(panel, OnePointOne, 0.2)).Append(Engine::ScaleTo(panel, 1.0f, 0.1));
      // The sequence is tied to the panel so that a close can stop it with KillTarget. Of the
      // three kinds only this one reports OnOpenAnimationComplete.
      seq.SetTarget(panel).OnComplete([ref] {
        if (BaseUI* v = ref.Get()) v->OnOpenAnimationComplete();
      });
      return;
    }
    case PopAni::SLICE_UP: {
      Engine::SceneObject* first = object->GetChild(0);
      auto* rect = first ? first->GetComponent<Engine::RectTransform>() : nullptr;
      if (!rect) {
        Engine::Log::Warning("UIMgr: " + object->GetName() + " slides up but its first child is not a rectangle");
        return;
      }
      // A slide-out still running from a close would otherwise pull the same position back down.
      tweens.KillTarget(first);
      rect->anchoredPosition = {0, kSlideFrom};
      auto seq = tweens.CreateSequence();
      // Rises from -650 to 10, slightly past its place, then drops back to 0, in 0.1 s each.
      seq.Append(Engine::AnchorPosYTo(rect, 10, 0.1)).Append(Engine::AnchorPosYTo(rect, 0, 0.1));
      seq.SetTarget(first);
      return;
    }
  }
}

// `done` removes the screen and sends CLOSEUI. It runs when the tween completes, or at once when
// there is nothing to animate: kind NONE, a missing child, or a first child without a
// RectTransform.
void UIMgr::PlayCloseAni(BaseUI* view, std::function<void()> done) {
  Engine::SceneObject* object = view->sceneObject();
  auto& tweens = Engine::TweenManager::Of(runtime());
  switch (view->popAni) {
    case PopAni::NONE:
      break;
    case PopAni::POP_UP:
      if (Engine::SceneObject* panel = object->GetChild(1)) {
        tweens.KillTarget(panel);
        Engine::ScaleTo(panel, 0.0f, 0.1).OnComplete(std::move(done));
        return;
      }
      break;
    case PopAni::SLICE_UP:
      if (Engine::SceneObject* first = object->GetChild(0))
        if (auto* rect = first->GetComponent<Engine::RectTransform>()) {
          tweens.KillTarget(first);
          Engine::AnchorPosYTo(rect, kSlideFrom, 0.1).OnComplete(std::move(done));
          return;
        }
      break;
  }
  done();
}

// ---------------------------------------------------------------- queries

const UIConf* UIMgr::GetUIConf(UIID uiId) const {
  // With duplicate rows the first one wins. The pointer leads into uiConfigs and becomes invalid
  // when that vector reallocates, so look the row up again after a wait, as Loaded does.
  for (const UIConf& conf : uiConfigs)
    if (conf.uiid == uiId) return &conf;
  return nullptr;
}

BaseUI* UIMgr::GetViewById(UIID uid) const {
  auto it = uistatck.find(uid);
  // Null both for a screen that is not open and for an entry whose object has been destroyed.
  return it == uistatck.end() ? nullptr : it->second.Get();
}

bool UIMgr::HasView(UIID uiid) const {
  const UIConf* conf = GetUIConf(uiid);
  if (!conf || !uiRoot) return false;
  // Looks only at direct children and ignores whether they are active: a screen opened under
  // another parent is missed, while one still playing its close animation counts.
  for (Engine::SceneObject* child : uiRoot->Children())
    if (!child->IsDestroyed() && child->GetName() == conf->GetName()) return true;
  return false;
}

bool UIMgr::IsOpening(UIID uid) const {
  // Uses find because operator[] would insert an entry and is not available in a const method.
  auto it = _openFlags.find(uid);
  return it != _openFlags.end() && it->second;
}

}  // namespace Core::Mgr
