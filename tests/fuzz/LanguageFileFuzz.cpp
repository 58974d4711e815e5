// Language files and language tables: the encrypted file the game loads (decode, then the
// translation table), and the readable source table the text tool encrypts.
//
// Each input is used three ways:
//  1. as a language file: decoded with the real key (TryGetTranslationText), and the table built
//     from what it decodes to (ParseTable), the level caption filled in;
//  2. as table text: ParseTable and the authoring check (CheckSourceTable);
//  3. as a source table made into a language file (MakeLanguageFile) and decoded again.
// Properties: a refused file says why; table texts hold no line break and are trimmed; every
// entry the authoring check accepts comes back from its language file with the same text; log
// lines stay plain. The key is derived once per process (it takes 10 000 PBKDF2 rounds).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "FuzzCheck.h"

namespace {
using Core::Utils::LocalizationUtils;

const Engine::Bytes& Key() {
  static const Engine::Bytes key = LocalizationUtils::DeriveKey(Core::Utils::TextDecryptor::password(), Core::Utils::TextDecryptor::Salt());
  return key;
}

void CheckTable(const std::map<int32_t, std::string>& table) {
  for (const auto& [id, text] : table) {
    FUZZ_CHECK(text.find('\n') == std::string::npos, "table text of id " + std::to_string(id) + " holds a line break");
    FUZZ_CHECK(text.empty() || (text.front() != ' ' && text.back() != ' '), "table text is not trimmed");
    std::string caption = LocalizationUtils::FillPlaceholders(text, {"12"});
    FUZZ_CHECK(caption.size() <= text.size(), "filling {0} with a two-letter text made the text longer");
  }
}

void DecodeAsLanguageFile(std::string_view raw) {
  std::string error;
  std::optional<std::string> tableText = LocalizationUtils::TryGetTranslationText(raw, Key(), &error);
  if (!tableText) {
    FUZZ_CHECK(!error.empty(), "a refused language file gives no reason");
    return;
  }
  CheckTable(LocalizationUtils::ParseTable(*tableText));
}

void RoundTripSourceTable(std::string_view source) {
  LocalizationUtils::SourceCheck check = LocalizationUtils::CheckSourceTable(source);
  CheckTable(LocalizationUtils::ParseTable(source));
  if (check.entries.empty()) return;
  std::string file = LocalizationUtils::MakeLanguageFile(check.entries, Key());
  FUZZ_CHECK(!file.empty(), "an accepted table could not be encrypted");
  std::string error;
  std::optional<std::string> tableText = LocalizationUtils::TryGetTranslationText(file, Key(), &error);
  FUZZ_CHECK(tableText.has_value(), "the language file of an accepted table does not decode: " + error);
  std::map<int32_t, std::string> table = LocalizationUtils::ParseTable(*tableText);
  FUZZ_CHECK(table.size() == check.entries.size(), "entries lost between table and language file");
  for (const auto& entry : check.entries) {
    auto it = table.find(entry.id);
    FUZZ_CHECK(it != table.end() && it->second == entry.text, "id " + std::to_string(entry.id) + " changed on its way through the language file");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::QuietPlainLog();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DecodeAsLanguageFile(text);
  RoundTripSourceTable(text);
  return 0;
}
