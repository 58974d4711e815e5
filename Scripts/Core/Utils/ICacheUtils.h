#pragma once
// The game's small static door to the engine's key-value store (the store the game opened at
// start, Engine::KeyValueStore::Current()). Every write is on disk when it returns; the result says
// whether it got there (false: the value is held in memory for this run only).
#include <cstdint>
#include <optional>
#include <string>

namespace Core::Utils {

class ICacheUtils {
public:
  ICacheUtils() = delete;

  // Stores the value under the key and flushes the store at once.
  static bool SetData(const std::string& key, const std::string& text);
  static bool SetData(const std::string& key, const char* text) { return SetData(key, std::string(text)); }
  static bool SetData(const std::string& key, int32_t value);
  static bool SetData(const std::string& key, float value);

  // The stored text; nullopt when the key is absent or holds a number.
  static std::optional<std::string> GetData(const std::string& key);
  // The stored number; -1 when the key is absent or holds another type.
  static int32_t GetDataInt(const std::string& key);
  static float GetDataFloat(const std::string& key);
  static bool HasKey(const std::string& key);

  // Deletes the key.
  static bool ClearData(const std::string& key);
};

}  // namespace Core::Utils
