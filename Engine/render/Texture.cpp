/*
 * Checks and stores RGBA pixel buffers, and builds sprites that refer to them. Solid and
 * Sprite::FromPixels both go through Texture::FromPixels, and SetPixels repeats its size check, so
 * the buffer keeps matching the width and height. GetPixel relies on that match when it indexes
 * the buffer. A successful SetPixels raises the version, which TextureCache compares with the one
 * it last uploaded.
 */
#include "Engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "Engine/core/Log.h"

namespace Engine {
namespace {

std::atomic<uint64_t> g_nextTextureId{1};

// The sign tests come first because a negative int would become a huge size_t. Widening before the
// multiplication avoids int overflow; a 2x3 image needs exactly 24 bytes.
bool PixelsFit(int width, int height, const std::vector<uint8_t>& rgba) {
  return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

std::string SizeText(int width, int height, size_t bytes) {
  return std::to_string(width) + "x" + std::to_string(height) + " with " + std::to_string(bytes) + " bytes";
}

// Rounds to nearest: 0.5 becomes 127.5 and then 128. The clamp stops values outside 0..1 from
// wrapping.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(Token, int width, int height, std::vector<uint8_t> rgba, TextureFilter filter)
    : _width(width), _height(height), _rgba(std::move(rgba)), _filter(filter), _id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter) {
  if (!PixelsFit(width, height, rgba)) {
    Log::Error("Texture: pixels do not match the size: " + SizeText(width, height, rgba.size()));
    return nullptr;
  }
  return std::make_shared<Texture>(Token{}, width, height, std::move(rgba), filter);
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
  // Leaves the logging and the null result to FromPixels, before a negative size could ask for an
  // enormous buffer.
  if (width <= 0 || height <= 0) return FromPixels(width, height, {});
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = px[i % 4];
  return FromPixels(width, height, std::move(rgba));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  // Row by row: in a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
  return {_rgba[i] / 255.0f, _rgba[i + 1] / 255.0f, _rgba[i + 2] / 255.0f, _rgba[i + 3] / 255.0f};
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!PixelsFit(width, height, rgba)) {
    Log::Error("Texture: pixels do not match the size: " + SizeText(width, height, rgba.size()));
    return false;
  }
  _width = width;
  _height = height;
  _rgba = std::move(rgba);
  ++_version;
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  // Must read the size before the move below empties `texture`.
  sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  sprite->pivot = pivot;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba, float pixelsPerUnit) {
  return Create(Texture::FromPixels(width, height, std::move(rgba)), pixelsPerUnit);
}

Vector2 Sprite::WorldSize() const {
  // The field is public and may change after Create, so the fallback is repeated here.
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return {rect.width / ppu, rect.height / ppu};
}

}  // namespace Engine
