// The interface's own component types for templates (see docs/ui-templates.md for the fields).
#include <algorithm>
#include <cctype>

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/LayoutGroup.h"
#include "Engine/ui/Slider.h"
#include "Engine/ui/TextLabel.h"
#include "Engine/ui/TextSizeGroup.h"
#include "Engine/ui/UiSprites.h"
#include "Engine/ui/UiTemplate.h"

namespace Engine {
namespace {

// Reads an enum by name. The position in `names` is cast straight to E, so the list must follow
// the enum's order: "rightToLeft" is entry 1 of the slider's directions and becomes
// SliderDirection::RightToLeft. When Choice returns false, `out` keeps the value the component
// started with.
template <class E>
void ReadChoice(TemplateFields& f, const char* key, const std::vector<std::string>& names, E& out) {
  int index = 0;
  if (f.Choice(key, names, index)) out = static_cast<E>(index);
}

void ReadGraphic(TemplateFields& f, Graphic& g) {
  f.Colour("color", g.color);
  f.Bool("raycastTarget", g.raycastTarget);
}

void ReadSelectable(TemplateFields& f, Selectable& s) {
  f.Bool("interactable", s.interactable);
  ReadChoice(f, "transition", {"none", "colorTint"}, s.transition);
  f.Link("targetGraphic", s.targetGraphic);
  // The keys inside are looked up in `c`, the fields nested under "colors", not in the component's
  // own `f`.
  f.Nested("colors", [&](TemplateFields& c) {
    c.Colour("normal", s.colors.normalColor);
    c.Colour("highlighted", s.colors.highlightedColor);
    c.Colour("pressed", s.colors.pressedColor);
    c.Colour("disabled", s.colors.disabledColor);
    c.Float("multiplier", s.colors.colorMultiplier);
    c.Float("fadeDuration", s.colors.fadeDuration);
  });
}

bool MakeCanvas(SceneObject& o, TemplateFields& f) {
  auto* c = o.AddComponent<Canvas>();
  f.Int("sortingOrder", c->sortingOrder);
  f.Bool("overrideSorting", c->overrideSorting);
  ReadChoice(f, "renderMode", {"overlay", "camera"}, c->renderMode);
  f.Float("scaleFactor", c->scaleFactor);
  return true;
}

bool MakeScaler(SceneObject& o, TemplateFields& f) {
  auto* s = o.AddComponent<CanvasScaler>();
  ReadChoice(f, "mode", {"constantPixelSize", "scaleWithScreenSize"}, s->uiScaleMode);
  f.Vec2("referenceResolution", s->referenceResolution);
  f.Float("match", s->matchWidthOrHeight);
  f.Float("scaleFactor", s->scaleFactor);
  return true;
}

// Adds the image, reads its plain fields, then asks for the sprite. The picture may arrive after
// this function has returned, so a true result does not mean that it was loaded.
bool MakeImage(SceneObject& o, TemplateFields& f) {
  auto* image = o.AddComponent<Image>();
  ReadGraphic(f, *image);
  ReadChoice(f, "imageType", {"simple", "sliced", "filled"}, image->type);
  ReadChoice(f, "fillMethod", {"horizontal", "vertical", "radial360"}, image->fillMethod);
  f.Int("fillOrigin", image->fillOrigin);
  f.Float("fillAmount", image->fillAmount);
  f.Bool("fillClockwise", image->fillClockwise);
  f.Bool("preserveAspect", image->preserveAspect);
  ReadChoice(f, "shape", {"rect", "rounded", "circle"}, image->shape);
  f.Float("cornerRadius", image->cornerRadius);
  f.Float("pixelsPerUnitMultiplier", image->pixelsPerUnitMultiplier);
  std::vector<float> border;
  if (f.Floats("border", border)) {
    // The size is checked before the four elements are indexed. Fail returns nothing usable here,
    // so the comma expression reports the problem and then yields false; the component has already
    // been added to the object by then.
    if (border.size() != 4) return f.Fail("field 'border' must be four numbers [left, bottom, right, top]"), false;
    image->border = {border[0], border[1], border[2], border[3]};
  }
  std::string sprite;
  if (f.String("sprite", sprite) && !sprite.empty()) {
    // Set before the load is requested, so that a callback running inside LoadUiSprite has its
    // cleared flag left alone.
    image->spritePending = true;
    // The callback holds a reference to look up later, not the raw pointer, because the image may
    // be gone when the picture arrives. `where` is copied out for the same reason: the callback
    // must not lean on `f`, which belongs to the caller.
    Ref<Component> ref = image->SelfRef();
    std::string where = f.where();
    LoadUiSprite(sprite, [ref, where](std::shared_ptr<Sprite> loaded) {
      // The reference was taken from an Image, so the cast fits whenever it still resolves.
      auto* img = static_cast<Image*>(ref.Get());
      if (!img) return;
      img->spritePending = false;
      if (loaded) {
        img->sprite = std::move(loaded);
      } else {
        // A null sprite ends the wait as well: pending is already cleared, and this flag tells a
        // failed load from one still under way.
        img->spriteMissing = true;
        Log::Warning("UI: " + where + ": drawn without its picture");
      }
    });
  }
  return true;
}

bool MakeText(SceneObject& o, TemplateFields& f) {
  auto* t = o.AddComponent<TextLabel>();
  ReadGraphic(f, *t);
  f.String("text", t->text);
  f.Float("fontSize", t->fontSize);
  f.Float("minFontSize", t->minFontSize);
  f.Bool("bold", t->bold);
  // The names run row by row, three to a row, because TextDraw::Draw gets the column and the row
  // from the enum's number by remainder and division by 3.
  ReadChoice(f, "alignment",
             {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
              "lowerCenter", "lowerRight"},
             t->alignment);
  f.Bool("wrap", t->wrap);
  ReadChoice(f, "overflow", {"shrink", "clip"}, t->overflow);
  f.Float("lineSpacing", t->lineSpacing);
  int face = 0;
  // Shifted down by one so that "current" is stored as -1, which TextDraw::FaceFor takes as the
  // renderer's current face; "ja" becomes 0 and "zh-HK" becomes 4.
  if (f.Choice("face", {"current", "ja", "ko", "zh-Hans", "zh-Hant", "zh-HK"}, face)) t->fontFace = face - 1;
  return true;
}

bool MakeButton(SceneObject& o, TemplateFields& f) {
  ReadSelectable(f, *o.AddComponent<Button>());
  return true;
}

bool MakeToggle(SceneObject& o, TemplateFields& f) {
  auto* t = o.AddComponent<Toggle>();
  ReadSelectable(f, *t);
  f.Link("graphic", t->graphic);
  bool on = false;
  // Goes through the setter that does not notify, so building the toggle is not reported as a
  // change, and only when the template gives a state.
  if (f.Bool("isOn", on)) t->SetIsOnWithoutNotify(on);
  return true;
}

// The order matters here: wholeNumbers, then the range, then the value, since the setter for the
// value snaps with the first and clamps to the second.
bool MakeSlider(SceneObject& o, TemplateFields& f) {
  auto* s = o.AddComponent<Slider>();
  ReadSelectable(f, *s);
  f.Link("fillRect", s->fillRect);
  f.Link("handleRect", s->handleRect);
  ReadChoice(f, "direction", {"leftToRight", "rightToLeft"}, s->direction);
  f.Bool("wholeNumbers", s->wholeNumbers);
  // These start from the slider's present numbers, so a template may give just one end of the
  // range.
  float lo = s->minValue(), hi = s->maxValue(), value = s->value();
  f.Float("minValue", lo);
  f.Float("maxValue", hi);
  f.Float("value", value);
  // Both ends are set together and before the value. With a range of 10 to 20 and a value of 15,
  // setting the value first would cut it to 1 under the default range, and the new range would
  // then lift it to 10.
  s->SetRange(lo, hi);
  s->SetValueWithoutNotify(value);
  return true;
}

// Unlike the other choices, the option faces come as a list, so they are matched here by hand
// rather than through ReadChoice.
bool MakeDropdown(SceneObject& o, TemplateFields& f) {
  auto* d = o.AddComponent<Dropdown>();
  ReadSelectable(f, *d);
  f.Strings("options", d->options);
  std::vector<std::string> faces;
  if (f.Strings("optionFaces", faces)) {
    const std::vector<std::string> names{"current", "ja", "ko", "zh-Hans", "zh-Hant", "zh-HK"};
    for (const auto& face : faces) {
      int index = -1;
      // Compares whole names without regard to case, so "KO" finds "ko" but "k" finds nothing. The
      // casts to unsigned char are needed because std::tolower is undefined for negative char
      // values.
      for (size_t i = 0; i < names.size(); ++i)
        if (std::equal(names[i].begin(), names[i].end(), face.begin(), face.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
          index = static_cast<int>(i);
      if (index < 0) return f.Fail("field 'optionFaces' must list faces: current, ja, ko, zh-Hans, zh-Hant, zh-HK"), false;
      // Uses the same shift as a label's face: "current" gives -1 and "ko", entry 2, gives 1. One
      // unknown name fails the whole component instead of being skipped, which would move the
      // later faces onto the wrong options.
      d->optionFaces.push_back(index - 1);
    }
  }
  f.Link("captionText", d->captionText);
  f.Link("listBounds", d->listBounds);
  int value = 0;
  // Applied after `options` has been read, so the list is in place when the value is set.
  if (f.Int("value", value)) d->SetValueWithoutNotify(value);
  f.Float("itemHeight", d->itemHeight);
  f.Float("minItemHeight", d->minItemHeight);
  f.Float("itemFontSize", d->itemFontSize);
  f.Float("listCornerRadius", d->listCornerRadius);
  f.Colour("listColor", d->listColor);
  f.Colour("listBorderColor", d->listBorderColor);
  f.Colour("itemTextColor", d->itemTextColor);
  f.Colour("selectedItemColor", d->selectedItemColor);
  f.Colour("hoveredItemColor", d->hoveredItemColor);
  f.Colour("checkColor", d->checkColor);
  return true;
}

bool MakeInputField(SceneObject& o, TemplateFields& f) {
  auto* in = o.AddComponent<InputField>();
  ReadSelectable(f, *in);
  f.Link("textComponent", in->textComponent);
  f.Link("placeholder", in->placeholder);
  f.Int("characterLimit", in->characterLimit);
  ReadChoice(f, "contentType", {"standard", "integer", "decimal", "alphanumeric"}, in->contentType);
  f.Float("caretBlinkRate", in->caretBlinkRate);
  std::string text;
  // Set last, when the character limit and the content type are already on the field.
  if (f.String("text", text)) in->SetTextWithoutNotify(text);
  return true;
}

// One body serves both Outline and Shadow; a further effect can use it if it has the same three
// members.
template <class Effect>
bool MakeEffect(SceneObject& o, TemplateFields& f) {
  auto* e = o.AddComponent<Effect>();
  f.Colour("color", e->effectColor);
  f.Vec2("distance", e->effectDistance);
  f.Bool("useGraphicAlpha", e->useGraphicAlpha);
  return true;
}

bool MakeGroup(SceneObject& o, TemplateFields& f) {
  auto* g = o.AddComponent<CanvasGroup>();
  f.Float("alpha", g->alpha);
  f.Bool("interactable", g->interactable);
  f.Bool("blocksRaycasts", g->blocksRaycasts);
  return true;
}

template <class Group>
bool MakeLayout(SceneObject& o, TemplateFields& f) {
  auto* g = o.AddComponent<Group>();
  f.Float("spacing", g->spacing);
  std::vector<float> padding;
  if (f.Floats("padding", padding)) {
    // The order differs from an image's border: [4, 8, 2, 6] means left 4, right 8, top 2, bottom
    // 6 here, but left 4, bottom 8, right 2, top 6 there.
    if (padding.size() != 4) return f.Fail("field 'padding' must be four numbers [left, right, top, bottom]"), false;
    g->padding = {padding[0], padding[1], padding[2], padding[3]};
  }
  ReadChoice(f, "childAlignment",
             {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
              "lowerCenter", "lowerRight"},
             g->childAlignment);
  f.Bool("controlChildSize", g->controlChildSize);
  return true;
}

}  // namespace

// Ties the names used in templates to the functions above. Those are local to this source file, so
// code elsewhere reaches them through this registration, which has to run before a template using
// these names is built.
void RegisterBuiltinTemplateComponents() {
  RegisterTemplateComponent("canvas", MakeCanvas);
  RegisterTemplateComponent("canvasScaler", MakeScaler);
  RegisterTemplateComponent("image", MakeImage);
  RegisterTemplateComponent("text", MakeText);
  RegisterTemplateComponent("button", MakeButton);
  RegisterTemplateComponent("toggle", MakeToggle);
  RegisterTemplateComponent("slider", MakeSlider);
  RegisterTemplateComponent("dropdown", MakeDropdown);
  RegisterTemplateComponent("inputField", MakeInputField);
  RegisterTemplateComponent("outline", MakeEffect<Outline>);
  RegisterTemplateComponent("shadow", MakeEffect<Shadow>);
  RegisterTemplateComponent("canvasGroup", MakeGroup);
  // This one and "rectMask" read no fields: naming the component is enough.
  RegisterTemplateComponent("sameTextSize", [](SceneObject& o, TemplateFields&) {
    o.AddComponent<TextSizeGroup>();
    return true;
  });
  RegisterTemplateComponent("rectMask", [](SceneObject& o, TemplateFields&) {
    o.AddComponent<RectMask>();
    return true;
  });
  RegisterTemplateComponent("horizontalLayout", MakeLayout<HorizontalLayoutGroup>);
  RegisterTemplateComponent("verticalLayout", MakeLayout<VerticalLayoutGroup>);
}

}  // namespace Engine
