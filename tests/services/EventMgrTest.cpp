/*
 * Checks an event bus that keeps a list of listeners for each event name and calls them in the
 * order they were added. Dispatch is synchronous: listeners run inside the call, may dispatch
 * further events, and pass their exceptions on to the caller. A handler has to be kept in a
 * variable if it is to be removed later, since removal is given the handler again. The bus is
 * created and ended with the fixture, so listeners do not carry over from test to test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Mgr/EventMgr.h"

using namespace Core::Mgr;

namespace {

struct EventMgrTest : ::testing::Test {
  EventMgr* bus = EventMgr::Create();
  std::vector<std::string> calls;
  // The handler copies the name but points to this fixture, so it must not be called after the
  // test has ended.
  EventHandler Named(const std::string& name) {
    return EventHandler([this, name](const UEvent&) { calls.push_back(name); });
  }
  // The body runs before the members are destroyed, so the list of calls still exists while the
  // bus is ended.
  ~EventMgrTest() override { EventMgr::Terminate(); }
};

TEST_F(EventMgrTest, DispatchWithoutEntryDoesNothing) {
  EXPECT_FALSE(bus->HasListener(EventName::ShowGuide));
  bus->DispatchEvent(EventName::ShowGuide, {true});
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, RemovalKeepsTheEntry) {
  auto a = Named("A"), b = Named("B");
  bus->AddEventListener(EventName::RefreshEnergy, a);
  bus->AddEventListener(EventName::RefreshEnergy, b);
  bus->RemoveEventListener(EventName::RefreshEnergy, a);
  bus->DispatchEvent(EventName::RefreshEnergy);
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
  EXPECT_TRUE(bus->HasListener(EventName::RefreshEnergy));
  bus->RemoveEventListener(EventName::RefreshEnergy, b);
  // HasListener tells whether the event has an entry, not whether a dispatch would call anything:
  // it stays true with both listeners gone.
  EXPECT_TRUE(bus->HasListener(EventName::RefreshEnergy));
  calls.clear();
  bus->DispatchEvent(EventName::RefreshEnergy);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, SameCallbackTwiceIsCalledTwiceAndRemovedOneAtATime) {
  auto a = Named("A");
  bus->AddEventListener(EventName::OPENUI, a);
  bus->AddEventListener(EventName::OPENUI, a);
  bus->DispatchEvent(EventName::OPENUI);
  EXPECT_EQ(calls.size(), 2u);
  // Takes out a single registration, so a listener added twice has to be removed twice.
  bus->RemoveEventListener(EventName::OPENUI, a);
  calls.clear();
  bus->DispatchEvent(EventName::OPENUI);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventMgrTest, ChangesDuringDispatchApplyFromTheNextOne) {
  // Declared before it is assigned so that the lambda can capture it by reference and remove
  // itself. It has to outlive both dispatches.
  EventHandler self;
  auto late = Named("late");
  self = EventHandler([&](const UEvent&) {
    calls.push_back("self");
    bus->RemoveEventListener(EventName::ShowGuide, self);
    bus->AddEventListener(EventName::ShowGuide, late);
  });
  bus->AddEventListener(EventName::ShowGuide, self);
  bus->AddEventListener(EventName::ShowGuide, Named("other"));
  bus->DispatchEvent(EventName::ShowGuide);
  // The running dispatch works from the listeners it started with: "late" is not called yet, and
  // "other" is not skipped although the entry before it was removed.
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
  calls.clear();
  bus->DispatchEvent(EventName::ShowGuide);
  EXPECT_EQ(calls, (std::vector<std::string>{"other", "late"}));
}

TEST_F(EventMgrTest, ParametersTargetAndReentrantDispatch) {
  std::vector<std::string> order;
  bus->AddEventListener(EventName::ShowGuide, EventHandler([&](const UEvent& e) {
                          ASSERT_EQ(e.eventParams.size(), 1u);
                          // any_cast needs the exact type that was sent and throws on any other,
                          // so sender and listener must agree on bool.
                          EXPECT_TRUE(std::any_cast<bool>(e.eventParams[0]));
                          ASSERT_EQ(e.target.size(), 1u);
                          EXPECT_EQ(std::any_cast<EventMgr*>(e.target[0]), bus);
                          order.push_back("outer start");
                          // Returns after the inner listener has finished, which puts "inner"
                          // between the two outer entries.
                          bus->DispatchEvent(EventName::RefreshDragSpeed);
                          order.push_back("outer end");
                        }));
  bus->AddEventListener(EventName::RefreshDragSpeed,
                        EventHandler([&](const UEvent&) { order.push_back("inner"); }));
  bus->DispatchEvent(EventName::ShowGuide, {true});
  EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner", "outer end"}));
}

TEST_F(EventMgrTest, ExceptionEndsTheDelivery) {
  bus->AddEventListener(EventName::CLOSEUI, EventHandler([](const UEvent&) { throw std::runtime_error("x"); }));
  bus->AddEventListener(EventName::CLOSEUI, Named("after"));
  // The exception leaves through DispatchEvent itself, so the second listener is not reached.
  EXPECT_THROW(bus->DispatchEvent(EventName::CLOSEUI), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST(EventNameTest, EnumeratorNames) {
  EXPECT_EQ(EventNameText(EventName::REFRESHLANGUAGE), "REFRESHLANGUAGE");
  EXPECT_EQ(EventNameText(EventName::RefreshEnergyTime), "RefreshEnergyTime");
  // Pins the number as well as the name, so a change that shifts the enumerators shows up here.
  EXPECT_EQ(static_cast<int>(EventName::ShowGuide), 7);
}

}  // namespace
