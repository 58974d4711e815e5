/*
 * Edits one line of UTF-8 text through a caret and an anchor, the selection being what lies
 * between them. Deletion widens the selection over a neighbouring character and then removes it.
 * Type filters input into a copy of the text and puts it in place only if a character got in;
 * Reset uses the same filter on an empty line.
 */
#include "Engine/ui/TextEdit.h"

#include "Engine/text/LineBreak.h"

namespace Engine {
namespace {

bool IsNumber(InputContentType type) {
  return type == InputContentType::IntegerNumber || type == InputContentType::DecimalNumber;
}

// Whether `c` may go into `text` at byte offset `at`.
bool Allowed(char32_t c, std::string_view text, size_t at, InputContentType type) {
  bool digit = c >= U'0' && c <= U'9';
  if (IsNumber(type) && at == 0 && !text.empty() && text[0] == '-') return false;  // before the sign
  switch (type) {
    case InputContentType::IntegerNumber:
      return digit || (c == U'-' && at == 0);
    case InputContentType::DecimalNumber:
      return digit || (c == U'-' && at == 0) || (c == U'.' && text.find('.') == std::string_view::npos);
    case InputContentType::Alphanumeric:
      return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    case InputContentType::Standard:
      // Leaves out control characters below the space, delete, and U+FFFD, the Unicode replacement
      // character.
      return c >= 0x20 && c != 0x7F && c != 0xFFFD;
  }
  return false;
}

}  // namespace

void TextEdit::Reset(std::string_view text, InputContentType type, int limit) {
  _text.clear();
  _caret = _anchor = 0;
  Type(text, type, limit);
  _caret = _anchor = _text.size();
}

void TextEdit::SelectAll() {
  _anchor = 0;
  _caret = _text.size();
}

// Walks from the start, as character lengths are read from their first byte. In "aé" with `at` 3,
// the steps are 0 and 1, so the result is 1.
size_t TextEdit::Previous(size_t at) const {
  size_t last = 0;
  for (size_t i = 0; i < at && i < _text.size(); i += CodePointLength(_text, i)) last = i;
  return last;
}

size_t TextEdit::Next(size_t at) const { return at >= _text.size() ? _text.size() : at + CodePointLength(_text, at); }

void TextEdit::MoveLeft() {
  _caret = HasSelection() ? SelectionStart() : Previous(_caret);
  _anchor = _caret;
}

void TextEdit::MoveRight() {
  _caret = HasSelection() ? SelectionEnd() : Next(_caret);
  _anchor = _caret;
}

void TextEdit::MoveHome() { _caret = _anchor = 0; }

void TextEdit::MoveEnd() { _caret = _anchor = _text.size(); }

void TextEdit::RemoveSelection() {
  size_t start = SelectionStart();
  _text.erase(start, SelectionEnd() - start);
  _caret = _anchor = start;
}

bool TextEdit::DeleteBackward() {
  if (HasSelection()) {
    RemoveSelection();
    return true;
  }
  if (_caret == 0) return false;
  _anchor = Previous(_caret);
  RemoveSelection();
  return true;
}

bool TextEdit::DeleteForward() {
  if (HasSelection()) {
    RemoveSelection();
    return true;
  }
  if (_caret >= _text.size()) return false;
  _anchor = Next(_caret);
  RemoveSelection();
  return true;
}

bool TextEdit::Type(std::string_view typed, InputContentType type, int limit) {
  size_t start = SelectionStart();
  // Work on a copy keeps the text and the selection intact when nothing is accepted.
  std::string out = _text;
  out.erase(start, SelectionEnd() - start);
  size_t at = start;
  // Counted after the selection is taken out, so a full text can still have a selected character
  // replaced.
  size_t count = CodePointCount(out);
  bool any = false;
  for (size_t i = 0; i < typed.size();) {
    size_t len = CodePointLength(typed, i);
    char32_t c = DecodeCodePoint(typed, i);
    if (limit > 0 && count >= static_cast<size_t>(limit)) break;
    // Checked against the growing copy; refused characters are skipped and do not count. Typing
    // "1.2.3" into an empty decimal field gives "1.23".
    if (Allowed(c, out, at, type)) {
      out.insert(at, typed.substr(i, len));
      at += len;
      ++count;
      any = true;
    }
    i += len;
  }
  if (!any) return false;
  _text = std::move(out);
  _caret = _anchor = at;
  return true;
}

}  // namespace Engine
