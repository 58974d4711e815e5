// Editing inside a text entry with the keyboard, as a player types: the caret moves with the arrow
// keys, Home and End, edits happen where it stands, Ctrl+A selects everything, and while the entry
// has the focus its keys are its own (Input::keysCaptured). The caret and the selection are
// checked on what was drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Engine/render/Camera.h"
#include "Engine/render/RecordingRenderer.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/text/TextRenderer.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/TextLabel.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace {


class TextEntryTest : public UiTest::DrawnUiFixture {
protected:
  void SetUp() override {
    DrawnUiFixture::SetUp();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* box = MakeBox(canvas->sceneObject(), "Entry", {0, 0}, {600, 100});
    label = MakeRect(box->sceneObject(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                ->sceneObject()->AddComponent<TextLabel>();
    label->wrap = false;
    field = box->sceneObject()->AddComponent<InputField>();
    field->textComponent.SetPath("Text");
    field->caretBlinkRate = 0;  // always lit: the caret is drawn on every frame
  }

  // The middle of the field, and a point well below it, on the surface as last drawn.
  Vector2 Inside() const {
    Rect r = field->sceneObject()->GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  Vector2 Outside() const { return Inside() + Vector2{0, 300}; }
  void Focus() {
    input.Click(NextFrame(), Inside());
    Frames(2);
    ASSERT_TRUE(field->isFocused());
  }
  // One key pressed and let go, as the keyboard sends it; with `control`, Control is held over it
  // (with `quick`, all of it within one frame).
  void Key(KeyCode key, bool control = false, bool quick = false) {
    long long f = NextFrame();
    if (control) input.KeyDown(f, KeyCode::LeftControl);
    input.KeyDown(f, key);
    input.KeyUp(quick ? f : f + 1, key);
    if (control) input.KeyUp(quick ? f : f + 1, KeyCode::LeftControl);
    Frames(2);
  }
  // Typed text arrives the way the window sends it: the key events and the text.
  void Type(const std::string& text) {
    input.Text(NextFrame(), text);
    Frames(1);
  }

  TextLabel* label = nullptr;
  InputField* field = nullptr;
};

// A step of a typing session: text typed, or a key (with Control held when asked).
struct Press {
  KeyCode key;
  bool control = false;
  bool quick = false;
};
using Step = std::variant<std::string, Press>;

TEST_F(TextEntryTest, KeysEditWhereTheCaretStandsAndNeverSplitACharacter) {
  struct Case {
    const char* what;
    InputContentType type;
    int limit;
    std::vector<Step> steps;
    const char* text;
    size_t caret;  // bytes
  } cases[] = {
      {"insert between", InputContentType::Standard, 0, {std::string("abc"), Press{KeyCode::Left}, Press{KeyCode::Left}, std::string("X")}, "aXbc", 2},
      {"backspace before the caret", InputContentType::Standard, 0, {std::string("日本語"), Press{KeyCode::Left}, Press{KeyCode::Backspace}}, "日語", 3},
      {"delete after the caret", InputContentType::Standard, 0, {std::string("a日b"), Press{KeyCode::Home}, Press{KeyCode::Right}, Press{KeyCode::Delete}}, "ab", 1},
      {"home then end", InputContentType::Standard, 0, {std::string("ab"), Press{KeyCode::Home}, std::string("<"), Press{KeyCode::End}, std::string(">")}, "<ab>", 4},
      {"right stops at the end", InputContentType::Standard, 0, {std::string("ab"), Press{KeyCode::Right}, std::string("c")}, "abc", 3},
      {"left stops at the start", InputContentType::Standard, 0, {std::string("b"), Press{KeyCode::Left}, Press{KeyCode::Left}, std::string("a")}, "ab", 1},
      {"ctrl+a then typing replaces all", InputContentType::Standard, 0, {std::string("abc"), Press{KeyCode::A, true}, std::string("z")}, "z", 1},
      {"a quick ctrl+a within one frame", InputContentType::Standard, 0, {std::string("abc"), Press{KeyCode::A, true, true}, std::string("z")}, "z", 1},
      {"ctrl+a then backspace clears", InputContentType::Standard, 0, {std::string("日本"), Press{KeyCode::A, true}, Press{KeyCode::Backspace}}, "", 0},
      {"ctrl+a then delete clears", InputContentType::Standard, 0, {std::string("abc"), Press{KeyCode::A, true}, Press{KeyCode::Delete}}, "", 0},
      {"ctrl+a then left goes to the start", InputContentType::Standard, 0, {std::string("abc"), Press{KeyCode::A, true}, Press{KeyCode::Left}, std::string("<")}, "<abc", 1},
      {"a refused letter keeps the selection", InputContentType::IntegerNumber, 0, {std::string("12"), Press{KeyCode::A, true}, std::string("x"), Press{KeyCode::Backspace}}, "", 0},
      {"a minus goes in only at the start", InputContentType::IntegerNumber, 0, {std::string("12"), Press{KeyCode::Left}, std::string("-"), Press{KeyCode::Home}, std::string("-")}, "-12", 1},
      {"nothing goes in front of the sign", InputContentType::IntegerNumber, 0, {std::string("-1"), Press{KeyCode::Home}, std::string("5")}, "-1", 0},
      {"the limit counts characters at the caret", InputContentType::Standard, 3, {std::string("ab"), Press{KeyCode::Home}, std::string("xyz")}, "xab", 1},
      {"a selection makes room under the limit", InputContentType::Standard, 3, {std::string("abc"), Press{KeyCode::A, true}, std::string("wxyz")}, "wxy", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    field->contentType = c.type;
    field->characterLimit = c.limit;
    field->SetText("");
    Focus();
    for (const Step& step : c.steps) {
      if (const auto* text = std::get_if<std::string>(&step)) Type(*text);
      else Key(std::get<Press>(step).key, std::get<Press>(step).control, std::get<Press>(step).quick);
    }
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->edit().caret(), c.caret);
    EXPECT_EQ(label->text, c.text);
    input.Click(NextFrame(), Outside());
    Frames(2);
    ASSERT_FALSE(field->isFocused());
  }
}

TEST_F(TextEntryTest, TheCaretIsDrawnWhereItStandsAndCtrlAMarksTheWholeText) {
  if (!TextRenderer::Shared().Available()) GTEST_SKIP() << "no font installed";
  Focus();
  Type("abcd");
  const Rect atEnd = label->lastCaret();
  ASSERT_GT(atEnd.width, 0);
  EXPECT_EQ(label->lastSelection().width, 0) << "nothing selected yet";
  Key(KeyCode::Left);
  Key(KeyCode::Left);
  const Rect inside = label->lastCaret();
  EXPECT_LT(inside.x, atEnd.x - 1) << "two characters to the left";
  const Rect text = label->lastPlacement().textRect;
  EXPECT_GT(inside.x, text.x + 1) << "still after the first two characters";
  Key(KeyCode::Home);
  EXPECT_NEAR(label->lastCaret().x, text.x, 1.0f);

  Key(KeyCode::A, true);
  const Rect selection = label->lastSelection();
  EXPECT_NEAR(selection.x, text.x, 1.0f);
  EXPECT_NEAR(selection.x + selection.width, text.x + text.width, 1.0f);
  Type("z");
  EXPECT_EQ(label->lastSelection().width, 0) << "typing replaced the selection";
}

TEST_F(TextEntryTest, WhileTheEntryHasTheFocusItsKeysAreItsOwn) {
  // What a shortcut reader sees on each frame.
  std::vector<bool> captured;
  struct Reader final : Component {
    std::vector<bool>* seen = nullptr;
    void Update() override { seen->push_back(runtime().input().keysCaptured()); }
  };
  runtime->CreateObject("Shortcuts")->AddComponent<Reader>()->seen = &captured;

  Frames(1);
  EXPECT_FALSE(captured.back()) << "no entry has the focus";
  Focus();
  Type("a");
  EXPECT_TRUE(captured.back()) << "typing goes to the entry";
  // Return ends the edit on its frame, and that frame is still the entry's.
  input.KeyDown(NextFrame(), KeyCode::Return);
  Frames(1);
  EXPECT_TRUE(captured.back());
  EXPECT_FALSE(field->isFocused());
  Frames(1);
  EXPECT_FALSE(captured.back()) << "the next frame is free again";
}

}  // namespace
