// A still window: 300 lines standing on a 30 x 60 board in a real window, 120 frames on the real
// clock at 60 frames a second, drawn every frame (Arg 0) or through the repaint filter (Arg 1),
// which presents only frames that differ from the last one shown. Reports the CPU time the
// process used per second of the stretch (percent of one core), frames presented and the frame
// rate held. Opens its window on $DISPLAY, or with SDL's dummy video driver when there is none
// (a software renderer, so the figures there are lower than on a desktop).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "Engine/core/Clock.h"
#include "Engine/core/Runtime.h"
#include "Engine/platform/Window.h"
#include "Engine/render/Camera.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/RepaintFilter.h"
#include "Engine/render/Screen.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class CountingPresents final : public Engine::IRenderer {
public:
  explicit CountingPresents(Engine::IRenderer& inner) : _inner(inner) {}
  int presented = 0;
  Engine::PixelSize OutputSize() const override { return _inner.OutputSize(); }
  void BeginFrame(Engine::Color c) override { _inner.BeginFrame(c); }
  void Present() override {
    ++presented;
    _inner.Present();
  }
  void DrawPolyline(std::span<const Engine::Vector2> p, const Engine::LineStyle& s) override { _inner.DrawPolyline(p, s); }
  void DrawQuad(const Engine::QuadDraw& q) override { _inner.DrawQuad(q); }
  void DrawCircle(Engine::Vector2 c, float r, Engine::Color k) override { _inner.DrawCircle(c, r, k); }
  void DrawRoundedRect(Engine::Rect r, float rad, Engine::Color c) override { _inner.DrawRoundedRect(r, rad, c); }
  void DrawTriangles(std::span<const Engine::MeshVertex> v, std::span<const int> i, Engine::TextureHandle t) override {
    _inner.DrawTriangles(v, i, t);
  }
  void SetClipRect(std::optional<Engine::Rect> r) override { _inner.SetClipRect(r); }
  Engine::TextureHandle CreateTexture(int w, int h, const uint8_t* p, Engine::TextureFilter f) override { return _inner.CreateTexture(w, h, p, f); }
  bool UpdateTexture(Engine::TextureHandle t, int w, int h, const uint8_t* p) override { return _inner.UpdateTexture(t, w, h, p); }
  void DestroyTexture(Engine::TextureHandle t) override { _inner.DestroyTexture(t); }
  bool ReadPixels(std::vector<uint8_t>& rgba, Engine::PixelSize& size) override { return _inner.ReadPixels(rgba, size); }

private:
  Engine::IRenderer& _inner;
};

void StillWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  auto window = Engine::Window::Open({}, &error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  CountingPresents counted(window->renderer());
  Engine::RepaintFilter filter(counted);
  const bool filtered = state.range(0) == 1;
  Engine::RenderSystem renderSystem(filtered ? static_cast<Engine::IRenderer&>(filter) : counted);
  Engine::Screen::SetSize(window->renderer().OutputSize());
  Engine::Runtime runtime(std::make_unique<Engine::RealClock>());
  runtime.targetFrameRate = 60;
  runtime.SetDrawStep(&renderSystem);
  auto* camera = runtime.CreateObject("Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 32;
  for (int i = 0; i < 300; ++i) {
    auto* line = runtime.CreateObject("Line")->AddComponent<Engine::LineRenderer>();
    const float x = static_cast<float>(i % 30) - 15, y = static_cast<float>(i / 30) * 6 - 30;
    line->SetPositions({{x, y}, {x, y + 3}, {x + 0.6f, y + 3}});
    line->widthMultiplier = 0.3f;
  }
  runtime.Tick();
  double cpu = 0, wall = 0;
  int presents = 0;
  for (auto _ : state) {
    const int before = counted.presented;
    const double cpu0 = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 120; ++frame) {
      runtime.clock().WaitForFrame(runtime.targetFrameRate);
      runtime.Tick();
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu = CpuSeconds() - cpu0;
    presents = counted.presented - before;
  }
  state.counters["cpu_percent_of_a_core"] = 100 * cpu / wall;
  state.counters["presents"] = presents;
  state.counters["frames_per_second"] = 120 / wall;
  state.SetLabel(filtered ? "repaint filter" : "every frame drawn");
  runtime.SetDrawStep(nullptr);
}
BENCHMARK(StillWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
