/*
 * Calls Java methods for native code through JNI function tables and turns texts between Java's
 * UTF-16 and UTF-8. A call fetches the calling thread's environment, reads the return kind from
 * the signature, resolves class and method, converts the arguments, invokes, and frees the local
 * references it made. An empty optional means the call gave no result: no environment, no such
 * class or method, an unsupported return type or a thrown exception. Java exceptions met in lookup
 * or in the call are cleared here and reach the caller only as that empty optional.
 */
#include "JniJavaBridge.h"

#include <cstdint>
#include <variant>

#include "engine/base/Log.h"
#include "engine/label/TextCodec.h"

namespace {

constexpr const char* kTag = "JniJavaBridge";

// What a method returns, from the end of its JNI signature.
enum class Returns { kVoid, kInt, kBoolean, kLong, kString, kUnsupported };

// Takes what follows the last ")": "(I)Z" has it at index 2, so "Z" is left and the kind is
// kBoolean. Float, array and other object results are kUnsupported, which makes both call paths
// stop before they look up the method.
Returns returnsOf(const std::string& signature) {
  const size_t close = signature.rfind(')');
  if (close == std::string::npos) return Returns::kUnsupported;
  const std::string result = signature.substr(close + 1);
  if (result == "V") return Returns::kVoid;
  if (result == "I") return Returns::kInt;
  if (result == "Z") return Returns::kBoolean;
  if (result == "J") return Returns::kLong;
  if (result == "Ljava/lang/String;") return Returns::kString;
  return Returns::kUnsupported;
}

// Undoes the cast made when the Java layer hands an object over: the number is the global
// reference's pointer value.
jni::Object asObject(JavaObjectRef reference) {
  return reinterpret_cast<jni::Object>(static_cast<uintptr_t>(reference));
}

void deleteLocal(jni::Env* env, jni::Object reference) {
  if (reference) jni::function<jni::DeleteRefFn>(env, jni::kDeleteLocalRef)(env, reference);
}

// A pending Java exception is cleared; true when there was one.
bool clearedException(jni::Env* env) {
  if (!jni::function<jni::ExceptionCheckFn>(env, jni::kExceptionCheck)(env)) return false;
  jni::function<jni::ExceptionClearFn>(env, jni::kExceptionClear)(env);
  return true;
}

// The arguments as JNI values; strings and arrays become local references,
// deleted with the arguments.
class Arguments {
 public:
  // The virtual machine reads each union by the signature, not by a tag, so the alternative a
  // caller passes must match it: int32_t for "I", int64_t for "J", bool for "Z".
  Arguments(jni::Env* env, const std::vector<JavaValue>& args) : env_(env) {
    values_.reserve(args.size());
    for (const JavaValue& arg : args) {
      jni::Value value{};
      if (const auto* number = std::get_if<int32_t>(&arg)) {
        value.i = *number;
      } else if (const auto* flag = std::get_if<bool>(&arg)) {
        value.z = *flag ? jni::kTrue : jni::kFalse;
      } else if (const auto* wide = std::get_if<int64_t>(&arg)) {
        value.j = *wide;
      } else if (const auto* text = std::get_if<std::string>(&arg)) {
        value.l = jniString(env, *text);
        locals_.push_back(value.l);
      } else if (const auto* array = std::get_if<std::vector<int64_t>>(&arg)) {
        const auto size = static_cast<jni::Size>(array->size());
        value.l = jni::function<jni::NewLongArrayFn>(env, jni::kNewLongArray)(env, size);
        if (value.l) {
          // Copies the elements into the Java array, so the vector is not needed by Java
          // afterwards.
          jni::function<jni::SetLongArrayRegionFn>(env, jni::kSetLongArrayRegion)(env, value.l, 0, size,
                                                                                  array->data());
        }
        // A null from a failed creation may be stored too; deleteLocal skips it.
        locals_.push_back(value.l);
      }
      values_.push_back(value);
    }
  }
  // Local references otherwise live until the thread returns to Java, so many calls within one
  // frame would pile them up.
  ~Arguments() {
    for (jni::Object local : locals_) deleteLocal(env_, local);
  }
  // A copy would delete the same local references a second time.
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  const jni::Value* data() const { return values_.empty() ? nullptr : values_.data(); }

