// Component look-up by type and by interface, with the per-type answers it keeps: an interface
// that is not the first base sits away from the component part, and each object must still get its
// own part back.
#include <gtest/gtest.h>

#include "Engine/core/Runtime.h"

using namespace Engine;

namespace {

struct IPinged {
  virtual ~IPinged() = default;
  virtual int Ping() const = 0;
};
struct IOther {
  virtual ~IOther() = default;
  int padding[3] = {};
};

// The interfaces come after other bases, so the IPinged part is not at the Component part's place.
class Pinged : public IOther, public Component, public IPinged {
public:
  explicit Pinged(int value) : _value(value) {}
  int Ping() const override { return _value; }

private:
  int _value;
};
class Plain : public Component {};

}  // namespace

TEST(ComponentLookupTest, InterfacesAwayFromTheComponentPartAreFoundForEveryObject) {
  Runtime runtime;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 4; ++i) {
    SceneObject* o = runtime.CreateObject("o" + std::to_string(i));
    o->AddComponent<Plain>();
    o->AddComponent<Pinged>(i * 10);
    objects.push_back(o);
  }
  for (int round = 0; round < 2; ++round)  // the second round is answered from what was kept
    for (size_t i = 0; i < objects.size(); ++i) {
      IPinged* pinged = objects[i]->GetComponent<IPinged>();
      ASSERT_NE(pinged, nullptr);
      EXPECT_EQ(pinged, dynamic_cast<IPinged*>(objects[i]->GetComponent<Pinged>()));
      EXPECT_EQ(pinged->Ping(), static_cast<int>(i) * 10);
      EXPECT_EQ(objects[i]->GetComponent<IOther>(), dynamic_cast<IOther*>(objects[i]->GetComponent<Pinged>()));
      EXPECT_EQ(objects[i]->GetComponents<IPinged>().size(), 1u);
    }
  EXPECT_EQ(runtime.CreateObject("none")->AddComponent<Plain>()->GetComponent<IPinged>(), nullptr);
}
