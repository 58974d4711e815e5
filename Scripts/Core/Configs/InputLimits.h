#pragma once
// The bounds the game puts on everything it reads from outside (level files, language files,
// saved records, tap logs), in one table. Each loader checks its input against these before it parses and
// refuses what is larger with a sentence naming the bound (TooLarge), so a damaged or hostile file
// costs a clear error rather than memory or time. The numbers leave wide room above anything the
// game writes or ships.
//
// The board's own size rules follow from the play area and are defined with it in
// ArrowCore/BoardLimits.h; they are repeated here by name so that this table is complete.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ArrowCore/BoardLimits.h"

namespace Core::Configs::InputLimits {

// ---- level files (LevelData::FromJson)
inline constexpr int32_t MaxBoardColumns = ArrowCore::BoardLimits::MaxColumns;  // 30
inline constexpr int32_t MaxBoardRows = ArrowCore::BoardLimits::MaxRows;        // 60
inline constexpr int32_t MaxLines = ArrowCore::BoardLimits::MaxArrows;          // lines on one board
inline constexpr int32_t MaxCellsPerLine = ArrowCore::BoardLimits::MaxIndicesPerArrow;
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

// "<what> is <size> bytes, more than the <limit> bytes allowed"
inline std::string TooLarge(std::string_view what, size_t size, size_t limit, std::string_view unit = "bytes") {
  return std::string(what) + " is " + std::to_string(size) + " " + std::string(unit) + ", more than the " +
         std::to_string(limit) + " " + std::string(unit) + " allowed";
}

}  // namespace Core::Configs::InputLimits
