/*
 * Runs a real UIMgr against templates written to a temporary folder and records what it does as
 * lines of text. A test writes templates with WriteMold, calls OpenView, then Deliver to let the
 * load finish and its completion run; the manager's calls on ProbeView and the events caught by
 * Listen land in the same journal, so one comparison checks both content and order. The journal is
 * shared by the whole program and is cleared in SetUp, not at the end of a test. Derived fixtures
 * must call the base SetUp before writing templates or using the manager.
 */
#pragma once
// The view manager on the fixed-step clock, over a scratch asset root whose Interface/ folder the
// test fills with small templates. Screens are ProbeView components that write every call the
// manager makes into one journal ("Init PanelHome", "Refresh PanelSettings", ...).
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Core/Base/BaseUI.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/UiTemplate.h"
#include "store/StoreTestSupport.h"

namespace ViewMgrTest {

using Core::Base::BaseUI;
using Core::Base::UIParams;
using Core::Mgr::UIMgr;

// A static inside an inline function gives the test files that include this header one common
// list.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class ProbeView : public BaseUI {
public:
  void Init(const UIParams& list) override {
    ++inits;
    // An empty list adds nothing, as in "Init PanelHome"; two parameters give "Init PanelSettings
    // +2".
    Journal().push_back("Init " + UIIDName(uid) + (list.empty() ? "" : " +" + std::to_string(list.size())));
  }
  void RefreshView(UIID id, UIID from, const Core::Base::UIAction&, const UIParams&) override {
    Journal().push_back("Refresh " + UIIDName(id) + " from " + UIIDName(from));
  }
  void BeforeClose() override { Journal().push_back("BeforeClose " + UIIDName(uid)); }
  void OnOpenAnimationComplete() override { Journal().push_back("Opened " + UIIDName(uid)); }
  std::string TypeName() const override { return "ProbeView"; }
  int inits = 0;
};

// A screen template: a canvas and a ProbeView on the root, a full-screen first child and a panel
// as second child (what the pop-up and slide animations move).
inline std::string Mold(const std::string& popAni, bool autoCache) {
  // popAni is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  return R"({"name": "Screen", "anchor": "stretch",
  "components": [{"type": "canvas"}, {"type": "ProbeView", "popAni": ")" +
         popAni + R"(", "autoCache": )" + (autoCache ? "true" : "false") + R"(}],
  "children": [{"name": "Mask", "anchor": "stretch", "size": [0, 0]},
               {"name": "Panel", "size": [400, 300]}]})";
}

class ViewMgrFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Journal().clear();
    // This ties the type name "ProbeView" used in Mold to the class, so it has to be registered
    // before a template is loaded.
    Engine::RegisterTemplateComponent("ProbeView", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
      return o.AddComponent<ProbeView>()->ReadTemplate(f);
    });
    Engine::Screen::SetSize({750, 1334});
    std::filesystem::create_directories(dir.path() / "Interface");
    runtime = std::make_unique<Engine::Runtime>();
    catalogue = std::make_unique<Engine::AssetCatalogue>(*runtime, dir.path());
    // The event manager must exist before Listen, which uses its instance without a null check.
    Core::Mgr::EventMgr::Create();
    root = runtime->CreateObject("UIRoot");
    mgr = root->AddComponent<UIMgr>();
    mgr->Init();
    // This replaces the whole table. A row holds the screen and its layer; the third value, set
    // for the toast alone, lets several copies be open together.
    mgr->uiConfigs = {
        {UIID::PanelHome, OrderLayer::Main},    {UIID::PanelGame, OrderLayer::Main},
        {UIID::PanelSettings, OrderLayer::pop}, {UIID::PanelTheme, OrderLayer::pop},
        {UIID::PanelVictory, OrderLayer::pop},  {UIID::PanelToast, OrderLayer::tip, true},
    };
    Listen(Core::Mgr::EventName::OPENUI, "OPENUI");
    Listen(Core::Mgr::EventName::CLOSEUI, "CLOSEUI");
  }
  void TearDown() override {
    for (auto& [name, handler] : _listeners)
      if (auto* bus = Core::Mgr::EventMgr::Instance()) bus->RemoveEventListener(name, handler);
    // The catalogue was built on the runtime, so it goes first. The event manager goes last, after
    // the screens have gone with the runtime.
    catalogue.reset();
    runtime.reset();
    Core::Mgr::EventMgr::Terminate();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  }

  void WriteMold(UIID id, const std::string& text) {
    std::ofstream(dir.path() / "Interface" / (UIIDName(id) + ".json")) << text;
  }
  void RemoveMold(UIID id) { std::filesystem::remove(dir.path() / "Interface" / (UIIDName(id) + ".json")); }

  // Lets outstanding loads arrive: their completions run in the next frame.
  void Deliver() {
    // WaitIdle finishes the loads started so far and Tick runs their completions. An open that one
    // of those completions starts needs another Deliver.
    catalogue->WaitIdle();
    runtime->Tick();
  }
  // At 60 frames a second, adding 0.5 before the cast rounds to the nearest frame: 0.25 s gives
  // 15.5, cut to 15.
  void Seconds(double s) { runtime->RunFrames(static_cast<int>(s * 60 + 0.5)); }

  // Null when the screen is not open, and also when its view is not a ProbeView.
  ProbeView* View(UIID id) const { return dynamic_cast<ProbeView*>(mgr->GetViewById(id)); }
  size_t ChildrenNamed(const std::string& name) const {
    size_t n = 0;
    for (auto* child : root->Children())
      if (!child->IsDestroyed() && child->GetName() == name) ++n;
    return n;
  }
  // Gives -1 without a view or canvas, which cannot be confused with 0, the first order of the
  // Main layer.
  int Order(UIID id) const {
    BaseUI* view = mgr->GetViewById(id);
    auto* canvas = view ? view->sceneObject()->GetComponent<Engine::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder : -1;
  }

  // Journals OPENUI with its UIID and CLOSEUI with its list's first text.
  void Listen(Core::Mgr::EventName name, const std::string& label) {
    Core::Mgr::EventHandler handler([label](const Core::Mgr::UEvent& evt) {
      std::string what;
      if (!evt.eventParams.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing, so both
        // types can be tried in turn.
        if (auto* id = std::any_cast<UIID>(&evt.eventParams[0])) what = UIIDName(*id);
        if (auto* text = std::any_cast<std::string>(&evt.eventParams[0])) what = *text;
      }
      bool fromMgr = !evt.target.empty() && std::any_cast<UIMgr*>(&evt.target[0]) != nullptr;
      Journal().push_back(label + (what.empty() ? "" : " " + what) + (fromMgr ? "" : " (no sender)"));
    });
    Core::Mgr::EventMgr::Instance()->AddEventListener(name, handler);
    _listeners.emplace_back(name, handler);
  }

  // Declared first and so destroyed last: the folder outlives the runtime and catalogue that use
  // it.
  StoreTest::TempDir dir;
  std::unique_ptr<Engine::Runtime> runtime;
  std::unique_ptr<Engine::AssetCatalogue> catalogue;
  // Both pointers lead to objects made in the runtime and are not valid after TearDown resets it.
  Engine::SceneObject* root = nullptr;
  UIMgr* mgr = nullptr;

private:
  // Kept so that TearDown can remove the same handlers it added.
  std::vector<std::pair<Core::Mgr::EventName, Core::Mgr::EventHandler>> _listeners;
};

}  // namespace ViewMgrTest
