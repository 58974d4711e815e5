/*
 * Plays sounds on a shared AudioDevice as one main voice plus a list of overlapping one-shot
 * voices. Volume, pause and stop act on both, while Play restarts just the main voice. Voices end
 * on the device without notice, so finished one-shots are pruned before the list is queried or
 * extended.
 */
#include "Engine/audio/AudioSource.h"

#include <algorithm>

#include "Engine/audio/AudioSystem.h"

namespace Engine {

AudioSource::AudioSource(std::shared_ptr<AudioDevice> device)
    : _device(device ? std::move(device) : AudioSystem::Device()) {}

// A copy shares the clip, device and settings but takes over none of the playing voices, so
// stopping or destroying it leaves the original's sounds running.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), _device(other._device), _volume(other._volume) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  _device->SetVolume(_main, _volume);
  // Each shot keeps the scale it was started with: at volume 0.5, a shot of scale 0.5 plays at
  // 0.25.
  for (auto& shot : _oneShots) _device->SetVolume(shot.voice, _volume * shot.scale);
}

void AudioSource::Play() {
  // The old voice stops first, even when there is no clip to replace it.
  _device->Stop(_main);
  _main = clip ? _device->Play(clip, loop, _volume) : NoVoice;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot) return;
  ForgetFinishedOneShots();
  float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  VoiceId voice = _device->Play(oneShot, false, _volume * scale);
  if (voice != NoVoice) _oneShots.push_back({voice, oneShot, scale});
}

void AudioSource::Stop() {
  _device->Stop(_main);
  _main = NoVoice;
  for (auto& shot : _oneShots) _device->Stop(shot.voice);
  _oneShots.clear();
}

void AudioSource::Pause() {
  _device->Pause(_main);
  for (auto& shot : _oneShots) _device->Pause(shot.voice);
}

void AudioSource::UnPause() {
  _device->Resume(_main);
  for (auto& shot : _oneShots) _device->Resume(shot.voice);
}

// Also true while paused, since a paused voice still counts as active on the device.
bool AudioSource::isPlaying() const {
  ForgetFinishedOneShots();
  return _device->IsActive(_main) || !_oneShots.empty();
}

bool AudioSource::isPaused() const {
  ForgetFinishedOneShots();
  if (_device->IsPaused(_main)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [this](const OneShot& shot) { return _device->IsPaused(shot.voice); });
}

std::vector<AudioClipRef> AudioSource::PlayingOneShots() const {
  ForgetFinishedOneShots();
  std::vector<AudioClipRef> clips;
  for (auto& shot : _oneShots) clips.push_back(shot.clip);
  return clips;
}

// Const because the queries call it, which requires _oneShots to be mutable. Paused shots are
// still active and so stay listed, ready for UnPause.
void AudioSource::ForgetFinishedOneShots() const {
  std::erase_if(_oneShots, [this](const OneShot& shot) { return !_device->IsActive(shot.voice); });
}

}  // namespace Engine
