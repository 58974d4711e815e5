/*
 * Lets the editor's board be played as a normal level and brings the designer back afterwards.
 * Starting puts the board in the level store's preLoadLevels and has the game open that number; a
 * win, a defeat or a level that cannot open then posts EndTestPlay with its message.
 */
#include "Editors/EditorTestPlay.h"

#include <memory>

#include "ArrowCore/ArrowGameManager.h"
#include "Editors/CanvasLevelEditor.h"
#include "Engine/core/Runtime.h"
#include "ArrowCore/LevelMgr.h"

namespace ArrowCore {

// The continuation is dropped, so a win leads back to the editor and not to a next level.
void EditorPlayServices::OpenVictory(std::function<void()>) {
  LoggingPlayServices::OpenVictory(nullptr);
  Back("✓ 试玩通关！");
}

void EditorPlayServices::OpenDefeat(std::function<void()>) {
  LoggingPlayServices::OpenDefeat(nullptr);
  Back("× 试玩失败：红心用完了");
}

void EditorPlayServices::LevelUnavailable(int level, const std::string& message, std::function<void()>) {
  LoggingPlayServices::LevelUnavailable(level, message, nullptr);
  Back("⚠ 试玩不能开始: " + message);
}

void EditorPlayServices::Back(std::string message) {
  CanvasLevelEditor* target = editor.Get();
  if (!target) return;
  Engine::Ref<CanvasLevelEditor> ref = editor;
  // The task holds a Ref because the editor may be gone by the time it runs.
  target->runtime().mainThread().Post([ref, message] {
    if (auto* e = ref.Get()) e->EndTestPlay(message);
  });
}

void BindTestPlay(CanvasLevelEditor& editor, const BoardScene& scene, int level) {
  auto started = std::make_shared<bool>(false);
  editor.startTestPlay = [scene, level, started](std::shared_ptr<LevelData> board) {
    auto* levels = Game::Mgr::LevelMgr::Instance();
    if (!levels || !scene.game) return false;
    levels->preLoadLevels[level] = std::move(board);
    // A test play is not the player's game: its win saves nothing and goes on to no other level.
    scene.game->keepsProgress = false;
    // Init runs for the first test play only; later ones reuse the game through NextLevel.
    if (!*started) scene.game->Init(scene.hearts, nullptr, level, scene.slider);
    else scene.game->NextLevel(level);
    *started = true;
    return true;
  };
  editor.stopTestPlay = [scene] {
    if (!scene.game) return;
    scene.game->ClearGame();
    scene.game->keepsProgress = true;
  };
}

}  // namespace ArrowCore
