#pragma once
// Tells a collided line apart by more than its red colour: while the line is drawn red (the two
// lines of a collision flash, and the tapped one stays red while it goes back) white dashes run
// along it, narrower than the stroke and marching from head to tail. A red-green colour-blind
// player, or a grey-scale screen, still sees a striped line among solid ones.
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/render/Renderable.h"

namespace ArrowCore {

class CollisionCue : public Engine::Renderable {
public:
  static constexpr float DashLength = 0.3f;  // world units
  static constexpr float GapLength = 0.25f;
  static constexpr float WidthScale = 0.45f;  // dash width in line widths
  static constexpr float MarchSpeed = 1.2f;   // world units per second
  // The first stretch of the line lies under the head sprite: no dashes there.
  static constexpr float HeadClearance = 0.45f;
  Engine::Color dashColor = Engine::Color::White();

  // Whether the line is showing a collision now.
  bool IsShowing() const;
  // The dashes along `points` (each a run of world points), the pattern moved on by `offset`,
  // leaving out the first `skip` units from the head.
  static std::vector<std::vector<Engine::Vector2>> Dashes(const std::vector<Engine::Vector2>& points, float offset, float skip = 0);

  void Awake() override;
  void Update() override;
  void Draw(Engine::DrawContext& context) override;
  std::string TypeName() const override { return "CollisionCue"; }

private:
  float _offset = 0;
};

}  // namespace ArrowCore
