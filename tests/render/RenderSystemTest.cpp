// What the render system draws, checked on the recording renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/core/Log.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/SpriteRenderer.h"
#include "RenderTestSupport.h"

using namespace Engine;

namespace {

LineRenderer* AddLine(Runtime& runtime, const std::string& name, int layer = 0, int order = 0) {
  auto* line = runtime.CreateObject(name)->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0}, {1, 0}});
  line->sortingLayerID = layer;
  line->sortingOrder = order;
  return line;
}

std::vector<uint8_t> Pixels(std::initializer_list<uint8_t> bytes) { return bytes; }

using RenderSystemTest = RecordedFrameTest;

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenCreation) {
  struct Item {
    const char* name;
    int layer, order;
  };
  struct Case {
    std::vector<Item> created;
    std::vector<std::string> drawn;
  };
  const std::vector<Case> cases = {
      {{{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}}, {"a", "b", "c"}},
      {{{"a", 0, 2}, {"b", 0, 1}, {"c", 0, 0}}, {"c", "b", "a"}},
      {{{"a", 1, -5}, {"b", 0, 9}, {"c", -1, 0}}, {"c", "b", "a"}},
      {{{"a", 1, 0}, {"b", 0, 3}, {"c", 1, 0}, {"d", 0, 3}}, {"b", "d", "a", "c"}},
  };
  for (const auto& c : cases) {
    for (auto* root : runtime.RootObjects())
      if (root != camera->sceneObject()) runtime.Destroy(root);
    runtime.Tick();
    for (const auto& item : c.created) AddLine(runtime, item.name, item.layer, item.order);
    runtime.Tick();
    EXPECT_EQ(DrawOrder(), c.drawn);
    for (auto& d : recorder.draws()) EXPECT_FALSE(d.tag.overlay);
  }
}

TEST_F(RenderSystemTest, DrawsOnlyWhatIsEnabledOnActiveObjects) {
  auto* shown = AddLine(runtime, "shown");
  auto* disabled = AddLine(runtime, "disabled");
  disabled->SetEnabled(false);
  AddLine(runtime, "inactive")->sceneObject()->SetActive(false);
  auto* parent = runtime.CreateObject("parent");
  auto* child = runtime.CreateObject("child", parent)->AddComponent<LineRenderer>();
  child->SetPositions({{0, 0}, {1, 1}});
  parent->SetActive(false);
  auto* doomed = AddLine(runtime, "doomed");
  runtime.Destroy(doomed->sceneObject());  // goes at the end of the frame, before drawing

  runtime.Tick();
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"shown"}));
  EXPECT_EQ(renderSystem.LastDrawCount(), 1u);

  shown->sortingOrder = 1;
  disabled->SetEnabled(true);
  parent->SetActive(true);
  runtime.Tick();
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"disabled", "child", "shown"}));
}

TEST_F(RenderSystemTest, ClearsToTheCameraBackgroundAndPresentsEachFrame) {
  camera->backgroundColor = {0.25f, 0.5f, 0.75f, 1};
  runtime.RunFrames(3);
  EXPECT_EQ(recorder.clearColor(), (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(recorder.framesBegun(), 3);
  EXPECT_EQ(recorder.framesPresented(), 3);
}

TEST_F(RenderSystemTest, WithoutCameraOnlyOverlaysDrawAndOneWarningIsLogged) {
  struct Dot : IOverlayDrawer {
    void DrawOverlay(DrawContext& context) override {
      EXPECT_EQ(context.camera(), nullptr);
      context.renderer().DrawCircle({5, 5}, 3, Color::White());
    }
  } dot;
  renderSystem.AddOverlay(&dot);
  AddLine(runtime, "line");
  camera->SetEnabled(false);
  LogCapture log;
  runtime.RunFrames(2);
  EXPECT_EQ(recorder.clearColor(), Color::Black());
  ASSERT_EQ(recorder.draws().size(), 1u);
  EXPECT_EQ(recorder.draws()[0].kind, DrawKind::Circle);
  EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Warning, "RenderSystem: no active camera, the world is not drawn"}}));
}