 private:
  jni::Env* env_;
  std::vector<jni::Value> values_;
  std::vector<jni::Object> locals_;
};

// Calls the method on the object (or, with `isStatic`, on the class) and reads the result.
std::optional<JavaValue> invoke(jni::Env* env, jni::Object target, jni::MethodId method, Returns returns,
                                const jni::Value* args, bool isStatic) {
  std::optional<JavaValue> result;
  switch (returns) {
    case Returns::kVoid:
      jni::function<jni::CallVoidMethodAFn>(env, isStatic ? jni::kCallStaticVoidMethodA : jni::kCallVoidMethodA)(
          env, target, method, args);
      // An engaged optional with a default value, so that a void call that succeeded differs from
      // a failed one.
      result = JavaValue{};
      break;
    case Returns::kInt:
      result = jni::function<jni::CallIntMethodAFn>(env, isStatic ? jni::kCallStaticIntMethodA : jni::kCallIntMethodA)(
          env, target, method, args);
      break;
    case Returns::kBoolean:
      result = jni::function<jni::CallBooleanMethodAFn>(
                   env, isStatic ? jni::kCallStaticBooleanMethodA : jni::kCallBooleanMethodA)(env, target, method,
                                                                                             args) != jni::kFalse;
      break;
    case Returns::kLong:
      result = static_cast<int64_t>(jni::function<jni::CallLongMethodAFn>(
          env, isStatic ? jni::kCallStaticLongMethodA : jni::kCallLongMethodA)(env, target, method, args));
      break;
    case Returns::kString: {
      const jni::String text = jni::function<jni::CallObjectMethodAFn>(
          env, isStatic ? jni::kCallStaticObjectMethodA : jni::kCallObjectMethodA)(env, target, method, args);
      // The exception is checked before the text is read, because reading makes further JNI calls,
      // which are not allowed while one is pending. A null string from Java gives "", not an empty
      // optional.
      if (!clearedException(env)) result = jniUtf8(env, text);
      deleteLocal(env, text);
      return result;
    }
    case Returns::kUnsupported:
      return std::nullopt;
  }
  // After a throw the returned number means nothing, so it is dropped.
  if (clearedException(env)) return std::nullopt;
  return result;
}

}  // namespace

