// Which directory the saved data goes to, and creating it.
#include "Engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include "StoreTestSupport.h"

namespace {
namespace fs = std::filesystem;
using Engine::DataDirectory;

// One set of inputs and the directory they lead to. A null pointer stands for a variable that is
// not set, an empty string for one that is set but empty.
struct ResolveCase {
  const char* name;
  const char* explicitDir;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

const ResolveCase kResolve[] = {
    {"explicit wins", "/srv/saves", "/xdg", "/home/p", "/srv/saves"},
    {"explicit may be relative", "saves", "/xdg", "/home/p", "saves"},
    {"xdg data home", "", "/xdg", "/home/p", "/xdg/unspool"},
    {"empty xdg falls to home", "", "", "/home/p", "/home/p/.local/share/unspool"},
    {"relative xdg is ignored", "", "rel/xdg", "/home/p", "/home/p/.local/share/unspool"},
    {"unset xdg falls to home", "", nullptr, "/home/p", "/home/p/.local/share/unspool"},
    {"nothing set", "", nullptr, nullptr, "unspool-data"},
    {"relative home is ignored", "", nullptr, "home", "unspool-data"},
};

TEST(DataDirectory, ResolvesInOrderExplicitThenXdgThenHome) {
  for (const auto& c : kResolve) {
    // The environment values are passed in as arguments, so the cases need not change the
    // environment of the test process. An explicit directory is used as given, while /xdg becomes
    // /xdg/unspool and /home/p becomes /home/p/.local/share/unspool.
    EXPECT_EQ(DataDirectory::Resolve(c.explicitDir, c.xdgDataHome, c.home), fs::path(c.expected)) << c.name;
  }
}

TEST(DataDirectory, EnsureCreatesNestedDirectoriesAndRejectsAFile) {
  StoreTest::TempDir dir;
  fs::path nested = dir.path() / "x" / "y";
  EXPECT_TRUE(DataDirectory::Ensure(nested));
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(DataDirectory::Ensure(nested));  // already there

  fs::path file = dir.path() / "plain";
  // A plain file now holds the name, so no directory can be made there, and Ensure must report
  // that with a reason.
  StoreTest::WriteBytes(file, "x");
  std::string error;
  EXPECT_FALSE(DataDirectory::Ensure(file, &error));
  EXPECT_FALSE(error.empty());
}
}  // namespace
