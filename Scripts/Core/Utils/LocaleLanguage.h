#pragma once
// Which of the five interface languages the desktop asks for, from its locale settings.
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class IEnvironment;
}

namespace Core::Utils {

// The language code of a locale name, or none when it names none of the five languages. The
// encoding and modifier (".UTF-8", "@euro") do not matter, nor does case, and "-" stands for "_":
//   en, en_US, en_GB.UTF-8  -> en
//   zh, zh_CN, zh_SG, zh_Hans -> zh-Hans        zh_TW, zh_HK, zh_MO, zh_Hant -> zh-Hant
//   ja, ja_JP -> ja                              ko, ko_KR -> ko
//   C, POSIX, fr_FR, ... -> none
std::optional<std::string> LanguageOfLocale(std::string_view locale);

// The desktop's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set (and
// not empty) decides; LANGUAGE may be a colon list of locales, of which the first that names one
// of the five counts. None when that variable names none of the five, or none is set.
std::optional<std::string> DesktopLanguage(const Engine::IEnvironment& environment);

}  // namespace Core::Utils
