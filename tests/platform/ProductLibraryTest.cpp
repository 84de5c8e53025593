// The product library as the app loads it: dlopen'ed (this test is not linked
// to it), its entry points found by their JNI names, driven by a small Java
// virtual machine of the test's own (an environment built from the library's
// JNI types header). The Java side hands over its objects and the device
// facts, the engine's activity calls make the game and step its frames, and
// the start of the game runs against a loopback main server: the installation
// answers every interface as it does in the desktop host, the start-up steps
// reach the server at the times the scenes change, the login opens, and the
// game's calls into Java reach the Java side.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JniExportNames.h"
#include "engine/label/TextCodec.h"
#include "platform/jni/JniTypes.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"
#include "support/InstalledInterfaces.h"
#include "support/ProgressWait.h"
#include "support/TempDir.h"

namespace {

// --- A Java virtual machine of the test's own ------------------------------

// References are numbers; a reference names an entry of the heap. Java's
// threads may call at once: one lock covers the heap and the records, and a
// pending exception belongs to the thread that raised it, as in Java.
class FakeJava {
 public:
  enum class Kind { kClass, kObject, kString, kLongArray };
  struct Entry {
    Kind kind = Kind::kObject;
    std::string className;  // classes and objects
    std::u16string units;   // strings
    std::vector<int64_t> longs;
    std::map<int32_t, std::string> config;  // a PlatformConfig object's answers
    size_t object = 0;                      // the object a reference points to
    bool global = false;
    bool live = true;

    static Entry of(Kind kind, std::string className = {}, std::u16string units = {}) {
      Entry entry;
      entry.kind = kind;
      entry.className = std::move(className);
      entry.units = std::move(units);
      return entry;
    }
  };
  struct Method {
    std::string className;
    std::string name;
    std::string signature;
  };

  FakeJava() {
    for (int i = 0; i < 233; ++i) table_.slots[i] = nullptr;
    set(jni::kFindClass, &findClass);
    set(jni::kExceptionClear, &exceptionClear);
    set(jni::kNewGlobalRef, &newGlobalRef);
    set(jni::kDeleteGlobalRef, &deleteRef);
    set(jni::kDeleteLocalRef, &deleteRef);
    set(jni::kGetObjectClass, &getObjectClass);
    set(jni::kGetMethodID, &getMethodId);
    set(jni::kGetStaticMethodID, &getStaticMethodId);
    set(jni::kCallObjectMethodA, &callObject);
    set(jni::kCallStaticObjectMethodA, &callObject);
    set(jni::kCallBooleanMethodA, &callBoolean);
    set(jni::kCallStaticBooleanMethodA, &callBoolean);
    set(jni::kCallIntMethodA, &callInt);
    set(jni::kCallStaticIntMethodA, &callInt);
    set(jni::kCallLongMethodA, &callLong);
    set(jni::kCallStaticLongMethodA, &callLong);
    set(jni::kCallVoidMethodA, &callVoid);
    set(jni::kCallStaticVoidMethodA, &callVoid);
    set(jni::kNewString, &newString);
    set(jni::kGetStringLength, &getStringLength);
    set(jni::kGetStringChars, &getStringChars);
    set(jni::kReleaseStringChars, &releaseStringChars);
    set(jni::kNewLongArray, &newLongArray);
    set(jni::kSetLongArrayRegion, &setLongArrayRegion);
    set(jni::kExceptionCheck, &exceptionCheck);
    env_.functions = &table_;
    for (int i = 0; i < 8; ++i) invoke_.slots[i] = nullptr;
    invoke_.slots[jni::kGetEnv] = reinterpret_cast<void*>(&getEnv);
    vm_.functions = &invoke_;
    current_ = this;
  }
  ~FakeJava() { current_ = nullptr; }
  FakeJava(const FakeJava&) = delete;
  FakeJava& operator=(const FakeJava&) = delete;

  jni::Env* env() { return &env_; }
  jni::Vm* vm() { return &vm_; }

