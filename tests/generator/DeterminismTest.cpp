// One seed, one board: the same level text from two runs, from the searches that reuse their
// answers and from the ones that redo every search, and from separate processes of the tool.
#include <gtest/gtest.h>

#include "ArrowCore/ArrowGeneratorBoard.h"
#include "ArrowCore/ArrowGeneratorPack.h"
#include "Engine/core/Log.h"
#include "Engine/core/Random.h"
#include "GeneratorTestSupport.h"
#include "ProcessSupport.h"

namespace {

using ArrowCore::GeneratorSettings;
using ArrowCore::LengthConfig;
using GeneratorTest::RunProgram;
namespace fs = std::filesystem;

GeneratorSettings Settings(int32_t w, int32_t h, std::optional<std::vector<LengthConfig>> rows, int32_t maxLen) {
  GeneratorSettings s;
  s.width = w;
  s.height = h;
  s.lengthConfigs = std::move(rows);
  s.maxLineLength = maxLen;
  return s;
}

std::string Text(const GeneratorSettings& settings, uint32_t seed, bool reuse = true) {
  Engine::LogCapture quiet;
  return ArrowCore::LevelPack::FileText(*ArrowCore::GenerateBoardFromSeed(settings, seed, reuse).level);
}

TEST(DeterminismTest, TheSameSeedGivesTheSameTextAndAnotherSeedAnotherBoard) {
  const GeneratorSettings s = Settings(14, 22, std::vector<LengthConfig>{{9, 2, 2, 3}}, 12);
  const std::string first = Text(s, 77);
  Engine::Random::InitState(12345);  // whatever came before does not matter: the seed decides
  Engine::Random::NextUInt();
  EXPECT_EQ(Text(s, 77), first);
  EXPECT_NE(Text(s, 78), first);
}

TEST(DeterminismTest, ReusedSearchesMakeTheSameBoardsWithTheSameMessages) {
  const std::vector<GeneratorSettings> cases = {
      Settings(8, 8, std::nullopt, 20),
      Settings(12, 20, std::vector<LengthConfig>{{10, 2, 3, 3}, {6, 3, 1, 2}, {30, 1, 0, 10}}, 15),
      Settings(5, 5, std::vector<LengthConfig>{{3, 2, 3, 10}}, 20),  // turns that cannot be met
      Settings(20, 30, std::vector<LengthConfig>{LengthConfig{}}, 20),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    for (uint32_t seed : {1u, 2u}) {
      if (i == 3 && seed == 2) continue;  // the full searches on 20 x 30 take a second
      std::vector<Engine::LogLine> logs[2];
      std::string texts[2];
      for (int reuse = 0; reuse < 2; ++reuse) {
        Engine::LogCapture log;
        texts[reuse] = ArrowCore::LevelPack::FileText(*ArrowCore::GenerateBoardFromSeed(cases[i], seed, reuse == 1).level);
        logs[reuse] = log.Lines();
      }
      EXPECT_EQ(texts[0], texts[1]) << "case " << i << " seed " << seed;
      EXPECT_EQ(logs[0], logs[1]) << "case " << i << " seed " << seed;
    }
  }
}

TEST(DeterminismTest, TwoProcessesWriteTheSameBytes) {
  GeneratorTest::ScratchDir dir;
  const fs::path a = dir.path() / "a.json", b = dir.path() / "b.json";
  const std::vector<std::string> common = {"generate", "--width", "17", "--height", "31", "--seed", "4242"};
  auto args = [&](const fs::path& out) {
    auto v = common;
    v.insert(v.end(), {"--out", out.string()});
    return v;
  };
  auto first = RunProgram("unspool-levels", args(a));
  auto second = RunProgram("unspool-levels", args(b));
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string bytes = GeneratorTest::ReadAll(a);
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, GeneratorTest::ReadAll(b));
  // And the same as this process makes with the tool's default settings.
  EXPECT_EQ(bytes, Text(Settings(17, 31, std::vector<LengthConfig>{LengthConfig{}}, 20), 4242));
  // Without --out the text goes to standard output.
  auto printed = RunProgram("unspool-levels", common);
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, bytes);
}

}  // namespace
