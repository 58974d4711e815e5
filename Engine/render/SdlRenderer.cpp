/*
 * Shapes are tessellated into one scratch mesh, which DrawMesh passes to DrawTriangles; that
 * method converts the vertices to SDL's format and submits them. Callers hold textures by number,
 * and a map in Impl leads from the number to the SDL texture, so a texture can be replaced under
 * the same handle. BeginFrame resets the clip and blend state that the draws after it depend on.
 * The renderer may be borrowed or owned, which decides what the destructor frees.
 */
#include "Engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Engine/core/Log.h"
#include "Engine/render/Tessellate.h"

namespace Engine {
namespace {

// Clamps first, so values outside 0 to 1 cannot wrap around in the byte. 0.5 gives 127.5, which
// lround takes to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct TextureSlot {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  TextureFilter filter = TextureFilter::Bilinear;
};

// Returns a filled texture or null; when the upload fails, the half-made texture is destroyed
// here, so the caller has nothing to free. Rows must be packed, width * 4 bytes each.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const uint8_t* rgba, TextureFilter filter) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, filter == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

// Handles come from a counter that only goes up, so a destroyed texture's number is not given to a
// later one. mesh and vertices are scratch buffers kept between draws for their memory.
struct SdlRenderer::Impl {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen only: the pixels the renderer draws into
  bool ownsRenderer = false;
  std::unordered_map<TextureHandle, TextureSlot> textures;
  TextureHandle nextTexture = 1;
  Mesh mesh;
  std::vector<SDL_Vertex> vertices;
  bool geometryErrorLogged = false;
};

// ownsRenderer stays false here, so the destructor leaves the borrowed renderer alone.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _impl(std::make_unique<Impl>()) { _impl->renderer = renderer; }

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(PixelSize size, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<SdlRenderer> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (size.width <= 0 || size.height <= 0) return fail("size must be positive");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // Copied before the surface is freed, since a further SDL call may replace the error text.
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface);
    return fail(why);
  }
  auto impl = std::make_unique<Impl>();
  impl->renderer = renderer;
  impl->surface = surface;
  impl->ownsRenderer = true;
  // The constructor is private, which make_unique cannot reach, hence the plain new.
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

// The order matters: destroying a renderer also frees its textures, so they go first, and the
// software renderer draws into the surface, so the surface goes last.
SdlRenderer::~SdlRenderer() {
  for (auto& [handle, slot] : _impl->textures)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (_impl->ownsRenderer && _impl->renderer) SDL_DestroyRenderer(_impl->renderer);
  if (_impl->surface) SDL_FreeSurface(_impl->surface);
}

std::string SdlRenderer::BackendName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(_impl->renderer, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

PixelSize SdlRenderer::OutputSize() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_impl->renderer, &w, &h) != 0) return {};
  return {w, h};
}

void SdlRenderer::BeginFrame(Color clear) {
  // A clip left over from the frame before would otherwise still cut this frame's shapes.
  SDL_RenderSetClipRect(_impl->renderer, nullptr);
  // Geometry without a texture takes its blending from the renderer, so translucent lines and
  // circles need this; textures carry their own mode.
  SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_impl->renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(_impl->renderer);
}

void SdlRenderer::Present() {
  SDL_RenderPresent(_impl->renderer);
  ++_presents;
}

bool SdlRenderer::PresentWaitsForDisplay() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// The mesh is cleared only after the draw, because DrawTriangles reads it through spans. That
// method writes to the separate vertices buffer, so the two do not collide.
void SdlRenderer::DrawMesh(TextureHandle texture) {
  Mesh& mesh = _impl->mesh;
  DrawTriangles(mesh.vertices, mesh.indices, texture);
  mesh.Clear();
}

void SdlRenderer::DrawPolyline(std::span<const Vector2> points, const LineStyle& style) {
  _impl->mesh.Clear();
  AppendPolyline(_impl->mesh, points, style);
  DrawMesh(kNoTexture);
}

void SdlRenderer::DrawQuad(const QuadDraw& quad) {
  _impl->mesh.Clear();
  AppendQuad(_impl->mesh, quad);
  DrawMesh(quad.texture);
}

void SdlRenderer::DrawCircle(Vector2 center, float radius, Color color) {
  _impl->mesh.Clear();
  AppendCircle(_impl->mesh, center, radius, color);
  DrawMesh(kNoTexture);
}

