#pragma once
// Base of the interface elements that draw something (images, text labels). A graphic draws in
// its object's rectangle with `color`; with `raycastTarget` it also catches the pointer there
// (see EventSystem). Shadow and Outline components on the same object draw copies of it
// underneath, shadows first.
#include "Engine/core/Component.h"
#include "Engine/core/Math.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/UiDraw.h"

namespace Engine {

class Graphic : public Component {
public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies `color`; set by the colour transition of a button or other control.
  Color transitionTint = Color::White();

  // Draws the effects and then the graphic itself.
  void Draw(UiDrawContext& context, const UiSpace& space);
  // Whether `local` (a point in the element's units, relative to its pivot) hits it.
  virtual bool IsRaycastHit(Vector2 local, const UiSpace& space) const { return space.rect.Contains(local); }

protected:
  // Draws the shape in `shade` (already multiplied by tint and opacity), moved by `offset` pixels.
  virtual void DrawShape(UiDrawContext& context, const UiSpace& space, Vector2 offset, Color shade) = 0;
};

// Outline and shadow: copies of the graphic in `effectColor`, moved by `effectDistance` canvas
// units (y up, so (2, -2) is right and down).
class UiEffect : public Component {
public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;  // the copies fade with the graphic
};

// One copy, moved by the distance.
class Shadow : public UiEffect {
public:
  std::string TypeName() const override { return "Shadow"; }
};

// Eight copies around the graphic, at the distance along each axis and diagonal.
class Outline : public UiEffect {
public:
  Outline() { effectColor = {0, 0, 0, 1}; }
  std::string TypeName() const override { return "Outline"; }
};

// Fades, and switches off the input of, everything under its object.
class CanvasGroup : public Component {
public:
  float alpha = 1;
  bool interactable = true;    // controls below react to the pointer
  bool blocksRaycasts = true;  // graphics below catch the pointer
  std::string TypeName() const override { return "CanvasGroup"; }
};

// Clips everything under its object (not the object's own graphics) to its rectangle, for
// drawing and for the pointer.
class RectMask : public Component {
public:
  std::string TypeName() const override { return "RectMask"; }
};

}  // namespace Engine
