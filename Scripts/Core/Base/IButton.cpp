/*
 * Runs a button's click from sound through animation to handlers, and keeps the handler lists
 * behind it. Proxies share one function object, and that pointer is the identity by which a list
 * finds a handler to remove. The press animation outlives the click, so its second half checks
 * that the button still exists.
 */
#include "Core/Base/IButton.h"

#include <algorithm>

#include "Core/Mgr/AudioMgr.h"
#include "Engine/anim/TweenShortcuts.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/UiTemplate.h"

namespace Core::Base {

// The unused int keeps this constructor apart from the templated one, which accepts a
// std::function as well. An empty function leaves _fn null, so the proxy tests false and Add
// ignores it.
UIEventProxy::UIEventProxy(std::function<void(Engine::SceneObject*)> fn, int) {
  if (fn) _fn = std::make_shared<std::function<void(Engine::SceneObject*)>>(std::move(fn));
}

void UIEventProxy::operator()(Engine::SceneObject* object) const {
  if (_fn && *_fn) (*_fn)(object);
}

void UIEventList::Add(const UIEventProxy& handler) {
  if (handler) _handlers.push_back(handler);
}

void UIEventList::Remove(const UIEventProxy& handler) {
  auto last = std::find(_handlers.rbegin(), _handlers.rend(), handler);
  // Steps from the reverse iterator to the forward one for the same element: removing a from [a,
  // b, a] erases index 2 and leaves [a, b].
  if (last != _handlers.rend()) _handlers.erase(std::next(last).base());
}

void UIEventList::Invoke(Engine::SceneObject* object) const {
  auto held = _handlers;  // a handler may change the list (or destroy the button)
  for (const auto& handler : held) handler(object);
}

void IButton::PlayClickSound() {
  if (ClickSound) {
    ClickSound();
    return;
  }
  if (auto* audio = Core::Mgr::AudioMgr::Instance()) audio->PlayEffect(Core::Mgr::AudioId::Click, false);
}

void IButton::AddEvent(const UIEventProxy& handler) {
  // Only the handler from the last AddEvent goes; those added to OnClick directly stay. An empty
  // handler just removes the old one.
  if (tmpProxy) OnClick.Remove(tmpProxy);
  tmpProxy = handler;
  OnClick.Add(handler);
}

void IButton::Click() {
  if (_sound) PlayClickSound();
  if (_ani) PressAnimation();
  // Comes last because a handler may destroy the button.
  OnClick.Invoke(sceneObject());
}

void IButton::PressAnimation() {
  Engine::SceneObject* object = sceneObject();
  if (!object) return;
  // A click during the animation starts it again from the resting scale's way up.
  Engine::TweenManager::Of(object->runtime()).KillTarget(object);
  Engine::Ref<IButton> self = RefAs<IButton>();
  // Both tweens aim at values taken from originScale, not the current scale, so quick clicks
  // cannot add up: with 1, each goes to 1.05 and back to 1.
  const float rest = originScale;
  Engine::ScaleTo(object, rest + 0.05f, 0.1).OnComplete([self, rest] {
    IButton* button = self.Get();
    if (!button || button->isDestroy) return;
    Engine::ScaleTo(button->sceneObject(), rest, 0.1);
  });
}

void IButton::OnPointerEnter(const Engine::PointerEventData&) { OnMouseEnter.Invoke(sceneObject()); }
void IButton::OnPointerExit(const Engine::PointerEventData&) { OnMouseExit.Invoke(sceneObject()); }

void IButton::OnDestroy() {
  isDestroy = true;
  if (Engine::SceneObject* object = sceneObject()) Engine::TweenManager::Of(object->runtime()).KillTarget(object);
}

bool IButton::ReadTemplate(IButton& button, Engine::TemplateFields& fields) {
  fields.Bool("sound", button._sound);
  fields.Bool("ani", button._ani);
  fields.Float("originScale", button.originScale);
  return !fields.Failed();
}

}  // namespace Core::Base
