#include "Core/Utils/ICacheUtils.h"

#include "Engine/store/KeyValueStore.h"

namespace Core::Utils {
using Engine::KeyValueStore;

namespace {
// Save() retries anything an earlier failed write left in memory, so a store that has come back
// catches up at the next write. Both must succeed for the value to be on disk.
bool Flushed(bool written) {
  bool saved = KeyValueStore::Current().Save();
  return written && saved;
}
}  // namespace

bool ICacheUtils::SetData(const std::string& key, const std::string& text) {
  return Flushed(KeyValueStore::Current().SetString(key, text));
}

bool ICacheUtils::SetData(const std::string& key, int32_t value) {
  return Flushed(KeyValueStore::Current().SetInt(key, value));
}

bool ICacheUtils::SetData(const std::string& key, float value) {
  return Flushed(KeyValueStore::Current().SetFloat(key, value));
}

std::optional<std::string> ICacheUtils::GetData(const std::string& key) {
  return KeyValueStore::Current().GetString(key);
}

int32_t ICacheUtils::GetDataInt(const std::string& key) { return KeyValueStore::Current().GetInt(key).value_or(-1); }

float ICacheUtils::GetDataFloat(const std::string& key) {
  return KeyValueStore::Current().GetFloat(key).value_or(-1.0f);
}

bool ICacheUtils::HasKey(const std::string& key) { return KeyValueStore::Current().Has(key); }

bool ICacheUtils::ClearData(const std::string& key) { return KeyValueStore::Current().Delete(key); }

}  // namespace Core::Utils
