#pragma once
// The few JNI types and environment calls the product library's entry points
// and its Java bridge use, written here from the published JNI
// function tables (each function is named by its index in the table); no
// platform header is needed, and a loader can build an environment of its
// own from this header (the product library's tests do).
//
// A JNI environment is a pointer to a table of functions; the virtual
// machine's invocation interface is another. Only the slots named below are
// ever called; the others may be left empty by a stand-in.
#include <cstdint>

namespace jni {

using Int = int32_t;
using Long = int64_t;
using Boolean = uint8_t;
using Float = float;
using Size = Int;

// References are opaque pointers the virtual machine hands out.
struct ObjectTag;
using Object = ObjectTag*;
using Class = Object;
using String = Object;
using LongArray = Object;
struct MethodTag;
using MethodId = MethodTag*;

// One argument of a call with an argument array.
union Value {
  Boolean z;
  int8_t b;
  uint16_t c;
  int16_t s;
  Int i;
  Long j;
  Float f;
  double d;
  Object l;
};

struct FunctionTable {
  void* slots[233];
};

struct Env {
  const FunctionTable* functions;
};

struct InvokeTable {
  void* slots[8];
};

struct Vm {
  const InvokeTable* functions;
};

constexpr Int kVersion1_6 = 0x00010006;
constexpr Int kOk = 0;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;

// Indices in the environment's function table.
enum EnvSlot : int {
  kFindClass = 6,
  kExceptionClear = 17,
  kNewGlobalRef = 21,
  kDeleteGlobalRef = 22,
  kDeleteLocalRef = 23,
  kGetObjectClass = 31,
  kGetMethodID = 33,
  kCallObjectMethodA = 36,
  kCallBooleanMethodA = 39,
  kCallIntMethodA = 51,
  kCallLongMethodA = 54,
  kCallVoidMethodA = 63,
  kGetStaticMethodID = 113,
  kCallStaticObjectMethodA = 116,
  kCallStaticBooleanMethodA = 119,
  kCallStaticIntMethodA = 131,
  kCallStaticLongMethodA = 134,
  kCallStaticVoidMethodA = 143,
  kNewString = 163,
  kGetStringLength = 164,
  kGetStringChars = 165,
  kReleaseStringChars = 166,
  kNewLongArray = 180,
  kSetLongArrayRegion = 212,
  kExceptionCheck = 228,
};

// Indices in the invocation interface's table.
enum VmSlot : int {
  kGetEnv = 6,
};

// The function types of those slots.
using FindClassFn = Class (*)(Env*, const char*);
using ExceptionClearFn = void (*)(Env*);
using NewGlobalRefFn = Object (*)(Env*, Object);
using DeleteRefFn = void (*)(Env*, Object);
using GetObjectClassFn = Class (*)(Env*, Object);
using GetMethodIdFn = MethodId (*)(Env*, Class, const char*, const char*);
using CallObjectMethodAFn = Object (*)(Env*, Object, MethodId, const Value*);
using CallBooleanMethodAFn = Boolean (*)(Env*, Object, MethodId, const Value*);
using CallIntMethodAFn = Int (*)(Env*, Object, MethodId, const Value*);
using CallLongMethodAFn = Long (*)(Env*, Object, MethodId, const Value*);
using CallVoidMethodAFn = void (*)(Env*, Object, MethodId, const Value*);
// Strings cross as UTF-16 units: the virtual machine's "UTF" calls speak its
// modified UTF-8, which writes a character beyond the 16-bit range as two
// three-byte halves and which it refuses (or aborts on) in standard form.
using Char = char16_t;
using NewStringFn = String (*)(Env*, const Char*, Size);
using GetStringLengthFn = Size (*)(Env*, String);
using GetStringCharsFn = const Char* (*)(Env*, String, Boolean*);
using ReleaseStringCharsFn = void (*)(Env*, String, const Char*);
using NewLongArrayFn = LongArray (*)(Env*, Size);
using SetLongArrayRegionFn = void (*)(Env*, LongArray, Size, Size, const Long*);
using ExceptionCheckFn = Boolean (*)(Env*);
using GetEnvFn = Int (*)(Vm*, void**, Int);

// The function in a slot, as its type. The static calls take a class where
// the instance calls take an object; both are references of one kind.
template <class Function>
Function function(const Env* env, EnvSlot slot) {
  return reinterpret_cast<Function>(env->functions->slots[slot]);
}

template <class Function>
Function function(const Vm* vm, VmSlot slot) {
  return reinterpret_cast<Function>(vm->functions->slots[slot]);
}

}  // namespace jni

// An exported entry point: seen by the loader, called with the C convention.
#define IRONVALE_JNI_EXPORT extern "C" __attribute__((visibility("default")))
