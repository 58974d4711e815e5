// The crypto layer and the text key against vectors made independently with the openssl command
// line, plus the strict Base64 and UTF-8 checks the decoder relies on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "Core/Utils/TextDecryptor.h"
#include "Engine/crypto/AesCbc.h"
#include "Engine/crypto/Base64.h"
#include "Engine/text/Utf8.h"
#include "TextTestSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
using Core::Utils::TextDecryptor;
using TextTest::Key;
using TextTest::kKeyHex;
using TextTest::kPassPhrase;
using TextTest::PassPhraseSetting;

// Both ways to the key must agree with openssl: the one that takes only the pass phrase, and the
// general one that is handed the same salt. A change to the salt or the derivation settings fails
// here first, before it shows up as unreadable language files.
TEST(TextKeyTest, DerivedKeyMatchesOpensslKdf) {
  EXPECT_EQ(Engine::ToHex(TextDecryptor::DeriveKey(kPassPhrase)), kKeyHex);
  EXPECT_EQ(Engine::ToHex(LocalizationUtils::DeriveKey(kPassPhrase, TextDecryptor::Salt())), kKeyHex);
}

// An empty variable counts as unset: both lead to the built-in pass phrase, so clearing the
// variable cannot produce a key made from an empty phrase.
TEST(TextKeyTest, PassPhraseComesFromTheSettingWithTheBuiltInDefault) {
  struct Case {
    std::optional<std::string> variable;
    bool isDefault;
  };
  const std::vector<Case> cases = {{std::nullopt, true}, {"", true}, {"another phrase", false}};
  for (const auto& c : cases) {
    PassPhraseSetting setting(c.variable);
    const std::string key = Engine::ToHex(TextDecryptor::DeriveKey(TextDecryptor::password()));
    // The default is compared through its derived key, which ties it to the same openssl result as
    // the test above.
    if (c.isDefault) {
      EXPECT_EQ(key, kKeyHex) << "variable: " << c.variable.value_or("<unset>");
    } else {
      EXPECT_EQ(TextDecryptor::password(), *c.variable);
      EXPECT_NE(key, kKeyHex);
    }
  }
}

// Each ciphertext was made with (one command line)
//   printf '%s' "<text>" | openssl enc -aes-256-cbc
//     -K be23bedd31031f01cf2a8a5c6f49b93aa02ad2b3ee4bdf7063c42117be639db2
//     -iv 1ad73ac1b0020db21a9afe48f896d924 -base64 -A
struct Vector {
  std::string text;
  std::string base64;
};
// Key and initialization vector are the same for each entry, so encryption is deterministic and
// can be compared text for text. The empty string still takes one padded block: 16 bytes, or 24
// Base64 characters. The mixed-script caption is 26 bytes of UTF-8 and takes two blocks, or 44
// characters.
const std::vector<Vector> kOpensslVectors = {
    {"", "LZPj+RbisDLCYRLmqMVscQ=="},
    {"Go", "SRm/5FBDpB0A3Q48pBlQeA=="},
    {"Level {0}", "DITk4zsEy+C4wu3/3lLNHQ=="},
    {"第{0}关 レベル 레벨", "SsRObeMRRvdbLRNs2i63lLSNKGrl+oJ+mBLc5d4sJgY="},
    {"한국어 텍스트와 日本語のテキスト、简体中文。",
     "Rgbgqn7Qhe2DzckUAeGarvdRHh0+HnO9vQ6e+wfjSAc4BpDXSG6OSL8hg30U8gIicq1WAGs/Bw6aCiNZtutYJBtKbQ+af4kv+sQ7miHihSs="},
};

TEST(TextCipherTest, DecryptsAndEncryptsLikeOpenssl) {
  // Decrypt and Encrypt are handed Key(), but DecryptText takes no key and works from the pass
  // phrase setting, so the default has to be in force for the last check in the loop.
  PassPhraseSetting defaultPassPhrase(std::nullopt);
  for (const auto& v : kOpensslVectors) {
    TextDecryptor::Decoded decoded = TextDecryptor::Decrypt(v.base64, Key());
    ASSERT_TRUE(decoded.ok()) << v.text << ": " << decoded.message;
    EXPECT_EQ(decoded.text, v.text);
    EXPECT_EQ(TextDecryptor::Encrypt(v.text, Key()), v.base64);
    EXPECT_EQ(TextDecryptor::DecryptText(v.base64), v.text);
  }
}

TEST(TextCipherTest, RoundTripsAcrossBlockBoundariesAndScripts) {
  // The first texts sit around the block size: 1, 15, 16 and 17 bytes. The others put multi-byte
  // characters across block edges and run over many blocks.
  const std::vector<std::string> texts = {
      "a", "fifteen bytes!!", "sixteen bytes!!!", "seventeen bytes!!", "简体中文和繁體中文", "ゲームを楽しんでいますか？",
      "게임이 마음에 드시나요?", "mixed 混合 ミックス 혼합 🙂", std::string(1000, 'x')};
  for (const auto& text : texts) {
    std::string base64 = TextDecryptor::Encrypt(text, Key());
    auto cipher = Engine::Base64Decode(base64);
    ASSERT_TRUE(cipher) << text;
    // PKCS7 padding adds 1 to 16 bytes, so a text that already fills its blocks gains a whole one.
    // 15 bytes give (0 + 1) * 16 = 16, 16 bytes give (1 + 1) * 16 = 32, and 1000 bytes give (62 +
    // 1) * 16 = 1008.
    EXPECT_EQ(cipher->size(), (text.size() / 16 + 1) * 16) << text;
    TextDecryptor::Decoded decoded = TextDecryptor::Decrypt(base64, Key());
    EXPECT_TRUE(decoded.ok()) << decoded.message;
    EXPECT_EQ(decoded.text, text);
  }
}

