/*
 * Maps the desktop's locale settings to an interface language code. DesktopLanguage picks the
 * variable that decides and passes its value, or the entries of its list in turn, to
 * LanguageOfLocale. That function compares lower-case parts split at underscores.
 */
#include "Core/Utils/LocaleLanguage.h"

#include <vector>

#include "Engine/core/Environment.h"

namespace Core::Utils {
namespace {

// Only ASCII letters change, so the result does not depend on the process's C locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::string> Split(std::string_view text, char by) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The index runs one past the end so that the last part is added too. Even an empty text gives
  // one part, which LanguageOfLocale needs for parts.front().
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == by) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

}  // namespace

std::optional<std::string> LanguageOfLocale(std::string_view locale) {
  std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : name)
    if (c == '-') c = '_';
  std::vector<std::string> parts = Split(name, '_');
  const std::string& language = parts.front();
  if (language == "en") return "en";
  if (language == "ja") return "ja";
  if (language == "ko") return "ko";
  if (language == "zh") {
    for (size_t i = 1; i < parts.size(); ++i)
      if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo" || parts[i] == "hant") return "zh-Hant";
    return "zh-Hans";
  }
  return std::nullopt;
}

std::optional<std::string> DesktopLanguage(const Engine::IEnvironment& environment) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment.Get(variable);
    if (!value || value->empty()) continue;
    if (std::string_view(variable) == "LANGUAGE") {
      for (const std::string& entry : Split(*value, ':'))
        if (auto code = LanguageOfLocale(entry)) return code;
      // A LANGUAGE of "fr:de" ends the search here, even if LANG holds ja_JP.
      return std::nullopt;
    }
    return LanguageOfLocale(*value);
  }
  return std::nullopt;
}

}  // namespace Core::Utils
