// The saved sound and music switches decide what the audio manager requests and plays.
#include "AudioFixture.h"

namespace {
using AudioTest::Names;
using Core::Mgr::AudioId;

class AudioSwitchTest : public AudioTest::AudioFixture {};

TEST_F(AudioSwitchTest, EffectsAreSilentAndNotLoadedWhileSfxIsOff) {
  user().SetSfx(false);
  audio->PlayEffect(AudioId::Click, false);
  audio->PlayEffect("3", false);
  audio->PlayEffect(AudioId::Wrong, true);
  audio->PlayAudio(Core::Configs::IGameBundle::SFX, "/Victory.mp3", false, 1);
  audio->playMusic(AudioId::Bgm, true, 1);
  Settle();
  EXPECT_EQ(device->Sounding(), Names{"Bgm(loop)"});
  // Each Decode call raises this count, so 1 also shows that none of the four refused effects
  // reached the decoder.
  EXPECT_EQ(device->decodes, 1);  // only the music was loaded
}

TEST_F(AudioSwitchTest, MusicIsNotRequestedWhileMusicIsOff) {
  user().SetMusic(false);
  audio->playMusic(AudioId::Bgm, true, 1);
  // The button sound depends on the effect switch, which is still on, so it accounts for the one
  // sound and the one decode below.
  audio->ButtonClickEffect();
  Settle();
  EXPECT_EQ(device->Sounding(), Names{"Click"});
  EXPECT_EQ(device->decodes, 1);
}

// What the settings screen does with the music switch: off stops the music, on plays it again
// on the same looping source at volume 0.1.
TEST_F(AudioSwitchTest, MusicSwitchedOffStopsAndSwitchedOnAgainResumesOnTheSameSource) {
  audio->playMusic(AudioId::Bgm, true, 1);
  Settle();
  ASSERT_EQ(device->Sounding(), Names{"Bgm(loop)"});
  // The music was given a fourth source, appended after the three initial ones, so it is the last
  // in the pool.
  Engine::AudioSource* musicSource = audio->audioSources.back();

  user().SetMusic(false);
  audio->stopMusic(AudioId::Bgm);
  EXPECT_TRUE(device->Sounding().empty());
  EXPECT_FALSE(musicSource->isPlaying());

  user().SetMusic(true);
  audio->playMusic(AudioId::Bgm, true, 0.1f);
  Settle();
  EXPECT_EQ(device->Sounding(), Names{"Bgm(loop)"});
  EXPECT_TRUE(musicSource->isPlaying());
  // The stopped first voice is still in the device's map; Last() picks the restarted one, which
  // has the higher id.
  EXPECT_FLOAT_EQ(device->Last()->volume, 0.1f);
  EXPECT_EQ(PoolSize(), 4u);
}

TEST_F(AudioSwitchTest, AClipThatArrivesAfterItsSwitchWentOffIsNotStarted) {
  struct Case {
    const char* name;
    std::function<void(Core::Mgr::AudioMgr&)> request;
    std::function<void(Game::Datas::UserData&)> switchOff;
  };
  const Case cases[] = {
      {"effect", [](auto& a) { a.PlayEffect(AudioId::Victory, false); }, [](auto& u) { u.SetSfx(false); }},
      {"music", [](auto& a) { a.playMusic(AudioId::Bgm, true, 1); }, [](auto& u) { u.SetMusic(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left one switch off and the user data lives on between cases, so both are
    // turned on again.
    user().SetSfx(true);
    user().SetMusic(true);
    c.request(*audio);
    // Falls between the request and the arrival of the clip. A check made only at the request
    // would have passed, so the switch has to be read again on arrival.
    c.switchOff(user());
    Settle();
    EXPECT_TRUE(device->Sounding().empty());
  }
}

TEST_F(AudioSwitchTest, SfxOffEventStopsSoundingEffectsButNotTheMusic) {
  audio->playMusic(AudioId::Bgm, true, 1);
  audio->PlayEffect(AudioId::Victory, false);
  audio->PlayEffect(AudioId::Wrong, true);
  Settle();
  ASSERT_EQ(device->Sounding(), (Names{"Bgm(loop)", "Victory", "Wrong(loop)"}));

  Core::Mgr::UEvent evt;
  // The saved switch is not touched in this test, so the different outcomes come from the event
  // parameter: true stops nothing, false ends Victory and also the looping Wrong.
  evt.eventParams = {true};
  audio->OnChangeIsPlayEffect(evt);
  EXPECT_EQ(device->Sounding().size(), 3u);

  evt.eventParams = {false};
  audio->OnChangeIsPlayEffect(evt);
  EXPECT_EQ(device->Sounding(), Names{"Bgm(loop)"});
}

}  // namespace
