/*
 * Drives a Runtime frame by frame and checks which component callbacks it makes, in what order,
 * and when deferred work such as destruction and scene loads takes effect. Recorder components
 * append to one journal owned by the fixture, and a test compares the whole journal with the
 * expected list, so a missing, extra or misplaced callback fails it. Tests clear the journal
 * between phases so that a list covers only the steps since then. Timers and transforms are
 * checked by call counts and coordinates instead. GoogleTest builds a new fixture for each test,
 * so no objects or journal entries carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/core/Runtime.h"

using namespace Engine;

namespace {

// Writes each callback it receives into a shared journal as "<tag>.<callback>".
class Recorder : public Component {
public:
  // The journal is borrowed, so it must outlive the component; the tag tells several recorders
  // apart in one journal.
  Recorder(std::vector<std::string>* journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

private:
  void Note(const char* what) { _journal->push_back(_tag + "." + what); }
  std::vector<std::string>* _journal;
  std::string _tag;
};

struct LifecycleTest : ::testing::Test {
  // The journal outlives the runtime: tearing the runtime down still writes OnDisable/OnDestroy.
  std::vector<std::string> journal;
  // Members are destroyed in reverse order of declaration, so this must stay below the journal its
  // components write to.
  Runtime runtime;
  // On an active object Awake and OnEnable are already in the journal when this returns; under an
  // inactive parent they wait for activation.
  Recorder* Add(SceneObject* o, const std::string& tag) { return o->AddComponent<Recorder>(&journal, tag); }
};

TEST_F(LifecycleTest, CallbacksRunInDocumentedOrder) {
  auto* a = runtime.CreateObject("a");
  Add(a, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  journal.clear();

  // Two frames are needed to show that Start comes once, before the first Update, and is not
  // repeated.
  runtime.Tick();
  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
  journal.clear();

  // Pause, resume and quit reach the component inside these calls, whereas Destroy adds nothing
  // until the next Tick; the journal is therefore checked before and after that Tick.
  runtime.SendApplicationPause(true);
  runtime.SendApplicationPause(false);
  runtime.SendApplicationQuit();
  runtime.Destroy(a);
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
  runtime.Tick();
  // Marked for destruction: no more Update, but the object goes only at the end of the frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, UpdatesFollowComponentCreationOrder) {
  auto* first = runtime.CreateObject("first");
  auto* second = runtime.CreateObject("second");
  // The components are added across the two objects in turn, so the expected s1, f1, s2 differs
  // both from object creation order (f1 first) and from grouping by object (s1, s2, f1).
  Add(second, "s1");
  Add(first, "f1");
  Add(second, "s2");
  // This frame uses up the Start calls, leaving only Update entries for the one that is checked.
  runtime.Tick();
  journal.clear();
  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"s1.Update", "f1.Update", "s2.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* parent = runtime.CreateObject("parent");
  // Switched off before the child exists, so the child is inactive through its parent alone and
  // its component gets no Awake when added.
  parent->SetActive(false);
  auto* child = runtime.CreateObject("child", parent);
  Add(child, "c");
  runtime.Tick();
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  journal.clear();
  parent->SetActive(false);
  child->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
  EXPECT_EQ(journal, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  auto* parent = runtime.CreateObject("parent");
  auto* child = runtime.CreateObject("child", parent);
  Add(parent, "p");
  Add(child, "c");
  // These references turn false once their objects are gone, while the raw pointers would dangle
  // after the destroying frame.
  Ref<SceneObject> parentRef = parent->SelfRef();
  Ref<SceneObject> childRef = child->SelfRef();
  runtime.Tick();
  journal.clear();

  // Destroyed during the per-frame step: later Updates of that frame still see a live object
  // reference, but it is marked and its Update no longer runs.
  class Killer : public Component {
  public:
    explicit Killer(SceneObject* target) : _target(target) {}
    void Update() override {
      runtime().Destroy(_target);
      // Destroy only marks the target, so the line after it may still use the pointer.
      stillThere = _target->SelfRef() != nullptr;
    }
    SceneObject* _target;
    bool stillThere = false;
  };
  // Created last, so its Update follows those of p and c; that is why both still appear in the
  // journal for this frame.
  auto* killer = runtime.CreateObject("killer")->AddComponent<Killer>(parent);
  runtime.Tick();
  EXPECT_TRUE(killer->stillThere);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The whole tree is disabled before the first OnDestroy, parent ahead of child in both passes.
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Update", "c.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                               "c.OnDestroy"}));
  // Only the killer's own object is left.
  EXPECT_EQ(runtime.ObjectCount(), 1u);
}

TEST_F(LifecycleTest, ComponentRemovalAndEnableToggle) {
  auto* o = runtime.CreateObject("o");
  auto* r = Add(o, "r");
  runtime.Tick();
  journal.clear();
  // Switching off and on calls OnDisable and OnEnable but not Awake or Start again. The frame in
  // between adds no Update, nor does the last one, since the component is marked by then.
  r->SetEnabled(false);
  runtime.Tick();
  r->SetEnabled(true);
  runtime.Destroy(r);
  runtime.Tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(runtime.FindObject("o"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesComponentsAndChildrenThenWakesTheTree) {
  // Awake notes the first child's name, which shows whether children were in place when it ran. On
  // the source it ran inside AddComponent, before "kid" existed, so "kid" in the copy can only
  // come from the copy's own Awake.
  struct Value : Component {
    int value = 0;
    std::string seenChild;
    void Awake() override { seenChild = sceneObject()->ChildCount() ? sceneObject()->GetChild(0)->GetName() : ""; }
  };
  auto* source = runtime.CreateObject("source");
  source->localPosition = {1, 2, 0};
  source->AddComponent<Value>()->value = 7;
  runtime.CreateObject("kid", source);
  auto* copy = runtime.Instantiate(*source);
  ASSERT_NE(copy, source);
  EXPECT_EQ(copy->GetName(), "source");
  EXPECT_EQ(copy->localPosition, (Vector3{1, 2, 0}));
  ASSERT_NE(copy->GetComponent<Value>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Value>()->value, 7);
  EXPECT_EQ(copy->GetComponent<Value>()->seenChild, "kid");
  // The child is duplicated too, not shared between the two trees.
  EXPECT_NE(copy->Find("kid"), source->Find("kid"));
}

TEST_F(LifecycleTest, ScenesReplaceEverythingButKeptObjects) {
  int built = 0;
  runtime.RegisterScene("Main", [&](Runtime& rt) {
    ++built;
    rt.CreateObject("fromMain");
  });
  auto* kept = runtime.CreateObject("kept");
  auto* keptChild = runtime.CreateObject("keptChild", kept);
  runtime.DontDestroyOnLoad(keptChild);  // keeps its root, with everything under it
  auto* dropped = runtime.CreateObject("dropped");
  Add(dropped, "d");
  bool loaded = false;
  // The load is only requested here; both the scene builder and this completion callback run
  // during the next Tick.
  runtime.LoadScene("Main", [&] { loaded = true; });
  EXPECT_EQ(built, 0);  // not inside the call
  journal.clear();
  runtime.Tick();
  EXPECT_EQ(built, 1);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(runtime.ActiveSceneName(), "Main");
  EXPECT_NE(runtime.FindObject("kept"), nullptr);
  EXPECT_NE(runtime.FindObject("keptChild"), nullptr);
  EXPECT_EQ(runtime.FindObject("dropped"), nullptr);
  EXPECT_NE(runtime.FindObject("fromMain"), nullptr);
  // The outgoing scene still gets its full frame, Start and Update included, before its objects
  // are torn down.
  EXPECT_EQ(journal, (std::vector<std::string>{"d.Start", "d.Update", "d.OnDisable", "d.OnDestroy"}));
}

TEST_F(LifecycleTest, RepeatingCallRunsAtItsPeriodWhileActive) {
  auto* o = runtime.CreateObject("o");
  int calls = 0;
  // First call after 0.5 s, then every 0.25 s: at 60 frames per second that is frame 30, then
  // frame 45.
  o->InvokeRepeating("tick", [&] { ++calls; }, 0.5, 0.25);
  runtime.RunFrames(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(calls, 0);
  runtime.RunFrames(1);
  EXPECT_EQ(calls, 1);
  runtime.RunFrames(15);
  EXPECT_EQ(calls, 2);
  o->SetActive(false);
  runtime.RunFrames(60);
  EXPECT_EQ(calls, 2);
  o->SetActive(true);
  o->CancelInvoke("tick");
  runtime.RunFrames(60);
  EXPECT_FALSE(o->IsInvoking("tick"));
  // The bound leaves room for one more call around reactivation, but not for the four that 60
  // frames (1 s) would bring if the cancel had no effect.
  EXPECT_LE(calls, 3);
}

TEST_F(LifecycleTest, TransformComposesThroughParents) {
  auto* parent = runtime.CreateObject("p");
  parent->localPosition = {10, 0, 0};
  parent->localScale = {2, 2, 1};
  parent->localRotation = 90;
  auto* child = runtime.CreateObject("c", parent);
  // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by 10 to (10, 2).
  child->localPosition = {1, 0, 0};
  Vector3 world = child->Position();
  EXPECT_NEAR(world.x, 10, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  // Takes a world position, so the parent's transform has to be undone: the local position becomes
  // (0, 5), which doubles to (0, 10), turns to (-10, 0) and moves to the origin.
  child->SetPosition({0, 0, 0});
  EXPECT_NEAR(child->Position().x, 0, 1e-5);
  EXPECT_NEAR(child->Position().y, 0, 1e-5);
}

}  // namespace
