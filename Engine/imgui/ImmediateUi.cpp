/*
 * Keeps the registered panels in one process-wide list and runs them against whichever
 * IImmediateUi is passed in. Handles count up from 1 and a removed one is not handed out again, so
 * a stale handle matches nothing. The scripted interface records each element first, then looks
 * for a matching answer and uses it up.
 */
#include "Engine/imgui/ImmediateUi.h"

#include <algorithm>

namespace Engine {
namespace {

struct Entry {
  int handle;
  ImmediatePanel panel;
};

// A function-local static is built on first use, so a panel can be added even during another
// file's static initialisation.
std::vector<Entry>& Panels() {
  static std::vector<Entry> panels;
  return panels;
}

std::optional<Rect>& PanelArea() {
  static std::optional<Rect> area;
  return area;
}

int& NextHandle() {
  static int next = 1;
  return next;
}

}  // namespace

int ImmediatePanels::Add(ImmediatePanel panel) {
  int handle = NextHandle()++;
  Panels().push_back({handle, std::move(panel)});
  return handle;
}

void ImmediatePanels::Remove(int handle) {
  auto& panels = Panels();
  panels.erase(std::remove_if(panels.begin(), panels.end(), [handle](const Entry& e) { return e.handle == handle; }), panels.end());
}

size_t ImmediatePanels::Count() { return Panels().size(); }

void ImmediatePanels::SetArea(std::optional<Rect> area) { PanelArea() = area; }

std::optional<Rect> ImmediatePanels::Area() { return PanelArea(); }

void ImmediatePanels::DrawAll(IImmediateUi& ui) {
  // Handles of this call's panels: one added while drawing waits, one removed is skipped.
  std::vector<int> handles;
  for (const Entry& e : Panels()) handles.push_back(e.handle);
  for (int handle : handles) {
    auto& panels = Panels();
    // Searched afresh each time, because the panel that ran before may have changed the vector and
    // invalidated its iterators.
    auto it = std::find_if(panels.begin(), panels.end(), [handle](const Entry& e) { return e.handle == handle; });
    if (it == panels.end()) continue;
    ImmediatePanel panel = it->panel;  // a copy: the panel may remove itself while it runs
    panel(ui);
  }
}

bool ScriptedImmediateUi::TextField(const std::string& id, std::string& value, float width) {
  drawn.push_back({"field", id, width});
  auto it = type.find(id);
  if (it == type.end()) return false;
  value = it->second;
  type.erase(it);
  return true;
}

bool ScriptedImmediateUi::Button(const std::string& label, float height) {
  drawn.push_back({"button", label, height});
  auto it = std::find(press.begin(), press.end(), label);
  if (it == press.end()) return false;
  // Takes out one match only, so a label listed twice is pressed on two draws.
  press.erase(it);
  return true;
}

}  // namespace Engine