TEST_F(RenderSystemTest, LinePointsGoThroughTheCameraInWorldOrLocalSpace) {
  auto* object = runtime.CreateObject("line");
  object->localPosition = {1, 1, 0};
  object->localRotation = 90;
  object->localScale = {2, 2, 1};
  auto* line = object->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0}, {1, 0}, {1, 1}});
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 0.5f};
  line->widthMultiplier = 0.25f;
  line->joins = LineJoin::Miter;
  line->caps = LineCap::Square;

  struct Case {
    bool worldSpace;
    std::vector<Vector2> world;
  };
  // Local points are scaled by 2, turned a quarter to the left, then moved to (1, 1).
  const Case cases[] = {{true, {{0, 0}, {1, 0}, {1, 1}}}, {false, {{1, 1}, {1, 3}, {-1, 3}}}};
  for (const auto& c : cases) {
    line->useWorldSpace = c.worldSpace;
    runtime.Tick();
    auto draws = DrawsOf("line");
    ASSERT_EQ(draws.size(), 1u);
    const DrawRecord& d = draws[0];
    EXPECT_EQ(d.kind, DrawKind::Polyline);
    ASSERT_EQ(d.points.size(), c.world.size());
    for (size_t i = 0; i < c.world.size(); ++i) {
      ExpectNear(d.points[i], camera->WorldToScreen(c.world[i]));
      ExpectNear(line->WorldPosition(static_cast<int>(i)), c.world[i]);
    }
    EXPECT_FLOAT_EQ(d.width, 50);  // 0.25 units at 200 pixels a unit; the object's scale is not applied
    EXPECT_EQ(d.color, line->startColor);
    EXPECT_EQ(d.endColor, line->endColor);
    EXPECT_EQ(d.join, LineJoin::Miter);
    EXPECT_EQ(d.cap, LineCap::Square);
  }
}

TEST_F(RenderSystemTest, LinePositionListEdits) {
  LineRenderer line;
  line.SetPositionCount(2);
  line.SetPosition(1, {3, 4});
  line.SetPosition(5, {9, 9});  // outside: ignored
  line.SetPositionCount(4);     // grows with copies of the last point
  EXPECT_EQ(line.positions(), (std::vector<Vector3>{{0, 0}, {3, 4}, {3, 4}, {3, 4}}));
  EXPECT_EQ(line.GetPosition(-1), Vector3{});
  line.SetPositionCount(-2);
  EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderSystemTest, SpriteQuadSitsOnItsPivotWithUvTintAndFlips) {
  // 4 × 2 pixels at 2 pixels a unit: 2 × 1 world units.
  std::vector<uint8_t> rgba(4 * 2 * 4, 255);
  rgba[0] = 7;  // top left pixel's red, to see the upload
  auto sprite = Sprite::FromPixels(4, 2, rgba, 2);
  auto* object = runtime.CreateObject("sprite");
  object->localPosition = {1, 2, 0};
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->color = {1, 0.5f, 0.25f, 0.8f};

  struct Case {
    bool flipX, flipY;
    Vector2 pivot;
    Rect rect;
    std::vector<Vector2> worldCorners;  // top-left, top-right, bottom-right, bottom-left
    Rect uv;
  };
  const Case cases[] = {
      {false, false, {0.5f, 0.5f}, {0, 0, 4, 2}, {{0, 2.5f}, {2, 2.5f}, {2, 1.5f}, {0, 1.5f}}, {0, 0, 1, 1}},
      {true, false, {0.5f, 0.5f}, {0, 0, 4, 2}, {{0, 2.5f}, {2, 2.5f}, {2, 1.5f}, {0, 1.5f}}, {1, 0, -1, 1}},
      {false, true, {0, 0}, {0, 0, 4, 2}, {{1, 3}, {3, 3}, {3, 2}, {1, 2}}, {0, 1, 1, -1}},
      // The right half of the texture: 2 × 2 pixels, 1 × 1 units.
      {false, false, {0.5f, 0.5f}, {2, 0, 2, 2}, {{0.5f, 2.5f}, {1.5f, 2.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}}, {0.5f, 0, 0.5f, 1}},
  };
  for (const auto& c : cases) {
    sprite->pivot = c.pivot;
    sprite->rect = c.rect;
    renderer->flipX = c.flipX;
    renderer->flipY = c.flipY;
    runtime.Tick();
    auto draws = DrawsOf("sprite");
    ASSERT_EQ(draws.size(), 1u);
    const DrawRecord& d = draws[0];
    EXPECT_EQ(d.kind, DrawKind::Quad);
    for (int i = 0; i < 4; ++i) ExpectNear(d.points[i], camera->WorldToScreen(c.worldCorners[i]));
    EXPECT_EQ(d.rect, c.uv);
    EXPECT_EQ(d.color, renderer->color);
    const RecordedTexture* uploaded = recorder.FindTexture(d.texture);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->rgba, rgba);
  }
  EXPECT_EQ(recorder.textures().size(), 1u);  // uploaded once, drawn four times
}

