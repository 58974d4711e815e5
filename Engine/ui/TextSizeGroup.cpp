/*
 * Fits the labels below its object one by one, then writes the smallest pixel size found into all
 * of them as their cap. Update keeps the fittings for the next frame, so an unchanged label is not
 * laid out again; OnDisable drops both the fittings and the cap.
 */
#include "Engine/ui/TextSizeGroup.h"

#include <climits>
#include <cmath>
#include <vector>

#include "Engine/core/SceneObject.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {

void TextSizeGroup::Update() {
  TextRenderer& renderer = EventSystem::Of(runtime()).textRenderer();
  if (!renderer.Available()) return;
  std::vector<TextLabel*> labels;
  sceneObject()->GetComponentsInChildren(labels, false);
  int smallest = INT_MAX;
  std::vector<Fitting> fitted;
  fitted.reserve(labels.size());
  for (TextLabel* label : labels) {
    auto* rt = label->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!label->enabled() || label->text.empty() || !canvas) continue;
    // The box in raster pixels, as the label measures it: its own size at the canvas's scale.
    float scale = canvas->ScaleFactor();
    Vector2 size = rt->size();
    int w = static_cast<int>(std::floor(size.x * scale + 1e-3f)), h = static_cast<int>(std::floor(size.y * scale + 1e-3f));
    if (w < 1 || h < 1) continue;
    TextSetting setting = label->Setting();
    // Last frame's cap must stay out of the fit: with 18 still in force no label could come out
    // above 18, and the group could not grow again.
    setting.maxPixelSize = 0;
    Fitting now{label, &renderer, label->text, setting, TextDraw::FaceFor(setting, renderer), scale, w, h, 0};
    const size_t at = fitted.size();
    // Fittings are matched by position, so a label added or removed further up makes the ones
    // after it be fitted anew.
    if (at < _fitted.size() && _fitted[at].SameAs(now))
      now.pixels = _fitted[at].pixels;
    else
      now.pixels = TextDraw::Fit(renderer, label->text, setting, scale, w, h).pixelSize;
    smallest = std::min(smallest, now.pixels);
    fitted.push_back(std::move(now));
  }
  _fitted = std::move(fitted);
  // INT_MAX is left when no label was fitted; 0 then lifts the cap.
  Cap(smallest == INT_MAX ? 0 : smallest);
}

void TextSizeGroup::OnDisable() {
  _fitted.clear();
  Cap(0);
}

void TextSizeGroup::Cap(int pixels) {
  std::vector<TextLabel*> labels;
  sceneObject()->GetComponentsInChildren(labels, true);
  for (TextLabel* label : labels) label->maxPixelSize = pixels;
}

}  // namespace Engine
