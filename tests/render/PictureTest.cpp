// Real pixels: the SDL backend drawing in memory (software renderer, no window), and the window
// itself under the dummy video driver that the tests run with. The pictures are saved in the
// build folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/core/Log.h"
#include "Engine/platform/Window.h"
#include "Engine/render/Camera.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"
#include "Engine/render/Screenshot.h"
#include "Engine/render/SdlRenderer.h"
#include "Engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

std::string OutputPath(const std::string& name) { return std::string(UNSPOOL_TEST_BINARY_DIR) + "/" + name; }

struct Rgba {
  int r, g, b;
};
Rgba PixelAt(const std::vector<uint8_t>& rgba, PixelSize size, int x, int y) {
  // Pixels lie row by row from the top, four bytes each. In a 200-pixel-wide picture, (100, 85)
  // starts at (85 * 200 + 100) * 4 = 68400. The caller must keep x and y inside the picture, as
  // there is no range check.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
void ExpectPixel(const std::vector<uint8_t>& rgba, PixelSize size, int x, int y, Rgba want, int tolerance,
                 const char* what) {
  // Each channel is compared by itself, so the tolerance is per channel and a failure names the
  // channel that is off. Alpha is left out.
  Rgba got = PixelAt(rgba, size, x, y);
  EXPECT_NEAR(got.r, want.r, tolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tolerance) << what << " at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tolerance) << what << " at " << x << "," << y;
}

// Width and height from a PNG file's header.
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A PNG starts with an 8-byte signature, then a 4-byte chunk length and the chunk name at byte
  // 12. Width and height follow at 16 and 20, so 24 bytes are the least that can be read.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
  // PNG numbers are stored with the highest byte first. The casts matter where char is signed: a
  // width of 200 ends in byte 0xC8, which would otherwise widen to -56.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return true;
}

// A small world: 200 × 200 pixels, orthographic size 5, so 20 pixels a unit and the origin in
// the middle.
struct PictureTest : ::testing::Test {
  // These three depend on each other in this order: the render system draws through the renderer,
  // and the runtime holds a plain pointer to the render system as its draw step.
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<Runtime> runtime;
  Camera* camera = nullptr;

  void SetUp() override {
    std::string error;
    renderer = SdlRenderer::CreateOffscreen({200, 200}, &error);
    ASSERT_TRUE(renderer) << error;
    renderSystem = std::make_unique<RenderSystem>(*renderer);
    runtime = std::make_unique<Runtime>();
    runtime->SetDrawStep(renderSystem.get());
    camera = runtime->CreateObject("Camera")->AddComponent<Camera>();
    // A blue of 0.2 becomes 0.2 * 255 = 51, the background value that the pixel checks expect.
    camera->backgroundColor = {0.0f, 0.0f, 0.2f, 1};
  }
  void TearDown() override {
    // Taken down in the reverse of the order they were built, so nothing outlives what it points
    // to. The screen size is shared by the process and goes back to its default for later tests.
    runtime.reset();
    renderSystem.reset();
    renderer.reset();
    Screen::SetSize(Screen::kDefaultSize);
  }
  SpriteRenderer* AddSquare(const char* name, Vector2 at, Color color, int order) {
    auto* object = runtime->CreateObject(name);
    object->localPosition = at;
    auto* sprite = object->AddComponent<SpriteRenderer>();
    // Two texture pixels at 2 pixels a unit make one unit, which this camera shows as 20 screen
    // pixels.
    sprite->sprite = Sprite::Create(Texture::Solid(2, 2, Color::White()), 2);  // 1 × 1 unit
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
  }
};

