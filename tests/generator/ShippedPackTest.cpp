// The level pack in assets/ is the one the level tool makes: every level of its manifest is at its
// address, reads and fits the play area; sampled levels are byte for byte what the pack settings
// and seeds give; and difficulty grows with the level number.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArrowCore/ArrowGeneratorPack.h"
#include "ArrowCore/BoardLimits.h"
#include "Engine/core/Log.h"
#include "ArrowCore/LevelMgr.h"
#include "ProcessSupport.h"

namespace {

namespace Pack = ArrowCore::LevelPack;
namespace fs = std::filesystem;
using GeneratorTest::ReadAll;

const fs::path kAssets = fs::path(UNSPOOL_SOURCE_DIR) / "assets";

// A manifest that does not parse fails the calling test here, but the test runs on with a
// default-built manifest, so later failures in it may only follow from this one.
Pack::Manifest ShippedManifest() {
  auto parsed = Pack::ParseManifest(ReadAll(kAssets / Pack::ManifestName));
  EXPECT_TRUE(parsed.manifest) << parsed.error;
  return parsed.manifest.value_or(Pack::Manifest{});
}

TEST(ShippedPackTest, EveryLevelIsThereReadsAndFits) {
  const Pack::Manifest manifest = ShippedManifest();
  EXPECT_EQ(manifest.from, 1);
  // The level store builds every level after the manifest's last one instead of loading it.
  EXPECT_EQ(manifest.to, Game::Mgr::LevelMgr::ShippedLevels);
  // Both ends are included, so the manifest's last level is loaded too.
  for (int32_t level = manifest.from; level <= manifest.to; ++level) {
    const std::string path = Pack::PathForLevel(level);
    auto parse = ArrowCore::LevelData::FromJson(ReadAll(kAssets / path));
    // Has to stop the test, not just record a failure: the lines below read through parse.level.
    ASSERT_TRUE(parse) << path << ": " << parse.error;
    EXPECT_LE(parse.level->XSize, ArrowCore::BoardLimits::MaxColumns) << path;
    EXPECT_LE(parse.level->YSize, ArrowCore::BoardLimits::MaxRows) << path;
    EXPECT_FALSE(parse.level->Arrows.empty()) << path;
  }
}

TEST(ShippedPackTest, SampledLevelsAreWhatTheToolMakes) {
  const Pack::Manifest manifest = ShippedManifest();
  Engine::LogCapture quiet;
  for (int32_t level : {1, 2, 11, 20, 21, 200, 201, 537, 999, manifest.to}) {
    const std::string path = Pack::PathForLevel(level);
    // The attempt comes from the manifest because the level number alone does not settle the
    // board; both go into MakeLevel, and the same pair has to give the same board again.
    auto board = Pack::MakeLevel(level, manifest.AttemptOf(level));
    ASSERT_TRUE(board.level) << board.error;
    // Compares whole file texts, so a change in the generator or only in how FileText lays out the
    // JSON fails here until the assets match again.
    EXPECT_EQ(ReadAll(kAssets / path), Pack::FileText(*board.level)) << path << " differs from what the tool makes for level " << level;
  }
}

TEST(ShippedPackTest, AddressesFollowTheLevelStore) {
  struct Case {
    int32_t level;
    std::string path;
  };
  // Folders hold 200 levels: (200 - 1) / 200 + 1 gives Levels1, 201 gives Levels2 and 1000 gives
  // Levels5. File names carry the level number from 21 on, but among the first levels they can
  // differ, as level 2 is in Level12.json.
  for (const Case& c : std::vector<Case>{{1, "Levels1/Level1.json"}, {2, "Levels1/Level12.json"}, {20, "Levels1/Level2.json"},
                                         {21, "Levels1/Level21.json"}, {200, "Levels1/Level200.json"}, {201, "Levels2/Level201.json"},
                                         {1000, "Levels5/Level1000.json"}}) {
    EXPECT_EQ(Pack::PathForLevel(c.level), c.path);
    EXPECT_EQ(Pack::LevelForPath(c.path), std::optional<int32_t>(c.level)) << c.path;
  }
  // A readable number is not enough: level 21 in the wrong folder, a leading zero, level 0,
  // another extension, a missing folder and a non-digit all give no level.
  for (std::string bad : {"Levels2/Level21.json", "Levels1/Level012.json", "Levels1/Level0.json", "Levels1/Level1.txt", "Level1.json",
                          "Levels1/Levelx.json"})
    EXPECT_EQ(Pack::LevelForPath(bad), std::nullopt) << bad;
}

TEST(ShippedPackTest, DifficultyGrowsWithTheLevelNumber) {
  // Board sizes never shrink and reach the whole play area; line counts rise from block to block.
  for (int32_t level = 1; level < 1100; ++level) {
    // Comparing neighbours covers every pair up to level 1100; equal values pass, so sizes may
    // stay flat for a while.
    auto a = Pack::SettingsForLevel(level), b = Pack::SettingsForLevel(level + 1);
    EXPECT_LE(a.width, b.width);
    EXPECT_LE(a.height, b.height);
    EXPECT_LE(a.maxLineLength, b.maxLineLength);
  }
  EXPECT_EQ(Pack::SettingsForLevel(1).width, 6);
  EXPECT_EQ(Pack::SettingsForLevel(1000).width, 30);
  EXPECT_EQ(Pack::SettingsForLevel(1000).height, 60);
  double previous = 0;
  for (int32_t block = 0; block < 10; ++block) {
    double lines = 0;
    // Steps of 11 take ten levels from each block, 1, 12, ... 100 in the first, so the sums
    // compare directly without averaging.
    for (int32_t level = block * 100 + 1; level <= block * 100 + 100; level += 11) {
      auto parse = ArrowCore::LevelData::FromJson(ReadAll(kAssets / Pack::PathForLevel(level)));
      ASSERT_TRUE(parse);
      lines += static_cast<double>(parse.level->Arrows.size());
    }
    // Strictly more than the block before; the first block only has to hold some line at all.
    EXPECT_GT(lines, previous) << "levels " << block * 100 + 1 << "-" << block * 100 + 100;
    previous = lines;
  }
}

TEST(ShippedPackTest, ManifestsReadBackAndRefuseNonsense) {
  Pack::Manifest m;
  m.from = 3;
  m.to = 40;
  m.attempts = {{7, 2}, {31, 1}};
  // The exact text matters: attempts in rising level order, no spaces, one newline at the end.
  EXPECT_EQ(m.ToJson(), "{\"from\":3,\"to\":40,\"attempts\":{\"7\":2,\"31\":1}}\n");
  EXPECT_EQ(Pack::ParseManifest(m.ToJson()).manifest, std::optional<Pack::Manifest>(m));
  // Each text breaks one rule: not an object, a range starting at 0, no end, a level key that is
  // no number, an attempt of 5000 for a level inside the range, attempts given as an array.
  for (std::string bad : {"[]", R"({"from":0,"to":3})", R"({"from":1})", R"({"from":1,"to":3,"attempts":{"x":1}})",
                          R"({"from":1,"to":3,"attempts":{"2":5000}})", R"({"from":1,"to":3,"attempts":[]})"})
    EXPECT_FALSE(Pack::ParseManifest(bad).manifest) << bad;
}

}  // namespace
