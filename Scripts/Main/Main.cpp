/*
 * Runs the main scene: Start opens the game screen and the music, and Update turns frame time into
 * whole seconds that are matched against the milestones. The instance reference lives from Start
 * to OnDestroy. The overlay and stamina functions are static and work without a Main object; the
 * latter remembers its manager in g_bridged.
 */
#include "Main/Main.h"

#include <cstdio>

#include "Core/Base/BaseUI.h"
#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Game/Mgr/EnergyMgr.h"
#include "Game/ui/UiCommon.h"

namespace {
// The stamina manager Main has bridged, so the bridge is added only once.
Engine::Ref<Game::Mgr::EnergyMgr> g_bridged;
}  // namespace

void Main::Start() {
  _instance = RefAs<Main>();
  if (auto* ui = Core::Mgr::UIMgr::Instance()) {
    Core::Base::UIAction hide = [] { HideLoading(); };
    ui->OpenView(UIID::PanelGame, UIID::PanelHome, Core::Base::UIParams{hide});
  } else {
    Engine::Log::Error("Main: there is no view manager to open the game screen with");
  }
  Core::Mgr::AudioMgr::Create()->playMusic(Core::Mgr::AudioId::Bgm, true, 1.0f);
}

void Main::Update() {
  timer += runtime().deltaTime();
  if (timer >= 1) {
    // Subtracting keeps the remainder: a frame that brings the timer to 2.5 counts one second and
    // leaves 1.5, so the next frame counts another.
    timer -= 1;
    CountSecond();
  }
}

void Main::CountSecond() {
  ++seconds;
  for (const auto& [at, name] : Milestones) {
    // The time is compared first, so only a reached milestone enters the set. It is marked before
    // the facade is looked up, so an event without one is dropped with a warning.
    if (seconds != at || !_sent.insert(at).second) continue;
    if (auto* ads = Core::Mgr::AdsMgr::Instance()) ads->TrackEvent(name);
    else Engine::Log::Warning(std::string("Main: no platform facade to send ") + name + " to");
  }
}

void Main::OnDestroy() {
  // Leaves the reference alone if another Main has registered itself since.
  if (_instance.Get() == this) _instance = nullptr;
}

void Main::HideLoading() {
  UiCommon::HideLoading();
  if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
    char line[128];
    std::snprintf(line, sizeof line, "Main: the game screen is ready %.2f s after start (%.2f s of game time)",
                  runtime->realtimeSinceStartup(), runtime->time());
    Engine::Log::Info(line);
  }
}

void Main::InitializeStaminaSystem() {
  auto* energy = Game::Mgr::EnergyMgr::Create();
  energy->InitializeStaminaSystem();
  // The same manager already has the handlers; adding them again would dispatch each countdown
  // text twice. A different manager gets its own.
  if (g_bridged.Get() == energy) return;
  energy->OnStaminaChanged.Add([](int, int) {});
  energy->OnRecoveryTimeUpdated.Add([](const std::string& text) {
    Core::Mgr::EventMgr::Create()->DispatchEvent(Core::Mgr::EventName::RefreshEnergyTime,
                                                 Core::Mgr::EventParams{true, text});
  });
  g_bridged = energy->RefAs<Game::Mgr::EnergyMgr>();
}
