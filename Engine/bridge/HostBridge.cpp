/*
 * Reads the host settings from the environment and carries host messages into the scene:
 * PostHostMessage queues a closure on the main thread, and Deliver looks up the receiver only when
 * that closure runs.
 */
#include "Engine/bridge/HostBridge.h"

#include <cstdlib>

#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"

namespace Engine {

HostBridgeSettings HostBridgeSettings::FromEnvironment() {
  HostBridgeSettings settings;
  // A variable that is set but empty counts as unset, so the default stays.
  if (const char* name = std::getenv(HostClassVariable); name && *name) settings.hostClass = name;
  if (const char* path = std::getenv(ClassPathVariable); path && *path) settings.classPath = path;
  return settings;
}

namespace {
void Deliver(Runtime& runtime, const std::string& receiver, const std::string& method, const std::string& argument) {
  SceneObject* object = runtime.FindObject(receiver);
  IHostReceiver* target = object ? object->GetComponent<IHostReceiver>() : nullptr;
  if (!target) {
    Log::Warning("Host message " + method + " for \"" + receiver + "\" dropped: no such receiver");
    return;
  }
  target->OnHostMessage(method, argument);
}
}  // namespace

void PostHostMessage(Runtime& runtime, std::string receiver, std::string method, std::string argument) {
  // The closure owns its strings, but holds runtime by reference only.
  runtime.mainThread().Post([&runtime, receiver = std::move(receiver), method = std::move(method),
                             argument = std::move(argument)] { Deliver(runtime, receiver, method, argument); });
}

}  // namespace Engine
