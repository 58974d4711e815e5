#pragma once
// A short message that shows for two seconds and goes by itself: the toast (the advertising
// facade's "No Ad") and the tip screen. The text is the open call's first parameter; "No Ad" is
// shown in the player's language. Opening it again while it shows replaces the text and starts
// the two seconds again. It never takes a click, so play goes on underneath. Its pill rests near
// the bottom of the screen; where that would cover a button or another control of the screens
// under it, it moves to the nearest place that covers none.
#include <string>
#include <vector>

#include "Core/Base/BaseUI.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"

class PanelToast : public Core::Base::BaseUI {
public:
  Engine::TextLabel* text = nullptr;
  Engine::RectTransform* pill = nullptr;
  float showSeconds = 2;

  void Init(const Core::Base::UIParams& list) override;
  void RefreshView(UIID uid, UIID fromId, const Core::Base::UIAction& callback, const Core::Base::UIParams& list) override;
  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "PanelToast"; }
  // What the toast shows for its parameters.
  static std::string MessageFor(const Core::Base::UIParams& list);

private:
  static constexpr float kControlGap = 12;  // canvas units kept clear around a control
  static constexpr float kSearchStep = 8;
  void Show(const Core::Base::UIParams& list);
  // Moves the pill off the controls of the screens under it.
  void Place();
  std::vector<Engine::Rect> ControlsBelow() const;
  float _restX = 0, _restY = 250;  // the pill's anchored position in the template
  std::string _message;
  int _shown = 0;
};
