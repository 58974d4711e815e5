#pragma once
// The bridge to the host application around the game (on a phone: the Java side of the app).
//
// Calls go one way: the game calls a static method of the host class by name with exactly one
// text argument. Answers come back as messages: the host names a receiver (a scene object), a
// method and one text argument. A message may arrive on any thread, even inside the call that
// caused it; it is always handed to the main thread and delivered on a later frame, in the
// deliveries step, to the component on the first live object of that name that implements
// IHostReceiver. A message for a receiver that does not exist is dropped with a warning.
//
// Implementations: JniHostBridge (a JVM in or started by this process) and DesktopHostBridge
// (an in-process stand-in host that needs no JVM). See docs/host-bridge.md.
#include <string>

namespace Engine {

class Runtime;

// Where the host class is found. Read from the environment by FromEnvironment():
//   UNSPOOL_HOST_CLASS       the host class's qualified name (dots or slashes), default below
//   UNSPOOL_HOST_CLASSPATH   the class path of a JVM this process starts (ignored when a JVM is
//                            already running in the process)
struct HostBridgeSettings {
  static constexpr const char* DefaultHostClass = "org.unspool.host.AdsMgr";
  static constexpr const char* HostClassVariable = "UNSPOOL_HOST_CLASS";
  static constexpr const char* ClassPathVariable = "UNSPOOL_HOST_CLASSPATH";

  std::string hostClass = DefaultHostClass;
  std::string classPath;

  static HostBridgeSettings FromEnvironment();
};

// Implemented by the component that takes the host's answers.
class IHostReceiver {
public:
  virtual ~IHostReceiver() = default;
  virtual void OnHostMessage(const std::string& method, const std::string& argument) = 0;
};

class HostBridge {
public:
  virtual ~HostBridge() = default;
  // Whether calls can reach a host at all.
  virtual bool Connected() const = 0;
  // Calls the host's static method `method` with one text argument (UTF-8). Returns whether the
  // method ran and returned normally; every failure (no host, no such method, the method threw)
  // is logged and answered false, never raised.
  virtual bool CallStatic(const std::string& method, const std::string& argument) = 0;
};

// Any thread: queues a host message on `runtime`'s main thread for delivery on a later frame.
// The runtime must outlive every message posted to it.
void PostHostMessage(Runtime& runtime, std::string receiver, std::string method, std::string argument);

}  // namespace Engine
