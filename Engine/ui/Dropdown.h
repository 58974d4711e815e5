#pragma once
// A drop-down list: shows the chosen option in `captionText` (a TextLabel); a click opens the
// list of `options` above every canvas, under the control (above it when there is more room
// there), inside `listBounds` (the panel it sits on; the screen without it) and the screen.
// A list too long for the room gets shorter items, down to minItemHeight, and then moves over
// the control rather than hang past the room's edge. Choosing an item sets `value`, tells onValueChanged when it changed, and closes the
// list; a press anywhere outside the list closes it without choosing. The list is drawn by the
// control itself, in the look set by the fields below (sizes in canvas units).
#include <string>
#include <vector>

#include "Engine/ui/Selectable.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {

class Dropdown : public Selectable, public IPointerClickHandler, public IUiPopup {
public:
  Dropdown() = default;
  // A copy has the same options, value and look, no listeners, and a closed list.
  Dropdown(const Dropdown& other);

  std::vector<std::string> options;
  // The font face of each option's text in the list (a FontFace, or -1 for the current
  // language's); options without an entry use the current one. A language list shows each
  // language in its own letters this way.
  std::vector<int> optionFaces;
  ObjectLink captionText;
  ObjectLink listBounds;
  UiEvent<int> onValueChanged;

  float itemHeight = 76;
  float minItemHeight = 44;
  float listPadding = 10;
  float listGap = 6;  // between the control and the list
  float listCornerRadius = 18;
  float itemFontSize = 30;
  float itemTextInset = 28;
  Color listColor{1, 1, 1, 1};
  Color listShadowColor{0, 0, 0, 0.22f};
  Color listBorderColor{0.8f, 0.83f, 0.89f, 1};
  Color itemTextColor{0.16f, 0.18f, 0.22f, 1};
  Color selectedItemColor{0.85f, 0.91f, 1, 1};
  Color hoveredItemColor{0.93f, 0.95f, 0.98f, 1};
  Color checkColor{0.25f, 0.52f, 0.96f, 1};

  int value() const { return _value; }
  // Clamped to the options; listeners hear of a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void SetOptions(std::vector<std::string> newOptions);
  // Writes the chosen option into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return _expanded; }

  // The open list and its items in screen pixels; item -1 when the point is on none.
  Rect ListScreenRect() const;
  Rect ItemScreenRect(int index) const;
  int ItemAt(Vector2 screenPoint) const;

  void OnPointerClick(const PointerEventData& event) override;
  bool PopupContains(Vector2 screenPoint) override;
  void PopupPointerMove(Vector2 screenPoint) override;
  void PopupPointerDown(Vector2 screenPoint) override;
  void PopupPointerUp(Vector2 screenPoint) override;
  void PopupDraw(UiDrawContext& context) override;
  void PopupDismissed() override;

  void Start() override { RefreshShownValue(); }
  void OnDisable() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "Dropdown"; }

private:
  struct ListLayout {
    Rect list;             // canvas units
    float itemHeight = 0;  // what the room leaves of `itemHeight`
  };
  int Clamp(int index) const;
  ListLayout LayOutList() const;
  Rect ListCanvasRect() const;
  int _value = 0;
  bool _expanded = false;
  int _hoverItem = -1;
  int _pressItem = -1;
};

}  // namespace Engine
