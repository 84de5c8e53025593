#pragma once
// The screen-test harness: real screens driven as a player would. A test
// opens a screen, finds its parts by the member names of their layouts (or
// their node names), taps and drags them through the touch dispatcher at
// their world centre (so the widgets' own rules decide: enabled, visible
// ancestors, inside), scripts the loopback game server's replies, steps the
// virtual clock, and reads what is on screen.
//
// The harness owns the 1704 × 960 window with the packaged layouts, sheets
// and language sheets, a virtual wall clock, a fresh writable folder and
// settings store, and a running scene: `ScreenScene` here, or a real hall
// (support/HallHarness.h). One harness lives at a time; it leaves the
// process's singletons as it found them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/UiSounds.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/MessageTip.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipDropList.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutDocumentCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"
#include "support/NodeTaps.h"
#include "support/ProgressWait.h"
#include "support/ScreenScene.h"
#include "support/TempDir.h"

namespace testsupport {

// --- Touching ----------------------------------------------------------------

// The touch id the harness's fingers use; distinct from the ids tests feed by hand.
constexpr int kHarnessTouchId = 41;

// A tap (down and up) at the node's world centre. The widget's own rules
// decide what it does; false (and a test failure) for a null node.
inline bool tap(const engine::Node* node) {
  if (!tapNode(node, kHarnessTouchId)) {
    ADD_FAILURE() << "tap: no node to tap";
    return false;
  }
  return true;
}

// Typing as on the device's keyboard: a tap on the edit box opens its
// keyboard, what it holds is deleted, the text is typed and the return key
// pressed. The box's own rules (its length limit) decide what it keeps;
// false (and a test failure) when no keyboard opened.
inline bool typeInto(const engine::Node* box, const std::string& text) {
  if (!tap(box)) return false;
  engine::EditBox* editing = engine::EditBox::getEditingBox();
  if (!editing || editing != box) {
    ADD_FAILURE() << "typeInto: the tap opened no keyboard on the box";
    return false;
  }
  while (!editing->getText().empty()) editing->deleteBackward();
  editing->insertText(text);
  editing->pressReturn();
  return true;
}

// A finger put down at the node's world centre, moved by `delta` in `steps`
// even moves, and lifted there.
inline bool drag(const engine::Node* node, const engine::Vec2& delta, int steps = 4) {
  if (!node) {
    ADD_FAILURE() << "drag: no node to drag";
    return false;
  }
  const engine::Vec2 from = worldCentre(node);
  engine::TouchDispatcher::getInstance().drag(from, from + delta, steps, kHarnessTouchId);
  return true;
}

// --- The harness -------------------------------------------------------------

class ScreenHarness {
 public:
  static constexpr float kWidth = 1704.0f;
  static constexpr float kHeight = 960.0f;
  // One frame of the virtual clock.
  static constexpr double kFrameSeconds = 0.02;

  ScreenHarness() {
    engine::setWallClock(&clock_);
    director().reset();
    engine::SettingsStore::destroyInstance();
    savedWritable_ = files().getWritablePath();
    savedSearchPaths_ = files().getSearchPaths();
    files().setWritablePath(writable_.path());
    files().setDefaultResourceRootPath(sourceDir() + "/Resources");
    // The packaged layouts and sheets, the language sheets, and the build's
    // enciphered tables and map data.
    std::vector<std::string> searchPaths{"universal", "img_zh"};
    if (!buildResources().empty()) searchPaths.push_back(buildResources());
    files().setSearchPaths(searchPaths);
    director().setView(engine::View::create("test", engine::Size(kWidth, kHeight)));
  }
  virtual ~ScreenHarness() {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    director().setRenderer(nullptr);
    director().reset();
    engine::HttpClient::destroyInstance();
    http_.stop();
    PlayerInfo::g_serverUrl.clear();
    Singleton<PopUpViewManager>::singletonClearFunc();
    Singleton<MessageTip>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    engine::TouchDispatcher::getInstance().removeAllListeners();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::LayoutDocumentCache::getInstance().purge();
    UiSounds::install(nullptr);
    engine::SettingsStore::destroyInstance();
    files().setWritablePath(savedWritable_);
    files().setDefaultResourceRootPath("");
    files().setSearchPaths(savedSearchPaths_);
    engine::setWallClock(nullptr);
  }
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  // Runs the test scene that hosts screens and steps the frame that enters it.
  ScreenScene* openScreenScene(bool takesBackKey = true) {
    ScreenScene* scene = ScreenScene::create(takesBackKey);
    if (director().getRunningScene()) {
      director().replaceScene(scene);
    } else {
      director().runWithScene(scene);
    }
    frame();
    return scene;
  }

