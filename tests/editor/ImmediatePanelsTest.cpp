// The panel registry: panels drawn in the order added, one added while drawing waits for the next
// call, one removed while drawing is not called again; the scripted interface answers once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/imgui/ImmediateUi.h"

namespace {

TEST(ImmediatePanels, AddAndRemoveWhileDrawingTakeEffectSafely) {
  std::vector<std::string> calls;
  int second = 0, added = 0;
  int first = Engine::ImmediatePanels::Add([&](Engine::IImmediateUi&) {
    calls.push_back("first");
    if (!added) added = Engine::ImmediatePanels::Add([&](Engine::IImmediateUi&) { calls.push_back("added"); });
    Engine::ImmediatePanels::Remove(second);
  });
  second = Engine::ImmediatePanels::Add([&](Engine::IImmediateUi&) { calls.push_back("second"); });
  Engine::ScriptedImmediateUi ui;
  Engine::ImmediatePanels::DrawAll(ui);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  Engine::ImmediatePanels::DrawAll(ui);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  Engine::ImmediatePanels::Remove(first);
  Engine::ImmediatePanels::Remove(added);
  EXPECT_EQ(Engine::ImmediatePanels::Count(), 0u);
}

TEST(ImmediatePanels, ScriptedInterfacePressesAndTypesOnce) {
  Engine::ScriptedImmediateUi ui;
  ui.press = {"Go"};
  ui.type["key"] = "typed";
  std::string value = "old";
  EXPECT_FALSE(ui.Button("Other"));
  EXPECT_TRUE(ui.TextField("key", value, 100));
  EXPECT_EQ(value, "typed");
  EXPECT_TRUE(ui.Button("Go"));
  EXPECT_FALSE(ui.Button("Go"));
  EXPECT_FALSE(ui.TextField("key", value, 100));
  EXPECT_EQ(ui.drawn.size(), 5u);
}

}  // namespace
