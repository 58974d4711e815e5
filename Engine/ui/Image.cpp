/*
 * Draws an image and decides whether the pointer hits it. DrawShape works out the screen
 * rectangle, the texture and its uv, then passes them to the ImageDraw functions, which send quads
 * or triangle lists to the renderer. A rounded rectangle without a sprite texture branches off
 * early, since its corners come from a generated texture drawn in nine parts. Linear fills cut the
 * screen rectangle and the uv by the same share, while radial fills build a fan of triangles.
 */
#include "Engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/ui/ShapeTextures.h"

namespace Engine {
namespace ImageDraw {

void Quad(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, Color color) {
  if (screen.width <= 0 || screen.height <= 0) return;
  QuadDraw quad = QuadDraw::FromRect(screen, 0, color, texture);
  quad.uv = uv;
  renderer.DrawQuad(quad);
}

void Sliced(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, const Rect& uvBorder,
            const Rect& screenBorder, Color color) {
  if (screen.width <= 0 || screen.height <= 0) return;
  // Rect fields stand for left (x), top (y), right (width), bottom (height) here.
  float l = screenBorder.x, t = screenBorder.y, r = screenBorder.width, b = screenBorder.height;
  // Borders that do not fit shrink by one common factor, so the seams meet instead of crossing: 30
  // and 10 in a width of 20 give k = 0.5, hence 15 and 5.
  if (l + r > screen.width && l + r > 0) {
    float k = screen.width / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > screen.height && t + b > 0) {
    float k = screen.height / (t + b);
    t *= k;
    b *= k;
  }
  // Inner seams on whole pixels: the software rasterizer can leave a one-pixel gap between
  // triangles that share an edge at a fractional position.
  const float xs[4] = {screen.x, std::round(screen.x + l), std::round(screen.x + screen.width - r), screen.x + screen.width};
  const float ys[4] = {screen.y, std::round(screen.y + t), std::round(screen.y + screen.height - b), screen.y + screen.height};
  // The uv cuts ignore any shrinking above, so a squeezed corner still shows its whole piece of
  // the texture.
  const float us[4] = {uv.x, uv.x + uvBorder.x * uv.width, uv.x + uv.width - uvBorder.width * uv.width, uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + uvBorder.y * uv.height, uv.y + uv.height - uvBorder.height * uv.height,
                       uv.y + uv.height};
  std::vector<MeshVertex> vertices;
  vertices.reserve(16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) vertices.push_back({{xs[i], ys[j]}, color, {us[i], vs[j]}});
  std::vector<int> indices;
  // Nine cells of two triangles, three indices each.
  indices.reserve(54);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // A zero border, or rounding, can leave a cell without width or height; it adds no
      // triangles, but its vertices stay so that the index arithmetic holds.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      // Vertices lie four to a row, so the middle cell (i = 1, j = 1) uses 5 and 6 above, 9 and 10
      // below.
      int a = j * 4 + i, c = a + 1, d = a + 4, e = a + 5;
      indices.insert(indices.end(), {a, c, e, a, e, d});
    }
  renderer.DrawTriangles(vertices, indices, texture);
}

void Radial(IRenderer& renderer, const Rect& screen, TextureHandle texture, const Rect& uv, float amount, int origin,
            bool clockwise, Color color) {
  if (amount <= 0 || screen.width <= 0 || screen.height <= 0) return;
  if (amount >= 1) {
    Quad(renderer, screen, texture, uv, color);
    return;
  }
  constexpr double kPi = 3.14159265358979323846;
  // Degrees, counterclockwise from the right with y up, indexed by origin: bottom, right, top,
  // left.
  const double starts[4] = {-90, 0, 90, 180};
  double a0 = starts[std::clamp(origin, 0, 3)];
  double sweep = 360.0 * amount * (clockwise ? -1 : 1);
  double a1 = a0 + sweep;
  // The corners of the square lie at 45° + k·90°; every one the sweep passes is a point too.
  std::vector<double> angles{a0};
  double lo = std::min(a0, a1), hi = std::max(a0, a1);
  std::vector<double> corners;
  // Without these corner points the fan would cut straight across the corners. A quarter clockwise
  // from the bottom runs from -90 to -180: the loop starts at -225, which is rejected, keeps -135
  // and stops at -45. The strict comparisons keep a start or end that lies on a corner from being
  // added twice.
  for (double c = std::floor((lo - 45) / 90) * 90 + 45; c < hi; c += 90)
    if (c > lo) corners.push_back(c);
  // The corners were gathered in rising order, but a clockwise sweep runs through falling angles,
  // and the fan needs its points in sweep order.
  if (clockwise) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(a1);

  // Takes u and v from 0 to 1 with v up; 1 - v turns that into the downward rows of both screen
  // and texture.
  auto vertex = [&](double u, double v) {
    return MeshVertex{{static_cast<float>(screen.x + u * screen.width), static_cast<float>(screen.y + (1 - v) * screen.height)},
                      color,
                      {static_cast<float>(uv.x + u * uv.width), static_cast<float>(uv.y + (1 - v) * uv.height)}};
  };
  std::vector<MeshVertex> vertices{vertex(0.5, 0.5)};
  for (double a : angles) {
    double c = std::cos(a * kPi / 180), s = std::sin(a * kPi / 180);
    // Stretches the direction until its larger component is 0.5, which puts the point on the edge
    // of the unit square: 0° gives (1, 0.5), 45° gives the corner (1, 1).
    double t = 0.5 / std::max(std::abs(c), std::abs(s));
    vertices.push_back(vertex(0.5 + c * t, 0.5 + s * t));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  renderer.DrawTriangles(vertices, indices, texture);
}

void RoundedRect(UiDrawContext& context, const Rect& screen, float radius, Color color) {
  if (screen.width <= 0 || screen.height <= 0) return;
  // Beyond half the shorter side, opposite corners would overlap.
  radius = std::min(radius, std::min(screen.width, screen.height) / 2);
  if (radius < 0.5f) {
    Quad(context.renderer(), screen, kNoTexture, {0, 0, 1, 1}, color);
    return;
  }
  int rq = ShapeTextures::QuantizeRadius(radius);
  auto texture = context.shapes().RoundedSquare(static_cast<float>(rq));
  if (!texture) return;
  float border = static_cast<float>(ShapeTextures::SliceBorder(rq));
  float uvb = border / static_cast<float>(texture->width());
  // The texture is made for the quantized radius, so its border is rescaled to show the radius
  // asked for: a border of 12 at rq = 10 would take 10.8 pixels for radius 9.
  float shown = border * radius / static_cast<float>(rq);
  Sliced(context.renderer(), screen, context.Upload(*texture), {0, 0, 1, 1}, {uvb, uvb, uvb, uvb}, {shown, shown, shown, shown},
         color);
}

}  // namespace ImageDraw

namespace {

// The largest rectangle of the given width to height ratio, centred in `r`: 200 by 100 with aspect
// 1 gives 100 by 100, moved right by 50. An aspect of zero or less leaves `r` as it is.
Rect FitAspect(const Rect& r, float aspect) {
  if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

// The part of `screen` and `uv` a linear fill shows.
void LinearPart(FillMethod method, int origin, float amount, Rect& screen, Rect& uv) {
  // Cutting both rectangles alike uncovers the picture instead of squeezing it. With width 200,
  // amount 0.25 and origin 1, x moves by 150 and 50 pixels remain, showing the last quarter of the
  // uv.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (method == FillMethod::Horizontal) {
    float w = screen.width * amount, uw = uv.width * amount;
    if (origin == 1) {
      screen.x += screen.width - w;
      uv.x += uv.width - uw;
    }
    screen.width = w;
    uv.width = uw;
  } else {
    float h = screen.height * amount, uh = uv.height * amount;
    if (origin != 1) {  // from the bottom: screen and texture rows run downward
      screen.y += screen.height - h;
      uv.y += uv.height - uh;
    }
    screen.height = h;
    uv.height = uh;
  }
}

}  // namespace

bool Image::IsRaycastHit(Vector2 local, const UiSpace& space) const {
  if (spriteMissing || !space.rect.Contains(local)) return false;
  if (shape == ImageShape::Circle && !sprite) {
    const Rect& r = space.rect;
    // Offsets from the centre in half sizes, so a rectangle that is not square tests an ellipse.
    // On 200 by 100, a point 50 right and 25 up gives 0.25 + 0.25, a hit; the corner gives 2, a
    // miss.
    float nx = (local.x - (r.x + r.width / 2)) / (r.width / 2), ny = (local.y - (r.y + r.height / 2)) / (r.height / 2);
    return nx * nx + ny * ny <= 1;
  }
  return true;
}

void Image::DrawShape(UiDrawContext& context, const UiSpace& space, Vector2 offset, Color shade) {
  // Shadow and outline copies come through here as well, so they disappear together with the
  // picture.
  if (spriteMissing || spritePending) return;
  Rect screen = context.ScreenRect(space);
  screen.x += offset.x;
  screen.y += offset.y;
  if (screen.width <= 0 || screen.height <= 0) return;
  IRenderer& renderer = context.renderer();

  TextureHandle texture = kNoTexture;
  Rect uv{0, 0, 1, 1};
  bool textured = false;
  if (sprite && sprite->texture) {
    texture = context.Upload(*sprite->texture);
    float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    // The sprite's rectangle is in texture pixels; an x of 32 in a texture 128 wide becomes 0.25.
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    textured = true;
    if (preserveAspect && type != ImageType::Sliced && sprite->rect.height > 0)
      screen = FitAspect(screen, sprite->rect.width / sprite->rect.height);
  } else if (shape == ImageShape::Circle) {
    // Sized for the longer side and then stretched over the rectangle, so unequal sides give an
    // ellipse.
    auto disc = context.shapes().Disc(std::max(screen.width, screen.height));
    if (disc) texture = context.Upload(*disc);
    textured = true;
  }

  if (!textured && shape == ImageShape::RoundedRect) {
    float radius = cornerRadius * context.frame.scaleFactor * std::min(std::abs(space.scale.x), std::abs(space.scale.y));
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) {
      ImageDraw::Radial(renderer, screen, kNoTexture, uv, fillAmount, fillOrigin, fillClockwise, shade);
      return;
    }
    if (type == ImageType::Filled) {
      Rect part = screen, partUv = uv;
      LinearPart(fillMethod, fillOrigin, fillAmount, part, partUv);
      if (part.width <= 0 || part.height <= 0) return;
      // The corners belong to the full rectangle, so it is drawn whole and the clip cuts it to the
      // filled part, still within any clip already set. ApplyClip must follow, or this narrower
      // clip would stay in force for later drawing.
      renderer.SetClipRect(context.clip ? Intersect(*context.clip, part) : part);
      ImageDraw::RoundedRect(context, screen, radius, shade);
      context.ApplyClip();
      return;
    }
    ImageDraw::RoundedRect(context, screen, radius, shade);
    return;
  }

