/*
 * Maps texture ids to renderer handles. Resolve creates or refreshes an entry by comparing
 * versions, while Sweep and the destructor give the handles back. Entries hold weak references, so
 * the cache keeps no texture alive.
 */
#include "Engine/render/TextureCache.h"

namespace Engine {

TextureCache::~TextureCache() {
  for (auto& [id, entry] : _entries)
    if (entry.handle != kNoTexture) _renderer.DestroyTexture(entry.handle);
}

TextureHandle TextureCache::Resolve(const Texture& texture) {
  auto [it, added] = _entries.try_emplace(texture.id());
  Entry& entry = it->second;
  if (added) {
    entry.texture = texture.weak_from_this();
    entry.handle = _renderer.CreateTexture(texture.width(), texture.height(), texture.pixels().data(), texture.filter());
    entry.version = texture.version();
  } else if (entry.version != texture.version()) {
    // A refused update falls back to a new upload, so the handle may change here.
    if (entry.handle == kNoTexture ||
        !_renderer.UpdateTexture(entry.handle, texture.width(), texture.height(), texture.pixels().data())) {
      if (entry.handle != kNoTexture) _renderer.DestroyTexture(entry.handle);
      entry.handle = _renderer.CreateTexture(texture.width(), texture.height(), texture.pixels().data(), texture.filter());
    }
    // Recorded even if the upload failed, so the next attempt waits until the pixels change again.
    entry.version = texture.version();
  }
  return entry.handle;
}

void TextureCache::Sweep() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.texture.expired()) {
      if (it->second.handle != kNoTexture) _renderer.DestroyTexture(it->second.handle);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
