#pragma once
// Turns a file's bytes into an asset of a given kind. Runs on the catalogue's worker thread:
// nothing here touches the runtime or the log.
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/assets/Asset.h"

namespace Engine {

struct DecodeOutcome {
  std::shared_ptr<const Asset> asset;  // none when the bytes are not a valid asset of that kind
  std::string error;
};

DecodeOutcome DecodeAsset(AssetKind kind, const std::string& address, const std::filesystem::path& file,
                          std::string bytes);

// PNG (and the other formats SDL2_image reads) to RGBA pixels.
DecodeOutcome DecodeImage(const std::string& address, const std::string& bytes);

// Loads the PNG codec once, from the main thread, before the worker decodes anything.
void PrepareImageDecoding();
// Frees what image decoding kept for the calling thread (SDL error texts); call as it ends.
void EndImageDecodingThread();

}  // namespace Engine
