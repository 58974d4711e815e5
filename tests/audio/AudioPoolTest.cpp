// The pool of sources: which source each request gets, reuse, release, and the stop, pause and
// resume rules over the pool and the registered dynamic sources.
#include "AudioFixture.h"

namespace {
using AudioTest::Names;
using Core::Mgr::AudioId;

class AudioPoolTest : public AudioTest::AudioFixture {};

// Takes a copy, so the lists can be compared without regard to start order while duplicates still
// count.
Names Sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(AudioPoolTest, ThreeEffectsOfOneFrameUseTheThreeInitialSourcesAndAFourthAddsASource) {
  ASSERT_EQ(PoolSize(), 3u);
  std::vector<int> picked;
  // Nothing is played and no tick runs between the lookups, so a source counts as taken for the
  // rest of the frame once it has been picked. The fourth lookup finds 0, 1 and 2 taken and
  // appends index 3.
  for (int i = 0; i < 4; ++i) picked.push_back(IndexOf(audio->FindFreeAudioSource(false)));
  EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(PoolSize(), 4u);
}

TEST_F(AudioPoolTest, MusicAtStartPlaysLoopingOnAFourthSource) {
  audio->playMusic(AudioId::Bgm, true, 1);
  Settle();
  ASSERT_EQ(PoolSize(), 4u);
  // The three initial sources are idle at this point, yet the looping music sits on a new one at
  // index 3.
  Engine::AudioSource* music = audio->audioSources[3];
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip->name(), "Bgm");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio->audioSources[i]->isPlaying());
}

TEST_F(AudioPoolTest, SourcesAreReusedOnceTheirSoundsHaveEnded) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (const char* tap : {"1", "3", "1"}) audio->PlayEffect(tap, false);
    Settle();
    EXPECT_EQ(device->Sounding(), (Names{"1", "3", "1"}));
    EXPECT_EQ(PoolSize(), 3u);
    // In the second round a size of 1 also shows that the ended one-shot of the first round is no
    // longer listed.
    for (auto* source : audio->audioSources) EXPECT_EQ(source->PlayingOneShots().size(), 1u);
    device->FinishOneShots();
  }
  // The music's source is reused too once it has been stopped.
  audio->playMusic(AudioId::Bgm, true, 1);
  Settle();
  audio->stopMusic(AudioId::Bgm);
  audio->playMusic(AudioId::Bgm, true, 0.5f);
  Settle();
  // Three initial sources and one for the music: the second playMusic found the stopped source and
  // added no fifth.
  EXPECT_EQ(PoolSize(), 4u);
  EXPECT_EQ(device->Sounding(), Names{"Bgm(loop)"});
}

TEST_F(AudioPoolTest, ReleaseKeepsPlayingSourcesAndTheFirstThreeIdleOnes) {
  // Six requests in one frame, 3, 1, 3, 1, 3, 1, grow the pool from three sources to six.
  for (int i = 0; i < 6; ++i) audio->PlayEffect(i % 2 ? "1" : "3", false);
  Settle();
  ASSERT_EQ(PoolSize(), 6u);
  std::vector<Engine::AudioSource*> before = audio->audioSources;
  // Sources 1 and 4 still sound; the others have finished.
  device->FinishOneShots();
  before[1]->PlayOneShot(Clip("Wrong", 0.3));
  before[4]->PlayOneShot(Clip("Wrong", 0.3));

  // Sources 0, 2, 3 and 5 are idle here. The first three of them are kept, 1 and 4 stay because
  // they play, and only 5 goes, which leaves five.
  audio->ReleaseFreeAudioSource();
  EXPECT_EQ(audio->audioSources,
            (std::vector<Engine::AudioSource*>{before[0], before[1], before[2], before[3], before[4]}));
  // The pool list is checked at once, but the components only after a tick, so the test does not
  // depend on immediate destruction.
  runtime->Tick();
  EXPECT_EQ(audio->playLocation->GetComponents<Engine::AudioSource>().size(), 5u);
}

