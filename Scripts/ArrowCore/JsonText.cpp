/*
 * Parses text as JSON, turning the library's exceptions into an error text; on success error is
 * left untouched.
 */
#include "ArrowCore/JsonText.h"

namespace ArrowCore {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return std::nullopt;
  }
}

}  // namespace ArrowCore
