#pragma once
// The platform of a phone build: every request is a static call with one text argument on the
// host application's bridge class, and the rewarded video, the login check and the login are
// answered by the host through AdHandler on a later frame.
//
// A call that fails on the host side (no host class, no such method, the method threw) is logged
// by the bridge; a request that was waiting for an answer is then answered at once with failure,
// since the host will not answer it.
#include <memory>

#include "Core/Base/BasePlatform.h"
#include "Engine/bridge/HostBridge.h"

namespace Core::Devices {

class PlatformAndroid : public Base::BasePlatform {
public:
  // Opens this build's host bridge (Engine::OpenBuildHostBridge): the host class named by the
  // settings (HostBridgeSettings::FromEnvironment) over JNI, or the page's host object.
  PlatformAndroid();
  // Uses `bridge` instead (a desktop stand-in host, or a bridge opened with other settings).
  explicit PlatformAndroid(std::unique_ptr<Engine::HostBridge> bridge);

  // The host bridge class.
  std::unique_ptr<Engine::HostBridge> javaClass;

  void InitSdk(std::any args, Base::PlatformAction callback) override;
  void DisplayBannerAd(std::any args, Base::PlatformAction callback) override;
  void ConcealBannerAd(std::any args, Base::PlatformAction callback) override;
  void DisplayInterstitialAd(std::any args, Base::PlatformAction callback) override;
  void DisplayRewardVideoAd(std::any args, Base::RewardCallback callback) override;
  // Sends "userB_" + key for A/B group 1 and "userA_" + key for any other group value.
  void TrackEvent(const std::string& key) override;
  void Shake() override;
  void ShowRateBox(const std::string& rate) override;
  void CheckLogin(Base::LoginResult callback) override;
  void Login(Base::LoginResult callback) override;

private:
  bool Call(const char* method, const std::string& argument = "");
};

}  // namespace Core::Devices
