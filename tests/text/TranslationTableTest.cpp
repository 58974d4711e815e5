// The table text rules, lookups, placeholder filling, the built-in boot texts, the authoring check
// of source tables, and language files made from entries.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Core/Utils/LocalizationUtils.h"
#include "TextTestSupport.h"

namespace {

using Core::Utils::LocalizationUtils;
using Table = std::map<int32_t, std::string>;

// Feeds literal texts to LocalizationUtils and checks the results in memory, with no files or
// runtime. The tests go from parsing and lookup through filling placeholders and the built-in
// texts to the source check, and end with an encrypted file read back. Parsing drops a bad line
// silently, while the source check reports it with its line number. Some tests write the static
// table and current language directly, so the fixture resets them before and after each test to
// keep them out of the next one.
class TableTest : public ::testing::Test {
protected:
  void SetUp() override { LocalizationUtils::Reset(); }
  void TearDown() override { LocalizationUtils::Reset(); }
};

TEST_F(TableTest, LinesBecomeEntriesByTheTableRules) {
  struct Case {
    std::string text;
    Table expected;
  };
  // A line counts only with exactly one "=" and an id that fits 32 bits, so "5=a=b" and
  // 99999999999 give nothing while good lines beside a bad one are still read. Spaces, tabs and
  // the carriage return around id and text are cut off, and of two equal ids the later one wins.
  // Signed ids and empty texts are accepted here, though CheckSourceTable refuses -3 and an empty
  // text.
  const std::vector<Case> cases = {
      {"# title\n\n2=Level {0}\nx=7", {{2, "Level {0}"}}},
      {"5=a=b", {}},
      {"1=first\n1=second", {{1, "second"}}},
      {" 3 =  Hi there  \r\n4=\tx", {{3, "Hi there"}, {4, "x"}}},
      {"-4=negative\n+5=plus", {{-4, "negative"}, {5, "plus"}}},
      {"99999999999=too big\n1.5=x\n=x\n+-1=x\n#1=comment\n", {}},
      {"6=", {{6, ""}}},
      {"7=50%s off {1}", {{7, "50%s off {1}"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationUtils::ParseTable(c.text), c.expected) << c.text;
}

TEST_F(TableTest, MissingIdGivesTheEmptyText) {
  LocalizationUtils::translations = {{1, "Play"}};
  EXPECT_EQ(LocalizationUtils::GetTranslation(1), "Play");
  // A missing id looks the same to the caller as an entry with an empty text.
  EXPECT_EQ(LocalizationUtils::GetTranslation(99), "");
  EXPECT_EQ(LocalizationUtils::GetTranslation(0), "");
}

TEST_F(TableTest, PlaceholdersAreReplacedLiterallyInOnePass) {
  struct Case {
    std::string format;
    std::vector<std::string> args;
    std::string expected;
  };
  // A placeholder is digits directly between braces, so "{ 0}", "{-1}" and an unclosed "{0" stay
  // as they are, and so does an index with no argument. Inserted text is not scanned again: the
  // argument "{0}{1}" comes out unchanged, where a second pass would fill its {0} once more.
  const std::vector<Case> cases = {
      {"Level {0}", {"12"}, "Level 12"},
      {"第{0}关", {"3"}, "第3关"},
      {"%s {0} %d%n", {"7"}, "%s 7 %d%n"},
      {"{0} and {1}", {"a"}, "a and {1}"},
      {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
      {"{0}", {"{0}{1}"}, "{0}{1}"},
      {"{ 0} {} {x} {-1} { {0", {"a"}, "{ 0} {} {x} {-1} { {0"},
      {"{0}", {}, "{0}"},
      {"no placeholder", {"a"}, "no placeholder"},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationUtils::FillPlaceholders(c.format, c.args), c.expected) << c.format;
}

TEST_F(TableTest, LevelCaptionFillsIdTwoWithTheLevel) {
  LocalizationUtils::translations = {{2, "Level {0}"}};
  EXPECT_EQ(LocalizationUtils::GetLevelCaption(25), "Level 25");
  // A caption that looks like a printf format stays text.
  LocalizationUtils::translations = {{2, "%s%n%x {0}"}};
  EXPECT_EQ(LocalizationUtils::GetLevelCaption(3), "%s%n%x 3");
  // With no caption in the table the result is empty, not the bare number.
  LocalizationUtils::translations.clear();
  EXPECT_EQ(LocalizationUtils::GetLevelCaption(3), "");
}

TEST_F(TableTest, BuiltInTextsFollowTheCurrentLanguage) {
  struct Case {
    std::string code;
    std::string loading, login, failed, retry, name;
  };
  // "fr" has no texts of its own and gets the English ones, but GetDeviceLanguage still returns
  // "fr".
  const std::vector<Case> cases = {
      {"en", "Loading...", "Log in", "The game data could not be loaded.", "Retry", "English"},
      {"zh-Hans", "加载中...", "登录", "游戏数据加载失败。", "重试", "简体中文"},
      {"zh-Hant", "載入中...", "登入", "遊戲資料載入失敗。", "重試", "繁体中文"},
      {"ja", "読み込み中...", "ログイン", "ゲームデータを読み込めませんでした。", "再試行", "日本語"},
      {"ko", "로딩 중...", "로그인", "게임 데이터를 불러오지 못했어요.", "다시 시도", "한국어"},
      {"fr", "Loading...", "Log in", "The game data could not be loaded.", "Retry", "English"},
  };
  for (const auto& c : cases) {
    // No table is loaded after Reset, so these texts have to come from the code itself; they are
    // available before any language file is.
    LocalizationUtils::currentLan = c.code;
    EXPECT_EQ(LocalizationUtils::GetLoadingText(), c.loading) << c.code;
    EXPECT_EQ(LocalizationUtils::GetLoginText(), c.login) << c.code;
    EXPECT_EQ(LocalizationUtils::GetLoadFailedText(), c.failed) << c.code;
    EXPECT_EQ(LocalizationUtils::GetRetryText(), c.retry) << c.code;
    EXPECT_EQ(LocalizationUtils::GetLangName(), c.name) << c.code;
    EXPECT_EQ(LocalizationUtils::GetDeviceLanguage(), c.code);
  }
}

TEST_F(TableTest, SourceCheckNamesEveryProblemByLine) {
  struct Case {
    std::string text;
    std::vector<std::string> problems;
  };
  // Lines count from 1, and checking goes on after a problem, so three bad ids give three
  // messages. A repeated id is reported at its second use. The first case holds a byte order mark,
  // which has to be skipped, or the comment after it would not begin with "#" and would count as a
  // bad line.
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF# comment\r\n\r\n1=Play\r\n  # indented comment\n2=Level {0}\n", {}},
      {"1=a=b", {"line 1: a text may not contain \"=\""}},
      {"1=ok\nno separator", {"line 2: expected id=text"}},
      {"0=zero\n-3=neg\nx=7", {"line 1: the id must be a whole number above 0", "line 2: the id must be a whole number above 0",
                               "line 3: the id must be a whole number above 0"}},
      {"4=one\n4=two", {"line 2: id 4 is used twice"}},
      {"5=   ", {"line 1: id 5 has no text"}},
      {"6=tab\there", {"line 1: id 6 holds a control character"}},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalizationUtils::CheckSourceTable(c.text).problems, c.problems) << c.text;

  auto good = LocalizationUtils::CheckSourceTable(cases[0].text);
  EXPECT_EQ(good.entries, (std::vector<LocalizationUtils::Entry>{{1, "Play"}, {2, "Level {0}"}}));
}

TEST_F(TableTest, LanguageFileRoundTripsEveryScript) {
  const std::vector<LocalizationUtils::Entry> entries = {
      {2, "Level {0}"},   {1, "开始"},          {3, "設定"},
      {4, "スタート"},    {5, "시작"},          {6, "50%s, {1}, comma, and more"},
      {7, "🙂 emoji"},    {1000000, "large id"},
  };
  const std::string file = LocalizationUtils::MakeLanguageFile(entries, TextTest::Key());
  // The entry of "Level {0}" is the openssl vector (see CryptoVectorTest), entries in given order.
  EXPECT_EQ(file.rfind("2=DITk4zsEy+C4wu3/3lLNHQ==,1=", 0), 0u) << file;
  // The whole file is one line of id=base64 pairs joined by commas. Base64 has no comma, so the
  // commas in the text of id 6 cannot split its entry.
  EXPECT_EQ(file.find('\n'), std::string::npos);

  std::string error;
  auto table = LocalizationUtils::TryGetTranslationText(file, TextTest::Key(), &error);
  ASSERT_TRUE(table) << error;
  // The file keeps the given order, 2 before 1, while the parsed table is sorted by id; a map
  // makes the two comparable.
  Table expected;
  for (const auto& e : entries) expected[e.id] = e.text;
  EXPECT_EQ(LocalizationUtils::ParseTable(*table), expected);
}

}  // namespace
