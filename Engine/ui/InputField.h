#pragma once
// A one-line text entry. A press on it gives it the focus; while focused it takes the text typed
// each frame (Input::inputString), Backspace removes the last character, Return ends the edit
// (onEndEdit, focus lost), Escape ends it too; a press elsewhere also ends it. Typed characters
// that the content type does not allow, or that pass characterLimit (characters, not bytes), are
// dropped. The text shows in `textComponent` (a TextLabel) with a blinking caret at its end;
// `placeholder` is shown while the text is empty. Editing happens at the end of the text only.
//
//   IntegerNumber  digits, and a minus sign as the first character
//   DecimalNumber  digits, one decimal point, a leading minus sign
//   Alphanumeric   ASCII letters and digits
//   Standard       any printable character (no line breaks or tabs)
#include <string>
#include <string_view>

#include "Engine/ui/Selectable.h"

namespace Engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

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
        _text(other._text) {}

  ObjectLink textComponent;
  ObjectLink placeholder;
  int characterLimit = 0;  // 0: no limit
  InputContentType contentType = InputContentType::Standard;
  float caretBlinkRate = 0.85f;  // blinks a second
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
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
  std::string TypeName() const override { return "InputField"; }

private:
  void EndEdit();
  void Show();
  std::string _text;
  bool _focused = false;
  double _focusTime = 0;
};

}  // namespace Engine
