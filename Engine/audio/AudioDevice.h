#pragma once
// The audio output the engine plays on. A device decodes sound files into clips and plays clips
// on voices; each voice is one playing sound with its own volume, loop flag and pause state.
// Call everything from the main thread.
//
// OpenAudioDevice() gives the best device this machine has:
//   1. SDL2_mixer on the default driver;
//   2. when that cannot open (no sound card, as on CI machines): the audio subsystem is shut down,
//      the driver is set to SDL's "dummy" driver, and the mixer is initialised and opened again:
//      sounds decode and play with real timing but are not heard;
//   3. when even that fails: a silent device that accepts every sound (length 0) and plays nothing.
// Falling back writes exactly one warning line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// A decoded sound. Clips are immutable and shared; a device only plays clips it decoded itself.
class AudioClip {
public:
  AudioClip(std::string name, double length) : _name(std::move(name)), _length(length) {}
  virtual ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The clip's name: its file name without folder and extension ("Bgm" for "SFX/Bgm.mp3").
  const std::string& name() const { return _name; }
  // Length in seconds (0 on the silent device, which does not decode).
  double length() const { return _length; }

private:
  std::string _name;
  double _length;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

// One started sound. 0 is never a voice.
using VoiceId = uint64_t;
inline constexpr VoiceId NoVoice = 0;

class AudioDevice {
public:
  virtual ~AudioDevice() = default;

  // The driver in use ("alsa", "pulseaudio", "dummy"), or "silent".
  virtual std::string DriverName() const = 0;
  // Decodes a sound file (mp3, ogg or wav) held in `bytes`. None, with `error` set, when the bytes
  // are not a sound this device can read.
  virtual AudioClipRef Decode(const std::string& name, const std::string& bytes, std::string& error) = 0;
  // Starts `clip` at `volume` (0..1), once or looping until stopped. NoVoice when it cannot play.
  virtual VoiceId Play(const AudioClipRef& clip, bool loop, float volume) = 0;
  // Voice controls; a voice that has finished or was stopped is ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // True from Play until the voice ends or is stopped; a paused voice is still active.
  virtual bool IsActive(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
};

// The clip name for a file path: "SFX/Bgm.mp3" -> "Bgm", "/3.mp3" -> "3".
std::string ClipNameFromPath(const std::string& path);

// One way of opening a device: with `driver` (none: SDL's default choice) or an error text.
using AudioDriverAttempt = std::function<std::unique_ptr<AudioDevice>(const char* driver, std::string& error)>;

// Opens SDL2_mixer on `driver` (none: the default driver). None, with `error`, when it fails; a
// failed attempt leaves the audio subsystem shut down again. One SDL device is open at a time;
// its clips keep the mixer open until the last of them is gone.
std::unique_ptr<AudioDevice> OpenSdlAudioDevice(const char* driver, std::string& error);

// A device that accepts every sound as a clip of length 0 and plays nothing.
std::unique_ptr<AudioDevice> MakeSilentAudioDevice();

// The default driver, then the dummy driver, then the silent device (see the top of this file).
std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDriverAttempt& attempt = OpenSdlAudioDevice);

}  // namespace Engine
