/*
 * Shows the result of a level as a dimmed board with a small panel, and runs one stored action
 * when it is clicked. Build makes the objects once and hides them; the Open methods and
 * LevelUnavailable log the call and pass their callback to Show, which picks the icon and layout.
 * Update waits for a release, then hides the panel and runs the action. `_kind` is the shared
 * state: while it is not None, the pointer counts as over the interface.
 */
#include "App/InterimOverlay.h"

#include <algorithm>
#include <cmath>

#include "ArrowCore/ArrowGameManager.h"
#include "ArrowCore/BoardArt.h"
#include "ArrowCore/LineGeometry.h"
#include "ArrowCore/ScreenAnchor.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/render/SpriteRenderer.h"
#include "Engine/render/Texture.h"

namespace App {
namespace {

using Engine::Color;

// Base of the overlay's sorting orders: the dim at 200, the panel at 201 and the icons at 202.
constexpr int kOrder = 200;

Engine::SceneObject* Sprite(Engine::Runtime& rt, const std::string& name, Engine::SceneObject* parent,
                            std::shared_ptr<Engine::Sprite> sprite, int order, Color color = Color::White()) {
  Engine::SceneObject* object = rt.CreateObject(name, parent);
  auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sortingOrder = order;
  renderer->color = color;
  return object;
}

float DistanceToPath(Engine::Vector2 p, std::initializer_list<Engine::Vector2> path) {
  return ArrowCore::LineGeometry::DistanceToPolyline(p, std::vector<Engine::Vector2>(path));
}

// A rounded square: each point is measured against the nearest point of an inner square inset by
// r. At (0.02, 0.5) the distance is 0.14, so it is painted; at (0.02, 0.02) it is about 0.2, over
// 0.16, so the corner is cut.
std::shared_ptr<Engine::Sprite> Panel() {
  return ArrowCore::BoardArt::PaintSprite(96, 96, [](float u, float v, Color& out) {
    const float r = 0.16f;
    float x = std::clamp(u, r, 1 - r), y = std::clamp(v, r, 1 - r);
    if (std::hypot(u - x, v - y) > r) return false;
    out = Color(1, 1, 1, 0.96f);
    return true;
  }, 96);
}

std::shared_ptr<Engine::Sprite> Tick() {
  return ArrowCore::BoardArt::PaintSprite(96, 96, [](float u, float v, Color& out) {
    // Points within 0.075 of the path are painted, giving a stroke 0.15 wide with round ends.
    if (DistanceToPath({u, v}, {{0.24f, 0.52f}, {0.42f, 0.32f}, {0.78f, 0.7f}}) > 0.075f) return false;
    out = Color(0.2f, 0.7f, 0.35f, 1);
    return true;
  }, 96);
}

std::shared_ptr<Engine::Sprite> Warning() {
  return ArrowCore::BoardArt::PaintSprite(96, 96, [](float u, float v, Color& out) {
    float d = std::hypot(u - 0.5f, v - 0.5f);
    if (d > 0.42f) return false;
    // The exclamation mark is a bar plus a separate dot at v 0.28; the rest of the disc is orange.
    bool mark = (std::fabs(u - 0.5f) < 0.055f && v > 0.42f && v < 0.78f) || std::hypot(u - 0.5f, v - 0.28f) < 0.065f;
    out = mark ? Color::White() : Color(0.95f, 0.6f, 0.15f, 1);
    return true;
  }, 96);
}

}  // namespace

void InterimOverlay::Build() {
  Engine::Runtime& rt = runtime();
  _root = rt.CreateObject("InterimOverlay", sceneObject());
  _dim = Sprite(rt, "Dim", _root, Engine::Sprite::Create(Engine::Texture::Solid(1, 1, Color::White()), 1), kOrder);
  _dim->AddComponent<ArrowCore::ScreenAnchor>()->fillScreen = true;
  _panel = Sprite(rt, "Panel", _root, Panel(), kOrder + 1);
  _panel->AddComponent<ArrowCore::ScreenAnchor>();
  // The icons are children of the panel, so they move and scale with it when Show places it.
  Engine::SceneObject* panel = _panel;
  _tick = Sprite(rt, "Tick", panel, Tick(), kOrder + 2);
  _heart = Sprite(rt, "Heart", panel, ArrowCore::BoardArt::HeartEmpty(), kOrder + 2);
  _heart->localScale = {0.6f, 0.6f, 1};
  _warning = Sprite(rt, "Warning", panel, Warning(), kOrder + 2);
  _warning->localScale = {0.7f, 0.7f, 1};
  _root->SetActive(false);

  // While the overlay shows, presses count as presses on the interface: they do not tap lines.
  Engine::Ref<InterimOverlay> self = RefAs<InterimOverlay>();
  // The callbacks hold a Ref and test it first, since the input may still ask after the overlay is
  // gone.
  rt.input().SetPointerOverUiProvider([self] { return self && self->_kind != Kind::None; },
                                      [self](Engine::Vector2) { return self && self->_kind != Kind::None; });
}

// A second call replaces the pending action and restarts the grace time. The state is set before
// the check on `_root`, so even without Build a click still runs the action.
void InterimOverlay::Show(Kind kind, std::function<void()> action) {
  _kind = kind;
  _action = std::move(action);
  _shownAt = runtime().time();
  if (!_root) return;
  _root->SetActive(true);
  // After a win the picture stays in view: a light dim and a small panel below the board.
  bool won = kind == Kind::Victory;
  _dim->GetComponent<Engine::SpriteRenderer>()->color = Color(0.05f, 0.06f, 0.1f, won ? 0.12f : 0.45f);
  auto* anchor = _panel->GetComponent<ArrowCore::ScreenAnchor>();
  anchor->anchor = {0.5f, won ? 0.9f : 0.5f};
  // After a win the panel is under half the size it has otherwise, 200 against 420 pixels per
  // unit.
  anchor->pixelsPerObjectUnit = won ? 200.0f : 420.0f;
  anchor->Place();
  _tick->SetActive(kind == Kind::Victory);
  _heart->SetActive(kind == Kind::Defeat);
  _warning->SetActive(kind == Kind::Unavailable);
}

void InterimOverlay::Hide() {
  _kind = Kind::None;
  _action = nullptr;
  if (_root) _root->SetActive(false);
}

void InterimOverlay::OpenDefeat(std::function<void()> revive) {
  // The logger gets no callback; the revive is kept here and waits for the click.
  _log.OpenDefeat(nullptr);
  Show(Kind::Defeat, std::move(revive));
}

void InterimOverlay::OpenVictory(std::function<void()> next) {
  _log.OpenVictory(nullptr);
  // replayAfterWin is copied, not moved, so it is still there for the next win.
  Show(Kind::Victory, replayAfterWin ? replayAfterWin : std::move(next));
}

void InterimOverlay::LevelUnavailable(int level, const std::string& message, std::function<void()> retry) {
  _log.LevelUnavailable(level, message, nullptr);
  Show(Kind::Unavailable, std::move(retry));
}

// The keys are read before the check on `_kind`, so they work with no panel showing. R and N also
// need a game manager.
void InterimOverlay::Update() {
  const Engine::Input& input = runtime().input();
  auto* game = ArrowCore::ArrowGameManager::Instance();
  if (input.GetKeyDown(Engine::KeyCode::Escape)) runtime().RequestQuit();
  if (game && input.GetKeyDown(Engine::KeyCode::R)) {
    // Hiding first drops the pending action, and the return keeps a click on the same frame from
    // being handled as well.
    Hide();
    game->RestartGame();
    return;
  }
  if (game && input.GetKeyDown(Engine::KeyCode::N)) {
    Hide();
    game->NextLevel(game->CurrentLevel() + 1);
    return;
  }
  if (_kind == Kind::None) return;
  // A finger lifted counts like the left button released.
  bool released = input.GetMouseButtonUp(0);
  for (const Engine::Touch& t : input.touches()) released = released || t.phase == Engine::TouchPhase::Ended;
  // A short grace time, so that a click meant for the board does not dismiss the panel at once.
  if (!released || runtime().time() - _shownAt < 0.3) return;
  // Taken out before Hide, which clears `_action`. It runs after Hide so that a panel opened by
  // the action itself stays up.
  auto action = std::move(_action);
  Hide();
  if (action) action();
}

}  // namespace App
