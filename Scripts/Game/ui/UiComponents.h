#pragma once
// Makes the game's own component types known to screen templates (docs/screen-templates.md):
// the screens, IButton, translated text, theme colours, the screen adapters and a pulse.
// Safe to call more than once.
namespace UiComponents {
void Register();
}