TEST_F(PictureTest, DrawsLinesSpritesAndOverlaysWhereTheCameraPutsThem) {
  auto* line = runtime->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-4, 0}, {4, 0}, {4, -4}});
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  line->widthMultiplier = 1;  // 20 pixels
  line->joins = LineJoin::Miter;
  line->caps = LineCap::Butt;

  // Two squares in the same place: the higher sorting order covers the other.
  AddSquare("Green", {0, 3}, {0, 1, 0, 1}, 2);
  // Yellow is created after Green but has the lower order, so creation order alone would give the
  // wrong picture.
  AddSquare("Yellow", {0, 3}, {1, 1, 0, 1}, 1);
  // A half-transparent white square over the line.
  AddSquare("Glass", {-3, 0}, {1, 1, 1, 0.5f}, 5);

  // Overlays draw in screen pixels, not world units, so the camera does not move them. The render
  // system is given only a pointer, so the object has to live until the last frame is drawn, which
  // is the capture at the end of this test.
  struct Dot : IOverlayDrawer {
    void DrawOverlay(DrawContext& context) override {
      context.renderer().DrawCircle({20, 180}, 10, Color::White());
      context.renderer().DrawRoundedRect({150, 150, 40, 40}, 8, {1, 0.5f, 0, 1});
    }
  } dot;
  renderSystem->AddOverlay(&dot);

  // One tick runs the draw step and so renders the whole frame; the pixels are read only after it.
  runtime->Tick();
  std::vector<uint8_t> rgba;
  PixelSize size;
  ASSERT_TRUE(renderer->ReadPixels(rgba, size));
  ASSERT_EQ(size, (PixelSize{200, 200}));

  ExpectPixel(rgba, size, 2, 2, {0, 0, 51}, 1, "background");
  // The line runs 12 units: right along row 100 from pixel 20 to 180, then down to row 180.
  // Its colour goes from red to blue by distance: 1/12 blue at x = -3 units, half at x = 2 units
  // (pixel 140), 2/3 at the corner, 5/6 at y = -2 units (row 140). Colours blend across each
  // triangle, and the corner's slanted edge bends that blend by a few steps.
  ExpectPixel(rgba, size, 22, 100, {253, 0, 2}, 4, "line start");
  // Pixel 140 is 6 of the 12 units along, so red and blue are each half of 255.
  ExpectPixel(rgba, size, 140, 100, {128, 0, 128}, 8, "line middle");
  // At 10 of 12 units the red left is 255 / 6, about 42, and the blue is about 212.
  ExpectPixel(rgba, size, 180, 140, {42, 0, 212}, 8, "line end");
  // The line is 20 pixels wide around row 100 and covers rows 90 to 110, so row 85 must show
  // background.
  ExpectPixel(rgba, size, 100, 85, {0, 0, 51}, 1, "above the line");
  // The miter fills the outside of the turn up to its corner at (190, 90).
  ExpectPixel(rgba, size, 188, 92, {85, 0, 170}, 4, "miter corner");
  // Half-transparent white over the line's red: pink.
  ExpectPixel(rgba, size, 40, 100, {244, 128, 138}, 4, "glass over line");
  // Both squares sit 3 units above the middle, at row 100 - 3 * 20 = 40.
  ExpectPixel(rgba, size, 100, 40, {0, 255, 0}, 2, "green over yellow");
  ExpectPixel(rgba, size, 20, 180, {255, 255, 255}, 2, "overlay circle");
  // This is 16 pixels from the centre of a circle with radius 10.
  ExpectPixel(rgba, size, 36, 180, {0, 0, 51}, 1, "beside the circle");
  ExpectPixel(rgba, size, 170, 170, {255, 128, 0}, 2, "overlay panel");
  // The corner's arc is centred at (158, 158) with radius 8. The middle of this pixel is about 9.2
  // away, so it lies inside the panel's rectangle but outside its rounding.
  ExpectPixel(rgba, size, 151, 151, {0, 0, 51}, 1, "panel's rounded corner");

  // The same frame drawn again and saved.
  std::string path = OutputPath("render-picture.png");
  // This draws the frame once more before saving it, so the overlay above must still exist here.
  ASSERT_TRUE(renderSystem->CaptureFrame(*runtime, path));
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPngSize(path, w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 200);
}

