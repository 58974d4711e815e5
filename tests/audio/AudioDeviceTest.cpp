// The real device: the fallback chain when no sound card is present, and playback on SDL's dummy
// driver (which consumes sound at real-time speed without a card).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AudioFixture.h"
#include "Engine/audio/AudioDevice.h"
#include "Engine/core/Log.h"
#include "store/StoreTestSupport.h"

namespace {
using Engine::LogLevel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The game's shipped sounds, not test fixtures, so replacing one can affect the length checks
// below.
const fs::path kSfx = fs::path(UNSPOOL_SOURCE_DIR) / "assets" / "SFX";

// Waits up to `limit` of real time for `done`.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // The steady clock is not moved by changes to the system time.
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  // One last look after the deadline, for a condition that came true during the final sleep.
  return done();
}

// Replaces the opening step with a callback, so each stage of the fallback can be made to fail
// without real hardware. A null driver name stands for the default driver.
TEST(AudioFallbackTest, DefaultThenDummyThenSilentWithOneLogLine) {
  struct Case {
    const char* name;
    bool defaultOpens, dummyOpens;
    const char* driver;
    LogLevel level;
    const char* line;
  };
  // In the second row the default fails with "no card" and the dummy opens, so the log quotes "no
  // card" and the attempts are "default", "dummy". The driver still reads "fake", because the
  // callback returns the fake device for either name. In the third row both fail, and a silent
  // device is returned instead of null.
  const Case cases[] = {
      {"sound card", true, true, "fake", LogLevel::Info, "Audio: playing on the \"fake\" driver"},
      {"no sound card", false, true, "fake", LogLevel::Warning,
       "Audio: no audio device (no card); sounds play silently on the dummy driver"},
      {"nothing opens", false, false, "silent", LogLevel::Warning,
       "Audio: no audio device (no card) and no dummy driver (no dummy); sound is off for this run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Created anew for each row, so exactly one line is expected every time.
    Engine::LogCapture log;
    std::vector<std::string> tried;
    auto device = Engine::OpenAudioDevice([&](const char* driver, std::string& error) -> std::unique_ptr<Engine::AudioDevice> {
      tried.push_back(driver ? driver : "default");
      if (driver ? c.dummyOpens : c.defaultOpens) return std::make_unique<AudioTest::FakeAudioDevice>();
      error = driver ? "no dummy" : "no card";
      return nullptr;
    });
    ASSERT_TRUE(device);
    EXPECT_EQ(device->DriverName(), c.driver);
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{c.level, c.line}}));
    // The dummy driver may be tried only after the default has failed.
    const std::vector<std::string> expected =
        c.defaultOpens ? std::vector<std::string>{"default"} : std::vector<std::string>{"default", "dummy"};
    EXPECT_EQ(tried, expected);
  }
}

// Decoding succeeds whatever the bytes are, so callers need no special case when sound is off. The
// clip has length 0, and even a looping play gives NoVoice, which counts as inactive.
TEST(AudioFallbackTest, SilentDeviceTakesEverySoundAndPlaysNothing) {
  auto device = Engine::MakeSilentAudioDevice();
  std::string error;
  auto clip = device->Decode("Click", "anything", error);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->length(), 0.0);
  Engine::VoiceId voice = device->Play(clip, true, 1);
  EXPECT_EQ(voice, Engine::NoVoice);
  EXPECT_FALSE(device->IsActive(voice));
}

// Runs with SDL_AUDIODRIVER naming a driver that does not exist, the way a machine without a
// sound card fails: the subsystem is started again on the dummy driver.
TEST(SdlAudioRecoveryTest, UnusableDefaultDriverRecoversOnTheDummyDriver) {
  // Lets go of the process-wide device first, because only one SDL device can be open at a time.
  Engine::AudioSystem::SetDevice(nullptr);
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the pointer from getenv may no longer be valid once setenv changes the
  // variable.
  std::string restore = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  Engine::LogCapture log;
  auto device = Engine::OpenAudioDevice();
  // Put back before the assertions, since a failing ASSERT would leave the bad driver name set for
  // later tests. A variable that was unset is removed, not set to empty.
  if (saved) setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->DriverName(), "dummy");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            (Engine::LogLine{LogLevel::Warning,
                             "Audio: no audio device (Audio target 'nosuchdriver' not available); sounds play "
                             "silently on the dummy driver"}));
  // The fallback applies to that open only: the next one starts from the default driver again.
  device.reset();
  std::string error;
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  // Opens without the fallback chain, so the bad driver must show up as a failure. The earlier
  // device is released first; otherwise this would fail merely because a device was already open.
  EXPECT_FALSE(Engine::OpenSdlAudioDevice(nullptr, error));
  if (saved) setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

