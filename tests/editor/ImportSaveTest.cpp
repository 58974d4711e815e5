// Import by catalogue key (the panel, the asynchronous load, the refused keys), and saving the
// board at a level number: the clearable check, the overwrite confirmation, the round trip, and
// the saved file played to a win by the automatic player.
#include <fstream>
#include <iterator>

#include "ArrowCore/AutoPlayerRun.h"
#include "ArrowCore/LineGenerator.h"
#include "Editors/EditorBoard.h"
#include "Engine/imgui/ImmediateUi.h"
#include "ArrowCore/LevelMgr.h"
#include "EditorFixture.h"

namespace EditorTest {
namespace {

// A 4 x 3 board with two lines: one up the left column, one along the top row to the right.
constexpr const char* kLevel =
    R"({"XSize":4,"YSize":3,"Arrows":[)"
    R"({"Dx":0,"Dy":1,"X":0,"Y":2,"BendCount":0,"Indices":[8,4,0]},)"
    R"({"Dx":1,"Dy":0,"X":3,"Y":2,"BendCount":0,"Indices":[11,10]}]})";

ArrowCore::LevelData Parse(const std::string& json) {
  auto parse = ArrowCore::LevelData::FromJson(json);
  EXPECT_TRUE(parse) << parse.error;
  return parse ? *parse.level : ArrowCore::LevelData{};
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(EditorFixture, ImportPanelDrawsItsElementsAndItsButtonImports) {
  assets.Write("Levels1/Level3.json", kLevel);
  Engine::ScriptedImmediateUi ui;
  ui.type["fetchableKey"] = "Levels1/Level3.json";
  ui.press.push_back("从Fetchables导入关卡");
  Engine::ImmediatePanels::DrawAll(ui);
  ASSERT_GE(ui.drawn.size(), 5u);
  EXPECT_EQ(ui.drawn[0].kind, "space");
  EXPECT_EQ(ui.drawn[0].size, 20);
  EXPECT_EQ(ui.drawn[1].text, "=== 从Fetchables导入 ===");
  EXPECT_EQ(ui.drawn[2].text, "Fetchable Key:");
  EXPECT_EQ(ui.drawn[2].size, 120);
  EXPECT_EQ(ui.drawn[3].kind, "field");
  EXPECT_EQ(ui.drawn[3].size, 300);
  EXPECT_EQ(ui.drawn[4].kind, "button");
  EXPECT_EQ(ui.drawn[4].size, 40);
  EXPECT_EQ(editor->fetchableKey, "Levels1/Level3.json");
  // The import completes on a later frame, not inside the press.
  EXPECT_TRUE(editor->ImportRunning());
  EXPECT_EQ(editor->Status().rfind("✓", 0), std::string::npos);
  SettleImport();
  EXPECT_EQ(editor->Status(), "✓ 成功导入关卡: Levels1/Level3.json");
}

TEST_F(EditorFixture, ImportedLevelEqualsTheFileAndIsBuiltOnTheBoard) {
  assets.Write("Levels1/Level3.json", kLevel);
  editor->fetchableKey = "Levels1/Level3.json";
  editor->ImportFromFetchables();
  SettleImport();
  ASSERT_TRUE(editor->Board()) << editor->Status();
  EXPECT_EQ(*editor->Board(), Parse(kLevel));
  EXPECT_EQ(editor->GridWidth(), 4);
  EXPECT_EQ(editor->GridHeight(), 3);
  EXPECT_EQ(editor->widthInput->text(), "4");
  // The board builder built both lines, and is switched off again for editing.
  EXPECT_EQ(scene.game->GetAllLines().size(), 2u);
  EXPECT_EQ(editor->lineGenerator->GetWidth(), 4);
  EXPECT_FALSE(editor->lineGenerator->enabled());
  // The grid shows the lines' cells.
  EXPECT_NE(CellColor(0, 0), editor->normalColor);
  EXPECT_EQ(CellColor(1, 0), editor->normalColor);
}

TEST_F(EditorFixture, ImportKeysThatNameNoLevelFailWithAMessage) {
  assets.Write("Texts/notes.json", R"({"hello": "world"})");
  assets.Write("Levels1/Broken.json", R"({"XSize":4,"YSize":)");
  assets.Write("Levels1/Huge.json", R"({"XSize":31,"YSize":4,"Arrows":[]})");
  assets.Write("Levels1/Level3.json", kLevel);
  struct Case {
    std::string key;
    const char* statusHas;
  } cases[] = {
      {"../outside.json", "不是资源目录里的地址"},
      {"Levels1/../../etc/passwd", "不是资源目录里的地址"},
      {"/etc/passwd", "不是资源目录里的地址"},
      {"C:/levels/Level1.json", "不是资源目录里的地址"},
      {"Levels1\\Level3.json", "不是资源目录里的地址"},
      {"Levels1//Level3.json", "不是资源目录里的地址"},
      {std::string("Levels1/Level3.json\0x", 21), "不是资源目录里的地址"},
      {"Levels1/Missing.json", "没有这个文件"},
      {"Levels1", "没有这个文件"},
      {"Texts/notes.json", "不是关卡文件"},
      {"Levels1/Broken.json", "不是关卡文件"},
      {"Levels1/Huge.json", "不是关卡文件"},
  };
  for (const Case& c : cases) {
    editor->fetchableKey = c.key;
    editor->ImportFromFetchables();
    SettleImport();
    EXPECT_NE(editor->Status().find(c.statusHas), std::string::npos) << c.key << ": " << editor->Status();
    EXPECT_EQ(editor->Status().rfind("× 导入关卡失败", 0), 0u) << c.key;
    EXPECT_FALSE(editor->Board()) << c.key;
    EXPECT_TRUE(scene.game->GetAllLines().empty()) << c.key;
  }
}

TEST_F(EditorFixture, EmptyKeyOnlyWarns) {
  Grid(6, 6);
  std::string before = editor->Status();
  editor->fetchableKey = "";
  editor->ImportFromFetchables();
  SettleImport();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "请输入Fetchable Key"));
  EXPECT_EQ(editor->Status(), before);
  EXPECT_EQ(editor->GridWidth(), 6);
}

TEST_F(EditorFixture, SaveThenLoadGivesTheSameBoardAndTheFileIsWhereTheLevelStoreLooks) {
  Grid(10, 12);
  Stroke(0, {{4, 4}, {5, 4}, {5, 5}});
  editor->AddArrowConfig(6, 3, 2);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());
  ArrowCore::LevelData saved = *editor->Board();
  editor->fileNameInput->SetText("1005");
  editor->OnSave();
  std::filesystem::path file = assets.path() / "Levels6" / "Level1005.json";
  EXPECT_EQ(editor->Status(), "✓ 已保存关卡 1005: " + file.string());
  EXPECT_EQ(Game::Mgr::LevelMgr::GetLevelPath(1005), "Levels6/Level1005.json");
  EXPECT_EQ(Parse(ReadText(file)), saved);

