#pragma once
// The clickable component on every button of every screen. A click plays the click sound (with
// `_sound`), gives a short press animation (with `_ani`: the uniform scale goes up by 0.05 over
// 0.1 s and back over 0.1 s) and calls the OnClick handlers at once, without waiting for the
// animation. Pointer enter and exit call OnMouseEnter and OnMouseExit.
//
// The object needs a graphic that catches the pointer (an image) for clicks to reach it.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "Engine/core/Component.h"
#include "Engine/ui/PointerEvents.h"

namespace Engine {
class SceneObject;
class TemplateFields;
}  // namespace Engine

namespace Core::Base {

// A handler with an identity, so the same one can be removed again; copies share it.
class UIEventProxy {
public:
  UIEventProxy() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Engine::SceneObject*> &&
                                             !std::is_same_v<std::decay_t<F>, UIEventProxy>>>
  UIEventProxy(F fn)  // NOLINT: a lambda converts
      : UIEventProxy(std::function<void(Engine::SceneObject*)>(std::move(fn)), 0) {}
  void operator()(Engine::SceneObject* object) const;
  bool operator==(const UIEventProxy& other) const { return _fn == other._fn; }
  explicit operator bool() const { return _fn && *_fn; }

private:
  UIEventProxy(std::function<void(Engine::SceneObject*)> fn, int);
  std::shared_ptr<std::function<void(Engine::SceneObject*)>> _fn;
};

// Handlers in the order they were added. A handler added or removed while the list runs takes
// effect from the next run.
class UIEventList {
public:
  void Add(const UIEventProxy& handler);
  void Remove(const UIEventProxy& handler);  // the last one added that is this handler
  void Clear() { _handlers.clear(); }
  size_t Count() const { return _handlers.size(); }
  void Invoke(Engine::SceneObject* object) const;

private:
  std::vector<UIEventProxy> _handlers;
};

class IButton : public Engine::Component,
                public Engine::IPointerClickHandler,
                public Engine::IPointerEnterHandler,
                public Engine::IPointerExitHandler {
public:
  bool _ani = true;
  bool _sound = false;
  float originScale = 1;
  UIEventList OnClick;
  UIEventList OnMouseEnter;
  UIEventList OnMouseExit;
  int customData = 0;
  std::any customObj;
  bool isDestroy = false;
  UIEventProxy tmpProxy;

  // How the click sound is played; by default the audio manager's Click effect (silent when sound
  // effects are switched off). Tests put their own here.
  static inline std::function<void()> ClickSound;
  static void PlayClickSound();

  void setAni(bool isAni) { _ani = isAni; }
  // Replaces the handler an earlier AddEvent installed, so repeated calls keep exactly one.
  void AddEvent(const UIEventProxy& handler);
  // What a click does; the event system calls it, tests may too.
  void Click();

  void OnPointerClick(const Engine::PointerEventData& event) override { Click(); }
  void OnPointerEnter(const Engine::PointerEventData& event) override;
  void OnPointerExit(const Engine::PointerEventData& event) override;
  void OnDestroy() override;
  std::string TypeName() const override { return "IButton"; }

  // Template fields: "sound", "ani", "originScale".
  static bool ReadTemplate(IButton& button, Engine::TemplateFields& fields);

private:
  void PressAnimation();
};

}  // namespace Core::Base
