/*
 * Chooses the bridge class by preprocessor, using one test for both include and construction, so
 * the other bridge's header is not needed.
 */
#include "Engine/bridge/BuildHostBridge.h"

#if defined(__EMSCRIPTEN__)
#include "Engine/platform/web/WebHostBridge.h"
#else
#include "Engine/bridge/JniHostBridge.h"
#endif

namespace Engine {

std::unique_ptr<HostBridge> OpenBuildHostBridge(Runtime& runtime) {
#if defined(__EMSCRIPTEN__)
  return std::make_unique<WebHostBridge>(runtime);
#else
  return std::make_unique<JniHostBridge>(runtime);
#endif
}

}  // namespace Engine
