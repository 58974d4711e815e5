/*
 * Lays out the levels up to the saved one as a scrolling grid, with tiles only for the rows in
 * sight. The state is _count, _selected and _scroll, set in Start; dragging, the wheel, keys and
 * the jump field change the last two and then call Layout, which places pooled tiles and the
 * selection ring. Positions are in viewport units, measured down from the top of the content. A
 * tap or Enter ends in PlayLevel, which starts the level and closes the map.
 */
#include "Game/ui/PanelLevelMap.h"

#include <algorithm>
#include <cmath>

#include "Core/Mgr/AdsMgr.h"
#include "Core/Mgr/UIMgr.h"
#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/input/Input.h"
#include "Engine/ui/TextLabel.h"
#include "Core/Datas/UserData.h"
#include "ArrowCore/LevelMgr.h"
#include "Game/ui/PanelSettings.h"
#include "Game/ui/UiCommon.h"
#include "Game/ui/UiTheme.h"

namespace {

constexpr double kTileSize = 108;  // the tile mold's size in the template
constexpr int kNotOnMapTextId = 102;

void Tint(Engine::SceneObject* object, UiTheme::Role role) {
  auto* tint = object ? object->GetComponent<UiTheme::ThemeColor>() : nullptr;
  // Layout comes through here for each tile on every scroll step, so a tile that already has the
  // role is not painted again.
  if (!tint || tint->role == role) return;
  tint->role = role;
  tint->Paint();
}

void SetLabel(Engine::SceneObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<Engine::TextLabel>() : nullptr) label->SetText(text);
}

}  // namespace

void LevelMapScroller::OnDrag(const Engine::PointerEventData& event) {
  PanelLevelMap* view = map.Get();
  auto* rect = GetComponent<Engine::RectTransform>();
  if (!view || !rect) return;
  // Screen pixels to the viewport's own units; a drag upward (the content follows the finger)
  // shows the levels further down.
  const float pixels = rect->ScreenRect().height;
  const float units = rect->rect().height;
  // A viewport without a height yet would make the division below meaningless.
  if (pixels <= 0 || units <= 0) return;
  // The ratio turns pixels into units: a viewport 600 units high drawn over 1200 pixels moves 20
  // units for a drag of 40 pixels.
  view->ScrollBy(-event.delta.y * units / pixels);
}

// OnTile compares this frame number with its own to tell the end of a scroll from a tap.
void LevelMapScroller::OnEndDrag(const Engine::PointerEventData&) { lastDragEndFrame = runtime().frameCount(); }

void PanelLevelMap::Start() {
  btnClose = Link<Core::Base::IButton>("btnClose");
  btnGo = Link<Core::Base::IButton>("btnGo");
  jumpInput = Link<Engine::InputField>("jumpInput");
  viewport = Link<Engine::RectTransform>("viewport");
  _content = LinkedObject("content");
  _mold = LinkedObject("tileMold");
  _ring = Link<Engine::RectTransform>("ring");
  if (_mold) _mold->SetActive(false);

  // A record past the last level (every level cleared) has no saved tile: the map ends at the
  // last level.
  const int saved = Game::Mgr::LevelMgr::NormalizeLevel(UiCommon::User()->GetLevel());
  _count = std::min(saved, Game::Mgr::LevelMgr::LastLevel());
  _selected = _count;

  Engine::Ref<PanelLevelMap> self = RefAs<PanelLevelMap>();
  if (viewport) {
    _scroller = viewport->sceneObject()->AddComponent<LevelMapScroller>();
    _scroller->map = self;
  }
  if (btnClose)
    btnClose->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelLevelMap* view = self.Get(); view && !view->isClose) view->CloseUI();
    });
  if (btnGo)
    btnGo->OnClick.Add([self](Engine::SceneObject*) {
      if (PanelLevelMap* view = self.Get()) view->JumpToTyped();
    });
  if (jumpInput)
    jumpInput->onEndEdit.AddListener([self](const std::string&) {
      // Return in the field jumps; leaving it by a click (on Go, which jumps itself) does not.
      PanelLevelMap* view = self.Get();
      if (view && view->runtime().input().GetKeyDown(Engine::KeyCode::Return)) view->JumpToTyped();
    });

  Core::Mgr::AdsMgr::Create()->TrackEvent("map_open_" + std::to_string(_count));
  // The saved level in the middle of the view.
  const double rowTop = Pitch() * ((_selected - 1) / Columns);
  // The clamp wins over centring near the ends. With 5 columns, a pitch of 118, a gap of 10 and a
  // view of 300, level 23 as the last one asks for 472 + 59 - 150 = 381 but gets 300, which puts
  // the last row at the bottom.
  _scroll = std::clamp(rowTop + Pitch() / 2 - ViewHeight() / 2, 0.0, MaxScroll());
  Layout();
}

