/*
 * Answers variable lookups from the process or from a fixed map, through one global pointer that
 * falls back to an empty map.
 */
#include "Engine/core/Environment.h"

#include <cstdlib>

namespace Engine {
namespace {
const FixedEnvironment kEmpty;
const IEnvironment* g_current = nullptr;
}  // namespace

std::optional<std::string> SystemEnvironment::Get(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  // A variable set to an empty text is still returned; only an unset one gives none.
  if (!value) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> FixedEnvironment::Get(const std::string& name) const {
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

namespace Environment {
const IEnvironment& Current() { return g_current ? *g_current : kEmpty; }
void SetCurrent(const IEnvironment* environment) { g_current = environment; }
}  // namespace Environment

}  // namespace Engine
