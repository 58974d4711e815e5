#pragma once
// Draws the immediate-mode panels (ImmediateUi.h) in the window with Dear ImGui, on top of the
// interface: add it to the render system as the last overlay. It reads the window's SDL events
// through an event watch, so the frame loop's own input source keeps working unchanged.
//
// Only the window build makes one; without it the panels are simply not drawn (headless runs and
// tests call their panel functions with a ScriptedImmediateUi instead).
#include <memory>
#include <optional>
#include <string_view>

#include "Engine/core/Math.h"

#include "Engine/render/DrawContext.h"

namespace Engine {

class Window;

class ImGuiOverlay final : public IOverlayDrawer {
public:
  // Sets up the library for `window`'s renderer, with the panel font (PanelFont.h): the
  // program's font in the face of the interface language, holding every character the panels
  // show. Only one may exist at a time.
  explicit ImGuiOverlay(Window& window);
  ~ImGuiOverlay() override;
  ImGuiOverlay(const ImGuiOverlay&) = delete;
  ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

  // One library frame: every registered panel, then the draw lists onto the renderer.
  void DrawOverlay(DrawContext& context) override;
  // Where the panels' window was in the last frame, in window points; none when nothing was drawn.
  std::optional<Rect> PanelsRect() const;
  // The right edge of the panels' widest element in the last frame, in window points.
  float PanelsContentRight() const;
  // Whether the panel font holds every character of `utf8`.
  bool ShowsAllOf(std::string_view utf8) const;
  // Whether the pointer is over a panel (so clicks there should not reach the interface below).
  bool WantsMouse() const;
  // Whether a panel holds the keyboard (a text box being edited), as of the last frame drawn: the
  // program hands this to Input::SetKeyCapture so that shortcuts keep out of it.
  bool WantsKeys() const;

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Engine