TEST_F(RenderSystemTest, TexturesFollowTheirPixelsAndGoWhenReleased) {
  auto texture = Texture::FromPixels(1, 1, Pixels({1, 2, 3, 4}));
  ASSERT_TRUE(texture);
  auto* renderer = runtime.CreateObject("sprite")->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create(texture);

  runtime.Tick();
  ASSERT_EQ(recorder.textures().size(), 1u);
  TextureHandle handle = DrawsOf("sprite").at(0).texture;
  EXPECT_EQ(recorder.FindTexture(handle)->rgba, Pixels({1, 2, 3, 4}));

  ASSERT_TRUE(texture->SetPixels(2, 1, Pixels({5, 6, 7, 8, 9, 10, 11, 12})));
  runtime.Tick();
  EXPECT_EQ(DrawsOf("sprite").at(0).texture, handle);
  EXPECT_EQ(recorder.FindTexture(handle)->width, 2);
  EXPECT_EQ(recorder.FindTexture(handle)->rgba, Pixels({5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(recorder.FindTexture(handle)->updates, 1);
  runtime.Tick();
  EXPECT_EQ(recorder.FindTexture(handle)->updates, 1);  // unchanged pixels are not sent again

  renderer->sprite.reset();
  texture.reset();
  runtime.Tick();
  EXPECT_TRUE(recorder.textures().empty());
  EXPECT_EQ(renderSystem.textures().Size(), 0u);
}

TEST(Texture, RejectsPixelsThatDoNotFitTheSize) {
  LogCapture log;
  EXPECT_EQ(Texture::FromPixels(2, 2, Pixels({1, 2, 3, 4})), nullptr);
  EXPECT_EQ(Texture::FromPixels(0, 0, {}), nullptr);
  auto texture = Texture::FromPixels(1, 1, Pixels({1, 2, 3, 4}));
  ASSERT_TRUE(texture);
  EXPECT_FALSE(texture->SetPixels(1, 2, Pixels({1, 2, 3, 4})));
  EXPECT_EQ(texture->pixels(), Pixels({1, 2, 3, 4}));
  EXPECT_EQ(texture->version(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture: pixels do not match the size: 2x2 with 4 bytes"));

  auto solid = Texture::Solid(2, 1, {1, 0, 0, 0.5f});
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->pixels(), Pixels({255, 0, 0, 128, 255, 0, 0, 128}));
  EXPECT_EQ(solid->GetPixel(1, 0), (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(solid->GetPixel(2, 0), Color::Clear());
}

// Overlays for the order test: each writes its name into a shared list when it draws.
struct NamedOverlay : IOverlayDrawer {
  NamedOverlay(std::string n, std::vector<std::string>* log) : name(std::move(n)), journal(log) {}
  void DrawOverlay(DrawContext& context) override {
    journal->push_back(name);
    context.renderer().DrawRoundedRect({0, 0, 10, 10}, 2, Color::White());
    if (action) action();
  }
  std::string name;
  std::vector<std::string>* journal;
  std::function<void()> action;
};

TEST_F(RenderSystemTest, OverlaysDrawAfterTheWorldInTheirOrder) {
  std::vector<std::string> journal;
  NamedOverlay late("late", &journal), early("early", &journal), middle("middle", &journal), added("added", &journal);
  renderSystem.AddOverlay(&late, 5);
  renderSystem.AddOverlay(&early, -1);
  renderSystem.AddOverlay(&middle, 0);
  AddLine(runtime, "world", 100, 100);

  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "middle", "late"}));
  ASSERT_EQ(recorder.draws().size(), 4u);
  EXPECT_FALSE(recorder.draws()[0].tag.overlay);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(recorder.draws()[i].tag.overlay);
  EXPECT_EQ(recorder.draws()[3].tag.sortingOrder, 5);

  // Removing from inside a draw takes effect at once; adding waits for the next frame.
  journal.clear();
  early.action = [&] {
    renderSystem.RemoveOverlay(&late);
    renderSystem.AddOverlay(&added, 1);
    early.action = nullptr;
  };
  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "middle"}));
  journal.clear();
  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"early", "middle", "added"}));
}

TEST_F(RenderSystemTest, CopiesDrawAndDestroyedOnesStop) {
  auto* line = AddLine(runtime, "original", 0, 1);
  line->startColor = {0, 1, 0, 1};
  SceneObject* copy = runtime.Instantiate(*line->sceneObject());
  copy->SetName("copy");
  copy->GetComponent<LineRenderer>()->sortingOrder = 0;
  runtime.Tick();
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"copy", "original"}));
  EXPECT_EQ(DrawsOf("copy").at(0).color, (Color{0, 1, 0, 1}));

  runtime.Destroy(copy);
  runtime.Tick();
  runtime.Tick();
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"original"}));
}

TEST_F(RenderSystemTest, OtherRuntimesAreNotDrawn) {
  AddLine(runtime, "mine");
  Runtime other;
  AddLine(other, "theirs");
  runtime.Tick();
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"mine"}));
}

TEST_F(RenderSystemTest, CaptureWithoutPixelsFailsWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(renderSystem.CaptureFrame(runtime, "/tmp/never-written.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Screenshot: this renderer cannot read back its pixels; nothing written to /tmp/never-written.png"));
  EXPECT_EQ(recorder.framesPresented(), 1);
}

TEST_F(RenderSystemTest, ScreenSizeFollowsTheRenderer) {
  recorder.SetOutputSize({300, 600});
  runtime.Tick();
  EXPECT_EQ(Screen::size(), (PixelSize{300, 600}));
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 60);
}

}  // namespace
