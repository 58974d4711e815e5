#pragma once
// Process-wide settings shared by several parts of the game.
#include <cstdint>
#include <map>
#include <string>

struct Constants {
  // Interface language code to its display name.
  static const std::map<std::string, std::string> LanguageDictionary;
  // Pass phrase from which the language files' decryption key is derived: the one setting that
  // TextDecryptor reads (Core/Utils/TextDecryptor.h), never a copy of it. Never log it.
  static std::string salt();
};
