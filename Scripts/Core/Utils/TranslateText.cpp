/*
 * Shows a translated text on a label and sizes its font for the current language. Awake finds the
 * label, remembers its starting font size, refreshes once and subscribes to the language event;
 * each later event runs Refresh again. OnDestroy ends the subscription.
 */
#include "Core/Utils/TranslateText.h"

#include "Engine/core/Log.h"
#include "Engine/core/SceneObject.h"

namespace Core::Utils {

// The label pointer and the handler are left at their defaults, so the copy's Awake looks up its
// own label and Listen registers its own handler.
TranslateText::TranslateText(const TranslateText& other)
    : Engine::Component(other),
      stringID(other.stringID),
      originScale(other.originScale),
      changeScale(other.changeScale),
      changLan(other.changLan),
      scaleNum(other.scaleNum),
      refreshContentSize(other.refreshContentSize) {}

void TranslateText::Awake() {
  if (!selfText) selfText = GetComponent<Engine::ITextLabel>();
  if (selfText) {
    originScale = selfText->GetFontSize();
  } else {
    Engine::Log::Warning("TranslateText on " + sceneObject()->GetName() + " has no text label");
  }
  Refresh();
  Listen();
}

void TranslateText::SetLabel(Engine::ITextLabel* label) {
  selfText = label;
  if (selfText) originScale = selfText->GetFontSize();
  Refresh();
}

void TranslateText::Listen() {
  // A set handler means already registered; a second registration would refresh twice per event.
  if (_onLanguage) return;
  // The handler captures a bare this, so it must be removed before the component goes away, which
  // OnDestroy does.
  _onLanguage = Core::Mgr::EventHandler([this](const Core::Mgr::UEvent&) { Refresh(); });
  Core::Mgr::EventMgr::Create()->AddEventListener(Core::Mgr::EventName::REFRESHLANGUAGE, _onLanguage);
}

void TranslateText::OnDestroy() {
  if (!_onLanguage) return;
  if (auto* events = Core::Mgr::EventMgr::Instance())
    events->RemoveEventListener(Core::Mgr::EventName::REFRESHLANGUAGE, _onLanguage);
  _onLanguage = {};
}

void TranslateText::Refresh() {
  if (!selfText) return;
  if (stringID > 0) selfText->SetText(LocalizationUtils::GetTranslation(stringID));

  // Starts from the original size on each refresh, so a language without an entry gets it back
  // instead of keeping the last language's size.
  int size = originScale;
  if (changeScale && !changLan.empty()) {
    for (size_t k = 0; k < changLan.size(); ++k) {
      auto code = LanguageCodes::codes.find(changLan[k]);
      if (code == LanguageCodes::codes.end() || code->second != LocalizationUtils::currentLan) continue;
      // A size list shorter than the language list has no size for this entry: keep the start size.
      if (k < scaleNum.size()) size = scaleNum[k];
      break;
    }
  }
  selfText->SetFontSize(size);

  if (refreshContentSize && sceneObject()) {
    if (Engine::SceneObject* parent = sceneObject()->Parent())
      if (auto* layout = parent->GetComponent<Engine::ILayoutRebuild>()) layout->RebuildLayoutNow();
  }
}

}  // namespace Core::Utils
