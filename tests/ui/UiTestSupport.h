#pragma once
// A runtime with scripted input on a portrait screen, and small builders for canvases and
// rectangles, for the interface tests; DrawnUiFixture also draws every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/core/Runtime.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"
#include "Engine/ui/Canvas.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/RectTransform.h"

namespace UiTest {

struct RectLayout {
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 pivot{0.5f, 0.5f};
  Engine::Vector2 pos{0, 0};
  Engine::Vector2 size{100, 100};
};

class UiFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Screen::SetSize({750, 1334});
    runtime = std::make_unique<Engine::Runtime>();
    runtime->SetInputSource(&input);
  }
  void TearDown() override {
    runtime.reset();
    Engine::Screen::SetSize(Engine::Screen::kDefaultSize);
  }

  // A root canvas scaled from a 750 × 1334 design, following the width (match 0) by default.
  Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder, float match = 0,
                             Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* object = runtime->CreateObject(name, parent);
    auto* rt = object->AddComponent<Engine::RectTransform>();
    if (parent) rt->Stretch();
    auto* scaler = object->AddComponent<Engine::CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }
  Engine::RectTransform* MakeRect(Engine::SceneObject* parent, const std::string& name, const RectLayout& layout) {
    Engine::SceneObject* object = runtime->CreateObject(name, parent);
    auto* rt = object->AddComponent<Engine::RectTransform>();
    rt->anchorMin = layout.anchorMin;
    rt->anchorMax = layout.anchorMax;
    rt->pivot = layout.pivot;
    rt->anchoredPosition = layout.pos;
    rt->sizeDelta = layout.size;
    return rt;
  }
  // A rectangle with a plain image that catches the pointer.
  Engine::Image* MakeBox(Engine::SceneObject* parent, const std::string& name, Engine::Vector2 pos, Engine::Vector2 size) {
    auto* rt = MakeRect(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size});
    return rt->sceneObject()->AddComponent<Engine::Image>();
  }
  Engine::EventSystem& events() { return Engine::EventSystem::Of(*runtime); }
  // The frame number the next Tick will have.
  long long NextFrame() const { return runtime->frameCount() + 1; }
  void Frames(int n) { runtime->RunFrames(n); }

  std::unique_ptr<Engine::Runtime> runtime;
  Engine::ScriptedInputSource input;
};

// The same, drawn every frame as the window draws it: a camera, the interface overlay and a
// recording renderer the size of the screen.
class DrawnUiFixture : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    runtime->CreateObject("Camera")->AddComponent<Engine::Camera>();
    renderSystem = std::make_unique<Engine::RenderSystem>(recorder);
    overlay = std::make_unique<Engine::UiOverlay>(*runtime);
    renderSystem->AddOverlay(overlay.get(), 100);
    runtime->SetDrawStep(renderSystem.get());
  }
  void TearDown() override {
    runtime->SetDrawStep(nullptr);
    UiFixture::TearDown();
    overlay.reset();
    renderSystem.reset();
  }

  Engine::RecordingRenderer recorder{Engine::PixelSize{750, 1334}};
  std::unique_ptr<Engine::RenderSystem> renderSystem;
  std::unique_ptr<Engine::UiOverlay> overlay;
};

}  // namespace UiTest
