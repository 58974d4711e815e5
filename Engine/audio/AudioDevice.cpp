/*
 * Derives clip names from file paths and picks the audio output, stepping down from the default
 * driver to the dummy driver to the silent device. The caller therefore gets a device even when
 * both attempts fail.
 */
#include "Engine/audio/AudioDevice.h"

#include "Engine/core/Log.h"

namespace Engine {

std::string ClipNameFromPath(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  // Only the last extension is cut, so "a.b.mp3" gives "a.b"; a name whose only dot comes first,
  // such as ".mp3", stays whole.
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::unique_ptr<AudioDevice> OpenAudioDevice(const AudioDriverAttempt& attempt) {
  std::string firstError;
  if (auto device = attempt(nullptr, firstError)) {
    Log::Info("Audio: playing on the \"" + device->DriverName() + "\" driver");
    return device;
  }
  std::string dummyError;
  if (auto device = attempt("dummy", dummyError)) {
    Log::Warning("Audio: no audio device (" + firstError + "); sounds play silently on the dummy driver");
    return device;
  }
  Log::Warning("Audio: no audio device (" + firstError + ") and no dummy driver (" + dummyError +
               "); sound is off for this run");
  return MakeSilentAudioDevice();
}

}  // namespace Engine
