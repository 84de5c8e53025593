#pragma once
// What the native side needs of the app's Java layer: static method calls on a
// Java class, instance method calls on objects that Java handed over, and the
// release of those objects. On a phone this sits on JNI; elsewhere a stand-in
// implements it. No bridge installed means no Java environment on this thread:
// every call then fails and the callers fall back to their defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A Java value crossing the bridge: void, int (I), boolean (Z), long (J),
// String, long[] ([J).
using JavaValue = std::variant<std::monostate, int32_t, bool, int64_t, std::string, std::vector<int64_t>>;

// A global reference to a Java object, owned by whoever stored it; 0 is none.
using JavaObjectRef = uint64_t;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // Calls a static method of the named class (without its package) with the
  // JNI signature given, e.g. ("UtilManager", "getNetWorkType", "()I").
  // Empty when the class or the method is not found.
  virtual std::optional<JavaValue> callStatic(const std::string& className, const std::string& method,
                                              const std::string& signature, const std::vector<JavaValue>& args) = 0;
  // Calls an instance method on a stored object. Empty when the reference is
  // dead or the method is not found on the object's class.
  virtual std::optional<JavaValue> callMethod(JavaObjectRef object, const std::string& method,
                                              const std::string& signature, const std::vector<JavaValue>& args) = 0;
  // Deletes a global reference handed over by the Java layer.
  virtual void deleteGlobalRef(JavaObjectRef object) = 0;
  // Ends the application: the engine has no end of its own, the activity
  // that hosts it finishes.
  virtual void finishApplication() = 0;

  // The bridge of this process; null when there is no Java layer.
  static JavaBridge* current();
  // Installs (not owned) or, with null, removes the bridge. Main thread, at
  // start-up or in tests. With a bridge, the data store's platform questions
  // (DevicePlatform) go to Differentplatforms; without one they get the defaults.
  static void install(JavaBridge* bridge);
};

// A number in a text from the Java layer, read as atoi reads it: leading blanks
// skipped, an optional sign, the digits that follow; 0 when there are none.
// Values beyond int32 saturate instead of overflowing.
int32_t javaDecimal(const std::string& text);
