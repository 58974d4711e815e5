// A test play won by the automatic player (key A) brings the designer back to the editor and
// leaves the player's saved records as they were.
#include "ArrowCore/AutoPlayer.h"
#include "Editors/EditorTestPlay.h"
#include "EditorFixture.h"

namespace EditorTest {
namespace {

class TestPlayWinTest : public EditorFixture {
protected:
  void Press(Engine::Button* button) {
    Engine::Rect r = button->sceneObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
    Engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    long long f = rt.frameCount() + 1;
    input.MouseMove(f, at);
    input.Click(f + 1, at);
    rt.RunFrames(4);
  }
  void PressKey(Engine::KeyCode key) {
    long long f = rt.frameCount() + 1;
    input.KeyDown(f, key);
    input.KeyUp(f + 1, key);
    rt.RunFrames(2);
  }
};

TEST_F(TestPlayWinTest, TheAutomaticPlayersWinReturnsToTheEditorAndSavesNothing) {
  auto* user = Core::Utils::UserCacheMgr::Instance()->GetUserData();
  user->AddLevel(4 - user->GetLevel());
  const std::string savedRecord = store->GetString(Game::Datas::UserData::SaveKey).value_or("");
  ArrowCore::EditorPlayServices back;
  back.editor = editor->RefAs<CanvasLevelEditor>();
  ArrowCore::SetPlayServices(&back);
  ArrowCore::BindTestPlay(*editor, scene, 7);
  Grid(8, 8);
  editor->AddArrowConfig(4, 3, 1);
  editor->OnGenerateArrows();
  ASSERT_TRUE(editor->Board());

  // Twice: the second test play is won the same way, with the automatic player still on.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Press(editor->testPlayButton);
    ASSERT_TRUE(editor->IsPlaying());
    if (round == 0) PressKey(Engine::KeyCode::A);
    ASSERT_TRUE(scene.autoPlayer->IsAutoPlaying());
    ASSERT_TRUE(BoardTest::Settle(rt, catalogue, [&] { return !editor->IsPlaying(); }, 60 * 60));
    EXPECT_EQ(editor->Status(), "✓ 试玩通关！");
    rt.RunFrames(3 * 60);  // long after the automatic player would have gone on
    EXPECT_EQ(scene.game->CurrentLevel(), 7);
    EXPECT_TRUE(scene.game->GetAllLines().empty());
    EXPECT_FALSE(editor->IsPlaying());
    EXPECT_EQ(SavedLevel(), 4);
    EXPECT_EQ(store->GetString(Game::Datas::UserData::SaveKey).value_or(""), savedRecord);
  }
  ArrowCore::SetPlayServices(&services);
}

}  // namespace
}  // namespace EditorTest
