#pragma once
// The five interface languages, in the order of the settings screen's language menu (a
// language's row there is its index here, and so its SupportedLanguage value). Everything that
// names a language reads this table: the boot's choice, the settings menu and its analytics
// event, the command line's --lang, the language file folders and the font face.
#include <array>
#include <string>
#include <string_view>

#include "Engine/text/FontFace.h"

namespace Engine {

struct Language {
  const char* code;            // "zh-Hant"
  const char* displayName;     // the language's name as the game's records name it
  const char* menuName;        // the name the settings menu shows, in the language itself
  const char* folder;          // the folder of its language file in the asset catalogue
  const char* analyticsEvent;  // sent when the player picks it in the settings menu
  FontFace face;               // the face of the CJK font collection its text is drawn with
};

inline constexpr std::array<Language, 5> kLanguages = {{
    {"en", "English", "English", "En", "setLanguage_English", FontFace::SimplifiedChinese},
    {"zh-Hans", "简体中文", "简体中文", "Zh", "setLanguage_Simplified_Chinese", FontFace::SimplifiedChinese},
    {"zh-Hant", "繁体中文", "繁體中文", "Tw", "setLanguage_Traditional_Chinese", FontFace::TraditionalChinese},
    {"ja", "日本語", "日本語", "Ja", "setLanguage_Japanese", FontFace::Japanese},
    {"ko", "한국어", "한국어", "Ko", "setLanguage_Korean", FontFace::Korean},
}};

// The row of a language code, or none for any other text.
inline const Language* FindLanguage(std::string_view code) {
  for (const Language& language : kLanguages)
    if (code == language.code) return &language;
  return nullptr;
}

// The codes, "en, zh-Hans, zh-Hant, ja, ko", for messages and help texts.
inline std::string LanguageCodeList() {
  std::string out;
  for (const Language& language : kLanguages) out += (out.empty() ? "" : ", ") + std::string(language.code);
  return out;
}

}  // namespace Engine
