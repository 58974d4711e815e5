// Clips that are missing or do not decode, and the clip-length query.
#include "AudioFixture.h"

namespace {
using Core::Configs::IGameBundle;
using Engine::LogLevel;

class AudioFailureTest : public AudioTest::AudioFixture {};

TEST_F(AudioFailureTest, AClipThatCannotBeLoadedIsLoggedAndItsSourceStaysFree) {
  struct Case {
    const char* name;
    LogLevel level;
    const char* line;
  };
  const Case cases[] = {
      {"Missing", LogLevel::Error, "Failed to load asset at path: SFX/Missing.mp3"},
      {"Broken", LogLevel::Error, "Failed to load AudioClip from path: /Broken.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    audio->PlayEffect(c.name, false);
    Settle();
    EXPECT_TRUE(log.Contains(c.level, c.line));
    EXPECT_TRUE(device->Sounding().empty());
    runtime->Tick();
    EXPECT_EQ(audio->FindFreeAudioSource(false), audio->audioSources[0]);
    // The lookup above claims source 0 for the rest of its frame, so a tick is needed for the next
    // case to start with all three sources free.
    runtime->Tick();
  }
  EXPECT_EQ(PoolSize(), 3u);
}

TEST_F(AudioFailureTest, LengthIsReportedOrMinusOneWithTheFailureLine) {
  struct Case {
    const char* path;
    float length;
    bool failureLine;
  };
  const Case cases[] = {
      {"/Victory.mp3", 1.2f, false},
      {"/Missing.mp3", -1.0f, true},
      {"/Broken.mp3", -1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Missing and Broken expect the same line, so without the clear Broken could pass on the entry
    // left by Missing.
    log.Clear();
    // Stays empty if the callback never runs, which keeps that apart from a callback that reports
    // -1.
    std::optional<float> got;
    audio->GetAudioLength(IGameBundle::SFX, c.path, [&](float length) { got = length; });
    Settle();
    ASSERT_TRUE(got.has_value());
    EXPECT_FLOAT_EQ(*got, c.length);
    EXPECT_EQ(log.Contains(LogLevel::Error, "AudioClip 加载失败"), c.failureLine);
  }
  EXPECT_EQ(catalogue->LoadedCount(), 0u);  // every loaded clip was handed back
}

TEST_F(AudioFailureTest, AReleasedSourceWhoseClipArrivesLaterIsLeftAlone) {
  // Requests 1, 3, 1, 3, 1 with no tick between them, so the three initial sources are taken and
  // two more are added.
  for (int i = 0; i < 5; ++i) audio->PlayEffect(AudioTest::Names{"1", "3"}[i % 2], false);
  ASSERT_EQ(PoolSize(), 5u);
  audio->ReleaseFreeAudioSource();  // nothing sounds yet: sources 4 and 5 go
  Settle();
  EXPECT_EQ(PoolSize(), 3u);
  // The first three requests kept their sources; the clips of the last two, 3 and 1, arrive and
  // start nothing.
  EXPECT_EQ(device->Sounding(), (AudioTest::Names{"1", "3", "1"}));
}

}  // namespace
