#pragma once
// A one-line text entry. A press on it gives it the focus; while focused it takes the keyboard
// (Input::keysCaptured tells shortcuts to keep quiet): the text typed each frame
// (Input::inputString) goes in at the caret, replacing a selection; Left, Right, Home and End move
// the caret; Backspace and Delete remove the selection or the character before or after the
// caret; Ctrl+A selects the whole text; Return ends the edit (onEndEdit, focus lost), Escape ends
// it too; a press elsewhere also ends it. Typed characters that the content type does not allow
// (TextEdit.h), or that pass characterLimit (characters, not bytes), are dropped. The text shows
// in `textComponent` (a TextLabel) with a blinking caret where it stands and the selection marked;
// `placeholder` is shown while the text is empty.
#include <string>
#include <string_view>

#include "Engine/ui/Selectable.h"
#include "Engine/ui/TextEdit.h"

namespace Engine {

class Input;

class InputField : public Selectable, public ISelectHandler {
public:
  InputField() = default;
  // A copy has the same settings and text, no listeners, and no focus.
  InputField(const InputField& other)
      : Selectable(other),
        ISelectHandler(other),
        textComponent(other.textComponent),
        placeholder(other.placeholder),
        characterLimit(other.characterLimit),
        contentType(other.contentType),
        caretBlinkRate(other.caretBlinkRate),
        _edit(other._edit) {}

  ObjectLink textComponent;
  ObjectLink placeholder;
  int characterLimit = 0;  // 0: no limit
  InputContentType contentType = InputContentType::Standard;
  float caretBlinkRate = 0.85f;  // blinks a second
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return _edit.text(); }
  // The caret (a byte offset into text()) and the selection, for drawing and tests.
  const TextEdit& edit() const { return _edit; }
  // Keeps what the content type and limit allow; listeners hear of a change.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  bool isFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  // `current` with the allowed part of `typed` appended.
  static std::string Append(std::string_view current, std::string_view typed, InputContentType type, int limit);
  static std::string RemoveLastCharacter(std::string_view text);

  void OnSelect() override;
  void OnDeselect() override;
  void Update() override;
  void OnDisable() override;
  bool TakesKeys() const override { return _focused; }
  std::string TypeName() const override { return "InputField"; }

private:
  void EndEdit();
  void Show();
  // This frame's editing keys and typed text; true when the text changed.
  bool ApplyKeys(const Input& input);
  TextEdit _edit;
  bool _focused = false;
  double _focusTime = 0;
};

}  // namespace Engine
