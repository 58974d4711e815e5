/*
 * Maps the saved theme number to the board's line colour and background tint.
 */
#include "ArrowCore/BoardTheme.h"

#include "Core/Utils/UserCacheMgr.h"

namespace ArrowCore::BoardTheme {

int Current() {
  auto* cache = Core::Utils::UserCacheMgr::Instance();
  // A cache is created only while a runtime exists; with neither, the theme is Light.
  if (!cache && Engine::Runtime::CurrentOrNull()) cache = Core::Utils::UserCacheMgr::Create();
  return cache ? cache->GetUserData()->GetTheme() : Light;
}

Engine::Color LineColor(int theme) {
  if (theme == Light) return Engine::Color::Black();
  // White stands in if the hex text fails to parse.
  return Engine::Color::FromHex("#D8E4FE").value_or(Engine::Color::White());
}

Engine::Color BackgroundTint(int theme) {
  if (theme == Light) return Engine::Color::White();
  return Engine::Color::FromHex("#32374D").value_or(Engine::Color::White());
}

}  // namespace ArrowCore::BoardTheme
