// Cost of one frame (Runtime::Tick) for a scene of N objects on the fixed-step clock:
//   BM_FrameUpdates   each object has one component whose Update moves its transform
//   BM_FrameRoutines  each object runs a routine that moves its transform and waits a frame
//   BM_FrameMixedScene  trees of objects, most components without an Update, some branches off
// The scene is built and one frame is run before timing, so Awake/Start and the routines'
// first step are not counted. Time per iteration is time per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/core/Clock.h"
#include "Engine/core/Component.h"
#include "Engine/core/Routine.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"

namespace {

class Drift : public Engine::Component {
public:
  void Update() override {
    Engine::SceneObject* self = sceneObject();
    self->localPosition.x += 0.5f * runtime().deltaTime();
    self->localRotation += 1.0f;
  }
};

Engine::Routine DriftLoop(Engine::SceneObject* self) {
  while (true) {
    self->localPosition.y += 0.25f;
    co_await Engine::WaitFrame();
  }
}

std::unique_ptr<Engine::Runtime> MakeRuntime() {
  return std::make_unique<Engine::Runtime>(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
}

void ReportScene(benchmark::State& state, Engine::Runtime& runtime, long objects) {
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = static_cast<double>(runtime.ObjectCount());
  state.counters["frames"] = static_cast<double>(runtime.frameCount());
}

void BM_FrameUpdates(benchmark::State& state) {
  const long objects = state.range(0);
  auto runtime = MakeRuntime();
  Engine::SceneObject* first = nullptr;
  for (long i = 0; i < objects; ++i) {
    Engine::SceneObject* object = runtime->CreateObject("Obj" + std::to_string(i));
    object->AddComponent<Drift>();
    if (!first) first = object;
  }
  runtime->Tick();  // Start runs here
  const float before = first->localRotation;
  for (auto _ : state) runtime->Tick();
  // Every frame must have updated every object once (whole degrees stay exact in a float here).
  if (first->localRotation - before != static_cast<float>(state.iterations()))
    state.SkipWithError("Update did not run once per frame");
  ReportScene(state, *runtime, objects);
}
BENCHMARK(BM_FrameUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameRoutines(benchmark::State& state) {
  const long objects = state.range(0);
  auto runtime = MakeRuntime();
  Engine::SceneObject* first = nullptr;
  for (long i = 0; i < objects; ++i) {
    Engine::SceneObject* object = runtime->CreateObject("Obj" + std::to_string(i));
    object->StartRoutine(DriftLoop(object));
    if (!first) first = object;
  }
  runtime->Tick();
  const float before = first->localPosition.y;
  for (auto _ : state) runtime->Tick();
  // Every frame must have resumed every routine once.
  if (runtime->RunningRoutineCount() != static_cast<size_t>(objects) ||
      first->localPosition.y - before != 0.25f * static_cast<float>(state.iterations()))
    state.SkipWithError("routines did not resume once per frame");
  ReportScene(state, *runtime, objects);
}
BENCHMARK(BM_FrameRoutines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene shaped like the game's: objects in trees five deep, each with a transform-like
// component and a drawing-like one that have no Update, one in four with an Update of its own,
// and one branch in four switched off. Time per iteration is time per frame.
class Passive : public Engine::Component {
public:
  float value = 0;
};

void BM_FrameMixedScene(benchmark::State& state) {
  const long objects = state.range(0);
  auto runtime = MakeRuntime();
  std::vector<Engine::SceneObject*> made;
  long updating = 0;
  for (long i = 0; i < objects; ++i) {
    // Every fifth object is a root; the others hang under the object made just before.
    Engine::SceneObject* parent = i % 5 == 0 ? nullptr : made.back();
    Engine::SceneObject* object = runtime->CreateObject("Obj" + std::to_string(i), parent);
    object->AddComponent<Passive>();
    object->AddComponent<Passive>();
    if (i % 4 == 0) {
      object->AddComponent<Drift>();
      ++updating;
    }
    made.push_back(object);
  }
  for (long i = 0; i < objects; i += 20) made[static_cast<size_t>(i) + 1 < made.size() ? i + 1 : i]->SetActive(false);
  runtime->Tick();
  for (auto _ : state) runtime->Tick();
  state.SetItemsProcessed(state.iterations() * objects);
  state.counters["objects"] = static_cast<double>(runtime->ObjectCount());
  state.counters["updating"] = static_cast<double>(updating);
}
BENCHMARK(BM_FrameMixedScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
