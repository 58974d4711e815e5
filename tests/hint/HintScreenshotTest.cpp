// The hint pulse and the collision dashes as drawn, in both themes and at two window sizes (the
// second with twice the pixels, as a HiDPI screen gives): each picture is saved under the build
// folder's screens/ for a look, and compared with the same frame drawn without the effect, so a
// pulse or dashes that draw nothing fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ArrowCore/BoardTheme.h"
#include "ArrowCore/CollisionCue.h"
#include "ArrowCore/HintPicker.h"
#include "ArrowCore/LineHint.h"
#include "Engine/assets/Asset.h"
#include "Engine/assets/AssetDecode.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "play/PlayFixture.h"

namespace {

namespace fs = std::filesystem;
using ArrowCore::CollisionCue;
using ArrowCore::LineController;
using ArrowCore::LineHint;

// 6 x 6: a line on the bottom row pointing right at a column (4,3)-(4,0) pointing up; two more
// free lines. The column is in the way of one line, so the hint picks it.
const char* kBoard =
    R"({"XSize":6,"YSize":6,"Arrows":[{"Indices":[2,1,0]},{"Indices":[22,16,10,4]},{"Indices":[19,13,12]},{"Indices":[33,32,31]}]})";

struct Shot {
  int theme;
  int width, height;  // output pixels
  std::string Name(const char* what) const {
    return std::string(what) + (theme == ArrowCore::BoardTheme::Light ? "-light-" : "-dark-") + std::to_string(width) + "x" +
           std::to_string(height) + ".png";
  }
};

std::vector<uint8_t> Pixels(const fs::path& png) {
  std::ifstream in(png, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto outcome = Engine::DecodeImage(png.string(), bytes);
  auto sprite = std::dynamic_pointer_cast<const Engine::SpriteAsset>(outcome.asset);
  return sprite ? sprite->rgba() : std::vector<uint8_t>{};
}

size_t ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return a.size() + b.size();
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

class HintScreenshotTest : public PlayTest::PlayFixture, public ::testing::WithParamInterface<Shot> {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Engine::PrepareImageDecoding();
    const Shot& shot = GetParam();
    Engine::WindowOptions options;
    options.width = shot.width;
    options.height = shot.height;
    std::string error;
    window = Engine::Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    renderSystem = std::make_unique<Engine::RenderSystem>(window->renderer());
    Engine::Screen::SetSize(window->OutputSize());
    Core::Utils::UserCacheMgr::Instance()->GetUserData()->SetTheme(shot.theme);
    Start(kBoard);
    rt.RunFrames(12);
    ASSERT_EQ(scene.game->State(), ArrowCore::PlayState::Playing);
    fs::create_directories(dir);
  }
  fs::path Capture(const std::string& name) {
    fs::path path = dir / name;
    EXPECT_TRUE(renderSystem->CaptureFrame(rt, path.string())) << path;
    return path;
  }

  fs::path dir = fs::path(UNSPOOL_TEST_BINARY_DIR) / "screens";
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<Engine::RenderSystem> renderSystem;
};

TEST_P(HintScreenshotTest, TheHintedLinePulses) {
  const Shot& shot = GetParam();
  ASSERT_TRUE(ArrowCore::ShowHint(*scene.game));
  LineController* column = LineAt(4, 3, 6, 6);
  ASSERT_NE(column, nullptr);
  auto* pulse = column->GetComponent<LineHint>();
  ASSERT_TRUE(pulse && pulse->IsPlaying());
  rt.RunFrames(15);  // the top of the first swell
  const fs::path with = Capture(shot.Name("hint"));
  pulse->SetEnabled(false);
  const fs::path without = Capture("plain.png");
  EXPECT_GT(ChangedPixels(Pixels(with), Pixels(without)), static_cast<size_t>(shot.width / 10)) << with;
}

TEST_P(HintScreenshotTest, ACollidedLineIsDashed) {
  const Shot& shot = GetParam();
  LineController* tapped = LineAt(2, 0, 6, 6);
  LineController* column = LineAt(4, 3, 6, 6);
  ASSERT_TRUE(tapped && column);
  Frames(1, "1 -1 -3");
  auto* cue = tapped->GetComponent<CollisionCue>();
  ASSERT_TRUE(rt.RunUntil([&] { return cue->IsShowing() && column->GetComponent<CollisionCue>()->IsShowing(); }, 60));
  rt.RunFrames(3);
  const fs::path with = Capture(shot.Name("collision"));
  cue->SetEnabled(false);
  column->GetComponent<CollisionCue>()->SetEnabled(false);
  const fs::path without = Capture("plain.png");
  EXPECT_GT(ChangedPixels(Pixels(with), Pixels(without)), static_cast<size_t>(shot.width / 10)) << with;
}

INSTANTIATE_TEST_SUITE_P(ThemesAndSizes, HintScreenshotTest,
                         ::testing::Values(Shot{ArrowCore::BoardTheme::Light, 540, 960}, Shot{ArrowCore::BoardTheme::Dark, 540, 960},
                                           Shot{ArrowCore::BoardTheme::Light, 1080, 1920},
                                           Shot{ArrowCore::BoardTheme::Dark, 1080, 1920}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return std::string(info.param.theme == ArrowCore::BoardTheme::Light ? "Light" : "Dark") +
                                  std::to_string(info.param.width);
                         });

}  // namespace
