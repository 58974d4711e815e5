// Records to JSON text and back: the written form, and reading that keeps what it can.
#include "Engine/core/Json.h"

#include <gtest/gtest.h>

namespace JsonFixture {
struct Inner {
  int32_t x = 1;
  std::string tag = "t";
  // Member-by-member comparison lets the tests compare whole records, so one wrongly changed
  // member is enough to fail.
  bool operator==(const Inner&) const = default;
};
UNSPOOL_JSON_FIELDS(Inner, x, tag)

// Declared out of alphabetical order, so a writer that sorts names would show.
struct Sample {
  // The scalar defaults here differ from zero, false and empty, so a member that kept its default
  // can be told from one that was cleared.
  int32_t level = 1;
  bool sfx = true;
  float slide = 0.5f;
  std::string name = "p";
  Inner inner;
  std::vector<int32_t> list;
  std::vector<Inner> inners;
  bool operator==(const Sample&) const = default;
};
UNSPOOL_JSON_FIELDS(Sample, level, sfx, slide, name, inner, list, inners)
}  // namespace JsonFixture

namespace {
using JsonFixture::Inner;
using JsonFixture::Sample;
namespace Json = Engine::Json;

TEST(Json, WritesCompactJsonInDeclarationOrder) {
  EXPECT_EQ(Json::Write(Sample{}),
            R"({"level":1,"sfx":true,"slide":0.5,"name":"p","inner":{"x":1,"tag":"t"},"list":[],"inners":[]})");
}

TEST(Json, WritesFloatsAsTheirShortestForm) {
  Sample s;
  s.slide = 0.1f;
  // The comma in the search text ends the number, so a widened form such as 0.10000000149011612
  // does not match.
  EXPECT_NE(Json::Write(s).find(R"("slide":0.1,)"), std::string::npos) << Json::Write(s);
}

TEST(Json, NonDefaultRecordRoundTripsExactly) {
  Sample s;
  s.level = -3;
  s.sfx = false;
  s.slide = 0.7f;
  // Mixes a two-byte UTF-8 letter with quotes that have to be escaped in the written text.
  s.name = "caf\xc3\xa9 \"q\"";
  s.inner = {9, "deep"};
  s.list = {3, 1, 2};
  s.inners = {{1, "a"}, {2, "b"}};
  auto back = Json::Read<Sample>(Json::Write(s));
  EXPECT_TRUE(back.parsed);
  EXPECT_TRUE(back.wrongMembers.empty());
  EXPECT_EQ(back.value, s);
}

TEST(Json, InvalidUtf8InATextIsReplacedRatherThanThrown) {
  Sample s;
  // The byte 0xff cannot occur in valid UTF-8. It is expected back as the bytes ef bf bd, which
  // encode U+FFFD, the replacement character.
  s.name = "a\xff";
  EXPECT_NE(Json::Write(s).find("\"name\":\"a\xef\xbf\xbd\""), std::string::npos);
}

struct PartialCase {
  const char* text;
  std::function<void(Sample&)> expect;  // applied to a default Sample to give the expected record
  // Paths of the members that were present but did not fit, with a dot for nesting as in inner.x.
  // They come in declaration order: slide stands before name even where the text has name first.
  std::vector<std::string> wrong;
};

TEST(Json, ReadingKeepsDefaultsForAbsentMembersAndKeepsTheMembersThatParse) {
  // A whole number written as 8.0 fits an integer, but 1.5 does not, and neither does 4294967296,
  // which is 2 to the power 32. One bad element drops a whole list of integers. In a list of
  // records, a bad member only falls back to its own default and is not reported.
  const PartialCase cases[] = {
      {"{}", [](Sample&) {}, {}},
      {R"({"level":7})", [](Sample& s) { s.level = 7; }, {}},
      {R"({"extra":1,"level":2})", [](Sample& s) { s.level = 2; }, {}},
      {R"({"level":"7","sfx":false})", [](Sample& s) { s.sfx = false; }, {"level"}},
      {R"({"level":1.5})", [](Sample&) {}, {"level"}},
      {R"({"level":8.0})", [](Sample& s) { s.level = 8; }, {}},
      {R"({"level":4294967296})", [](Sample&) {}, {"level"}},
      {R"({"level":true})", [](Sample&) {}, {"level"}},
      {R"({"sfx":1})", [](Sample&) {}, {"sfx"}},
      {R"({"slide":3})", [](Sample& s) { s.slide = 3.0f; }, {}},
      {R"({"name":null,"slide":"x"})", [](Sample&) {}, {"slide", "name"}},
      {R"({"inner":{"x":"no","tag":"ok"}})", [](Sample& s) { s.inner.tag = "ok"; }, {"inner.x"}},
      {R"({"inner":5,"level":4})", [](Sample& s) { s.level = 4; }, {"inner"}},
      {R"({"list":[1,"a"],"name":"n"})", [](Sample& s) { s.name = "n"; }, {"list"}},
      {R"({"inners":[{"x":5},{"x":"bad","tag":"kept"}]})",
       [](Sample& s) { s.inners = {{5, "t"}, {1, "kept"}}; },
       {}},
  };
  for (const auto& c : cases) {
    auto result = Json::Read<Sample>(c.text);
    Sample expected;
    c.expect(expected);
    EXPECT_TRUE(result.parsed) << c.text;
    EXPECT_EQ(result.value, expected) << c.text << " read back as " << Json::Write(result.value);
    EXPECT_EQ(result.wrongMembers, c.wrong) << c.text;
  }
}

TEST(Json, TextThatIsNotAJsonObjectIsNotParsedAndLeavesDefaults) {
  // The last text starts with a complete object, yet what follows it makes the whole text invalid,
  // so level stays 1 and does not become 2.
  for (const char* text : {"", "garbage", R"({"level":)", "[1,2]", "null", "\"text\"", "{\"level\":2} trailing"}) {
    auto result = Json::Read<Sample>(text);
    EXPECT_FALSE(result.parsed) << text;
    EXPECT_FALSE(result.error.empty()) << text;
    EXPECT_EQ(result.value, Sample{}) << text;
  }
}

}  // namespace
