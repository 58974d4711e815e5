#pragma once
// The level editor with its default interface on a 1280 x 860 screen, next to a whole board
// scene, on the fixed-step clock; the asset root is a scratch folder the tests write level files
// into, and the editor saves there too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Mgr/FetchableLoader.h"
#include "Editors/CanvasLevelEditor.h"
#include "Editors/GridCellUI.h"
#include "Editors/UIArrowConfigEntry.h"
#include "Engine/assets/AssetCatalogue.h"
#include "Engine/input/ScriptedInputSource.h"
#include "Engine/ui/Image.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/RectTransform.h"
#include "play/PlayFixture.h"

namespace EditorTest {

using ArrowCore::CanvasLevelEditor;
using ArrowCore::GridPoint;

class EditorFixture : public PlayTest::PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Engine::Screen::SetSize({1280, 860});
    Core::Mgr::FetchableLoader::Create();
    BuildScene();
    Engine::SceneObject* object = rt.CreateObject("LevelEditor");
    editor = object->AddComponent<CanvasLevelEditor>();
    editor->saveRoot = assets.path();
    editor->BuildDefaultLayout(object);
    rt.SetInputSource(&input);
    rt.RunFrames(1);
  }
  void TearDown() override {
    rt.SetInputSource(nullptr);
    PlayFixture::TearDown();
  }

  void Grid(int w, int h) {
    editor->widthInput->SetText(std::to_string(w));
    editor->heightInput->SetText(std::to_string(h));
    editor->OnGenerateGrid();
    rt.RunFrames(1);  // the old cells go at the end of a frame
  }
  Engine::Vector2 CellCentre(int x, int y) const {
    Engine::Rect r = editor->CellAt(x, y)->sceneObject()->GetComponent<Engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  // A mouse stroke with `button` over the cells given, one a frame, then the frames run.
  void Stroke(int button, std::initializer_list<GridPoint> cells) {
    long long f = rt.frameCount() + 1;
    auto it = cells.begin();
    input.MouseDown(f++, CellCentre(it->x, it->y), button);
    for (++it; it != cells.end(); ++it) input.MouseMove(f++, CellCentre(it->x, it->y));
    input.MouseUp(f++, CellCentre((cells.end() - 1)->x, (cells.end() - 1)->y), button);
    rt.RunFrames(static_cast<int>(f - rt.frameCount()));
  }
  Engine::Color CellColor(int x, int y) const { return editor->CellAt(x, y)->picture->color; }
  // Runs frames until the import in flight has finished.
  void SettleImport() {
    BoardTest::Settle(rt, catalogue, [this] { return !editor->ImportRunning(); });
  }

  BoardTest::TempRoot assets;
  Engine::AssetCatalogue catalogue{rt, assets.path()};
  Engine::ScriptedInputSource input;
  CanvasLevelEditor* editor = nullptr;
};

}  // namespace EditorTest