TEST_F(PictureTest, SortingOrderDecidesWhichSquareShows) {
  struct Case {
    int redOrder, blueOrder;
    Rgba seen;
  };
  auto* red = AddSquare("Red", {0, 0}, {1, 0, 0, 1}, 0);
  auto* blue = AddSquare("Blue", {0, 0}, {0, 0, 1, 1}, 0);
  // With equal orders the square created later, blue, is on top. Negative orders compare as plain
  // numbers, so red at -3 covers blue at -4.
  const Case cases[] = {{0, 0, {0, 0, 255}}, {1, 0, {255, 0, 0}}, {0, 1, {0, 0, 255}}, {-3, -4, {255, 0, 0}}};
  for (const auto& c : cases) {
    // The same two sprites are reused with new orders, so the test also shows that a change of
    // order takes effect on the next tick.
    red->sortingOrder = c.redOrder;
    blue->sortingOrder = c.blueOrder;
    runtime->Tick();
    std::vector<uint8_t> rgba;
    PixelSize size;
    ASSERT_TRUE(renderer->ReadPixels(rgba, size));
    ExpectPixel(rgba, size, 100, 100, c.seen, 2, "centre");
  }
}

TEST(Screenshot, UnwritablePathFailsWithALogLine) {
  auto renderer = SdlRenderer::CreateOffscreen({8, 8});
  ASSERT_TRUE(renderer);
  renderer->BeginFrame(Color::White());
  LogCapture log;
  EXPECT_FALSE(SaveScreenshot(*renderer, "/nonexistent-folder/shot.png"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1u);
  // rfind with position 0 can match only at the start, so this tests for a prefix. The text after
  // the colon is left open because the reason's wording depends on the system.
  EXPECT_EQ(log.Lines(LogLevel::Error)[0].text.rfind("Screenshot: cannot write /nonexistent-folder/shot.png: ", 0), 0u);

  std::string error;
  // A 2 × 2 picture needs 2 * 2 * 4 = 16 bytes and gets 3, so it is refused for its size although
  // the folder is writable.
  EXPECT_FALSE(SavePng(OutputPath("never.png"), {2, 2}, std::vector<uint8_t>(3), &error));
  EXPECT_EQ(error, "pixels do not match the size 2x2");
}

TEST(SdlTextures, UpdateAndResizeKeepTheHandle) {
  auto renderer = SdlRenderer::CreateOffscreen({4, 4});
  ASSERT_TRUE(renderer);
  const uint8_t red[4] = {255, 0, 0, 255};
  const uint8_t blue2x1[8] = {0, 0, 255, 255, 0, 0, 255, 255};
  TextureHandle handle = renderer->CreateTexture(1, 1, red, TextureFilter::Point);
  ASSERT_NE(handle, kNoTexture);
  // A texture without any width is refused with kNoTexture, not given an empty handle.
  EXPECT_EQ(renderer->CreateTexture(0, 1, red), kNoTexture);
  // The update changes both the size, from 1 × 1 to 2 × 1, and the colour, while the handle stays
  // the same. Sprites that keep a handle rely on this.
  EXPECT_TRUE(renderer->UpdateTexture(handle, 2, 1, blue2x1));
  // A handle that was never given out makes the update report failure.
  EXPECT_FALSE(renderer->UpdateTexture(handle + 100, 1, 1, red));

  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(QuadDraw::FromRect({0, 0, 4, 4}, 0, Color::White(), handle));
  std::vector<uint8_t> rgba;
  PixelSize size;
  ASSERT_TRUE(renderer->ReadPixels(rgba, size));
  ExpectPixel(rgba, size, 1, 1, {0, 0, 255}, 2, "resized texture");

  renderer->DestroyTexture(handle);
  renderer->BeginFrame(Color::Black());
  renderer->DrawQuad(QuadDraw::FromRect({0, 0, 4, 4}, 0, Color::White(), handle));  // freed: draws nothing
  ASSERT_TRUE(renderer->ReadPixels(rgba, size));
  // With a tolerance of 0 the pixel must be exactly the cleared black, so not even a faint trace
  // of the quad may remain.
  ExpectPixel(rgba, size, 1, 1, {0, 0, 0}, 0, "freed texture");
}

TEST(WindowTest, OpensUnderTheDummyDriverAndDraws) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Any other driver could open a real window with its own pixel scale, and the exact sizes below
  // might not hold, so the test is skipped instead of failing.
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (ctest sets it)";
  std::string error;
  WindowOptions options;
  options.width = 120;
  options.height = 90;
  auto window = Window::Open(options, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->OutputSize(), (PixelSize{120, 90}));
  // Opening a window also sets the shared screen size, which is why the test restores the default
  // at its end.
  EXPECT_EQ(Screen::size(), (PixelSize{120, 90}));
  EXPECT_EQ(window->PixelScale(), (Vector2{1, 1}));

  IRenderer& renderer = window->renderer();
  renderer.BeginFrame({0, 0, 0, 1});
  // The line is 10 pixels wide around row 45 and covers rows 40 to 50. The check at (60, 45) is on
  // it and the one at (60, 10) well clear of it.
  renderer.DrawPolyline(std::vector<Vector2>{{10, 45}, {110, 45}}, {10, {1, 1, 1, 1}, {1, 1, 1, 1}});
  std::vector<uint8_t> rgba;
  PixelSize size;
  ASSERT_TRUE(renderer.ReadPixels(rgba, size));
  ExpectPixel(rgba, size, 60, 45, {255, 255, 255}, 1, "line");
  ExpectPixel(rgba, size, 60, 10, {0, 0, 0}, 1, "background");
  // Pixels are read and saved before Present, because SDL does not promise what the back buffer
  // holds after it.
  EXPECT_TRUE(SaveScreenshot(renderer, OutputPath("render-window.png")));
  renderer.Present();
  // The renderer reference belongs to the window, so it must not be used from here on.
  window.reset();
  Screen::SetSize(Screen::kDefaultSize);
}

}  // namespace

