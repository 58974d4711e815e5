#pragma once
// The screens' colours in the two themes. A graphic in a template names a colour role instead of
// a colour ({"type": "themeColor", "role": "panel"}); its ThemeColor component paints it from the
// palette of the saved theme when it wakes and again whenever UiTheme::Apply runs (the theme
// screen calls it after a change). The light palette goes with the board's light background, the
// dark one with its dark tint, as the board's own colours do (any theme but 1 is dark).
#include <optional>
#include <string>
#include <string_view>

#include "Engine/core/Component.h"
#include "Engine/core/Math.h"

namespace Engine {
class Dropdown;
class Runtime;
class TemplateFields;
}  // namespace Engine

namespace UiTheme {

enum class Role {
  Backdrop,       // the dimming behind pop-ups
  Screen,         // full-screen background of the home screen
  ScreenDeco,     // decoration drawn on it
  Panel,          // pop-up panels
  Card,           // rows and cards inside a panel
  Text,           // main text
  TextSoft,       // secondary text
  Accent,         // main buttons, switches that are on
  AccentInk,      // accent-coloured text, icons and slider fill drawn on a panel or the board
  AccentText,     // text and icons on Accent
  Secondary,      // other buttons
  SecondaryText,  // text and icons on Secondary
  Track,          // empty part of sliders, unlit stars
  Knob,           // slider knobs
  TrackSoft,      // switches that are off, the loading bar (what sits on them carries the contrast)
  Danger,         // warnings, lost hearts' outline
  Heart,          // full hearts
  HeartLost,      // lost hearts
  Gold,           // stars, trophy
  BoardText,      // text drawn straight on the board (level caption)
  BoardIcon,      // icons drawn straight on the board
  Toast,          // toast pill: the other theme's colour, so it stands out from whatever it shows over
  ToastText,
};

std::optional<Role> RoleFromName(std::string_view name);
bool IsDark();
Engine::Color Of(Role role, bool dark);
inline Engine::Color Of(Role role) { return Of(role, IsDark()); }

// The colours of a drop-down's list in a theme.
void PaintList(Engine::Dropdown& dropdown, bool dark);

// Paints every ThemeColor of the runtime (open screens and kept ones).
void Apply(Engine::Runtime& runtime);

class ThemeColor : public Engine::Component {
public:
  Role role = Role::Text;
  float alpha = 1;  // multiplies the palette's alpha
  // Paints the graphic on its object (or, for a drop-down, its list colours).
  void Paint();
  void Awake() override { Paint(); }
  std::string TypeName() const override { return "ThemeColor"; }
  static bool ReadTemplate(ThemeColor& tint, Engine::TemplateFields& fields);
};

}  // namespace UiTheme
