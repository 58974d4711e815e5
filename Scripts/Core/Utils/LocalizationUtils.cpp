/*
 * Holds the chosen interface language and its table of texts by id. Encrypted content is stored
 * per language code; ParseLanguageFile derives the key, decrypts the entries into id=text lines
 * and puts the parsed table in place for GetTranslation. currentLan is the language asked for and
 * tableLanguage the one whose texts are loaded, so they differ while a switch is under way, and
 * SetDeviceLanguage compares them to learn how it ended. CheckSourceTable and MakeLanguageFile
 * work the other way, from a plain table to encrypted content.
 */
#include "Core/Utils/LocalizationUtils.h"

#include <algorithm>
#include <charconv>

#include "Core/Configs/InputLimits.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/ICacheUtils.h"
#include "Core/Utils/LocaleLanguage.h"
#include "Core/Utils/TextDecryptor.h"
#include "Engine/assets/AssetAddress.h"
#include "Engine/core/Environment.h"
#include "Engine/core/Log.h"
#include "Engine/crypto/Pbkdf2.h"
#include "Core/Mgr/DataMgr.h"
#include "Engine/text/FontLibrary.h"
#include "Engine/text/Utf8.h"

namespace Core::Utils {

// The index in kLanguages is cast straight to the enum, so the enumerators and that array must
// keep the same order.
const std::map<SupportedLanguage, std::string> LanguageCodes::codes = [] {
  std::map<SupportedLanguage, std::string> codes;
  for (size_t i = 0; i < kLanguages.size(); ++i) codes[static_cast<SupportedLanguage>(i)] = kLanguages[i].code;
  return codes;
}();

namespace {

// The carriage return is included, so lines ending in CRLF lose it when trimmed.
constexpr std::string_view kSpaces = " \t\r\n\v\f";

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpaces);
  return text.substr(first, last - first + 1);
}

// n separators give n + 1 pieces, empty ones included. The pieces are views into the text, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// A whole decimal int32 with an optional sign.
std::optional<int32_t> ParseId(std::string_view text) {
  // from_chars accepts a minus but no plus, so the plus is removed by hand. "+-5" is refused here,
  // since the rest would otherwise parse as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters ("12a") and values beyond int32 ("3000000000") both give none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The bytes are read as unsigned: with a signed char, the bytes of any non-ASCII UTF-8 character
// would be negative and count as control characters.
bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A code read from the store, for a log line: outside input, so escaped and kept short.
std::string Printable(std::string_view code) {
  constexpr size_t kMax = 40;
  std::string shown = Engine::PrintableAddress(code.substr(0, kMax));
  if (code.size() > kMax) shown += "...";
  return shown;
}

// Built-in texts by language, in kLanguages order: en, zh-Hans, zh-Hant, ja, ko.
using BuiltIn = std::array<const char*, 5>;

// These texts do not come from the translation table, so they can be shown before one is loaded or
// after loading failed. An unknown current language gets the English text.
std::string PickBuiltIn(const BuiltIn& texts) {
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (LocalizationUtils::currentLan == kLanguages[i].code) return texts[i];
  return texts[0];
}

// Which SetDeviceLanguage call is the latest: an older one that finishes late must not commit or
// undo anything.
int g_languageRequest = 0;

}  // namespace

const std::set<std::string>& LocalizationUtils::validLanguages() {
  static const std::set<std::string> codes = [] {
    std::set<std::string> out;
    for (const LanguageInfo& info : kLanguages) out.insert(info.code);
    return out;
  }();
  return codes;
}

// Only chooses the language; the table is not loaded here. A fallback is not written to the store,
// so the next start looks at the desktop's settings again.
void LocalizationUtils::Init() {
  currentLan = DefaultLanguage;
  // Without a valid saved choice: the desktop's language when it is one of the five.
  std::optional<std::string> desktop = DesktopLanguage(Engine::Environment::Current());
  const std::string fallback = desktop.value_or(DefaultLanguage);
  if (!ICacheUtils::HasKey(LocalizationCache)) {
    currentLan = fallback;
    return;
  }
  std::optional<std::string> saved = ICacheUtils::GetData(LocalizationCache);
  // The key exists at this point, so a missing text means that the value has another type.
  if (!saved) {
    Engine::Log::Warning(std::string(LocalizationCache) + " does not hold a language code; starting in " + fallback);
    currentLan = fallback;
    return;
  }
  if (!validLanguages().count(*saved)) {
    Engine::Log::Warning(std::string(LocalizationCache) + " holds an unknown language code \"" + Printable(*saved) +
                         "\"; starting in " + fallback);
    currentLan = fallback;
    return;
  }
  currentLan = *saved;
}

