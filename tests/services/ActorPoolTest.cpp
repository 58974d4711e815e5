/*
 * Drives the pool manager and its pools through a simulated runtime, so lifetimes are measured in
 * frames and not in real time. A test makes a pool from a template object and takes copies out
 * with a lifetime in seconds. A copy comes back by hand or when its lifetime runs out, and then
 * waits in the pool's queue for reuse. The manager is reached through static Create and Terminate
 * calls, which the fixture pairs around each test. A destroyed object is only marked at first and
 * goes with the next tick, so tests tick before they expect a reference to be empty.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Core/Base/ActorPoolInfo.h"
#include "Core/Mgr/ActorPoolManager.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

using Core::Base::ActorPoolInfo;
using Core::Base::BaseActorPool;
using Core::Mgr::ActorPoolManager;
using Core::Mgr::ActorPoolName;
using Engine::SceneObject;

namespace {

// A fresh runtime (60 frames a second), a template "Coin" and the manager, ended afterwards.
class ActorPoolTest : public testing::Test {
protected:
  void SetUp() override {
    mold = rt.CreateObject("Coin");
    // Set by hand so that the test of handed-out copies can check that the scale is carried over
    // from the template.
    mold->localScale = Engine::Vector3{2, 2, 2};
    manager = ActorPoolManager::Create();
  }
  // Runs before the fixture's members are destroyed, so the manager ends while the runtime still
  // exists. One test has already called Terminate by then, so a second call has to be harmless.
  void TearDown() override { ActorPoolManager::Terminate(); }
  // Asks for the same name and template each time, so a second call in one test gets the existing
  // pool and its maxNum is ignored: after GoldPool(4), GoldPool(99) still has a limit of 4.
  BaseActorPool* GoldPool(int maxNum = 10) { return manager->CreatActorPool(ActorPoolName::Gold, maxNum, mold); }
  // Looks at the object's own switch alone, so a copy switched off by hand passes too, although no
  // pool has queued it. IdleCount tells the two cases apart.
  bool Idle(SceneObject* o) const { return !o->activeSelf(); }

  Engine::Runtime rt;
  SceneObject* mold = nullptr;
  ActorPoolManager* manager = nullptr;
};

TEST_F(ActorPoolTest, CreatingAPoolHangsItsObjectUnderTheManagerAndParksTheTemplate) {
  EXPECT_EQ(ActorPoolName::Gold, "Gold");
  EXPECT_FALSE(manager->hasActorPool("Gold"));
  BaseActorPool* pool = GoldPool(4);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(manager->hasActorPool("Gold"));
  EXPECT_EQ(GoldPool(99), pool);  // existing pool returned as it is
  EXPECT_EQ(pool->MaxCount(), 4);
  SceneObject* holder = manager->ParentTrans();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetName(), "ActorPoolManager");
  EXPECT_TRUE(rt.IsKeptAcrossScenes(holder));
  ASSERT_NE(pool->Trans(), nullptr);
  EXPECT_EQ(pool->Trans()->GetName(), "Gold");
  EXPECT_EQ(pool->Trans()->Parent(), holder);
  EXPECT_EQ(mold->Parent(), pool->Trans());
  EXPECT_FALSE(mold->activeSelf());
}

TEST_F(ActorPoolTest, PoolOfAnotherClassUnderAnExistingNameIsRefused) {
  // Adds nothing to the base class, so the refusal below can rest on the type alone.
  struct SpecialPool : BaseActorPool {};
  GoldPool();
  Engine::LogCapture log;
  EXPECT_EQ(manager->CreatActorPool<SpecialPool>("Gold", 3, mold), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ActorPoolManager: pool Gold exists with another class"));
  auto* special = manager->CreatActorPool<SpecialPool>("Special", 3, rt.CreateObject("Gem"));
  // The null template does not matter here, because the existing pool of the same class is
  // returned before a new one is needed.
  EXPECT_EQ(manager->CreatActorPool<SpecialPool>("Special", 3, nullptr), special);
}

TEST_F(ActorPoolTest, GetHandsOutSwitchedOnCopiesAndRefusesNegativeLifetimes) {
  GoldPool();
  EXPECT_EQ(manager->GetActor("Gold", -1), nullptr);
  EXPECT_EQ(manager->GetActor("Silver", 0), nullptr);  // no such pool
  SceneObject* a = manager->GetActor("Gold", 0);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, mold);
  EXPECT_EQ(a->GetName(), "Coin");
  EXPECT_EQ(a->localScale, mold->localScale);
  // This depends on the parents as well, so a copy hanging under a switched-off object would fail
  // here.
  EXPECT_TRUE(a->activeInHierarchy());
  auto* info = a->GetComponent<ActorPoolInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->poolName, "Gold");
  EXPECT_EQ(info->lifetime, 0);
  // A lifetime of 0 never sends it back by itself.
  rt.RunFrames(600);
  EXPECT_TRUE(a->activeSelf());
  // The first copy is still out, so the pool has to make another one.
  EXPECT_NE(manager->GetActor("Gold", 0), a);
}

TEST_F(ActorPoolTest, ReturnedCopiesAreReusedOldestFirst) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(0);
  SceneObject* b = pool->Get(0);
  b->SetParent(nullptr);  // the caller may move it anywhere
  manager->RemoveActor("Gold", a);
  manager->RemoveActor("Gold", b);
  manager->RemoveActor("Silver", a);  // no such pool: nothing
  EXPECT_EQ(pool->IdleCount(), 2u);
  EXPECT_TRUE(Idle(a));
  // Returning a copy hangs it back under the pool's object, whatever parent the caller gave it.
  EXPECT_EQ(b->Parent(), pool->Trans());
  EXPECT_EQ(pool->Get(0), a);
  EXPECT_EQ(pool->Get(0), b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool->IdleCount(), 0u);
}

TEST_F(ActorPoolTest, TwelveReturnedWithLimitTenKeepElevenAndDestroyTheTwelfth) {
  BaseActorPool* pool = GoldPool(10);
  std::vector<SceneObject*> copies;
  for (int i = 0; i < 12; ++i) copies.push_back(pool->Get(0));
  EXPECT_EQ(std::set<SceneObject*>(copies.begin(), copies.end()).size(), 12u);
  // The reference can still be asked about the object after its destruction, which a raw pointer
  // cannot.
  auto last = copies.back()->SelfRef();
  for (auto* c : copies) pool->Remove(c);
  // One more than the limit is kept: with 10 waiting the eleventh copy is still taken, and with 11
  // waiting the twelfth is destroyed.
  EXPECT_EQ(pool->IdleCount(), 11u);
  EXPECT_TRUE(last->IsDestroyed());
  rt.Tick();
  EXPECT_FALSE(last);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(pool->Get(0), copies[i]);
}

TEST_F(ActorPoolTest, SameCopyReturnedTwiceIsQueuedOnce) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(0);
  pool->Remove(a);
  pool->Remove(a);
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(pool->Get(0), a);
  // Had the second Remove queued the copy again, this call would hand one object to two users.
  EXPECT_NE(pool->Get(0), a);
}

TEST_F(ActorPoolTest, LifetimeIsFixedTheFirstTimeTheCopyIsSwitchedOn) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(2);
  // Two seconds at 60 frames are 120 frames, so 119 leave the copy out and the next tick sends it
  // back.
  rt.RunFrames(119);
  EXPECT_TRUE(a->activeSelf());
  rt.Tick();  // two seconds after it was switched on
  EXPECT_TRUE(Idle(a));
  EXPECT_EQ(pool->IdleCount(), 1u);

  EXPECT_EQ(pool->Get(5), a);
  // The field takes the new value, but the wait set at the first start stays: the copy goes back
  // after 120 frames, not 300.
  EXPECT_EQ(a->GetComponent<ActorPoolInfo>()->lifetime, 5);
  rt.RunFrames(119);
  EXPECT_TRUE(a->activeSelf());
  rt.Tick();  // still two seconds, not five
  EXPECT_TRUE(Idle(a));
}

TEST_F(ActorPoolTest, FirstLifetimeAfterAnUntimedStartFixesTheWait) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(0);
  pool->Remove(a);
  // The untimed start with 0 did not fix a wait, so the 3 given here does: 3 times 60 is 180
  // frames, run below as 179 and one tick.
  EXPECT_EQ(pool->Get(3), a);
  rt.RunFrames(179);
  EXPECT_TRUE(a->activeSelf());  // not sent back on the next frame
  rt.Tick();
  EXPECT_TRUE(Idle(a));
  EXPECT_EQ(a->GetComponent<ActorPoolInfo>()->WaitTime(), 3.0);
}

TEST_F(ActorPoolTest, SwitchingACopyOffCancelsItsReturn) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(1);
  rt.RunFrames(30);
  a->SetActive(false);
  // With the 30 frames before, this goes well past the 60 of the lifetime, so a return still
  // pending would have shown up in IdleCount.
  rt.RunFrames(120);
  EXPECT_EQ(pool->IdleCount(), 0u);
}

TEST_F(ActorPoolTest, CopyDestroyedWhileIdleIsSkipped) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(0);
  pool->Remove(a);
  auto gone = a->SelfRef();
  // The queue still holds the copy at this point, so the next Get has to notice the mark and pass
  // over it.
  rt.Destroy(a);
  SceneObject* fresh = pool->Get(0);  // marked for destruction but not yet gone
  EXPECT_NE(fresh, a);
  EXPECT_TRUE(fresh->activeSelf());
  rt.Tick();
  EXPECT_FALSE(gone);
  pool->Remove(fresh);
  EXPECT_EQ(pool->Get(0), fresh);
}

TEST_F(ActorPoolTest, PoolWithoutTemplateAdoptsTheNextReturnedObject) {
  BaseActorPool* pool = GoldPool();
  rt.Destroy(mold);
  rt.Tick();
  Engine::LogCapture log;
  EXPECT_EQ(pool->Get(0), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "BaseActorPool Gold: no template to copy"));
  SceneObject* stray = rt.CreateObject("Nugget");
  pool->Remove(stray);
  EXPECT_EQ(pool->Mold(), stray);
  // Adoption does not take the object out of circulation: it is both the template and the one idle
  // entry. It is handed out here, and the next Get finds the queue empty and copies it.
  EXPECT_EQ(pool->Get(0), stray);
  SceneObject* copy = pool->Get(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "Nugget");
}

TEST_F(ActorPoolTest, ManagerDestroyForgetsPoolsAndDestroysItsObjects) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(0);
  pool->Remove(a);
  auto copy = a->SelfRef();
  // The template hangs under the pool's object, so it is destroyed with the copies and the later
  // pool needs a fresh one.
  auto parked = mold->SelfRef();
  // Unlike Terminate, this leaves the manager itself usable: it answers the calls below and
  // accepts a new pool.
  manager->Destroy();
  EXPECT_FALSE(manager->hasActorPool("Gold"));
  EXPECT_EQ(manager->GetActor("Gold", 0), nullptr);
  rt.Tick();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(parked);
  // A new pool gets a new holder object.
  BaseActorPool* again = manager->CreatActorPool("Gold", 10, rt.CreateObject("Coin"));
  ASSERT_NE(manager->ParentTrans(), nullptr);
  EXPECT_EQ(again->Trans()->Parent(), manager->ParentTrans());
}

TEST_F(ActorPoolTest, LifetimeEndingWithoutAManagerLeavesTheCopyOut) {
  BaseActorPool* pool = GoldPool();
  SceneObject* a = pool->Get(1);
  ActorPoolManager::Terminate();
  manager = nullptr;
  Engine::LogCapture log;
  // The lifetime of one second ends within these 60 frames. The return goes through the manager,
  // and with none there the copy stays switched on and a warning is logged.
  rt.RunFrames(60);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "ActorPoolInfo: no pool manager to take back Coin"));
}

}  // namespace
