/*
 * Keeps one audio device in a mutex-guarded global and opens it lazily; callers share ownership,
 * so SetDevice never invalidates a device already handed out.
 */
#include "Engine/audio/AudioSystem.h"

#include <mutex>

namespace Engine {
namespace {
std::mutex g_mutex;
std::shared_ptr<AudioDevice> g_device;
}  // namespace

std::shared_ptr<AudioDevice> AudioSystem::Device() {
  std::lock_guard lock(g_mutex);
  if (!g_device) g_device = OpenAudioDevice();
  return g_device;
}

void AudioSystem::SetDevice(std::shared_ptr<AudioDevice> device) {
  std::lock_guard lock(g_mutex);
  g_device = std::move(device);
}

}  // namespace Engine
