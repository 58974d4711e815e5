#pragma once
// Records to JSON and back by field name, on nlohmann json.
//
// A record is a plain struct with public fields and a default constructor. Declare its stored
// fields once, in order, at namespace scope in the record's own namespace:
//
//   struct Score { int32_t level = 1; bool sfx = true; float slide = 0.5f; };
//   UNSPOOL_JSON_FIELDS(Score, level, sfx, slide)
//
// Engine::Json::Write(score) gives compact JSON in declaration order, without spaces:
//   {"level":1,"sfx":true,"slide":0.5}
// Engine::Json::Read<Score>(text) starts from a default-constructed Score and reads member by
// member: an absent member keeps its default, and a member of the wrong type keeps its default
// and is named in `wrongMembers` while the other members still load.
//
// Reading is strict about kinds: integers accept only JSON integers (or floats with an integral
// value) that fit the member's range, booleans only true/false, floats any JSON number within the
// member's finite range, texts only JSON strings. Declared records nest, and also work inside containers through nlohmann's own
// to_json/from_json (which this macro provides, reading leniently but without reporting).
//
// This header pulls in nlohmann/json.hpp (about 3 s of compile time per file): include it from the
// .cpp files that convert records, not from widely included headers.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <concepts>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Json {

// Ordered, so that objects are written in the order members were declared.
using Document = nlohmann::ordered_json;

template <class T>
struct ReadResult {
  T value{};                              // the record: defaults, overwritten by every member that read
  bool parsed = false;                    // the text was JSON and held an object
  std::string error;                      // why not, when !parsed
  std::vector<std::string> wrongMembers;  // present members that had the wrong type ("outer.inner" when nested)
};

namespace detail {
struct NoVisit {
  template <class M>
  void operator()(const char*, M&) const {}
};

template <class T>
concept Record = requires(T& record) { UnspoolJsonFields(record, NoVisit{}); };

// The shortest decimal that reads back to the same float, so 0.1f is written as 0.1 rather than
// as the double 0.10000000149011612.
inline double ShortestDouble(float value) {
  if (!std::isfinite(value)) return value;
#if defined(__EMSCRIPTEN__)
  // The browser build's standard library has no floating-point to_chars: the fewest significant
  // digits (1 to 9, where every float reads back) that give the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
  }
  return value;
#else
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = 0;
  auto read = std::from_chars(buffer, written.ptr, parsed);
  if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(parsed) != value) return value;
  return parsed;
#endif
}

template <class J, class M>
void WriteValue(J& out, const M& member);

template <class J, class T>
J ToDocument(const T& record) {
  J doc = J::object();
  UnspoolJsonFields(record, [&](const char* name, const auto& member) { WriteValue(doc[name], member); });
  return doc;
}

template <class J, class M>
void WriteValue(J& out, const M& member) {
  if constexpr (Record<M>) out = ToDocument<J>(member);
  else if constexpr (std::is_same_v<M, float>) out = ShortestDouble(member);
  else out = member;
}

template <class J, class M>
bool ReadValue(const J& in, M& member, const std::string& path, std::vector<std::string>* wrong);

template <class J, class T>
void ReadFields(const J& in, T& record, const std::string& prefix, std::vector<std::string>* wrong) {
  UnspoolJsonFields(record, [&](const char* name, auto& member) {
    auto it = in.find(name);
    if (it == in.end()) return;
    std::string path = prefix.empty() ? std::string(name) : prefix + "." + name;
    if (!ReadValue(*it, member, path, wrong) && wrong) wrong->push_back(path);
  });
}

template <class M, class J>
bool FitsIntegral(const J& in) {
  if (in.is_number_unsigned()) {
    return in.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<M>::max());
  }
  if (in.is_number_integer()) {
    int64_t v = in.template get<int64_t>();
    if constexpr (std::is_unsigned_v<M>) return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<M>::max();
    else return v >= std::numeric_limits<M>::min() && v <= std::numeric_limits<M>::max();
  }
  if (in.is_number_float()) {
    double v = in.template get<double>();
    return std::isfinite(v) && v == std::floor(v) && v >= static_cast<double>(std::numeric_limits<M>::min()) &&
           v <= static_cast<double>(std::numeric_limits<M>::max());
  }
  return false;
}

