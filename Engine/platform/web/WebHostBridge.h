#pragma once
// The host bridge of the browser build: the page's host object `window.unspoolHost` (web/host.js
// defines the default one) has one method per host method, named as on the Android host class,
// each taking one string. The page answers with
//   Module.ccall('unspool_host_answer', null, ['string','string','string'], [receiver, method, argument])
// at any time, even inside the call; the answer is queued for the main thread and delivered on a
// later frame, as the Android host's (HostBridge.h).
#include "Engine/bridge/HostBridge.h"

namespace Engine {

class WebHostBridge final : public HostBridge {
public:
  // Answers go to `runtime` while this bridge lives; the last bridge made takes them.
  explicit WebHostBridge(Runtime& runtime);
  ~WebHostBridge() override;
  WebHostBridge(const WebHostBridge&) = delete;
  WebHostBridge& operator=(const WebHostBridge&) = delete;

  // The page has a host object.
  bool Connected() const override;
  // False, with the reason logged, when there is no host object, no such method, or it threw.
  bool CallStatic(const std::string& method, const std::string& argument) override;

private:
  Runtime& _runtime;
};

}  // namespace Engine