  // The Java side's own references (locals of its calls).
  jni::String string(const std::string& text) {
    const Lock lock;
    return add(Entry::of(Kind::kString, "", engine::TextCodec::utf8ToUtf16(text)));
  }
  jni::Object object(const std::string& className, std::map<int32_t, std::string> config = {}) {
    const Lock lock;
    Entry entry = Entry::of(Kind::kObject, className);
    entry.config = std::move(config);
    return add(std::move(entry));
  }
  // Live global references to the object `local` points to.
  int liveGlobalsOf(jni::Object local) const {
    const Lock lock;
    const size_t object = entry(local).object;
    int count = 0;
    for (const Entry& e : heap_) count += e.global && e.live && e.object == object ? 1 : 0;
    return count;
  }
  // What native code asked of Java: "Class.method(signature) argument".
  std::vector<std::string> calls() const {
    const Lock lock;
    return calls_;
  }
  size_t callsOf(const std::string& prefix) const {
    const Lock lock;
    size_t count = 0;
    for (const std::string& call : calls_) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }

 private:
  static const std::map<std::string, std::vector<std::string>>& knownMethods() {
    static const std::map<std::string, std::vector<std::string>> methods = {
        {"com/ironvale/game/UtilManager",
         {"reOpenApp()V", "getNetWorkType()I", "requesPermission(I)V", "getPermissionState(I)Z", "vibrator([JI)V"}},
        {"com/ironvale/engine/EngineNative", {"finishActivity()V"}},
        {"com/ironvale/game/PlatformConfig", {"getConfigInfo(I)Ljava/lang/String;"}},
        {"com/ironvale/game/BaseSDKRealization", {}},
    };
    return methods;
  }

  template <class Function>
  void set(jni::EnvSlot slot, Function function) {
    table_.slots[slot] = reinterpret_cast<void*>(function);
  }
  jni::Object add(Entry entry) {
    entry.object = entry.object ? entry.object : heap_.size() + 1;
    heap_.push_back(std::move(entry));
    return reinterpret_cast<jni::Object>(heap_.size() * 16);
  }
  Entry& entry(jni::Object reference) { return heap_.at(reinterpret_cast<uintptr_t>(reference) / 16 - 1); }
  const Entry& entry(jni::Object reference) const {
    return heap_.at(reinterpret_cast<uintptr_t>(reference) / 16 - 1);
  }
  const Entry& target(jni::Object reference) const { return heap_.at(entry(reference).object - 1); }
  std::string describe(jni::MethodId id, const jni::Value* args) const {
    const Method& method = *reinterpret_cast<const Method*>(id);
    std::string call = method.className.substr(method.className.rfind('/') + 1) + "." + method.name +
                       method.signature;
    if (method.signature.rfind("(I", 0) == 0 && args) call += " " + std::to_string(args[0].i);
    return call;
  }

  // Held by each call into the fake (a call may make further calls).
  struct Lock {
    Lock() : guard(mutex()) {}
    std::lock_guard<std::recursive_mutex> guard;
  };
  static std::recursive_mutex& mutex() {
    static std::recursive_mutex lock;
    return lock;
  }

