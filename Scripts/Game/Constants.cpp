/*
 * Maps each language code to that language's name written in its own script.
 */
#include "Game/Constants.h"

const std::map<std::string, std::string> Constants::LanguageDictionary{
    {"en", "English"}, {"zh-Hans", "简体中文"}, {"zh-Hant", "繁体中文"}, {"ja", "日本語"}, {"ko", "한국어"},
};

const std::string Constants::salt = "4815zuvirkepmolt";
