#pragma once
// Puts together the objects of a playable board in a runtime: the camera with its controller,
// the background, the heart slots, the board builder with its arrow head template, level play
// with its picture-cell template, and a zoom slider model. The game window, the headless tap-log
// player and the tests all build the board through this one function, so they run the same code.
#include "ArrowCore/PlayRules.h"
#include "Engine/ui/SliderModel.h"
#include "Engine/core/Component.h"

namespace Engine {
class Camera;
class Runtime;
class SceneObject;
}  // namespace Engine

namespace ArrowCore {

class ArrowGameManager;
class CameraController;
class LineGenerator;
class SmartAutoPlayer;

struct BoardSceneOptions {
  bool enableGenerateAnimation = true;
  bool showGridPoints = false;
  // Hearts per level (level play's heartsPerLevel), and as many heart slots.
  int hearts = PlayRules::DefaultHearts;
  // The bars the board is framed between until the game screen measures its own (the only bars
  // of the modes without it), in pixels of a 1920-pixel-high screen; scaled to the real height.
  float topBarPixels = 242;
  float bottomBarPixels = 156;
  bool scaleBarsToScreen = true;
  // The automatic player plays from the start (otherwise the key A switches it on).
  bool enableAutoPlay = false;
};

// Owns the zoom slider's model for the board (until the game screen brings its own slider).
class ZoomSliderHost : public Engine::Component {
public:
  Engine::SliderModel slider;
  std::string TypeName() const override { return "ZoomSliderHost"; }
};

struct BoardScene {
  Engine::Camera* camera = nullptr;
  CameraController* cameraController = nullptr;
  LineGenerator* generator = nullptr;
  ArrowGameManager* game = nullptr;
  Engine::SceneObject* hearts = nullptr;  // heart slot container (pass to ArrowGameManager::Init)
  Engine::SliderModel* slider = nullptr;
  SmartAutoPlayer* autoPlayer = nullptr;  // the automatic player (AutoPlayer.h)
};

BoardScene BuildBoardScene(Engine::Runtime& runtime, const BoardSceneOptions& options = {});

}  // namespace ArrowCore
