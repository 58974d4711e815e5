#pragma once
// `unspool --editor`: the level editor in the window (see docs/editor.md). Returns the process
// exit code: 0 done, 1 the window or the screenshot failed, 2 a usage error.
#include <filesystem>
#include <memory>

#include "App/CommandLine.h"

namespace ArrowCore {
class CanvasLevelEditor;
class EditorPlayServices;
struct BoardScene;
}  // namespace ArrowCore
namespace Engine {
class Runtime;
}

namespace App {

// The level editor's objects in a runtime: the services it needs, the board its test play runs
// on and the editor with its default layout (what --editor shows, and what the monkey walks with
// --editor). Its Save writes level files under `saveRoot`. The play services are the editor's
// until Close (or the end).
class EditorScene {
public:
  EditorScene(Engine::Runtime& runtime, const std::filesystem::path& saveRoot, float interfaceScale);
  ~EditorScene();
  EditorScene(const EditorScene&) = delete;
  EditorScene& operator=(const EditorScene&) = delete;
  void Close();

  ArrowCore::CanvasLevelEditor* editor = nullptr;
  std::unique_ptr<ArrowCore::BoardScene> board;
  std::unique_ptr<ArrowCore::EditorPlayServices> services;
};

int RunEditor(const CommandLine& line);

}  // namespace App
