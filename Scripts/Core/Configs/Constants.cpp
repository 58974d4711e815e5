/*
 * Builds the language name table once, at static initialisation, from the engine's list, and
 * fetches the pass phrase anew on each call.
 */
#include "Core/Configs/Constants.h"

#include "Core/Utils/TextDecryptor.h"
#include "Engine/text/Languages.h"

const std::map<std::string, std::string> Constants::LanguageDictionary = [] {
  std::map<std::string, std::string> names;
  for (const Engine::Language& language : Engine::kLanguages) names[language.code] = language.displayName;
  return names;
}();

std::string Constants::salt() { return Core::Utils::TextDecryptor::password(); }
