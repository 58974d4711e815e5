// The frame's start and update steps walk lists the lifecycle keeps up to date. These tests hold
// them to the rule a walk over every component gives: Start for each component enabled on an
// active object that has not started, then Update for each started one, both in creation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Engine/core/Runtime.h"

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Notes its Start and Update as "<id>.S" / "<id>.U"; runs `onUpdate` (once) in its Update.
class Noting : public Component {
public:
  Noting(Journal* journal, int id) : journal(journal), id(id) {}
  void Start() override { journal->push_back(std::to_string(id) + ".S"); }
  void Update() override {
    journal->push_back(std::to_string(id) + ".U");
    if (auto action = std::exchange(onUpdate, nullptr)) action();
  }
  Journal* journal;
  int id;
  std::function<void()> onUpdate;
};

// Has a Start but no Update of its own: it starts like any component and is never updated.
class StartOnly : public Component {
public:
  StartOnly(Journal* journal, int id) : journal(journal), id(id) {}
  void Start() override { journal->push_back(std::to_string(id) + ".S"); }
  Journal* journal;
  int id;
};

// Random changes between frames, each frame checked against the rule applied to every component
// the test made (in the order it made them).
class FrameListsModel {
public:
  explicit FrameListsModel(uint32_t seed) : _random(seed) {}

  void Run(int frames) {
    for (int i = 0; i < 6; ++i) MakeObject();
    for (int frame = 0; frame < frames; ++frame) {
      int changes = Pick(4);
      for (int i = 0; i < changes; ++i) Change();
      Journal expected = Expected();
      _journal.clear();
      _runtime.Tick();
      ASSERT_EQ(_journal, expected) << "frame " << frame;
      for (const std::string& note : _journal)
        if (note.ends_with(".S")) _started.push_back(std::stoi(note));
    }
  }

private:
  struct Made {
    Ref<Component> component;
    int id;
    bool updates;
  };

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
  SceneObject* AnyObject() {
    std::vector<SceneObject*> live;
    for (auto& ref : _objects)
      if (SceneObject* o = ref.Get(); o && !o->IsDestroyed()) live.push_back(o);
    return live.empty() ? nullptr : live[Pick(static_cast<int>(live.size()))];
  }
  Component* AnyComponent() {
    std::vector<Component*> live;
    for (auto& m : _made)
      if (Component* c = m.component.Get(); c && !c->IsDestroyed()) live.push_back(c);
    return live.empty() ? nullptr : live[Pick(static_cast<int>(live.size()))];
  }
  void AddTo(SceneObject* o) {
    const int id = _nextId++;
    Component* c = Pick(3) == 0 ? static_cast<Component*>(o->AddComponent<StartOnly>(&_journal, id))
                                : o->AddComponent<Noting>(&_journal, id);
    _made.push_back({c->SelfRef(), id, dynamic_cast<Noting*>(c) != nullptr});
  }
  void MakeObject() {
    SceneObject* parent = Pick(3) == 0 ? nullptr : AnyObject();
    SceneObject* o = _runtime.CreateObject("o", parent);
    if (Pick(4) == 0) o->SetActive(false);
    _objects.push_back(o->SelfRef());
    for (int i = Pick(3); i >= 0; --i) AddTo(o);
  }
  // The copy's components are made in tree order: an object's components, then its children's.
  void Renumber(SceneObject* o) {
    _objects.push_back(o->SelfRef());
    for (auto& c : o->Components()) {
      const int id = _nextId++;
      if (auto* n = dynamic_cast<Noting*>(c.get())) n->id = id;
      if (auto* s = dynamic_cast<StartOnly*>(c.get())) s->id = id;
      _made.push_back({c->SelfRef(), id, dynamic_cast<Noting*>(c.get()) != nullptr});
    }
    for (SceneObject* child : o->Children()) Renumber(child);
  }
  // Whether `o` is `top` or below it (a parent change there is refused).
  static bool Under(const SceneObject* o, const SceneObject* top) {
    for (; o; o = o->Parent())
      if (o == top) return true;
    return false;
  }
  void Change() {
    SceneObject* o = AnyObject();
    Component* c = AnyComponent();
    switch (Pick(8)) {
      case 0: MakeObject(); break;
      case 1: if (o) o->SetActive(!o->activeSelf()); break;
      case 2: if (c) c->SetEnabled(!c->enabled()); break;
      case 3:
        if (SceneObject* to = Pick(3) == 0 ? nullptr : AnyObject(); o && !Under(to, o)) o->SetParent(to);
        break;
      case 4: if (o && Pick(3) == 0) _runtime.Destroy(o); break;
      case 5: if (c && Pick(2) == 0) _runtime.Destroy(c); break;
      case 6: if (o) AddTo(o); break;
      case 7:
        if (o && Pick(2) == 0) Renumber(_runtime.Instantiate(*o, o->Parent()));
        break;
    }
  }
  bool Started(int id) const { return std::find(_started.begin(), _started.end(), id) != _started.end(); }
  Journal Expected() const {
    Journal starts, updates;
    for (const Made& m : _made) {
      Component* c = m.component.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      if (!Started(m.id)) starts.push_back(std::to_string(m.id) + ".S");
      if (m.updates) updates.push_back(std::to_string(m.id) + ".U");
    }
    starts.insert(starts.end(), updates.begin(), updates.end());
    return starts;
  }

