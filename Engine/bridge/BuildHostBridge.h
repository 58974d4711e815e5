#pragma once
// The host bridge of the build being compiled: over JNI to the Java host class of a phone app,
// or to the page's host object in a browser build. Desktop programs have no host application
// around them and use a stand-in platform instead (kBuildHasHost is false there).
#include <memory>

#include "Engine/bridge/HostBridge.h"

namespace Engine {

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
inline constexpr bool kBuildHasHost = true;
#else
inline constexpr bool kBuildHasHost = false;
#endif

// Opens this build's bridge: JniHostBridge with the settings from the environment, or in a
// browser build WebHostBridge. The runtime must outlive the bridge.
std::unique_ptr<HostBridge> OpenBuildHostBridge(Runtime& runtime);

}  // namespace Engine
