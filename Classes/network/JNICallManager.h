#pragma once
// The Java-to-native direction of the Java bridge: named handlers that Java
// calls with one text argument, and the store of Java objects that Java hands
// over by name. Both are reached from Java through the two entry points below.
#include <functional>
#include <string>
#include <unordered_map>

#include "foundation/Singleton.h"
#include "network/JavaBridge.h"

class JNICallManager : public Singleton<JNICallManager> {
 public:
  // Announces the Java layer's answer to a permission request, with the data
  // {int32 permission, int32 state}, state 1 meaning granted.
  static constexpr const char* kPermissionStateEvent = "permisson_repost_state";
  // Handlers of the channel's results, each with the result code in decimal:
  // a payment's (Differentplatforms::rechangeCallBack) and a share's.
  static constexpr const char* kPurchaseResultHandler = "iDifferentplatforms::rechangeCallBack";
  static constexpr const char* kShareResultHandler = "iDifferentplatforms::toShowWeiXinShareResult";

  using Handler = std::function<void(std::string)>;

  // Registers the handlers the data store, the login flow and the platform's
  // payment and share results answer to.
  JNICallManager();
  ~JNICallManager();
  JNICallManager(const JNICallManager&) = delete;
  JNICallManager& operator=(const JNICallManager&) = delete;

  // Stores the handler under the name, replacing one already there.
  void addCallFun(const std::string& name, Handler handler);
  // Calls the handler of the name with a copy of the argument; unknown names are ignored.
  void doFun(const std::string& name, const std::string& argument);
  // Stores a global reference under the name, deleting the one stored there before.
  void saveJOject(const std::string& name, JavaObjectRef object);

  // The object stored under the name, 0 when none. The store belongs to the
  // process, so it outlives any one JNICallManager.
  static JavaObjectRef getJObject(const std::string& name);

  // The process-wide object store.
  static std::unordered_map<std::string, JavaObjectRef> m_jobjectMap;

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

// The native methods of the Java class JNICallManagerJ. The Java layer calls
// them on the engine's main thread, with UTF-8 texts and, for the object, a
// global reference it created for the native side.
void JNICallManagerJ_saveJObjectToNative(const std::string& name, JavaObjectRef globalRef);
void JNICallManagerJ_sendToNative(const std::string& name, const std::string& argument);
