/*
 * Turns the text of one row into a LengthConfig, with `_last` holding the values that stand in for
 * unreadable text. The field pointers must be set, usually by BindByName, before Initialize, which
 * fills and listens to only those it finds. GetConfig then rereads the fields and rebuilds
 * `_problem`, and the listener for a finished edit shows that text in the editor's status line.
 */
#include "Editors/UIArrowConfigEntry.h"

#include <algorithm>

#include "Editors/CanvasLevelEditor.h"
#include "Editors/EditorNumbers.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Selectable.h"

namespace ArrowCore {

void UIArrowConfigEntry::BindByName() {
  Engine::SceneObject* self = sceneObject();
  if (!self) return;
  auto find = [self](const char* name) -> Engine::SceneObject* { return self->Find(name); };
  if (auto* o = find("Length")) lengthInput = o->GetComponent<Engine::InputField>();
  if (auto* o = find("Count")) countInput = o->GetComponent<Engine::InputField>();
  if (auto* o = find("Turns")) numInput = o->GetComponent<Engine::InputField>();
  if (auto* o = find("MaxRun")) maxRunInput = o->GetComponent<Engine::InputField>();
  if (auto* o = find("Remove")) removeButton = o->GetComponent<Engine::Button>();
}

void UIArrowConfigEntry::Initialize(CanvasLevelEditor* editor, int length, int count, int num) {
  _editor = editor ? editor->RefAs<CanvasLevelEditor>() : Engine::Ref<CanvasLevelEditor>();
  // The stored values are raised to their minimums while the fields show the arguments as given: a
  // length of 1 is displayed as 1 but held as 2. The longest run has no argument and starts at 10.
  _last = LengthConfig{std::max(2, length), std::max(1, count), std::max(1, num), 10};
  if (lengthInput) lengthInput->SetTextWithoutNotify(std::to_string(length));
  if (countInput) countInput->SetTextWithoutNotify(std::to_string(count));
  if (numInput) numInput->SetTextWithoutNotify(std::to_string(num));
  if (maxRunInput) maxRunInput->SetTextWithoutNotify(std::to_string(_last.maxSegmentLength));
  // The listeners hold a Ref, so an event that arrives after the row is gone does nothing. Each
  // call of Initialize adds listeners again, so call it once per row.
  Engine::Ref<UIArrowConfigEntry> self = RefAs<UIArrowConfigEntry>();
  if (removeButton)
    removeButton->onClick.AddListener([self] {
      if (auto* e = self.Get()) e->OnRemove();
    });
  // An edit that ends is read at once, so a typo is reported while the designer still looks at it.
  for (Engine::InputField* input : {lengthInput, countInput, numInput, maxRunInput})
    if (input)
      input->onEndEdit.AddListener([self](const std::string&) {
        auto* e = self.Get();
        if (!e) return;
        // Called for its effect on `_last` and `_problem`; the returned setting is not needed
        // here.
        e->GetConfig();
        if (CanvasLevelEditor* editor = e->Editor(); editor && !e->LastProblem().empty()) editor->UpdateStatus("⚠ " + e->LastProblem());
      });
}

void UIArrowConfigEntry::ReadField(Engine::InputField* input, const char* name, int minimum, int& last) {
  if (!input) return;
  std::optional<int32_t> value = ParseWholeNumber(input->text());
  if (!value) {
    if (!_problem.empty()) _problem += "; ";
    _problem += std::string(name) + " \"" + input->text() + "\" 不是整数，保留 " + std::to_string(last);
    return;
  }
  // With a minimum of 2, the text "1" gives 2 without a complaint and the field still shows 1,
  // while "12a" returns above and leaves a previous 5 in place.
  last = std::max(minimum, *value);
}

LengthConfig UIArrowConfigEntry::GetConfig() {
  _problem.clear();
  ReadField(lengthInput, "长度", 2, _last.length);
  ReadField(countInput, "数量", 1, _last.count);
  ReadField(numInput, "最少转弯", 1, _last.minTurns);
  ReadField(maxRunInput, "最长直线", 1, _last.maxSegmentLength);
  return _last;
}

void UIArrowConfigEntry::OnRemove() {
  // The editor does the removing, and nothing here touches the row after the call.
  if (CanvasLevelEditor* editor = Editor()) editor->RemoveArrowConfig(this);
}

CanvasLevelEditor* UIArrowConfigEntry::Editor() const { return _editor.Get(); }

}  // namespace ArrowCore
