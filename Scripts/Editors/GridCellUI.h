#pragma once
// One cell of the level editor's grid: forwards the pointer going down on it, or entering it, to
// the editor, which paints it while a mouse button is held.
#include <cstdint>

#include "Engine/core/Component.h"
#include "Engine/core/Ref.h"
#include "Engine/ui/PointerEvents.h"

namespace Engine {
class Image;
}

namespace ArrowCore {

class CanvasLevelEditor;

class GridCellUI : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerEnterHandler {
public:
  // The picture that shows the cell's state (tinted by the editor).
  Engine::Image* picture = nullptr;

  void Initialize(int32_t x, int32_t y, CanvasLevelEditor* editor);
  int32_t X() const { return _x; }
  int32_t Y() const { return _y; }

  void OnPointerDown(const Engine::PointerEventData& event) override;
  void OnPointerEnter(const Engine::PointerEventData& event) override;
  std::string TypeName() const override { return "GridCellUI"; }

private:
  void Forward();
  int32_t _x = 0;
  int32_t _y = 0;
  Engine::Ref<CanvasLevelEditor> _editor;
};

}  // namespace ArrowCore
