#pragma once
// The victory screen over the board: the banner while it is open, the victory sound, the continue
// button (runs the open call's action, the next level, then closes), the rating prompt once after
// level 2 and an interstitial after every later level.
//
// Open parameters: [action, title text id, button text id]; the two ids are optional (the daily
// board's win brings its own title and "Continue"), without them the level texts show.
//
// The finished picture comes first: the panel and its dimming stay away for PictureSeconds after
// the win (a tap brings them at once), and the panel's "view picture" button puts them away again
// until the next tap anywhere.
#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"

class PanelVictory : public Core::Base::BaseUI {
public:
  static constexpr float PictureSeconds = 1.5f;

  Core::Base::IButton* btnNext = nullptr;
  Core::Base::IButton* btnPicture = nullptr;
  Core::Base::IButton* viewer = nullptr;  // full screen, catches the tap that ends the picture view
  Core::Base::UIAction _callback;
  int titleId = 0;   // 0: the template's text
  int buttonId = 0;

  void Init(const Core::Base::UIParams& list) override;
  void Start() override;
  void BeforeClose() override;
  // Esc goes on to the next level, as Next does: closing alone would leave a cleared board
  // with nothing to tap.
  void OnEscape() override;
  std::string TypeName() const override { return "PanelVictory"; }

  bool ShowingPicture() const { return _showingPicture; }
  // Puts the panel away so that the whole picture shows; the next tap brings it back.
  void ShowPicture();
  // Brings the panel (popping up) and its dimming back.
  void ShowPanel();

private:
  void SetPanelShown(bool shown);
  void UseText(const char* field, int id);
  bool _showingPicture = false;
  bool _panelDue = false;  // the first appearance after PictureSeconds is still to come
};
