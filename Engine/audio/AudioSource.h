#pragma once
// A sound player on a scene object: one main clip (played once or looping) plus any number of
// one-shots layered over it. Stopping, pausing and resuming act on all of them; the sounds stop
// when the component is switched off or destroyed.
#include <memory>
#include <vector>

#include "Engine/audio/AudioDevice.h"
#include "Engine/core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
  // Plays on AudioSystem::Device(), or on `device` when given.
  explicit AudioSource(std::shared_ptr<AudioDevice> device = nullptr);
  // A copy takes the settings (clip, loop, volume) but none of the sounds.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  // The main clip and how it plays; read by Play().
  AudioClipRef clip;
  bool loop = false;
  float volume() const { return _volume; }
  // Also changes the volume of what is playing now (one-shots keep their own scale).
  void SetVolume(float volume);

  // Starts the main clip from the beginning, replacing the main sound (one-shots go on).
  void Play();
  // Plays `oneShot` once at volume() × `volumeScale`, over whatever this source plays.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  // True while the main clip or a one-shot is still sounding; paused sounds count.
  bool isPlaying() const;
  bool isPaused() const;
  // The clips of the one-shots still sounding, oldest first.
  std::vector<AudioClipRef> PlayingOneShots() const;
  AudioDevice& device() const { return *_device; }

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

private:
  struct OneShot {
    VoiceId voice;
    AudioClipRef clip;
    float scale;
  };
  void ForgetFinishedOneShots() const;

  std::shared_ptr<AudioDevice> _device;
  float _volume = 1.0f;
  VoiceId _main = NoVoice;
  mutable std::vector<OneShot> _oneShots;
};

}  // namespace Engine
