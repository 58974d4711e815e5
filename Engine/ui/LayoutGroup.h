#pragma once
// Lines up the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup): each child keeps its own size (sizeDelta) unless controlChildSize shares
// the main direction equally among them and stretches them across; the line as a whole sits in
// the object's rectangle (less `padding`) by childAlignment. Children get anchors at the top left
// of the object and an anchoredPosition for their place. The interface applies layouts before
// each frame is handled and drawn; RebuildLayoutNow applies this one at once.
#include "Engine/core/Component.h"
#include "Engine/ui/ITextLabel.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component, public ILayoutRebuild {
public:
  float spacing = 0;
  LayoutPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildSize = false;

  void RebuildLayoutNow() override { Apply(); }
  void Apply();

protected:
  explicit LayoutGroup(bool horizontal) : _horizontal(horizontal) {}

private:
  bool _horizontal;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
  std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
  std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

// Applies every enabled layout group in the subtree, parents before children.
void ApplyLayoutGroups(SceneObject& root);

}  // namespace Engine