TEST(TextCipherTest, KeyAndVectorSizesAreChecked) {
  const Engine::Bytes iv(16, 0);
  struct Case {
    size_t keySize;
    size_t ivSize;
  };
  // In each pair one size is right and the other wrong, so a check that looked at only one of the
  // two would fail here.
  for (const Case c : std::vector<Case>{{31, 16}, {33, 16}, {0, 16}, {32, 15}, {32, 0}}) {
    const Engine::Bytes key(c.keySize, 1), vector(c.ivSize, 2);
    EXPECT_EQ(Engine::Aes256CbcEncrypt(key, vector, "text").error, Engine::CipherError::BadKeyOrIv);
    // The ciphertext is exactly one block long, so its length cannot be the reason for the
    // refusal.
    EXPECT_EQ(Engine::Aes256CbcDecrypt(key, vector, Engine::Bytes(16, 0)).error, Engine::CipherError::BadKeyOrIv);
  }
  // This level has no error code: an empty string is the failure answer. It cannot be mistaken for
  // a result, since even an empty text encrypts to 24 characters.
  EXPECT_EQ(TextDecryptor::Encrypt("text", Engine::Bytes(5, 0)), "");
}

TEST(Base64Test, StandardVectorsAndStrictDecoding) {
  struct Case {
    std::string text;
    std::optional<std::string> decoded;  // nullopt: refused
  };
  // "+/+/" covers the last two characters of the alphabet, 62 and 63, whose bits regroup into the
  // bytes fb ff bf. The refused entries cover missing, surplus and misplaced padding, whitespace,
  // the URL-safe alphabet and two padded texts joined together.
  const std::vector<Case> cases = {
      {"", ""},          {"Zg==", "f"},       {"Zm8=", "fo"},       {"Zm9v", "foo"},      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"}, {"Zm9vYmFy", "foobar"}, {"+/+/", "\xfb\xff\xbf"},
      {"Zg=", std::nullopt},     {"Zg", std::nullopt},      {"Z===", std::nullopt},     {"====", std::nullopt},
      {"Zm9v\n", std::nullopt},  {" Zm9v", std::nullopt},   {"Zm=v", std::nullopt},     {"Zg==Zg==", std::nullopt},
      {"Zm9-", std::nullopt},    {"Zm9_", std::nullopt},    {"@@@@", std::nullopt},     {"Zm9v====", std::nullopt},
  };
  for (const auto& c : cases) {
    auto decoded = Engine::Base64Decode(c.text);
    ASSERT_EQ(decoded.has_value(), c.decoded.has_value()) << "\"" << c.text << "\"";
    if (!decoded) continue;
    EXPECT_EQ(Engine::ToText(*decoded), *c.decoded) << c.text;
    // Encoding the bytes again must give the input back, so each accepted text here is also the
    // one form the encoder writes.
    EXPECT_EQ(Engine::Base64Encode(*c.decoded), c.text);
  }
}

TEST(Utf8Test, AcceptsWellFormedTextOnly) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The limits are tested from both sides: F4 8F BF BF is U+10FFFF, while F4 90 80 80 would be
  // U+110000. Overlong forms are refused so that a character such as "/" has a single spelling.
  const std::vector<Case> cases = {
      {"", true},
      {"plain", true},
      {"中文 日本語 한국어", true},
      {"\xF0\x9F\x99\x82", true},            // U+1F642
      {"\xF4\x8F\xBF\xBF", true},            // U+10FFFF, the last code point
      {"\x80", false},                       // continuation without a lead
      {"\xC0\xAF", false},                   // overlong "/"
      {"\xE0\x80\xAF", false},               // overlong, three bytes
      {"\xED\xA0\x80", false},               // surrogate U+D800
      {"\xF4\x90\x80\x80", false},           // above U+10FFFF
      {"\xE4\xB8", false},                   // truncated
      {"\xE4\xB8\x41", false},               // broken continuation
      {"\xFF", false},
  };
  // A failure prints the bytes in hex, because the refused strings could not be shown as text.
  for (const auto& c : cases) EXPECT_EQ(Engine::IsValidUtf8(c.text), c.valid) << Engine::ToHex(Engine::ToBytes(c.text));
}

TEST(HexTest, ReadsBothCasesAndRefusesTheRest) {
  EXPECT_EQ(Engine::FromHex("00ffA0"), (Engine::Bytes{0x00, 0xff, 0xa0}));
  // An empty string is a valid value of no bytes, unlike the two refusals below: an odd number of
  // digits, and an even number of characters that are not digits.
  EXPECT_EQ(Engine::FromHex(""), Engine::Bytes{});
  EXPECT_EQ(Engine::FromHex("abc"), std::nullopt);
  EXPECT_EQ(Engine::FromHex("zz"), std::nullopt);
  EXPECT_EQ(Engine::ToHex({0x00, 0xff, 0xa0}), "00ffa0");
}

}  // namespace
