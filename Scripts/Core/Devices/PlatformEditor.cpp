#include "Core/Devices/PlatformEditor.h"

#include "Core/Mgr/Adhandler.h"
#include "Core/Utils/ICacheUtils.h"
#include "Engine/core/Log.h"

namespace Core::Devices {

namespace {
void Call(const Base::PlatformAction& callback) {
  if (callback) callback();
}
}  // namespace

void PlatformEditor::InitSdk(std::any, Base::PlatformAction callback) { Call(callback); }

void PlatformEditor::DisplayBannerAd(std::any, Base::PlatformAction callback) {
  Engine::Log::Info("bannerAd display");
  Call(callback);
}

void PlatformEditor::ConcealBannerAd(std::any, Base::PlatformAction callback) {
  Engine::Log::Info("bannerad hide");
  Call(callback);
}

void PlatformEditor::DisplayInterstitialAd(std::any, Base::PlatformAction callback) {
  Engine::Log::Info("insert ad display");
  Call(callback);
}

void PlatformEditor::DisplayRewardVideoAd(std::any, Base::RewardCallback callback) {
  Engine::Log::Info(std::string("reward video   ") + (Mgr::AdHandler::Instance() ? "false" : "true"));
  // Answered through the handler like a host answer, so the callback does not stay behind in
  // its slot for a stray later answer to call again.
  Mgr::AdHandler* handler = Mgr::AdHandler::Ensure();
  handler->callback = std::move(callback);
  handler->OnVideoReward("true");
}

void PlatformEditor::TrackEvent(const std::string& key) { Engine::Log::Info("TrackEvent:" + key); }

void PlatformEditor::CheckLogin(Base::LoginResult callback) {
  const bool granted = Utils::ICacheUtils::HasKey(LoginKey) && Utils::ICacheUtils::GetDataInt(LoginKey) == 1;
  if (callback) callback(granted);
}

void PlatformEditor::Login(Base::LoginResult callback) {
  // Remembered, so that the login button shows on the first start only.
  if (!Utils::ICacheUtils::SetData(LoginKey, 1)) Engine::Log::Warning("The login could not be saved; it will be asked for again");
  if (callback) callback(true);
}

}  // namespace Core::Devices
