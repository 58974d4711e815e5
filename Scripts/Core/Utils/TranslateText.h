#pragma once
// The component of a text label that shows one translated text and follows language changes.
// Place it on the same object as the label (a component implementing Engine::ITextLabel); for a
// label that is not a component, hand it over with SetLabel.
//
// When its object is created it takes the label and its font size, shows its text and listens to
// REFRESHLANGUAGE; each refresh sets the text of `stringID` (when above 0), picks the font size of
// the current language and, with `refreshContentSize`, rebuilds the parent's layout at once.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Engine/core/Component.h"
#include "Engine/ui/ITextLabel.h"

namespace Core::Utils {

class TranslateText : public Engine::Component {
public:
  TranslateText() = default;
  // A copy made from a template keeps the settings but not the label or the listener: it finds
  // its own label when its object is created.
  TranslateText(const TranslateText& other);

  int32_t stringID = 0;           // the text id; 0 or less for none
  Engine::ITextLabel* selfText = nullptr;
  int originScale = 0;            // the label's font size when the component started
  bool changeScale = false;
  std::vector<SupportedLanguage> changLan;  // languages with their own font size...
  std::vector<int32_t> scaleNum;            // ...and those sizes, one per entry of changLan
  bool refreshContentSize = false;

  // Takes `label` (and its current font size) instead of a label component of this object, and
  // refreshes at once.
  void SetLabel(Engine::ITextLabel* label);
  void Refresh();

  void Awake() override;
  void OnDestroy() override;

private:
  void Listen();
  Core::Mgr::EventHandler _onLanguage;
};

}  // namespace Core::Utils
