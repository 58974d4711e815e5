#pragma once
// What the monkey reads of the running game to aim its input and to judge: the live interface
// controls with their screen rectangles, the lines of the board in screen pixels, whether a text
// field has the focus, and whether the game rests where play can go on (the home screen, or the
// game screen with a level in play).
#include <string>
#include <vector>

#include "Engine/core/Math.h"

namespace Engine {
class Runtime;
class Selectable;
}  // namespace Engine

namespace App::Monkey {

enum class ControlKind { Button, Toggle, Slider, Dropdown, InputField, Other };

struct Control {
  ControlKind kind = ControlKind::Other;
  Engine::Rect rect;  // screen pixels, x, y = top left
  std::string name;   // the object's name ("BtnClose")
};

struct ScreenScan {
  std::vector<Control> controls;  // every control shown, interactable and at least partly on the screen
  bool textFieldFocused = false;
};
ScreenScan ScanScreen(const Engine::Runtime& runtime);

// Screen points of the lines in play (a few per line), through the main camera.
std::vector<std::vector<Engine::Vector2>> LinePoints(const Engine::Runtime& runtime);

bool TextFieldFocused(const Engine::Runtime& runtime);
bool AutoPlayOn();
float BoardZoom(const Engine::Runtime& runtime);  // the board camera's size; 0 without one

enum class Rest {
  Home,      // the home screen alone
  Playing,   // the game screen alone with a level building or in play
  Stranded,  // the game screen alone, its level over, no result screen and no level starting
  Busy,      // anything else: the boot, a screen on top, a screen opening
};
// The state and, for anything but Home and Playing, what is in the way ("PanelSettings open").
Rest RestState(const Engine::Runtime& runtime, std::string& why);

// The open screens, for the failure report ("PanelGame+PanelVictory"), and the scene.
std::string ScreenSummary(const Engine::Runtime& runtime);

}  // namespace App::Monkey
