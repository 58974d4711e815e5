/*
 * Creates the board's objects, wires them to each other through pointers and references, and
 * returns the handles a caller needs in one struct. The camera, background, templates and
 * containers are made before level play, because the generator and the game are given pointers to
 * them. The heart slots and the zoom slider are built and returned but not connected here: the
 * caller passes them on. The line generator is left disabled when the function returns.
 */
#include "ArrowCore/BoardScene.h"

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/AutoPlayer.h"
#include "ArrowCore/BoardArt.h"
#include "ArrowCore/CameraController.h"
#include "ArrowCore/LineGenerator.h"
#include "ArrowCore/ScreenAnchor.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/Camera.h"
#include "Engine/render/Screen.h"
#include "Engine/render/SpriteRenderer.h"

namespace ArrowCore {
namespace {

constexpr int kBackgroundOrder = -100;
// Picture cells take 5 and the arrow head template below takes 11, so the order values put arrow
// heads after picture cells and before the hearts at 50.
constexpr int kPictureOrder = 5;
constexpr int kHeartOrder = 50;

// Returns the new object so that the caller can switch it off or add further components to it.
Engine::SceneObject* SpriteObject(Engine::Runtime& runtime, const std::string& name, Engine::SceneObject* parent,
                                  std::shared_ptr<Engine::Sprite> sprite, int order) {
  Engine::SceneObject* object = runtime.CreateObject(name, parent);
  auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = order;
  return object;
}

}  // namespace

BoardScene BuildBoardScene(Engine::Runtime& runtime, const BoardSceneOptions& options) {
  BoardScene scene;

  // The camera first: everything that follows it on screen updates after it in the frame.
  Engine::SceneObject* cameraObject = runtime.CreateObject("Main Camera");
  scene.camera = cameraObject->AddComponent<Engine::Camera>();
  scene.camera->orthographicSize = 10;
  scene.cameraController = cameraObject->AddComponent<CameraController>();
  scene.cameraController->mainCamera = scene.camera;
  // Bar heights are given for a screen 1920 pixels high. On a screen 960 high the scale is 0.5, so
  // the default bars of 242 and 156 become 121 and 78 pixels.
  float barScale = options.scaleBarsToScreen ? static_cast<float>(Engine::Screen::height()) / 1920.0f : 1.0f;
  scene.cameraController->topUIHeight = options.topBarPixels * barScale;
  scene.cameraController->bottomUIHeight = options.bottomBarPixels * barScale;
  // This is the address of a member inside the host component, so it must not be used after that
  // component is gone.
  scene.slider = &cameraObject->AddComponent<ZoomSliderHost>()->slider;

  Engine::SceneObject* background = SpriteObject(runtime, "Background", nullptr, BoardArt::Background(), kBackgroundOrder);
  auto* backgroundAnchor = background->AddComponent<ScreenAnchor>();
  backgroundAnchor->fillScreen = true;

  // Heart slots along the top bar: child 0 the lost heart, child 1 the full one.
  scene.hearts = runtime.CreateObject("Hearts");
  auto* heartsAnchor = scene.hearts->AddComponent<ScreenAnchor>();
  heartsAnchor->anchor = {0.5f, 0};
  heartsAnchor->offsetPixels = {0, options.topBarPixels * 0.62f};
  heartsAnchor->pixelsPerObjectUnit = 84;
  int slots = options.hearts;
  for (int i = 0; i < slots; ++i) {
    Engine::SceneObject* slot = runtime.CreateObject("Heart" + std::to_string(i), scene.hearts);
    // Centres the row on the container, 1.25 units between slots: three hearts sit at -1.25, 0 and
    // 1.25, two at -0.625 and 0.625. With zero hearts the loop makes no slot.
    slot->localPosition = {(static_cast<float>(i) - static_cast<float>(slots - 1) * 0.5f) * 1.25f, 0, 0};
    // The lost heart starts inactive, so a new slot shows only the full one.
    SpriteObject(runtime, "Lost", slot, BoardArt::HeartEmpty(), kHeartOrder)->SetActive(false);
    SpriteObject(runtime, "Full", slot, BoardArt::HeartFull(), kHeartOrder);
  }

  // Templates, kept inactive: the arrow head and the picture cell.
  Engine::SceneObject* arrowMold = SpriteObject(runtime, "ArrowMold", nullptr, BoardArt::ArrowHead(), 11);
  arrowMold->SetActive(false);
  Engine::SceneObject* cellMold = SpriteObject(runtime, "GridCellMold", nullptr, BoardArt::PictureCell(), kPictureOrder);
  cellMold->SetActive(false);

  Engine::SceneObject* pictureCells = runtime.CreateObject("PictureCells");
  Engine::SceneObject* lines = runtime.CreateObject("Lines");
  Engine::SceneObject* gridPoints = runtime.CreateObject("GridPoints");

  Engine::SceneObject* gameObject = runtime.CreateObject("ArrowGameManager");
  scene.game = gameObject->AddComponent<ArrowGameManager>();
  scene.generator = gameObject->AddComponent<LineGenerator>();
  scene.generator->linesParent = lines;
  // Two fields share the name gridContainer: the generator's receives the grid points, the game's
  // further down receives the picture cells. Swapping them would mix the two kinds of object.
  scene.generator->gridContainer = gridPoints;
  scene.generator->arrowMold = arrowMold;
  scene.generator->showGridPoints = options.showGridPoints;
  scene.generator->SetEnabled(false);  // level play switches it on at the first level
  scene.game->lineGenerator = scene.generator;
  scene.generator->board = scene.game->RefAs<ArrowGameManager>();
  scene.game->gridCellMold = cellMold;
  scene.game->gridContainer = pictureCells;
  scene.game->bgImage = background->GetComponent<Engine::SpriteRenderer>();
  scene.game->cameraController = scene.cameraController;
  // Set here, so the camera controller's Start has no need to search the scene for level play.
  scene.cameraController->tapTarget = scene.game->RefAs<ArrowGameManager>();
  scene.game->enableGenerateAnimation = options.enableGenerateAnimation;
  scene.game->SetBgColor();

  // The automatic player, off unless asked for: the key A switches it on and off, R re-plans.
  scene.autoPlayer = runtime.CreateObject("SmartAutoPlayer")->AddComponent<SmartAutoPlayer>();
  scene.autoPlayer->enableAutoPlay = options.enableAutoPlay;
  scene.game->autoPlayer = scene.autoPlayer;
  return scene;
}

}  // namespace ArrowCore
