// How the editor's texts look: every text it can show has its glyphs in the font it is drawn
// with (the labels' face, and the import panel's font in the window), the import panel keeps to
// its own area above the controls however long its message, and long status messages wrap
// inside the status area.
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/imgui/ImGuiOverlay.h"
#include "Engine/imgui/ImmediateUi.h"
#include "Engine/platform/Window.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/DrawContext.h"
#include "Engine/render/Screen.h"
#include "Engine/render/TextureCache.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/TextLabel.h"
#include "EditorFixture.h"

namespace EditorTest {
namespace {

bool DummyVideo() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "dummy";
}

std::string Printable(const std::u32string& missing) {
  std::string out;
  for (char32_t c : missing) out += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
  return out;
}

class EditorLookTest : public EditorFixture {
protected:
  // What the import panel draws now, as texts.
  std::vector<std::string> PanelTexts() {
    Engine::ScriptedImmediateUi ui;
    Engine::ImmediatePanels::DrawAll(ui);
    std::vector<std::string> out;
    for (const auto& e : ui.drawn)
      if (e.kind == "label" || e.kind == "note" || e.kind == "button") out.push_back(e.text);
    return out;
  }
  // Every label of the editor's interface and of the test play bar.
  std::vector<std::string> LabelTexts() {
    std::vector<std::string> out;
    for (auto* label : rt.FindComponentsOfType<Engine::TextLabel>())
      if (!label->text.empty()) out.push_back(label->text);
    return out;
  }
};

// A designer's session that meets every message: refusals, painting, rows with typos, saving,
// loading, importing, a test play that cannot start, one that starts and comes back.
std::vector<std::string> Session(CanvasLevelEditor* editor, const std::function<void()>& settle,
                                 const std::function<std::vector<std::string>()>& panel) {
  std::vector<std::string> seen;
  auto note = [&] {
    seen.push_back(editor->Status());
    for (auto& text : panel()) seen.push_back(text);
  };
  note();
  editor->OnGenerateArrows();
  note();
  editor->OnTestPlay();
  note();
  editor->OnSave();
  note();
  editor->widthInput->SetText("abc");
  editor->OnGenerateGrid();
  note();
  editor->widthInput->SetText("99");
  editor->OnGenerateGrid();
  note();
  editor->widthInput->SetText("8");
  editor->heightInput->SetText("8");
  editor->OnGenerateGrid();
  note();
  editor->BeginStroke(true);
  editor->PaintCell(1, 1);
  editor->EndStroke();
  note();
  editor->BeginStroke(false);
  editor->PaintCell(1, 1);
  editor->EndStroke();
  note();
  editor->OnUndo();
  note();
  editor->OnUndo();
  note();
  editor->OnClearBlocked();
  note();
  editor->AddArrowConfig(4, 3, 1)->lengthInput->SetText("x");
  editor->OnGenerateArrows();
  note();
  editor->OnTestPlay();
  note();
  editor->fileNameInput->SetText("x");
  editor->OnSave();
  note();
  editor->fileNameInput->SetText("1001");
  editor->OnSave();
  note();
  editor->OnSave();
  note();
  editor->OnLoad();
  note();
  settle();
  note();
  for (const char* key : {"../up.json", "Levels1/None.json", "Levels1/NotALevel.json"}) {
    editor->fetchableKey = key;
    editor->ImportFromFetchables();
    note();
    settle();
    note();
  }
  editor->startTestPlay = [](std::shared_ptr<ArrowCore::LevelData>) { return false; };
  editor->stopTestPlay = [] {};
  editor->OnTestPlay();
  note();
  editor->startTestPlay = [](std::shared_ptr<ArrowCore::LevelData>) { return true; };
  editor->OnTestPlay();
  note();
  editor->EndTestPlay("已返回编辑");
  note();
  return seen;
}

TEST_F(EditorLookTest, EveryTextItShowsHasItsGlyphsInTheLabelsFace) {
  Engine::FontLibrary& fonts = Engine::TextRenderer::Shared().fonts();
  if (!fonts.Available()) GTEST_SKIP() << "no font installed";
  assets.Write("Levels1/NotALevel.json", "{}");
  std::vector<std::string> texts = Session(editor, [this] { SettleImport(); }, [this] { return PanelTexts(); });
  for (const auto& label : LabelTexts()) texts.push_back(label);
  const std::set<std::string> distinct(texts.begin(), texts.end());
  ASSERT_GT(distinct.size(), 30u);
  const Engine::FontFace face = Engine::TextDraw::FaceFor(editor->statusText->Setting(), Engine::TextRenderer::Shared());
  for (const auto& text : distinct) EXPECT_EQ(Printable(fonts.MissingGlyphs(text, face)), "") << text;
}

// The status line along the bottom of the column, drawn as in the window: a long message (a key
// as long as the import field takes, a save refused for many rows) is broken into lines that all
// show inside the status area.
TEST_F(EditorLookTest, LongMessagesWrapInsideTheStatusArea) {
  if (!Engine::TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  rt.CreateObject("Camera")->AddComponent<Engine::Camera>();
  Engine::RecordingRenderer recorder{Engine::PixelSize{1280, 860}};
  Engine::RenderSystem render(recorder);
  Engine::UiOverlay ui(rt);
  render.AddOverlay(&ui, 100);
  rt.SetDrawStep(&render);
  const std::string messages[] = {
      "欢迎！点击'生成网格'开始编辑",
      "× 导入关卡失败: Levels1/" + std::string(498, 'a') + ".json: 没有这个文件 (file not found)",
      "✓ 生成了 12 个箭头！ ⚠ 第1行: 长度 \"x\" 不是整数，保留 4 第2行: 数量 \"y\" 不是整数，保留 3 第3行: 最少转弯 \"z\" 不是整数，保留 1",
  };
  for (const std::string& message : messages) {
    SCOPED_TRACE(message.substr(0, 40));
    editor->UpdateStatus(message);
    rt.RunFrames(1);
    const Engine::TextPlacement& placed = editor->statusText->lastPlacement();
    ASSERT_TRUE(placed.drawn);
    EXPECT_GE(placed.textRect.x, placed.box.x - 0.5f);
    EXPECT_LE(placed.textRect.x + placed.textRect.width, placed.box.x + placed.box.width + 0.5f);
    EXPECT_GE(placed.visibleRect.height, placed.textRect.height - 0.5f) << "lines cut off";
    EXPECT_GE(placed.visibleRect.width, placed.textRect.width - 0.5f) << "lines cut off";
  }
  rt.SetDrawStep(nullptr);
}

class EditorWindowTest : public EditorLookTest {
protected:
  void SetUp() override {
    if (!DummyVideo()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (ctest sets it)";
    EditorLookTest::SetUp();
    Engine::WindowOptions options;
    options.width = 1280;
    options.height = 860;
    std::string error;
    window = Engine::Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    overlay = std::make_unique<Engine::ImGuiOverlay>(*window);
    textures = std::make_unique<Engine::TextureCache>(window->renderer());
    context = std::make_unique<Engine::DrawContext>(window->renderer(), *textures);
  }
  void TearDown() override {
    context.reset();
    textures.reset();
    overlay.reset();
    window.reset();
    Engine::Screen::SetSize({1280, 860});
    EditorLookTest::TearDown();
  }
  // Two window frames of the panels: what one shows first is in the font from the next.
  void DrawPanels() {
    for (int i = 0; i < 2; ++i) {
      window->renderer().BeginFrame(Engine::Color::Black());
      overlay->DrawOverlay(*context);
    }
  }

  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::ImGuiOverlay> overlay;
  std::unique_ptr<Engine::TextureCache> textures;
  std::unique_ptr<Engine::DrawContext> context;
};

TEST_F(EditorWindowTest, ImportPanelFontHoldsEveryTextThePanelShows) {
  assets.Write("Levels1/NotALevel.json", "{}");
  std::vector<std::string> texts = Session(editor, [this] { SettleImport(); }, [this] {
    DrawPanels();
    return PanelTexts();
  });
  ASSERT_GT(texts.size(), 30u);
  for (const auto& text : texts) EXPECT_TRUE(overlay->ShowsAllOf(text)) << text;
}

TEST_F(EditorWindowTest, ImportPanelKeepsToItsAreaAboveTheControls) {
  ASSERT_TRUE(editor->importPanelArea);
  const Engine::Rect area = *editor->importPanelArea;
  const float controlsTop = editor->widthInput->sceneObject()->GetComponent<Engine::RectTransform>()->ScreenRect().y;
  const std::string longKey = "Levels1/" + std::string(300, 'a') + "/" + std::string(60, 'b') + ".json";
  for (const std::string& key : {std::string("Levels1/None.json"), longKey}) {
    SCOPED_TRACE(key.size());
    editor->fetchableKey = key;
    editor->ImportFromFetchables();
    SettleImport();
    DrawPanels();
    auto drawn = overlay->PanelsRect();
    ASSERT_TRUE(drawn);
    EXPECT_GE(drawn->x, area.x);
    EXPECT_GE(drawn->y, area.y);
    EXPECT_LE(drawn->x + drawn->width, area.x + area.width);
    EXPECT_LE(drawn->y + drawn->height, area.y + area.height);
    EXPECT_LE(drawn->y + drawn->height, controlsTop) << "over the first row of controls";
    // The message wraps inside the panel instead of running past its edge, where it is cut.
    EXPECT_LE(overlay->PanelsContentRight(), drawn->x + drawn->width);
  }
}

}  // namespace
}  // namespace EditorTest
