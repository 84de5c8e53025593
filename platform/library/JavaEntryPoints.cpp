// The product library's entry points for the app's Java layer: the loader's
// JNI_OnLoad, which installs the Java bridge over the virtual machine, and the
// two native methods of JNICallManagerJ. Java may call those from any of its
// threads (an SDK's callback, the UI thread): the texts are read and the
// object's global reference made at once, on the calling thread, and what
// they hand over reaches the game on its main thread, through the director's
// main-thread queue, in the next frame.
#include "JniExportNames.h"
#include "JniJavaBridge.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "network/JNICallManager.h"
#include "platform/jni/JniTypes.h"

namespace {

void onMainThread(std::function<void()> work) {
  engine::Director::getInstance()->getMainThreadQueue()->post(std::move(work));
}

}  // namespace

IRONVALE_JNI_EXPORT jni::Int JNI_OnLoad(jni::Vm* vm, void* /*reserved*/) {
  // Loading comes before the engine runs at all, so the bridge is in place
  // before anything can call Java.
  static JniJavaBridge bridge(vm, IRONVALE_JAVA_PACKAGE_PATH, IRONVALE_ENGINE_JAVA_CLASS_PATH);
  JavaBridge::install(&bridge);
  return jni::kVersion1_6;
}

// JNICallManagerJ.saveJObjectToNative(String name, Object object)
IRONVALE_JNI_EXPORT void IRONVALE_JNI_SAVE_JOBJECT_TO_NATIVE(jni::Env* env, jni::Class /*type*/, jni::String name,
                                                             jni::Object object) {
  std::string key = jniUtf8(env, name);
  const jni::Object global = object ? jni::function<jni::NewGlobalRefFn>(env, jni::kNewGlobalRef)(env, object)
                                    : nullptr;
  const auto reference = static_cast<JavaObjectRef>(reinterpret_cast<uintptr_t>(global));
  onMainThread([key = std::move(key), reference] { JNICallManagerJ_saveJObjectToNative(key, reference); });
}

// JNICallManagerJ.sendToNative(String name, String argument)
IRONVALE_JNI_EXPORT void IRONVALE_JNI_SEND_TO_NATIVE(jni::Env* env, jni::Class /*type*/, jni::String name,
                                                     jni::String argument) {
  std::string handler = jniUtf8(env, name);
  std::string text = jniUtf8(env, argument);
  onMainThread([handler = std::move(handler), text = std::move(text)] { JNICallManagerJ_sendToNative(handler, text); });
}
