#pragma once
// The shipped level pack: which generator settings and which seed make level n, and where its
// file lies. The level tool's `pack` command and the test that checks the committed pack both
// read these, so a level can always be made again from its number alone.
//
// Difficulty grows with the level number: with t = (n - 1) / 999 (held at 1 from level 1000 on),
// the board is (6 + 24t) x (8 + 52t) cells, from 6 x 8 up to the full 30 x 60 play area, the fill
// allows longer lines (maxLineLength 6 + 14t), and the configured phase asks for 1 + 4t long lines
// of 4 + 8t cells with 1 + 2t bends. Line counts follow the board area.
//
// A board that fails its proof (see the level tool) is made again with the next attempt number;
// attempts other than 0 are listed in the pack's manifest (LevelPack.json).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ArrowCore/ArrowGeneratorBoard.h"

namespace ArrowCore::LevelPack {

inline constexpr int32_t MaxLevel = 1000000;
inline constexpr int32_t MaxAttempts = 1000;
inline constexpr const char* ManifestName = "LevelPack.json";

GeneratorSettings SettingsForLevel(int32_t level);
// level * 1000 + attempt: distinct for every level and attempt up to MaxLevel.
uint32_t SeedForLevel(int32_t level, int32_t attempt);
// "Levels1/Level12.json" for level 2: the level store's address without the root prefix.
std::string PathForLevel(int32_t level);
// The level a pack path holds, when the path is the address of some level
// ("Levels1/Level12.json" -> 2, "Levels2/Level201.json" -> 201); none otherwise (a file in the
// wrong folder, a name the store never asks for).
std::optional<int32_t> LevelForPath(std::string_view path);

// The level file's text as the pack stores it: compact JSON and a final line break.
std::string FileText(const LevelData& level);
// The board of `level` at `attempt`, from the pack's settings and seed.
GeneratedBoard MakeLevel(int32_t level, int32_t attempt);

// A board of `level` that passes the checks short of play (ArrowGeneratorProof.h) and whose
// automatic-player plan clears it without a collision: attempts 0, 1, 2 ... until one passes. The
// pack and the game past the pack both make levels this way, so the same number gives the same
// bytes in both. Draws from a random source of its own, seeded as MakeLevel seeds, so it neither
// reads nor moves the process-wide one; it may run on any thread.
struct ProvenLevel {
  GeneratedBoard board;  // board.level is set when a passing attempt was found
  int32_t attempt = 0;   // the attempt that passed (or the last one tried)
  std::vector<std::string> rejected;  // "attempt 0: <reason>" for every attempt that failed
  std::string error;     // why no level was made
};
ProvenLevel MakeProvenLevel(int32_t level);
// The same proof for a board of any settings whose attempt `a` is seeded `seedOf(a)` (the daily
// board is made this way from its date).
ProvenLevel MakeProvenBoard(const GeneratorSettings& settings, const std::function<uint32_t(int32_t attempt)>& seedOf);

// What the pack holds: its level range and the attempt of every level that needed more than one.
struct Manifest {
  int32_t from = 1;
  int32_t to = 0;
  std::map<int32_t, int32_t> attempts;  // level -> attempt, only where not 0
  int32_t AttemptOf(int32_t level) const {
    auto it = attempts.find(level);
    return it == attempts.end() ? 0 : it->second;
  }
  std::string ToJson() const;
  bool operator==(const Manifest&) const = default;
};
struct ManifestParse {
  std::optional<Manifest> manifest;
  std::string error;
};
ManifestParse ParseManifest(std::string_view json);

}  // namespace ArrowCore::LevelPack
