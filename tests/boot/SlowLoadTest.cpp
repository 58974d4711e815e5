// The boot when files come slowly (each load held back by real time on the catalogue's worker):
// frames that wait for the loads reach the game at the same game time whatever the delay, and
// frames that run on ahead of the loads time a load out only once the player's real wait is over.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/assets/FixedStepDriver.h"
#include "Core/Mgr/DataMgr.h"
#include "boot/BootFixture.h"

namespace BootTest {
namespace {

using Engine::LogLevel;
using std::chrono::milliseconds;

class SlowLoadTest : public BootFixture {
protected:
  // Real time from the monotonic clock, and every load `delay` late.
  void SlowLoads(milliseconds delay) {
    runtime->SetRealTimeSource(nullptr);
    catalogue->SetLoadDelayForTests(delay);
  }
  // Frames as fast as they come (a millisecond apart), not waiting for any load, until the main
  // scene or a failed step or `realLimit`.
  void RunAhead(std::chrono::seconds realLimit) {
    const auto until = std::chrono::steady_clock::now() + realLimit;
    while (!InMain() && load->stage() != Load::Stage::LoadFailed && std::chrono::steady_clock::now() < until) {
      runtime->Tick();
      std::this_thread::sleep_for(milliseconds(1));
    }
  }
};

TEST_F(SlowLoadTest, FramesThatWaitForLoadsReachTheGameAtTheSameGameTimeWhateverTheDelay) {
  struct Reached {
    double time;
    long long frame;
  };
  std::vector<Reached> reached;
  for (int delay : {0, 40, 0, 40}) {
    Restart();
    SlowLoads(milliseconds(delay));
    Boot();
    ASSERT_TRUE(Engine::FixedStepDriver(*runtime, *catalogue).RunUntil([&] { return InMain(); }, 60 * 60))
        << "delay " << delay << " ms: stage " << Load::StageName(load->stage());
    reached.push_back({*mainEnteredAt, runtime->frameCount()});
  }
  for (const Reached& r : reached) {
    EXPECT_EQ(r.time, reached[0].time);
    EXPECT_EQ(r.frame, reached[0].frame);
  }
}

// Frames running far ahead of the files: a load that takes 0.4 s of real time is hundreds of
// frames, seconds of game time, which is no reason to give up on it.
struct AheadCase {
  const char* name;
  double languageTimeout;  // real seconds
  bool reachesGame;
};

class SlowLoadAheadTest : public SlowLoadTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(SlowLoadAheadTest, LoadsTimeOutOnTheRealWaitNotOnGameTime) {
  const AheadCase& c = GetParam();
  SlowLoads(milliseconds(400));
  Engine::LogCapture log;
  Boot();
  Game::Mgr::DataMgr::Instance()->loadTimeoutSeconds = c.languageTimeout;
  RunAhead(std::chrono::seconds(30));
  EXPECT_GT(runtime->time(), c.languageTimeout) << "the frames did not run past the time-out in game time";
  EXPECT_EQ(InMain(), c.reachesGame) << "stage " << Load::StageName(load->stage());
  bool timedOut = false;
  for (const auto& line : log.Lines(LogLevel::Error))
    timedOut |= line.text.starts_with("Boot: the language data could not be loaded (it did not arrive within");
  EXPECT_EQ(timedOut, !c.reachesGame);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowLoadAheadTest,
                         ::testing::Values(AheadCase{"WithinTheTimeOut", 2.0, true}, AheadCase{"PastTheTimeOut", 0.2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BootTest
