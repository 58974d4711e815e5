/*
 * Runs the level editor in a window and, when asked, drives it from the command line. RunEditor
 * opens the session, builds an EditorScene on its runtime and then works from a callback in the
 * frame loop, where frame counts put the demo strokes first, the import second and the test play
 * last. The demo goes through a scripted input source laid over the window's, so it uses the same
 * pointer path as a user. Teardown follows the dependencies: the editor scene and overlay go
 * first, then the session, then the event manager and the current store.
 */
#include "App/EditorMode.h"
#include "App/WindowSession.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardScene.h"
#include "ArrowCore/PlayServices.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Mgr/FetchableLoader.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Editors/CanvasLevelEditor.h"
#include "Editors/EditorTestPlay.h"
#include "Editors/GridCellUI.h"
#include "Editors/UIArrowConfigEntry.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/assets/AssetRoot.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/imgui/ImGuiOverlay.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/platform/Window.h"
#include "Engine/render/RenderSystem.h"
#include "Engine/store/DataDirectory.h"
#include "Engine/store/KeyValueStore.h"
#include "Engine/ui/EventSystem.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/RectTransform.h"
#include "ArrowCore/LevelMgr.h"

namespace App {
namespace {

// The level number the test play runs under in the level store (not a file: the board is handed
// over as a record).
constexpr int kTestLevel = 1;

// Window input, then a script on top (the demo's strokes).
class WindowAndScript final : public Engine::IInputSource {
public:
  // Both sources are held by reference and must outlive this object.
  WindowAndScript(Engine::IInputSource& window, Engine::ScriptedInputSource& script) : _window(window), _script(script) {}
  void Pump(Engine::Input& input, Engine::Runtime& runtime) override {
    // The script is pumped second, so on a frame where both set the pointer the script has the
    // last word.
    _window.Pump(input, runtime);
    _script.Pump(input, runtime);
  }

private:
  Engine::IInputSource& _window;
  Engine::ScriptedInputSource& _script;
};

// The centre of a cell on the screen.
Engine::Vector2 CellCentre(ArrowCore::CanvasLevelEditor& editor, int x, int y) {
  ArrowCore::GridCellUI* cell = editor.CellAt(x, y);
  // A cell outside the grid gives the point (0, 0), not an error.
  if (!cell) return {};
  Engine::Rect r = cell->sceneObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// A stroke from cell `from` to cell `to` with `button`, one cell a frame; returns the next free frame.
long long Stroke(Engine::ScriptedInputSource& script, ArrowCore::CanvasLevelEditor& editor, long long frame, int button,
                 ArrowCore::GridPoint from, ArrowCore::GridPoint to) {
  // Positions are worked out now, while the stroke is queued, not when it plays. The grid must
  // already be laid out, and a later change of layout would make the stroke miss.
  script.MouseDown(frame++, CellCentre(editor, from.x, from.y), button);
  // The longer axis sets the number of moves. From (3, 12) to (10, 12) there are 7 steps: press on
  // frame f, moves on f+1 to f+7, release on f+8, and f+9 is returned. Equal ends give 0 steps, so
  // the loop and its division are skipped.
  int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  for (int i = 1; i <= steps; ++i) {
    int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
    script.MouseMove(frame++, CellCentre(editor, x, y));
  }
  script.MouseUp(frame++, CellCentre(editor, to.x, to.y), button);
  return frame;
}

// The demo: a 14 x 18 grid, three rows, a few strokes through the real pointer path, then lines.
long long ScriptDemo(Engine::ScriptedInputSource& script, ArrowCore::CanvasLevelEditor& editor, long long frame) {
  editor.widthInput->SetText("14");
  editor.heightInput->SetText("18");
  // The grid has to be generated before the strokes, which look up its cells.
  editor.OnGenerateGrid();
  editor.AddArrowConfig(8, 3, 2);
  editor.AddArrowConfig(5, 4, 1);
  editor.AddArrowConfig(3, 6, 1);
  frame = Stroke(script, editor, frame, 0, {3, 12}, {10, 12});
  frame = Stroke(script, editor, frame, 0, {3, 11}, {3, 6});
  frame = Stroke(script, editor, frame, 0, {10, 11}, {10, 6});
  frame = Stroke(script, editor, frame, 0, {6, 9}, {7, 9});
  frame = Stroke(script, editor, frame, 1, {7, 12}, {6, 12});  // the right button clears two cells again
  return frame;
}

}  // namespace

// The managers are made before the board and the editor, and the board before the editor, which
// takes its line generator and is bound to it for test play.
EditorScene::EditorScene(Engine::Runtime& runtime, const std::filesystem::path& saveRoot, float interfaceScale) {
  Core::Mgr::EventMgr::Create();
  Core::Utils::UserCacheMgr::Create()->InitSaveLocalData();
  Core::Mgr::FetchableLoader::Create();
  Game::Mgr::LevelMgr::Create();
  board = std::make_unique<ArrowCore::BoardScene>(ArrowCore::BuildBoardScene(runtime));
  services = std::make_unique<ArrowCore::EditorPlayServices>();
  // Only a raw pointer is handed over; ownership stays in `services`, so Close must withdraw it
  // before the object is freed.
  ArrowCore::SetPlayServices(services.get());

  Engine::SceneObject* editorObject = runtime.CreateObject("LevelEditor");
  editor = editorObject->AddComponent<ArrowCore::CanvasLevelEditor>();
  editor->lineGenerator = board->generator;
  editor->saveRoot = saveRoot;
  editor->interfaceScale = interfaceScale;
  editor->BuildDefaultLayout(editorObject);
  // The services are installed before the editor exists, so their link to it is filled in here.
  services->editor = editor->RefAs<ArrowCore::CanvasLevelEditor>();
  ArrowCore::BindTestPlay(*editor, *board, kTestLevel);
}

EditorScene::~EditorScene() { Close(); }

// May be called more than once: RunEditor calls it early and the destructor again, when the empty
// `services` makes it return at once.
void EditorScene::Close() {
  if (!services) return;
  ArrowCore::SetPlayServices(nullptr);
  services.reset();
}

int RunEditor(const CommandLine& line) {
  const AppOptions& options = line.app;
  const EditorArgs& args = line.editor;
  // A landscape window unless one was asked for; the immediate-mode panel draws every frame.
  WindowSessionSetup setup;
  setup.title = "Unspool level editor";
  setup.width = 1280;
  setup.height = 860;
  setup.skipUnchangedFrames = false;
  auto session = WindowSession::Open(options, setup);
  if (!session) return 1;
  Engine::Window* window = session->window();
  Engine::RenderSystem& renderSystem = *session->renderSystem();
  std::unique_ptr<Engine::KeyValueStore> store;
  if (options.dataDir) {
    // Opened and made current before EditorScene sets up the user cache, and declared outside the
    // inner block so that it outlives the session.
    store = Engine::KeyValueStore::Open(Engine::DataDirectory::Resolve(*options.dataDir));
    Engine::KeyValueStore::SetCurrent(store.get());
  }
  int exitCode = 0;
  {
    Engine::ImGuiOverlay imgui(*window);
    Engine::Runtime& runtime = session->runtime();
    const std::filesystem::path assetRoot = Engine::ResolveAssetRoot(options.assetsDir.value_or(""));
    Engine::AssetCatalogue catalogue(runtime, assetRoot);
    renderSystem.AddOverlay(&imgui, 1000);

    // The interface scale follows the window's horizontal pixel scale; a value of zero or less
    // falls back to 1.
    EditorScene editorScene(runtime, assetRoot, window->PixelScale().x > 0 ? window->PixelScale().x : 1);
    ArrowCore::CanvasLevelEditor* editor = editorScene.editor;

    Engine::ScriptedInputSource script;
    WindowAndScript input(*session->windowInput(), script);
    runtime.SetInputSource(&input);
    // Keys typed into the import panel are the panel's: no shortcut (A, R, Esc) reads them.
    runtime.input().SetKeyCapture(&imgui, [&imgui] { return imgui.WantsKeys(); });

    // Stays 0 without the demo, so the waits below then count from the start of the run. With it,
    // this is the first frame after the last stroke.
    long long demoDone = 0;
    bool importAsked = false, playAsked = false;
    exitCode = session->RunFrames(options, {}, [&](int framesRun) {
      // Setup steps wait for the first frame, when the editor has started.
      if (framesRun == 1 && args.demo) demoDone = ScriptDemo(script, *editor, runtime.frameCount() + 1);
      // The equality makes this fire once, one frame after demoDone, when every stroke has been
      // played. Testing demoDone itself keeps the initial 0 from matching frame 1.
      if (args.demo && demoDone && runtime.frameCount() == demoDone + 1) editor->OnGenerateArrows();
      // Starts at demoDone + 3, after the demo's arrows were asked for; the flag keeps it to one
      // import.
      if (args.importKey && !importAsked && runtime.frameCount() > demoDone + 2) {
        importAsked = true;
        editor->fetchableKey = *args.importKey;
        editor->ImportFromFetchables();
      }
      // Waits for a board and for a running import to end, so the test play gets the finished
      // level. Without the demo the earliest frame is 5.
      if (args.testPlay && !playAsked && editor->Board() && !editor->ImportRunning() && runtime.frameCount() > demoDone + 4) {
        playAsked = true;
        editor->OnTestPlay();
      }
      const Engine::Input& keys = runtime.input();
      // Escape is ignored while the import panel has the keys, so typing there cannot end a test
      // play.
      if (editor->IsPlaying() && !keys.keysCaptured() && keys.GetKeyDown(Engine::KeyCode::Escape)) editor->EndTestPlay("已返回编辑");
    });
    // The capture callback refers to imgui, which is destroyed at the end of this block, so it is
    // removed first; the overlay is taken off the render system for the same reason.
    runtime.input().SetKeyCapture(&imgui, nullptr);
    editorScene.Close();
    renderSystem.RemoveOverlay(&imgui);
  }
  // The runtime goes down with the session while the event manager and the store are still in
  // place, so teardown code can still reach them.
  session.reset();
  Core::Mgr::EventMgr::Terminate();
  if (store) Engine::KeyValueStore::SetCurrent(nullptr);
  return exitCode;
}

}  // namespace App
