/*
 * Gives the screens shared access to the saved records, a key-focus check, captions and localised
 * messages. It keeps no changing state: the calls ask the user cache, the view manager or the
 * language tables afresh, so a new language shows from the next call on. Captions and event names
 * both test first whether the level number is a daily board's store key.
 */
#include "Game/ui/UiCommon.h"

#include "ArrowCore/BoardFocus.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/SceneObject.h"
#include "ArrowCore/DailyBoard.h"
#include "Engine/input/Input.h"
#include "Engine/ui/Canvas.h"

namespace UiCommon {

using Core::Utils::LocalizationUtils;

namespace {
constexpr int DailyCaptionId = 126;
}  // namespace

Game::Datas::UserData* User() { return Core::Utils::UserCacheMgr::Create()->GetUserData(); }
Game::Datas::EnergyData* Energy() { return Core::Utils::UserCacheMgr::Create()->GetEnergyData(); }

// Compares canvas sorting orders across the manager's view stack; a view without a canvas counts
// as 0. Only a strictly higher order blocks: at 10, another view at 10 leaves the keys here, one
// at 11 takes them.
bool TakesKeys(const Core::Base::BaseUI& view, const Engine::Input& input) {
  if (input.keysCaptured() || view.isClose || !view.sceneObject() || !view.sceneObject()->activeInHierarchy()) return false;
  auto* views = Core::Mgr::UIMgr::Instance();
  if (!views) return false;
  auto orderOf = [](const Core::Base::BaseUI& v) {
    auto* canvas = v.sceneObject()->GetComponent<Engine::Canvas>();
    return canvas ? canvas->sortingOrder : 0;
  };
  const int own = orderOf(view);
  for (auto& [id, ref] : views->uistatck) {
    const Core::Base::BaseUI* other = ref.Get();
    if (!other || other == &view || ArrowCore::IsBaseScreen(id) || !other->sceneObject()) continue;
    if (other->sceneObject()->activeInHierarchy() && orderOf(*other) > own) return false;
  }
  return true;
}

bool IsGroupB() { return IsGroupB(User()->GetAbType()); }

void HideLoading() {
  auto* mgr = Core::Mgr::UIMgr::Instance();
  Engine::SceneObject* loading = mgr ? mgr->GetUILoading() : nullptr;
  if (!loading || loading->IsDestroyed()) return;
  loading->SetActive(false);
  loading->SetSiblingIndex(100000);
}

std::string LevelCaption(int level) {
  // This test must come first: a store key is a plain int too and would otherwise be captioned as
  // a level number.
  if (auto day = Game::Mgr::DailyBoard::DayOfStoreKey(level))
    return LocalizationUtils::FillPlaceholders(Text(DailyCaptionId, "Daily {0}"), {Game::Mgr::DailyBoard::DayText(*day)});
  std::string caption = LocalizationUtils::GetLevelCaption(level);
  return caption.empty() ? "Level " + std::to_string(level) : caption;
}

std::string LevelEvent(const std::string& what, int level) {
  if (Game::Mgr::DailyBoard::IsStoreKey(level)) return "daily_" + what;
  return what + "_" + std::to_string(level);
}

std::string Text(int id, const std::string& fallback) {
  std::string text = LocalizationUtils::GetTranslation(id);
  return text.empty() ? fallback : text;
}

std::string MessageText(Message message, const std::string& level) {
  // In the language table's order: en, zh-Hans, zh-Hant, ja, ko.
  static const std::array<std::array<const char*, 5>, 3> kTexts{{
      {"Type a level number, digits only", "请输入关卡数字", "請輸入關卡數字", "レベル番号を数字で入力してください",
       "레벨 번호를 숫자로 입력하세요"},
      {"There is no level {0}", "没有第 {0} 关", "沒有第 {0} 關", "レベル {0} はありません", "레벨 {0}은(는) 없어요"},
      {"Level {0} could not be loaded", "第 {0} 关无法加载", "第 {0} 關無法載入", "レベル {0} を読み込めませんでした",
       "레벨 {0}을(를) 불러오지 못했어요"},
  }};
  // The column found in kLanguages indexes these rows, so a language added there without its texts
  // stops the build. The order of the columns is not checked and has to be kept by hand.
  static_assert(std::tuple_size_v<std::decay_t<decltype(kTexts[0])>> == Core::Utils::kLanguages.size());
  // A current language that matches no entry keeps column 0, English.
  size_t lang = 0;
  for (size_t i = 0; i < Core::Utils::kLanguages.size(); ++i)
    if (LocalizationUtils::currentLan == Core::Utils::kLanguages[i].code) lang = i;
  // The enum value is the row number, so Message and kTexts must keep the same order.
  return LocalizationUtils::FillPlaceholders(kTexts[static_cast<size_t>(message)][lang], {level});
}

}  // namespace UiCommon