  // Load brings the file back through the catalogue, replacing whatever is on the editor.
  Grid(5, 5);
  EXPECT_FALSE(editor->Board());
  editor->OnLoad();
  SettleImport();
  ASSERT_TRUE(editor->Board()) << editor->Status();
  EXPECT_EQ(*editor->Board(), saved);
  EXPECT_EQ(editor->Status(), "✓ 成功载入关卡 1005: Levels6/Level1005.json");

  // The level store reads the same file under the same number.
  bool ready = false;
  levels->PreLoadLevels(1005, 1, [&] { ready = true; });
  BoardTest::Settle(rt, catalogue, [&] { return ready; });
  ASSERT_TRUE(levels->GetLevelData(1005));
  EXPECT_EQ(*levels->GetLevelData(1005), saved);
}

TEST_F(EditorFixture, ExistingLevelIsReplacedOnlyAfterASecondSave) {
  assets.Write("Levels1/Level12.json", kLevel);  // level 2 plays file 12
  Grid(6, 6);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());
  editor->fileNameInput->SetText("2");
  editor->OnSave();
  EXPECT_NE(editor->Status().find("已存在"), std::string::npos) << editor->Status();
  EXPECT_EQ(ReadText(assets.path() / "Levels1/Level12.json"), kLevel);
  // A new board in between asks again.
  editor->OnGenerateArrows();
  editor->OnSave();
  EXPECT_EQ(ReadText(assets.path() / "Levels1/Level12.json"), kLevel);
  editor->OnSave();
  EXPECT_EQ(editor->Status().rfind("✓ 已保存关卡 2", 0), 0u) << editor->Status();
  EXPECT_EQ(Parse(ReadText(assets.path() / "Levels1/Level12.json")), *editor->Board());
}