void SdlRenderer::DrawRoundedRect(Rect rect, float radius, Color color) {
  _impl->mesh.Clear();
  AppendRoundedRect(_impl->mesh, rect, radius, color);
  DrawMesh(kNoTexture);
}

void SdlRenderer::DrawTriangles(std::span<const MeshVertex> vertices, std::span<const int> indices,
                                TextureHandle texture) {
  // Fewer than three indices make no triangle.
  if (vertices.empty() || indices.size() < 3) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture != kNoTexture) {
    auto it = _impl->textures.find(texture);
    if (it == _impl->textures.end() || !it->second.texture) return;  // a freed texture draws nothing
    sdlTexture = it->second.texture;
  }
  auto& out = _impl->vertices;
  out.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    out[i].position = {v.position.x, v.position.y};
    out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    // SDL refuses the whole mesh when one texture coordinate lies outside [0, 1]; rounding in
    // layout math can put a corner a hair past 1 (1.000001), which made whole labels vanish.
    out[i].tex_coord = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
  }
  // SDL accepts only whole triangles, so leftover indices are cut off: 8 become 6. A failure is
  // logged once per renderer, as a mesh that fails would otherwise fill the log on every frame.
  if (SDL_RenderGeometry(_impl->renderer, sdlTexture, out.data(), static_cast<int>(out.size()), indices.data(),
                         static_cast<int>(indices.size() - indices.size() % 3)) != 0 &&
      !_impl->geometryErrorLogged) {
    _impl->geometryErrorLogged = true;
    Log::Error(std::string("Drawing a mesh failed: ") + SDL_GetError());
  }
}

void SdlRenderer::SetClipRect(std::optional<Rect> rect) {
  if (!rect) {
    SDL_RenderSetClipRect(_impl->renderer, nullptr);
    return;
  }
  // Rounds outward so that partly covered pixels stay visible: x 10.2 with width 5.5 ends at 15.7
  // and becomes pixels 10 to 16, width 6. A negative width or height becomes 0.
  int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
  int x1 = static_cast<int>(std::ceil(rect->x + rect->width)), y1 = static_cast<int>(std::ceil(rect->y + rect->height));
  SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(_impl->renderer, &clip);
}

TextureHandle SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba, TextureFilter filter) {
  if (width <= 0 || height <= 0 || !rgba) return kNoTexture;
  SDL_Texture* texture = MakeTexture(_impl->renderer, width, height, rgba, filter);
  if (!texture) return kNoTexture;
  // The number is taken only once the texture exists, so a failed creation uses none up.
  TextureHandle handle = _impl->nextTexture++;
  _impl->textures[handle] = {texture, width, height, filter};
  return handle;
}

bool SdlRenderer::UpdateTexture(TextureHandle handle, int width, int height, const uint8_t* rgba) {
  auto it = _impl->textures.find(handle);
  if (it == _impl->textures.end() || width <= 0 || height <= 0 || !rgba) return false;
  TextureSlot& slot = it->second;
  // With the size unchanged, the pixels are replaced in the existing texture and nothing is
  // allocated.
  if (slot.texture && slot.width == width && slot.height == height)
    return SDL_UpdateTexture(slot.texture, nullptr, rgba, width * 4) == 0;
  // A new size needs a new SDL texture; the handle stays the same.
  SDL_Texture* texture = MakeTexture(_impl->renderer, width, height, rgba, slot.filter);
  // The old texture is still in its slot at this point, so after a failure the handle goes on
  // showing the old picture.
  if (!texture) return false;
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot = {texture, width, height, slot.filter};
  return true;
}

// An unknown or already destroyed handle is ignored. Once erased, the handle makes DrawTriangles
// skip its meshes.
void SdlRenderer::DestroyTexture(TextureHandle handle) {
  auto it = _impl->textures.find(handle);
  if (it == _impl->textures.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  _impl->textures.erase(it);
}

// Resizes rgba to packed rows of four bytes per pixel, so 100x50 gives 20000 bytes. size is
// overwritten even when the result is false.
bool SdlRenderer::ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) {
  size = OutputSize();
  if (size.width <= 0 || size.height <= 0) return false;
  rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
  return SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.width * 4) == 0;
}

}  // namespace Engine
