/*
 * Carries string messages between the game and the script of the page around it; builds for other
 * platforms compile it to nothing. Outgoing calls run synchronously through CallPageHost, whose
 * status code CallStatic turns into a bool and a log line. Incoming answers enter through
 * unspool_host_answer, which posts them to the runtime held in g_answers.
 */
#if defined(__EMSCRIPTEN__)
#include "Engine/platform/web/WebHostBridge.h"

#include <emscripten/emscripten.h>

#include "Engine/core/Log.h"

namespace Engine {
namespace {

// Not owned; null while no bridge takes answers.
Runtime* g_answers = nullptr;

// 0: called; 1: no host object; 2: no such method; 3: the method threw (its text in the console).
EM_JS(int, CallPageHost, (const char* method, const char* argument), {
  var host = (typeof window !== 'undefined') ? window.unspoolHost : undefined;
  if (!host) return 1;
  var name = UTF8ToString(method);
  if (typeof host[name] !== 'function') return 2;
  try {
    host[name](UTF8ToString(argument));
  } catch (e) {
    // Caught here so that a script error becomes status 3 instead of unwinding into the game's
    // code.
    console.warn('unspoolHost.' + name + ' threw: ' + e);
    return 3;
  }
  return 0;
});

EM_JS(int, PageHasHost, (), { return (typeof window !== 'undefined' && window.unspoolHost) ? 1 : 0; });

}  // namespace

WebHostBridge::WebHostBridge(Runtime& runtime) : _runtime(runtime) { g_answers = &runtime; }

WebHostBridge::~WebHostBridge() {
  // Left alone when a later bridge has pointed it at another runtime.
  if (g_answers == &_runtime) g_answers = nullptr;
}

bool WebHostBridge::Connected() const { return PageHasHost() != 0; }

bool WebHostBridge::CallStatic(const std::string& method, const std::string& argument) {
  switch (CallPageHost(method.c_str(), argument.c_str())) {
    case 0: return true;
    case 1: Log::Warning("Web host: the page has no host object; " + method + " not sent"); return false;
    case 2: Log::Warning("Web host: the host object has no method " + method); return false;
    default: Log::Warning("Web host: " + method + " failed on the page"); return false;
  }
}

}  // namespace Engine

// The page's way back into the game (see WebHostBridge.h).
extern "C" EMSCRIPTEN_KEEPALIVE void unspool_host_answer(const char* receiver, const char* method, const char* argument) {
  // The page may call at any time, so also before a bridge exists or after it is gone.
  if (!Engine::g_answers) {
    Engine::Log::Warning("Web host: an answer arrived with no game to take it");
    return;
  }
  Engine::PostHostMessage(*Engine::g_answers, receiver ? receiver : "", method ? method : "", argument ? argument : "");
}
#endif
