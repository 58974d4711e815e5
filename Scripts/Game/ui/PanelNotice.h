#pragma once
// A lasting notice over the game screen: a title, a message and a way on, Retry (only when the
// open call brings an action) and Home. Shown when a level cannot be loaded and when the player
// is past the last shipped level, and for anything else that leaves nothing to play.
//
// Open parameters: [title text id, message text id, level, retry action (optional)]; the texts are
// table texts whose {0} is filled with the level, refreshed when the language changes.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/TextLabel.h"

class PanelNotice : public Core::Base::BaseUI {
public:
  // Text ids of the two notices level play asks for.
  static constexpr int AllClearedTitleId = 74;
  static constexpr int AllClearedMessageId = 75;
  static constexpr int CannotLoadTitleId = 76;
  static constexpr int CannotLoadMessageId = 77;

  Engine::TextLabel* title = nullptr;
  Engine::TextLabel* message = nullptr;
  Core::Base::IButton* btnRetry = nullptr;
  Core::Base::IButton* btnHome = nullptr;
  Engine::RectTransform* panelRtf = nullptr;

  static Core::Base::UIParams Params(int titleId, int messageId, int level, Core::Base::UIAction retry = nullptr);

  void Init(const Core::Base::UIParams& list) override;
  void RefreshView(UIID uid, UIID fromId, const Core::Base::UIAction& callback, const Core::Base::UIParams& list) override;
  void Start() override;
  std::string TypeName() const override { return "PanelNotice"; }

private:
  void Read(const Core::Base::UIParams& list);
  void Fill();
  void Retry();
  void GoHome();
  int _titleId = 0;
  int _messageId = 0;
  int _level = 0;
  Core::Base::UIAction _retry;
  bool _started = false;
};