  static FakeJava& java() { return *current_; }
  static jni::Class findClass(jni::Env*, const char* name) { const Lock lock;
    if (!knownMethods().count(name)) {
      java().exception_ = true;
      return nullptr;
    }
    return java().add(Entry::of(Kind::kClass, name));
  }
  static void exceptionClear(jni::Env*) { const Lock lock; java().exception_ = false; }
  static jni::Boolean exceptionCheck(jni::Env*) { const Lock lock; return java().exception_ ? jni::kTrue : jni::kFalse; }
  static jni::Object newGlobalRef(jni::Env*, jni::Object local) { const Lock lock;
    Entry copy = java().entry(local);
    copy.global = true;
    copy.live = true;
    return java().add(std::move(copy));
  }
  static void deleteRef(jni::Env*, jni::Object reference) { const Lock lock; java().entry(reference).live = false; }
  static jni::Class getObjectClass(jni::Env*, jni::Object object) { const Lock lock;
    return java().add(Entry::of(Kind::kClass, java().target(object).className));
  }
  static jni::MethodId methodId(jni::Class type, const char* name, const char* signature) { const Lock lock;
    const std::string& className = java().entry(type).className;
    for (const std::string& known : knownMethods().at(className)) {
      if (known == std::string(name) + signature) {
        java().methods_.push_back({className, name, signature});
        return reinterpret_cast<jni::MethodId>(&java().methods_.back());
      }
    }
    java().exception_ = true;
    return nullptr;
  }
  static jni::MethodId getMethodId(jni::Env*, jni::Class type, const char* name, const char* signature) { const Lock lock;
    return methodId(type, name, signature);
  }
  static jni::MethodId getStaticMethodId(jni::Env*, jni::Class type, const char* name, const char* signature) { const Lock lock;
    return methodId(type, name, signature);
  }
  static jni::Object callObject(jni::Env* env, jni::Object target, jni::MethodId id, const jni::Value* args) { const Lock lock;
    java().calls_.push_back(java().describe(id, args));
    const Method& method = *reinterpret_cast<const Method*>(id);
    if (method.name != "getConfigInfo") return nullptr;
    const auto& config = java().target(target).config;
    const auto found = config.find(args[0].i);
    const std::u16string units = engine::TextCodec::utf8ToUtf16(found != config.end() ? found->second : "");
    return newString(env, units.data(), static_cast<jni::Size>(units.size()));
  }
  static jni::Boolean callBoolean(jni::Env*, jni::Object, jni::MethodId id, const jni::Value* args) { const Lock lock;
    java().calls_.push_back(java().describe(id, args));
    return jni::kFalse;
  }
  static jni::Int callInt(jni::Env*, jni::Object, jni::MethodId id, const jni::Value* args) { const Lock lock;
    java().calls_.push_back(java().describe(id, args));
    return 1;  // getNetWorkType: Wi-Fi
  }
  static jni::Long callLong(jni::Env*, jni::Object, jni::MethodId id, const jni::Value* args) { const Lock lock;
    java().calls_.push_back(java().describe(id, args));
    return 0;
  }
  static void callVoid(jni::Env*, jni::Object, jni::MethodId id, const jni::Value* args) { const Lock lock;
    java().calls_.push_back(java().describe(id, args));
  }
  static jni::String newString(jni::Env*, const jni::Char* units, jni::Size length) { const Lock lock;
    return java().add(Entry::of(Kind::kString, "", std::u16string(units, static_cast<size_t>(length))));
  }
  static jni::Size getStringLength(jni::Env*, jni::String text) { const Lock lock;
    return static_cast<jni::Size>(java().target(text).units.size());
  }
  static const jni::Char* getStringChars(jni::Env*, jni::String text, jni::Boolean* copied) { const Lock lock;
    if (copied) *copied = jni::kFalse;
    return java().target(text).units.data();
  }
  static void releaseStringChars(jni::Env*, jni::String, const jni::Char*) {}
  static jni::LongArray newLongArray(jni::Env*, jni::Size size) { const Lock lock;
    Entry array = Entry::of(Kind::kLongArray);
    array.longs.assign(static_cast<size_t>(size), 0);
    return java().add(std::move(array));
  }
  static void setLongArrayRegion(jni::Env*, jni::LongArray array, jni::Size start, jni::Size length,
                                 const jni::Long* values) { const Lock lock;
    std::vector<int64_t>& longs = java().entry(array).longs;
    for (jni::Size i = 0; i < length; ++i) longs.at(static_cast<size_t>(start + i)) = values[i];
  }
  static jni::Int getEnv(jni::Vm*, void** env, jni::Int) {
    *env = java().env();
    return jni::kOk;
  }