  std::mt19937 _random;
  Journal _journal;  // outlives the runtime, which still notes nothing on its way down
  Runtime _runtime;
  std::vector<Ref<SceneObject>> _objects;
  std::vector<Made> _made;
  std::vector<int> _started;
  int _nextId = 1;
};

class FrameListsModelTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FrameListsModelTest, StartsAndUpdatesFollowTheRuleAfterRandomChanges) {
  FrameListsModel model(GetParam());
  model.Run(300);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FrameListsModelTest, ::testing::Values(1u, 2u, 3u, 7u, 42u, 1234u));

// Changes made by an Update while the frame's updates run: three started components a, b, c (in
// that order, each on its own object, b and c under one parent), and a change made in a's or
// b's Update.
struct MidFrameCase {
  const char* name;
  int actor;  // 0: a, 1: b
  std::function<void(std::vector<Noting*>&)> setup;  // before the frame
  std::function<void(std::vector<Noting*>&, SceneObject* parent)> change;
  Journal frame;  // the frame in which the change is made
  Journal next;   // the frame after
};

void PrintTo(const MidFrameCase& c, std::ostream* os) { *os << c.name; }

class MidFrameChangeTest : public ::testing::TestWithParam<MidFrameCase> {};

TEST_P(MidFrameChangeTest, LaterComponentsSeeTheChangeInTheSameFrame) {
  const MidFrameCase& c = GetParam();
  Journal journal;
  Runtime runtime;
  SceneObject* parent = runtime.CreateObject("parent");
  std::vector<Noting*> n;
  n.push_back(runtime.CreateObject("a")->AddComponent<Noting>(&journal, 1));
  n.push_back(runtime.CreateObject("b", parent)->AddComponent<Noting>(&journal, 2));
  n.push_back(runtime.CreateObject("c", parent)->AddComponent<Noting>(&journal, 3));
  runtime.Tick();
  if (c.setup) c.setup(n);
  n[c.actor]->onUpdate = [&] { c.change(n, parent); };
  journal.clear();
  runtime.Tick();
  EXPECT_EQ(journal, c.frame);
  journal.clear();
  runtime.Tick();
  EXPECT_EQ(journal, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrameChangeTest,
    ::testing::Values(
        MidFrameCase{"DisablesLater", 0, nullptr, [](auto& n, auto*) { n[2]->SetEnabled(false); },
                     {"1.U", "2.U"}, {"1.U", "2.U"}},
        MidFrameCase{"EnablesLater", 0, [](auto& n) { n[2]->SetEnabled(false); }, [](auto& n, auto*) { n[2]->SetEnabled(true); },
                     {"1.U", "2.U", "3.U"}, {"1.U", "2.U", "3.U"}},
        MidFrameCase{"EnablesEarlier", 1, [](auto& n) { n[0]->SetEnabled(false); }, [](auto& n, auto*) { n[0]->SetEnabled(true); },
                     {"2.U", "3.U"}, {"1.U", "2.U", "3.U"}},
        MidFrameCase{"DeactivatesParentOfLater", 0, nullptr, [](auto&, SceneObject* p) { p->SetActive(false); },
                     {"1.U"}, {"1.U"}},
        MidFrameCase{"DisablesThenEnablesLater", 0, nullptr,
                     [](auto& n, auto*) {
                       n[2]->SetEnabled(false);
                       n[2]->SetEnabled(true);
                     },
                     {"1.U", "2.U", "3.U"}, {"1.U", "2.U", "3.U"}},
        MidFrameCase{"AddsAComponent", 0, nullptr,
                     [](std::vector<Noting*>& n, SceneObject*) { n[0]->sceneObject()->AddComponent<Noting>(n[0]->journal, 4); },
                     {"1.U", "2.U", "3.U"}, {"4.S", "1.U", "2.U", "3.U", "4.U"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameListsTest, OnlyComponentsWithTheirOwnUpdateAreListed) {
  Journal journal;
  Runtime runtime;
  SceneObject* o = runtime.CreateObject("o");
  o->AddComponent<Noting>(&journal, 1);
  o->AddComponent<StartOnly>(&journal, 2);
  EXPECT_EQ(runtime.StartingComponentCount(), 2u);
  runtime.Tick();
  EXPECT_EQ(journal, (Journal{"1.S", "2.S", "1.U"}));
  EXPECT_EQ(runtime.StartingComponentCount(), 0u);
  EXPECT_EQ(runtime.UpdatingComponentCount(), 1u);
  o->SetActive(false);
  EXPECT_EQ(runtime.UpdatingComponentCount(), 0u);
}

}  // namespace
