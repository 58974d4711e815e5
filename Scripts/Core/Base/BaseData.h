#pragma once
// Base of the saved records: each record is one JSON text under a fixed key of the key-value
// store, loaded lazily on the first GetData, created with defaults on first run, and written back
// whole by SaveData.
//
// A record type T is a plain struct with a default constructor. Its module provides, next to T and
// found by argument-dependent lookup, the two JSON conversions (defined in its .cpp with
// Engine/core/Json.h, so that this header stays free of the JSON library):
//   std::string WriteRecordJson(const T& record);
//   Core::Base::RecordParse ReadRecordJson(std::string_view text, T& record);
//
// A stored text that cannot be read is never silently replaced: it is first copied under
// "<key>.corrupt" (or "<key>.corrupt.2", ... when earlier copies exist) with an error line, and
// then a new record is created. When the text reads but some members have the wrong type, the
// members that read are kept, the others take their defaults, and the text is copied the same way
// with a warning line, and the record is stored back at once with those defaults. A stored text
// above InputLimits::MaxRecordTextBytes is not read at all: it counts as unreadable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Configs/InputLimits.h"
#include "Core/Utils/ICacheUtils.h"
#include "Engine/core/Log.h"

namespace Core::Base {

// What reading a stored text gave; the record itself is filled in place.
struct RecordParse {
  bool parsed = false;                    // the text was a JSON object
  std::vector<std::string> wrongMembers;  // members present with a wrong type (left at defaults)
};

namespace detail {
// Copies a text that could not be fully read under the first free backup key; returns that key.
inline std::string KeepUnreadText(const std::string& key, const std::string& text) {
  constexpr int kMaxCopies = 99;  // past this the last copy is overwritten
  std::string backup = key + ".corrupt";
  for (int n = 2; n <= kMaxCopies && Utils::ICacheUtils::HasKey(backup); ++n)
    backup = key + ".corrupt." + std::to_string(n);
  Utils::ICacheUtils::SetData(backup, text);
  return backup;
}

inline std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}
}  // namespace detail

template <class T>
class BaseData {
public:
  virtual ~BaseData() = default;

  // The storage key.
  virtual std::string ZSaveKey() const = 0;
  // The key is fixed by each record; its setter does nothing.
  virtual void ZSaveKey(const std::string& value) = 0;
  // Called once after the record is loaded (isNew false) or created (isNew true).
  virtual void InitData(bool isNew) {}
  // A brand-new record with its first-run values.
  virtual T CreateData() = 0;

  // Loads or creates the record on the first call; the same object on every later call.
  T& GetData() {
    if (data) return *data;
    const std::string key = ZSaveKey();
    bool isNew = true;
    std::optional<std::string> text = Utils::ICacheUtils::GetData(key);
    if (text && !text->empty()) {
      T loaded{};
      const size_t limit = Configs::InputLimits::MaxRecordTextBytes;
      RecordParse parse = text->size() > limit ? RecordParse{} : ReadRecordJson(*text, loaded);
      if (!parse.parsed) {
        std::string backup = detail::KeepUnreadText(key, *text);
        std::string what = text->size() > limit ? Configs::InputLimits::TooLarge("is too large: it", text->size(), limit)
                                                : std::string("is not a JSON object");
        Engine::Log::Error("BaseData: the record under \"" + key + "\" " + what + "; its text is kept under \"" +
                           backup + "\" and a new record starts");
      } else {
        if (!parse.wrongMembers.empty()) {
          std::string backup = detail::KeepUnreadText(key, *text);
          Engine::Log::Warning("BaseData: the record under \"" + key + "\" has members of the wrong type (" +
                               detail::JoinNames(parse.wrongMembers) +
                               "); they take their defaults and the text is kept under \"" + backup + "\"");
        }
        data = std::move(loaded);
        isNew = false;
        // The text is safe under its backup key; storing the repaired record now means the next
        // start reads a clean record instead of keeping one more copy of the same text.
        if (!parse.wrongMembers.empty()) SaveData();
      }
    }
    if (!data) data = CreateData();
    InitData(isNew);
    return *data;
  }

  // Deletes the stored record; the record in memory does not change.
  void ClearData() { Utils::ICacheUtils::ClearData(ZSaveKey()); }

protected:
  // Writes the whole record under its key.
  void SaveData() {
    if (data) Utils::ICacheUtils::SetData(ZSaveKey(), WriteRecordJson(*data));
  }

  // The record in memory; empty until the first GetData.
  std::optional<T> data;
};

}  // namespace Core::Base
