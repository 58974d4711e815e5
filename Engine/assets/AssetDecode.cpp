/*
 * Turns raw file bytes into an asset, choosing the decoder by kind: text and sound bytes are
 * wrapped as they are, templates are parsed as JSON, and sprites go to DecodeImage. Malformed JSON
 * comes back as a null asset with an error text, not as an exception.
 */
#include "Engine/assets/AssetDecode.h"

#include <nlohmann/json.hpp>

namespace Engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return "text";
    case AssetKind::Template: return "template";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Sound: return "sound";
  }
  return "?";
}

namespace {
DecodeOutcome DecodeTemplate(const std::string& address, const std::string& bytes) {
  try {
    // ordered_json keeps object members in the order the file lists them; plain json would sort
    // them by key.
    auto document = std::make_shared<const nlohmann::ordered_json>(nlohmann::ordered_json::parse(bytes));
    // Valid JSON is not enough: "[1, 2]" parses but is refused here, with an error ending in "but
    // array".
    if (!document->is_object()) return {nullptr, std::string("template is not a JSON object but ") + document->type_name()};
    return {std::make_shared<const TemplateAsset>(address, std::move(document)), {}};
  } catch (const nlohmann::json::exception& e) {
    return {nullptr, std::string("malformed template JSON: ") + e.what()};
  }
}
}  // namespace

DecodeOutcome DecodeAsset(AssetKind kind, const std::string& address, const std::filesystem::path& file,
                          std::string bytes) {
  switch (kind) {
    case AssetKind::Text: return {std::make_shared<const TextAsset>(address, std::move(bytes)), {}};
    case AssetKind::Template: return DecodeTemplate(address, bytes);
    case AssetKind::Sprite: return DecodeImage(address, bytes);
    case AssetKind::Sound: return {std::make_shared<const SoundAsset>(address, file, std::move(bytes)), {}};
  }
  return {nullptr, "unknown asset kind"};
}

}  // namespace Engine