  static FakeJava* current_;
  jni::FunctionTable table_;
  jni::Env env_;
  jni::InvokeTable invoke_;
  jni::Vm vm_;
  std::deque<Entry> heap_;
  std::deque<Method> methods_;
  std::vector<std::string> calls_;
  static thread_local bool exception_;
};

FakeJava* FakeJava::current_ = nullptr;
thread_local bool FakeJava::exception_ = false;

// --- The library's entry points ---------------------------------------------

struct EntryPoints {
  jni::Int (*onLoad)(jni::Vm*, void*);
  void (*saveJObjectToNative)(jni::Env*, jni::Class, jni::String, jni::Object);
  void (*sendToNative)(jni::Env*, jni::Class, jni::String, jni::String);
  void (*setPaths)(jni::Env*, jni::Class, jni::String, jni::String);
  jni::Boolean (*surfaceCreated)(jni::Env*, jni::Class, jni::Int, jni::Int);
  void (*stepFrame)(jni::Env*, jni::Class, jni::Float);
  void (*pause)(jni::Env*, jni::Class);
  void (*resume)(jni::Env*, jni::Class);
  void (*touchBegan)(jni::Env*, jni::Class, jni::Int, jni::Float, jni::Float);
  void (*touchMoved)(jni::Env*, jni::Class, jni::Int, jni::Float, jni::Float);
  void (*touchEnded)(jni::Env*, jni::Class, jni::Int, jni::Float, jni::Float);
  void (*touchCancelled)(jni::Env*, jni::Class, jni::Int);
  const char* (*version)();
};

template <class Function>
void resolve(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  ASSERT_NE(*function, nullptr) << "no entry point " << name;
}

// A sanitizer calls this (when linked) before it ends the process on a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// Standard error (where the library's log goes, as the phone's system log)
// into a file while alive. A sanitizer's report, written there too, is copied
// to the real standard error before the sanitizer ends the process.
class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
    current_ = this;
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(&showOnDeath);
  }
  ~StandardErrorCapture() { restore(); }
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;
  void restore() {
    if (saved_ < 0) return;
    current_ = nullptr;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::string text() const {
    std::ifstream in(path_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  size_t count(const std::string& line) const {
    const std::string all = "\n" + text();
    size_t found = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++found;
    return found;
  }

 private:
  static void showOnDeath() {
    if (!current_) return;
    const int file = open(current_->path_.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t got; file >= 0 && (got = read(file, buffer, sizeof buffer)) > 0;) {
      if (write(current_->saved_, buffer, static_cast<size_t>(got)) != got) break;
    }
    if (file >= 0) close(file);
  }

  static StandardErrorCapture* current_;
  std::string path_;
  int saved_ = -1;
};

StandardErrorCapture* StandardErrorCapture::current_ = nullptr;

// The device id the Java side reports, with a character beyond 16 bits.
const std::string kDeviceId = "library-loader-\U0001F600";

// The body of a start-up step report for this device.
std::string stepReport(int step) {
  return R"({"UserAlias":{"PowerENCID":")" + kDeviceId + R"("},"UserFrom":"library","Step":)" + std::to_string(step) +
         "}";
}

class ProductLibraryTest : public ::testing::Test {
 protected:
  static constexpr int kFramesPerSecond = 60;

  void SetUp() override {
    ASSERT_TRUE(main_.start());
    main_.setResponder(responder_.responder());
    // The library is loaded once and stays, as the app's process keeps it.
    library_ = dlopen(IRONVALE_PRODUCT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    resolve(library_, "JNI_OnLoad", &entry_.onLoad);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_SAVE_JOBJECT_TO_NATIVE), &entry_.saveJObjectToNative);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_SEND_TO_NATIVE), &entry_.sendToNative);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_SET_PATHS), &entry_.setPaths);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_SURFACE_CREATED), &entry_.surfaceCreated);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_STEP_FRAME), &entry_.stepFrame);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_PAUSE), &entry_.pause);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_RESUME), &entry_.resume);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_TOUCH_BEGAN), &entry_.touchBegan);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_TOUCH_MOVED), &entry_.touchMoved);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_TOUCH_ENDED), &entry_.touchEnded);
    resolve(library_, IRONVALE_JNI_NAME_TEXT(IRONVALE_JNI_ENGINE_TOUCH_CANCELLED), &entry_.touchCancelled);
    resolve(library_, "ironvale_library_version", &entry_.version);
  }

  // The game starts once in a process, as on the phone: a second test that
  // starts it needs a process of its own (CTest gives each test one).
  bool startsTheGame() {
    static bool started = false;
    if (started) return false;
    started = true;
    return true;
  }

  // System.loadLibrary, the folders, and what the activity's Java side hands
  // over before the surface exists: its objects and the device facts. The
  // PlatformConfig object is returned.
  jni::Object startJavaSide() {
    EXPECT_EQ(entry_.onLoad(java_.vm(), nullptr), jni::kVersion1_6);
    entry_.setPaths(java_.env(), nullptr, java_.string(testsupport::sourceDir() + "/Resources"),
                    java_.string(folder_.path() + "/files"));
    const jni::Object config =
        java_.object("com/ironvale/game/PlatformConfig",
                     {{1, "1"}, {2, "library"}, {3, "library"}, {4, "0"}, {5, main_.url("/main")}, {7, "1"}});
    entry_.saveJObjectToNative(java_.env(), nullptr, java_.string("PlatformConfig"), config);
    entry_.saveJObjectToNative(java_.env(), nullptr, java_.string("BaseSDKRealization"),
                               java_.object("com/ironvale/game/BaseSDKRealization"));
    send("iClientInfo::setIMEI", "000000000000000");
    // A character beyond the 16-bit range crosses as a surrogate pair.
    send("iClientInfo::setUUID", kDeviceId);
    send("iClientInfo::setDeviceModel", "Loader device");
    send("iClientInfo::setOSVersion", "14");
    send("iClientInfo::setOSVersionInt", "34");
    send("iClientInfo::setBatteryReceiver", "80");
    send("iClientInfo::setNetworkStatus", "1");
    return config;
  }

  void send(const std::string& name, const std::string& argument) {
    entry_.sendToNative(java_.env(), nullptr, java_.string(name), java_.string(argument));
  }
  // Steps frames of the activity up to `seconds` of frame time.
  void stepTo(double seconds) {
    while (seconds_ + 0.5 / kFramesPerSecond < seconds) {
      seconds_ += 1.0 / kFramesPerSecond;
      entry_.stepFrame(java_.env(), nullptr, 1.0f / kFramesPerSecond);
    }
  }
  // The start-up steps the main server was told of, in order.
  std::vector<std::string> reportedSteps() const {
    std::vector<std::string> steps;
    for (const testsupport::GameServerResponder::Call& call : responder_.callsOf("10101")) steps.push_back(call.param);
    return steps;
  }
  // Waits for the server to have taken `count` steps; false once it has
  // seen nothing for the stall bound.
  bool waitForSteps(size_t count) const {
    return testsupport::waitWithProgress([this, count] { return reportedSteps().size() >= count; },
                                         [this] { return main_.traffic(); });
  }

  testsupport::TempDir folder_;
  // The responder outlives the server: a report still in flight when the
  // test ends is answered before the server's threads are joined.
  testsupport::GameServerResponder responder_;
  testsupport::HttpTestServer main_;
  FakeJava java_;
  void* library_ = nullptr;
  EntryPoints entry_{};
  double seconds_ = 0.0;
};

