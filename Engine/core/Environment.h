#pragma once
// The process environment (variables such as LANG), behind an interface so that what the game
// reads from it can be pinned in tests. Until a program installs one, the current environment is
// empty: only the desktop program hands its real environment over (SystemEnvironment), so a phone
// build and the tests see nothing unless they ask to.
#include <map>
#include <optional>
#include <string>

namespace Engine {

class IEnvironment {
public:
  virtual ~IEnvironment() = default;
  // The value of variable `name`, or none when it is not set.
  virtual std::optional<std::string> Get(const std::string& name) const = 0;
};

// The environment the process was started with.
class SystemEnvironment final : public IEnvironment {
public:
  std::optional<std::string> Get(const std::string& name) const override;
};

// Fixed values, for tests.
class FixedEnvironment final : public IEnvironment {
public:
  FixedEnvironment() = default;
  explicit FixedEnvironment(std::map<std::string, std::string> values) : values(std::move(values)) {}
  std::map<std::string, std::string> values;
  std::optional<std::string> Get(const std::string& name) const override;
};

namespace Environment {
// The environment installed, or an empty one.
const IEnvironment& Current();
// Installs `environment` (not owned; null goes back to the empty one).
void SetCurrent(const IEnvironment* environment);
}  // namespace Environment

}  // namespace Engine
