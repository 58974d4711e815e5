#pragma once
// A short message that shows for two seconds and goes by itself: the toast (the advertising
// facade's "No Ad") and the tip screen. The text is the open call's first parameter; "No Ad" is
// shown in the player's language. Opening it again while it shows replaces the text and starts
// the two seconds again. It never takes a click, so play goes on underneath.
#include <string>

#include "Core/Base/BaseUI.h"
#include "Engine/ui/TextLabel.h"

class PanelToast : public Core::Base::BaseUI {
public:
  Engine::TextLabel* text = nullptr;
  float showSeconds = 2;

  void Init(const Core::Base::UIParams& list) override;
  void RefreshView(UIID uid, UIID fromId, const Core::Base::UIAction& callback, const Core::Base::UIParams& list) override;
  void Awake() override;
  std::string TypeName() const override { return "PanelToast"; }
  // What the toast shows for its parameters.
  static std::string MessageFor(const Core::Base::UIParams& list);

private:
  void Show(const Core::Base::UIParams& list);
  std::string _message;
  int _shown = 0;
};
