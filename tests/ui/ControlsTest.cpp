// Controls driven by scripted mouse and touch input: clicks, hovering, slider drags, toggles,
// drop-down lists and text entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/ui/Dropdown.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/Selectable.h"
#include "Engine/ui/Slider.h"
#include "Engine/ui/TextLabel.h"
#include "UiTestSupport.h"

using namespace Engine;

namespace {

// On the 750 × 1334 test screen at scale 1, a box at canvas offset (0, 0) sized 200 × 100 spans
// screen x 275..475 and y 617..717.
constexpr Vector2 kInside{375, 667};
// Same x as kInside, so only y leaves the box: 1000 is 283 pixels past its lower edge at 717, as
// screen y grows downward.
constexpr Vector2 kOutside{375, 1000};

// Fixture for tests that need one canvas and a record of button clicks. Buttons built by
// MakeButton report into the shared clicks list by name, so a test can tell which one fired, how
// often and in what order.
class ControlsTest : public UiTest::UiFixture {
protected:
  // The base is set up first because MakeCanvas comes from it; the canvas gets order 0 so that a
  // test can put another one above it.
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas", 0);
  }
  // Puts a 200 × 100 image box on the canvas and a Button on the same object. With the default
  // position the box is centred, so kInside lies on it and kOutside does not.
  Button* MakeButton(const std::string& name, Vector2 pos = {0, 0}) {
    Image* image = MakeBox(canvas->sceneObject(), name, pos, {200, 100});
    auto* button = image->sceneObject()->AddComponent<Button>();
    // The name is captured by value: the parameter is a reference, often to a temporary made from
    // a literal, and it would dangle by the time a click arrives. The list is reached through the
    // fixture.
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

// Each case scripts a press, a move and a release on three successive frames, then counts the
// clicks. The move comes before the release so the pointer has already left or entered the button
// when it is let go.
TEST_F(ControlsTest, ButtonClicksOnlyWhenPressedAndReleasedOnIt) {
  MakeButton("Ok");
  struct Case {
    const char* what;
    Vector2 down, up;
    bool touch;
    size_t clicks;
  } cases[] = {
      {"mouse down and up inside", kInside, kInside + Vector2{50, 20}, false, 1},
      {"mouse released outside", kInside, kOutside, false, 0},
      {"mouse pressed outside, released inside", kOutside, kInside, false, 0},
      {"finger tap inside", kInside, kInside, true, 1},
      {"finger slides off", kInside, kOutside, true, 0},
  };
  for (const auto& c : cases) {
    // The cases share one button, so the count must start from zero each time.
    clicks.clear();
    // Taken anew for each case: the three frames of the case before have been played, and the new
    // events must be numbered after them.
    long long f = NextFrame();
    if (c.touch) {
      input.TouchDown(f, 1, c.down);
      input.TouchMove(f + 1, 1, c.up);
      input.TouchUp(f + 2, 1, c.up);
    } else {
      input.MouseDown(f, c.down);
      input.MouseMove(f + 1, c.up);
      input.MouseUp(f + 2, c.up);
    }
    // Three frames cover f, f + 1 and f + 2. With fewer, the release would still be pending when
    // the clicks are counted and would spill into the next case.
    Frames(3);
    EXPECT_EQ(clicks.size(), c.clicks) << c.what;
  }
}

// Clicks the same spot three times: with the button disabled, then covered, then free. The list is
// not cleared in between, so the single "Ok" at the end also shows that neither refused click was
// delivered late.
TEST_F(ControlsTest, ButtonThatIsNotInteractableOrUnderAnotherCanvasDoesNotClick) {
  Button* button = MakeButton("Ok");
  button->interactable = false;
  input.Click(NextFrame(), kInside);
  // A scripted click needs two frames here, one for the press and one for the release.
  Frames(2);
  EXPECT_TRUE(clicks.empty());
  button->interactable = true;
  Canvas* cover = MakeCanvas("Cover", 10);
  // At scale 1 this sheet is as large as the screen, so it lies over kInside. It has no button of
  // its own; covering the spot is enough to keep the press from the button below.
  MakeBox(cover->sceneObject(), "Sheet", {0, 0}, {750, 1334});
  input.Click(NextFrame(), kInside);
  Frames(2);
  EXPECT_TRUE(clicks.empty()) << "a higher canvas takes the press";
  // Switching off the covering canvas is the only change before the last click, so the click that
  // now arrives shows the sheet was what held it back.
  cover->sceneObject()->SetActive(false);
  input.Click(NextFrame(), kInside);
  Frames(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
}

// The pointer hits the label, yet the button above it must change tint and click, and a listener
// next to the button must hear the whole sequence once and in order.
TEST_F(ControlsTest, ClickOnAChildReachesTheButtonAndHoverTintsIt) {
  Button* button = MakeButton("Ok");
  // Without a fade the tint reaches its target at once; with one, the exact comparisons below
  // could meet a colour half way.
  button->colors.fadeDuration = 0;
  // Anchors from 0 to 1 with no size difference stretch the label over the whole button, so
  // kInside falls on the label too.
  auto* label = MakeRect(button->sceneObject(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                    ->sceneObject()->AddComponent<TextLabel>();
  label->raycastTarget = true;  // the label catches the pointer, the button above it handles it
  std::vector<std::string> seen;
  // It sits on the same object as the Button, so this also shows that one component handling the
  // pointer does not keep the events from the other.
  auto* listener = button->sceneObject()->AddComponent<PointerListener>();
  listener->onEnter.AddListener([&](const PointerEventData&) { seen.push_back("enter"); });
  listener->onExit.AddListener([&](const PointerEventData&) { seen.push_back("exit"); });
  listener->onDown.AddListener([&](const PointerEventData&) { seen.push_back("down"); });
  listener->onUp.AddListener([&](const PointerEventData&) { seen.push_back("up"); });
  listener->onClick.AddListener([&](const PointerEventData&) { seen.push_back("click"); });

  Graphic* image = button->GetComponent<Image>();
  input.MouseMove(NextFrame(), kInside);
  Frames(2);
  EXPECT_EQ(image->transitionTint, button->colors.highlightedColor);
  input.MouseDown(NextFrame(), kInside);
  Frames(2);
  EXPECT_EQ(image->transitionTint, button->colors.pressedColor);
  input.MouseUp(NextFrame(), kInside);
  // NextFrame() gives the same number until frames are run, so the + 1 places this move on the
  // frame after the release. Sharing that frame would mix the click with the exit.
  input.MouseMove(NextFrame() + 1, kOutside);
  Frames(3);
  EXPECT_EQ(image->transitionTint, button->colors.normalColor);
  // One "enter" and one "exit" although the pointer is over two nested objects, and "click" comes
  // after "up".
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndSetsWithoutNotifying) {
  // A 400 × 40 slider at the centre: screen x 175..575.
  RectTransform* rt = MakeRect(canvas->sceneObject(), "Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
  // Gives the pointer a graphic to hit over the full 400 × 40; the fill rectangles below are bare
  // and carry none.
  rt->sceneObject()->AddComponent<Image>();
  RectTransform* area = MakeRect(rt->sceneObject(), "Fill Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  RectTransform* fill = MakeRect(area->sceneObject(), "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* slider = rt->sceneObject()->AddComponent<Slider>();
  // The path is resolved from the slider's own object, so it has to match the names given to the
  // two rectangles above.
  slider->fillRect.SetPath("Fill Area/Fill");
  // With a range of 0 to 2, value and fraction differ: half way along is 1, not 0.5, so mixing
  // them up shows in the results.
  slider->SetRange(0, 2);
  std::vector<float> heard;
  slider->model().AddListener([&](float v) { heard.push_back(v); });

  long long f = NextFrame();
  // (275 − 175) / 400 = 0.25 of the range 0 to 2 gives 0.5; the next move gives 0.75 × 2 = 1.5,
  // and 900 lies past the end and is held at 2.
  input.MouseDown(f, {275, 667});       // a quarter along
  input.MouseMove(f + 1, {475, 667});   // three quarters
  input.MouseMove(f + 2, {900, 700});   // past the end, off the slider
  input.MouseUp(f + 3, {900, 700});
  Frames(4);
  // Three values for four events: the release happens where the last move ended, so the value does
  // not change and nothing is sent.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.5f, 2.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);
  // The fill shows the fraction of the range through its right anchor: 2 of 2 is 1.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

  heard.clear();
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_TRUE(heard.empty());
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // 0.5 of 2 is a quarter. No frame runs between setting and checking, so the fill must be moved
  // by the call itself.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f) << "the fill follows at once";
  // 7 is outside 0 to 2; listeners must hear the value that was stored, not the one asked for.
  slider->SetValue(7);
  EXPECT_EQ(heard, (std::vector<float>{2.0f})) << "clamped to the range";

  heard.clear();
  slider->wholeNumbers = true;
  // The value 2 still fits the wider range, so this call sends nothing and the list checked below
  // holds only the click's value.
  slider->SetRange(0, 10);
  // A third along 0 to 10 is 3.3, which whole numbers turn into 3. Press and release at one spot
  // report it once.
  input.Click(NextFrame(), {175 + 400 * 0.33f, 667});
  Frames(2);
  EXPECT_EQ(heard, (std::vector<float>{3.0f}));

  // A finger drags the same way.
  heard.clear();
  f = NextFrame();
  input.TouchDown(f, 7, {175 + 400 * 0.5f, 667});
  // y = 600 is above the slider, which spans 647 to 687: once the press has landed on it, a drag
  // keeps steering by x alone. 0.5 and 0.8 of 10 give 5 and 8.
  input.TouchMove(f + 1, 7, {175 + 400 * 0.8f, 600});
  input.TouchUp(f + 2, 7, {175 + 400 * 0.8f, 600});
  Frames(3);
  EXPECT_EQ(heard, (std::vector<float>{5.0f, 8.0f}));

  heard.clear();
  slider->interactable = false;
  input.Click(NextFrame(), {500, 667});
  Frames(2);
  EXPECT_TRUE(heard.empty());
}

// Checks that the mark follows the state both when clicks change it, with notice, and when code
// changes it silently.
TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsMark) {
  Image* box = MakeBox(canvas->sceneObject(), "Toggle", {0, 0}, {200, 100});
  RectTransform* mark = MakeRect(box->sceneObject(), "Check", {});
  auto* toggle = box->sceneObject()->AddComponent<Toggle>();
  toggle->graphic.SetPath("Check");
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  // One frame before any input, to see that a toggle which starts off has hidden its mark.
  Frames(1);
  EXPECT_FALSE(mark->sceneObject()->activeSelf());
  input.Click(NextFrame(), kInside);
  // Each click takes two frames, so the three are spaced by 2 and need six frames in all; closer
  // together, one press would fall on the release before it.
  input.Click(NextFrame() + 2, kInside);
  input.Click(NextFrame() + 4, kInside);
  Frames(6);
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(mark->sceneObject()->activeSelf());
  // The mark must go at once, with no frame in between, and the count below stays at the three
  // clicks.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark->sceneObject()->activeSelf());
  EXPECT_EQ(heard.size(), 3u);
}

// Walks the list through its life: open, choose, dismiss by a press elsewhere, choose the same
// item again, and close because the control is hidden. The count in heard carries over, so it must
// stay at 1 after the first choice.
TEST_F(ControlsTest, DropdownOpensAboveEverythingAndChoosesOrCloses) {
  // Control at the centre, 200 × 100; its list of three 76-high items opens below it.
  Button* under = MakeButton("Under", {0, -450});  // clear of the open list
  Image* box = MakeBox(canvas->sceneObject(), "Language", {0, 0}, {200, 100});
  auto* caption = MakeRect(box->sceneObject(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                      ->sceneObject()->AddComponent<TextLabel>();
  auto* dropdown = box->sceneObject()->AddComponent<Dropdown>();
  // Set before the options, so that SetOptions can write the first one into the caption; the check
  // below expects it without running a frame.
  dropdown->captionText.SetPath("Label");
  dropdown->SetOptions({"English", "中文", "日本語"});
  std::vector<int> heard;
  dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  EXPECT_EQ(caption->text, "English");

  input.Click(NextFrame(), kInside);
  Frames(2);
  // Stops the test if the list did not open, since the rectangles read next are those of the open
  // list.
  ASSERT_TRUE(dropdown->IsExpanded());
  Rect list = dropdown->ListScreenRect();
  EXPECT_GE(list.y, 717) << "below the control";
  EXPECT_TRUE(runtime->input().IsPointerOverUI({10, 10})) << "an open list takes the whole screen's pointer";

  // Items count from 0, so 2 is the third one. The press goes 10 pixels in from its left edge at
  // half its height.
  Rect item = dropdown->ItemScreenRect(2);
  input.Click(NextFrame(), {item.x + 10, item.y + item.height / 2});
  Frames(2);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
  EXPECT_EQ(caption->text, "日本語");

  // A press outside the list closes it and does not reach the button underneath.
  input.Click(NextFrame(), kInside);
  Frames(2);
  ASSERT_TRUE(dropdown->IsExpanded());
  Rect underRect = under->GetComponent<RectTransform>()->ScreenRect();
  // The middle of the 200 × 100 button. The same point is pressed again further down with the list
  // closed, so only the list can account for the different outcome.
  input.Click(NextFrame(), {underRect.x + 100, underRect.y + 50});
  Frames(2);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(heard.size(), 1u);
  input.Click(NextFrame(), {underRect.x + 100, underRect.y + 50});
  Frames(2);
  EXPECT_EQ(clicks.size(), 1u) << "with the list closed the button works again";

  // Choosing the item already chosen tells nobody; hiding the control closes its list.
  input.Click(NextFrame(), kInside);
  Frames(2);
  item = dropdown->ItemScreenRect(2);
  input.Click(NextFrame(), {item.x + 10, item.y + item.height / 2});
  Frames(2);
  EXPECT_EQ(heard.size(), 1u);
  input.Click(NextFrame(), kInside);
  Frames(2);
  // No frame follows: switching the object off must close the list and clear the popup right away,
  // or an invisible list would go on holding the pointer.
  box->sceneObject()->SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(events().popup(), nullptr);
}

// Types into the field before it has focus, while it has it, and then ends the edit in two ways,
// by Return and by a press elsewhere.
TEST_F(ControlsTest, IntegerInputFieldRefusesLettersAndEndsOnReturn) {
  Image* box = MakeBox(canvas->sceneObject(), "Level", {0, 0}, {200, 100});
  auto* text = MakeRect(box->sceneObject(), "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                   ->sceneObject()->AddComponent<TextLabel>();
  RectTransform* hint = MakeRect(box->sceneObject(), "Hint", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* field = box->sceneObject()->AddComponent<InputField>();
  field->contentType = InputContentType::IntegerNumber;
  field->characterLimit = 4;
  field->textComponent.SetPath("Text");
  field->placeholder.SetPath("Hint");
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });

  input.Text(NextFrame(), "12");  // not focused yet: ignored
  Frames(1);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->sceneObject()->activeSelf());

  input.Click(NextFrame(), kInside);
  Frames(2);
  ASSERT_TRUE(field->isFocused());
  long long f = NextFrame();
  // One piece of input per frame, so that each leaves its own entry in changes: "2a" gives "2",
  // "5x-" gives "25" since a minus counts only at the start, Backspace gives "2", and "789" gives
  // "2789".
  input.Text(f, "2a");
  input.Text(f + 1, "5x-");
  input.KeyDown(f + 2, KeyCode::Backspace);
  input.KeyUp(f + 3, KeyCode::Backspace);
  input.Text(f + 4, "789");
  Frames(5);
  EXPECT_EQ(field->text(), "2789") << "letters and a late minus refused, four characters at most";
  EXPECT_EQ(changes, (std::vector<std::string>{"2", "25", "2", "2789"}));
  EXPECT_EQ(text->text, "2789");
  // The hint shows only while the field is empty, so it is hidden now.
  EXPECT_FALSE(hint->sceneObject()->activeSelf());

  // Return ends the edit instead of adding a character: the focus and the caret go, and onEndEdit
  // gets the final text.
  input.KeyDown(NextFrame(), KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"2789"}));
  EXPECT_FALSE(text->showCaret);

  // Focus again, then a press elsewhere ends the edit once.
  input.Click(NextFrame(), kInside);
  // Two frames later, so the click that gives the focus is complete before the one that takes it
  // away.
  input.Click(NextFrame() + 2, kOutside);
  Frames(4);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
}

// Append is static and takes all it needs as arguments, so these cases need no canvas, focus or
// frames. A limit of 0 means none.
TEST(InputFieldText, ContentTypesAndLimitFilterWhatIsTyped) {
  struct Case {
    InputContentType type;
    const char* current;
    const char* typed;
    int limit;
    const char* result;
  } cases[] = {
      {InputContentType::IntegerNumber, "", "-12a3", 0, "-123"},
      {InputContentType::IntegerNumber, "4", "-5", 0, "45"},
      {InputContentType::IntegerNumber, "", "٣٤", 0, ""},  // other scripts' digits are not digits here
      {InputContentType::DecimalNumber, "", "-1.5.2", 0, "-1.52"},
      {InputContentType::Alphanumeric, "", "ab c_9!", 0, "abc9"},
      {InputContentType::Standard, "", "a\tb\nc", 0, "abc"},
      {InputContentType::Standard, "日本", "語です", 3, "日本語"},  // characters, not bytes
      {InputContentType::Standard, "", "ok\xff", 0, "ok"},          // a broken byte is dropped
  };
  // A refused character is skipped and the rest still goes in: in "-1.5.2" the second point is
  // dropped but the 2 after it stays, giving "-1.52".
  for (const auto& c : cases)
    EXPECT_EQ(InputField::Append(c.current, c.typed, c.type, c.limit), c.result) << c.typed;
  // Removal works on whole characters: 日 takes three bytes in UTF-8 and all of them must go. An
  // empty text stays empty.
  EXPECT_EQ(InputField::RemoveLastCharacter("ab日"), "ab");
  EXPECT_EQ(InputField::RemoveLastCharacter(""), "");
}

}  // namespace

namespace {

// Copies an object in the middle of use, focused and with listeners, and checks which parts come
// along.
TEST_F(ControlsTest, CopiesKeepSettingsButNotListenersOrState) {
  Image* box = MakeBox(canvas->sceneObject(), "Field", {0, 0}, {200, 100});
  auto* field = box->sceneObject()->AddComponent<InputField>();
  field->contentType = InputContentType::IntegerNumber;
  field->SetTextWithoutNotify("42");
  int heard = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++heard; });
  // Field and slider share one box, so the single click below both focuses the field and moves the
  // slider from 3 to the middle of 0 to 10.
  auto* slider = box->sceneObject()->AddComponent<Slider>();
  slider->SetRange(0, 10);
  slider->SetValueWithoutNotify(3);
  slider->model().AddListener([&](float) { ++heard; });
  input.Click(NextFrame(), kInside);
  Frames(2);
  // The original must really have the focus, or finding the copy without it would prove nothing.
  ASSERT_TRUE(field->isFocused());

  SceneObject* copy = runtime->Instantiate(*box->sceneObject(), canvas->sceneObject());
  auto* fieldCopy = copy->GetComponent<InputField>();
  auto* sliderCopy = copy->GetComponent<Slider>();
  // Fatal checks, because both pointers are dereferenced below.
  ASSERT_NE(fieldCopy, nullptr);
  ASSERT_NE(sliderCopy, nullptr);
  EXPECT_EQ(fieldCopy->text(), "42");
  EXPECT_EQ(fieldCopy->contentType, InputContentType::IntegerNumber);
  EXPECT_FALSE(fieldCopy->isFocused());
  EXPECT_FLOAT_EQ(slider->value(), 5) << "the press at the middle moved the slider too";
  // The copy takes the value at the time of copying, 5, and not the 3 set at the start.
  EXPECT_FLOAT_EQ(sliderCopy->value(), 5);
  EXPECT_FLOAT_EQ(sliderCopy->maxValue(), 10);
  // The click has already moved the original slider and counted once, so start again before
  // touching the copies.
  heard = 0;
  // SetText and SetValue are the calls that do notify, so a listener copied along would be counted
  // here.
  fieldCopy->SetText("7");
  sliderCopy->SetValue(9);
  EXPECT_EQ(heard, 0) << "listeners stay with the original";
  EXPECT_EQ(fieldCopy->onValueChanged.ListenerCount(), 0u);
  EXPECT_EQ(sliderCopy->model().ListenerCount(), 0u);
}

}  // namespace