// Switches the language by reloading its data. The new choice is saved only once its texts are in
// place, so a failed load is not remembered for the next start.
void LocalizationUtils::SetDeviceLanguage(const std::string& languageType, bool refresh,
                                          std::function<void()> failed) {
  // This also holds while that language is still loading, so asking for it twice starts no second
  // load.
  if (languageType == currentLan) return;
  if (!validLanguages().count(languageType)) {
    Engine::Log::Warning("Unknown language code \"" + Printable(languageType) + "\"; staying in " + currentLan);
    if (failed) failed();
    return;
  }
  // Both callbacks carry this number. If ja is requested as 1 and ko as 2 before ja finishes, the
  // callbacks of ja find 2 in the counter and do nothing.
  const int request = ++g_languageRequest;
  const std::string previous = currentLan;
  // Must be set before the reload, because ParseLanguageFile looks up the content and labels the
  // table by currentLan.
  currentLan = languageType;

  auto fail = [languageType, previous, request, failed](const std::string& reason) {
    if (request != g_languageRequest) return;
    // The loaded table's language comes before the previous choice, which may never have finished
    // loading. With en shown, ja requested and then ko failing, previous is ja but the texts are
    // still en, so en is kept.
    std::string keep = tableLanguage.empty() ? previous : tableLanguage;
    Engine::Log::Error("Language " + languageType + " could not be loaded (" + reason + "); staying in " + keep);
    currentLan = keep;
    if (failed) failed();
  };
  auto* dataMgr = Game::Mgr::DataMgr::Instance();
  if (!dataMgr) {
    fail("the language data manager is not running");
    return;
  }
  dataMgr->ReloadJsons(
      [languageType, refresh, request, fail] {
        if (request != g_languageRequest) return;
        // A finished reload does not prove that the table changed: when decryption fails,
        // ParseLanguageFile keeps the old table, and tableLanguage still names the old language.
        if (tableLanguage != languageType) {
          fail("its file did not decrypt");
          return;
        }
        ICacheUtils::SetData(LocalizationCache, languageType);
        if (refresh) {
          // Sent after the table and both language fields are settled, so listeners that fetch
          // their texts again get the new ones.
          if (auto* events = Mgr::EventMgr::Instance()) events->DispatchEvent(Mgr::EventName::REFRESHLANGUAGE);
        }
      },
      fail);
}

std::string LocalizationUtils::GetLangName() {
  const LanguageInfo* info = FindLanguage(currentLan);
  return info ? info->displayName : "English";
}

std::string LocalizationUtils::GetLoadingText() {
  return PickBuiltIn({"Loading...", "加载中...", "載入中...", "読み込み中...", "로딩 중..."});
}

std::string LocalizationUtils::GetLoginText() {
  return PickBuiltIn({"Log in", "登录", "登入", "ログイン", "로그인"});
}

std::string LocalizationUtils::GetLoadFailedText() {
  return PickBuiltIn({"The game data could not be loaded.", "游戏数据加载失败。", "遊戲資料載入失敗。",
                      "ゲームデータを読み込めませんでした。", "게임 데이터를 불러오지 못했어요."});
}

std::string LocalizationUtils::GetRetryText() {
  return PickBuiltIn({"Retry", "重试", "重試", "再試行", "다시 시도"});
}

// Replaces earlier content for the same code. The texts shown do not change until
// ParseLanguageFile runs.
void LocalizationUtils::SetLocalizationContent(const std::string& key, const std::string& content) {
  localizationContentDic[key] = content;
}

// Returns false, leaving the table untouched, when there is no content for the current language or
// it does not decrypt.
bool LocalizationUtils::ParseLanguageFile() {
  auto it = localizationContentDic.find(currentLan);
  if (it == localizationContentDic.end()) return false;
  Engine::Bytes key = DeriveKey(TextDecryptor::password(), TextDecryptor::Salt());
  std::string error;
  std::optional<std::string> table = TryGetTranslationText(it->second, key, &error);
  // Wiped before the result is looked at, so the key is cleared on success and failure alike.
  Engine::SecureWipe(key);
  if (!table) {
    // A file that does not decrypt would give a table of ciphertext or nothing at all; the table
    // in place is kept instead and the caller hears of the failure.
    Engine::Log::Error("Language file of " + currentLan + " could not be decrypted (" + error +
                       "); the texts in place are kept");
    return false;
  }
  // The table is replaced whole, not merged, so an id absent from the new language gives an empty
  // text and not one left from the old language.
  translations = ParseTable(*table);
  tableLanguage = currentLan;
  // Text is drawn with the glyph shapes of the language shown (a font collection has one face per
  // language; a face cut down for one language lacks the others' characters).
  Engine::FontLibrary::Shared().SetLanguageFace(tableLanguage);
  return true;
}

