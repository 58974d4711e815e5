#pragma once
// The process's audio device: opened on first use with OpenAudioDevice() (so a machine without a
// sound card falls back once, with one log line) and shared by every audio source.
#include <memory>

#include "Engine/audio/AudioDevice.h"

namespace Engine {

class AudioSystem {
public:
  AudioSystem() = delete;

  // The device, opened on the first call.
  static std::shared_ptr<AudioDevice> Device();
  // Replaces the device (tests use their own). Sources keep the device they were made with; none
  // closes the current device once no source holds it, and the next Device() opens a new one.
  static void SetDevice(std::shared_ptr<AudioDevice> device);
};

}  // namespace Engine
