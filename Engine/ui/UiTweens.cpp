/*
 * Builds tweens that read and write one field of an interface component. The public functions
 * choose the field and its value type and hand a getter and setter pair to the shared template.
 * That template checks the component, makes the tween in the manager of the component's runtime
 * and ties it to the component's object.
 */
#include "Engine/ui/UiTweens.h"

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Graphic.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Getter and setter hold a Ref to the component, so nothing is touched once it is gone.
template <class T, class C, class Get, class Set>
Tween Bound(C* component, T end, double duration, Get get, Set set) {
  // Callers get a Tween back either way: a null or detached component gives a default-constructed
  // one and a warning.
  if (!component || !component->sceneObject()) {
    Log::Warning("Tween: no interface element to animate");
    return Tween();
  }
  Ref<C> ref = component->template RefAs<C>();
  // With the component gone the getter yields T{}, which is 0 for a float, and the setter drops
  // the value.
  Tween tween = TweenManager::Of(component->runtime())
                    .template To<T>([ref, get]() -> T { return ref ? get(*ref.Get()) : T{}; },
                                    [ref, set](T v) {
                                      if (ref) set(*ref.Get(), v);
                                    },
                                    end, duration);
  // The target is the owning object, not the component, so tweens on several components of one
  // object are stopped together.
  tween.SetTarget(component->sceneObject());
  return tween;
}

}  // namespace

Tween AnchorPosTo(RectTransform* rect, Vector2 end, double duration) {
  return Bound<Vector2>(rect, end, duration, [](RectTransform& r) { return r.anchoredPosition; },
                        [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; });
}

Tween AnchorPosXTo(RectTransform* rect, float endX, double duration) {
  // Only x is written, so this can run beside AnchorPosYTo on the same rect; AnchorPosTo writes
  // both axes and would overwrite either.
  return Bound<float>(rect, endX, duration, [](RectTransform& r) { return r.anchoredPosition.x; },
                      [](RectTransform& r, float v) { r.anchoredPosition.x = v; });
}

Tween AnchorPosYTo(RectTransform* rect, float endY, double duration) {
  return Bound<float>(rect, endY, duration, [](RectTransform& r) { return r.anchoredPosition.y; },
                      [](RectTransform& r, float v) { r.anchoredPosition.y = v; });
}

Tween SizeDeltaTo(RectTransform* rect, Vector2 end, double duration) {
  return Bound<Vector2>(rect, end, duration, [](RectTransform& r) { return r.sizeDelta; },
                        [](RectTransform& r, Vector2 v) { r.sizeDelta = v; });
}

Tween FillAmountTo(Image* image, float end, double duration) {
  return Bound<float>(image, end, duration, [](Image& i) { return i.fillAmount; }, [](Image& i, float v) { i.fillAmount = v; });
}

Tween ColorTo(Graphic* graphic, Color end, double duration) {
  return Bound<Color>(graphic, end, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Color v) { g.color = v; });
}

Tween FadeTo(Graphic* graphic, float endAlpha, double duration) {
  // Red, green and blue keep whatever value they have at each step, while ColorTo writes the alpha
  // too and so competes with a fade on the same graphic.
  return Bound<float>(graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; },
                      [](Graphic& g, float v) { g.color.a = v; });
}

Tween FadeTo(CanvasGroup* group, float endAlpha, double duration) {
  return Bound<float>(group, endAlpha, duration, [](CanvasGroup& g) { return g.alpha; },
                      [](CanvasGroup& g, float v) { g.alpha = v; });
}

}  // namespace Engine
