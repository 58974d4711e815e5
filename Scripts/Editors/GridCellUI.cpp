/*
 * Passes the cell's coordinates to the editor's PaintCell on both pointer events, leaving the
 * mouse button test to the editor, and does nothing once the editor is gone.
 */
#include "Editors/GridCellUI.h"

#include "Editors/CanvasLevelEditor.h"

namespace ArrowCore {

void GridCellUI::Initialize(int32_t x, int32_t y, CanvasLevelEditor* editor) {
  _x = x;
  _y = y;
  _editor = editor ? editor->RefAs<CanvasLevelEditor>() : Engine::Ref<CanvasLevelEditor>();
}

void GridCellUI::Forward() {
  if (CanvasLevelEditor* editor = _editor.Get()) editor->PaintCell(_x, _y);
}

void GridCellUI::OnPointerDown(const Engine::PointerEventData&) { Forward(); }
void GridCellUI::OnPointerEnter(const Engine::PointerEventData&) { Forward(); }

}  // namespace ArrowCore
