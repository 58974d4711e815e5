// The best hearts of won levels: what a run of wins keeps, how it is stored beside the records
// from before it (which load unchanged, and which it never changes), and stored texts it did not
// write.
#include "Core/Datas/LevelBestData.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Engine/core/Json.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"
#include "RecordsFixture.h"

namespace {
using Game::Datas::LevelBestData;
using Game::Datas::LevelBests;

class LevelBestDataTest : public RecordsTest::RecordsFixture {};

struct Win {
  int level;
  int hearts;
};

TEST_F(LevelBestDataTest, AWinIsKeptOnlyWhenItBeatsTheBestSoFar) {
  struct Case {
    const char* name;
    std::vector<Win> wins;
    int level;
    std::optional<int> best;
  };
  const Case cases[] = {
      {"never won", {}, 3, std::nullopt},
      {"one win", {{3, 2}}, 3, 2},
      {"a better win raises it", {{3, 1}, {3, 3}}, 3, 3},
      {"a worse win leaves it", {{3, 3}, {3, 1}}, 3, 3},
      {"another level's win", {{4, 3}}, 3, std::nullopt},
      {"group B's five hearts", {{7, 5}}, 7, 5},
      {"more than one character holds", {{7, 12}}, 7, 9},
      {"no hearts is no win", {{7, 0}}, 7, std::nullopt},
      {"the last level of a block", {{1000, 2}}, 1000, 2},
      {"the first of the next", {{1000, 2}}, 1001, std::nullopt},
      {"far past the pack", {{999999, 1}}, 999999, 1},
      {"level 0 has no record", {{0, 3}}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      LevelBests bests;
      for (const Win& w : c.wins) bests.RecordWin(w.level, w.hearts);
      EXPECT_EQ(bests.Best(c.level), c.best) << "in the same run";
    }
    LevelBests reloaded;
    EXPECT_EQ(reloaded.Best(c.level), c.best) << "after a restart";
    for (const Win& w : c.wins)
      if (w.level >= 1) store->Delete(LevelBestData::KeyPrefix + std::to_string((w.level - 1) / 1000));
  }
}

TEST_F(LevelBestDataTest, EachBlockOfAThousandLevelsIsItsOwnSmallRecord) {
  LevelBests bests;
  bests.RecordWin(2, 3);
  bests.RecordWin(4, 1);
  bests.RecordWin(1001, 2);
  bests.RecordWin(1000000, 3);
  EXPECT_EQ(Stored("LevelBest.0"), R"({"hearts":"-3-1"})");
  EXPECT_EQ(Stored("LevelBest.1"), R"({"hearts":"2"})");
  const std::string far = Stored("LevelBest.999");
  EXPECT_EQ(far.size(), std::string(R"({"hearts":""})").size() + 1000) << "a win far away writes one block";
  EXPECT_EQ(far.substr(far.size() - 3), R"(3"})");
  EXPECT_FALSE(store->Has("LevelBest.2")) << "blocks without wins are not written";
}

// A store as the build before the best hearts left it: the records load as they were, every
// level reads as unknown, and nothing is written until a level is won.
TEST_F(LevelBestDataTest, OldRecordsLoadUnchangedWithEveryBestUnknown) {
  const std::string oldUser =
      R"({"level":42,"sfx":false,"music":true,"shake":true,"slide":0.25,"language":0,"guideStep":3,"theme":2,"abType":1})";
  const std::string oldEnergy = R"({"energy":3,"nextRecoveryTime":"","lastUpdateTime":""})";
  store->SetString(Game::Datas::UserData::SaveKey, oldUser);
  store->SetString(Game::Datas::EnergyData::SaveKey, oldEnergy);

  Game::Datas::UserData user;
  EXPECT_EQ(user.GetLevel(), 42);
  EXPECT_EQ(user.GetTheme(), 2);
  LevelBests bests;
  for (int level : {1, 41, 42, 1000}) EXPECT_EQ(bests.Best(level), std::nullopt) << level;
  EXPECT_EQ(Stored(Game::Datas::UserData::SaveKey), oldUser);
  EXPECT_EQ(Stored(Game::Datas::EnergyData::SaveKey), oldEnergy);
  EXPECT_FALSE(store->Has("LevelBest.0"));
}

