#pragma once
// Images made at run time from RGBA pixels. A texture keeps its pixels in memory and knows
// nothing of renderers: the render system uploads it the first time it is drawn and again after
// its pixels change, and frees the upload once the last reference to the texture is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/core/Math.h"
#include "Engine/render/RenderTypes.h"

namespace Engine {

class Texture : public std::enable_shared_from_this<Texture> {
  // Only FromPixels makes textures, so that every texture is shared and can be watched.
  struct Token {
    explicit Token() = default;
  };

public:
  // `rgba` holds width × height pixels, 4 bytes each, rows top to bottom. Null (and an error in
  // the log) when the sizes do not match or are not positive.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                             TextureFilter filter = TextureFilter::Bilinear);
  // A texture of one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, Color color);

  Texture(Token, int width, int height, std::vector<uint8_t> rgba, TextureFilter filter);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  PixelSize size() const { return {_width, _height}; }
  const std::vector<uint8_t>& pixels() const { return _rgba; }
  TextureFilter filter() const { return _filter; }
  // The colour of one pixel (x from the left, y from the top); clear outside the image.
  Color GetPixel(int x, int y) const;

  // Replaces the pixels (the size may change); false, and nothing changes, when they do not fit.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);

  // Unique for the life of the process; the version goes up with every SetPixels.
  uint64_t id() const { return _id; }
  uint64_t version() const { return _version; }

private:
  int _width;
  int _height;
  std::vector<uint8_t> _rgba;
  TextureFilter _filter;
  uint64_t _id;
  uint64_t _version = 1;
};

// A picture cut from a texture: `rect` in texture pixels (x, y = its top left corner), shown
// `pixelsPerUnit` texture pixels to one world unit, placed so that `pivot` (0..1 from its bottom
// left; 0.5, 0.5 is the centre) sits on the object's position.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // The whole texture as one sprite.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                        Vector2 pivot = {0.5f, 0.5f});
  static std::shared_ptr<Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                            float pixelsPerUnit = 100);
  // Size in world units.
  Vector2 WorldSize() const;
};

}  // namespace Engine
