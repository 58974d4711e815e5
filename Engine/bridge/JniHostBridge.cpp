/*
 * Connects the game to static Java methods through one process-wide JVM. Construction gets the
 * JVM, attaches the thread, pins the host class and registers SendMessageFromHost as its native
 * method; only then is the bridge entered in g_routes. CallStatic goes out through that class with
 * a method id cached per name, while answers come in on whatever thread Java uses, are matched to
 * a bridge by class and are posted to its runtime. g_vmMutex guards the JVM globals and
 * g_routeMutex the route list.
 */
#include "Engine/bridge/JniHostBridge.h"

#include <jni.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "Engine/bridge/Utf16.h"
#include "Engine/core/Log.h"

namespace Engine {

struct JniBridgeState {
  JniBridgeState(Runtime& r, std::string name) : runtime(r), hostClass(std::move(name)) {}
  Runtime& runtime;
  std::string hostClass;
  // Stays null when the constructor gives up early, which Connected() and CallStatic read as
  // having no host.
  jclass cls = nullptr;  // global reference
  bool answers = false;
  // Method ids stay valid as long as their class is loaded, which the global reference in cls
  // ensures.
  std::map<std::string, jmethodID> methods;
  std::set<std::string> reported;  // methods whose absence was already logged
};

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;
constexpr const char* kCallSignature = "(Ljava/lang/String;)V";
constexpr const char* kAnswerSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// ---- the JVM of the process

std::mutex g_vmMutex;
JavaVM* g_vm = nullptr;
std::string g_vmError;  // set once starting the JVM failed: it is not tried again

// Returns the process's JVM: the remembered one, else one already running, else a new one.
// classPath matters only in the last case.
JavaVM* ProcessVm(const std::string& classPath, std::string& error) {
  std::lock_guard lock(g_vmMutex);
  if (g_vm) return g_vm;
  if (!g_vmError.empty()) {
    error = g_vmError;
    return nullptr;
  }
  JavaVM* existing[1];
  jsize count = 0;
  if (JNI_GetCreatedJavaVMs(existing, 1, &count) == JNI_OK && count > 0) return g_vm = existing[0];

  std::string classPathOption = "-Djava.class.path=" + classPath;
  std::string reduceSignals = "-Xrs";  // leave SIGINT/SIGTERM/SIGQUIT to the game
  std::vector<JavaVMOption> options;
  // JavaVMOption holds raw pointers into these two strings, so they must stay alive and unchanged
  // until JNI_CreateJavaVM returns.
  if (!classPath.empty()) options.push_back({classPathOption.data(), nullptr});
  options.push_back({reduceSignals.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = kJniVersion;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  jint rc = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    g_vm = nullptr;
    g_vmError = error = "the JVM did not start (JNI error " + std::to_string(rc) + ")";
    return nullptr;
  }
  return g_vm;
}

// Detaches, at thread exit, a thread that the bridge attached to the JVM.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;

// Gives the calling thread's JNIEnv, attaching the thread if needed. A JNIEnv is valid on its own
// thread only, so it is fetched per use and not stored.
JNIEnv* ThreadEnv() {
  JavaVM* vm;
  {
    std::lock_guard lock(g_vmMutex);
    vm = g_vm;
  }
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (rc == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    // Set only for threads attached here, so the detach at exit leaves alone threads that Java or
    // JNI_CreateJavaVM had already attached.
    t_attached.vm = vm;
  } else if (rc != JNI_OK) {
    return nullptr;
  }
  return env;
}

// ---- text

std::string ToUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

jstring ToJava(JNIEnv* env, const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

// Takes the pending exception and gives its toString(); the exception is cleared.
std::string TakeException(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return {};
  // Cleared first because FindClass and the calls after it may not be made with an exception
  // pending.
  env->ExceptionClear();
  std::string text = "an exception";
  jclass object = env->FindClass("java/lang/Object");
  jmethodID toString = object ? env->GetMethodID(object, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) env->ExceptionClear();
    else if (described) text = ToUtf8(env, described);
  } else {
    env->ExceptionClear();
  }
  return text;
}

// ---- answers

std::mutex g_routeMutex;
std::vector<JniBridgeState*> g_routes;  // bridges that take answers, newest last

void JNICALL SendMessageFromHost(JNIEnv* env, jclass cls, jstring receiver, jstring method, jstring argument) {
  std::string r = ToUtf8(env, receiver), m = ToUtf8(env, method), a = ToUtf8(env, argument);
  std::lock_guard lock(g_routeMutex);
  // Searching from the back lets the newest bridge win when two use the same host class.
  for (auto it = g_routes.rbegin(); it != g_routes.rend(); ++it) {
    if (env->IsSameObject(cls, (*it)->cls)) {
      // Posting happens under g_routeMutex, so the destructor cannot free this bridge's state
      // between the match and the read of runtime.
      PostHostMessage((*it)->runtime, std::move(r), std::move(m), std::move(a));
      return;
    }
  }
  Log::Warning("Host message " + m + " for \"" + r + "\" dropped: the host bridge is closed");
}

std::string SlashedName(std::string name) {
  // FindClass takes slashes: org.unspool.host.AdsMgr becomes org/unspool/host/AdsMgr.
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace

JniHostBridge::JniHostBridge(Runtime& runtime, const HostBridgeSettings& settings)
    : _impl(std::make_unique<JniBridgeState>(runtime, settings.hostClass)) {
  std::string error;
  if (!ProcessVm(settings.classPath, error)) {
    Log::Error("Host bridge: no JVM (" + error + "); host calls are dropped");
    return;
  }
  JNIEnv* env = ThreadEnv();
  if (!env) {
    Log::Error("Host bridge: this thread cannot attach to the JVM; host calls are dropped");
    return;
  }
  jclass local = env->FindClass(SlashedName(settings.hostClass).c_str());
  if (!local) {
    Log::Error("Host bridge: host class " + settings.hostClass + " not found (" + TakeException(env) +
               "); host calls are dropped");
    return;
  }
  // The local reference from FindClass is valid only on this thread and for a limited time; the
  // global one serves later calls and other threads.
  _impl->cls = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);

  JNINativeMethod answer{const_cast<char*>(AnswerMethod), const_cast<char*>(kAnswerSignature),
                         reinterpret_cast<void*>(&SendMessageFromHost)};
  if (env->RegisterNatives(_impl->cls, &answer, 1) != JNI_OK) {
    // The class is kept, so calls to the host still work; only answers are missing.
    TakeException(env);
    Log::Warning("Host bridge: " + settings.hostClass + " declares no native " + AnswerMethod +
                 "(String, String, String); answers from the host cannot arrive");
    return;
  }
  _impl->answers = true;
  std::lock_guard lock(g_routeMutex);
  g_routes.push_back(_impl.get());
}

JniHostBridge::~JniHostBridge() {
  {
    // The route goes first: once it is erased under the lock, no answering thread can reach the
    // state or class reference being released.
    std::lock_guard lock(g_routeMutex);
    std::erase(g_routes, _impl.get());
  }
  if (_impl->cls)
    if (JNIEnv* env = ThreadEnv()) env->DeleteGlobalRef(_impl->cls);
}

bool JniHostBridge::Connected() const { return _impl->cls != nullptr; }
const std::string& JniHostBridge::HostClass() const { return _impl->hostClass; }
bool JniHostBridge::ReceivesAnswers() const { return _impl->answers; }

bool JniHostBridge::CallStatic(const std::string& method, const std::string& argument) {
  JNIEnv* env = _impl->cls ? ThreadEnv() : nullptr;
  if (!env) {
    if (_impl->reported.insert(method).second)
      Log::Warning("Host call " + method + " dropped: no host class " + _impl->hostClass);
    return false;
  }
  // Local references made here are freed on return: the main thread never detaches.
  if (env->PushLocalFrame(16) != JNI_OK) {
    TakeException(env);
    Log::Error("Host call " + method + " failed: out of JVM memory");
    return false;
  }
  jmethodID id = nullptr;
  if (auto it = _impl->methods.find(method); it != _impl->methods.end()) {
    id = it->second;
  } else {
    // A successful lookup is cached; a missing method is looked up again on each call but logged
    // once.
    id = env->GetStaticMethodID(_impl->cls, method.c_str(), kCallSignature);
    if (id) {
      _impl->methods.emplace(method, id);
    } else {
      TakeException(env);
      if (_impl->reported.insert(method).second)
        Log::Error("Host call " + method + " failed: " + _impl->hostClass + " has no static void " + method + "(String)");
      env->PopLocalFrame(nullptr);
      return false;
    }
  }
  env->CallStaticVoidMethod(_impl->cls, id, ToJava(env, argument));
  bool ok = true;
  // A Java exception does not unwind C++ code; it stays pending until TakeException clears it, so
  // it must be checked before further JNI work.
  if (env->ExceptionCheck()) {
    ok = false;
    Log::Error("Host call " + method + " threw " + TakeException(env));
  }
  env->PopLocalFrame(nullptr);
  return ok;
}

}  // namespace Engine