TEST_F(ProductLibraryTest, TheAppsLoaderStartsTheWholeGameThroughTheEntryPoints) {
  // Only the entry points are seen: the game's own names stay inside.
  EXPECT_EQ(dlsym(library_, "_ZN14JNICallManager11m_jobjectMapE"), nullptr);
  EXPECT_STREQ(entry_.version(), "Ironvale 0.1.0");

  if (!startsTheGame()) GTEST_SKIP() << "the game has started in this process already";
  StandardErrorCapture log(folder_.path() + "/system-log.txt");
  // The activity starts the Java side: its objects, then the device facts.
  const jni::Object config = startJavaSide();
  EXPECT_EQ(java_.liveGlobalsOf(config), 1);

  // The surface: the game is made and launched (as `ironvale run
  // --launch-mode 1` shows: the SDK launch screen for 3 s, the logo for 2 s,
  // then the loading scene, which opens the login).
  ASSERT_EQ(entry_.surfaceCreated(java_.env(), nullptr, 1280, 720), jni::kTrue);
  EXPECT_EQ(log.count("I/GameInstallation: interfaces answered: " + std::string(testsupport::kInstalledInterfaces)),
            1u);
  EXPECT_GE(java_.callsOf("PlatformConfig.getConfigInfo(I)Ljava/lang/String; 7"), 1u);
  EXPECT_GE(java_.callsOf("UtilManager.getPermissionState(I)Z"), 1u);
  // Start-up step 1 of the launch, with the device the Java side reported.
  ASSERT_TRUE(waitForSteps(1));
  EXPECT_EQ(reportedSteps()[0], stepReport(1));

  stepTo(0.5);
  send("iLoginUserInfo::setSdkInitFinish", "");
  stepTo(2.9);
  // Still the SDK launch screen: no further step (a report made now would
  // reach the server well within this wait), no login.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(reportedSteps().size(), 1u);
  stepTo(3.1);
  // The logo scene reports steps 2 and 3 in one frame (the two requests may
  // reach the server in either order).
  ASSERT_TRUE(waitForSteps(3));
  const std::vector<std::string> steps = reportedSteps();
  std::vector<std::string> logoSteps(steps.begin() + 1, steps.end());
  std::sort(logoSteps.begin(), logoSteps.end());
  EXPECT_EQ(logoSteps, (std::vector<std::string>{
                           stepReport(2),
                           stepReport(3)}));
  stepTo(5.0);
  EXPECT_EQ(log.count("I/LoginUI: the login screen opens"), 0u);
  stepTo(5.1);
  EXPECT_EQ(log.count("I/LoginUI: the login screen opens"), 1u);

  // Touches and the back key reach the game on the loading scene, which has
  // no screen to close.
  entry_.touchBegan(java_.env(), nullptr, 0, 640.0f, 360.0f);
  entry_.touchEnded(java_.env(), nullptr, 0, 640.0f, 360.0f);
  send("iPopUpViewManager::popBackPanelFromBackClick", "");
  stepTo(5.2);

  // Away and back: the time of leaving is kept in the settings file.
  entry_.pause(java_.env(), nullptr);
  entry_.stepFrame(java_.env(), nullptr, 1.0f / kFramesPerSecond);
  entry_.resume(java_.env(), nullptr);
  stepTo(5.3);
  std::ifstream settings(folder_.path() + "/files/settings.json");
  std::stringstream stored;
  stored << settings.rdbuf();
  EXPECT_NE(stored.str().find("applicationDidEnterBackgroundTime"), std::string::npos);

  // A second PlatformConfig replaces the first, whose global reference goes.
  const jni::Object second = java_.object("com/ironvale/game/PlatformConfig", {{7, "0"}});
  entry_.saveJObjectToNative(java_.env(), nullptr, java_.string("PlatformConfig"), second);
  stepTo(5.4);
  EXPECT_EQ(java_.liveGlobalsOf(config), 0);
  EXPECT_EQ(java_.liveGlobalsOf(second), 1);
  // The Java side ends the game: the engine's activity is asked to finish.
  send("endGame", "");
  stepTo(5.5);
  EXPECT_EQ(java_.callsOf("EngineNative.finishActivity()V"), 1u);
  log.restore();
  EXPECT_EQ(log.count("\nW/"), 0u) << log.text();
  EXPECT_EQ(log.count("\nE/"), 0u) << log.text();
}