// Opens a device for each test and releases it with the fixture, so the next test can open its
// own.
class SdlAudioDeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    device = Engine::OpenSdlAudioDevice("dummy", error);
    ASSERT_TRUE(device) << error;
  }
  // Returns null after recording a failure, so callers must assert on the clip before using it.
  Engine::AudioClipRef Load(const std::string& name) {
    std::string error;
    auto clip = device->Decode(name, StoreTest::ReadBytes(kSfx / (name + ".mp3")), error);
    EXPECT_TRUE(clip) << name << ": " << error;
    return clip;
  }
  std::unique_ptr<Engine::AudioDevice> device;
};

// The fixture already holds the device, so this second open has to be refused.
TEST_F(SdlAudioDeviceTest, OnlyOneDeviceIsOpenAtATime) {
  std::string error;
  EXPECT_FALSE(Engine::OpenSdlAudioDevice("dummy", error));
  EXPECT_EQ(error, "the audio device is already open");
}

TEST_F(SdlAudioDeviceTest, AClipPlaysForAboutItsLengthThenEnds) {
  auto clip = Load("Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Click");
  EXPECT_GT(clip->length(), 0.03);
  EXPECT_LT(clip->length(), 0.2);
  auto start = std::chrono::steady_clock::now();
  Engine::VoiceId voice = device->Play(clip, false, 1);
  ASSERT_NE(voice, Engine::NoVoice);
  EXPECT_TRUE(device->IsActive(voice));
  ASSERT_TRUE(WaitFor([&] { return !device->IsActive(voice); }, 3s));
  // Shows that the dummy driver takes real time and does not end the voice at once. The factor
  // leaves room for timing: a clip of 0.1 s must stay active for at least 0.08 s.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(clip->length() * 0.8));
}

TEST_F(SdlAudioDeviceTest, LoopingAndPausedVoicesOutlastTheirClip) {
  auto clip = Load("Click");
  ASSERT_TRUE(clip);
  Engine::VoiceId looping = device->Play(clip, true, 1);
  Engine::VoiceId paused = device->Play(clip, false, 1);
  device->Pause(paused);
  // Four clip lengths, long enough for a voice that was neither looping nor paused to have ended.
  std::this_thread::sleep_for(std::chrono::duration<double>(clip->length() * 4));
  EXPECT_TRUE(device->IsActive(looping));
  EXPECT_TRUE(device->IsActive(paused));
  EXPECT_TRUE(device->IsPaused(paused));
  device->Resume(paused);
  // Once resumed, the voice plays out and ends by itself, while the looping one has to be stopped.
  EXPECT_TRUE(WaitFor([&] { return !device->IsActive(paused); }, 3s));
  device->Stop(looping);
  EXPECT_FALSE(device->IsActive(looping));
}

TEST_F(SdlAudioDeviceTest, AnEndedVoiceNoLongerControlsItsChannel) {
  auto clip = Load("Click");
  ASSERT_TRUE(clip);
  Engine::VoiceId first = device->Play(clip, false, 1);
  ASSERT_TRUE(WaitFor([&] { return !device->IsActive(first); }, 3s));
  // Looping, so it cannot end by itself. If it is inactive below, the stale voice must have
  // stopped it.
  Engine::VoiceId second = device->Play(clip, true, 1);  // takes the freed channel
  // The old id must have no effect, even though its channel now belongs to another voice.
  device->Stop(first);
  device->Pause(first);
  EXPECT_TRUE(device->IsActive(second));
  EXPECT_FALSE(device->IsPaused(second));
  device->Stop(second);
}

TEST_F(SdlAudioDeviceTest, ChannelsGrowWhenEveryChannelIsBusy) {
  auto clip = Load("Click");
  ASSERT_TRUE(clip);
  std::vector<Engine::VoiceId> voices;
  // SDL_mixer has 8 channels by default. Looping keeps every voice busy, so none of the 40 can
  // reuse a channel that has come free.
  for (int i = 0; i < 40; ++i) voices.push_back(device->Play(clip, true, 0.2f));
  // Checked only after all have started, so growing must not cut off the voices already playing.
  for (auto voice : voices) EXPECT_TRUE(device->IsActive(voice));
  for (auto voice : voices) device->Stop(voice);
  for (auto voice : voices) EXPECT_FALSE(device->IsActive(voice));
}

TEST_F(SdlAudioDeviceTest, BytesThatAreNoSoundDoNotDecode) {
  std::string error;
  // The text begins like an MP3 tag but holds no audio, so a familiar start is not enough. Failure
  // is a null clip together with a message.
  EXPECT_FALSE(device->Decode("Broken", "ID3 but no frames", error));
  EXPECT_FALSE(error.empty());
  // Only the null result is checked here, as the message from the call above is still in the
  // string.
  EXPECT_FALSE(device->Decode("Empty", "", error));
}

}  // namespace
