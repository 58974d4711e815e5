#pragma once
// The interface root that the boot scene sets up and keeps across scenes: a canvas scaled from the
// 750 × 1334 design (width or height by CanvasScreenAdapter), the view manager with the view
// table, and level play's services on the real screens. The screens' template components are
// registered first.
namespace Core::Mgr {
class UIMgr;
}
namespace Engine {
class Runtime;
}

namespace UiRoot {

// The view table: the layer of each screen; the toast and tip may show over everything.
void SetViewTable(Core::Mgr::UIMgr& mgr);
Core::Mgr::UIMgr* Create(Engine::Runtime& runtime);

}  // namespace UiRoot
