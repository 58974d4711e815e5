#pragma once
// Reading a file's text as JSON for the level, generator and manifest readers, which all answer a
// text that does not parse the same way.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ArrowCore {

// The document in `text`, or none with `error` set to "not valid JSON: " and the parser's reason.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace ArrowCore
