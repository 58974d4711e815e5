#pragma once
// The stand-in platform of desktop runs and tests: every request is answered at once, every
// rewarded video succeeds, the login check says "not logged in" and the login always succeeds.
// AdsMgr chooses it only off Android; a phone build uses PlatformAndroid.
#include "Core/Base/BasePlatform.h"

namespace Core::Devices {

class PlatformEditor : public Base::BasePlatform {
public:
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
