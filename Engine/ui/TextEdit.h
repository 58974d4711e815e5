#pragma once
// The text of a one-line entry with its caret and selection, and the edits the keyboard makes on
// them. Positions are byte offsets into the UTF-8 text and always stand on a character boundary,
// so no edit or move ever splits a character.
//
// What a content type lets in:
//   IntegerNumber  digits, and a minus sign as the first character
//   DecimalNumber  digits, one decimal point, a leading minus sign
//   Alphanumeric   ASCII letters and digits
//   Standard       any printable character (no line breaks or tabs)
// With a number type nothing goes in front of a leading minus sign.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class TextEdit {
public:
  TextEdit() = default;
  // `text` as it is, the caret at its end.
  explicit TextEdit(std::string_view text) : _text(text), _caret(_text.size()), _anchor(_caret) {}

  const std::string& text() const { return _text; }
  size_t caret() const { return _caret; }
  bool HasSelection() const { return _anchor != _caret; }
  size_t SelectionStart() const { return _anchor < _caret ? _anchor : _caret; }
  size_t SelectionEnd() const { return _anchor < _caret ? _caret : _anchor; }

  // Replaces the text with what `type` and `limit` allow of `text`; the caret goes to the end.
  void Reset(std::string_view text, InputContentType type, int limit);
  void SelectAll();
  // Left and Right step one character, or, with a selection, go to its start or end; Home and End
  // go to the ends. Every move drops the selection.
  void MoveLeft();
  void MoveRight();
  void MoveHome();
  void MoveEnd();
  // Backspace and Delete: the selection, or else the character before or after the caret. False
  // when there was nothing to remove.
  bool DeleteBackward();
  bool DeleteForward();
  // Inserts at the caret what `type` allows of `typed`, as long as the text stays within `limit`
  // characters (0: no limit), replacing the selection. False, and nothing changed, when no
  // character of `typed` could go in.
  bool Type(std::string_view typed, InputContentType type, int limit);

private:
  size_t Previous(size_t at) const;
  size_t Next(size_t at) const;
  void RemoveSelection();
  std::string _text;
  size_t _caret = 0;
  size_t _anchor = 0;
};

}  // namespace Engine
