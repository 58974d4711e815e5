// The game's own sound files, decoded the way the game decodes them, and the audio manager
// playing them on the real device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "AudioFixture.h"

namespace {
namespace fs = std::filesystem;
const fs::path kAssets = fs::path(UNSPOOL_SOURCE_DIR) / "assets";

struct Samples {
  std::vector<int16_t> pcm;  // interleaved stereo
  int frequency = 0;
  double Seconds() const { return double(pcm.size()) / 2 / frequency; }
  // Largest magnitude in [from, to) seconds, as a fraction of full scale.
  double Peak(double from, double to) const {
    size_t a = std::min(pcm.size(), size_t(from * frequency) * 2), b = std::min(pcm.size(), size_t(to * frequency) * 2);
    int peak = 0;
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
    return peak / 32768.0;
  }
  // The fundamental frequency of the left channel in [from, to), by autocorrelation over
  // periods of 300 to 1500 Hz: the shortest period whose correlation comes close to the best one
  // (longer periods of two or three cycles correlate about as well).
  double Pitch(double from, double to) const {
    std::vector<double> x;
    for (size_t i = size_t(from * frequency); i < std::min(pcm.size() / 2, size_t(to * frequency)); ++i)
      x.push_back(pcm[2 * i]);
    std::vector<double> r(size_t(frequency / 300) + 2, 0.0);
    for (size_t lag = frequency / 1500; lag < r.size() && lag < x.size(); ++lag) {
      double sum = 0, norm = 0;
      for (size_t i = 0; i + lag < x.size(); ++i) {
        sum += x[i] * x[i + lag];
        norm += x[i] * x[i] + x[i + lag] * x[i + lag];
      }
      r[lag] = norm > 0 ? 2 * sum / norm : 0;
    }
    double best = *std::max_element(r.begin(), r.end());
    for (size_t lag = frequency / 1500 + 1; lag + 1 < r.size(); ++lag)
      if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) return double(frequency) / lag;
    return 0;
  }
};

// Decodes with SDL_mixer into the open mixer's format (16-bit stereo).
Samples Decode(const fs::path& file) {
  Samples s;
  Uint16 format = 0;
  int channels = 0;
  if (!Mix_QuerySpec(&s.frequency, &format, &channels) || format != AUDIO_S16SYS || channels != 2) {
    ADD_FAILURE() << "mixer not open as 16-bit stereo";
    return s;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    ADD_FAILURE() << file << ": " << Mix_GetError();
    return s;
  }
  auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
  s.pcm.assign(begin, begin + chunk->alen / 2);
  Mix_FreeChunk(chunk);
  return s;
}

class GameSoundsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    device = Engine::OpenSdlAudioDevice("dummy", error);
    ASSERT_TRUE(device) << error;
  }
  std::unique_ptr<Engine::AudioDevice> device;
};

TEST_F(GameSoundsTest, EverySoundIsShortEnoughQuietEnoughAndFadesAtBothEnds) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"1", 0.2, 0.5}, {"2", 0.2, 0.5}, {"3", 0.2, 0.5}, {"4", 0.2, 0.5}, {"5", 0.2, 0.5}, {"6", 0.2, 0.5},
      {"7", 0.2, 0.5}, {"Click", 0.03, 0.15}, {"Wrong", 0.15, 0.6}, {"Victory", 0.5, 2.0}, {"Failed", 0.5, 2.0},
      {"Bgm", 8.0, 40.0},
  };
  const double minusOneDbfs = std::pow(10.0, -1.0 / 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Samples s = Decode(kAssets / "SFX" / (std::string(c.name) + ".mp3"));
    ASSERT_FALSE(s.pcm.empty());
    EXPECT_GE(s.Seconds(), c.minSeconds);
    EXPECT_LE(s.Seconds(), c.maxSeconds);
    double peak = s.Peak(0, s.Seconds());
    EXPECT_LT(peak, minusOneDbfs);
    EXPECT_GT(peak, 0.1);  // audible
    // No click: the first and last 2 ms are near silence.
    EXPECT_LT(s.Peak(0, 0.002), 0.02);
    EXPECT_LT(s.Peak(s.Seconds() - 0.002, s.Seconds()), 0.02);
  }
}

TEST_F(GameSoundsTest, TapSoundsRiseInPitch) {
  double previous = 0;
  for (int tap = 1; tap <= 7; ++tap) {
    SCOPED_TRACE(tap);
    Samples s = Decode(kAssets / "SFX" / (std::to_string(tap) + ".mp3"));
    double pitch = s.Pitch(0.03, 0.2);
    // Each step of the pentatonic scale raises the pitch by a whole tone (12 %) or more.
    EXPECT_GT(pitch, previous * 1.08);
    previous = pitch;
    if (tap == 1) {
      EXPECT_NEAR(pitch, 523.25, 15);  // C5
    }
    if (tap == 7) {
      EXPECT_NEAR(pitch, 1174.66, 35);  // D6
    }
  }
}

// The audio manager on the process device (SDL's dummy driver under the tests) with the game's
// own asset root: a tap plays, and the music's length reads back.
class AudioOnRealDeviceTest : public AudioTest::AudioFixture {
protected:
  std::filesystem::path AssetRoot() override { return kAssets; }
  std::shared_ptr<Engine::AudioDevice> ProcessDevice() override {
    Engine::AudioSystem::SetDevice(nullptr);
    return Engine::AudioSystem::Device();
  }
};

TEST_F(AudioOnRealDeviceTest, ATapPlaysAndTheMusicLengthIsRead) {
  EXPECT_EQ(Engine::AudioSystem::Device()->DriverName(), "dummy");
  audio->PlayEffect("3", false);
  Settle();
  EXPECT_TRUE(audio->audioSources[0]->isPlaying());
  std::optional<float> length;
  audio->GetAudioLength(Core::Configs::IGameBundle::SFX, "/Bgm.mp3", [&](float l) { length = l; });
  Settle();
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, 16.0, 0.2);
}

}  // namespace
