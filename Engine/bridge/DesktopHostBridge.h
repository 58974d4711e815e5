#pragma once
// A host that lives in this process: each host method is a handler registered by name. Tools
// and tests use it where no JVM is wanted; its answers travel the same way as a real host's
// (queued for the main thread, delivered on a later frame).
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Engine/bridge/HostBridge.h"

namespace Engine {

class DesktopHostBridge final : public HostBridge {
public:
  // What the host does for one method; it may answer through `host.Answer`.
  using Handler = std::function<void(const std::string& argument, DesktopHostBridge& host)>;

  explicit DesktopHostBridge(Runtime& runtime) : _runtime(runtime) {}

  void Handle(const std::string& method, Handler handler) { _handlers[method] = std::move(handler); }
  // Sends a message back to the game; callable from any thread.
  void Answer(const std::string& receiver, const std::string& method, const std::string& argument);

  bool Connected() const override { return true; }
  // Runs the method's handler. A method without a handler answers false, with one warning per
  // method name.
  bool CallStatic(const std::string& method, const std::string& argument) override;

private:
  Runtime& _runtime;
  std::map<std::string, Handler> _handlers;
  std::set<std::string> _warned;
};

}  // namespace Engine
