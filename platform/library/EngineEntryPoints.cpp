// The engine's entry points for the activity's Java class EngineNative: the
// folders, the surface (the game's application is made and launched the first
// time) and the frames from its drawing thread; leaving and regaining the
// screen, and touches in surface pixels, from whichever thread Java calls on
// (engine::Activity hands them to the frame thread).
#include "JniExportNames.h"
#include "JniJavaBridge.h"
#include "engine/platform/Activity.h"
#include "guide/GameApplication.h"
#include "platform/jni/JniTypes.h"

namespace {

engine::Application* makeGame() { return (new GameApplication())->asApplication(); }

}  // namespace

// EngineNative.nativeSetPaths(String resourceRoot, String writableFolder)
IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_SET_PATHS(jni::Env* env, jni::Class /*type*/, jni::String resourceRoot,
                                                       jni::String writableFolder) {
  engine::Activity::setPaths(jniUtf8(env, resourceRoot), jniUtf8(env, writableFolder));
}

// EngineNative.nativeSurfaceCreated(int width, int height): false when the game cannot start.
IRONVALE_JNI_EXPORT jni::Boolean IRONVALE_JNI_ENGINE_SURFACE_CREATED(jni::Env* /*env*/, jni::Class /*type*/,
                                                                     jni::Int width, jni::Int height) {
  return engine::Activity::surfaceCreated(width, height, &makeGame) ? jni::kTrue : jni::kFalse;
}

// EngineNative.nativeStepFrame(float seconds)
IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_STEP_FRAME(jni::Env* /*env*/, jni::Class /*type*/, jni::Float seconds) {
  engine::Activity::stepFrame(seconds);
}

IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_PAUSE(jni::Env* /*env*/, jni::Class /*type*/) {
  engine::Activity::pause();
}

IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_RESUME(jni::Env* /*env*/, jni::Class /*type*/) {
  engine::Activity::resume();
}

// EngineNative.nativeTouchBegan / Moved / Ended(int id, float x, float y), nativeTouchCancelled(int id)
IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_TOUCH_BEGAN(jni::Env* /*env*/, jni::Class /*type*/, jni::Int id,
                                                         jni::Float x, jni::Float y) {
  engine::Activity::touchBegan(id, x, y);
}

IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_TOUCH_MOVED(jni::Env* /*env*/, jni::Class /*type*/, jni::Int id,
                                                         jni::Float x, jni::Float y) {
  engine::Activity::touchMoved(id, x, y);
}

IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_TOUCH_ENDED(jni::Env* /*env*/, jni::Class /*type*/, jni::Int id,
                                                         jni::Float x, jni::Float y) {
  engine::Activity::touchEnded(id, x, y);
}

IRONVALE_JNI_EXPORT void IRONVALE_JNI_ENGINE_TOUCH_CANCELLED(jni::Env* /*env*/, jni::Class /*type*/, jni::Int id) {
  engine::Activity::touchCancelled(id);
}
