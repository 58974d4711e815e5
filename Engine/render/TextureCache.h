#pragma once
// Keeps one renderer's uploads of textures: uploads a texture the first time it is asked for,
// uploads it again after its pixels changed, and frees the upload once the texture is gone.
// The renderer must outlive the cache.
#include <memory>
#include <unordered_map>

#include "Engine/render/IRenderer.h"
#include "Engine/render/Texture.h"

namespace Engine {

class TextureCache {
public:
  explicit TextureCache(IRenderer& renderer) : _renderer(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The renderer's handle for `texture`, valid until the next Sweep; kNoTexture if the upload failed.
  TextureHandle Resolve(const Texture& texture);
  // Frees the uploads of textures that no longer exist.
  void Sweep();
  size_t Size() const { return _entries.size(); }

private:
  struct Entry {
    std::weak_ptr<const Texture> texture;
    TextureHandle handle = kNoTexture;
    uint64_t version = 0;
  };
  IRenderer& _renderer;
  std::unordered_map<uint64_t, Entry> _entries;  // by texture id
};

}  // namespace Engine
