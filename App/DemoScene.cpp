/*
 * Fills a runtime with a camera, three gradient lines and a tinted checked tile, then returns
 * without keeping any state of its own. BuildDemoScene makes each line through AddLine and paints
 * the tile with MakeTile. The motion comes from Spin, which turns the tile on each update. Sorting
 * orders settle the overlap: the tile at -1, then the lines at 0, 1 and 2.
 */
#include "App/DemoScene.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Engine/core/Runtime.h"
#include "Engine/render/Camera.h"
#include "Engine/render/LineRenderer.h"
#include "Engine/render/SpriteRenderer.h"

namespace App {
namespace {

// Turns its object at a steady rate.
class Spin : public Engine::Component {
public:
  // Scaled by the frame's deltaTime, so the speed does not depend on the frame rate: at 45 a full
  // turn takes 8 seconds.
  float degreesPerSecond = 45;
  void Update() override { sceneObject()->localRotation += degreesPerSecond * runtime().deltaTime(); }
};

// A checked tile, white and grey, so that tinting and turning both show.
std::shared_ptr<Engine::Sprite> MakeTile(int size, int cells) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  // cells must be from 1 to size; a larger count makes cell 0, which the shade below divides by.
  int cell = size / cells;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The sum of the two cell indices alternates between neighbours. With 16-pixel cells, pixel
      // (20, 5) is in cell (1, 0), sum 1, so white; (20, 20) is in (1, 1), sum 2, so grey.
      uint8_t shade = ((x / cell + y / cell) % 2) ? 255 : 110;
      uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = shade;
      px[3] = 255;
    }
  return Engine::Sprite::FromPixels(size, size, std::move(rgba), static_cast<float>(size));
}

void AddLine(Engine::Runtime& runtime, const char* name, std::vector<Engine::Vector3> points, Engine::Color from,
             Engine::Color to, Engine::LineJoin join, int order) {
  auto* line = runtime.CreateObject(name)->AddComponent<Engine::LineRenderer>();
  line->SetPositions(std::move(points));
  line->startColor = from;
  line->endColor = to;
  line->widthMultiplier = 0.35f;
  line->joins = join;
  line->sortingOrder = order;
}

}  // namespace

void BuildDemoScene(Engine::Runtime& runtime) {
  auto* camera = runtime.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = *Engine::Color::FromHex("#1B2030");

  using Engine::Color;
  using Engine::LineJoin;
  AddLine(runtime, "Line A", {{-2, -3}, {-2, 1}, {1, 1}, {1, 3}}, *Color::FromHex("#FF5A5F"), *Color::FromHex("#FFC857"),
          LineJoin::Round, 0);
  AddLine(runtime, "Line B", {{-1, -3.5f}, {2, -3.5f}, {2, -1}, {0, -1}}, *Color::FromHex("#3DDC97"),
          *Color::FromHex("#2E86DE"), LineJoin::Miter, 1);
  AddLine(runtime, "Line C", {{-2.5f, 3.5f}, {-0.5f, 3.5f}}, *Color::FromHex("#C58CFF"), *Color::FromHex("#FFFFFF"),
          LineJoin::Bevel, 2);

  auto* tileObject = runtime.CreateObject("Tile");
  tileObject->localPosition = {-0.5f, -1.5f, 0};
  tileObject->localScale = {1.5f, 1.5f, 1};
  auto* tile = tileObject->AddComponent<Engine::SpriteRenderer>();
  tile->sprite = MakeTile(64, 4);
  tile->color = *Color::FromHex("#8FD3FF");
  tile->sortingOrder = -1;  // under the lines
  tileObject->AddComponent<Spin>();
}

}  // namespace App
