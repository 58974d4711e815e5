#include "Engine/ui/InputField.h"

#include <cmath>

#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/text/LineBreak.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/TextLabel.h"

namespace Engine {
namespace {

bool Allowed(char32_t c, std::string_view current, InputContentType type) {
  bool digit = c >= U'0' && c <= U'9';
  switch (type) {
    case InputContentType::IntegerNumber:
      return digit || (c == U'-' && current.empty());
    case InputContentType::DecimalNumber:
      return digit || (c == U'-' && current.empty()) || (c == U'.' && current.find('.') == std::string_view::npos);
    case InputContentType::Alphanumeric:
      return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case InputContentType::Standard:
      return c >= 0x20 && c != 0x7F && c != 0xFFFD;
  }
  return false;
}

}  // namespace

std::string InputField::Append(std::string_view current, std::string_view typed, InputContentType type, int limit) {
  std::string out(current);
  size_t count = CodePointCount(out);
  for (size_t i = 0; i < typed.size();) {
    size_t len = CodePointLength(typed, i);
    char32_t c = DecodeCodePoint(typed, i);
    if (limit > 0 && count >= static_cast<size_t>(limit)) break;
    if (Allowed(c, out, type)) {
      out.append(typed.substr(i, len));
      ++count;
    }
    i += len;
  }
  return out;
}

std::string InputField::RemoveLastCharacter(std::string_view text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += CodePointLength(text, i)) last = i;
  return std::string(text.substr(0, text.empty() ? 0 : last));
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  _text = Append("", text, contentType, characterLimit);
  Show();
}

void InputField::SetText(std::string_view text) {
  std::string before = _text;
  SetTextWithoutNotify(text);
  if (_text != before) onValueChanged.Invoke(_text);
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
  _focusTime = runtime().time();
  Show();
}

void InputField::OnDeselect() {
  if (_focused) EndEdit();
}

void InputField::EndEdit() {
  _focused = false;
  Show();
  if (auto* events = EventSystem::Find(runtime()); events && events->selected() == sceneObject()) events->SetSelected(nullptr);
  onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (_focused) EndEdit();
}

void InputField::Update() {
  Selectable::Update();
  if (_focused && !IsInteractable()) EndEdit();
  if (_focused) {
    const Input& input = runtime().input();
    std::string before = _text;
    if (!input.inputString().empty()) _text = Append(_text, input.inputString(), contentType, characterLimit);
    if (input.GetKeyDown(KeyCode::Backspace)) _text = RemoveLastCharacter(_text);
    if (_text != before) {
      _focusTime = runtime().time();  // the caret stays lit while typing
      onValueChanged.Invoke(_text);
    }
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
    label->text = _text;
    bool lit = true;
    if (caretBlinkRate > 0) lit = std::fmod((runtime().time() - _focusTime) * caretBlinkRate, 1.0) < 0.5;
    label->showCaret = _focused && lit;
  }
  if (SceneObject* hint = placeholder.Resolve(self); hint && hint->activeSelf() != _text.empty()) hint->SetActive(_text.empty());
}

}  // namespace Engine
