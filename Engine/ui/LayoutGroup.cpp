/*
 * Lines up a group's active children along one axis by rewriting their anchors, sizes and
 * positions. ApplyLayoutGroups goes from parent to child, so a nested group measures itself after
 * its parent has placed it.
 */
#include "Engine/ui/LayoutGroup.h"

#include <vector>

#include "Engine/core/SceneObject.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::Apply() {
  SceneObject* self = sceneObject();
  auto* own = self ? self->GetComponent<RectTransform>() : nullptr;
  if (!own) return;
  Rect r = own->rect();
  std::vector<RectTransform*> items;
  for (SceneObject* child : self->Children())
    if (!child->IsDestroyed() && child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
  if (items.empty()) return;

  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  float count = static_cast<float>(items.size());
  float mainInner = _horizontal ? innerW : innerH;
  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* rt : items) {
    Vector2 size = rt->sizeDelta;
    if (controlChildSize) {
      // An inner width of 320 with three children and spacing 10 gives (320 - 20) / 3 = 100 each.
      float share = (mainInner - spacing * (count - 1)) / count;
      size = _horizontal ? Vector2{share, innerH} : Vector2{innerW, share};
    }
    sizes.push_back(size);
    total += _horizontal ? size.x : size.y;
  }
  total += spacing * (count - 1);

  // Alignments count row by row in threes: value 5 is column 2, row 1, so right and middle.
  int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  // Negative when the children do not fit; centred ones then stick out equally at both ends.
  float freeMain = mainInner - total;
  float mainStart = (_horizontal ? column : row) == 0 ? 0 : (_horizontal ? column : row) == 1 ? freeMain / 2 : freeMain;
  float at = mainStart;
  for (size_t i = 0; i < items.size(); ++i) {
    RectTransform* rt = items[i];
    Vector2 size = sizes[i];
    // Distance of the child's top left corner from the inner area's top left (x right, y down).
    float x, y;
    if (_horizontal) {
      x = at;
      y = row == 0 ? 0 : row == 1 ? (innerH - size.y) / 2 : innerH - size.y;
      at += size.x + spacing;
    } else {
      y = at;
      x = column == 0 ? 0 : column == 1 ? (innerW - size.x) / 2 : innerW - size.x;
      at += size.y + spacing;
    }
    // With both anchors on the parent's top left corner, sizeDelta is the size itself.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = size;
    // Positions the pivot, with y up: a 100 by 40 child at x = y = 0, pivot in its centre and no
    // padding, gets (50, -20).
    rt->anchoredPosition = {padding.left + x + rt->pivot.x * size.x, -(padding.top + y + (1 - rt->pivot.y) * size.y)};
  }
}

void ApplyLayoutGroups(SceneObject& root) {
  // Runs every frame over the whole interface: the components are looked at in place rather
  // than gathered into a list first.
  const auto& components = root.Components();
  // Components added during the loop wait for the next pass, and the second check guards against a
  // list that shrinks.
  for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i)
    if (auto* group = ComponentAs<LayoutGroup>(components[i].get()); group && !group->IsDestroyed() && group->enabled())
      group->Apply();
  for (SceneObject* child : root.Children())
    if (!child->IsDestroyed() && child->activeSelf()) ApplyLayoutGroups(*child);
}

}  // namespace Engine