// The activity's two threads at once: the drawing thread makes the surface
// and steps frames while the UI thread sends some thousands of touches,
// messages, and pauses and resumes, paced over some hundreds of frames.
// Touches also come before the surface exists, and one finger never lifts.
// Under the sanitizers nothing of the game is reached from two threads at
// once and nothing is left at exit; the last resume, asked while frames run,
// reaches the game, which goes on to its login.
TEST_F(ProductLibraryTest, TouchesMessagesAndPausesFromTheUiThreadWhileTheDrawingThreadStepsFrames) {
  if (!startsTheGame()) GTEST_SKIP() << "the game has started in this process already";
  StandardErrorCapture log(folder_.path() + "/system-log.txt");
  startJavaSide();
  // Before the surface: a tap, and a finger that goes down and never lifts.
  entry_.touchBegan(java_.env(), nullptr, 0, 20.0f, 20.0f);
  entry_.touchEnded(java_.env(), nullptr, 0, 20.0f, 20.0f);
  entry_.touchBegan(java_.env(), nullptr, 1, 30.0f, 30.0f);

  constexpr int kBatches = 300;  // of ten events, ten batches a frame
  std::atomic<bool> surfaceMade{false};
  std::atomic<bool> uiDone{false};
  std::atomic<int> framesAsked{0};
  std::atomic<int> batchesSent{0};
  bool launched = false;
  // Each thread gives up once neither has moved on (the surface made, a frame
  // asked, a batch sent) for the stall bound, and the other with it; the
  // surface's making is one event with nothing to watch before it.
  std::atomic<bool> stalled{false};
  const testsupport::ProgressProbe moved = [&] {
    return int64_t{surfaceMade.load()} + framesAsked.load() + batchesSent.load();
  };
  const auto stallCheck = [&] {
    return [&stalled, watch = testsupport::StallWatch(moved, testsupport::kLoneEventLimit)]() mutable {
      if (!watch.progressing()) stalled = true;
      return stalled.load();
    };
  };

  std::thread drawing([&] {
    auto late = stallCheck();
    launched = entry_.surfaceCreated(java_.env(), nullptr, 1280, 720) == jni::kTrue;
    surfaceMade = true;
    while (!uiDone && !late()) {
      entry_.stepFrame(java_.env(), nullptr, 1.0f / kFramesPerSecond);
      ++framesAsked;
    }
  });
  std::thread ui([&] {
    auto late = stallCheck();
    while (!surfaceMade && !late()) std::this_thread::yield();
    for (int batch = 0; batch < kBatches && !late(); ++batch, ++batchesSent) {
      while (framesAsked.load() < batch / 10 && !late()) std::this_thread::yield();
      const int finger = 2 + batch % 3;
      const float x = 10.0f + static_cast<float>(batch % 30);
      entry_.touchBegan(java_.env(), nullptr, finger, x, 40.0f);
      for (int move = 0; move < 6; ++move) {
        entry_.touchMoved(java_.env(), nullptr, finger, x + static_cast<float>(move), 40.0f);
      }
      if (batch % 2 == 0) {
        entry_.touchEnded(java_.env(), nullptr, finger, x + 6.0f, 40.0f);
      } else {
        entry_.touchCancelled(java_.env(), nullptr, finger);
      }
      send("iClientInfo::setBatteryReceiver", std::to_string(batch % 100));
      if (batch == 30) send("iLoginUserInfo::setSdkInitFinish", "");
      if (batch % 20 == 10) entry_.pause(java_.env(), nullptr);
      if (batch % 20 == 19) entry_.resume(java_.env(), nullptr);
    }
    // Away and back as the frames go on: the resume must still reach the game.
    entry_.pause(java_.env(), nullptr);
    entry_.resume(java_.env(), nullptr);
    const int now = framesAsked.load();
    while (framesAsked.load() < now + 2 && !late()) std::this_thread::yield();
    entry_.touchBegan(java_.env(), nullptr, 7, 50.0f, 50.0f);  // never lifted
    uiDone = true;
  });
  ui.join();
  drawing.join();
  ASSERT_FALSE(stalled.load()) << "the two threads stopped moving on";
  ASSERT_TRUE(launched);

  // The drawing thread goes on alone: unpaused, the game reaches its login.
  for (int frame = 0; frame < 7 * kFramesPerSecond && log.count("I/LoginUI: the login screen opens") == 0; ++frame) {
    entry_.stepFrame(java_.env(), nullptr, 1.0f / kFramesPerSecond);
  }
  EXPECT_EQ(log.count("I/LoginUI: the login screen opens"), 1u);
  std::ifstream settings(folder_.path() + "/files/settings.json");
  std::stringstream stored;
  stored << settings.rdbuf();
  EXPECT_NE(stored.str().find("applicationDidEnterBackgroundTime"), std::string::npos);
  log.restore();
  EXPECT_EQ(log.count("\nW/"), 0u) << log.text();
  EXPECT_EQ(log.count("\nE/"), 0u) << log.text();
}

}  // namespace
