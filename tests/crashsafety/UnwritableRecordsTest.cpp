// The saved records on a store that cannot be written (a full disk, a read-only data directory):
// the game goes on with the records in memory, says once in the log why nothing is saved, and
// when the disk has room again the next change stores everything the player did meanwhile.
//
// Each case runs in a child (resource limits and a user switch must not touch the test runner).
// A file-size limit makes the disk look full to the child: writes past it fail with EFBIG.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <string>

#include "CrashSafetySupport.h"
#include "Core/Mgr/EventMgr.h"
#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"

namespace {
using namespace CrashSafety;
using Engine::KeyValueStore;
using Engine::LogLevel;

const auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const auto kReadOnlyDir = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// A limit at the write-ahead log's size: every commit appends to that log, so none fits.
rlim_t WalSize(const fs::path& dir) {
  std::error_code ec;
  uintmax_t size = fs::file_size(dir / (std::string(KeyValueStore::FileName) + "-wal"), ec);
  return ec ? 0 : static_cast<rlim_t>(size);
}

struct Case {
  const char* name;
  bool asUnprivilegedUser;
  // In the parent, after the saved start state is written.
  std::function<void(const fs::path& dir)> beforeChild;
  // In the child, after the records are loaded: makes writes fail (if the parent did not).
  std::function<void(const fs::path& dir)> breakWrites;
  // In the child, after play: gives the disk room again; none when it does not come back.
  std::function<void()> mend;
  const char* openWarning;  // a warning line the store writes when it opens, or ""
};

TEST(UnwritableRecords, PlayGoesOnInMemoryWithOneClearMessageAndCatchesUpWhenTheDiskHasRoom) {
  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  const Case cases[] = {
      {"full disk", false, nullptr,
       [&original](const fs::path& dir) {
         signal(SIGXFSZ, SIG_IGN);
         rlimit tight = original;
         tight.rlim_cur = WalSize(dir);
         ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
       },
       [&original] { ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0); }, ""},
      {"read-only data directory", true,
       [](const fs::path& dir) {
         fs::permissions(dir / KeyValueStore::FileName, kReadOnly);
         fs::permissions(dir, kReadOnlyDir);
       },
       nullptr, nullptr, "can only be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / KeyValueStore::FileName;
    {
      // A player on level 5 with 4 energy points, the store closed cleanly.
      auto store = KeyValueStore::Open(dir.path());
      store->SetString(Game::Datas::UserData::SaveKey,
                       R"({"level":5,"sfx":true,"music":true,"shake":true,"slide":0.5,"language":0,"guideStep":3,"theme":1,"abType":1})");
      store->SetString(Game::Datas::EnergyData::SaveKey, R"({"energy":4,"nextRecoveryTime":"","lastUpdateTime":""})");
    }
    if (c.beforeChild) c.beforeChild(dir.path());
    const std::string before = StoreTest::ReadBytes(file);

    int status = StoreTest::RunInChild(
        [&] {
          Engine::LogCapture log;
          auto store = KeyValueStore::Open(dir.path());
          KeyValueStore::SetCurrent(store.get());
          Engine::Runtime runtime;
          Core::Mgr::EventMgr::Create();
          auto* records = Core::Utils::UserCacheMgr::Create();
          records->InitSaveLocalData();
          auto* user = records->GetUserData();
          auto* energy = records->GetEnergyData();
          ASSERT_EQ(user->GetLevel(), 5);
          ASSERT_EQ(energy->GetEnergy(), 4);
          if (c.breakWrites) c.breakWrites(dir.path());

          // Three levels won, two energy points spent, the music switched off.
          for (int won = 1; won <= 3; ++won) EXPECT_EQ(user->AddLevel(1), 5 + won);
          energy->SubEnergy(2);
          user->SetMusic(false);
          EXPECT_EQ(user->GetLevel(), 8);
          EXPECT_EQ(energy->GetEnergy(), 2);
          EXPECT_FALSE(user->GetMusic());
          EXPECT_GT(store->PendingCount(), 0u);

          // One line says why nothing is saved (SQLite may report a full disk as two kinds of
          // failure, a short write and then an I/O error: at most one line each), not one per write.
          auto errors = log.Lines(LogLevel::Error);
          EXPECT_GE(errors.size(), 1u);
          EXPECT_LE(errors.size(), 2u);
          for (const auto& line : errors) {
            EXPECT_EQ(line.text.rfind("KeyValueStore: cannot write to " + file.string() + " (", 0), 0u) << line.text;
            EXPECT_TRUE(line.text.ends_with("); keeping changes in memory for this run")) << line.text;
          }
          if (*c.openWarning) {
            auto warnings = log.Lines(LogLevel::Warning);
            EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                    [&](const Engine::LogLine& l) { return l.text.find(c.openWarning) != std::string::npos; }));
          }

          if (c.mend) {
            // The next change writes itself and everything held since.
            c.mend();
            user->SetShake(false);
            EXPECT_EQ(store->PendingCount(), 0u);
          }
          Core::Mgr::EventMgr::Terminate();
        },
        c.asUnprivilegedUser);
    ASSERT_TRUE(StoreTest::ExitedCleanly(status)) << "child status " << status;
    if (!c.mend) {
      EXPECT_TRUE(StoreTest::ReadBytes(file) == before) << "the unwritable store file was changed";
    }

    auto store = KeyValueStore::Open(dir.path());
    Game::Datas::UserRunData user;
    Game::Datas::EnergyRunData energy;
    Game::Datas::ReadRecordJson(store->GetString(Game::Datas::UserData::SaveKey).value_or(""), user);
    Game::Datas::ReadRecordJson(store->GetString(Game::Datas::EnergyData::SaveKey).value_or(""), energy);
    if (c.mend) {
      EXPECT_EQ(user.level, 8);
      EXPECT_FALSE(user.music);
      EXPECT_FALSE(user.shake);
      EXPECT_EQ(energy.energy, 2);
    } else {
      EXPECT_EQ(user.level, 5);
      EXPECT_EQ(energy.energy, 4);
    }
  }
}

}  // namespace
