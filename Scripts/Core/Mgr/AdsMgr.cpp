/*
 * Passes ad, login, tracking and vibration requests to the one platform held in _curPlatform.
 * InitSdk without arguments or InitSdkWith has to set it first; the other requests find it through
 * Platform, which logs and returns null when there is none. A request is then dropped, but the
 * rewarded video and the two login calls still answer with failure, so their callers are not left
 * waiting.
 */
#include "Core/Mgr/AdsMgr.h"

#include "Core/Devices/PlatformAndroid.h"
#include "Core/Devices/PlatformEditor.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/bridge/BuildHostBridge.h"
#include "Engine/core/Log.h"

namespace Core::Mgr {

std::unique_ptr<Base::BasePlatform> AdsMgr::MakeBuildPlatform() {
  // Both platform classes must compile in every build: outside a template, if constexpr still
  // checks the branch it discards.
  if constexpr (Engine::kBuildHasHost) return std::make_unique<Devices::PlatformAndroid>();
  return std::make_unique<Devices::PlatformEditor>();
}

void AdsMgr::InitSdk() {
  // A platform already set, for instance through InitSdkWith, is kept and only initialised again.
  if (!_curPlatform) _curPlatform = MakeBuildPlatform();
  _curPlatform->InitSdk({}, nullptr);
}

void AdsMgr::InitSdk(std::any args, Base::PlatformAction callback) {
  if (auto* platform = Platform("InitSdk")) platform->InitSdk(std::move(args), std::move(callback));
}

void AdsMgr::InitSdkWith(std::unique_ptr<Base::BasePlatform> platform) {
  // A null argument clears the current platform, and later requests are dropped until one is set.
  _curPlatform = std::move(platform);
  if (_curPlatform) _curPlatform->InitSdk({}, nullptr);
}

Base::BasePlatform* AdsMgr::Platform(const char* request) {
  if (!_curPlatform) Engine::Log::Warning(std::string("AdsMgr: ") + request + " before InitSdk; dropped");
  return _curPlatform.get();
}

void AdsMgr::ShowToast(const std::string& text) {
  if (_toastOpener) _toastOpener(text);
  else Engine::Log::Info("AdsMgr: toast \"" + text + "\" (no view to show it)");
}

void AdsMgr::DisplayBannerAd(std::any args, Base::PlatformAction callback) {
  if (auto* platform = Platform("DisplayBannerAd")) platform->DisplayBannerAd(std::move(args), std::move(callback));
}

void AdsMgr::ConcealBannerAd(std::any args, Base::PlatformAction callback) {
  if (auto* platform = Platform("ConcealBannerAd")) platform->ConcealBannerAd(std::move(args), std::move(callback));
}

void AdsMgr::DisplayInterstitialAd(std::any args, Base::PlatformAction callback) {
  if (auto* platform = Platform("DisplayInterstitialAd"))
    platform->DisplayInterstitialAd(std::move(args), std::move(callback));
}

void AdsMgr::DisplayRewardVideoAd(std::any args, Base::RewardCallback callback) {
  // Wraps the callback so that a failure reported by the platform and a missing platform end the
  // same way: the caller hears first, then the toast shows. It captures only the callback and no
  // manager object, so it can be kept for an answer on a later frame.
  auto answer = [callback = std::move(callback)](bool ok, const std::string& error) {
    if (callback) callback(ok, error);
    if (!ok) ShowToast("No Ad");
  };
  if (auto* platform = Platform("DisplayRewardVideoAd")) platform->DisplayRewardVideoAd(std::move(args), answer);
  else answer(false, "no platform");
}

void AdsMgr::Shake() {
  // The player's switch is checked first, so with vibration off no missing-platform warning is
  // logged either.
  if (!Utils::UserCacheMgr::Create()->GetUserData()->GetShake()) return;
  if (auto* platform = Platform("Shake")) platform->Shake();
}

void AdsMgr::TrackEvent(const std::string& eventName) {
  if (auto* platform = Platform("TrackEvent")) platform->TrackEvent(eventName);
}

void AdsMgr::ShowRateBox(int num) {
  if (auto* platform = Platform("ShowRateBox")) platform->ShowRateBox(std::to_string(num));
}

void AdsMgr::CheckLogin(Base::LoginResult callback) {
  if (auto* platform = Platform("CheckLogin")) platform->CheckLogin(std::move(callback));
  else if (callback) callback(false);
}

void AdsMgr::Login(Base::LoginResult callback) {
  if (auto* platform = Platform("Login")) platform->Login(std::move(callback));
  else if (callback) callback(false);
}

}  // namespace Core::Mgr
