/*
 * Derives a level's settings, seed and file address from its number, and tries attempt after
 * attempt until a board passes its proof. Settings and seed depend on nothing but the level and
 * the attempt, so MakeLevel can rebuild the board that MakeProvenLevel settled on. MakeProvenBoard
 * holds the search loop and runs it on a random source of its own. The manifest functions store
 * and read back the attempts that are not 0.
 */
#include "ArrowCore/ArrowGeneratorPack.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ArrowCore/ArrowGeneratorProof.h"
#include "ArrowCore/JsonText.h"
#include "Engine/core/Random.h"
#include "ArrowCore/LevelMgr.h"

namespace ArrowCore::LevelPack {
namespace {

// Rounds to the nearest whole number instead of cutting off: at level 500, t is 499 / 999, about
// 0.4995, and a width from 6 to 30 comes to 17.99, so 18 and not 17.
int32_t Lerp(int32_t from, int32_t to, double t) { return from + static_cast<int32_t>(std::lround((to - from) * t)); }

}  // namespace

GeneratorSettings SettingsForLevel(int32_t level) {
  // Levels of 0 and below give t = 0, the same settings as level 1.
  const double t = std::clamp((static_cast<double>(std::max(level, 1)) - 1.0) / 999.0, 0.0, 1.0);
  GeneratorSettings s;
  s.width = Lerp(6, 30, t);
  s.height = Lerp(8, 60, t);
  s.maxLineLength = Lerp(6, 20, t);
  // At level 500 this row asks for 3 lines of 8 cells with at least 2 turns and segments of at
  // most 4, on a board of 18 x 34.
  LengthConfig row;
  row.count = Lerp(1, 5, t);
  row.length = Lerp(4, 12, t);
  row.minTurns = Lerp(1, 3, t);
  row.maxSegmentLength = Lerp(3, 6, t);
  s.lengthConfigs = std::vector<LengthConfig>{row};
  return s;
}

uint32_t SeedForLevel(int32_t level, int32_t attempt) {
  // Distinct only while `attempt` stays below MaxAttempts: level 2 with attempt 1000 would give
  // 3000, the seed of level 3 with attempt 0. The largest value, 1000000 * 1000 + 999, fits in 32
  // bits.
  return static_cast<uint32_t>(level) * static_cast<uint32_t>(MaxAttempts) + static_cast<uint32_t>(attempt);
}

std::string PathForLevel(int32_t level) { return Game::Mgr::LevelMgr::GetLevelPath(level); }

std::optional<int32_t> LevelForPath(std::string_view path) {
  const std::string_view marker = "/Level";
  size_t at = path.rfind(marker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view name = path.substr(at + marker.size());
  const std::string_view suffix = ".json";
  if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return std::nullopt;
  std::string_view digits = name.substr(0, name.size() - suffix.size());
  int32_t number = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character that is not a digit, so `end` must reach the end of
  // the name, or "12a" would pass as 12. It also accepts a minus sign, hence the test against 1.
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 1) return std::nullopt;
  int32_t level = number;
  const auto& order = Game::Mgr::LevelMgr::orderB;
  // Numbers within the order table are shuffled, so the level is the place of the number in it,
  // counted from 1: 12 found at index 1 is level 2. Larger numbers are the level itself.
  if (number <= static_cast<int32_t>(order.size())) {
    auto it = std::find(order.begin(), order.end(), number);
    if (it == order.end()) return std::nullopt;
    level = static_cast<int32_t>(it - order.begin()) + 1;
  }
  // Building the address back catches what the parsing lets through, such as a wrong folder or a
  // leading zero.
  if (PathForLevel(level) != path) return std::nullopt;
  return level;
}

std::string FileText(const LevelData& level) { return level.ToJson() + "\n"; }

GeneratedBoard MakeLevel(int32_t level, int32_t attempt) { return GenerateBoardFromSeed(SettingsForLevel(level), SeedForLevel(level, attempt)); }

ProvenLevel MakeProvenLevel(int32_t level) {
  ProvenLevel out;
  if (level < 1 || level > MaxLevel) {
    out.error = "level " + std::to_string(level) + " is outside 1-" + std::to_string(MaxLevel);
    return out;
  }
  return MakeProvenBoard(SettingsForLevel(level), [level](int32_t attempt) { return SeedForLevel(level, attempt); });
}

ProvenLevel MakeProvenBoard(const GeneratorSettings& settings, const std::function<uint32_t(int32_t attempt)>& seedOf) {
  ProvenLevel out;
  Engine::RandomSource own;
  // Declared after `own`, so it is destroyed first and the thread never points at a dead source.
  // It has to live through the whole loop.
  Engine::Random::UseOnThisThread use(own);
  for (int32_t attempt = 0; attempt < MaxAttempts; ++attempt) {
    out.attempt = attempt;
    // Each attempt seeds afresh, so its board does not depend on the attempts before it.
    GeneratedBoard board = GenerateBoardFromSeed(settings, seedOf(attempt));
    // Refused settings do not depend on the seed, so another attempt could not help.
    if (!board.level) {
      out.error = board.error;
      return out;
    }
    std::vector<std::string> problems = CheckLevelRecord(*board.level);
    if (problems.empty())
      if (auto collision = PlanCollision(*board.level)) problems.push_back(*collision);
    if (problems.empty()) {
      out.board = std::move(board);
      return out;
    }
    out.rejected.push_back("attempt " + std::to_string(attempt) + ": " + problems.front());
  }
  out.error = "no attempt out of " + std::to_string(MaxAttempts) + " passed its proof";
  return out;
}

std::string Manifest::ToJson() const {
  // ordered_json keeps insertion order, so levels follow the map's numeric order, 9 before 10; the
  // plain json type would sort the keys as text.
  nlohmann::ordered_json doc;
  doc["from"] = from;
  doc["to"] = to;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
  for (auto& [level, attempt] : attempts) extra[std::to_string(level)] = attempt;
  doc["attempts"] = extra;
  return doc.dump() + "\n";
}

ManifestParse ParseManifest(std::string_view json) {
  ManifestParse out;
  std::optional<nlohmann::json> parsed = ParseJsonText(json, out.error);
  if (!parsed) return out;
  nlohmann::json& doc = *parsed;
  // An unsigned value too big for int64_t turns negative in get and is refused, because no caller
  // passes a `lo` below 0.
  auto intIn = [](const nlohmann::json& v, int64_t lo, int64_t hi) { return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi; };
  // The object and contains tests come first because operator[] throws on other types and inserts
  // a null for an absent key.
  if (!doc.is_object() || !doc.contains("from") || !doc.contains("to") || !intIn(doc["from"], 1, MaxLevel) || !intIn(doc["to"], 0, MaxLevel)) {
    out.error = "the manifest needs integer \"from\" and \"to\" levels between 1 and " + std::to_string(MaxLevel);
    return out;
  }
  Manifest m;
  m.from = doc["from"].get<int32_t>();
  m.to = doc["to"].get<int32_t>();
  if (doc.contains("attempts")) {
    const auto& attempts = doc["attempts"];
    if (!attempts.is_object()) {
      out.error = "\"attempts\" must be an object of level -> attempt";
      return out;
    }
    for (auto it = attempts.begin(); it != attempts.end(); ++it) {
      int32_t level = 0;
      const std::string& key = it.key();
      auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
      if (ec != std::errc() || end != key.data() + key.size() || level < 1 || level > MaxLevel || !intIn(*it, 0, MaxAttempts - 1)) {
        out.error = "attempt entry \"" + key + "\" is not a level with an attempt from 0 to " + std::to_string(MaxAttempts - 1);
        return out;
      }
      // Zero entries are dropped: AttemptOf returns 0 for an absent level anyway, and two
      // manifests that mean the same then compare equal.
      if (it->get<int32_t>() != 0) m.attempts[level] = it->get<int32_t>();
    }
  }
  out.manifest = m;
  return out;
}

}  // namespace ArrowCore::LevelPack
