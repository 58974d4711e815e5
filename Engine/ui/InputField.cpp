/*
 * Joins keyboard input, focus and display around a TextEdit that holds the text, caret and
 * selection. OnSelect begins an edit, Update applies each frame's keys while the focus lasts, and
 * the ways of losing it meet in EndEdit. Show copies the state to the label and placeholder.
 */
#include "Engine/ui/InputField.h"

#include <cmath>

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/input/Input.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {

std::string InputField::Append(std::string_view current, std::string_view typed, InputContentType type, int limit) {
  TextEdit edit(current);
  edit.Type(typed, type, limit);
  return edit.text();
}

std::string InputField::RemoveLastCharacter(std::string_view text) {
  TextEdit edit(text);
  edit.DeleteBackward();
  return edit.text();
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  _edit.Reset(text, contentType, characterLimit);
  Show();
}

void InputField::SetText(std::string_view text) {
  std::string before = _edit.text();
  SetTextWithoutNotify(text);
  // Compared after filtering, so a text cut back to what was already there notifies nobody.
  if (_edit.text() != before) onValueChanged.Invoke(_edit.text());
}

void InputField::ActivateInputField() {
  if (IsInteractable()) EventSystem::Of(runtime()).SetSelected(sceneObject());
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  EndEdit();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  _focused = true;
  _edit.MoveEnd();
  _focusTime = runtime().time();
  Show();
}

void InputField::OnDeselect() {
  if (_focused) EndEdit();
}

void InputField::EndEdit() {
  // Cleared before the selection is, so that an OnDeselect arriving from SetSelected does not end
  // the edit a second time.
  _focused = false;
  Show();
  if (auto* events = EventSystem::Find(runtime()); events && events->selected() == sceneObject()) events->SetSelected(nullptr);
  onEndEdit.Invoke(_edit.text());
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (_focused) EndEdit();
}

bool InputField::ApplyKeys(const Input& input) {
  bool changed = false;
  // Selecting comes before typing and deleting, so those keys in the same frame act on the whole
  // text.
  if (input.ControlHeld() && input.GetKeyDown(KeyCode::A)) _edit.SelectAll();
  if (!input.inputString().empty()) changed |= _edit.Type(input.inputString(), contentType, characterLimit);
  if (input.GetKeyDown(KeyCode::Backspace)) changed |= _edit.DeleteBackward();
  if (input.GetKeyDown(KeyCode::Delete)) changed |= _edit.DeleteForward();
  if (input.GetKeyDown(KeyCode::Left)) _edit.MoveLeft();
  if (input.GetKeyDown(KeyCode::Right)) _edit.MoveRight();
  if (input.GetKeyDown(KeyCode::Home)) _edit.MoveHome();
  if (input.GetKeyDown(KeyCode::End)) _edit.MoveEnd();
  return changed;
}

void InputField::Update() {
  Selectable::Update();
  if (_focused && !IsInteractable()) EndEdit();
  if (_focused) {
    const Input& input = runtime().input();
    // Taken before the keys are applied, to notice moves that leave the text unchanged.
    const size_t caret = _edit.caret(), selection = _edit.SelectionStart();
    if (ApplyKeys(input)) onValueChanged.Invoke(_edit.text());
    // The caret stays lit while typing or moving.
    if (caret != _edit.caret() || selection != _edit.SelectionStart() || !input.inputString().empty()) _focusTime = runtime().time();
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) {
      EndEdit();
      return;
    }
  }
  Show();
}

void InputField::Show() {
  SceneObject* self = sceneObject();
  if (auto* label = textComponent.Get<TextLabel>(self)) {
    label->text = _edit.text();
    bool lit = true;
    // Lit for the first half of each blink: at 0.85 a second, about 0.59 of every 1.18 seconds.
    // Setting _focusTime to now restarts the lit half; a rate of zero or less keeps the caret
    // steady.
    if (caretBlinkRate > 0) lit = std::fmod((runtime().time() - _focusTime) * caretBlinkRate, 1.0) < 0.5;
    label->showCaret = _focused && lit;
    label->caretIndex = static_cast<int>(_edit.caret());
    label->selectionStart = _focused ? static_cast<int>(_edit.SelectionStart()) : 0;
    label->selectionEnd = _focused ? static_cast<int>(_edit.SelectionEnd()) : 0;
  }
  // SetActive is called only when the hint's state has to change.
  if (SceneObject* hint = placeholder.Resolve(self); hint && hint->activeSelf() != _edit.text().empty()) hint->SetActive(_edit.text().empty());
}

}  // namespace Engine
