// Translated labels: text and font size at creation, refresh of every listening label on a
// language change, copies from templates, and labels that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TranslateText.h"
#include "TextTestSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
using Core::Utils::SupportedLanguage;
using Core::Utils::TranslateText;
using TextTest::FakeLabel;

// Runs translation components in a small world of runtime, store and asset catalogue, with fake
// labels that record what is written to them. SetUp writes three language files, calls Init and
// waits for the preload, after which the Chinese texts are the current ones. Switch then changes
// the language and runs frames until no load is pending, and the labels are expected to follow
// without a call from the test. The current language and the table are static state of
// LocalizationUtils, which the base fixture resets before and after each test.
class TranslateTextTest : public TextTest::LanguageWorld {
protected:
  void SetUp() override {
    // Only ids 1 and 3 exist, so a label with another id, such as 42, finds no entry.
    WriteLanguage("Zh", "1=开始\n3=设置\n");
    WriteLanguage("En", "1=Play\n3=Settings\n");
    WriteLanguage("Ja", "1=スタート\n3=設定\n");
    LocalizationUtils::Init();
    bool done = false;
    dataMgr->preload([&] { done = true; });
    // The callback may come some frames after the call, so frames run until it has. A fatal
    // failure here makes gtest skip the test body.
    ASSERT_TRUE(Settle([&] { return done; }));
  }

  // A label object with its translation component set up before the object wakes, as a template
  // copy would have it.
  TranslateText* MakeLabel(int32_t id, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* object = rt.CreateObject("label" + std::to_string(id), parent);
    // On an active object the component would wake inside AddComponent, before stringID is set;
    // the bare object in the last test shows this.
    object->SetActive(false);
    object->AddComponent<FakeLabel>("template text", 30);
    auto* translate = object->AddComponent<TranslateText>();
    translate->stringID = id;
    object->SetActive(true);
    return translate;
  }
  static FakeLabel* LabelOf(TranslateText* translate) { return translate->GetComponent<FakeLabel>(); }

  void Switch(const std::string& code) {
    LocalizationUtils::SetDeviceLanguage(code, true);
    // The result of Settle is not checked, so a load that needs more than 120 frames shows up only
    // as old texts in the expectations that follow.
    Settle([&] { return dataMgr->PendingCount() == 0; }, 120);
  }
};

TEST_F(TranslateTextTest, LabelsShowTheirTextAtCreationAndFollowEveryLanguageChange) {
  // Id 0 leaves the template text alone, while 42 has no entry and so empties the label.
  std::vector<TranslateText*> labels = {MakeLabel(1), MakeLabel(3), MakeLabel(1), MakeLabel(0), MakeLabel(42)};
  const std::vector<std::string> zh = {"开始", "设置", "开始", "template text", ""};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(LabelOf(labels[i])->text, zh[i]) << i;

  Switch("en");
  const std::vector<std::string> en = {"Play", "Settings", "Play", "template text", ""};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(LabelOf(labels[i])->text, en[i]) << i;

  // A label that is gone no longer listens; the others still follow.
  rt.Destroy(labels[1]->sceneObject());
  // labels[1] may not be used from here on; the checks below read only the others.
  rt.Tick();
  Switch("ja");
  EXPECT_EQ(LabelOf(labels[0])->text, "スタート");
  EXPECT_EQ(LabelOf(labels[2])->text, "スタート");
  // Stronger than comparing the text: with id 0, SetText was not called once, neither at creation
  // nor on the two switches.
  EXPECT_EQ(LabelOf(labels[3])->textSets, 0);
}

