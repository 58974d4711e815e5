#pragma once
// The tests' direct line to the Java stand-in host (tests/bridge/java/UnspoolHost.java), through
// plain JNI and not through the bridge under test: it sets up answers and reads back the calls
// as UTF-8 bytes encoded by Java itself.
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/bridge/HostBridge.h"
#include "Engine/bridge/JniHostBridge.h"

namespace BridgeTest {

inline constexpr const char* kHostClass = "org.unspool.test.UnspoolHost";

// Settings that find the compiled test classes.
inline Engine::HostBridgeSettings HostSettings(const std::string& hostClass = kHostClass) {
  Engine::HostBridgeSettings settings;
  settings.hostClass = hostClass;
  settings.classPath = UNSPOOL_BRIDGE_CLASSES;
  return settings;
}

class JavaHost {
  // Frees the local references made by one control call.
  struct LocalFrame {
    explicit LocalFrame(JNIEnv* env) : env(env) { env->PushLocalFrame(32); }
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    JNIEnv* env;
  };

public:
  // Call after a bridge has started the JVM.
  JavaHost() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count < 1) {
      ADD_FAILURE() << "no JVM";
      return;
    }
    vm->AttachCurrentThread(reinterpret_cast<void**>(&_env), nullptr);
    jclass local = _env->FindClass("org/unspool/test/UnspoolHost");
    if (!local) {
      ADD_FAILURE() << "UnspoolHost not found";
      return;
    }
    _cls = static_cast<jclass>(_env->NewGlobalRef(local));
    _env->DeleteLocalRef(local);
    Static("reset", "()V");
  }
  ~JavaHost() {
    if (_env && _cls) _env->DeleteGlobalRef(_cls);
  }
  JavaHost(const JavaHost&) = delete;
  JavaHost& operator=(const JavaHost&) = delete;

  // After each call of `hostMethod`, the host answers `method(code)` to `receiver`, `times` times.
  void AnswerOn(const std::string& hostMethod, const std::string& method, const std::string& code, int times = 1,
                bool inlineAnswer = false, const std::string& receiver = "AdHandler") {
    LocalFrame frame(_env);
    Static("answerOn", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZ)V", S(hostMethod),
           S(receiver), S(method), S(code), static_cast<jint>(times), static_cast<jboolean>(inlineAnswer));
  }
  void ThrowOn(const std::string& hostMethod) {
    LocalFrame frame(_env);
    Static("throwOn", "(Ljava/lang/String;)V", S(hostMethod));
  }
  // A message from a new Java thread, unasked.
  void Send(const std::string& receiver, const std::string& method, const std::string& argument, int times = 1) {
    LocalFrame frame(_env);
    Static("send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", S(receiver), S(method), S(argument),
           static_cast<jint>(times));
  }
  void AwaitSenders() { Static("awaitSenders", "()V"); }

  // The calls since the last take: "method\targument" each.
  std::vector<std::string> TakeCalls() {
    LocalFrame frame(_env);
    jmethodID id = _env->GetStaticMethodID(_cls, "takeCalls", "()[B");
    auto bytes = static_cast<jbyteArray>(_env->CallStaticObjectMethod(_cls, id));
    std::string text(static_cast<size_t>(_env->GetArrayLength(bytes)), '\0');
    _env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(text.data()));
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
  }

private:
  // A Java string from UTF-8 through Java's own decoder.
  jstring S(const std::string& utf8) {
    jbyteArray bytes = _env->NewByteArray(static_cast<jsize>(utf8.size()));
    _env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<const jbyte*>(utf8.data()));
    jclass stringClass = _env->FindClass("java/lang/String");
    jmethodID ctor = _env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    return static_cast<jstring>(_env->NewObject(stringClass, ctor, bytes, _env->NewStringUTF("UTF-8")));
  }
  template <class... A>
  void Static(const char* name, const char* signature, A... args) {
    if (!_cls) return;
    jmethodID id = _env->GetStaticMethodID(_cls, name, signature);
    ASSERT_NE(id, nullptr) << name;
    _env->CallStaticVoidMethod(_cls, id, args...);
    if (_env->ExceptionCheck()) {
      _env->ExceptionDescribe();
      _env->ExceptionClear();
      ADD_FAILURE() << "UnspoolHost." << name << " threw";
    }
  }

  JNIEnv* _env = nullptr;
  jclass _cls = nullptr;
};

}  // namespace BridgeTest