double PanelLevelMap::Pitch() const {
  const double width = viewport ? viewport->rect().width : kTileSize * Columns;
  // The spare width is shared by Columns + 1 gaps, one at each side and one between neighbours:
  // 600 wide with 5 columns leaves 60, so gaps of 10 and a pitch of 118. A viewport narrower than
  // its tiles gets no gap, never a negative one.
  const double gap = std::max(0.0, (width - kTileSize * Columns) / (Columns + 1));
  return kTileSize + gap;
}

double PanelLevelMap::ViewHeight() const { return viewport ? std::max(0.0, static_cast<double>(viewport->rect().height)) : 0.0; }

double PanelLevelMap::MaxScroll() const {
  // Rounds up, so a partly filled last row counts: 12 levels in 5 columns make 3 rows.
  const int rows = (_count + Columns - 1) / Columns;
  const double gap = Pitch() - kTileSize;
  return std::max(0.0, rows * Pitch() + gap - ViewHeight());
}

// At least one row, so that the page keys still move in a very low viewport.
int PanelLevelMap::RowsInView() const { return std::max(1, static_cast<int>(ViewHeight() / Pitch())); }

void PanelLevelMap::ScrollBy(double units) {
  const double next = std::clamp(_scroll + units, 0.0, MaxScroll());
  if (next == _scroll) return;
  _scroll = next;
  Layout();
}

void PanelLevelMap::Select(int level) {
  // std::clamp needs _count to be 1 or more, so Start must have set it before a key can get here.
  // Callers may pass a number off either end.
  _selected = std::clamp(level, 1, _count);
  const double pitch = Pitch();
  const double gap = pitch - kTileSize;
  const double top = gap + pitch * ((_selected - 1) / Columns);
  // Scrolls only as far as the row and its gaps need to be in view. With the pitch at 118, the gap
  // at 10 and a view of 300, choosing level 12 of 5 columns from the top gives a row end of 364
  // and a scroll of 64.
  if (top - gap < _scroll) _scroll = top - gap;
  if (top + kTileSize + gap > _scroll + ViewHeight()) _scroll = top + kTileSize + gap - ViewHeight();
  _scroll = std::clamp(_scroll, 0.0, MaxScroll());
  // Needed even when nothing scrolled, because the ring has to move to the new selection.
  Layout();
}

std::vector<int> PanelLevelMap::LevelsInSight() const {
  std::vector<int> levels;
  // Pooled tiles out of use keep their last level number, so only the active ones count.
  for (const Tile& tile : _tiles)
    if (tile.object && tile.object->activeSelf()) levels.push_back(tile.level);
  return levels;
}

