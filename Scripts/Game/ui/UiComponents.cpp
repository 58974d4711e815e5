/*
 * Ties type names used in screen templates to functions that add the matching component and read
 * its fields. The screens share one generic registration, while the other components have their
 * own readers because their fields are set from outside or through a static function. A reader
 * returns whether its fields could be read, so the template loader learns of a bad value.
 */
#include "Game/ui/UiComponents.h"

#include "Core/Base/IButton.h"
#include "Core/Utils/BgAdapter.h"
#include "Core/Utils/CanvasScreenAdapter.h"
#include "Core/Utils/TranslateText.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/UiTemplate.h"
#include "Game/ui/FitInside.h"
#include "Game/ui/PanelDefeat.h"
#include "Game/ui/PanelEnergy.h"
#include "Game/ui/PanelGame.h"
#include "Game/ui/PanelHome.h"
#include "Game/ui/PanelDaily.h"
#include "Game/ui/PanelLevelMap.h"
#include "Game/ui/PanelNotice.h"
#include "Game/ui/PanelRateBox.h"
#include "Game/ui/PanelSettings.h"
#include "Game/ui/PanelTheme.h"
#include "Game/ui/PanelToast.h"
#include "Game/ui/PanelVictory.h"
#include "Game/ui/Pulse.h"
#include "Game/ui/UiTheme.h"

namespace UiComponents {
namespace {

// View needs a ReadTemplate member that can be called with the fields and whose result converts to
// the reader's. The type string is what a template writes, so renaming it here breaks the
// templates that use it.
template <class View>
void RegisterView(const char* type) {
  Engine::RegisterTemplateComponent(type, [](Engine::SceneObject& object, Engine::TemplateFields& fields) {
    return object.AddComponent<View>()->ReadTemplate(fields);
  });
}

}  // namespace

void Register() {
  RegisterView<Core::Base::BaseUI>("BaseUI");
  RegisterView<PanelHome>("PanelHome");
  RegisterView<PanelGame>("PanelGame");
  RegisterView<PanelSettings>("PanelSettings");
  RegisterView<PanelVictory>("PanelVictory");
  RegisterView<PanelDefeat>("PanelDefeat");
  RegisterView<PanelEnergy>("PanelEnergy");
  RegisterView<PanelTheme>("PanelTheme");
  RegisterView<PanelRateBox>("PanelRateBox");
  RegisterView<PanelToast>("PanelToast");
  RegisterView<PanelNotice>("PanelNotice");
  RegisterView<PanelDaily>("PanelDaily");
  RegisterView<PanelLevelMap>("PanelLevelMap");

  Engine::RegisterTemplateComponent("IButton", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    return Core::Base::IButton::ReadTemplate(*o.AddComponent<Core::Base::IButton>(), f);
  });
  // The id is stored straight into the component, where a screen can later replace it, as
  // PanelVictory does for its title.
  Engine::RegisterTemplateComponent("translate", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    auto* t = o.AddComponent<Core::Utils::TranslateText>();
    f.Int("id", t->stringID);
    return !f.Failed();
  });
  Engine::RegisterTemplateComponent("themeColor", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    return UiTheme::ThemeColor::ReadTemplate(*o.AddComponent<UiTheme::ThemeColor>(), f);
  });
  // Takes no fields, so there is nothing that can fail.
  Engine::RegisterTemplateComponent("CanvasScreenAdapter", [](Engine::SceneObject& o, Engine::TemplateFields&) {
    o.AddComponent<Core::Utils::CanvasScreenAdapter>();
    return true;
  });
  Engine::RegisterTemplateComponent("BgAdapter", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    auto* a = o.AddComponent<Core::Utils::BgAdapter>();
    f.Link("canvas", a->canvasLink);
    int type = 0;
    // The chosen position is cast to AdapterType, so the names must stand in the order of the
    // enum's values, Image being 0. When Choice returns false the component keeps its own default
    // type.
    if (f.Choice("adapterType", {"Image", "DragonBones"}, type)) a->type = static_cast<Core::Utils::AdapterType>(type);
    f.Float("targetWidth", a->_targetWidth);
    return !f.Failed();
  });
  Engine::RegisterTemplateComponent("fitInside", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    f.Vec2("designSize", o.AddComponent<FitInside>()->designSize);
    return !f.Failed();
  });
  Engine::RegisterTemplateComponent("pulse", [](Engine::SceneObject& o, Engine::TemplateFields& f) {
    auto* p = o.AddComponent<Pulse>();
    f.Float("scale", p->scale);
    f.Float("period", p->period);
    // One check after both reads covers a failure in either of them.
    return !f.Failed();
  });
}

}  // namespace UiComponents
