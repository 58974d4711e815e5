// A small screen made from a template and drawn with real pixels (the SDL software renderer in
// memory), saved as ui_picture.png in the build folder for a look: panel, button, slider,
// toggle, drop-down (open), input field, icons, fills, and text in Latin, Chinese, Japanese and
// Korean.
#include <gtest/gtest.h>

#include "Engine/core/Log.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screenshot.h"
#include <iostream>
#include "Engine/render/SdlRenderer.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/TextLabel.h"
#include "Engine/ui/UiTemplate.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace {

// Builds one screen from a JSON template, plays a click and some typing into it, and reads the
// drawn pixels back to check them. The frame passes through two overlays: UiOverlay draws the
// interface at order 100, and PixelGrab copies the result at order 1000, so the pixels the test
// holds are those of the last frame run. Rectangles come from the live objects and are used
// directly as pixel positions. The order matters: the screen is made and given a frame, then input
// is queued, then frames are run, and after that the pixels are looked at.
const char* kScreen = R"json({
  "name": "Demo", "anchor": "stretch",
  "components": [{"type": "canvas", "sortingOrder": 10}, {"type": "canvasScaler", "match": 0}],
  "children": [
    {"name": "Backdrop", "anchor": "stretch", "size": [0, 0],
     "components": [{"type": "image", "color": "#E9EDF4"}]},
    {"name": "Panel", "size": [640, 1180], "pos": [0, -10],
     "components": [{"type": "image", "shape": "rounded", "cornerRadius": 36, "color": "#FFFFFF"},
                    {"type": "shadow", "color": "#1B2A4A30", "distance": [0, -10]}],
     "children": [
       {"name": "Title", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -36], "size": [560, 70],
        "components": [{"type": "text", "text": "Settings 设置 設定 설정", "fontSize": 46, "bold": true, "color": "#1E2A44"}]},
       {"name": "Latin", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -130], "size": [560, 48],
        "components": [{"type": "text", "text": "The quick brown fox jumps over the lazy dog", "fontSize": 30,
                        "alignment": "middleLeft", "color": "#333B4D"}]},
       {"name": "Chinese", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -182], "size": [560, 48],
        "components": [{"type": "text", "text": "简体中文：选择关卡 · 繁體中文：選擇關卡", "fontSize": 30,
                        "alignment": "middleLeft", "color": "#333B4D", "face": "zh-Hans"}]},
       {"name": "Japanese", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -234], "size": [560, 48],
        "components": [{"type": "text", "text": "日本語：レベルを選んでください", "fontSize": 30,
                        "alignment": "middleLeft", "color": "#333B4D", "face": "ja"}]},
       {"name": "Korean", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -286], "size": [560, 48],
        "components": [{"type": "text", "text": "한국어: 레벨을 선택하세요", "fontSize": 30,
                        "alignment": "middleLeft", "color": "#333B4D", "face": "ko"}]},
       {"name": "Play", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -360], "size": [420, 100],
        "components": [{"type": "image", "shape": "rounded", "cornerRadius": 50, "color": "#3D7BF2"},
                       {"type": "shadow", "color": "#2452A860", "distance": [0, -6]},
                       {"type": "button"}],
        "children": [
          {"name": "Icon", "anchor": "left", "pos": [70, 0], "size": [48, 48],
           "components": [{"type": "image", "sprite": "builtin:play", "color": "#FFFFFF", "raycastTarget": false}]},
          {"name": "Label", "anchor": "stretch", "size": [-120, 0], "pos": [30, 0],
           "components": [{"type": "text", "text": "Play 开始", "fontSize": 40, "bold": true, "color": "#FFFFFF"},
                          {"type": "outline", "color": "#1B3F8A", "distance": [1.5, -1.5]}]}]},
       {"name": "SpeedLabel", "anchor": "top-left", "pivot": [0, 1], "pos": [40, -500], "size": [200, 44],
        "components": [{"type": "text", "text": "Speed", "fontSize": 30, "alignment": "middleLeft", "color": "#333B4D"}]},
       {"name": "Slider", "anchor": "top", "pivot": [0.5, 1], "pos": [60, -504], "size": [380, 36],
        "components": [{"type": "slider", "minValue": 0, "maxValue": 1, "value": 0.65,
                        "fillRect": "Fill Area/Fill", "handleRect": "Handle Area/Handle"}],
        "children": [
          {"name": "Background", "anchor": "stretch-x", "size": [0, 14],
           "components": [{"type": "image", "shape": "rounded", "cornerRadius": 7, "color": "#DDE3EE"}]},
          {"name": "Fill Area", "anchor": "stretch-x", "size": [0, 14],
           "children": [{"name": "Fill", "anchor": "stretch", "size": [0, 0],
                         "components": [{"type": "image", "shape": "rounded", "cornerRadius": 7, "color": "#3D7BF2"}]}]},
          {"name": "Handle Area", "anchor": "stretch", "size": [0, 0],
           "children": [{"name": "Handle", "size": [44, 44],
                         "components": [{"type": "image", "shape": "circle", "color": "#FFFFFF"},
                                        {"type": "shadow", "color": "#00000040", "distance": [0, -3]}]}]}]},
       {"name": "Toggle", "anchor": "top-left", "pivot": [0, 1], "pos": [40, -580], "size": [56, 56],
        "components": [{"type": "image", "shape": "rounded", "cornerRadius": 14, "color": "#3D7BF2"},
                       {"type": "toggle", "isOn": true, "graphic": "Check"}],
        "children": [{"name": "Check", "size": [40, 40],
                      "components": [{"type": "image", "sprite": "builtin:check", "color": "#FFFFFF"}]}]},
       {"name": "ToggleLabel", "anchor": "top-left", "pivot": [0, 1], "pos": [116, -586], "size": [440, 44],
        "components": [{"type": "text", "text": "Vibration 振动 振動 진동", "fontSize": 30, "alignment": "middleLeft",
                        "color": "#333B4D"}]},
       {"name": "Language", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -670], "size": [560, 76],
        "components": [{"type": "image", "shape": "rounded", "cornerRadius": 18, "color": "#F1F4F9"},
                       {"type": "dropdown", "captionText": "Label", "value": 1,
                        "options": ["English", "简体中文", "繁體中文", "日本語", "한국어"],
                        "optionFaces": ["current", "zh-Hans", "zh-Hant", "ja", "ko"]}],
        "children": [
          {"name": "Label", "anchor": "stretch", "size": [-60, 0], "pos": [-10, 0],
           "components": [{"type": "text", "fontSize": 30, "alignment": "middleLeft", "color": "#1E2A44"}]},
          {"name": "Arrow", "anchor": "right", "pos": [-36, 0], "size": [28, 28], "scale": [1, 1],
           "components": [{"type": "image", "sprite": "builtin:arrow-right", "color": "#7A8399"}]}]},
       {"name": "Level", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -770], "size": [560, 76],
        "components": [{"type": "image", "shape": "rounded", "cornerRadius": 18, "color": "#F1F4F9"},
                       {"type": "outline", "color": "#C9D2E3", "distance": [1, -1]},
                       {"type": "inputField", "contentType": "integer", "characterLimit": 4,
                        "textComponent": "Text", "placeholder": "Hint"}],
        "children": [
          {"name": "Text", "anchor": "stretch", "size": [-48, 0],
           "components": [{"type": "text", "fontSize": 32, "alignment": "middleLeft", "color": "#1E2A44"}]},
          {"name": "Hint", "anchor": "stretch", "size": [-48, 0],
           "components": [{"type": "text", "text": "Level number", "fontSize": 32, "alignment": "middleLeft",
                           "color": "#9AA3B5"}]}]},
       {"name": "Icons", "anchor": "top", "pivot": [0.5, 1], "pos": [0, -880], "size": [580, 56],
        "components": [{"type": "horizontalLayout", "spacing": 6, "childAlignment": "middleCenter"}],
        "children": [
          {"name": "heart", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:heart", "color": "#F0506E"}]},
          {"name": "star", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:star", "color": "#F5B82E"}]},
          {"name": "gear", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:gear", "color": "#5B6477"}]},
          {"name": "home", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:home", "color": "#5B6477"}]},
          {"name": "restart", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:restart", "color": "#5B6477"}]},
          {"name": "sound", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:sound", "color": "#5B6477"}]},
          {"name": "music", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:music", "color": "#5B6477"}]},
          {"name": "vibrate", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:vibrate", "color": "#5B6477"}]},
          {"name": "lock", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:lock", "color": "#5B6477"}]},
          {"name": "cross", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:cross", "color": "#5B6477"}]},
          {"name": "pause", "size": [46, 46], "components": [{"type": "image", "sprite": "builtin:pause", "color": "#5B6477"}]}]},
       {"name": "Radial", "anchor": "top-left", "pivot": [0, 1], "pos": [40, -970], "size": [120, 120],
        "components": [{"type": "image", "shape": "circle", "color": "#DDE3EE"}],
        "children": [{"name": "Fill", "anchor": "stretch", "size": [0, 0],
                      "components": [{"type": "image", "shape": "circle", "imageType": "filled",
                                      "fillMethod": "radial360", "fillAmount": 0.7, "color": "#36C08A"}]}]},
       {"name": "Bar", "anchor": "top-left", "pivot": [0, 1], "pos": [190, -980], "size": [400, 30],
        "components": [{"type": "image", "shape": "rounded", "cornerRadius": 15, "color": "#DDE3EE"}],
        "children": [{"name": "Fill", "anchor": "stretch", "size": [0, 0],
                      "components": [{"type": "image", "shape": "rounded", "cornerRadius": 15, "imageType": "filled",
                                      "fillAmount": 0.4, "color": "#F5B82E"}]}]},
       {"name": "Shrunk", "anchor": "top-left", "pivot": [0, 1], "pos": [190, -1030], "size": [400, 40],
        "components": [{"type": "image", "color": "#FFF4D6"},
                       {"type": "text", "text": "A long caption that must shrink to fit inside its box 这段文字会缩小",
                        "fontSize": 30, "minFontSize": 10, "wrap": false, "color": "#6B5200"}]},
       {"name": "Clipped", "anchor": "top-left", "pivot": [0, 1], "pos": [190, -1080], "size": [400, 40],
        "components": [{"type": "image", "color": "#FDE3E3"},
                       {"type": "text", "text": "A long caption that is clipped at the edge of its box 这段文字被裁剪",
                        "fontSize": 30, "overflow": "clip", "wrap": false, "alignment": "middleLeft", "color": "#8A1F1F"}]}
     ]}
  ]
})json";

// Colour channels from 0 to 255, kept as int so that differences between two pixels can go
// negative before std::abs.
struct Rgb {
  int r, g, b;
};

// Positions are cut down to whole pixels and turned into an offset of four bytes per pixel, row by
// row from the top. In a picture 750 wide, (10, 2) gives (2 * 750 + 10) * 4 = 6040. Alpha is
// dropped. There is no range check, so the point must lie inside the picture.
Rgb PixelAt(const std::vector<uint8_t>& rgba, PixelSize size, float x, float y) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

// How many pixels of a screen rectangle differ clearly from `background`.
int InkIn(const std::vector<uint8_t>& rgba, PixelSize size, Rect r, Rgb background) {
  // Counts pixels rather than comparing with a stored picture, so the result does not hang on
  // exact glyph shapes or edge smoothing.
  int ink = 0;
  // The right and bottom edges are left out, so two rectangles that touch share no pixel. An empty
  // rectangle gives 0. The rectangle has to lie within the picture, since PixelAt indexes without
  // checking.
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
      Rgb p = PixelAt(rgba, size, static_cast<float>(x), static_cast<float>(y));
      // The three channel differences are added and must exceed 90. On white, the text colour
      // #333B4D scores 204 + 196 + 178 = 578 and counts, while a pale tint such as #F1F4F9 scores
      // 14 + 11 + 6 = 31 and does not. A grey of 225 scores exactly 90 and is still left out.
      if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 90) ++ink;
    }
  // A whole-rectangle total, so callers have to choose a floor that suits the size of the box they
  // pass.
  return ink;
}

// Reads the frame back after everything else has drawn, before it is presented.
struct PixelGrab final : IOverlayDrawer {
  // Overwritten on each frame drawn, so a check on an earlier state must come before the next call
  // to Frames.
  std::vector<uint8_t> rgba;
  // Filled together with the pixels; PixelAt needs its width to find the start of a row.
  PixelSize size;
  // Stays false until a read succeeds, which tells "never drawn" apart from a picture with wrong
  // colours. It holds the result of the latest read, not of the first.
  bool grabbed = false;
  void DrawOverlay(DrawContext& context) override { grabbed = context.renderer().ReadPixels(rgba, size); }
};

// Adds nothing to the shared fixture, which supplies the runtime, the scripted input and the frame
// stepping; the class gives these tests their own suite name.
class PictureTest : public UiTest::UiFixture {};

// The pixel checks depend on colours and sizes written in kScreen, so a change to the template
// there usually needs a matching change here.
TEST_F(PictureTest, DrawsASmallScreenWithEveryControlAndFourScripts) {
  // Without a font the labels would leave no ink and the counts below would fail for a reason that
  // has nothing to do with the interface. GTEST_SKIP returns from the test body at once.
  if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  std::string error;
  // The slider check below expects 380 template units to come out as 380 pixels, so this size and
  // the layout in kScreen belong together. Another size would move or scale the rectangles.
  auto renderer = SdlRenderer::CreateOffscreen({750, 1334}, &error);
  ASSERT_TRUE(renderer) << error;
  // The render system, both overlays and the renderer are locals handed over by address or
  // reference, so they have to stay alive while frames run.
  RenderSystem renderSystem(*renderer);
  UiOverlay overlay(*runtime);
  PixelGrab grab;
  renderSystem.AddOverlay(&overlay, 100);
  // Must keep a higher order than the interface overlay. Placed below 100, it would copy the frame
  // before the controls were drawn.
  renderSystem.AddOverlay(&grab, 1000);
  // Frames run from here on go through the render system, and so refresh the grabbed pixels.
  runtime->SetDrawStep(&renderSystem);
  runtime->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0.1f, 0.1f, 0.1f, 1};

  // A malformed template gives null with the reason in the log, hence the fatal check before the
  // first lookup.
  SceneObject* screen = InstantiateTemplateText(*runtime, kScreen);
  ASSERT_NE(screen, nullptr);
  // Gives the new screen a frame before its rectangles are read to aim the click.
  Frames(1);
  // Looks the object up afresh on each call, so the answer follows the current layout. The path
  // starts below the root and must name an object in kScreen, because the results are used without
  // a null check.
  auto rectOf = [&](const char* path) { return screen->Find(path)->GetComponent<RectTransform>()->ScreenRect(); };

  // Type into the level field, as a player would; a letter is refused.
  Rect level = rectOf("Panel/Level");
  // Aims 40 pixels in from the left edge at half height. The panel starts at (55, 87) and the
  // field at (95, 857) with a height of 76, so the click lands at (135, 895).
  input.Click(NextFrame(), {level.x + 40, level.y + level.height / 2});
  // Queued two frames after the click so that the field has the focus when the characters arrive.
  input.Text(NextFrame() + 2, "2x5");
  // Four frames reach past the frame that carries the text, which leaves one more for the typed
  // digits to be drawn before the picture is saved.
  Frames(4);
  // Filtering works character by character: the "x" is dropped and the digits around it are kept,
  // rather than the whole input being refused. Two digits stay under the limit of 4.
  EXPECT_EQ(screen->Find("Panel/Level")->GetComponent<InputField>()->text(), "25");
  ASSERT_TRUE(grab.grabbed);
  std::string out = std::string(UNSPOOL_TEST_BINARY_DIR) + "/ui_picture.png";
  // Saved before the colour checks, so there is a picture to look at even when one of them fails.
  ASSERT_TRUE(SavePng(out, grab.size, grab.rgba, &error)) << error;
  std::cout << "picture: " << out << "\n";

  // The labels left ink inside their boxes, in each script.
  const Rgb white{255, 255, 255};
  // A label box of 560 by 48 has 26,880 pixels, so 150 is well under one percent. The low floor
  // leaves room for different installed fonts while an empty label still fails.
  for (const char* label : {"Panel/Title", "Panel/Latin", "Panel/Chinese", "Panel/Japanese", "Panel/Korean"})
    EXPECT_GT(InkIn(grab.rgba, grab.size, rectOf(label), white), 150) << label;
  // The button's blue where the button is, the slider's fill up to its value.
  Rect play = rectOf("Panel/Play");
  // Twenty pixels in at half height is inside the rounded end and clear of the icon, which starts
  // 46 pixels in, and of the label at 90. The fill #3D7BF2 has red 61 and blue 242, so both limits
  // hold; white or the pale backdrop would fail the one on red.
  Rgb blue = PixelAt(grab.rgba, grab.size, play.x + 20, play.y + play.height / 2);
  EXPECT_LT(blue.r, 90);
  EXPECT_GT(blue.b, 200);
  Rect fill = rectOf("Panel/Slider/Fill Area/Fill");
  // The fill area is as wide as the slider, and the value 0.65 on a range of 0 to 1 takes that
  // share: 247 pixels, give or take one for rounding.
  EXPECT_NEAR(fill.width, 380 * 0.65f, 1.0f);
  // A radial fill of 0.7 from the bottom, clockwise: the left side is filled, the lower right
  // quarter is not.
  Rect radial = rectOf("Panel/Radial");
  // In the 120 pixel circle this is (18, 60), 42 pixels left of the centre. Going clockwise from
  // the bottom, left is a quarter turn, 0.25, which is below 0.7 and so filled.
  Rgb filled = PixelAt(grab.rgba, grab.size, radial.x + radial.width * 0.15f, radial.y + radial.height * 0.5f);
  // This is (96, 84), or 36 right and 24 down from the centre. Clockwise from the bottom that is
  // about 304 degrees, 0.84 of a turn and past 0.7, so the grey circle underneath shows.
  Rgb empty = PixelAt(grab.rgba, grab.size, radial.x + radial.width * 0.8f, radial.y + radial.height * 0.7f);
  // The fill #36C08A has green 192 against red 54, a gap of 138.
  EXPECT_GT(filled.g, filled.r + 60) << "green part";
  // The grey #DDE3EE has red and blue 17 apart, while the green fill has them 84 apart, so a limit
  // of 40 separates the two.
  EXPECT_LT(std::abs(empty.r - empty.b), 40) << "grey part";

  // Open the language list: it draws above everything, below the control.
  Rect language = rectOf("Panel/Language");
  input.Click(NextFrame(), {language.x + 40, language.y + language.height / 2});
  // These frames play the click and also renew the grabbed pixels, so the second picture shows the
  // open list.
  Frames(3);
  auto* dropdown = screen->Find("Panel/Language")->GetComponent<Dropdown>();
  // Fatal, because the list and item rectangles asked for below belong to an open list.
  ASSERT_TRUE(dropdown->IsExpanded());
  // A name of its own keeps the first picture from being overwritten.
  std::string open = std::string(UNSPOOL_TEST_BINARY_DIR) + "/ui_picture_dropdown.png";
  ASSERT_TRUE(SavePng(open, grab.size, grab.rgba, &error)) << error;
  std::cout << "picture: " << open << "\n";
  Rect list = dropdown->ListScreenRect();
  // Screen y grows downwards, so a top edge at or past the control's bottom edge means the list
  // hangs below it.
  EXPECT_GE(list.y, language.y + language.height);
  // Items count from 0, so 3 is the fourth option, drawn with the "ja" face. The selected option
  // is 1, so this is a plain item.
  EXPECT_GT(InkIn(grab.rgba, grab.size, dropdown->ItemScreenRect(3), white), 150) << "日本語 item";
}

}  // namespace
