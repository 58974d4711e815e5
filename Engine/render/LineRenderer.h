#pragma once
// A thick line through a list of points. With useWorldSpace the points are world positions;
// without it they are local to the object (moved, turned and scaled with it). The width is in
// world units and does not follow the object's scale.
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/render/Renderable.h"

namespace Engine {

class LineRenderer : public Renderable {
public:
  Color startColor = Color::White();
  Color endColor = Color::White();
  float widthMultiplier = 0.1f;  // line width in world units
  bool useWorldSpace = true;
  LineJoin joins = LineJoin::Round;
  LineCap caps = LineCap::Round;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Grows with copies of the last point (the origin when empty) or cuts the list.
  void SetPositionCount(int count);
  void SetPosition(int index, Vector3 position);  // ignored outside the list
  Vector3 GetPosition(int index) const;           // the origin outside the list
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  const std::vector<Vector3>& positions() const { return _positions; }
  // Where the points are in the world now.
  Vector2 WorldPosition(int index) const;

  void Draw(DrawContext& context) override;
  std::string TypeName() const override { return "LineRenderer"; }

private:
  std::vector<Vector3> _positions;
};

}  // namespace Engine
