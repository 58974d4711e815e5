#pragma once
// The game's two scenes: "Boot" (the interface root with the loading overlay, and the boot
// controller Load) and "Main" (the board and the main controller Main). The program registers
// both and loads "Boot"; the boot loads "Main" when it is done.
#include "ArrowCore/BoardScene.h"

namespace Engine {
class Runtime;
}

namespace GameScenes {

inline constexpr const char* Boot = "Boot";
inline constexpr const char* Main = "Main";

void BuildBoot(Engine::Runtime& runtime);
void BuildMain(Engine::Runtime& runtime);
// The board "Main" is built with: every level starts with the hearts of the saved A/B group.
ArrowCore::BoardSceneOptions MainBoardOptions();
// Registers both scenes with the runtime.
void Register(Engine::Runtime& runtime);

}  // namespace GameScenes