// find is used because operator[] would add an empty entry for each unknown id.
std::string LocalizationUtils::GetTranslation(int32_t id) {
  auto it = translations.find(id);
  return it == translations.end() ? std::string() : it->second;
}

// With a text such as "Level {0}", level 12 gives "Level 12". If the id has no text, the caption
// is empty.
std::string LocalizationUtils::GetLevelCaption(int32_t level) {
  return FillPlaceholders(GetTranslation(LevelCaptionId), {std::to_string(level)});
}

// The password, salt, iteration count and key size all shape the key, so content must be encrypted
// with the same four. The iterations make this slow by design; callers derive once per file and
// reuse the key for its entries.
Engine::Bytes LocalizationUtils::DeriveKey(std::string_view password, const Engine::Bytes& salt) {
  return Engine::Pbkdf2HmacSha1(password, salt, TextDecryptor::Iterations, TextDecryptor::KeySize);
}

std::optional<std::string> LocalizationUtils::AnalyzeValue(std::string_view encryptedValue, const Engine::Bytes& key,
                                                           std::string* error) {
  TextDecryptor::Decoded decoded = TextDecryptor::Decrypt(encryptedValue, key);
  if (!decoded.ok()) {
    if (error) *error = decoded.message;
    return std::nullopt;
  }
  return decoded.text;
}

