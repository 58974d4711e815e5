#pragma once
// The editor's test play on a board scene: the board is handed to level play as a level record
// (under one level number of the level store), and level play's results bring the designer back
// to the editor. The way back waits for the next frame, so level play finishes the step that
// reported before its board is cleared.
#include <functional>
#include <string>

#include "ArrowCore/BoardScene.h"
#include "ArrowCore/PlayServices.h"
#include "Engine/core/Ref.h"

namespace ArrowCore {

class CanvasLevelEditor;

class EditorPlayServices : public LoggingPlayServices {
public:
  Engine::Ref<CanvasLevelEditor> editor;

  void OpenVictory(std::function<void()> next) override;
  void OpenDefeat(std::function<void()> revive) override;
  void LevelUnavailable(int level, const std::string& message, std::function<void()> retry) override;

private:
  void Back(std::string message);
};

// Sets the editor's startTestPlay and stopTestPlay to play on `scene` as level number `level`.
// The scene must outlive the editor's use of them.
void BindTestPlay(CanvasLevelEditor& editor, const BoardScene& scene, int level);

}  // namespace ArrowCore