void PanelLevelMap::Layout() {
  if (!_content || !_mold) return;
  // Remembered so that Update can notice a resize and lay out again.
  if (viewport) _laidOutFor = viewport->size();
  const double pitch = Pitch();
  const double gap = pitch - kTileSize;
  const double view = ViewHeight();
  const int rows = (_count + Columns - 1) / Columns;
  // Rows whose tile reaches into [scroll, scroll + view].
  const int first = std::max(0, static_cast<int>(std::floor((_scroll - gap - kTileSize) / pitch)) + 1);
  // A row that merely touches an edge is left out. At scroll 64 with a view of 300, a pitch of 118
  // and a gap of 10, rows 0 to 2 are shown; row 3 would begin at 364, exactly the lower edge.
  const int last = std::min(rows - 1, static_cast<int>(std::ceil((_scroll + view - gap) / pitch)) - 1);
  size_t used = 0;
  bool ringShown = false;
  for (int row = first; row <= last; ++row)
    for (int col = 0; col < Columns; ++col) {
      const int level = row * Columns + col + 1;
      if (level > _count) break;
      if (used == _tiles.size()) {
        Engine::SceneObject* made = runtime().Instantiate(*_mold, _content);
        const size_t index = _tiles.size();
        _tiles.push_back({made, 0});
        // The handler keeps the tile's index, not its level, because the same tile shows other
        // levels after a scroll; OnTile reads the level it has at the time of the tap.
        Engine::Ref<PanelLevelMap> self = RefAs<PanelLevelMap>();
        if (auto* button = made->GetComponent<Core::Base::IButton>())
          button->OnClick.Add([self, index](Engine::SceneObject*) {
            if (PanelLevelMap* v = self.Get()) v->OnTile(index);
          });
      }
      // Taken after the push_back above, which may move the vector's storage and would leave an
      // earlier reference dangling.
      Tile& tile = _tiles[used++];
      const Engine::Vector2 at{static_cast<float>(gap + pitch * col), static_cast<float>(-(gap + pitch * row - _scroll))};
      if (auto* rect = tile.object->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = at;
      if (!tile.object->activeSelf()) tile.object->SetActive(true);
      ShowTile(tile, level);
      if (level == _selected && _ring) {
        const float half = static_cast<float>(kTileSize / 2);
        // The ring is placed by the tile's centre, half a tile right of and below the corner; down
        // is negative y.
        _ring->anchoredPosition = {at.x + half, at.y - half};
        ringShown = true;
      }
    }
  // Surplus tiles are hidden and kept, ready for a view that shows more rows.
  for (size_t i = used; i < _tiles.size(); ++i)
    if (_tiles[i].object->activeSelf()) _tiles[i].object->SetActive(false);
  if (_ring && _ring->sceneObject()->activeSelf() != ringShown) _ring->sceneObject()->SetActive(ringShown);
}

void PanelLevelMap::ShowTile(Tile& tile, int level) {
  tile.level = level;
  Engine::SceneObject* o = tile.object;
  const int saved = Game::Mgr::LevelMgr::NormalizeLevel(UiCommon::User()->GetLevel());
  const bool current = level == saved;
  const bool passed = level < saved;
  // Only passed levels are looked up. One with a stored best shows that count, one without shows
  // the check mark. When the saved record lies past the last level, every tile is a passed one and
  // none has the play badge.
  std::optional<int> best = passed ? Core::Utils::UserCacheMgr::Create()->GetLevelBests()->Best(level) : std::nullopt;
  Engine::SceneObject* number = o->Find("Number");
  SetLabel(number, std::to_string(level));
  // The saved level: its number in the accent ink, over the accent play badge.
  Tint(number, current ? UiTheme::Role::AccentInk : UiTheme::Role::Text);
  if (Engine::SceneObject* row = o->Find("Best")) {
    row->SetActive(best.has_value());
    if (best) SetLabel(row->Find("Count"), std::to_string(*best));
  }
  if (Engine::SceneObject* check = o->Find("Passed")) check->SetActive(passed && !best);
  if (Engine::SceneObject* play = o->Find("Play")) play->SetActive(current);
}

void PanelLevelMap::OnTile(size_t index) {
  if (index >= _tiles.size()) return;
  // The release that ends a drag over a tile is the end of a scroll, not a tap.
  if (_scroller && _scroller->lastDragEndFrame == runtime().frameCount()) return;
  PlayLevel(_tiles[index].level);
}

void PanelLevelMap::PlayLevel(int level) {
  // The map starts one level at most: _playing stays set while the screen closes, so a second tap
  // or Enter is ignored.
  if (_playing || isClose || level < 1 || level > _count) return;
  _playing = true;
  Core::Mgr::AdsMgr::Create()->TrackEvent("map_play_" + std::to_string(level));
  PanelSettings::StartSkippedLevel(level);
  CloseUI();
}

void PanelLevelMap::JumpToTyped() {
  if (isClose) return;
  const std::string text = jumpInput ? jumpInput->text() : std::string();
  std::optional<int> level = PanelSettings::ParseLevelNumber(text);
  std::string message;
  if (!level) {
    message = UiCommon::MessageText(UiCommon::Message::SkipDigitsOnly);
  } else if (*level > _count) {
    message = Core::Utils::LocalizationUtils::FillPlaceholders(
        UiCommon::Text(kNotOnMapTextId, "Level {0} is not open yet"), {std::to_string(*level)});
  } else {
    // The level in the middle of the view, selected for Enter.
    _selected = *level;
    // Centres the row, unlike Select, which scrolls as little as it can. The jump only selects;
    // the level starts with a tap or Enter.
    const double rowTop = Pitch() * ((_selected - 1) / Columns);
    _scroll = std::clamp(rowTop + Pitch() / 2 - ViewHeight() / 2, 0.0, MaxScroll());
    Layout();
    return;
  }
  Engine::Log::Info("PanelLevelMap: " + message);
  // Reached by both refusals, an unreadable number and one beyond the map: with _count at 12,
  // typing 40 ends here and the selection stays.
  if (auto* mgr = Core::Mgr::UIMgr::Instance()) mgr->OpenView(UIID::PanelToast, UIID::PanelLevelMap, Core::Base::UIParams{message});
}

void PanelLevelMap::ReadKeys(const Engine::Input& input) {
  using Engine::KeyCode;
  const int page = RowsInView() * Columns;
  // Moves past an end are left to the clamp in Select: Up from level 3 in 5 columns asks for -2
  // and lands on level 1.
  if (input.GetKeyDown(KeyCode::Left)) Select(_selected - 1);
  if (input.GetKeyDown(KeyCode::Right)) Select(_selected + 1);
  if (input.GetKeyDown(KeyCode::Up)) Select(_selected - Columns);
  if (input.GetKeyDown(KeyCode::Down)) Select(_selected + Columns);
  if (input.GetKeyDown(KeyCode::PageUp)) Select(_selected - page);
  if (input.GetKeyDown(KeyCode::PageDown)) Select(_selected + page);
  if (input.GetKeyDown(KeyCode::Home)) Select(1);
  if (input.GetKeyDown(KeyCode::End)) Select(_count);
  if (input.GetKeyDown(KeyCode::Return)) {
    // Enter presses no button, so the click sound is played by hand.
    Core::Base::IButton::PlayClickSound();
    PlayLevel(_selected);
  }
}

void PanelLevelMap::Update() {
  if (isClose) return;
  const Engine::Input& input = runtime().input();
  if (UiCommon::TakesKeys(*this, input)) {
    ReadKeys(input);
    // One notch of the wheel moves the map by one row; a notch away from the player scrolls up.
    const float wheel = input.mouseScrollDelta().y;
    // ReadKeys may just have started a level and closed the map, so isClose is asked again.
    if (wheel != 0 && !isClose) ScrollBy(-wheel * Pitch());
  }
  // A window resized or turned: the rows in sight are other ones now; the selection stays in sight.
  if (viewport && !isClose && viewport->size() != _laidOutFor) Select(_selected);
}
