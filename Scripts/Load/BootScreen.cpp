/*
 * Builds the boot screen's object tree in code and returns pointers to the parts the boot
 * controller changes later. The helpers above Build each make one kind of piece, a placed object,
 * a rounded image, a label, a fill or a button, and Build calls them parents first, since a child
 * needs its parent on creation. The saved theme is read once at the start and passed down to each
 * colour lookup. No ThemeColor component is added here, so UiTheme::Apply finds nothing on this
 * screen to repaint.
 */
#include "Load/BootScreen.h"

#include "Core/Base/IButton.h"
#include "Engine/core/Runtime.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"
#include "Core/Datas/UserData.h"
#include "Game/ui/UiTheme.h"
#include "Load/LoadAnimation.h"

namespace {

using UiTheme::Role;

Engine::Color Colour(Role role, bool dark) { return UiTheme::Of(role, dark); }

Engine::SceneObject* Element(Engine::Runtime& runtime, const char* name, Engine::SceneObject* parent,
                             Engine::Vector2 pos, Engine::Vector2 size) {
  Engine::SceneObject* object = runtime.CreateObject(name, parent);
  auto* rect = object->AddComponent<Engine::RectTransform>();
  rect->anchoredPosition = pos;
  rect->sizeDelta = size;
  return object;
}

// The caller picks the radius: half the object's height gives fully round ends, as with the bar,
// 28 high with radius 14.
Engine::Image* Rounded(Engine::SceneObject* object, Engine::Color color, float radius) {
  auto* image = object->AddComponent<Engine::Image>();
  image->color = color;
  image->shape = Engine::ImageShape::RoundedRect;
  image->cornerRadius = radius;
  return image;
}

Engine::TextLabel* Label(Engine::SceneObject* object, float fontSize, Engine::Color color, bool bold = false) {
  auto* label = object->AddComponent<Engine::TextLabel>();
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  return label;
}

// Makes one progress layer stretched over the whole bar. Progress is shown through fillAmount,
// from 0 (empty) to 1 (full), and not by resizing, so the rounded shape keeps its size. The radius
// of 14 has to match the bar's own, or the corners would no longer line up.
Engine::Image* Fill(Engine::Runtime& runtime, const char* name, Engine::SceneObject* bar, Engine::Color color) {
  Engine::SceneObject* object = runtime.CreateObject(name, bar);
  object->AddComponent<Engine::RectTransform>()->Stretch();
  Engine::Image* fill = Rounded(object, color, 14);
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  return fill;
}

// A rounded button with a label; the click is bound by the boot.
Core::Base::IButton* Button(Engine::Runtime& runtime, const char* name, Engine::SceneObject* parent, Engine::Vector2 pos,
                            Engine::Vector2 size, Engine::TextLabel** label, bool dark) {
  Engine::SceneObject* object = Element(runtime, name, parent, pos, size);
  // Half the height rounds the ends completely: the login button, 110 high, gets a radius of 55.
  Rounded(object, Colour(Role::Accent, dark), size.y / 2);
  auto* button = object->AddComponent<Core::Base::IButton>();
  // The label is a child stretched over the button, so it follows the button's size and is hidden
  // along with it. Its text stays unset here; Load::Awake fills it in once the language is known.
  Engine::SceneObject* text = runtime.CreateObject("Label", object);
  text->AddComponent<Engine::RectTransform>()->Stretch();
  *label = Label(text, 40, Colour(Role::AccentText, dark), true);
  return button;
}

}  // namespace

bool BootScreen::DarkTheme() { return Game::Datas::UserData::SavedTheme() == 2; }

BootScreen BootScreen::Build(Engine::Runtime& runtime, Engine::SceneObject* uiRoot) {
  BootScreen s;
  const bool dark = DarkTheme();
  s.overlay = runtime.CreateObject("UILoading", uiRoot);
  s.overlay->AddComponent<Engine::RectTransform>()->Stretch();
  auto* canvas = s.overlay->AddComponent<Engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SortingOrder;

  Engine::SceneObject* background = runtime.CreateObject("Background", s.overlay);
  background->AddComponent<Engine::RectTransform>()->Stretch();
  background->AddComponent<Engine::Image>()->color = Colour(Role::Screen, dark);  // also keeps taps off the board

  Engine::SceneObject* title = Element(runtime, "Title", s.overlay, {0, 180}, {640, 140});
  Label(title, 96, Colour(Role::AccentInk, dark), true)->text = "Unspool";

  s.loadNode = Element(runtime, "LoadNode", s.overlay, {0, -380}, {600, 220});
  Engine::SceneObject* caption = Element(runtime, "Caption", s.loadNode, {0, 70}, {600, 64});
  s.caption = Label(caption, 38, Colour(Role::Text, dark));
  // One line: its breathing then does not change the width the text is set to, so the same
  // rendered text is reused every frame.
  s.caption->wrap = false;
  caption->AddComponent<LoadAnimation>()->loadingText = s.caption;
  Engine::SceneObject* bar = Element(runtime, "Bar", s.loadNode, {0, 0}, {520, 28});
  Rounded(bar, Colour(Role::TrackSoft, dark), 14)->raycastTarget = false;
  // This works on a copy, so the accent used for the second fill keeps its full alpha. An accent
  // alpha of 1 becomes 0.4 here. Load fills this pale layer first and the full-colour one after
  // it.
  Engine::Color pale = Colour(Role::Accent, dark);
  pale.a *= 0.4f;
  s.fill = Fill(runtime, "Fill", bar, pale);
  s.fill2 = Fill(runtime, "Fill2", bar, Colour(Role::Accent, dark));
  Engine::SceneObject* percent = Element(runtime, "Percent", s.loadNode, {0, -56}, {300, 48});
  s.percent = Label(percent, 32, Colour(Role::TextSoft, dark));
  s.percent->text = "0%";

  // The login button, LoadNode and FailNode share the position {0, -380}, so they would overlap if
  // shown together. Load switches them so that one takes the place of another; a new path there
  // has to hide the group it replaces.
  s.btnLogin = Button(runtime, "BtnLogin", s.overlay, {0, -380}, {420, 110}, &s.loginLabel, dark);
  s.btnLogin->sceneObject()->SetActive(false);

  s.failNode = Element(runtime, "FailNode", s.overlay, {0, -380}, {640, 280});
  Engine::SceneObject* message = Element(runtime, "Message", s.failNode, {0, 70}, {640, 120});
  s.failMessage = Label(message, 34, Colour(Role::Danger, dark));
  // Being a child of FailNode, the retry button needs no switching of its own.
  s.btnRetry = Button(runtime, "BtnRetry", s.failNode, {0, -70}, {360, 100}, &s.retryLabel, dark);
  s.failNode->SetActive(false);
  return s;
}
