// The filter in front of the renderer: an unchanged frame is neither drawn nor presented; any
// change — a draw, a texture, the output size, a lost window — shows the next frame; what it
// draws is exactly what was drawn into it.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RepaintFilter.h"

namespace {

using namespace Engine;

// One frame with every kind of draw, and `shift` moving the polyline.
void DrawScene(IRenderer& r, float shift = 0) {
  r.BeginFrame(Color(0.1f, 0.2f, 0.3f));
  DrawTag tag;
  tag.sortingOrder = 3;
  tag.objectId = 42;
  r.SetDrawTag(tag);
  const std::vector<Vector2> line = {{10 + shift, 10}, {50, 10}, {50, 80}};
  LineStyle style;
  style.width = 6;
  style.startColor = Color(1, 0, 0);
  style.cap = LineCap::Round;
  r.DrawPolyline(line, style);
  r.SetClipRect(Rect{0, 0, 100, 100});
  r.DrawQuad(QuadDraw::FromRect({5, 5, 20, 30}, 15, Color(0, 1, 0, 0.5f), 7));
  r.DrawCircle({40, 40}, 9, Color(0, 0, 1));
  r.SetClipRect(std::nullopt);
  r.DrawRoundedRect({1, 2, 30, 40}, 6, Color(1, 1, 0));
  const std::vector<MeshVertex> mesh = {{{0, 0}, Color(1, 1, 1), {0, 0}}, {{9, 0}, Color(1, 1, 1), {1, 0}}, {{0, 9}, Color(1, 1, 1), {0, 1}}};
  const std::vector<int> indices = {0, 1, 2};
  r.DrawTriangles(mesh, indices, 7);
}

bool SameDraws(const std::vector<DrawRecord>& a, const std::vector<DrawRecord>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const DrawRecord &x = a[i], &y = b[i];
    if (x.kind != y.kind || x.tag.sortingOrder != y.tag.sortingOrder || x.tag.objectId != y.tag.objectId || x.points != y.points ||
        !(x.color == y.color) || !(x.endColor == y.endColor) || x.width != y.width || x.join != y.join || x.cap != y.cap ||
        !(x.rect == y.rect) || x.texture != y.texture || x.clip != y.clip || x.indexCount != y.indexCount)
      return false;
  }
  return true;
}

TEST(RepaintFilterTest, DrawsExactlyWhatWasDrawnIntoIt) {
  RecordingRenderer direct, behind;
  RepaintFilter filter(behind);
  DrawScene(direct);
  direct.Present();
  DrawScene(filter);
  filter.Present();
  EXPECT_TRUE(SameDraws(direct.draws(), behind.draws()));
  EXPECT_EQ(behind.clearColor(), direct.clearColor());
  EXPECT_EQ(behind.framesPresented(), 1);
}

TEST(RepaintFilterTest, OnlyAFrameThatChangedIsShown) {
  struct Case {
    const char* name;
    std::function<void(RepaintFilter&, RecordingRenderer&, TextureHandle)> between;  // before the second frame
    float shift;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [](RepaintFilter&, RecordingRenderer&, TextureHandle) {}, 0, false},
      {"a line moved", [](RepaintFilter&, RecordingRenderer&, TextureHandle) {}, 0.25f, true},
      {"a texture's pixels changed",
       [](RepaintFilter& f, RecordingRenderer&, TextureHandle t) {
         const uint8_t red[4] = {255, 0, 0, 255};
         f.UpdateTexture(t, 1, 1, red);
       },
       0, true},
      {"a texture was dropped", [](RepaintFilter& f, RecordingRenderer&, TextureHandle t) { f.DestroyTexture(t); }, 0, true},
      {"the window was exposed", [](RepaintFilter& f, RecordingRenderer&, TextureHandle) { f.RequestRepaint(); }, 0, true},
      {"the output was resized", [](RepaintFilter&, RecordingRenderer& r, TextureHandle) { r.SetOutputSize({800, 600}); }, 0, true},
  };
  for (const Case& c : cases) {
    RecordingRenderer behind;
    RepaintFilter filter(behind);
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureHandle texture = filter.CreateTexture(1, 1, white);
    DrawScene(filter);
    filter.Present();
    c.between(filter, behind, texture);
    DrawScene(filter, c.shift);
    filter.Present();
    EXPECT_EQ(behind.framesPresented(), c.shown ? 2 : 1) << c.name;
    EXPECT_EQ(filter.SkippedFrames(), c.shown ? 0u : 1u) << c.name;
    // And a third, unchanged frame after it is skipped again.
    DrawScene(filter, c.shift);
    filter.Present();
    EXPECT_EQ(behind.framesPresented(), c.shown ? 2 : 1) << c.name;
  }
}

TEST(RepaintFilterTest, ReadingPixelsDrawsTheFrameAndItIsThenShown) {
  RecordingRenderer behind;
  RepaintFilter filter(behind);
  DrawScene(filter);
  filter.Present();
  DrawScene(filter);  // the same picture, read back for a screenshot
  std::vector<uint8_t> pixels;
  PixelSize size;
  filter.ReadPixels(pixels, size);
  EXPECT_EQ(behind.framesBegun(), 2) << "the frame was drawn to be read";
  filter.Present();
  EXPECT_EQ(behind.framesPresented(), 2) << "what was drawn is shown";
}

}  // namespace
