/*
 * Builds a rounded caption near the top of a screen and shows it while the automatic player runs.
 * Attach creates the pill hidden and puts the component on the screen object rather than on the
 * pill, so hiding the pill does not switch off the code that must show it again. Update then polls
 * the game manager and toggles the pill.
 */
#include "Game/ui/AutoPlayBadge.h"

#include "ArrowCore/ArrowGameManager.h"
#include "Core/Utils/TranslateText.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"
#include "Game/ui/UiTheme.h"

namespace {
// Below the top bar (168 canvas units high), centred.
constexpr Engine::Vector2 kPosition{0, -200};
// Centred 200 units below the top edge, a height of 56 spans 172 to 228, which clears the bar by
// 4.
constexpr Engine::Vector2 kSize{300, 56};

// Painted from the theme now and whenever the theme changes.
void Tint(Engine::SceneObject* object, UiTheme::Role role) {
  auto* tint = object->AddComponent<UiTheme::ThemeColor>();
  tint->role = role;
  tint->Paint();  // it woke before it had its role
}
}  // namespace

AutoPlayBadge* AutoPlayBadge::Attach(Engine::SceneObject* screen) {
  if (!screen) return nullptr;
  Engine::Runtime& runtime = screen->runtime();
  Engine::SceneObject* pill = runtime.CreateObject("AutoPlayBadge", screen);
  auto* rect = pill->AddComponent<Engine::RectTransform>();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->pivot = {0.5f, 0.5f};
  rect->anchoredPosition = kPosition;
  rect->sizeDelta = kSize;
  auto* image = pill->AddComponent<Engine::Image>();
  image->shape = Engine::ImageShape::RoundedRect;
  // Half the height (28) turns both ends into half circles.
  image->cornerRadius = kSize.y / 2;
  image->raycastTarget = false;  // the board under it still takes taps
  Tint(pill, UiTheme::Role::Toast);

  Engine::SceneObject* caption = runtime.CreateObject("Text", pill);
  caption->AddComponent<Engine::RectTransform>()->Stretch();
  auto* label = caption->AddComponent<Engine::TextLabel>();
  label->fontSize = 28;
  label->minFontSize = 16;
  label->bold = true;
  label->wrap = false;
  Tint(caption, UiTheme::Role::ToastText);
  auto* translated = caption->AddComponent<Core::Utils::TranslateText>();
  translated->stringID = TextId;
  translated->Refresh();  // it woke before it had its id

  pill->SetActive(false);
  auto* component = screen->AddComponent<AutoPlayBadge>();
  component->badge = pill;
  return component;
}

void AutoPlayBadge::Update() {
  if (!badge || badge->IsDestroyed()) return;
  auto* game = ArrowCore::ArrowGameManager::Instance();
  // A missing game manager or automatic player counts as off, so the badge hides.
  const bool on = game && game->autoPlayer && game->autoPlayer->IsAutoPlaying();
  // SetActive is called only when the state changes, not on every update.
  if (badge->activeSelf() != on) badge->SetActive(on);
}
