#pragma once
// The settings screen: sound effects, music and vibration switches, the drag speed, the interface
// language, the version label of the A/B group, a level skip, and, opened from the game screen,
// the way back home and a restart of the level. Every change is saved at once.
//
// The level skip takes a whole number from 1 up to a level whose file exists; anything else is
// answered with a message (a toast), and the level in play does not change.
//
// Opened from the game the panel shows the way home and the restart and ends below them; opened
// from home it hides them and ends below the level skip. The version label keeps to the panel's
// bottom right corner either way.
#include <optional>
#include <string_view>

#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/RectTransform.h"
#include "Engine/ui/Slider.h"
#include "Engine/ui/TextLabel.h"

enum class BtnType { SFX = 0, MUSIC = 1, SHAKE = 2 };

// Indices of the language drop-down.
enum class ILanguageType { English = 0, China = 1, TaiWan = 2, Japan = 3, Korean = 4 };

class PanelSettings : public Core::Base::BaseUI {
public:
  Core::Base::IButton* btnClose = nullptr;
  Core::Base::IButton* btnSFX = nullptr;
  Core::Base::IButton* btnMusic = nullptr;
  Core::Base::IButton* btnShake = nullptr;
  Engine::Slider* _Slider = nullptr;
  Engine::Dropdown* _Dropdown = nullptr;
  Core::Base::IButton* btnBack = nullptr;
  Core::Base::IButton* btnRestart = nullptr;
  Engine::RectTransform* panelRtf = nullptr;
  Engine::InputField* _InputField = nullptr;
  Engine::TextLabel* _Text = nullptr;
  // The level skip's button; its messages show as a toast.
  Core::Base::IButton* btnSkip = nullptr;

  void Start() override;
  void BeforeClose() override;
  void RefreshbtnState();
  void OnClickItem(BtnType type, Engine::SceneObject* tf);
  void OnSlideChange(float value);
  void OnLanguageChange(int value);
  static int GetLanguage();
  void OnClickSkip();

  // The level number in `text`: digits only, 1 to 9 of them, at least 1; none otherwise.
  static std::optional<int> ParseLevelNumber(std::string_view text);
  // Whether `level` can be played: a file in the asset catalogue, or a level past the pack.
  static bool LevelExists(int level);
  // The drop-down's entries in index order.
  static const std::vector<std::string>& LanguageNames();

  std::string TypeName() const override { return "PanelSettings"; }

  // Starts `level` as a jump (a visit): on the game screen when it is open, otherwise on a game
  // screen opened from home. The level skip calls it once the file is in the level store; the
  // level map calls it straight away (level play loads a level it does not have yet).
  static void StartSkippedLevel(int level);

private:
  // Below the lowest row: room for the version label in the panel's bottom corner.
  static constexpr float kFooterHeight = 73.983f;
  // The panel's height follows the rows it shows.
  void FitPanelToRows();
  void ShowSkipMessage(const std::string& text);
  void ShowSwitch(Engine::SceneObject* tf, bool on);
  bool _skipping = false;
};
