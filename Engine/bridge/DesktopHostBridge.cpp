/*
 * Runs handlers synchronously on the caller's thread, while answers go through PostHostMessage and
 * so arrive later.
 */
#include "Engine/bridge/DesktopHostBridge.h"

#include "Engine/core/Log.h"

namespace Engine {

void DesktopHostBridge::Answer(const std::string& receiver, const std::string& method, const std::string& argument) {
  PostHostMessage(_runtime, receiver, method, argument);
}

bool DesktopHostBridge::CallStatic(const std::string& method, const std::string& argument) {
  auto it = _handlers.find(method);
  if (it == _handlers.end()) {
    if (_warned.insert(method).second) Log::Warning("Desktop host: no handler for " + method);
    return false;
  }
  // Assigning to the map entry during the call would destroy the running std::function; this copy
  // survives.
  Handler handler = it->second;  // the handler may replace itself
  handler(argument, *this);
  return true;
}

}  // namespace Engine
