// Length rows: added with their defaults, read with minimums, a typo keeping the last valid
// value (and saying so), removed from the middle with the order kept.
#include "EditorFixture.h"

namespace EditorTest {
namespace {

using ArrowCore::LengthConfig;
using ArrowCore::UIArrowConfigEntry;

TEST_F(EditorFixture, NewRowShowsItsDefaults) {
  editor->OnAddConfig();
  ASSERT_EQ(editor->ArrowConfigEntries().size(), 1u);
  UIArrowConfigEntry* row = editor->ArrowConfigEntries()[0];
  EXPECT_EQ(row->lengthInput->text(), "5");
  EXPECT_EQ(row->countInput->text(), "3");
  EXPECT_EQ(row->numInput->text(), "1");
  EXPECT_EQ(row->maxRunInput->text(), "10");
  EXPECT_EQ(row->GetConfig(), (LengthConfig{5, 3, 1, 10}));
  // The row's fields are its own, not the template's.
  EXPECT_NE(row->lengthInput->sceneObject(), editor->arrowConfigMold->Find("Length"));
}

TEST_F(EditorFixture, RowFieldsAreReadWithMinimumsAndTyposKeepTheLastValue) {
  struct Case {
    const char* length;
    const char* count;
    const char* turns;
    const char* run;
    LengthConfig expected;
    const char* problemHas;  // empty: no problem
  } cases[] = {
      {"7", "2", "3", "4", {7, 2, 3, 4}, ""},
      {"1", "0", "0", "0", {2, 1, 1, 1}, ""},
      {"-4", "-1", "-9", "-2", {2, 1, 1, 1}, ""},
      {"abc", "2", "3", "4", {5, 2, 3, 4}, "长度 \"abc\" 不是整数，保留 5"},
      {"", "x", "3", "4", {5, 3, 3, 4}, "数量 \"x\" 不是整数，保留 3"},
      {"6", "2", "1.5", "4", {6, 2, 1, 4}, "最少转弯 \"1.5\" 不是整数，保留 1"},
      {"6", "2", "2", "9e", {6, 2, 2, 10}, "最长直线 \"9e\" 不是整数，保留 10"},
      {"99999999999", "2", "2", "4", {5, 2, 2, 4}, "长度 \"99999999999\" 不是整数，保留 5"},
  };
  for (const Case& c : cases) {
    UIArrowConfigEntry* row = editor->AddArrowConfig(5, 3, 1);
    // The default fields take digits only; a row template may use free text fields, so the row
    // itself must cope with any text.
    for (Engine::InputField* f : {row->lengthInput, row->countInput, row->numInput, row->maxRunInput})
      f->contentType = Engine::InputContentType::Standard;
    row->lengthInput->SetTextWithoutNotify(c.length);
    row->countInput->SetTextWithoutNotify(c.count);
    row->numInput->SetTextWithoutNotify(c.turns);
    row->maxRunInput->SetTextWithoutNotify(c.run);
    EXPECT_EQ(row->GetConfig(), c.expected) << c.length << " " << c.count << " " << c.turns << " " << c.run;
    if (*c.problemHas) EXPECT_NE(row->LastProblem().find(c.problemHas), std::string::npos) << row->LastProblem();
    else EXPECT_EQ(row->LastProblem(), "");
  }
}

TEST_F(EditorFixture, TypoAfterAnEditKeepsTheEditedValueAndTheStatusSaysSo) {
  UIArrowConfigEntry* row = editor->AddArrowConfig(5, 3, 1);
  row->lengthInput->SetText("9");
  EXPECT_EQ(row->GetConfig().length, 9);
  // The default field drops letters as they are typed, leaving it empty here.
  row->lengthInput->SetTextWithoutNotify("nine");
  EXPECT_EQ(row->lengthInput->text(), "");
  row->lengthInput->onEndEdit.Invoke("");
  EXPECT_EQ(row->GetConfig().length, 9);
  EXPECT_EQ(editor->Status(), "⚠ 长度 \"\" 不是整数，保留 9");
}

TEST_F(EditorFixture, RemovingARowKeepsTheOthersInOrder) {
  editor->AddArrowConfig(8, 1, 1);
  editor->AddArrowConfig(6, 2, 1);
  editor->AddArrowConfig(4, 3, 1);
  UIArrowConfigEntry* middle = editor->ArrowConfigEntries()[1];
  Engine::SceneObject* middleObject = middle->sceneObject();
  middle->removeButton->onClick.Invoke();
  rt.RunFrames(1);
  EXPECT_TRUE(middleObject == nullptr || editor->arrowConfigContainer->sceneObject()->Children().size() == 2u);
  std::vector<LengthConfig> rows = editor->CollectLengthConfigs();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].length, 8);
  EXPECT_EQ(rows[1].length, 4);
  // The rows below move up into the gap.
  auto y = [](UIArrowConfigEntry* e) { return e->sceneObject()->GetComponent<Engine::RectTransform>()->anchoredPosition.y; };
  EXPECT_EQ(y(editor->ArrowConfigEntries()[0]), 0);
  EXPECT_EQ(y(editor->ArrowConfigEntries()[1]), -editor->rowHeight);
  // Removing a row that is not listed changes nothing.
  editor->RemoveArrowConfig(nullptr);
  EXPECT_EQ(editor->ArrowConfigEntries().size(), 2u);
}

TEST_F(EditorFixture, RowTemplateWithoutAnEntryLeavesAnUnlistedCopy) {
  Engine::SceneObject* plain = rt.CreateObject("PlainRow", editor->arrowConfigContainer->sceneObject());
  plain->AddComponent<Engine::RectTransform>();
  plain->SetActive(false);
  editor->arrowConfigMold = plain;
  EXPECT_EQ(editor->AddArrowConfig(5, 3, 1), nullptr);
  EXPECT_TRUE(editor->ArrowConfigEntries().empty());
  EXPECT_EQ(editor->arrowConfigContainer->sceneObject()->Children().size(), 2u);
}

}  // namespace
}  // namespace EditorTest
