#pragma once
// The seam between translated texts and whatever draws a text label. A label component of the
// interface toolkit implements ITextLabel (as a second base next to Engine::Component), so that
// game code can find it with GetComponent<Engine::ITextLabel>() and set its text and font size
// without knowing how it is drawn. A rectangle layout that can be rebuilt on demand implements
// ILayoutRebuild the same way.
#include <string>

namespace Engine {

class ITextLabel {
public:
  virtual ~ITextLabel() = default;
  virtual void SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
  virtual int GetFontSize() const = 0;
  virtual void SetFontSize(int size) = 0;
};

class ILayoutRebuild {
public:
  virtual ~ILayoutRebuild() = default;
  // Lays the children out again now rather than at the end of the frame.
  virtual void RebuildLayoutNow() = 0;
};

}  // namespace Engine
