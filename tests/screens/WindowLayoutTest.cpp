// The screens at the window sizes players use, portrait and landscape, drawn each frame into a
// recording renderer so that every label reports the size its text was drawn at: text never
// below the readable floor and never cut, the controls where the player looks for them, the
// settings panel laid out whichever screen opened it, the language list inside its panel, equal
// buttons with equal labels, and the toast clear of the controls under it.
#include <algorithm>
#include <cmath>
#include <map>

#include "Core/Base/IButton.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/Selectable.h"
#include "Engine/ui/TextLabel.h"
#include "Core/Mgr/DataMgr.h"
#include "Game/ui/PanelSettings.h"
#include "Game/ui/PanelVictory.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

using Core::Mgr::EventName;

struct Window {
  int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }
std::string WindowName(const ::testing::TestParamInfo<Window>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "ja", "ko"};

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
         std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

class WindowLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<Window> {
protected:
  Engine::PixelSize WindowSize() const override { return {GetParam().width, GetParam().height}; }

  void SetUp() override {
    ScreensFixture::SetUp();
    if (!Engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
    recorder = std::make_unique<Engine::RecordingRenderer>(WindowSize());
    DrawEveryFrameTo(*recorder);
  }

  void Language(const char* code) {
    UseLanguage(code);
    Core::Mgr::EventMgr::Instance()->DispatchEvent(EventName::REFRESHLANGUAGE);
    Frames(2);
  }
  void StartLevel() {
    Open(UIID::PanelGame, UIID::PanelHome);
    for (int i = 0; i < 300 && Game()->State() != ArrowCore::PlayState::Playing; ++i) Frames(1);
  }
  PanelSettings* OpenSettings(UIID from) {
    if (from == UIID::PanelGame) StartLevel();
    if (from == UIID::PanelHome) Open(UIID::PanelHome, UIID::UINone);
    return Open<PanelSettings>(UIID::PanelSettings, from);
  }
  Engine::Rect ScreenRectOf(UIID id, const std::string& path) {
    Engine::SceneObject* o = Find(id, path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<Engine::RectTransform>()->ScreenRect() : Engine::Rect{};
  }
  Engine::Rect WindowRect() const {
    return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }
  // Every label with text that was drawn in the last frame, under a screen.
  std::vector<Engine::TextLabel*> ShownLabels(UIID id) {
    std::vector<Engine::TextLabel*> out, all;
    if (BaseUI* view = mgr->GetViewById(id)) view->sceneObject()->GetComponentsInChildren(all, false);
    for (auto* label : all)
      if (label->enabled() && !label->text.empty()) out.push_back(label);
    return out;
  }

  std::unique_ptr<Engine::RecordingRenderer> recorder;
};

// Phones upright, the desktop window's default, and landscape windows.
const Window kWindows[] = {{750, 1334}, {1080, 1920}, {540, 960}, {1080, 2400}, {900, 700}, {1280, 720}, {1920, 1080}};

TEST_P(WindowLayoutTest, TextIsDrawnWholeAndNeverBelowTheReadableFloor) {
  for (UIID from : {UIID::PanelGame, UIID::PanelHome}) {
    OpenSettings(from);
    for (const char* lang : kLanguages) {
      SCOPED_TRACE(std::string(lang) + (from == UIID::PanelGame ? " from the game" : " from home"));
      Language(lang);
      for (UIID id : {UIID::PanelSettings, from}) {
        for (Engine::TextLabel* label : ShownLabels(id)) {
          const Engine::TextPlacement& placed = label->lastPlacement();
          std::string what = UIIDName(id) + "/" + label->sceneObject()->GetName() + " '" + label->text + "'";
          ASSERT_TRUE(placed.drawn) << what;
          EXPECT_GE(placed.pixelSize, Engine::TextDraw::kReadablePixels) << what;
          EXPECT_GE(placed.visibleRect.width, placed.textRect.width - 0.5f) << what << " is cut at the sides";
          EXPECT_GE(placed.visibleRect.height, placed.textRect.height - 0.5f) << what << " is cut above or below";
        }
      }
    }
    View(UIID::PanelSettings)->CloseUI();
    mgr->CloseViewById(from);
    Frames(30);
  }
}

// Every other screen over the game, in every language: its text readable and whole.
TEST_P(WindowLayoutTest, TheOtherScreensTextIsReadableAndWhole) {
  StartLevel();
  for (UIID id : {UIID::PanelVictory, UIID::PanelDefeat, UIID::PanelTheme, UIID::PanelEnergy, UIID::PanelRateBox}) {
    Open(id, UIID::PanelGame);
    if (id == UIID::PanelVictory) Seconds(PanelVictory::PictureSeconds + 0.2);  // its panel after the picture
    for (const char* lang : kLanguages) {
      SCOPED_TRACE(UIIDName(id) + " in " + lang);
      Language(lang);
      ASSERT_FALSE(ShownLabels(id).empty());
      for (Engine::TextLabel* label : ShownLabels(id)) {
        const Engine::TextPlacement& placed = label->lastPlacement();
        std::string what = label->sceneObject()->GetName() + " '" + label->text + "'";
        ASSERT_TRUE(placed.drawn) << what;
        EXPECT_GE(placed.pixelSize, Engine::TextDraw::kReadablePixels) << what;
        EXPECT_GE(placed.visibleRect.width, placed.textRect.width - 0.5f) << what << " is cut at the sides";
        EXPECT_GE(placed.visibleRect.height, placed.textRect.height - 0.5f) << what << " is cut above or below";
      }
    }
    mgr->CloseViewById(id);
    Frames(30);
    UseLanguage("en");
  }
}

// The second level's tip, the longest text of the game screen, in every language: readable,
// whole, and its lines end between words.
TEST_P(WindowLayoutTest, TheTipOfTheSecondLevelBreaksBetweenWords) {
  User()->AddLevel(1);
  User()->addGuideStep(2 - User()->GetGuideStep());
  StartLevel();
  ASSERT_TRUE(Shown(UIID::PanelGame, "Guide2"));
  auto* tip = Find(UIID::PanelGame, "Guide2/Text")->GetComponent<Engine::TextLabel>();
  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    Language(lang);
    const Engine::TextPlacement& placed = tip->lastPlacement();
    ASSERT_TRUE(placed.drawn);
    EXPECT_GE(placed.pixelSize, Engine::TextDraw::kReadablePixels);
    EXPECT_GE(placed.visibleRect.height, placed.textRect.height - 0.5f) << "cut below";
    // The lines as the label laid them out.
    Engine::TextRenderer& text = Engine::TextRenderer::Shared();
    Engine::TextStyle style{placed.pixelSize, tip->bold, text.fonts().CurrentFace(), tip->lineSpacing};
    auto lines = text.Layout(tip->text, style, static_cast<int>(std::floor(placed.box.width + 1e-3f))).lines;
    EXPECT_EQ(static_cast<int>(lines.size()), placed.lineCount);
    size_t at = 0;
    for (const auto& line : lines) {
      EXPECT_FALSE(line.cut) << line.text;
      at = tip->text.find(line.text, at);
      ASSERT_NE(at, std::string::npos) << line.text;
      at += line.text.size();
      // In a language written with spaces a line ends at one or at the end of the text.
      if (std::string(lang) == "en" || std::string(lang) == "ko") {
        EXPECT_TRUE(at == tip->text.size() || tip->text[at] == ' ') << line.text;
      }
    }
  }
}

// The home screen's pieces keep apart and inside the window however short the canvas is.
TEST_P(WindowLayoutTest, TheHomeScreensPiecesKeepApart) {
  Open(UIID::PanelHome, UIID::UINone);
  const std::vector<std::string> pieces{"Content/Title", "Content/Tagline", "Content/Art", "Content/LevelText",
                                        "Content/BtnStart", "Bottom/BtnSettings", "Bottom/BtnTheme", "Energy"};
  for (size_t i = 0; i < pieces.size(); ++i) {
    Engine::Rect a = ScreenRectOf(UIID::PanelHome, pieces[i]);
    EXPECT_TRUE(Inside(a, WindowRect())) << pieces[i];
    for (size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_FALSE(Overlap(a, ScreenRectOf(UIID::PanelHome, pieces[j]))) << pieces[i] << " and " << pieces[j];
  }
  for (Engine::TextLabel* label : ShownLabels(UIID::PanelHome))
    EXPECT_GE(label->lastPlacement().pixelSize, Engine::TextDraw::kReadablePixels) << label->text;
}

TEST_P(WindowLayoutTest, TheZoomButtonsSitBesideTheZoomSlider) {
  StartLevel();
  Engine::Rect slider = ScreenRectOf(UIID::PanelGame, "BottomBar/Slider");
  Engine::Rect out = ScreenRectOf(UIID::PanelGame, "BottomBar/ZoomOut");
  Engine::Rect in = ScreenRectOf(UIID::PanelGame, "BottomBar/ZoomIn");
  // Beside the ends of the track, no further away than a fifth of its length, on its line.
  float gapOut = slider.x - (out.x + out.width), gapIn = in.x - (slider.x + slider.width);
  for (float gap : {gapOut, gapIn}) {
    EXPECT_GE(gap, 0);
    EXPECT_LE(gap, slider.width / 5);
  }
  EXPECT_NEAR(out.y + out.height / 2, slider.y + slider.height / 2, 1);
  EXPECT_NEAR(in.y + in.height / 2, slider.y + slider.height / 2, 1);
  for (const Engine::Rect& r : {out, in, slider}) EXPECT_TRUE(Inside(r, WindowRect()));
}

TEST_P(WindowLayoutTest, SettingsFromHomeEndBelowTheLevelSkipWithTheVersionInTheCorner) {
  // Where the version label sits, from the panel's bottom right corner, by source screen.
  std::map<UIID, Engine::Vector2> corner;
  for (UIID from : {UIID::PanelHome, UIID::PanelGame}) {
    SCOPED_TRACE(from == UIID::PanelGame ? "from the game" : "from home");
    OpenSettings(from);
    Engine::Rect panel = ScreenRectOf(UIID::PanelSettings, "Panel");
    Engine::Rect version = ScreenRectOf(UIID::PanelSettings, "Panel/Version");
    std::vector<std::string> rows{"Panel/Switches", "Panel/DragRow", "Panel/LanguageRow", "Panel/SkipRow"};
    if (from == UIID::PanelGame) rows.push_back("Panel/GameButtons");
    for (const std::string& row : rows) {
      SCOPED_TRACE(row);
      Engine::Rect r = ScreenRectOf(UIID::PanelSettings, row);
      EXPECT_TRUE(Inside(r, panel));
      // A row is clear of the panel's bottom edge by more than the version label's line.
      EXPECT_GT(panel.y + panel.height - (r.y + r.height), version.height * 1.5f);
      EXPECT_LE(r.y + r.height, version.y + 0.5f) << "the version label is below every row";
    }
    EXPECT_TRUE(Inside(version, panel));
    EXPECT_GT(version.x, panel.x + panel.width / 2) << "on the right";
    corner[from] = {panel.x + panel.width - (version.x + version.width), panel.y + panel.height - (version.y + version.height)};
    View(UIID::PanelSettings)->CloseUI();
    mgr->CloseViewById(from);
    Frames(30);
  }
  // The same corner whichever screen opened the panel.
  EXPECT_NEAR(corner[UIID::PanelHome].x, corner[UIID::PanelGame].x, 1);
  EXPECT_NEAR(corner[UIID::PanelHome].y, corner[UIID::PanelGame].y, 1);
}

// The settings rows stand one under the other with the same gap between each two, in every
// language and whichever screen opened the panel (no row sits further from the one above it).
TEST_P(WindowLayoutTest, SettingsRowsAreEvenlySpaced) {
  Game::Mgr::DataMgr::Create();
  const std::vector<std::string> rows{"Panel/Switches", "Panel/DragRow", "Panel/LanguageRow", "Panel/SkipRow"};
  for (UIID from : {UIID::PanelHome, UIID::PanelGame}) {
    for (const char* lang : {"en", "ja"}) {
      SCOPED_TRACE(std::string(from == UIID::PanelGame ? "from the game, " : "from home, ") + lang);
      Language(lang);
      OpenSettings(from);
      Frames(2);
      std::vector<float> gaps;
      for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const Engine::Rect above = ScreenRectOf(UIID::PanelSettings, rows[i]);
        const Engine::Rect below = ScreenRectOf(UIID::PanelSettings, rows[i + 1]);
        gaps.push_back(below.y - (above.y + above.height));
        EXPECT_GT(gaps.back(), 0) << rows[i + 1] << " overlaps " << rows[i];
      }
      const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
      EXPECT_LE(*most - *least, 1.0f) << "gaps from " << *least << " to " << *most << " px";
      View(UIID::PanelSettings)->CloseUI();
      mgr->CloseViewById(from);
      Frames(30);
    }
  }
}

TEST_P(WindowLayoutTest, TheLanguageListStaysInsideThePanelAndTheWindow) {
  Game::Mgr::DataMgr::Create();  // loads the language chosen
  for (UIID from : {UIID::PanelGame, UIID::PanelHome}) {
    SCOPED_TRACE(from == UIID::PanelGame ? "from the game" : "from home");
    PanelSettings* view = OpenSettings(from);
    Click(UIID::PanelSettings, "Panel/LanguageRow/Dropdown", 2);
    Engine::Dropdown* dropdown = view->_Dropdown;
    ASSERT_TRUE(dropdown->IsExpanded());
    Engine::Rect list = dropdown->ListScreenRect();
    Engine::Rect panel = ScreenRectOf(UIID::PanelSettings, "Panel");
    EXPECT_TRUE(Inside(list, panel));
    EXPECT_TRUE(Inside(list, WindowRect()));
    // Every item can still be picked: the last one, clicked, becomes the language.
    int last = static_cast<int>(dropdown->options.size()) - 1;
    Engine::Rect item = dropdown->ItemScreenRect(last);
    EXPECT_TRUE(Inside(item, list));
    ClickAt({item.x + item.width / 2, item.y + item.height / 2}, 10);
    EXPECT_EQ(dropdown->value(), last);
    EXPECT_EQ(Core::Utils::LocalizationUtils::currentLan, "ko");
    View(UIID::PanelSettings)->CloseUI();
    mgr->CloseViewById(from);
    Frames(30);
    UseLanguage("en");
  }
}

TEST_P(WindowLayoutTest, HomeAndRestartLabelsAreOneSize) {
  OpenSettings(UIID::PanelGame);
  for (const char* lang : kLanguages) {
    SCOPED_TRACE(lang);
    Language(lang);
    auto* home = Find(UIID::PanelSettings, "Panel/GameButtons/BtnBack/Label")->GetComponent<Engine::TextLabel>();
    auto* restart = Find(UIID::PanelSettings, "Panel/GameButtons/BtnRestart/Label")->GetComponent<Engine::TextLabel>();
    ASSERT_TRUE(home->lastPlacement().drawn && restart->lastPlacement().drawn);
    EXPECT_EQ(home->lastPlacement().pixelSize, restart->lastPlacement().pixelSize);
    // The size is the one that fits both: neither is cut.
    for (auto* label : {home, restart}) {
      const Engine::TextPlacement& placed = label->lastPlacement();
      EXPECT_GE(placed.visibleRect.width, placed.textRect.width - 0.5f) << label->text;
    }
  }
}

// A toast over the settings (a level number that does not exist) covers none of the controls
// of the screens under it, and nothing shows through it.
TEST_P(WindowLayoutTest, TheToastCoversNoControlAndIsOpaque) {
  for (int theme : {1, 2}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    User()->SetTheme(theme);
    for (UIID from : {UIID::PanelGame, UIID::PanelHome}) {
      SCOPED_TRACE(from == UIID::PanelGame ? "from the game" : "from home");
      OpenSettings(from);
      Click(UIID::PanelSettings, "Panel/SkipRow/Input", 2);
      input.Text(runtime->frameCount() + 1, "0");
      Frames(2);
      Click(UIID::PanelSettings, "Panel/SkipRow/BtnGo", 10);
      ASSERT_TRUE(IsOpen(UIID::PanelToast));
      EXPECT_EQ(TextOf(UIID::PanelToast, "Pill/Text"), "There is no level 0");
      Engine::Rect pill = ScreenRectOf(UIID::PanelToast, "Pill");
      EXPECT_TRUE(Inside(pill, WindowRect()));
      std::vector<Engine::Component*> controls;
      for (UIID id : {UIID::PanelSettings, from}) {
        BaseUI* view = mgr->GetViewById(id);
        std::vector<Core::Base::IButton*> buttons;
        view->sceneObject()->GetComponentsInChildren(buttons, false);
        std::vector<Engine::Selectable*> selectables;
        view->sceneObject()->GetComponentsInChildren(selectables, false);
        controls.insert(controls.end(), buttons.begin(), buttons.end());
        controls.insert(controls.end(), selectables.begin(), selectables.end());
      }
      ASSERT_FALSE(controls.empty());
      for (Engine::Component* c : controls)
        EXPECT_FALSE(Overlap(pill, c->GetComponent<Engine::RectTransform>()->ScreenRect())) << c->sceneObject()->GetName();
      auto* image = Find(UIID::PanelToast, "Pill")->GetComponent<Engine::Image>();
      EXPECT_FLOAT_EQ(image->color.a, 1);
      mgr->CloseViewById(UIID::PanelToast);
      View(UIID::PanelSettings)->CloseUI();
      mgr->CloseViewById(from);
      Frames(30);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayoutTest, ::testing::ValuesIn(kWindows), WindowName);

// A window turned on its side shows the interface no smaller than upright, and whole: the
// interface follows the shorter side, not the portrait design's height. (A window much wider than
// high, 1280 × 720, shows it smaller than upright: there the height must hold the tallest panel.)
struct SettingsPanelOn : ScreensFixture {
  explicit SettingsPanelOn(Engine::PixelSize window) : size(window) {}
  Engine::PixelSize size;
  Engine::PixelSize WindowSize() const override { return size; }
  void TestBody() override {}
  // The settings panel opened from the game, in screen pixels.
  Engine::Rect PanelRect() {
    SetUp();
    Open(UIID::PanelSettings, UIID::PanelGame);
    Engine::Rect r = Find(UIID::PanelSettings, "Panel")->GetComponent<Engine::RectTransform>()->ScreenRect();
    TearDown();
    return r;
  }
};

TEST(TurnedWindowTest, ShowsTheSettingsPanelNoSmallerThanUpright) {
  for (Window w : {Window{900, 700}, Window{1000, 800}, Window{1200, 1000}, Window{1001, 1000}}) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    Engine::Rect turned = SettingsPanelOn({w.width, w.height}).PanelRect();
    Engine::Rect upright = SettingsPanelOn({w.height, w.width}).PanelRect();
    EXPECT_GE(turned.width, upright.width * 0.99f);
    EXPECT_GE(turned.height, upright.height * 0.99f);
    EXPECT_LE(turned.height, w.height) << "the panel fits the window";
  }
}

}  // namespace
}  // namespace ScreensTest