std::optional<std::string> LocalizationUtils::TryGetTranslationText(std::string_view raw, const Engine::Bytes& key,
                                                                    std::string* error) {
  namespace Limits = Configs::InputLimits;
  // Gives the refusals one way out; the caller may pass no error string.
  auto refuse = [error](std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Both limits are checked before anything is split or decrypted, so oversized input costs little
  // work.
  if (raw.size() > Limits::MaxLanguageFileBytes)
    return refuse(Limits::TooLarge("the language file", raw.size(), Limits::MaxLanguageFileBytes));
  // Entries are counted by their separators: "1=a,2=b" has one comma, hence two entries.
  if (size_t entries = static_cast<size_t>(std::count(raw.begin(), raw.end(), ',')) + 1; entries > Limits::MaxLanguageEntries)
    return refuse(Limits::TooLarge("the language file", entries, Limits::MaxLanguageEntries, "entries"));
  std::string out;
  size_t number = 0;
  for (std::string_view entry : Split(raw, ',')) {
    ++number;
    if (number > 1) out += '\n';
    // Only the first "=" separates, because Base64 padding may end in the same sign: "7=QUI=" is
    // id 7 with the value "QUI=".
    size_t equals = entry.find('=');
    // An entry without "=" passes through as it is, and ParseTable later skips it. This covers the
    // empty entry after a trailing comma.
    if (equals == std::string_view::npos) {
      out += entry;
      continue;
    }
    std::string_view idPart = entry.substr(0, equals);
    // The value is Base64 and holds no blanks; a line break an editor added around it is not part
    // of it.
    std::string_view value = Trim(entry.substr(equals + 1));
    std::string why;
    std::optional<std::string> plain = AnalyzeValue(value, key, &why);
    // The result is parsed again line by line, so a line break inside a text would start a new
    // entry: "a\n5=b" would also set id 5.
    if (plain && HasControlCharacter(*plain)) {
      plain.reset();
      why = "the decrypted text holds control characters or line breaks";
    } else if (plain && plain->size() > Limits::MaxTranslationTextBytes) {
      // The message is built before the reset because it needs the text's size.
      why = Limits::TooLarge("the decrypted text", plain->size(), Limits::MaxTranslationTextBytes);
      plain.reset();
    }
    if (!plain) {
      // One bad entry refuses the whole content. The number counts from 1 and includes entries
      // without a value.
      if (error) *error = "entry " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    out.append(idPart);
    out += '=';
    out += *plain;
  }
  return out;
}

// Unlike ParseLanguageFile, this hands the input back unchanged when it cannot be decrypted, so
// the caller cannot tell failure from the result alone.
std::string LocalizationUtils::GetTranslationText(const std::string& raw) {
  Engine::Bytes key = DeriveKey(TextDecryptor::password(), TextDecryptor::Salt());
  std::string error;
  std::optional<std::string> table = TryGetTranslationText(raw, key, &error);
  Engine::SecureWipe(key);
  if (table) return *table;
  Engine::Log::Info("Language file could not be decrypted: " + error);
  return raw;
}

// Lenient on purpose of lookup: lines that do not fit id=text are skipped without a word, and a
// repeated id keeps its last text. "7= Hello " gives id 7 the text "Hello".
std::map<int32_t, std::string> LocalizationUtils::ParseTable(std::string_view tableText) {
  std::map<int32_t, std::string> table;
  for (std::string_view line : Split(tableText, '\n')) {
    // The blank test must come first, since front() is undefined on an empty line.
    if (Trim(line).empty() || line.front() == '#') continue;
    std::vector<std::string_view> pieces = Split(line, '=');
    if (pieces.size() != 2) continue;
    std::optional<int32_t> id = ParseId(Trim(pieces[0]));
    if (!id) continue;
    table[*id] = std::string(Trim(pieces[1]));
  }
  return table;
}

// The strict counterpart of ParseTable: it reports what that would skip or overwrite, with line
// numbers, and goes on to the end so that one pass lists the problems of the whole table.
LocalizationUtils::SourceCheck LocalizationUtils::CheckSourceTable(std::string_view tableText) {
  SourceCheck check;
  if (tableText.substr(0, 3) == "\xEF\xBB\xBF") tableText.remove_prefix(3);  // a byte-order mark
  std::set<int32_t> seen;
  size_t lineNumber = 0;
  for (std::string_view line : Split(tableText, '\n')) {
    ++lineNumber;
    auto problem = [&](const std::string& what) {
      check.problems.push_back("line " + std::to_string(lineNumber) + ": " + what);
    };
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty() || Trim(line).front() == '#') continue;
    std::vector<std::string_view> pieces = Split(line, '=');
    if (pieces.size() != 2) {
      // "5=a=b" makes three pieces, a line that ParseTable would drop.
      problem(pieces.size() < 2 ? "expected id=text" : "a text may not contain \"=\"");
      continue;
    }
    std::optional<int32_t> id = ParseId(Trim(pieces[0]));
    std::string_view text = Trim(pieces[1]);
    // The order matters: later branches read *id, so a missing id is caught first. The next test
    // records the id as it checks it, so an id whose text is then refused still counts as used.
    if (!id || *id <= 0) {
      problem("the id must be a whole number above 0");
    } else if (!seen.insert(*id).second) {
      problem("id " + std::to_string(*id) + " is used twice");
    } else if (text.empty()) {
      problem("id " + std::to_string(*id) + " has no text");
    } else if (HasControlCharacter(text)) {
      problem("id " + std::to_string(*id) + " holds a control character");
    } else if (text.size() > Configs::InputLimits::MaxTranslationTextBytes) {
      problem(Configs::InputLimits::TooLarge("the text of id " + std::to_string(*id), text.size(),
                                             Configs::InputLimits::MaxTranslationTextBytes));
    } else if (!Engine::IsValidUtf8(text)) {
      // The game refuses a decrypted text that is not UTF-8, and with it the whole language file.
      problem("id " + std::to_string(*id) + " is not valid UTF-8 text");
    } else {
      check.entries.push_back({*id, std::string(text)});
    }
  }
  return check;
}

// Builds the form TryGetTranslationText reads. Joining with commas works because Base64 contains
// none.
std::string LocalizationUtils::MakeLanguageFile(const std::vector<Entry>& entries, const Engine::Bytes& key) {
  std::string out;
  for (const Entry& entry : entries) {
    std::string value = TextDecryptor::Encrypt(entry.text, key);
    // A single failure empties the whole result, so no content with an entry missing can come out.
    // An empty list of entries gives the same empty string.
    if (value.empty()) return {};
    if (!out.empty()) out += ',';
    out += std::to_string(entry.id) + "=" + value;
  }
  return out;
}

// Replaces {n} with args[n]. Placeholders without a matching argument, "{}" and "{a}" stay as
// written, and inserted arguments are not scanned again.
std::string LocalizationUtils::FillPlaceholders(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        size_t index = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (error == std::errc() && end == digits.data() + digits.size() && index < args.size()) {
          out += args[index];
          i = close + 1;
          continue;
        }
      }
    }
    // Only one character is copied, so the search resumes right behind a brace that did not match:
    // "{{0}" with the argument "x" gives "{x".
    out += format[i];
    ++i;
  }
  return out;
}

void LocalizationUtils::Reset() {
  currentLan = DefaultLanguage;
  Engine::FontLibrary::Shared().SetLanguageFace(DefaultLanguage);
  localizationContentDic.clear();
  translations.clear();
  tableLanguage.clear();
  // Counting on, and not back to zero, makes a load still under way find a different number and
  // leave the reset state alone.
  ++g_languageRequest;
}

}  // namespace Core::Utils