TEST(SdlTextures, CoordinatesAHairPastTheEdgeStillDraw) {
  // Layout rounding can put a texture corner at 1.000001; SDL refuses such a mesh outright.
  auto renderer = SdlRenderer::CreateOffscreen({4, 4});
  ASSERT_TRUE(renderer);
  const uint8_t green[4] = {0, 255, 0, 255};
  TextureHandle handle = renderer->CreateTexture(1, 1, green, TextureFilter::Point);
  ASSERT_NE(handle, kNoTexture);
  // Both values are real steps away from 1 and 0 in float; a much smaller excess would round back
  // to 1 and test nothing.
  const float past = 1.000001f, before = -0.000001f;
  const MeshVertex quad[4] = {{{0, 0}, Color::White(), {before, before}},
                              {{4, 0}, Color::White(), {past, before}},
                              {{4, 4}, Color::White(), {past, past}},
                              {{0, 4}, Color::White(), {before, past}}};
  // Two triangles share the diagonal from corner 0 to corner 2 and together cover the whole 4 × 4
  // target.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  LogCapture log;
  renderer->BeginFrame(Color::Black());
  renderer->DrawTriangles(quad, indices, handle);
  std::vector<uint8_t> rgba;
  PixelSize size;
  ASSERT_TRUE(renderer->ReadPixels(rgba, size));
  // A refused mesh would leave the black of BeginFrame here, so green proves that it was drawn,
  // and the empty error log that nothing complained on the way.
  ExpectPixel(rgba, size, 2, 2, {0, 255, 0}, 2, "texture drawn");
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}
