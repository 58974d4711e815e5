#pragma once
// The board's pictures, drawn in code: the arrow head, the picture cell, the heart slot images,
// the grid point dot and the background. Each is made once from pixels and shared; all are white
// or light where they should take a tint, so a renderer's colour paints them.
#include <functional>
#include <memory>

#include "Engine/core/Math.h"

namespace Engine {
struct Sprite;
}

namespace ArrowCore::BoardArt {

// Answers the colour at (u, v) of a picture (both 0..1, v upward) and whether the point is inside
// the shape at all.
using Shader = std::function<bool(float u, float v, Engine::Color& out)>;
// A width x height picture painted with `shade` (4 x 4 samples a pixel, for smooth edges).
std::shared_ptr<Engine::Sprite> PaintSprite(int width, int height, const Shader& shade, float pixelsPerUnit,
                                            Engine::Vector2 pivot = {0.5f, 0.5f});

// A solid head whose tip points along +y; one world unit across at scale 1 (the builder scales it
// by arrowSize). Its pivot sits on the line's first point, a little behind the tip.
std::shared_ptr<Engine::Sprite> ArrowHead();
// A rounded square one world unit across, with a soft shade toward the bottom.
std::shared_ptr<Engine::Sprite> PictureCell();
// Heart slot images, 1 world unit across: a full red heart and an empty grey outline.
std::shared_ptr<Engine::Sprite> HeartFull();
std::shared_ptr<Engine::Sprite> HeartEmpty();
// A soft vertical gradient, 1 x 1 world unit (scaled to cover the view).
std::shared_ptr<Engine::Sprite> Background();
// 32 x 32 pixels: opaque white where the distance from (i, j) to (16, 16) is at most 16.
std::shared_ptr<Engine::Sprite> CircleDot();

}  // namespace ArrowCore::BoardArt
