#pragma once
// The bounds the game puts on everything it reads from outside (level files, language files,
// saved records, tap logs, screen templates, any file of the catalogue), in one table. Each loader checks its input against these before it
// parses and refuses what is larger with a sentence naming the bound (TooLarge), so a damaged or
// hostile file costs a clear error rather than memory or time. The numbers leave wide room above
// anything the game writes or ships.
//
// Bounds that belong to the code enforcing them are defined there: the board's size rules follow
// from the play area and live with it (ArrowCore/BoardLimits.h: columns, rows, lines on one board,
// cells of one line); the engine bounds every catalogue file and every screen template, repeated
// here by name so that this table lists them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/assets/AssetCatalogue.h"
#include "Engine/ui/UiTemplate.h"

namespace Core::Configs::InputLimits {

// ---- level files (LevelData::FromJson)
// The board's own bounds (30 x 60, lines, cells of a line) are ArrowCore::BoardLimits.
// A full 30 x 60 board is about 14 KiB as the game writes it and about 50 KiB pretty-printed.
inline constexpr size_t MaxLevelFileBytes = 1024 * 1024;

// ---- language files (LocalizationUtils::TryGetTranslationText)
// The shipped files are under 2 KiB with about 40 entries.
inline constexpr size_t MaxLanguageFileBytes = 1024 * 1024;
inline constexpr size_t MaxLanguageEntries = 10000;
// One decrypted text of a language file.
inline constexpr size_t MaxTranslationTextBytes = 4096;

// ---- saved records (Core::Base::BaseData::GetData)
// "UserData" and "EnergyData" are about 110 bytes each.
inline constexpr size_t MaxRecordTextBytes = 64 * 1024;

// ---- tap logs (ArrowCore::ParseTapLog)
inline constexpr size_t MaxTapLogBytes = 16 * 1024 * 1024;
// Ten hours of play at 60 frames a second; a replay runs at least up to its last tap's frame.
inline constexpr long long MaxTapFrame = 10LL * 60 * 60 * 60;

// ---- set by the engine, listed here so that the table is complete
// Any file read through the asset catalogue (level and language files, templates, pictures, sounds).
inline constexpr std::uintmax_t MaxAssetFileBytes = Engine::AssetCatalogue::kMaxFileBytes;  // 64 MiB
// Screen templates (Engine::InstantiateTemplate).
inline constexpr int MaxTemplateDepth = Engine::kMaxTemplateDepth;      // 64
inline constexpr int MaxTemplateObjects = Engine::kMaxTemplateObjects;  // 20000

// "<what> is <size> bytes, more than the <limit> bytes allowed"
inline std::string TooLarge(std::string_view what, size_t size, size_t limit, std::string_view unit = "bytes") {
  return std::string(what) + " is " + std::to_string(size) + " " + std::string(unit) + ", more than the " +
         std::to_string(limit) + " " + std::string(unit) + " allowed";
}

}  // namespace Core::Configs::InputLimits
