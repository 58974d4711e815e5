// The last resort when not even SDL's dummy driver opens: every sound becomes a clip of length 0
// and nothing ever plays, so the game runs on unchanged.
#include "Engine/audio/AudioDevice.h"

namespace Engine {
namespace {

class SilentAudioDevice final : public AudioDevice {
public:
  std::string DriverName() const override { return "silent"; }
  AudioClipRef Decode(const std::string& name, const std::string&, std::string&) override {
    return std::make_shared<const AudioClip>(name, 0.0);
  }
  VoiceId Play(const AudioClipRef&, bool, float) override { return NoVoice; }
  void Stop(VoiceId) override {}
  void Pause(VoiceId) override {}
  void Resume(VoiceId) override {}
  void SetVolume(VoiceId, float) override {}
  bool IsActive(VoiceId) const override { return false; }
  bool IsPaused(VoiceId) const override { return false; }
};

}  // namespace

std::unique_ptr<AudioDevice> MakeSilentAudioDevice() { return std::make_unique<SilentAudioDevice>(); }

}  // namespace Engine
