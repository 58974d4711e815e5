/*
 * Maps colour roles to a light and a dark colour and paints them onto tinted objects. A template's
 * role name is resolved once into a Role; Paint then looks up the colour for the theme in use.
 * Nothing here watches the theme, so after a change Apply has to be called to repaint the tints.
 */
#include "Game/ui/UiTheme.h"

#include <array>

#include "ArrowCore/BoardTheme.h"
#include "Engine/core/Runtime.h"
#include "Engine/ui/Dropdown.h"
#include "Engine/ui/Graphic.h"
#include "Engine/ui/UiTemplate.h"

namespace UiTheme {
namespace {

struct Entry {
  Role role;
  const char* name;
  const char* light;
  const char* dark;
};

// The size must equal the number of rows: a larger one would leave entries with null names, which
// RoleFromName would then compare against.
constexpr std::array<Entry, 23> kPalette{{
    {Role::Backdrop, "backdrop", "#0E1426A0", "#03050CB8"},
    {Role::Screen, "screen", "#EEF3FB", "#2C3145"},
    {Role::ScreenDeco, "screenDeco", "#C9D6EE", "#3E4560"},
    {Role::Panel, "panel", "#FFFFFF", "#3B4160"},
    {Role::Card, "card", "#F1F4FA", "#474E70"},
    {Role::Text, "text", "#1E2A44", "#EEF2FF"},
    {Role::TextSoft, "textSoft", "#5E6A86", "#BDC6E6"},
    {Role::Accent, "accent", "#2F6FE4", "#3F6FDB"},
    {Role::AccentInk, "accentInk", "#2A63CF", "#9DB8FF"},
    {Role::AccentText, "accentText", "#FFFFFF", "#FFFFFF"},
    {Role::Secondary, "secondary", "#E3E9F5", "#525A7E"},
    {Role::SecondaryText, "secondaryText", "#2F3D5C", "#EEF2FF"},
    {Role::Track, "track", "#8590AB", "#8B95B8"},
    {Role::Knob, "knob", "#2F6FE4", "#EEF2FF"},
    {Role::TrackSoft, "trackSoft", "#D5DDEB", "#2C3148"},
    {Role::Danger, "danger", "#C8303F", "#FF7385"},
    {Role::Heart, "heart", "#E8384F", "#FF5C70"},
    {Role::HeartLost, "heartLost", "#8590AB", "#8A93B5"},
    {Role::Gold, "gold", "#C78500", "#FFC94F"},
    {Role::BoardText, "boardText", "#1E2A44", "#D8E4FE"},
    {Role::BoardIcon, "boardIcon", "#33405E", "#D8E4FE"},
    {Role::Toast, "toast", "#1E2A44", "#E6ECFA"},
    {Role::ToastText, "toastText", "#FFFFFF", "#1E2A44"},
}};

// Text that does not parse gives white and no error, so a mistyped palette entry shows up only on
// the screen.
Engine::Color Hex(const char* text) { return Engine::Color::FromHex(text).value_or(Engine::Color::White()); }

}  // namespace

std::optional<Role> RoleFromName(std::string_view name) {
  for (const Entry& e : kPalette)
    if (name == e.name) return e.role;
  return std::nullopt;
}

// Any theme other than Light counts as dark.
bool IsDark() { return ArrowCore::BoardTheme::Current() != ArrowCore::BoardTheme::Light; }

Engine::Color Of(Role role, bool dark) {
  for (const Entry& e : kPalette)
    if (e.role == role) return Hex(dark ? e.dark : e.light);
  return Engine::Color::White();
}

void Apply(Engine::Runtime& runtime) {
  for (ThemeColor* tint : runtime.FindComponentsOfType<ThemeColor>()) tint->Paint();
}

void PaintList(Engine::Dropdown& dropdown, bool dark) {
  dropdown.listColor = Of(Role::Panel, dark);
  dropdown.itemTextColor = Of(Role::Text, dark);
  dropdown.selectedItemColor = Of(Role::Card, dark);
  dropdown.hoveredItemColor = Of(Role::Card, dark);
  dropdown.checkColor = Of(Role::AccentInk, dark);
}

void ThemeColor::Paint() {
  bool dark = IsDark();
  Engine::Color c = Of(role, dark);
  // Multiplies the palette's own alpha and does not replace it: a colour at 0.6 with a tint of 0.5
  // is drawn at 0.3.
  c.a *= alpha;
  // A dropdown's list takes fixed roles whatever this tint's role is; the role colours only the
  // graphic on the same object.
  if (auto* dropdown = GetComponent<Engine::Dropdown>()) PaintList(*dropdown, dark);
  if (auto* graphic = GetComponent<Engine::Graphic>()) graphic->color = c;
}

bool ThemeColor::ReadTemplate(ThemeColor& tint, Engine::TemplateFields& fields) {
  std::string name;
  if (fields.String("role", name)) {
    auto role = RoleFromName(name);
    // An unknown name fails the template and leaves the tint's role as it was, while a role that
    // could not be read skips this block.
    if (!role) {
      fields.Fail("field 'role' names no colour role ('" + name + "')");
      return false;
    }
    tint.role = *role;
  }
  fields.Float("alpha", tint.alpha);
  return !fields.Failed();
}

}  // namespace UiTheme
