#include "Core/Configs/Constants.h"

#include "Core/Utils/TextDecryptor.h"

const std::map<std::string, std::string> Constants::LanguageDictionary{
    {"en", "English"}, {"zh-Hans", "简体中文"}, {"zh-Hant", "繁体中文"}, {"ja", "日本語"}, {"ko", "한국어"},
};

std::string Constants::salt() { return Core::Utils::TextDecryptor::password(); }
