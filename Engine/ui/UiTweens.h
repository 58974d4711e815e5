#pragma once
// Value animations of interface fields, bound to the element's object: they stop when it is
// destroyed, and TweenManager::KillTarget(object) stops them.
#include "Engine/anim/TweenManager.h"

namespace Engine {

class RectTransform;
class Image;
class Graphic;
class CanvasGroup;

Tween AnchorPosTo(RectTransform* rect, Vector2 end, double duration);
Tween AnchorPosXTo(RectTransform* rect, float endX, double duration);
Tween AnchorPosYTo(RectTransform* rect, float endY, double duration);
Tween SizeDeltaTo(RectTransform* rect, Vector2 end, double duration);
Tween FillAmountTo(Image* image, float end, double duration);
Tween ColorTo(Graphic* graphic, Color end, double duration);
Tween FadeTo(Graphic* graphic, float endAlpha, double duration);
Tween FadeTo(CanvasGroup* group, float endAlpha, double duration);

}  // namespace Engine
