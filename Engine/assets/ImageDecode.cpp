// Image decoding through SDL2_image, kept in its own file so only it sees SDL headers.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine/assets/AssetDecode.h"

namespace Engine {

DecodeOutcome DecodeImage(const std::string& address, const std::string& bytes) {
  // The stream reads directly from `bytes` without copying them, so it must not outlive this call.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return {nullptr, std::string("cannot read image bytes: ") + SDL_GetError()};
  // The 1 hands the stream over: SDL_image closes it whether or not decoding succeeds.
  SDL_Surface* loaded = IMG_Load_RW(stream, 1);
  if (!loaded) return {nullptr, std::string("cannot decode image: ") + IMG_GetError()};
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, whatever format the
  // file used.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {nullptr, std::string("cannot convert image to RGBA: ") + SDL_GetError()};
  const int width = rgba->w, height = rgba->h;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  SDL_LockSurface(rgba);
  // Rows are copied one by one because the surface's pitch may include padding, while the result
  // is packed: an image 3 pixels wide takes exactly 12 bytes per row here.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + row * static_cast<size_t>(y), static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y,
                row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return {std::make_shared<const SpriteAsset>(address, width, height, std::move(pixels)), {}};
}

void PrepareImageDecoding() { IMG_Init(IMG_INIT_PNG); }

void EndImageDecodingThread() { SDL_TLSCleanup(); }

}  // namespace Engine
