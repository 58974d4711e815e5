// Stored records that no longer read, the record owner, and records across a real restart.
#include <signal.h>

#include "Core/Utils/UserCacheMgr.h"
#include "Engine/core/Runtime.h"
#include "RecordsFixture.h"

namespace {
using Core::Utils::UserCacheMgr;
using Engine::LogLevel;
using Game::Datas::EnergyData;
using Game::Datas::UserData;
using RecordsTest::NewUserText;

class RecordRecoveryTest : public RecordsTest::RecordsFixture {};

// Each load function makes a temporary record object, so every pass reads the store afresh. The
// two bad texts fail in different ways: the first is JSON cut off in the middle, the second is
// valid JSON but an array instead of an object.
TEST_F(RecordRecoveryTest, UnreadableTextIsKeptUnderABackupKeyBeforeANewRecordReplacesIt) {
  struct Case {
    const char* key;
    std::function<void()> load;
    std::string fresh;  // the new record's stored text
  };
  const Case cases[] = {
      {UserData::SaveKey, [] { UserData().GetData(); }, NewUserText(0)},
      {EnergyData::SaveKey, [] { EnergyData().GetData(); }, RecordsTest::kNewEnergyText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string key = c.key;
    for (const std::string& bad : {std::string(R"({"level":12,"sfx":tr)"), std::string("[12]")}) {
      SCOPED_TRACE(bad);
      // Without this, a message left by the previous bad text under the same key would satisfy the
      // check below.
      log.Clear();
      store->SetString(key, bad);
      // A new user record draws its group, so the seed makes its text predictable as
      // NewUserText(0). The energy text holds no drawn value.
      RecordsTest::SeedForGroup(0);
      c.load();
      EXPECT_TRUE(log.Contains(LogLevel::Error, "BaseData: the record under \"" + key +
                                                    "\" is not a JSON object; its text is kept under \"" + key +
                                                    ".corrupt\" and a new record starts"));
      EXPECT_EQ(Stored(key + ".corrupt"), bad);
      EXPECT_EQ(Stored(key), c.fresh);
      // The backup has to go before the next bad text: with ".corrupt" taken, that text would be
      // kept under ".corrupt.2", as the next test shows.
      store->Delete(key + ".corrupt");
    }
  }
}

TEST_F(RecordRecoveryTest, LaterUnreadableTextsDoNotReplaceAnEarlierBackup) {
  store->SetString(UserData::SaveKey, "first bad");
  UserData().GetData();
  store->SetString(UserData::SaveKey, "second bad");
  UserData().GetData();
  EXPECT_EQ(Stored("UserData.corrupt"), "first bad");
  EXPECT_EQ(Stored("UserData.corrupt.2"), "second bad");
}

TEST_F(RecordRecoveryTest, MembersOfTheWrongTypeTakeDefaultsWhileTheOthersLoad) {
  // Here theme is a text and slide an array, while music, shake, language and guideStep are
  // absent. All six end at their defaults, but only the two of the wrong type are named in the
  // warning.
  const std::string stored = R"({"level":12,"sfx":false,"theme":"dark","abType":1,"slide":[1]})";
  store->SetString(UserData::SaveKey, stored);
  UserData user;
  EXPECT_EQ(user.GetLevel(), 12);
  EXPECT_FALSE(user.GetSfx());
  EXPECT_EQ(user.GetAbType(), 1);
  EXPECT_EQ(user.GetTheme(), 1);
  EXPECT_EQ(user.GetSlide(), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Info), 0u);  // a loaded record: no new group is drawn
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "BaseData: the record under \"UserData\" has members of the wrong type (slide, theme); they "
                           "take their defaults and the text is kept under \"UserData.corrupt\""));
  EXPECT_EQ(Stored("UserData.corrupt"), stored);
  // The record is saved again in full, with defaults filled in and the good members, level 12 and
  // abType 1 among them, kept.
  EXPECT_EQ(Stored(UserData::SaveKey),
            R"({"level":12,"sfx":false,"music":true,"shake":true,"slide":0.5,"language":0,"guideStep":1,"theme":1,"abType":1})");
}

TEST_F(RecordRecoveryTest, OwnerLoadsBothRecordsOnceAndHandsOutTheSameObjects) {
  Engine::Runtime runtime;
  UserCacheMgr* mgr = UserCacheMgr::Create();
  // The draw happens inside InitSaveLocalData, so the seed is set just before it. Group 1 is the
  // telling choice, since 0 is also what abType defaults to.
  RecordsTest::SeedForGroup(1);
  mgr->InitSaveLocalData();
  UserData* user = mgr->GetUserData();
  EnergyData* energy = mgr->GetEnergyData();
  EXPECT_EQ(user->GetAbType(), 1);
  EXPECT_EQ(Stored(UserData::SaveKey), NewUserText(1));
  EXPECT_EQ(Stored(EnergyData::SaveKey), RecordsTest::kNewEnergyText);

  // A second call must neither reload nor replace the objects, because callers may hold the
  // pointers from the first one.
  mgr->InitSaveLocalData();
  EXPECT_EQ(mgr->GetUserData(), user);
  EXPECT_EQ(mgr->GetEnergyData(), energy);
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);  // one draw in all
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(RecordRecoveryTest, OwnerReadBeforeInitLoadsTheRecordsWithAWarning) {
  Engine::Runtime runtime;
  UserCacheMgr* mgr = UserCacheMgr::Create();
  ASSERT_NE(mgr->GetEnergyData(), nullptr);
  EXPECT_EQ(mgr->GetEnergyData()->GetEnergy(), 5);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "UserCacheMgr: records read before InitSaveLocalData; loading them now"));
  // GetEnergyData ran twice above, but only the first call had to load, so there is one warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(RecordRecoveryTest, RecordsSurviveAKilledProcess) {
  // The parent lets go of the directory before the child opens a store on it, and clears the
  // current pointer so that nothing reaches the closed store.
  store.reset();
  Engine::KeyValueStore::SetCurrent(nullptr);
  int status = StoreTest::RunInChild([&] {
    auto childStore = Engine::KeyValueStore::Open(dir.path());
    Engine::KeyValueStore::SetCurrent(childStore.get());
    Engine::Runtime runtime;
    UserCacheMgr* mgr = UserCacheMgr::Create();
    mgr->InitSaveLocalData();
    mgr->GetUserData()->AddLevel(1);
    mgr->GetUserData()->AddLevel(1);
    mgr->GetUserData()->SetTheme(2);
    mgr->GetEnergyData()->SubEnergy(2, false);
    raise(SIGKILL);  // no destructors, no store close
  });
  // This proves the child got as far as its own raise; an early exit or another signal would make
  // the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  OpenStore();
  // Read before the records load, because loading a user record saves it again. The last check
  // shows that this save leaves the text as it was.
  std::string storedUser = Stored(UserData::SaveKey);
  UserData user;
  EnergyData energy;
  // The child went from level 1 to 3 in two steps and from 5 energy to 3, so each change was on
  // disk when its setter returned.
  EXPECT_EQ(user.GetLevel(), 3);
  EXPECT_EQ(user.GetTheme(), 2);
  EXPECT_EQ(energy.GetEnergy(), 3);
  EXPECT_EQ(log.Count(LogLevel::Info), 0u);  // the group drawn by the first process is kept
  EXPECT_EQ(Stored(UserData::SaveKey), storedUser);
}
}  // namespace