TEST_F(TranslateTextTest, FontSizeFollowsTheLanguageList) {
  struct Case {
    std::string name;
    bool changeScale;
    std::vector<SupportedLanguage> changLan;
    std::vector<int32_t> scaleNum;
    int zh, en, ja;  // expected sizes
  };
  // changLan and scaleNum pair up by index. With English listed twice and sizes 20 and 24, index 0
  // wins and gives 20. In the last case Japanese is at index 1 but only one size exists, so the
  // label stays at 30.
  const std::vector<Case> cases = {
      {"japanese only", true, {SupportedLanguage::Japanese}, {28}, 30, 30, 28},
      {"first match wins", true, {SupportedLanguage::English, SupportedLanguage::English}, {20, 24}, 30, 20, 30},
      {"switched off", false, {SupportedLanguage::Japanese}, {28}, 30, 30, 30},
      {"no languages", true, {}, {}, 30, 30, 30},
      {"sizes missing", true, {SupportedLanguage::Korean, SupportedLanguage::Japanese}, {18}, 30, 30, 30},
  };
  for (const auto& c : cases) {
    // Set directly, so no file is loaded and Refresh must be called by hand. The round before
    // ended on "ja", so without this line the new label would wake in the wrong language.
    LocalizationUtils::currentLan = "zh-Hans";
    Engine::SceneObject* object = rt.CreateObject(c.name);
    object->SetActive(false);
    auto* label = object->AddComponent<FakeLabel>("x", 30);
    auto* translate = object->AddComponent<TranslateText>();
    translate->stringID = 1;
    translate->changeScale = c.changeScale;
    translate->changLan = c.changLan;
    translate->scaleNum = c.scaleNum;
    object->SetActive(true);
    EXPECT_EQ(translate->originScale, 30) << c.name;
    EXPECT_EQ(label->fontSize, c.zh) << c.name;
    LocalizationUtils::currentLan = "en";
    translate->Refresh();
    EXPECT_EQ(label->fontSize, c.en) << c.name;
    // A language without a match goes back to originScale and does not keep the last size: in the
    // second case 20 for English becomes 30 again here.
    LocalizationUtils::currentLan = "ja";
    translate->Refresh();
    EXPECT_EQ(label->fontSize, c.ja) << c.name;
    rt.Destroy(object);
  }
}

TEST_F(TranslateTextTest, ContentSizeRefreshRebuildsTheParentLayout) {
  Engine::SceneObject* row = rt.CreateObject("row");
  auto* layout = row->AddComponent<TextTest::FakeLayout>();
  TranslateText* plain = MakeLabel(1, row);
  EXPECT_EQ(layout->rebuilds, 0);
  // Set only after the label woke, so its creation causes no rebuild and the switch accounts for
  // exactly one.
  plain->refreshContentSize = true;
  Switch("en");
  EXPECT_EQ(layout->rebuilds, 1);
  // No layout on the parent: nothing to rebuild, and no failure.
  TranslateText* orphan = MakeLabel(3);
  orphan->refreshContentSize = true;
  orphan->Refresh();
  EXPECT_EQ(LabelOf(orphan)->text, "Settings");
}

TEST_F(TranslateTextTest, CopiesFromATemplateUseTheirOwnLabel) {
  TranslateText* original = MakeLabel(1);
  original->sceneObject()->SetActive(false);
  Engine::SceneObject* copy = rt.Instantiate(*original->sceneObject());
  copy->SetActive(true);
  auto* copied = copy->GetComponent<TranslateText>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->stringID, 1);
  // A pointer taken over from the original would send the copy's text to the original's label. The
  // cast gives the address of the ITextLabel part, as FakeLabel has two bases.
  EXPECT_EQ(copied->selfText, static_cast<Engine::ITextLabel*>(copy->GetComponent<FakeLabel>()));
  Switch("en");
  EXPECT_EQ(copy->GetComponent<FakeLabel>()->text, "Play");
}

TEST_F(TranslateTextTest, ALabelThatIsNotAComponentCanBeHandedOver) {
  Engine::SceneObject* object = rt.CreateObject("bare");
  auto* translate = object->AddComponent<TranslateText>();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "TranslateText on bare has no text label"));
  FakeLabel outside("outside", 22);
  // The id has to be set before SetLabel, which writes the text at once.
  translate->stringID = 3;
  translate->SetLabel(&outside);
  EXPECT_EQ(outside.text, "设置");
  Switch("en");
  EXPECT_EQ(outside.text, "Settings");
  EXPECT_EQ(outside.fontSize, 22);
  // The component still points at `outside`, a local that dies with this body while the world
  // lives on, so it has to go first.
  rt.Destroy(object);
  rt.Tick();
}

}  // namespace
