#pragma once
// What the asset catalogue hands out. Every loaded asset is immutable and shared: a handle is a
// std::shared_ptr<const T>, and the catalogue counts how many loads are outstanding for each one
// until they are handed back with AssetCatalogue::Release.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

enum class AssetKind { Text, Template, Sprite, Sound };
const char* AssetKindName(AssetKind kind);

class Asset {
public:
  explicit Asset(std::string address) : _address(std::move(address)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The catalogue address it was loaded from ("Texts/Hello.txt").
  const std::string& Address() const { return _address; }
  virtual AssetKind Kind() const = 0;

private:
  std::string _address;
};

// A file's bytes, unchanged (level files, language files).
class TextAsset final : public Asset {
public:
  static constexpr AssetKind kKind = AssetKind::Text;
  TextAsset(std::string address, std::string text) : Asset(std::move(address)), _text(std::move(text)) {}
  AssetKind Kind() const override { return kKind; }
  const std::string& text() const { return _text; }

private:
  std::string _text;
};

// A screen template: the parsed JSON document, members in file order.
class TemplateAsset final : public Asset {
public:
  static constexpr AssetKind kKind = AssetKind::Template;
  TemplateAsset(std::string address, std::shared_ptr<const nlohmann::ordered_json> document)
      : Asset(std::move(address)), _document(std::move(document)) {}
  AssetKind Kind() const override { return kKind; }
  // Include <nlohmann/json.hpp> (or Engine/core/Json.h) to read it.
  const nlohmann::ordered_json& document() const { return *_document; }

private:
  std::shared_ptr<const nlohmann::ordered_json> _document;
};

// A decoded image: width × height pixels, 4 bytes each (R, G, B, A), rows top to bottom.
class SpriteAsset final : public Asset {
public:
  static constexpr AssetKind kKind = AssetKind::Sprite;
  SpriteAsset(std::string address, int width, int height, std::vector<uint8_t> rgba)
      : Asset(std::move(address)), _width(width), _height(height), _rgba(std::move(rgba)) {}
  AssetKind Kind() const override { return kKind; }
  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& rgba() const { return _rgba; }

private:
  int _width;
  int _height;
  std::vector<uint8_t> _rgba;
};

// A sound file, not decoded: the audio side opens it from the bytes (or from the path).
class SoundAsset final : public Asset {
public:
  static constexpr AssetKind kKind = AssetKind::Sound;
  SoundAsset(std::string address, std::filesystem::path file, std::string bytes)
      : Asset(std::move(address)), _file(std::move(file)), _bytes(std::move(bytes)) {}
  AssetKind Kind() const override { return kKind; }
  const std::filesystem::path& file() const { return _file; }  // canonical path on disk
  const std::string& bytes() const { return _bytes; }

private:
  std::filesystem::path _file;
  std::string _bytes;
};

template <class T>
concept AssetType = std::is_base_of_v<Asset, T> && requires { T::kKind; };

template <class T>
using AssetRef = std::shared_ptr<const T>;

enum class AssetStatus { Succeeded, Failed };

// How one request ended. On failure `asset` is empty and `error` says why.
template <class T>
struct AssetResult {
  AssetStatus status = AssetStatus::Failed;
  AssetRef<T> asset;
  std::string error;
  bool Succeeded() const { return status == AssetStatus::Succeeded; }
};

// A scene loaded through the catalogue (scenes are registered with the runtime by name).
struct LoadedScene {
  std::string name;
};

}  // namespace Engine