  switch (type) {
    case ImageType::Simple:
      ImageDraw::Quad(renderer, screen, texture, uv, shade);
      break;
    case ImageType::Sliced: {
      if (!sprite || !sprite->texture || border == SliceBorder{}) {
        ImageDraw::Quad(renderer, screen, texture, uv, shade);
        break;
      }
      float ppu = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
      // Screen pixels per sprite pixel of border: scale factor 2 and multiplier 4 give 0.5, so a
      // border of 16 shows as 8 at space scale 1.
      float k = context.frame.scaleFactor / ppu;
      Rect screenBorder{border.left * k * space.scale.x, border.top * k * space.scale.y, border.right * k * space.scale.x,
                        border.bottom * k * space.scale.y};
      float tw = static_cast<float>(sprite->rect.width), th = static_cast<float>(sprite->rect.height);
      // Fractions of the sprite's own rectangle, not of the whole texture, because Sliced
      // multiplies them by the uv size.
      Rect uvBorder{tw > 0 ? border.left / tw : 0, th > 0 ? border.top / th : 0, tw > 0 ? border.right / tw : 0,
                    th > 0 ? border.bottom / th : 0};
      ImageDraw::Sliced(renderer, screen, texture, uv, uvBorder, screenBorder, shade);
      break;
    }
    case ImageType::Filled:
      if (fillMethod == FillMethod::Radial360) {
        ImageDraw::Radial(renderer, screen, texture, uv, fillAmount, fillOrigin, fillClockwise, shade);
      } else {
        Rect part = screen, partUv = uv;
        LinearPart(fillMethod, fillOrigin, fillAmount, part, partUv);
        ImageDraw::Quad(renderer, part, texture, partUv, shade);
      }
      break;
  }
}

}  // namespace Engine
