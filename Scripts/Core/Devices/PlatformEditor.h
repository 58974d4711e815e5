#pragma once
// The stand-in platform of desktop runs and tests: every request is answered at once, every
// rewarded video succeeds, and the login always succeeds. A desktop has no account to ask: the
// login granted is remembered in the saved-data store (LoginKey), so the login check says "not
// logged in" until the first login and "logged in" on every start after it.
// AdsMgr chooses it only off Android; a phone build uses PlatformAndroid.
#include "Core/Base/BasePlatform.h"

namespace Core::Devices {

class PlatformEditor : public Base::BasePlatform {
public:
  static constexpr const char* LoginKey = "DesktopLogin";

  void InitSdk(std::any args, Base::PlatformAction callback) override;
  void DisplayBannerAd(std::any args, Base::PlatformAction callback) override;
  void ConcealBannerAd(std::any args, Base::PlatformAction callback) override;
  void DisplayInterstitialAd(std::any args, Base::PlatformAction callback) override;
  void DisplayRewardVideoAd(std::any args, Base::RewardCallback callback) override;
  void TrackEvent(const std::string& key) override;
  void Shake() override {}
  void ShowRateBox(const std::string& rate) override {}
  void CheckLogin(Base::LoginResult callback) override;
  void Login(Base::LoginResult callback) override;
};

}  // namespace Core::Devices