  engine::Scene* scene() const { return director().getRunningScene(); }

  // The view on top of the popup stack, as the kind the test expects (null
  // when the stack is empty or the top is another kind).
  template <typename T>
  T* top() const {
    if (!PopUpViewManager::exists()) return nullptr;
    return dynamic_cast<T*>(PopUpViewManager::instance(true)->getTopView());
  }

  // Nodes of the running scene, and what it shows.
  engine::Node* find(const std::string& name) const { return testsupport::find(scene(), name); }
  template <typename T>
  T* find(const std::string& name) const {
    return testsupport::find<T>(scene(), name);
  }
  std::string describe() const { return testsupport::describe(scene()); }

  // --- Time ---
  // One frame: the virtual clock and the director move on together (once
  // the harness's links have what they are owed, see `beforeTimeMoves`).
  void frame(double seconds = kFrameSeconds) {
    if (seconds > 0.0) beforeTimeMoves();
    clock_.advanceMicroseconds(static_cast<int64_t>(seconds * 1e6 + 0.5));
    director().step(static_cast<float>(seconds));
  }
  // Frames of `kFrameSeconds` until `seconds` have passed (the last one shorter).
  void step(double seconds) {
    double left = seconds;
    while (left > 1e-9) {
      const double dt = left < kFrameSeconds ? left : kFrameSeconds;
      frame(dt);
      left -= dt;
    }
  }
  // Steps frames without moving the clock until `done` holds, giving the HTTP
  // and socket threads real time; false once what the harness's servers see
  // (`traffic`) has stood still for the stall bound.
  bool pump(const std::function<bool()>& done) {
    return pump(done, [this] { return traffic(); });
  }
  // The same, watching the caller's probe of what the awaited threads do.
  bool pump(const std::function<bool()>& done, const ProgressProbe& progress,
            std::chrono::milliseconds stall = kStallLimit) {
    if (!waitWithProgress(done, progress, stall, [] { director().step(0.0f); })) return false;
    director().step(0.0f);
    return true;
  }
  // Steps frames without moving the clock for `duration` of real time: time
  // given to the threads when nothing is awaited (to see that nothing comes).
  void pumpFor(std::chrono::milliseconds duration) {
    runFor(duration, [] { director().step(0.0f); });
  }
  // Pumps until no HTTP request is pending (every reply has been handled).
  bool settleHttp() {
    return pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; });
  }
  // What the harness's loopback servers (and those a test watches) have seen
  // so far: it moves on while the screens' links talk with them.
  virtual int64_t traffic() const {
    int64_t seen = http_.traffic();
    for (const ProgressProbe& watched : watchedTraffic_) seen += watched();
    return seen;
  }
  // Adds the traffic of a server of the test's own (which outlives the
  // harness's waits) to what `pump` watches.
  void watchTraffic(ProgressProbe traffic) { watchedTraffic_.push_back(std::move(traffic)); }
  // What a screen test waits for after a touch: half a second of frames
  // (slides and cool-downs), every reply handled, one more frame.
  void settle() {
    step(0.5);
    EXPECT_TRUE(settleHttp());
    frame();
  }

  // --- Drop-down lists ---
  // Opens the drop-down by its button and taps the row showing `entry`, as a
  // player picks one; false (and a test failure) when the list did not open
  // or shows no such row. What the pick starts is left to the caller to await.
  bool chooseInDropList(DropListButton* drop, const std::string& entry) {
    if (!drop || !tap(drop->getClickButton())) return false;
    frame();
    const TabTip* tip = top<TabTip>();
    auto* list = tip ? dynamic_cast<TabTipDropList*>(tip->getContent()) : nullptr;
    if (!list) {
      ADD_FAILURE() << "chooseInDropList: the drop-down did not open";
      return false;
    }
    for (engine::Node* node : testsupport::findAll(list, "m_label")) {
      auto* label = dynamic_cast<engine::Label*>(node);
      if (label && label->getString() == entry && testsupport::isShown(label)) {
        const bool tapped = tap(label->getParent());
        frame();
        return tapped;
      }
    }
    ADD_FAILURE() << "chooseInDropList: no row shows \"" << entry << "\"";
    return false;
  }

  // --- The loopback game server ---
  // Scripts the game server's reply to `func`: {"status":{"flag":0},"data":<dataJson>}.
  void reply(const std::string& func, const std::string& dataJson) {
    serveGame();
    game_.answer(func, dataJson);
  }
  // Scripts the whole body of the reply to `func` (an error envelope, a broken text).
  void replyBody(const std::string& func, const std::string& body) {
    serveGame();
    game_.answerBody(func, body);
  }
  // Scripts the whole bodies of the replies to `func` in turn, the last one
  // repeated (the pages of a paged list).
  void replyBodies(const std::string& func, std::vector<std::string> bodies) {
    serveGame();
    game_.answerBodies(func, std::move(bodies));
  }
  // The calls the game server has had for `func`.
  std::vector<GameServerResponder::Call> callsOf(const std::string& func) const { return game_.callsOf(func); }
  // Their parameters, in order.
  std::vector<std::string> paramsOf(const std::string& func) const {
    std::vector<std::string> params;
    for (const GameServerResponder::Call& call : game_.callsOf(func)) params.push_back(call.param);
    return params;
  }
  // Starts the loopback HTTP server that plays the game ("/game") and message
  // ("/msg") servers, once, and points the player's addresses at it.
  void serveGame() {
    if (serving_) return;
    http_.setResponder(game_.responder());
    serving_ = http_.start();
    EXPECT_TRUE(serving_) << "the loopback game server cannot listen";
    PlayerInfo::g_serverUrl = http_.url("/game");
    PlayerInfo::instance(true)->setMsgServerHost(http_.url("/msg"));
  }
  // How a request ends without an answer.
  enum class Unanswered { TimedOut, CutLink };
  // The call of `func` that `send` sets off gets no answer: the server holds
  // it while `whilePending` runs, then either the client's read time-out
  // passes on the clock (only the clock moves, so the screens' own timers see
  // no time pass) or the server cuts the link after the status line. Returns
  // once the client has given the call up and every other request has been
  // handled; false (and a test failure) when no call of `func` came.
  bool endUnanswered(const std::string& func, Unanswered how, const std::function<void()>& send,
                     const std::function<void()>& whilePending = nullptr) {
    serveGame();
    const size_t before = game_.callsOf(func).size();
    game_.loseNextAnswer(func, how == Unanswered::CutLink);
    send();
    const bool came = pump([&] { return game_.callsOf(func).size() > before; });
    EXPECT_TRUE(came) << "endUnanswered: no \"" << func << "\" was sent";
    if (came && whilePending) whilePending();
    if (came && how == Unanswered::TimedOut) {
      // What else is on its way is answered first: the clock would end it too.
      EXPECT_TRUE(pump([this] {
        return engine::HttpClient::getInstance()->getPendingRequestCount() <= game_.lostCallsHeld();
      })) << "endUnanswered: another request did not end";
      beforeTimeMoves();
      const int64_t readLimit = engine::HttpClient::getInstance()->getTimeoutForRead();
      clock_.advanceMilliseconds((readLimit + 1) * 1000);
      EXPECT_TRUE(settleHttp()) << "endUnanswered: the client did not give \"" << func << "\" up";
    }
    // A cut link closes now; a timed-out call's server side ends unheard.
    game_.letLostAnswersGo();
    EXPECT_TRUE(settleHttp()) << "endUnanswered: a request did not end";
    return came;
  }
  HttpTestServer& http() { return http_; }
  GameServerResponder& game() { return game_; }

  // --- Folders, clock, engine ---
  const TempDir& writable() const { return writable_; }
  engine::ManualClock& clock() { return clock_; }
  static engine::Director& director() { return *engine::Director::getInstance(); }
  static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }

 protected:
  // Called before a frame moves the virtual clock. A harness with loopback
  // links waits here (in real time, the clock still) for what their servers
  // answer at once, so that the clock never runs ahead of the socket threads
  // however loaded the machine is.
  virtual void beforeTimeMoves() {}

 private:
  engine::ManualClock clock_{1767225600750000LL};
  TempDir writable_;
  GameServerResponder game_;
  HttpTestServer http_;
  bool serving_ = false;
  std::vector<ProgressProbe> watchedTraffic_;
  std::string savedWritable_;
  std::vector<std::string> savedSearchPaths_;
};

}  // namespace testsupport
