// The board's keys and the mouse wheel against the screens over it, with the desktop keys in the
// scene as the window program places them: typing into a text entry never reaches a shortcut, and
// while a dialog is open the board behind it takes no keys and no wheel.
#include <functional>
#include <ostream>

#include "ArrowCore/AutoPlayer.h"
#include "ArrowCore/DesktopPlay.h"
#include "ArrowCore/LineController.h"
#include "ArrowCore/LineHint.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/TextLabel.h"
#include "Game/ui/PanelSettings.h"
#include "Game/ui/UiTheme.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Engine::KeyCode;

class ShortcutsTest : public ScreensFixture {
public:
  void SetUp() override {
    ScreensFixture::SetUp();
    runtime->CreateObject("Desktop")->AddComponent<ArrowCore::DesktopPlay>();
  }
  void Play() {
    Open(UIID::PanelGame, UIID::PanelHome);
    for (int i = 0; i < 300 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
    ASSERT_EQ(Game()->State(), ArrowCore::PlayState::Playing);
  }
  // A key pressed and let go, with the character it types (as the window sends both).
  void Key(KeyCode key, const std::string& typed = "") {
    long long f = runtime->frameCount() + 1;
    input.KeyDown(f, key);
    if (!typed.empty()) input.Text(f, typed);
    input.KeyUp(f + 1, key);
    Frames(2);
  }
  void Wheel() {
    long long f = runtime->frameCount() + 1;
    input.MouseMove(f, {375, 667});
    input.Wheel(f + 1, {0, 1});
    Frames(2);
  }

  // What the board shows of the keys: its zoom, the automatic player, a hint pulsing.
  struct Board {
    float zoom;
    bool autoPlaying;
    bool hinting;
    bool operator==(const Board&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Board& b) {
      return out << "zoom " << b.zoom << (b.autoPlaying ? ", playing by itself" : "") << (b.hinting ? ", hint" : "");
    }
  };
  Board Look() {
    bool hinting = false;
    for (auto* line : Game()->GetAllLines())
      if (auto* hint = line->GetComponent<ArrowCore::LineHint>(); hint && hint->IsPlaying()) hinting = true;
    return {Game()->cameraController->OrthographicSize(), board.autoPlayer->IsAutoPlaying(), hinting};
  }
};

TEST_F(ShortcutsTest, TypingIntoTheLevelFieldNeverReachesTheBoard) {
  Play();
  auto* settings = Open<PanelSettings>(UIID::PanelSettings, UIID::PanelGame);
  ASSERT_NE(settings, nullptr);
  Click(UIID::PanelSettings, "Panel/SkipRow/Input", 2);
  ASSERT_TRUE(settings->_InputField->isFocused());
  const Board before = Look();
  const size_t lines = Game()->GetAllLines().size();
  // "abc", then the keys the board knows, typed as text.
  Key(KeyCode::A, "a");
  Key(KeyCode::B, "b");
  Key(KeyCode::C, "c");
  Key(KeyCode::Minus, "-");
  Key(KeyCode::Plus, "+");
  Key(KeyCode::H, "h");
  Key(KeyCode::R, "r");
  Seconds(3);  // long enough for an automatic player to have won the level
  EXPECT_EQ(Look(), before);
  EXPECT_EQ(settings->_InputField->text(), "-") << "the field took what a level number allows";
  EXPECT_TRUE(IsOpen(UIID::PanelSettings));
  EXPECT_EQ(User()->GetLevel(), 1);
  EXPECT_EQ(Game()->GetAllLines().size(), lines) << "no line was sent out";

  // Esc ends the edit only; the next one closes the screen.
  Key(KeyCode::Escape);
  EXPECT_FALSE(settings->_InputField->isFocused());
  Frames(30);
  EXPECT_TRUE(IsOpen(UIID::PanelSettings));
  Key(KeyCode::Escape);
  Frames(30);
  EXPECT_FALSE(IsOpen(UIID::PanelSettings));
}

// Each board key and the wheel: acting on the board in play, doing nothing with a dialog over it.
TEST_F(ShortcutsTest, ADialogKeepsTheBoardKeysAndTheWheelOffTheBoard) {
  struct Case {
    const char* what;
    std::function<void(ShortcutsTest&)> act;
  } cases[] = {
      {"A", [](ShortcutsTest& t) { t.Key(KeyCode::A); }},
      {"H", [](ShortcutsTest& t) { t.Key(KeyCode::H); }},
      {"+", [](ShortcutsTest& t) { t.Key(KeyCode::Plus); }},
      {"-", [](ShortcutsTest& t) { t.Key(KeyCode::Minus); }},
      {"wheel", [](ShortcutsTest& t) { t.Wheel(); }},
  };
  for (UIID dialog : {UIID::PanelSettings, UIID::PanelEnergy, UIID::PanelTheme}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(UIIDName(dialog)) + ", " + c.what);
      Play();
      Board free = Look();
      c.act(*this);
      EXPECT_NE(Look(), free) << "with no dialog the board follows";
      if (board.autoPlayer->IsAutoPlaying()) board.autoPlayer->StopAutoPlay();

      ASSERT_NE(Open(dialog, UIID::PanelGame), nullptr);
      Board covered = Look();
      c.act(*this);
      Frames(10);
      EXPECT_EQ(Look(), covered) << "the dialog keeps it off the board";
      View(dialog)->CloseUI();
      mgr->CloseViewById(UIID::PanelGame);
      Game()->ClearGame();
      Frames(30);
    }
  }
}

// The automatic player is a developer key: while it plays, the game screen says so.
TEST_F(ShortcutsTest, TheGameScreenShowsWhileTheAutomaticPlayerPlays) {
  Play();
  EXPECT_FALSE(Shown(UIID::PanelGame, "AutoPlayBadge"));
  Key(KeyCode::A);
  Frames(1);
  ASSERT_TRUE(board.autoPlayer->IsAutoPlaying());
  EXPECT_TRUE(Shown(UIID::PanelGame, "AutoPlayBadge"));
  EXPECT_EQ(TextOf(UIID::PanelGame, "AutoPlayBadge/Text"), "Auto play on");
  // Light text on the dark pill of the toasts, so that it can be read over the board.
  EXPECT_EQ(Find(UIID::PanelGame, "AutoPlayBadge")->GetComponent<Engine::Image>()->color, UiTheme::Of(UiTheme::Role::Toast));
  EXPECT_EQ(Find(UIID::PanelGame, "AutoPlayBadge/Text")->GetComponent<Engine::TextLabel>()->color,
            UiTheme::Of(UiTheme::Role::ToastText));
  Key(KeyCode::A);
  Frames(1);
  EXPECT_FALSE(board.autoPlayer->IsAutoPlaying());
  EXPECT_FALSE(Shown(UIID::PanelGame, "AutoPlayBadge"));
}

}  // namespace
}  // namespace ScreensTest
