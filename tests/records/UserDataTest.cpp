// The user record: first and later runs, members missing from the stored text, and setters.
#include "Core/Datas/UserData.h"

#include <functional>

#include "RecordsFixture.h"

namespace {
using Engine::LogLevel;
using Game::Datas::UserData;
using Game::Datas::UserRunData;
using RecordsTest::NewUserText;

class UserDataTest : public RecordsTest::RecordsFixture {};

TEST_F(UserDataTest, FirstRunCreatesDefaultsDrawsTheGroupAndStoresAtOnce) {
  // Running both groups shows that abType follows the draw, since a fixed value would pass for one
  // group only.
  for (int group : {0, 1}) {
    SCOPED_TRACE(group);
    // Without the stored record the second pass is a first run again, and the cleared log lets the
    // exact comparison of lines hold for each pass.
    store->Delete(UserData::SaveKey);
    log.Clear();
    RecordsTest::SeedForGroup(group);

    UserData user;
    const UserRunData& record = user.GetData();

    // A default-built record is the yardstick: abType is the only member that a first run sets to
    // something drawn.
    UserRunData expected;
    expected.abType = group;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                               {LogLevel::Info, "=-======randomInt=====" + std::to_string(group)}}));
    EXPECT_EQ(Stored(UserData::SaveKey), NewUserText(group));
  }
}

TEST_F(UserDataTest, EmptyStoredTextIsAFirstRun) {
  store->SetString(UserData::SaveKey, "");
  RecordsTest::SeedForGroup(1);
  UserData user;
  EXPECT_EQ(user.GetAbType(), 1);
  EXPECT_EQ(Stored(UserData::SaveKey), NewUserText(1));
}

TEST_F(UserDataTest, SecondRunKeepsTheGroupDrawsNothingAndStoresTheRecordAgain) {
  // Stored by some earlier run with spaces: the start-up save rewrites it in the compact form.
  store->SetString(UserData::SaveKey,
                   R"({ "level": 9, "sfx": false, "music": true, "shake": false, "slide": 0.25, "language": 0,)"
                   R"( "guideStep": 3, "theme": 2, "abType": 1 })");
  // Comparing the generator's state catches any draw, even one whose result is thrown away and
  // never shows in the record.
  auto randomBefore = Engine::Random::GetState();

  UserData user;
  EXPECT_EQ(user.GetAbType(), 1);
  EXPECT_EQ(user.GetLevel(), 9);
  EXPECT_EQ(Engine::Random::GetState(), randomBefore);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Stored(UserData::SaveKey),
            R"({"level":9,"sfx":false,"music":true,"shake":false,"slide":0.25,"language":0,"guideStep":3,"theme":2,"abType":1})");
}

TEST_F(UserDataTest, MembersMissingFromTheStoredTextTakeTheirDefaults) {
  struct Case {
    const char* stored;
    int theme, abType, level;
  };
  // Each text leaves out at least one of theme and abType. The last one, an empty object, still
  // counts as a loaded record, so it takes abType 0 without a draw, unlike the empty text in
  // EmptyStoredTextIsAFirstRun.
  const Case cases[] = {
      {R"({"level":4,"abType":1})", 1, 1, 4},  // no theme: the light theme
      {R"({"level":6,"theme":2})", 2, 0, 6},   // no abType: group A
      {R"({})", 1, 0, 1},
  };
  for (const auto& c : cases) {
    store->SetString(UserData::SaveKey, c.stored);
    UserData user;
    EXPECT_EQ(user.GetTheme(), c.theme) << c.stored;
    EXPECT_EQ(user.GetAbType(), c.abType) << c.stored;
    EXPECT_EQ(user.GetLevel(), c.level) << c.stored;
    // The draw logs at Info level, and the log is not cleared between rows, so a draw in any
    // earlier row would fail the later ones too.
    EXPECT_EQ(log.Count(LogLevel::Info), 0u) << "no group is drawn for a loaded record: " << c.stored;
  }
}

TEST_F(UserDataTest, AddLevelStoresAndReturnsTheNewLevel) {
  store->SetString(UserData::SaveKey, R"({"level":7,"abType":0})");
  UserData user;
  EXPECT_EQ(user.AddLevel(1), 8);
  EXPECT_EQ(user.GetLevel(), 8);
  // A second object knows only what the store holds, so its 8 shows that AddLevel saved the level
  // and did not just raise it in memory.
  UserData reloaded;
  EXPECT_EQ(reloaded.GetLevel(), 8);
}

TEST_F(UserDataTest, EverySetterWritesTheWholeRecordAtOnce) {
  struct Case {
    const char* name;
    std::function<void(UserData&)> change;
    std::function<void(UserRunData&)> expect;
  };
  // Each row pairs a setter with the one member it may change, using a value unlike the default so
  // that a lost write shows. The two adders count from the default of 1: guideStep becomes 1 + 1 =
  // 2 and level 1 + 2 = 3.
  const Case cases[] = {
      {"SetSfx", [](UserData& u) { u.SetSfx(false); }, [](UserRunData& r) { r.sfx = false; }},
      {"SetMusic", [](UserData& u) { u.SetMusic(false); }, [](UserRunData& r) { r.music = false; }},
      {"SetShake", [](UserData& u) { u.SetShake(false); }, [](UserRunData& r) { r.shake = false; }},
      {"SetSlide", [](UserData& u) { u.SetSlide(0.8f); }, [](UserRunData& r) { r.slide = 0.8f; }},
      {"SetLanguage", [](UserData& u) { u.SetLanguage(3); }, [](UserRunData& r) { r.language = 3; }},
      {"SetTheme", [](UserData& u) { u.SetTheme(2); }, [](UserRunData& r) { r.theme = 2; }},
      {"addGuideStep", [](UserData& u) { u.addGuideStep(1); }, [](UserRunData& r) { r.guideStep = 2; }},
      {"AddLevel", [](UserData& u) { u.AddLevel(2); }, [](UserRunData& r) { r.level = 3; }},
  };
  for (const auto& c : cases) {
    // Starting from a stored abType of 1 avoids a random draw, and because 1 is not the default, a
    // save that wrote only the changed member would lose it.
    store->SetString(UserData::SaveKey, R"({"abType":1})");
    UserData user;
    c.change(user);
    UserRunData expected;
    expected.abType = 1;
    c.expect(expected);
    UserData reloaded;  // reads the store again
    EXPECT_EQ(reloaded.GetData(), expected) << c.name;
    EXPECT_EQ(user.GetData(), expected) << c.name;
  }
}

TEST_F(UserDataTest, ClearDataDeletesTheStoredRecordButNotTheOneInMemory) {
  store->SetString(UserData::SaveKey, R"({"level":5})");
  UserData user;
  // Makes sure the record is in memory before its stored text is deleted. Level 5 is not the
  // default, so reading it afterwards proves that the copy in memory was left alone.
  user.GetData();
  user.ClearData();
  EXPECT_FALSE(store->Has(UserData::SaveKey));
  EXPECT_EQ(user.GetLevel(), 5);
}
}  // namespace
