#pragma once
// The facade for advertising, analytics, vibration, the rating prompt and the login. Every
// request goes to the platform chosen by InitSdk(): PlatformAndroid in a phone or browser build,
// PlatformEditor (the desktop stand-in that answers at once) everywhere else.
//
// A request made before InitSdk() has no platform to go to: it is dropped with a warning, and a
// request that expects an answer (rewarded video, login check, login) is answered with failure
// at once, so its caller is never left waiting.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "Core/Base/BasePlatform.h"
#include "Core/Base/Singleton.h"

namespace Core::Mgr {

class AdsMgr : public Base::Singleton<AdsMgr> {
public:
  // Chooses this build's platform (once) and calls its InitSdk.
  void InitSdk();
  void InitSdk(std::any args, Base::PlatformAction callback);
  // Uses `platform` instead of this build's own and calls its InitSdk: for tests and tools.
  void InitSdkWith(std::unique_ptr<Base::BasePlatform> platform);
  // The platform this build uses: PlatformAndroid with a host (Android, the browser), PlatformEditor elsewhere.
  static std::unique_ptr<Base::BasePlatform> MakeBuildPlatform();

  void DisplayBannerAd(std::any args = {}, Base::PlatformAction callback = nullptr);
  void ConcealBannerAd(std::any args = {}, Base::PlatformAction callback = nullptr);
  void DisplayInterstitialAd(std::any args = {}, Base::PlatformAction callback = nullptr);
  // Answers `callback(ok, error)`; a failed video then shows the toast "No Ad".
  void DisplayRewardVideoAd(std::any args, Base::RewardCallback callback);
  // Only while the user record's vibration switch is on.
  void Shake();
  // The key goes to the platform, which adds the A/B group prefix.
  void TrackEvent(const std::string& eventName);
  void ShowRateBox(int num);
  void CheckLogin(Base::LoginResult callback);
  void Login(Base::LoginResult callback);

  Base::BasePlatform* CurrentPlatform() const { return _curPlatform.get(); }

  // How a toast is shown. The view manager sets this to open PanelToast with the text as its one
  // parameter; until it does, the text is written to the information log.
  using ToastOpener = std::function<void(const std::string& text)>;
  static void SetToastOpener(ToastOpener opener) { _toastOpener = std::move(opener); }

  void OnTerminate() override { _curPlatform.reset(); }

private:
  // The platform, or none with a warning naming the request.
  Base::BasePlatform* Platform(const char* request);
  static void ShowToast(const std::string& text);

  std::unique_ptr<Base::BasePlatform> _curPlatform;
  static inline ToastOpener _toastOpener;
};

}  // namespace Core::Mgr
