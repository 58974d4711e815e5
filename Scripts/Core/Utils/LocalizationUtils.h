#pragma once
// The interface language: the five languages, the current one, the raw (encrypted) language files
// loaded so far and the translation table of the current language.
//
// Table text (what a language file decrypts to, and the format of the source tables in
// tools/languages/, see docs/language-table.md): lines separated by line feeds; a blank line or a
// line starting with "#" is skipped; any other line is split at every "="; a line of exactly two
// pieces whose first piece, trimmed, is an integer gives id -> second piece, trimmed. A later line
// with the same id replaces the earlier one; other lines are ignored.
//
// Language file (assets/<Folder>/Localization.txt): entries separated by ","; an entry is split at
// its first "=" into the id part and the value, which is the Base64 of the AES-encrypted text
// (TextDecryptor); an entry without "=" is carried through unchanged.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/crypto/Bytes.h"
#include "Engine/text/Languages.h"

namespace Core::Utils {

enum class SupportedLanguage { English = 0, SimplifiedChinese = 1, TraditionalChinese = 2, Japanese = 3, Korean = 4 };

// The five codes as constants.
struct LanguageType {
  static constexpr const char* English = "en";
  static constexpr const char* Simplified_Chinese = "zh-Hans";
  static constexpr const char* Traditional_Chinese = "zh-Hant";
  static constexpr const char* Japanese = "ja";
  static constexpr const char* Korean = "ko";
};

// One language of the language table (Engine/text/Languages.h): code, names, folder, analytics
// event and font face. A language's SupportedLanguage value is its index in the table.
using LanguageInfo = Engine::Language;
inline constexpr const auto& kLanguages = Engine::kLanguages;

struct LanguageCodes {
  // SupportedLanguage -> code.
  static const std::map<SupportedLanguage, std::string> codes;
};

// The table entry of a language code, or none for any other text.
using Engine::FindLanguage;

class LocalizationUtils {
public:
  LocalizationUtils() = delete;

  // The language the game starts in when nothing valid is saved.
  static constexpr const char* DefaultLanguage = "zh-Hans";
  // The key-value store key that holds the chosen code.
  static constexpr const char* LocalizationCache = "LocalizationCache";
  // The level caption: a text with one placeholder {0} for the level number.
  static constexpr int32_t LevelCaptionId = 2;

  static inline std::string currentLan = DefaultLanguage;
  // Language code -> raw (encrypted) language file.
  static inline std::map<std::string, std::string> localizationContentDic;
  // Text id -> text, for the language named by tableLanguage.
  static inline std::map<int32_t, std::string> translations;
  // The code whose file `translations` was built from; empty while no table is built.
  static inline std::string tableLanguage;
  static const std::set<std::string>& validLanguages();

  // ---- language choice
  // Takes the code saved under LocalizationCache when it is one of the five (an unknown saved
  // code is logged and ignored); without one, the desktop's language (DesktopLanguage, from the
  // installed Engine::Environment) when it is one of the five, else the default language. The
  // key-value store must be open (KeyValueStore::SetCurrent) before this runs.
  static void Init();
  // Switches to `languageType`: nothing when it is current already; an unknown code is logged and
  // refused. Otherwise the language becomes current and DataMgr loads its file; once its table is
  // built the code is saved under LocalizationCache and, with `refresh`, REFRESHLANGUAGE is
  // dispatched. When the file cannot be loaded or decrypted, the language of the table in place
  // stays current (nothing is saved) and the error is logged; `failed`, when given, is called.
  static void SetDeviceLanguage(const std::string& languageType, bool refresh,
                                std::function<void()> failed = nullptr);
  static std::string GetDeviceLanguage() { return currentLan; }
  static std::string GetLangName();

  // ---- texts that are needed before any language file is loaded (boot, login gate, load error),
  // built into the code, in the current language; English for an unknown code.
  static std::string GetLoadingText();
  static std::string GetLoginText();
  static std::string GetLoadFailedText();
  static std::string GetRetryText();

  // ---- language files and the table
  static void SetLocalizationContent(const std::string& key, const std::string& content);
  // Rebuilds `translations` from the file of currentLan. Leaves the table unchanged and answers
  // false when that file is not loaded or does not decrypt (logged); true when rebuilt.
  static bool ParseLanguageFile();
  // The text of `id`; empty when the table has none.
  static std::string GetTranslation(int32_t id);
  // The level caption (id 2) with {0} replaced by the level number.
  static std::string GetLevelCaption(int32_t level);

  // ---- decoding
  static Engine::Bytes DeriveKey(std::string_view password, const Engine::Bytes& salt);
  // Base64-decodes and decrypts one value; nullopt (with the reason in `error`) on failure.
  static std::optional<std::string> AnalyzeValue(std::string_view encryptedValue, const Engine::Bytes& key,
                                                 std::string* error = nullptr);
  // The table text of a raw language file. On any failure the reason goes to the information log
  // and `raw` comes back unchanged.
  static std::string GetTranslationText(const std::string& raw);
  // The same, strictly: nullopt (with the reason in `error`) when any value fails to decrypt or
  // decrypts to text that cannot stand in a table line (control characters, line breaks), or when
  // the file, its entry count or one text is above its bound in Core/Configs/InputLimits.h.
  static std::optional<std::string> TryGetTranslationText(std::string_view raw, const Engine::Bytes& key,
                                                          std::string* error = nullptr);

  // ---- table text
  struct Entry {
    int32_t id = 0;
    std::string text;
    bool operator==(const Entry&) const = default;
  };
  // The table of a table text by the rules above.
  static std::map<int32_t, std::string> ParseTable(std::string_view tableText);
  // A source table checked for authoring: every line that is not blank or a comment must be
  // "id=text" with an id above 0, an id not used before, exactly one "=", a non-empty text, no
  // control characters and valid UTF-8. Problems are "line N: ..." texts; entries keep the file's
  // order.
  struct SourceCheck {
    std::vector<Entry> entries;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
  };
  static SourceCheck CheckSourceTable(std::string_view tableText);
  // The raw language file of `entries` ("id=Base64,id=Base64,..."); empty if encryption failed.
  static std::string MakeLanguageFile(const std::vector<Entry>& entries, const Engine::Bytes& key);

  // `format` with every "{i}" (i a decimal index below args.size()) replaced by args[i], in one
  // pass: replaced text is never scanned again, and everything else ("%s", "{1}" without a second
  // argument, lone braces) stays as it is. The text is never used as a printf format.
  static std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& args);

  // Back to the start state: default language, nothing loaded, empty table.
  static void Reset();
};

}  // namespace Core::Utils
