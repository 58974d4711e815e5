// The automatic player's figures on the whole shipped pack: `unspool-levels verify assets` prints
// one line per level (lines, taps, collisions, frames), and every line must stay what it was when
// tests/autoplay/fixtures/pack-verify.txt was taken. A change in the plan or in the collision test
// that alters a single tap or frame shows here with the level it happened on.
#include <gtest/gtest.h>

#include <sstream>

#include "generator/ProcessSupport.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(PackVerify, EveryShippedLevelPlaysAsPinned) {
  // About ten times slower in the sanitizer build: a minute there becomes ten.
  if (kSanitized) GTEST_SKIP() << "the whole pack is played in the normal build only";
  namespace fs = std::filesystem;
  const fs::path source(UNSPOOL_SOURCE_DIR);
  const std::string pinned = GeneratorTest::ReadAll(source / "tests/autoplay/fixtures/pack-verify.txt");
  ASSERT_FALSE(pinned.empty());
  auto run = GeneratorTest::RunProgram("unspool-levels", {"verify", (source / "assets").string(), "--jobs", "6"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream got(run.out), want(pinned);
  std::string g, w;
  int line = 0;
  while (true) {
    bool hasGot = static_cast<bool>(std::getline(got, g)), hasWant = static_cast<bool>(std::getline(want, w));
    ++line;
    if (!hasGot && !hasWant) break;
    ASSERT_EQ(hasGot ? g : "<end>", hasWant ? w : "<end>") << "line " << line;
  }
}

}  // namespace
