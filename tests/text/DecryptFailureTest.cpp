// Damaged and foreign input: the whole-text decoder answers its error texts, the language file
// decoder falls back to the raw text with one log line, the table in place survives, and no log
// line ever carries the pass phrase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "TextTestSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
using Core::Utils::TextDecryptor;
using Engine::LogLevel;
using TextTest::PassPhraseSetting;

// Ciphertexts for the key of the default pass phrase (see CryptoVectorTest for the openssl
// command); the ones "made with pass phrase P" used the key of
//   openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:P
//     -kdfopt hexsalt:2ac58299f27535ab9d896668aaae22aa -kdfopt iter:10000 PBKDF2
const std::string kGo = "SRm/5FBDpB0A3Q48pBlQeA==";
// "Go" made with pass phrase wrong-0: decrypting with the right key leaves a bad padding.
const std::string kWrongKey = "E2tXjTB+AtR1e1MokPVEcg==";
// "Go" made with pass phrase wrong-531: with the right key the padding happens to be valid
// (last byte 01), but the 15 bytes left are not UTF-8.
const std::string kWrongKeyGoodPadding = "xR6sjDH8Frbgwgh4pE+jog==";
// One block "0123456789abcde\0" made with -nopad: its last byte, 0, is no PKCS7 padding.
const std::string kBadPadding = "ARKckcheTxRRtjmReCdB8w==";
// "x\n3=injected": decrypts cleanly but would add a table line of its own.
const std::string kLineBreak = "I20yJZLRV8WS9kSamDdeIA==";

const std::string kPaddingMessage = "the padding is invalid (wrong key or damaged text)";
const std::string kUtf8Message = "the decrypted text is not valid UTF-8 (wrong key or damaged text)";

TEST(DecryptTextTest, AnswersTheErrorTextOfEachKindOfFailure) {
  PassPhraseSetting defaultPassPhrase(std::nullopt);
  struct Case {
    std::string name;
    std::string input;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"characters outside the alphabet", "@@@@", "1 error"},
      {"length not a multiple of four", "SRm/5FBDpB0A3Q48pBlQeA=", "1 error"},
      {"URL-safe alphabet", "SRm_5FBDpB0A3Q48pBlQeA==", "1 error"},
      {"truncated to 15 bytes", kGo.substr(0, 20), "2 errorthe ciphertext length 15 is not a whole number of 16-byte blocks"},
      {"empty", "", "2 errorthe ciphertext is empty"},
      {"bad padding", kBadPadding, "2 error" + kPaddingMessage},
      {"wrong key", kWrongKey, "2 error" + kPaddingMessage},
      {"wrong key with valid padding", kWrongKeyGoodPadding, "2 error" + kUtf8Message},
      {"whole text", kGo, "Go"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextDecryptor::DecryptText(c.input), c.expected) << c.name;
}

TEST(DecryptTextTest, UsesThePassPhraseSetting) {
  PassPhraseSetting other("wrong-0");
  EXPECT_EQ(TextDecryptor::DecryptText(kWrongKey), "Go");
  EXPECT_EQ(TextDecryptor::DecryptText(kGo), "2 error" + kPaddingMessage);
}

TEST(TranslationTextTest, DecodesEveryEntryAndCarriesTheRestThrough) {
  PassPhraseSetting defaultPassPhrase(std::nullopt);
  Engine::LogCapture log;
  struct Case {
    std::string raw;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"1=" + kGo + ",# note", "1=Go\n# note"},
      {"1=" + kGo + ",7", "1=Go\n7"},
      {" 1 =" + kGo, " 1 =Go"},                      // the id part is not trimmed here
      {"1=" + kGo + "\n", "1=Go"},                   // a final line break after a value
      {"1=" + kGo + ",\n2=" + kGo, "1=Go\n\n2=Go"},  // a line break before an id stays with it
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationUtils::GetTranslationText(c.raw), c.expected) << c.raw;
  EXPECT_EQ(log.Lines(), std::vector<Engine::LogLine>{});
}

TEST(TranslationTextTest, OneBadValueMakesTheWholeFileFallBackWithOneLogLine) {
  PassPhraseSetting defaultPassPhrase(std::nullopt);
  struct Case {
    std::string raw;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"1=" + kGo + ",2=@@@@", "entry 2: the text is not Base64"},
      {"1=" + kGo + ",2=" + kGo.substr(0, 20), "entry 2: the ciphertext length 15 is not a whole number of 16-byte blocks"},
      {"1=" + kBadPadding, "entry 1: " + kPaddingMessage},
      {"1=" + kWrongKey + ",2=" + kGo, "entry 1: " + kPaddingMessage},
      {"1=" + kWrongKeyGoodPadding, "entry 1: " + kUtf8Message},
      {"1=" + kLineBreak, "entry 1: the decrypted text holds control characters or line breaks"},
  };
  for (const auto& c : cases) {
    Engine::LogCapture log;
    EXPECT_EQ(LocalizationUtils::GetTranslationText(c.raw), c.raw);
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{LogLevel::Info, "Language file could not be decrypted: " + c.logged}}));
  }
}

TEST(TranslationTextTest, AFileThatDoesNotDecryptKeepsTheTableInPlace) {
  PassPhraseSetting defaultPassPhrase(std::nullopt);
  LocalizationUtils::Reset();
  LocalizationUtils::currentLan = "en";
  LocalizationUtils::SetLocalizationContent("en", "1=" + kGo + ",2=" + kGo);
  ASSERT_TRUE(LocalizationUtils::ParseLanguageFile());
  EXPECT_EQ(LocalizationUtils::translations, (std::map<int32_t, std::string>{{1, "Go"}, {2, "Go"}}));

  Engine::LogCapture log;
  LocalizationUtils::currentLan = "ja";
  LocalizationUtils::SetLocalizationContent("ja", "1=" + kWrongKeyGoodPadding);
  EXPECT_FALSE(LocalizationUtils::ParseLanguageFile());
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "Go");
  EXPECT_EQ(LocalizationUtils::tableLanguage, "en");
  EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                             {LogLevel::Error, "Language file of ja could not be decrypted (entry 1: " + kUtf8Message +
                                                   "); the texts in place are kept"}}));

  // No file loaded for the current language: nothing changes and nothing is logged.
  log.Clear();
  LocalizationUtils::currentLan = "ko";
  EXPECT_FALSE(LocalizationUtils::ParseLanguageFile());
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "Go");
  EXPECT_EQ(log.Lines(), std::vector<Engine::LogLine>{});
  LocalizationUtils::Reset();
}

TEST(TranslationTextTest, NoLogLineCarriesThePassPhrase) {
  const std::string custom = "custom-phrase-0123";
  for (const std::string& phrase : {std::string(TextTest::kPassPhrase), custom}) {
    PassPhraseSetting setting(phrase);
    Engine::LogCapture log;
    for (const std::string& raw : std::vector<std::string>{"1=@@@@", "1=" + kWrongKey, "1=" + kWrongKeyGoodPadding, "1=" + kGo}) {
      LocalizationUtils::GetTranslationText(raw);
      TextDecryptor::DecryptText(raw.substr(2));
    }
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(phrase), std::string::npos) << line.text;
  }
}

}  // namespace