std::string jniUtf8(jni::Env* env, jni::String text) {
  if (!text) return {};
  const jni::Size length = jni::function<jni::GetStringLengthFn>(env, jni::kGetStringLength)(env, text);
  // The units are not promised to end in a zero, hence the separate length; they stay borrowed
  // until the release below.
  const jni::Char* units = jni::function<jni::GetStringCharsFn>(env, jni::kGetStringChars)(env, text, nullptr);
  if (!units) return {};
  std::u32string codePoints;
  codePoints.reserve(static_cast<size_t>(length));
  for (jni::Size i = 0; i < length; ++i) {
    const char32_t unit = units[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    // Zero at the end of the text is no low half, so a high half in last place becomes U+FFFD.
    const char32_t next = i + 1 < length ? units[i + 1] : 0;
    if (high && next >= 0xDC00 && next <= 0xDFFF) {
      // Joins the halves: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step
      // of i then skips the low half.
      codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      codePoints.push_back(0xFFFD);  // half a pair
    } else {
      codePoints.push_back(unit);
    }
  }
  jni::function<jni::ReleaseStringCharsFn>(env, jni::kReleaseStringChars)(env, text, units);
  return engine::TextCodec::codePointsToUtf8(codePoints);
}

// The caller owns the local reference returned; Arguments deletes those it makes.
jni::String jniString(jni::Env* env, const std::string& text) {
  const std::u16string units = engine::TextCodec::utf8ToUtf16(text);
  return jni::function<jni::NewStringFn>(env, jni::kNewString)(env, units.data(),
                                                                static_cast<jni::Size>(units.size()));
}

JniJavaBridge::JniJavaBridge(jni::Vm* vm, std::string packagePath, std::string engineClass)
    : vm_(vm), packagePath_(std::move(packagePath)), engineClass_(std::move(engineClass)) {}

// An environment belongs to one thread, so it is asked for on each call and must not be kept or
// passed to another thread.
jni::Env* JniJavaBridge::env() const {
  if (!vm_) return nullptr;
  void* env = nullptr;
  if (jni::function<jni::GetEnvFn>(vm_, jni::kGetEnv)(vm_, &env, jni::kVersion1_6) != jni::kOk) return nullptr;
  return static_cast<jni::Env*>(env);
}

std::optional<JavaValue> JniJavaBridge::callStatic(const std::string& className, const std::string& method,
                                                   const std::string& signature, const std::vector<JavaValue>& args) {
  return callStaticOf(packagePath_ + "/" + className, method, signature, args);
}

std::optional<JavaValue> JniJavaBridge::callStaticOf(const std::string& classPath, const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<JavaValue>& args) {
  jni::Env* const env = this->env();
  if (!env) return std::nullopt;
  const Returns returns = returnsOf(signature);
  const jni::Class type = jni::function<jni::FindClassFn>(env, jni::kFindClass)(env, classPath.c_str());
  const auto getStaticMethodId = jni::function<jni::GetMethodIdFn>(env, jni::kGetStaticMethodID);
  // With no class or an unsupported return type the lookup is skipped, and the null id leads to
  // the shared failure exit.
  const jni::MethodId id = type && returns != Returns::kUnsupported
                               ? getStaticMethodId(env, type, method.c_str(), signature.c_str())
                               : nullptr;
  if (!id) {
    // The caller reports the class, method and signature it missed.
    clearedException(env);
    deleteLocal(env, type);
    return std::nullopt;
  }
  std::optional<JavaValue> result;
  {
    // The inner scope ends the arguments' life right after the call; the result holds no Java
    // reference, as strings are already copied to UTF-8.
    const Arguments values(env, args);
    result = invoke(env, type, id, returns, values.data(), true);
  }
  deleteLocal(env, type);
  return result;
}

std::optional<JavaValue> JniJavaBridge::callMethod(JavaObjectRef object, const std::string& method,
                                                   const std::string& signature, const std::vector<JavaValue>& args) {
  jni::Env* const env = this->env();
  if (!env || object == 0) return std::nullopt;
  const Returns returns = returnsOf(signature);
  // The class comes from the object itself, so no package path or class name is needed.
  const jni::Class type = jni::function<jni::GetObjectClassFn>(env, jni::kGetObjectClass)(env, asObject(object));
  const jni::MethodId id =
      type && returns != Returns::kUnsupported
          ? jni::function<jni::GetMethodIdFn>(env, jni::kGetMethodID)(env, type, method.c_str(), signature.c_str())
          : nullptr;
  if (!id) {
    clearedException(env);
    deleteLocal(env, type);
    return std::nullopt;
  }
  std::optional<JavaValue> result;
  {
    const Arguments values(env, args);
    result = invoke(env, asObject(object), id, returns, values.data(), false);
  }
  deleteLocal(env, type);
  return result;
}

void JniJavaBridge::deleteGlobalRef(JavaObjectRef object) {
  jni::Env* const env = this->env();
  // Global references are valid on every thread, but deleting one still needs the current thread's
  // environment. Zero stands for no object.
  if (env && object != 0) jni::function<jni::DeleteRefFn>(env, jni::kDeleteGlobalRef)(env, asObject(object));
}

void JniJavaBridge::finishApplication() {
  // Tests whether the optional is engaged, not the value in it.
  if (!callStaticOf(engineClass_, "finishActivity", "()V", {})) {
    IV_LOGE(kTag, "Java method not found: %s.finishActivity()V", engineClass_.c_str());
  }
}
