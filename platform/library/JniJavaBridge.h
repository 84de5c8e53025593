#pragma once
// The Java bridge of the product library, over JNI: static methods of the
// app's classes are found by their name in the app's package, instance
// methods on the objects the Java layer handed over, and the global
// references the native side keeps are deleted through the environment of
// the calling thread (the virtual machine's; a thread it does not know gets
// no environment, and every call then fails as if Java were missing).
// Nothing is cached: each call looks its class and method up again.
#include <string>

#include "network/JavaBridge.h"
#include "platform/jni/JniTypes.h"

class JniJavaBridge final : public JavaBridge {
 public:
  // `packagePath`: the app's package with "/" ("com/ironvale/game");
  // `engineClass`: the engine's activity class, which finishes the activity.
  JniJavaBridge(jni::Vm* vm, std::string packagePath, std::string engineClass);

  std::optional<JavaValue> callStatic(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<JavaValue>& args) override;
  std::optional<JavaValue> callMethod(JavaObjectRef object, const std::string& method, const std::string& signature,
                                      const std::vector<JavaValue>& args) override;
  void deleteGlobalRef(JavaObjectRef object) override;
  // The engine's activity class's static finishActivity()V.
  void finishApplication() override;

  // The environment of this thread; null when there is none.
  jni::Env* env() const;

 private:
  std::optional<JavaValue> callStaticOf(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const std::vector<JavaValue>& args);

  jni::Vm* vm_;
  std::string packagePath_;
  std::string engineClass_;
};

// A Java string as UTF-8 ("" for a null reference); half a surrogate pair
// reads as U+FFFD.
std::string jniUtf8(jni::Env* env, jni::String text);
// A new local Java string of the UTF-8 text (a malformed byte reads as U+FFFD).
jni::String jniString(jni::Env* env, const std::string& text);
