#pragma once
// Whether the board behind the screens may take the player's keys and mouse wheel now.
//
// A dialog is any screen open over the base screens (the home and game screens): settings,
// victory, defeat, energy, theme, rating. The messages that take no click (toast, tip) do not
// count: play goes on underneath them. While a dialog is open the board keys (+ and −, A, R, H)
// and the wheel do nothing to the board; while a text entry holds the keyboard
// (Input::keysCaptured) no shortcut acts at all.
#include "Core/Mgr/UIID.h"

namespace Engine {
class Input;
}

namespace ArrowCore {

// The screens that stay under everything: not dialogs, and not closed by Esc.
bool IsBaseScreen(UIID id);
// A dialog is open and showing; false without a view manager.
bool DialogOpen();
// The board keys may act: no text entry holds the keyboard and no dialog is open.
bool BoardKeysFree(const Engine::Input& input);

}  // namespace ArrowCore
