// SDL2_mixer behind AudioDevice. Every clip is decoded whole into a Mix_Chunk and every voice is a
// mixer channel; the channel count grows when all channels are busy. A voice id names one play on
// one channel, so a stale id never touches a later sound that reuses the channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "Engine/audio/AudioDevice.h"
#include "Engine/core/Log.h"

namespace Engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kInitialMixChannels = 16;

// One open of the process's mixer: audio subsystem, decoders and output. Devices and the clips
// they decoded share it, so chunks are always freed before the mixer closes.
class MixerOpen {
public:
  static std::shared_ptr<MixerOpen> Open(const char* driver, std::string& error) {
    // The hint is only read while the subsystem starts; it is reset at once so that a later open
    // starts from the default driver again.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // The decoders stay loaded for the whole process (Mix_Quit would unload them under any other
    // open that is still alive); repeating Mix_Init is harmless.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    auto open = std::shared_ptr<MixerOpen>(new MixerOpen());
    Mix_QuerySpec(&open->frequency, &open->format, &open->channels);
    const char* name = SDL_GetCurrentAudioDriver();
    open->driver = name ? name : "?";
    return open;
  }
  ~MixerOpen() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  MixerOpen(const MixerOpen&) = delete;
  MixerOpen& operator=(const MixerOpen&) = delete;

  // Output format, for clip lengths.
  int frequency = kFrequency;
  Uint16 format = AUDIO_S16SYS;
  int channels = kChannels;
  std::string driver;

private:
  MixerOpen() = default;
};

class SdlClip final : public AudioClip {
public:
  SdlClip(std::string name, double length, Mix_Chunk* chunk, std::shared_ptr<MixerOpen> mixer)
      : AudioClip(std::move(name), length), _chunk(chunk), _mixer(std::move(mixer)) {}
  ~SdlClip() override { Mix_FreeChunk(_chunk); }  // halts any channel still playing it
  Mix_Chunk* chunk() const { return _chunk; }

private:
  Mix_Chunk* _chunk;
  std::shared_ptr<MixerOpen> _mixer;
};

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Mixer channels belong to one device at a time.
bool g_deviceOpen = false;

class SdlAudioDevice final : public AudioDevice {
public:
  explicit SdlAudioDevice(std::shared_ptr<MixerOpen> mixer) : _mixer(std::move(mixer)) {
    g_deviceOpen = true;
    Mix_HaltChannel(-1);
    _slots.resize(Mix_AllocateChannels(kInitialMixChannels));
  }
  ~SdlAudioDevice() override {
    Mix_HaltChannel(-1);
    g_deviceOpen = false;
  }

  std::string DriverName() const override { return _mixer->driver; }

  AudioClipRef Decode(const std::string& name, const std::string& bytes, std::string& error) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      error = Mix_GetError();
      return nullptr;
    }
    const double bytesPerSecond =
        double(_mixer->frequency) * _mixer->channels * (SDL_AUDIO_BITSIZE(_mixer->format) / 8);
    return std::make_shared<const SdlClip>(name, chunk->alen / bytesPerSecond, chunk, _mixer);
  }

  VoiceId Play(const AudioClipRef& clip, bool loop, float volume) override {
    auto* sdlClip = dynamic_cast<const SdlClip*>(clip.get());
    if (!sdlClip) return NoVoice;
    int ch = FreeChannel();
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, sdlClip->chunk(), loop ? -1 : 0) < 0) {
      Log::Warning("Audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
      return NoVoice;
    }
    Release(ch);
    VoiceId voice = _nextVoice++;
    _slots[ch] = {voice, clip};
    _channelOf[voice] = ch;
    return voice;
  }

  void Stop(VoiceId voice) override {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    Release(ch);
  }
  void Pause(VoiceId voice) override {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    // SDL_mixer stores the pause time in milliseconds since SDL started and reads 0 as "not
    // paused", so a pause within the first millisecond would be lost.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(ch);
  }
  void Resume(VoiceId voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
  }
  bool IsActive(VoiceId voice) const override {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
  }
  bool IsPaused(VoiceId voice) const override {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0 && Mix_Paused(ch) != 0;
  }

private:
  struct Slot {
    VoiceId voice = NoVoice;
    AudioClipRef clip;  // kept while the channel may still play it
  };

  int ChannelOf(VoiceId voice) const {
    auto it = _channelOf.find(voice);
    return it == _channelOf.end() ? -1 : it->second;
  }
  // A channel that plays nothing (a paused channel still counts as playing); grows the mixer
  // when every channel is busy.
  int FreeChannel() {
    for (size_t ch = 0; ch < _slots.size(); ++ch)
      if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    int first = static_cast<int>(_slots.size());
    _slots.resize(Mix_AllocateChannels(first * 2));
    return first;
  }
  void Release(int ch) {
    if (_slots[ch].voice != NoVoice) _channelOf.erase(_slots[ch].voice);
    _slots[ch] = {};
  }

  std::shared_ptr<MixerOpen> _mixer;
  std::vector<Slot> _slots;  // one per mixer channel
  std::unordered_map<VoiceId, int> _channelOf;
  VoiceId _nextVoice = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const char* driver, std::string& error) {
  if (g_deviceOpen) {
    error = "the audio device is already open";
    return nullptr;
  }
  auto mixer = MixerOpen::Open(driver, error);
  if (!mixer) return nullptr;
  return std::make_unique<SdlAudioDevice>(std::move(mixer));
}

}  // namespace Engine
