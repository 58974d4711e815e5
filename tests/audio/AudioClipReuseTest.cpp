// A sound played again is not decoded again: the audio manager keeps the clips it decoded, and
// every play still sounds, on a source of its own.
#include "AudioFixture.h"

namespace {
using AudioTest::Names;
using Core::Mgr::AudioId;

class AudioClipReuseTest : public AudioTest::AudioFixture {};

TEST_F(AudioClipReuseTest, EachSoundIsDecodedOnceHoweverOftenItPlays) {
  const AudioId played[] = {AudioId::Click, AudioId::Click, AudioId::Wrong, AudioId::Click, AudioId::Wrong};
  size_t sounded = 0;
  for (AudioId id : played) {
    audio->PlayEffect(id, false);
    Settle();
    sounded += device->Sounding().size();
    device->FinishOneShots();
  }
  EXPECT_EQ(sounded, std::size(played)) << "every play sounds";
  EXPECT_EQ(device->decodes, 2) << "Click and Wrong, once each";
  EXPECT_EQ(device->voices.size(), std::size(played));
}

}  // namespace
