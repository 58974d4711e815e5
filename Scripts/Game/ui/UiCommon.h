#pragma once
// Small pieces the screens share: the saved records, the A/B group, the loading overlay, the
// level caption, and the few messages of the screens that are not in the language tables.
#include <array>
#include <string>

namespace Game::Datas {
class UserData;
class EnergyData;
}  // namespace Game::Datas

namespace Core::Base {
class BaseUI;
}
namespace Engine {
class Input;
}

namespace UiCommon {

Game::Datas::UserData* User();
Game::Datas::EnergyData* Energy();

// Group B is exactly abType 1; 0 and every other value (an old or damaged record) is group A.
inline bool IsGroupB(int abType) { return abType == 1; }
bool IsGroupB();

// Hides the boot screen's loading overlay (when there is one) and moves it to the end of its
// parent's children.
void HideLoading();

// The level caption of the current language; "Level N" while no language table is loaded. For
// the level store's number of a daily board: "Daily YYYY-MM-DD".
std::string LevelCaption(int level);
// An analytics event about the level on the board: "lose_12" for a level, "daily_lose" for a
// daily board (its number in the store means nothing to anyone reading the events).
std::string LevelEvent(const std::string& what, int level);
// The text of `id` in the current language; `fallback` while the table has none.
std::string Text(int id, const std::string& fallback);

// Whether `view`'s own keys may act now: it is open and shown, no text entry holds the keyboard,
// and no other dialog (a screen over the home and game screens that takes clicks) is drawn above
// it. Toasts and tips do not count: they take no keys.
bool TakesKeys(const Core::Base::BaseUI& view, const Engine::Input& input);

// Messages of the level skip, in the current language; {0} is the level number.
enum class Message { SkipDigitsOnly, SkipNoSuchLevel, SkipCannotLoad };
std::string MessageText(Message message, const std::string& level = "");

}  // namespace UiCommon
