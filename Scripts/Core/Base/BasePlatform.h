#pragma once
// What the advertising facade asks of a platform: ads, analytics, vibration, the rating prompt
// and the login. PlatformAndroid carries each request to the host application; PlatformEditor
// answers at once for desktop runs and tests.
#include <any>
#include <functional>
#include <string>

namespace Core::Base {

using PlatformAction = std::function<void()>;
using RewardCallback = std::function<void(bool ok, const std::string& error)>;
using LoginResult = std::function<void(bool)>;

class BasePlatform {
public:
  virtual ~BasePlatform() = default;

  // Read by no operation.
  std::string nativeCode;

  // `args` is always none here; an empty callback is "none".
  virtual void InitSdk(std::any args, PlatformAction callback) = 0;
  virtual void DisplayBannerAd(std::any args, PlatformAction callback) = 0;
  virtual void ConcealBannerAd(std::any args, PlatformAction callback) = 0;
  virtual void DisplayInterstitialAd(std::any args, PlatformAction callback) = 0;
  virtual void DisplayRewardVideoAd(std::any args, RewardCallback callback) = 0;
  virtual void TrackEvent(const std::string& key) = 0;
  virtual void Shake() = 0;
  virtual void ShowRateBox(const std::string& rate) = 0;
  virtual void CheckLogin(LoginResult callback) = 0;
  virtual void Login(LoginResult callback) = 0;
};

// Distribution channel names; read by no operation.
struct Platform {
  static constexpr const char* EDITOR = "editor";
  static constexpr const char* GOOGLE = "Google";
  static constexpr const char* Ios = "ios";
};

}  // namespace Core::Base
