#pragma once
// One length row of the level editor: the length, count, minimum turns and maximum straight run
// of one LengthConfig of the generator, typed into four integer fields, and a remove button.
//
// A field whose text is not a whole number keeps the row's last valid value for that field; the
// editor's status line says so when the edit ends. Valid values are raised to their minimum
// (length 2, count 1, turns 1, run 1).
#include <string>

#include "ArrowCore/LengthConfig.h"
#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"

namespace Engine {
class Button;
class InputField;
}  // namespace Engine

namespace ArrowCore {

class CanvasLevelEditor;

class UIArrowConfigEntry : public Engine::Component {
public:
  Engine::InputField* lengthInput = nullptr;
  Engine::InputField* countInput = nullptr;
  Engine::InputField* numInput = nullptr;  // minimum number of turns
  Engine::InputField* maxRunInput = nullptr;  // longest straight run
  Engine::Button* removeButton = nullptr;

  // Takes the fields from children named "Length", "Count", "Turns", "MaxRun" and "Remove" when
  // they exist (a copy of a row template finds its own fields this way).
  void BindByName();
  void Initialize(CanvasLevelEditor* editor, int length, int count, int num);
  // The row's setting from its fields, as described above.
  LengthConfig GetConfig();
  // What was wrong with the fields at the last GetConfig, as one sentence; empty when all read.
  const std::string& LastProblem() const { return _problem; }
  void OnRemove();
  CanvasLevelEditor* Editor() const;

  std::string TypeName() const override { return "UIArrowConfigEntry"; }

private:
  // Reads one field into `last` (unchanged when the text is no number); adds to _problem.
  void ReadField(Engine::InputField* input, const char* name, int minimum, int& last);

  Engine::Ref<CanvasLevelEditor> _editor;
  LengthConfig _last{5, 3, 1, 10};
  std::string _problem;
};

}  // namespace ArrowCore