TEST_F(EditorFixture, SaveRefusesBadLevelNumbersEmptyBoardsAndBoardsThatCannotBeCleared) {
  editor->OnSave();
  EXPECT_EQ(editor->Status(), "⚠ 没有可保存的棋盘：请先生成箭头或导入关卡");
  // Two lines heading into each other: neither can leave first.
  assets.Write("Levels1/Level3.json",
               R"({"XSize":4,"YSize":1,"Arrows":[{"Dx":1,"Dy":0,"X":1,"Y":0,"BendCount":0,"Indices":[1,0]},)"
               R"({"Dx":-1,"Dy":0,"X":2,"Y":0,"BendCount":0,"Indices":[2,3]}]})");
  editor->fetchableKey = "Levels1/Level3.json";
  editor->ImportFromFetchables();
  SettleImport();
  ASSERT_TRUE(editor->Board()) << editor->Status();
  for (const char* number : {"0", "-2", "abc", ""}) {
    editor->fileNameInput->SetTextWithoutNotify(number);
    editor->OnSave();
    EXPECT_NE(editor->Status().find("关卡号必须是正整数"), std::string::npos) << number;
  }
  editor->fileNameInput->SetText("1001");
  editor->OnSave();
  EXPECT_EQ(editor->Status().rfind("× 未保存：自动玩家不能清空这个棋盘", 0), 0u) << editor->Status();
  EXPECT_FALSE(std::filesystem::exists(assets.path() / "Levels6/Level1001.json"));
}

// The editor's world on its own, so that it can be taken down before the automatic player's
// session, which brings its own services and runtime.
class EditorScope : public EditorFixture {
public:
  EditorScope() { SetUp(); }
  ~EditorScope() override { TearDown(); }
  void TestBody() override {}
  // Paints, generates and saves a board as level 1002; returns the file's text.
  std::string SaveGeneratedBoard() {
    Grid(9, 11);
    Stroke(0, {{2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}});
    editor->AddArrowConfig(7, 2, 2);
    editor->AddArrowConfig(4, 4, 1);
    editor->OnGenerateArrows();
    EXPECT_TRUE(editor->Board()) << editor->Status();
    editor->fileNameInput->SetText("1002");
    editor->OnSave();
    return ReadText(assets.path() / "Levels6/Level1002.json");
  }
};

TEST(EditorSavedLevel, IsWonByTheAutomaticPlayer) {
  std::string text;
  {
    EditorScope scope;
    text = scope.SaveGeneratedBoard();
  }
  ASSERT_FALSE(text.empty());
  ArrowCore::LevelData level = Parse(text);
  ArrowCore::AutoPlaySession session;
  ArrowCore::AutoPlayLevelResult result = session.PlayRecord(level, 1002);
  EXPECT_TRUE(result.won) << result.Line() << " " << result.note;
  EXPECT_EQ(result.lines, static_cast<int>(level.Arrows.size()));
  EXPECT_EQ(result.collisions, 0);
  EXPECT_EQ(result.taps, result.lines);
}

}  // namespace
}  // namespace EditorTest
