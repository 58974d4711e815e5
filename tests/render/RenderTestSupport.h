#pragma once
// A runtime drawing into the recording renderer through a render system, with a camera at the
// origin: 1000 × 2000 pixels, orthographic size 5, so 200 pixels to a world unit.
#include <gtest/gtest.h>

#include "Engine/core/Runtime.h"
#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/render/Screen.h"

struct RecordedFrameTest : ::testing::Test {
  Engine::RecordingRenderer recorder{{1000, 2000}};
  Engine::RenderSystem renderSystem{recorder};
  Engine::Runtime runtime;
  Engine::Camera* camera = nullptr;

  RecordedFrameTest() {
    runtime.SetDrawStep(&renderSystem);
    camera = runtime.CreateObject("Camera")->AddComponent<Engine::Camera>();
    Engine::Screen::SetSize({1000, 2000});
  }
  ~RecordedFrameTest() override { Engine::Screen::SetSize(Engine::Screen::kDefaultSize); }

  // Draws recorded for the object named `name`, in draw order.
  std::vector<Engine::DrawRecord> DrawsOf(const std::string& name) const {
    std::vector<Engine::DrawRecord> out;
    Engine::SceneObject* object = runtime.FindObject(name);
    for (auto& d : recorder.draws())
      if (object && d.tag.objectId == object->Id()) out.push_back(d);
    return out;
  }
  // Names of the objects in the order they drew.
  std::vector<std::string> DrawOrder() const {
    std::vector<std::string> names;
    for (auto& d : recorder.draws())
      for (auto* root : runtime.RootObjects())
        if (auto* object = FindById(root, d.tag.objectId)) names.push_back(object->GetName());
    return names;
  }
  static Engine::SceneObject* FindById(Engine::SceneObject* object, unsigned long long id) {
    if (object->Id() == id) return object;
    for (auto* child : object->Children())
      if (auto* found = FindById(child, id)) return found;
    return nullptr;
  }
};

inline void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
