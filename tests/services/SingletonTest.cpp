/*
 * Checks the life of singletons in two forms: a plain one that lives from Create to Terminate, and
 * scene-bound ones that are components of an object in the running engine. Create either finds the
 * registered instance or makes one, and initialisation happens once, whichever of Create, Init or
 * the object's start comes first. The registered instance is shared by the whole process, so each
 * test has to end its own through Terminate, a scene load or the end of its runtime.
 */
#include <gtest/gtest.h>

#include "Core/Base/Singleton.h"
#include "Engine/core/Log.h"

using namespace Core::Base;

namespace {

struct Plain : Singleton<Plain> {
  int inits = 0, terminates = 0;
  void OnInit() override { ++inits; }
  void OnTerminate() override { ++terminates; }
};

TEST(SingletonTest, PlainCreateIsIdempotentAndTerminateEnds) {
  // Holds only while no earlier test has left a Plain instance behind.
  EXPECT_EQ(Plain::Instance(), nullptr);
  Plain* a = Plain::Create();
  Plain* b = Plain::Create();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->inits, 1);
  EXPECT_TRUE(a->Initialized());
  a->Init();
  EXPECT_EQ(a->inits, 1);
  Plain::Terminate();
  EXPECT_EQ(Plain::Instance(), nullptr);
}

struct Service : StageAllSceneSingletonVisible<Service> {
  int inits = 0;
  void OnInit() override { ++inits; }
};

TEST(SingletonTest, SceneBoundCreateMakesAKeptVisibleObjectNamedAfterTheType) {
  Engine::Runtime rt;
  EXPECT_EQ(Service::Instance(), nullptr);
  Service* s = Service::Create();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Service::Create(), s);
  EXPECT_EQ(s->inits, 1);
  EXPECT_EQ(s->sceneObject()->GetName(), "(anonymous namespace)::Service");
  EXPECT_EQ(s->sceneObject()->hideFlags, 0);
  EXPECT_TRUE(rt.IsKeptAcrossScenes(s->sceneObject()));
  rt.RegisterScene("Main", [](Engine::Runtime&) {});
  rt.LoadScene("Main");
  rt.RunFrames(2);
  EXPECT_EQ(Service::Instance(), s);
  EXPECT_EQ(s->inits, 1);  // starting its object does not initialise twice
}

TEST(SingletonTest, SceneBoundInstanceEndsWithItsRuntime) {
  {
    Engine::Runtime rt;
    // The pointer is not kept, because the instance is gone once the inner block destroys the
    // runtime.
    Service::Create();
  }
  EXPECT_EQ(Service::Instance(), nullptr);
}

TEST(SingletonTest, PlacedInstanceIsFoundAndInitialisesOnceWhenItsObjectStarts) {
  Engine::Runtime rt;
  auto* placed = rt.CreateObject("placed")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), placed);  // registered when its object was created
  Service* found = Service::Create();
  EXPECT_EQ(found, placed);
  EXPECT_EQ(placed->inits, 0);  // found, not initialised by Create
  rt.Tick();
  EXPECT_EQ(placed->inits, 1);
  rt.Tick();
  EXPECT_EQ(placed->inits, 1);
}

TEST(SingletonTest, SecondPlacedCopyInitialisesTheRegisteredInstance) {
  Engine::Runtime rt;
  auto* first = rt.CreateObject("first")->AddComponent<Service>();
  auto* second = rt.CreateObject("second")->AddComponent<Service>();
  // Both objects start in this tick, yet the start of the second one leads to the registered first
  // instance, whose single initialisation is not repeated.
  rt.Tick();
  EXPECT_EQ(Service::Instance(), first);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(second->inits, 0);
}

struct SceneOnly : StageSingleton<SceneOnly> {
  int terminates = 0;
  // Static, because the instance no longer exists when the test reads the count.
  static inline int terminatedTotal = 0;
  void OnTerminate() override { ++terminatedTotal; }
};

TEST(SingletonTest, SceneOnlyVariantEndsWithTheScene) {
  Engine::Runtime rt;
  rt.RegisterScene("Next", [](Engine::Runtime&) {});
  // The total outlives the instances, so it is cleared to make the later check independent of
  // earlier runs.
  SceneOnly::terminatedTotal = 0;
  SceneOnly* s = SceneOnly::Create();
  EXPECT_FALSE(rt.IsKeptAcrossScenes(s->sceneObject()));
  rt.LoadScene("Next");
  rt.Tick();
  EXPECT_EQ(SceneOnly::Instance(), nullptr);
  EXPECT_EQ(SceneOnly::terminatedTotal, 1);
}

}  // namespace
