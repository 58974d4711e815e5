#pragma once
// Immediate-mode panels: code that wants a small tool panel registers a function that is called
// once per drawn frame with an IImmediateUi and describes the panel from the top left, one call
// per element (spaces, labels, a text field, buttons). A call that returns true reports what the
// user did in that frame (a button pressed, a field edited).
//
// In the window the panels are drawn with Dear ImGui after the interface (ImGuiOverlay.h); game
// code only sees this interface, so it never includes the library. Tests drive a panel through
// ScriptedImmediateUi, which records the calls and presses buttons or types text on request.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/core/Math.h"

namespace Engine {

class IImmediateUi {
public:
  virtual ~IImmediateUi() = default;
  // Empty vertical space, in panel units (pixels).
  virtual void Space(float height) = 0;
  // A line of text; with `width` > 0 it takes exactly that width (for a label before a field).
  virtual void Label(const std::string& text, float width = 0) = 0;
  // A paragraph broken into lines at `wrapWidth`.
  virtual void Note(const std::string& text, float wrapWidth) = 0;
  // Puts the next element on the same line as the previous one.
  virtual void SameLine() = 0;
  // A one-line text field that shows and edits `value`; true in the frame it was changed.
  // `id` tells fields apart; it is not shown.
  virtual bool TextField(const std::string& id, std::string& value, float width) = 0;
  // A button; true in the frame it was pressed. `height` 0: the natural height.
  virtual bool Button(const std::string& label, float height = 0) = 0;
};

using ImmediatePanel = std::function<void(IImmediateUi&)>;

// The panels to draw, in the order they were added. Main thread only.
class ImmediatePanels {
public:
  // Returns a handle for Remove.
  static int Add(ImmediatePanel panel);
  static void Remove(int handle);
  static size_t Count();
  // Calls every panel with `ui`. A panel may add or remove panels while it runs: an added one is
  // drawn from the next call, a removed one is not called again.
  static void DrawAll(IImmediateUi& ui);
  // Where the panels are drawn, in window points (x, y from the top left): they keep to this
  // rectangle, wrap their notes to its width and scroll what does not fit. None (the default):
  // from the top left corner, as large as their content.
  static void SetArea(std::optional<Rect> area);
  static std::optional<Rect> Area();
};

// Records what a panel drew and answers as a user would: a label in `press` is pressed the next
// time its button is drawn (once), and text in `type` replaces a field's value the next time the
// field with that id is drawn (once).
class ScriptedImmediateUi final : public IImmediateUi {
public:
  struct Element {
    std::string kind;  // "space", "label", "note", "sameLine", "field", "button"
    std::string text;  // label text, field id, button label
    float size = 0;    // space height, label or field width, button height
  };
  std::vector<Element> drawn;
  std::vector<std::string> press;
  std::map<std::string, std::string> type;

  void Space(float height) override { drawn.push_back({"space", "", height}); }
  void Label(const std::string& text, float width = 0) override { drawn.push_back({"label", text, width}); }
  void Note(const std::string& text, float wrapWidth) override { drawn.push_back({"note", text, wrapWidth}); }
  void SameLine() override { drawn.push_back({"sameLine", "", 0}); }
  bool TextField(const std::string& id, std::string& value, float width) override;
  bool Button(const std::string& label, float height = 0) override;
};

}  // namespace Engine
