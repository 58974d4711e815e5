/*
 * Reads a level from JSON text, stopping at the first thing wrong, and writes one back as JSON.
 * FromJson checks the length, parses, and hands the document to ReadLevel, which calls ReadArrow
 * for each line. The readers throw a Refusal from any depth, and FromJson alone catches it and
 * turns it into the result's error.
 */
#include "ArrowCore/LevelData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "ArrowCore/BoardGrid.h"
#include "ArrowCore/BoardLimits.h"
#include "ArrowCore/JsonText.h"
#include "Core/Configs/InputLimits.h"

namespace ArrowCore {
namespace {

using Json = nlohmann::json;

// A type of its own, so the catch in FromJson takes refusals and no other exception.
struct Refusal {
  std::string text;
};

const char* KindName(const Json& value) { return value.type_name(); }

// A 32-bit signed integer written as a JSON integer; anything else is refused with `where`.
int32_t ReadInt(const Json& value, const std::string& where) {
  // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
  // as well, so this test must come first; read as int64_t, a huge value could turn negative.
  // 3000000000 is refused here, -3000000000 below.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(value.get<uint64_t>());
    throw Refusal{where + " is too large for a 32-bit integer"};
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) return static_cast<int32_t>(v);
    throw Refusal{where + " is out of the 32-bit integer range"};
  }
  // A number written 5.0 is a float to the parser and is refused though it is whole; its text is
  // added to the message.
  throw Refusal{where + " must be an integer, found " + std::string(KindName(value)) + (value.is_number_float() ? " " + value.dump() : "")};
}

const Json& Required(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw Refusal{where + " has no \"" + key + "\""};
  // The reference points into the document, so it holds only while the document lives.
  return *it;
}

int32_t OptionalInt(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  // Only a missing key gives 0; a key present with null is refused by ReadInt.
  if (it == object.end()) return 0;
  return ReadInt(*it, where + "." + key);
}

ArrowData ReadArrow(const Json& value, const std::string& where, int32_t width, int32_t height) {
  if (!value.is_object()) throw Refusal{where + " must be an object, found " + std::string(KindName(value))};
  ArrowData arrow;
  arrow.Dx = OptionalInt(value, "Dx", where);
  arrow.Dy = OptionalInt(value, "Dy", where);
  arrow.X = OptionalInt(value, "X", where);
  arrow.Y = OptionalInt(value, "Y", where);
  arrow.BendCount = OptionalInt(value, "BendCount", where);
  const Json& indices = Required(value, "Indices", where);
  if (!indices.is_array()) throw Refusal{where + ".Indices must be an array, found " + std::string(KindName(indices))};
  // Checked before the reserve, so the file cannot make it ask for more than a board's worth of
  // memory.
  if (indices.size() > static_cast<size_t>(BoardLimits::MaxIndicesPerArrow))
    throw Refusal{where + ".Indices has " + std::to_string(indices.size()) + " entries, more than any board holds (" +
                  std::to_string(BoardLimits::MaxIndicesPerArrow) + ")"};
  arrow.Indices.reserve(indices.size());
  for (size_t k = 0; k < indices.size(); ++k) arrow.Indices.push_back(ReadInt(indices[k], where + ".Indices[" + std::to_string(k) + "]"));
  // An empty text means the path is accepted; otherwise it is the reason, put after the arrow's
  // place.
  std::string path = CheckArrowIndices(arrow.Indices, width, height);
  if (!path.empty()) throw Refusal{where + ".Indices: " + path};
  return arrow;
}

LevelData ReadLevel(const Json& doc) {
  if (!doc.is_object()) throw Refusal{"the level must be a JSON object, found " + std::string(KindName(doc))};
  LevelData level;
  level.XSize = ReadInt(Required(doc, "XSize", "the level"), "XSize");
  level.YSize = ReadInt(Required(doc, "YSize", "the level"), "YSize");
  // The size has to be accepted before the arrows are read, since every arrow's indices are
  // checked against it.
  std::string size = BoardLimits::CheckBoardSize(level.XSize, level.YSize);
  if (!size.empty()) throw Refusal{size};
  const Json& arrows = Required(doc, "Arrows", "the level");
  if (!arrows.is_array()) throw Refusal{"Arrows must be an array, found " + std::string(KindName(arrows))};
  if (arrows.size() > static_cast<size_t>(BoardLimits::MaxArrows))
    throw Refusal{"Arrows has " + std::to_string(arrows.size()) + " lines, more than a board holds (" + std::to_string(BoardLimits::MaxArrows) + ")"};
  level.Arrows.reserve(arrows.size());
  // The place name grows on the way down, so a message can point at "Arrows[3].Indices[0]".
  for (size_t i = 0; i < arrows.size(); ++i)
    level.Arrows.push_back(ReadArrow(arrows[i], "Arrows[" + std::to_string(i) + "]", level.XSize, level.YSize));
  return level;
}

}  // namespace

LevelParse LevelData::FromJson(std::string_view json) {
  LevelParse result;
  // Measured before parsing, so an oversized text costs no parse.
  if (json.size() > Core::Configs::InputLimits::MaxLevelFileBytes) {
    result.error = Core::Configs::InputLimits::TooLarge("the level text", json.size(), Core::Configs::InputLimits::MaxLevelFileBytes);
    return result;
  }
  std::optional<Json> parsed = ParseJsonText(json, result.error);
  if (!parsed) return result;
  const Json& doc = *parsed;
  try {
    // Assigned only when the whole read succeeds, so a refused text leaves no half-filled level.
    result.level = ReadLevel(doc);
  } catch (const Refusal& refusal) {
    result.error = refusal.text;
  }
  return result;
}

std::string LevelData::ToJson() const {
  // The ordered type writes keys in the order they are added; the plain json type would sort them.
  nlohmann::ordered_json doc;
  doc["XSize"] = XSize;
  doc["YSize"] = YSize;
  // Set even without lines, because FromJson refuses a level that has no Arrows array.
  doc["Arrows"] = nlohmann::ordered_json::array();
  for (const ArrowData& a : Arrows) {
    nlohmann::ordered_json arrow;
    arrow["Dx"] = a.Dx;
    arrow["Dy"] = a.Dy;
    arrow["X"] = a.X;
    arrow["Y"] = a.Y;
    arrow["BendCount"] = a.BendCount;
    arrow["Indices"] = a.Indices;
    doc["Arrows"].push_back(std::move(arrow));
  }
  return doc.dump();
}

}  // namespace ArrowCore
