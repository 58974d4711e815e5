#pragma once
// The host bridge over JNI. At construction it attaches to the JVM already running in this
// process (on a phone: the app's own) or starts one with the configured class path, opens the
// host class by its qualified name, and registers the native answer entry on that class:
//
//   package org.unspool.host;            // the class name is a setting (HostBridgeSettings)
//   public final class AdsMgr {
//     public static void ShowRewardVideo(String arg) { ... }   // one per host method
//     public static native void sendMessage(String receiver, String method, String argument);
//   }
//
// Calls: CallStatic("ShowRewardVideo", "") calls the static void method of that name taking one
// String. Text crosses as real UTF-16 in both directions (not JNI's modified UTF-8), so NUL and
// characters beyond U+FFFF arrive intact. A Java exception thrown by the host method is caught,
// logged with its text, and the call answers false.
//
// Answers: the host calls sendMessage from any Java thread; the message is queued for the main
// thread of the runtime given here and delivered on a later frame (see HostBridge.h).
//
// Use from the main thread. The runtime must outlive the bridge. The JVM, once started, lives
// until the process ends (a JVM cannot be started twice in one process).
#include <memory>
#include <string>

#include "Engine/bridge/HostBridge.h"

namespace Engine {

struct JniBridgeState;

class JniHostBridge final : public HostBridge {
public:
  static constexpr const char* AnswerMethod = "sendMessage";

  explicit JniHostBridge(Runtime& runtime, const HostBridgeSettings& settings = HostBridgeSettings::FromEnvironment());
  ~JniHostBridge() override;
  JniHostBridge(const JniHostBridge&) = delete;
  JniHostBridge& operator=(const JniHostBridge&) = delete;

  // The host class was found.
  bool Connected() const override;
  bool CallStatic(const std::string& method, const std::string& argument) override;

  const std::string& HostClass() const;
  // The host class declares the native sendMessage, so answers can arrive.
  bool ReceivesAnswers() const;

private:
  std::unique_ptr<JniBridgeState> _impl;
};

}  // namespace Engine
