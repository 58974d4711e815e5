/*
 * Turns platform requests into named static calls on the host bridge, all of them sent through
 * Call. Requests that expect an answer first park their callback in AdHandler and then call; the
 * host's answer later reaches it through that slot. Banner and interstitial display callbacks do
 * not wait for the host and run as soon as the call returns.
 */
#include "Core/Devices/PlatformAndroid.h"

#include <utility>

#include "Core/Mgr/Adhandler.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/bridge/BuildHostBridge.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Core::Devices {

PlatformAndroid::PlatformAndroid() : javaClass(Engine::OpenBuildHostBridge(Engine::Runtime::Current())) {}

PlatformAndroid::PlatformAndroid(std::unique_ptr<Engine::HostBridge> bridge) : javaClass(std::move(bridge)) {}

// The bridge pointer may be null; the short-circuit then makes the request fail like one the host
// refused.
bool PlatformAndroid::Call(const char* method, const std::string& argument) {
  return javaClass && javaClass->CallStatic(method, argument);
}

void PlatformAndroid::InitSdk(std::any, Base::PlatformAction) { Call("InitSdk"); }

void PlatformAndroid::DisplayBannerAd(std::any, Base::PlatformAction callback) {
  Call("ShowBanner");
  if (callback) callback();
}

void PlatformAndroid::ConcealBannerAd(std::any, Base::PlatformAction) { Call("HideBanner"); }

void PlatformAndroid::DisplayInterstitialAd(std::any, Base::PlatformAction callback) {
  Call("ShowInsert");
  if (callback) callback();
}

void PlatformAndroid::DisplayRewardVideoAd(std::any, Base::RewardCallback callback) {
  Mgr::AdHandler* handler = Mgr::AdHandler::Ensure();
  // Parked before the call, so it is in place whenever the host answers. If the call fails,
  // exchange empties the slot before the callback runs, so a stray later answer cannot run it
  // again.
  handler->callback = std::move(callback);
  if (!Call("ShowRewardVideo"))
    if (auto waiting = std::exchange(handler->callback, nullptr)) waiting(false, "the host did not take the request");
}

void PlatformAndroid::TrackEvent(const std::string& key) {
  // Group B is abType 1 only; every other value is read as group A, as everywhere else.
  const bool groupB = Utils::UserCacheMgr::Create()->GetUserData()->GetAbType() == 1;
  Call("TrackEvent", (groupB ? "userB_" : "userA_") + key);
}

void PlatformAndroid::Shake() { Call("Shake"); }

void PlatformAndroid::ShowRateBox(const std::string& rate) { Call("ShowRateBox", rate); }

void PlatformAndroid::CheckLogin(Base::LoginResult callback) {
  Mgr::AdHandler* handler = Mgr::AdHandler::Ensure();
  // Has a slot of its own, so a login check and a login can be pending together.
  handler->CheckLoginCallback = std::move(callback);
  if (!Call("CheckLogin"))
    if (auto waiting = std::exchange(handler->CheckLoginCallback, nullptr)) waiting(false);
}

void PlatformAndroid::Login(Base::LoginResult callback) {
  Mgr::AdHandler* handler = Mgr::AdHandler::Ensure();
  handler->LoginCallback = std::move(callback);
  if (!Call("Login"))
    if (auto waiting = std::exchange(handler->LoginCallback, nullptr)) waiting(false);
}

}  // namespace Core::Devices
