// unspool-text: makes and reads the encrypted language files.
//
//   unspool-text encrypt IN OUT   source table (id=text lines, see docs/language-table.md)
//                                 -> language file (id=Base64 entries separated by ",")
//   unspool-text decrypt IN OUT   language file -> table text
//   unspool-text encrypt-all TABLES ASSETS
//                                 every language of the language table (Engine/text/Languages.h):
//                                 TABLES/<folder>.txt -> ASSETS/<folder>/Localization.txt
//
// The key comes from the pass phrase setting (UNSPOOL_TEXT_PASSPHRASE or the built-in default,
// see Scripts/Core/Utils/TextDecryptor.h); the pass phrase is never printed. OUT is written to a
// temporary file next to it and renamed into place, so a failed run leaves no half-written file;
// OUT "-" writes to standard output.
// Exit status: 0 done, 1 bad input or I/O failure, 2 wrong usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "Engine/core/AtomicFile.h"
#include "Engine/text/Languages.h"
#include "Engine/text/Utf8.h"

namespace {

using Core::Utils::LocalizationUtils;
using Core::Utils::TextDecryptor;
namespace fs = std::filesystem;

// The language folders of the language table, "En, Zh, ...".
std::string Folders() {
  std::string out;
  for (const Engine::Language& language : Engine::kLanguages) out += (out.empty() ? "" : ", ") + std::string(language.folder);
  return out;
}

int Usage() {
  std::cerr << "usage: unspool-text encrypt|decrypt IN OUT\n"
               "       unspool-text encrypt-all TABLES ASSETS   (the language folders "
            << Folders() << ")\n";
  return 2;
}

int Fail(const std::string& where, const std::string& what) {
  std::cerr << "unspool-text: " << where << ": " << what << "\n";
  return 1;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  if (path == "-") {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  return Engine::WriteFileAtomically(path, text, nullptr);
}

// The language file of one source table. Returns the exit status.
int Encrypt(const fs::path& in, const fs::path& out, const Engine::Bytes& key) {
  std::optional<std::string> input = ReadFile(in);
  if (!input) return Fail(in.string(), "cannot read the file");
  if (!Engine::IsValidUtf8(*input)) return Fail(in.string(), "the table is not UTF-8 text");
  LocalizationUtils::SourceCheck check = LocalizationUtils::CheckSourceTable(*input);
  if (!check.ok()) {
    for (const std::string& problem : check.problems) std::cerr << "unspool-text: " << in.string() << ": " << problem << "\n";
    return 1;
  }
  if (check.entries.empty()) return Fail(in.string(), "the table has no texts");
  std::string output = LocalizationUtils::MakeLanguageFile(check.entries, key);
  if (output.empty()) return Fail(in.string(), "encryption failed");
  if (!WriteFile(out, output)) return Fail(out.string(), "cannot write the file");
  return 0;
}

int Decrypt(const fs::path& in, const fs::path& out, const Engine::Bytes& key) {
  std::optional<std::string> input = ReadFile(in);
  if (!input) return Fail(in.string(), "cannot read the file");
  std::string error;
  std::optional<std::string> table = LocalizationUtils::TryGetTranslationText(*input, key, &error);
  if (!table) return Fail(in.string(), "cannot decrypt: " + error);
  if (!WriteFile(out, *table + "\n")) return Fail(out.string(), "cannot write the file");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string mode = argv[1];
  if (mode != "encrypt" && mode != "decrypt" && mode != "encrypt-all") return Usage();
  const fs::path in = argv[2];
  const fs::path out = argv[3];

  Engine::Bytes key = TextDecryptor::DeriveKey(TextDecryptor::password());
  if (key.empty()) return Fail(in.string(), "could not derive the text key");
  int status = 0;
  if (mode == "encrypt") {
    status = Encrypt(in, out, key);
  } else if (mode == "decrypt") {
    status = Decrypt(in, out, key);
  } else {
    // Every language, also after one failed, so that one run reports every bad table.
    for (const Engine::Language& language : Engine::kLanguages) {
      const fs::path folder = out / language.folder;
      std::error_code ec;
      fs::create_directories(folder, ec);
      if (int one = Encrypt(in / (std::string(language.folder) + ".txt"), folder / "Localization.txt", key); one != 0) status = one;
    }
  }
  Engine::SecureWipe(key);
  return status;
}