// Reads one member; false (member untouched) when the JSON value has the wrong kind. A nested
// record reads what it can and reports its own wrong members, so it only fails when not an object.
template <class J, class M>
bool ReadValue(const J& in, M& member, const std::string& path, std::vector<std::string>* wrong) {
  if constexpr (Record<M>) {
    if (!in.is_object()) return false;
    M fresh{};
    ReadFields(in, fresh, path, wrong);
    member = std::move(fresh);
    return true;
  } else if constexpr (std::is_same_v<M, bool>) {
    if (!in.is_boolean()) return false;
    member = in.template get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    if (!FitsIntegral<M>(in)) return false;
    member = in.is_number_float() ? static_cast<M>(in.template get<double>()) : in.template get<M>();
    return true;
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!in.is_number()) return false;
    // A number beyond the member's finite range would become infinity, which JSON cannot hold:
    // the record would be written back with null there and fail to read the next time.
    double v = in.template get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<M>::max())) return false;
    member = static_cast<M>(v);
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!in.is_string()) return false;
    member = in.template get<std::string>();
    return true;
  } else {
    try {
      M fresh = in.template get<M>();
      member = std::move(fresh);
      return true;
    } catch (const nlohmann::json::exception&) {
      return false;
    }
  }
}
}  // namespace detail

// Compact JSON text of a declared record, members in declaration order. Never throws: text members
// that are not valid UTF-8 have the bad bytes replaced by U+FFFD.
template <detail::Record T>
std::string Write(const T& record) {
  return detail::ToDocument<Document>(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads a declared record from JSON text; see ReadResult. Never throws.
template <detail::Record T>
ReadResult<T> Read(std::string_view text) {
  ReadResult<T> result;
  Document doc;
  try {
    doc = Document::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    result.error = e.what();
    return result;
  }
  if (!doc.is_object()) {
    result.error = std::string("expected a JSON object, found ") + doc.type_name();
    return result;
  }
  result.parsed = true;
  detail::ReadFields(doc, result.value, "", &result.wrongMembers);
  return result;
}

}  // namespace Engine::Json

#define UNSPOOL_JSON_VISIT_FIELD_(member) visit(#member, record.member);

// Declares the stored fields of record type `Type`, in order (up to 63). Use at namespace scope in
// the namespace of `Type`.
#define UNSPOOL_JSON_FIELDS(Type, ...)                                                                  \
  template <class UnspoolRecord, class UnspoolVisitor>                                                 \
    requires std::is_same_v<std::remove_const_t<UnspoolRecord>, Type>                                  \
  void UnspoolJsonFields(UnspoolRecord& record, UnspoolVisitor&& visit) {                              \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(UNSPOOL_JSON_VISIT_FIELD_, __VA_ARGS__))                  \
  }                                                                                                    \
  inline void to_json(nlohmann::ordered_json& j, const Type& r) {                                      \
    j = ::Engine::Json::detail::ToDocument<nlohmann::ordered_json>(r);                                 \
  }                                                                                                    \
  inline void to_json(nlohmann::json& j, const Type& r) {                                              \
    j = ::Engine::Json::detail::ToDocument<nlohmann::json>(r);                                         \
  }                                                                                                    \
  inline void from_json(const nlohmann::ordered_json& j, Type& r) {                                    \
    if (!j.is_object()) throw nlohmann::ordered_json::type_error::create(302, "expected an object", &j); \
    r = Type{};                                                                                        \
    ::Engine::Json::detail::ReadFields(j, r, "", nullptr);                                             \
  }                                                                                                    \
  inline void from_json(const nlohmann::json& j, Type& r) {                                            \
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);       \
    r = Type{};                                                                                        \
    ::Engine::Json::detail::ReadFields(j, r, "", nullptr);                                             \
  }