TEST_F(AudioPoolTest, StopRulesPickTheirSources) {
  struct Case {
    const char* name;
    std::function<void(Core::Mgr::AudioMgr&)> stop;
    Names left;
  };
  // The rules differ in what they look at. stopMusic goes by the loop flag, so it also ends the
  // looping Wrong although Bgm was named, while StopAllMusic goes by the clip and leaves Wrong
  // alone. StopAllEffect ends Wrong despite its loop, and spares Long because its 120 s are over
  // the limit of 100.
  const Case cases[] = {
      {"stopMusic stops every looping source", [](auto& a) { a.stopMusic(AudioId::Bgm); }, {"Click", "Long"}},
      {"stopEffect stops every non-looping source", [](auto& a) { a.stopEffect(); }, {"Bgm(loop)", "Wrong(loop)"}},
      {"StopAllMusic stops the Bgm clip", [](auto& a) { a.StopAllMusic(); }, {"Click", "Wrong(loop)", "Long"}},
      {"StopAllEffect spares Bgm and clips over 100 s",
       [](auto& a) { a.StopAllEffect(); },
       {"Bgm(loop)", "Long"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    audio->playMusic(AudioId::Bgm, true, 1);
    audio->PlayEffect(AudioId::Wrong, true);
    audio->PlayEffect(AudioId::Click, false);
    audio->PlayAudio(Core::Configs::IGameBundle::SFX, "/Long.mp3", false, 0.5f);
    Settle();
    ASSERT_EQ(device->Sounding(), (Names{"Bgm(loop)", "Wrong(loop)", "Click", "Long"}));
    c.stop(*audio);
    EXPECT_EQ(Sorted(device->Sounding()), Sorted(c.left));
    // Silences what the rule left, since the next case asserts the exact list of four sounds.
    for (auto* source : audio->audioSources) source->Stop();
    runtime->Tick();
  }
}

TEST_F(AudioPoolTest, PauseAndResumeReachPooledAndDynamicSources) {
  Engine::SceneObject* owner = runtime->CreateObject("Owner");
  auto* own = owner->AddComponent<Engine::AudioSource>(device);
  own->clip = Clip("Victory", 1.2);
  // Play type 0 starts the clip already set on the source; type 1 in the next call starts a
  // one-shot from the clip and volume passed along.
  audio->addDynamicSource(owner, own, 0);
  audio->addDynamicSource(owner, owner->AddComponent<Engine::AudioSource>(device), 1, {Clip("Failed", 0.9), 0.5f});
  audio->playMusic(AudioId::Bgm, true, 1);
  Settle();
  ASSERT_EQ(device->Sounding(), (Names{"Victory", "Failed", "Bgm(loop)"}));
  // Voice ids follow start order: Victory is 1, Failed is 2 and Bgm is 3.
  EXPECT_FLOAT_EQ(device->voices.at(2).volume, 0.5f);

  audio->pauseAllAudio();
  EXPECT_TRUE(device->Sounding().empty());
  EXPECT_TRUE(own->isPlaying());  // paused, not ended
  audio->resumeAllAudio();
  EXPECT_EQ(device->Sounding(), (Names{"Victory", "Failed", "Bgm(loop)"}));

  audio->StopAllEffect();  // dynamic sources stop with the effects
  EXPECT_EQ(device->Sounding(), Names{"Bgm(loop)"});

  // An owner's sources are forgotten on request, and a destroyed source is skipped.
  own->Play();
  // Victory was just restarted on this source. It keeps sounding through the next pause because
  // the manager no longer reaches it.
  audio->removeDynamicSourceByTarget(owner);
  audio->pauseAllAudio();
  EXPECT_EQ(device->Sounding(), Names{"Victory"});
  audio->resumeAllAudio();
  Engine::SceneObject* other = runtime->CreateObject("Other");
  auto* gone = other->AddComponent<Engine::AudioSource>(device);
  gone->clip = Clip("Wrong", 0.3);
  audio->addDynamicSource(other, gone, 0);
  // No removeDynamicSourceByTarget call is made for this owner, so pauseAllAudio has to cope with
  // a source destroyed while registered.
  runtime->Destroy(other);
  runtime->Tick();
  audio->pauseAllAudio();
  EXPECT_EQ(device->Sounding(), Names{"Victory"});
  audio->resumeAllAudio();
  // Bgm comes first now: it resumes as voice 3, while the restarted Victory got the later id 4.
  EXPECT_EQ(device->Sounding(), (Names{"Bgm(loop)", "Victory"}));
}

TEST_F(AudioPoolTest, DynamicOneShotWithoutAClipAndVolumeIsRefused) {
  Engine::SceneObject* owner = runtime->CreateObject("Owner");
  // The volume is left out. The call starts nothing and logs a warning instead of falling back to
  // a default volume.
  audio->addDynamicSource(owner, owner->AddComponent<Engine::AudioSource>(device), 1, {std::string("Click")});
  EXPECT_TRUE(device->Sounding().empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                           "AudioMgr.addDynamicSource: playType 1 needs a clip and a float volume"));
}

}  // namespace
