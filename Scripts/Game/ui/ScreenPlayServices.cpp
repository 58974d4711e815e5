#include "Game/ui/ScreenPlayServices.h"

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/AudioMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Engine/core/Log.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/UiCommon.h"

using Core::Mgr::UIMgr;

void ScreenPlayServices::Awake() { ArrowCore::SetPlayServices(this); }

void ScreenPlayServices::OnDestroy() {
  if (&ArrowCore::PlayServices() == this) ArrowCore::SetPlayServices(nullptr);
}

void ScreenPlayServices::OpenDefeat(std::function<void()> revive) {
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelDefeat, UIID::PanelGame, Core::Base::UIParams{Core::Base::UIAction(std::move(revive))});
}

void ScreenPlayServices::OpenVictory(std::function<void()> next) {
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelVictory, UIID::PanelGame, Core::Base::UIParams{Core::Base::UIAction(std::move(next))});
}

void ScreenPlayServices::PlayEffect(const std::string& name) {
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->PlayEffect(name, false);
}

void ScreenPlayServices::Vibrate() { Core::Mgr::AdsMgr::Create()->Shake(); }

void ScreenPlayServices::TrackEvent(const std::string& name) { Core::Mgr::AdsMgr::Create()->TrackEvent(name); }

std::string ScreenPlayServices::CaptionText(int level) { return UiCommon::LevelCaption(level); }

void ScreenPlayServices::LevelUnavailable(int level, const std::string& message, std::function<void()> retry) {
  Engine::Log::Warning("Level " + std::to_string(level) + " cannot be played: " + message);
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelNotice, UIID::PanelGame,
                  PanelNotice::Params(PanelNotice::CannotLoadTitleId, PanelNotice::CannotLoadMessageId, level,
                                      Core::Base::UIAction(std::move(retry))));
}

void ScreenPlayServices::AllLevelsCleared(int level) {
  Engine::Log::Info("Level " + std::to_string(level) + " is past the last level: every level is cleared");
  if (auto* mgr = UIMgr::Instance())
    mgr->OpenView(UIID::PanelNotice, UIID::PanelGame,
                  PanelNotice::Params(PanelNotice::AllClearedTitleId, PanelNotice::AllClearedMessageId, level));
}
