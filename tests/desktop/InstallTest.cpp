// The installed program: `cmake --install` of this build folder into a scratch prefix lays out the
// binary, assets, menu entry, AppStream metainfo and icon; the installed binary started headless
// from another working directory reads the installed assets and saves into the data folder it is
// given. Also the asset root choice itself, on paths alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/assets/AssetRoot.h"
#include "board/BoardTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `command` through the shell; its exit code (-1 when it did not exit normally).
int RunShell(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(AssetRootTest, CommandLineThenInstalledPrefixThenSourceTree) {
  BoardTest::TempRoot prefix;
  fs::create_directories(prefix.path() / "share/unspool/assets");
  fs::create_directories(prefix.path() / "bin");
  BoardTest::TempRoot bare;  // a prefix without assets: a build folder, say
  const fs::path source = fs::path(UNSPOOL_SOURCE_DIR) / "assets";
  struct Case {
    const char* name;
    std::string requested;
    fs::path executable;
    fs::path expected;
  };
  const Case cases[] = {
      {"the command line wins over an installed layout", "/tmp/x/../y", prefix.path() / "bin/unspool", "/tmp/y"},
      {"installed: assets beside the prefix", "", prefix.path() / "bin/unspool", prefix.path() / "share/unspool/assets"},
      {"no assets beside the program: the source tree", "", bare.path() / "bin/unspool", source},
      {"program unknown: the source tree", "", fs::path(), source},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::ResolveAssetRoot(c.requested, c.executable), c.expected) << c.name;
  EXPECT_EQ(Engine::InstalledAssetRoot("/opt/u/bin/unspool"), fs::path("/opt/u/share/unspool/assets"));
  EXPECT_TRUE(Engine::InstalledAssetRoot({}).empty());
  EXPECT_FALSE(Engine::CurrentExecutable().empty());
}

class InstallTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    prefix = new BoardTest::TempRoot();
    installed = RunShell("cmake --install " + Quote(UNSPOOL_TEST_BINARY_DIR) + " --prefix " + Quote(prefix->path()) + " > " +
                    Quote(prefix->path() / "install.log") + " 2>&1");
  }
  static void TearDownTestSuite() {
    delete prefix;
    prefix = nullptr;
  }
  static fs::path P(const char* relative) { return prefix->path() / relative; }
  // The installed program, run headless from a scratch working directory.
  static int RunInstalled(const std::string& args, const fs::path& dataDir, const fs::path& log) {
    BoardTest::TempRoot cwd;
    return RunShell("cd " + Quote(cwd.path()) + " && env -u XDG_DATA_HOME HOME=" + Quote(cwd.path()) + " " + Quote(P("bin/unspool")) +
               " --headless --frames 5 --data-dir " + Quote(dataDir) + " " + args + " > " + Quote(log) + " 2>&1");
  }
  static inline BoardTest::TempRoot* prefix = nullptr;
  static inline int installed = -1;
};

TEST_F(InstallTest, TheTreeHasEverythingInItsStandardPlace) {
  ASSERT_EQ(installed, 0) << ReadAll(P("install.log"));
  EXPECT_TRUE(fs::is_regular_file(P("bin/unspool")));
  EXPECT_TRUE((fs::status(P("bin/unspool")).permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_TRUE(fs::is_regular_file(P("share/unspool/assets/LevelPack.json")));
  EXPECT_TRUE(fs::is_regular_file(P("share/unspool/assets/labels.json")));
  EXPECT_TRUE(fs::is_regular_file(P("share/unspool/assets/Levels1/Level1.json")));

  const std::string desktop = ReadAll(P("share/applications/unspool.desktop"));
  for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=unspool", "Icon=unspool", "Categories=Game;"})
    EXPECT_NE(desktop.find(line), std::string::npos) << line;

  const std::string meta = ReadAll(P("share/metainfo/io.github.unspool.Unspool.metainfo.xml"));
  for (const char* part : {"<id>io.github.unspool.Unspool</id>", "<launchable type=\"desktop-id\">unspool.desktop</launchable>",
                           "<binary>unspool</binary>", "<metadata_license>"})
    EXPECT_NE(meta.find(part), std::string::npos) << part;

  // A PNG of 256 x 256: signature, then the IHDR chunk's big-endian width and height.
  const std::string icon = ReadAll(P("share/icons/hicolor/256x256/apps/unspool.png"));
  ASSERT_GT(icon.size(), 24u);
  EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(icon.substr(12, 4), "IHDR");
  EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\1\0\0\0\1\0", 8));
}

TEST_F(InstallTest, TheInstalledProgramReadsItsOwnAssetsAndSavesToTheDataFolder) {
  ASSERT_EQ(installed, 0) << ReadAll(P("install.log"));
  BoardTest::TempRoot data;
  const fs::path log = data.path() / "run.log";
  ASSERT_EQ(RunInstalled("", data.path() / "saves", log), 0) << ReadAll(log);
  EXPECT_TRUE(fs::is_regular_file(data.path() / "saves/store.db"));
  EXPECT_EQ(ReadAll(log).find("Asset folder not found"), std::string::npos) << ReadAll(log);
  // The saves stay out of the prefix.
  for (const auto& entry : fs::recursive_directory_iterator(prefix->path()))
    EXPECT_NE(entry.path().filename(), "store.db") << entry.path();

  // A level played from the installed tree: taking the level file away from the installed assets
  // (and only there) makes the same run fail, so the source tree is not what was read.
  ASSERT_EQ(RunInstalled("--level 1", data.path() / "saves", log), 0) << ReadAll(log);
  fs::rename(P("share/unspool/assets/Levels1/Level1.json"), P("share/unspool/Level1.json.away"));
  EXPECT_EQ(RunInstalled("--level 1", data.path() / "saves", log), 2) << ReadAll(log);
  fs::rename(P("share/unspool/Level1.json.away"), P("share/unspool/assets/Levels1/Level1.json"));
}

}  // namespace
