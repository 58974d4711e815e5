// A process writing saved records through the real store and the real user and energy records is
// killed with SIGKILL at random moments, again and again on the same data directory; after every
// kill the next start must find a store that opens cleanly, records that all read, and the level
// the child last acknowledged (or the one write in flight at the kill, which SQLite may have
// committed just before the acknowledgement went out) - never a corrupt record, never an older
// level.
//
// The moments come from a seeded generator: UNSPOOL_CRASH_SEED=<n> replays another sequence.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "CrashSafetySupport.h"
#include "Core/Mgr/EventMgr.h"
#include "Engine/core/Log.h"
#include "Engine/store/KeyValueStore.h"
#include "Core/Datas/EnergyData.h"
#include "Core/Datas/UserData.h"

namespace {
using namespace CrashSafety;
using Engine::KeyValueStore;
using Game::Datas::EnergyData;
using Game::Datas::EnergyRunData;
using Game::Datas::UserData;
using Game::Datas::UserRunData;

constexpr int kRounds = 60;
constexpr const char* kBurstKey = "Burst";

uint32_t Seed() {
  const char* text = std::getenv("UNSPOOL_CRASH_SEED");
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 20261230u;
}

// "<length>:<length copies of one letter>", so a torn or mixed value shows.
std::string BurstValue(size_t length, char letter) { return std::to_string(length) + ":" + std::string(length, letter); }

bool IsBurstValue(const std::string& text) {
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string body = text.substr(colon + 1);
  if (std::to_string(body.size()) != text.substr(0, colon)) return false;
  return body.find_first_not_of(body.empty() ? 'a' : body[0]) == std::string::npos;
}

// The child: loads the records as the game does, then writes bursts until it is killed. Each
// burst raises the level by one (reported before and after), changes the energy record and the
// drag speed, and stores a value of random size so that pages and the write-ahead log turn over.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int fd, uint32_t seed) {
  Engine::Log::SetConsoleEnabled(false);
  auto store = KeyValueStore::Open(dir);
  KeyValueStore::SetCurrent(store.get());
  Core::Mgr::EventMgr::Create();
  UserData user;
  EnergyData energy;
  int32_t level = user.GetLevel();
  energy.GetEnergy();
  std::mt19937 rng(seed);
  for (int i = 0; i < 100000; ++i) {
    Send(fd, {'W', level + 1});
    int32_t now = user.AddLevel(1);
    if (now != level + 1 || store->PendingCount() != 0) _exit(3);
    Send(fd, {'A', now});
    level = now;
    energy.SetEnergy(i % 6);
    energy.SetLastUpdateTime(i % 2 ? "2026-12-30T16:47:00" : "2026-12-30T16:48:00");
    user.SetSlide(static_cast<float>(i % 100) / 100.0f);
    store->SetString(kBurstKey, BurstValue(rng() % 6000, static_cast<char>('a' + i % 26)));
  }
  _exit(0);
}

struct Figures {
  int kills = 0;
  int beforeFirstAck = 0;   // killed before it acknowledged anything in that round
  int inFlightKept = 0;     // the write in flight at the kill was on disk
  long acknowledged = 0;
};

TEST(StoreKill, EveryStartAfterAKillFindsCleanRecordsAndTheLastAcknowledgedLevel) {
  const uint32_t seed = Seed();
  SCOPED_TRACE("UNSPOOL_CRASH_SEED=" + std::to_string(seed));
  std::mt19937 rng(seed);
  TempDir dir;
  Figures figures;
  int32_t saved = 1;  // the level on disk after the previous round

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Kill after this many acknowledged bursts (0: possibly while the store is still opening),
    // plus up to 3 ms more, which lands anywhere inside a burst.
    const int acksBeforeKill = static_cast<int>(rng() % 25);
    const auto extra = std::chrono::microseconds(rng() % 3000);
    const uint32_t childSeed = static_cast<uint32_t>(rng());

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path(), fds[1], childSeed);
    }
    close(fds[1]);

    int32_t lastAck = saved, inFlight = 0;
    int acks = 0;
    auto take = [&](const Report& r) {
      if (r.kind == 'A') {
        lastAck = r.level;
        ++acks;
      } else {
        inFlight = r.level;
      }
    };
    while (acks < acksBeforeKill)
      if (auto r = Receive(fds[0])) take(*r);
      else break;
    std::this_thread::sleep_for(extra);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself, status " << status;
    while (auto r = Receive(fds[0])) take(*r);  // reports written before the kill
    close(fds[0]);
    ++figures.kills;
    figures.acknowledged += acks;
    if (acks == 0) ++figures.beforeFirstAck;

    Engine::LogCapture log;
    auto store = KeyValueStore::Open(dir.path());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty() && log.Lines(Engine::LogLevel::Warning).empty())
        << "the store did not open cleanly";
    EXPECT_TRUE(MovedAside(dir.path()).empty()) << "a store file was moved aside as unusable";

    std::optional<std::string> userText = store->GetString(UserData::SaveKey);
    int32_t level = 1;
    if (userText) {
      UserRunData user;
      Core::Base::RecordParse parse = Game::Datas::ReadRecordJson(*userText, user);
      EXPECT_TRUE(parse.parsed && parse.wrongMembers.empty()) << *userText;
      level = user.level;
    }
    EXPECT_TRUE(level == lastAck || (level == inFlight && inFlight == lastAck + 1))
        << "saved level " << level << ", last acknowledged " << lastAck << ", in flight " << inFlight;
    EXPECT_GE(level, saved) << "the saved level went back";
    if (level != lastAck) ++figures.inFlightKept;

    if (auto energyText = store->GetString(EnergyData::SaveKey)) {
      EnergyRunData energy;
      Core::Base::RecordParse parse = Game::Datas::ReadRecordJson(*energyText, energy);
      EXPECT_TRUE(parse.parsed && parse.wrongMembers.empty()) << *energyText;
    }
    if (auto burst = store->GetString(kBurstKey)) {
      EXPECT_TRUE(IsBurstValue(*burst)) << burst->substr(0, 40);
    }
    EXPECT_EQ(store->PendingCount(), 0u);
    saved = level;
    if (::testing::Test::HasFailure()) break;
  }

  std::printf("store kill: seed %u, %d kills (%d before the first acknowledgement), %ld acknowledged bursts, "
              "in-flight write found on disk %d times, final level %d\n",
              seed, figures.kills, figures.beforeFirstAck, figures.acknowledged, figures.inFlightKept, saved);
  EXPECT_EQ(figures.kills, kRounds);
  EXPECT_GT(figures.acknowledged, kRounds) << "too few writes between kills to test anything";
}

}  // namespace
