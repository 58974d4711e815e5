#pragma once
// The level map, opened from the home screen: levels 1 up to the saved level in rows of five,
// from the top. A level below the saved one is passed: it shows the hearts left at its best win,
// or a check where no win was recorded (wins from before the best hearts were kept). The saved
// level has its number in the accent ink and a play badge. A frame marks the selected level,
// the saved one when the map opens.
//
// Only the rows in sight have objects: the tiles are a pool, as many as fit in the viewport and
// one row more, given new levels as the map scrolls, so a map of any length costs the same.
//
// A tap on a tile plays that level as a jump does (PanelSettings::StartSkippedLevel): a visit,
// which never moves the saved level down, and a win of it only raises it past the level won.
// The map scrolls by dragging (mouse or finger), by the wheel, and by the keys, which move the
// selection: arrows (one level, one row), PageUp and PageDown (a screen of rows), Home and End
// (the first and the saved level); Enter plays the selected level, Esc closes. The number field
// with Go (or Enter in the field) selects and shows that level when it is on the map, and says
// otherwise.
#include <optional>
#include <vector>

#include "Core/Base/BaseUI.h"
#include "Core/Base/IButton.h"
#include "Engine/ui/InputField.h"
#include "Engine/ui/PointerEvents.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {
class Input;
}

class PanelLevelMap;

// Sits on the map's viewport: drags anywhere in it (on a tile too) scroll the map.
class LevelMapScroller : public Engine::Component, public Engine::IDragHandler {
public:
  Engine::Ref<PanelLevelMap> map;
  long long lastDragEndFrame = -1;  // a release that ends a drag is not also a tap on a tile
  void OnDrag(const Engine::PointerEventData& event) override;
  void OnEndDrag(const Engine::PointerEventData& event) override;
  std::string TypeName() const override { return "LevelMapScroller"; }
};

class PanelLevelMap : public Core::Base::BaseUI {
public:
  static constexpr int Columns = 5;

  Core::Base::IButton* btnClose = nullptr;
  Core::Base::IButton* btnGo = nullptr;
  Engine::InputField* jumpInput = nullptr;
  Engine::RectTransform* viewport = nullptr;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "PanelLevelMap"; }

  // The levels on the map (1 ... this), the selected one, and the scroll from the top (canvas
  // units).
  int LevelCount() const { return _count; }
  int Selected() const { return _selected; }
  double Scroll() const { return _scroll; }
  // The levels the tiles in sight show, in order.
  std::vector<int> LevelsInSight() const;
  // Scrolls by `units` (positive: down, towards the saved level), kept within the map.
  void ScrollBy(double units);
  // Selects `level` (kept within the map) and scrolls just enough to show its row.
  void Select(int level);
  // Plays `level` (a visit below the saved level) and closes the map.
  void PlayLevel(int level);
  // The number field's text: selects that level when on the map; a toast otherwise.
  void JumpToTyped();

private:
  struct Tile {
    Engine::SceneObject* object = nullptr;
    int level = 0;
  };
  void ReadKeys(const Engine::Input& input);
  // Places the tiles of the rows in sight, making more only while the pool is short.
  void Layout();
  void ShowTile(Tile& tile, int level);
  void OnTile(size_t index);
  double Pitch() const;
  double ViewHeight() const;
  double MaxScroll() const;
  int RowsInView() const;
  bool OnTop() const;

  Engine::SceneObject* _content = nullptr;
  Engine::SceneObject* _mold = nullptr;
  Engine::RectTransform* _ring = nullptr;
  LevelMapScroller* _scroller = nullptr;
  std::vector<Tile> _tiles;
  int _count = 1;
  int _selected = 1;
  // In doubles: a million levels are some twenty million units long, where a float would lose
  // the small steps of a slow drag.
  double _scroll = 0;
  Engine::Vector2 _laidOutFor;  // the viewport's size at the last layout
  bool _playing = false;
};