// The previous build reads the user record by its members: a win stored now leaves that record
// with exactly the members it knew, of the kinds it knew, and puts the hearts under keys of their
// own, which that build never reads.
TEST_F(LevelBestDataTest, RecordsWrittenNowKeepThePreviousShapeOfTheUserRecord) {
  Game::Datas::UserData user;
  user.ReachLevel(8);
  LevelBests bests;
  bests.RecordWin(7, 2);

  const auto stored = nlohmann::json::parse(Stored(Game::Datas::UserData::SaveKey));
  const std::vector<std::pair<std::string, nlohmann::json::value_t>> previous = {
      {"level", nlohmann::json::value_t::number_integer}, {"sfx", nlohmann::json::value_t::boolean},
      {"music", nlohmann::json::value_t::boolean},        {"shake", nlohmann::json::value_t::boolean},
      {"slide", nlohmann::json::value_t::number_float},   {"language", nlohmann::json::value_t::number_integer},
      {"guideStep", nlohmann::json::value_t::number_integer}, {"theme", nlohmann::json::value_t::number_integer},
      {"abType", nlohmann::json::value_t::number_integer}};
  ASSERT_EQ(stored.size(), previous.size()) << stored.dump();
  for (const auto& [name, kind] : previous) {
    ASSERT_TRUE(stored.contains(name)) << name;
    const auto got = stored[name].type();
    const bool integral = kind == nlohmann::json::value_t::number_integer;
    EXPECT_TRUE(got == kind || (integral && got == nlohmann::json::value_t::number_unsigned)) << name;
  }
  EXPECT_EQ(stored["level"], 8);
  EXPECT_TRUE(store->Has("LevelBest.0"));
}

TEST_F(LevelBestDataTest, StoredTextsItDidNotWriteReadAsUnknownAndAreNotLost) {
  struct Case {
    const char* name;
    std::string stored;
    std::vector<std::pair<int, std::optional<int>>> reads;  // level, best
    bool keptAside;                                         // copied under ".corrupt"
  };
  const std::string tooLong = R"({"hearts":")" + std::string(1500, '2') + R"("})";
  const Case cases[] = {
      {"not JSON", "{\"hearts\":\"3", {{1, std::nullopt}}, true},
      {"hearts not a text", R"({"hearts":[3,2]})", {{1, std::nullopt}}, true},
      {"other characters", R"({"hearts":"x30?2"})", {{1, std::nullopt}, {2, 3}, {3, std::nullopt}, {4, std::nullopt}, {5, 2}}, false},
      {"longer than a block", tooLong, {{1000, 2}, {1001, std::nullopt}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->Delete("LevelBest.0.corrupt");
    store->SetString("LevelBest.0", c.stored);
    {
      LevelBests bests;
      for (const auto& [level, best] : c.reads) EXPECT_EQ(bests.Best(level), best) << level;
      // A win after it keeps what read and adds the new best.
      bests.RecordWin(6, 3);
      EXPECT_EQ(bests.Best(6), 3);
    }
    EXPECT_EQ(store->Has("LevelBest.0.corrupt"), c.keptAside);
    if (c.keptAside) {
      EXPECT_EQ(Stored("LevelBest.0.corrupt"), c.stored);
    }
    LevelBests reloaded;
    EXPECT_EQ(reloaded.Best(6), 3);
    for (const auto& [level, best] : c.reads) {
      if (level != 6 && level <= 1000) {
        EXPECT_EQ(reloaded.Best(level), best) << level;
      }
    }
  }
}

}  // namespace
