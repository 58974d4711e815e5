/*
 * SaveScreenshot fetches the pixels from the renderer and hands them to SavePng, which wraps them
 * in an SDL surface and encodes it. SavePng reports failure through its return value and the
 * optional error text; SaveScreenshot turns both into log lines.
 */
#include "Engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/core/Log.h"

namespace Engine {

bool SavePng(const std::string& path, PixelSize size, const std::vector<uint8_t>& rgba, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // Four bytes per pixel, so 2x3 needs exactly 24. The check keeps SDL from reading past the
  // buffer, and the casts make the product in size_t, where int could overflow.
  if (size.width <= 0 || size.height <= 0 ||
      rgba.size() != static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4)
    return fail("pixels do not match the size " + std::to_string(size.width) + "x" + std::to_string(size.height));
  // The surface only borrows the pixels; IMG_SavePNG does not write to them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size.width, size.height, 32,
                                                            size.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(SDL_GetError());
  int result = IMG_SavePNG(surface, path.c_str());
  // Freed before the result is looked at, so that success and failure both release it.
  SDL_FreeSurface(surface);
  if (result != 0) return fail(SDL_GetError());
  return true;
}

bool SaveScreenshot(IRenderer& renderer, const std::string& path) {
  std::vector<uint8_t> rgba;
  PixelSize size;
  if (!renderer.ReadPixels(rgba, size)) {
    Log::Error("Screenshot: this renderer cannot read back its pixels; nothing written to " + path);
    return false;
  }
  std::string error;
  if (!SavePng(path, size, rgba, &error)) {
    Log::Error("Screenshot: cannot write " + path + ": " + error);
    return false;
  }
  Log::Info("Screenshot: saved " + std::to_string(size.width) + "x" + std::to_string(size.height) + " to " + path);
  return true;
}

}  // namespace Engine
