/*
 * Links one battle to the battle server: it turns the incoming byte stream into ordered frames for
 * `BattleLogic` and sends the local player's commands back. The head callback `recvBattleResponse`
 * sees a message before its handler does and returns true to swallow it or false to let it be
 * distributed. Frames must arrive with consecutive ids; a gap triggers a recovery request, and
 * later frames wait in a buffer until `recvGetSysFps` replays them. A new connection runs
 * check-battle, then either the loading steps or a recovery. A periodic watch reconnects a silent
 * link, while a lost one restarts quietly or raises a box.
 */
#include "battle/logic/BattleNetwork.h"

#include <cstdint>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleWire.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/TimeLog.h"
#include "foundation/TimeUtils.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "BattleNetwork";
constexpr int32_t kRecoveryRequest = 70020;
constexpr int32_t kInitRequest = 70021;
constexpr int32_t kLoadingRequest = 70022;
constexpr int32_t kCheckRequest = 70028;
constexpr int32_t kFrameEnd = 80800;
// Both values are milliseconds. Two frame ends more than 300 + 250 = 550 ms apart get a log line;
// nothing else depends on them.
constexpr int64_t kFrameEndInterval = 300;
constexpr int64_t kFrameEndLateness = 250;
constexpr int32_t kSilentRestartSeconds = 4;
constexpr int32_t kWatchSilenceSeconds = 3;
// The handshake's own short delays, the scheduler keys of their steps.
constexpr const char* kLoadingMapStep = "loading-map";
constexpr const char* kLoadingMeshStep = "loading-mesh";
constexpr const char* kReadyStartStep = "start-ready";
constexpr const char* kFallbackStartStep = "start-fallback";

// a + b, clamped to the int32 range: stamps come from outside and may be anything.
int32_t saturatingAdd(int32_t a, int32_t b) {
  // The sum is taken in 64 bits, so it cannot overflow before the clamp: INT32_MAX + 1 yields
  // INT32_MAX, where plain int32 arithmetic would be undefined.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

// One do-nothing host shared by instances created without their own; it keeps `host_` non-null, so
// the calls through it need no check.
BattleNetworkHost& noHost() {
  static BattleNetworkHost headless;
  return headless;
}

}  // namespace

// Hooks this object into the socket, the logic and the event dispatcher. The lambdas capture
// `this`, so the socket and the logic must outlive the object and the destructor has to take every
// hook out again.
BattleNetwork::BattleNetwork(BattleLogic* logic, NetManager& socket, BattleNetworkHost* host)
    : logic_(logic), socket_(socket), host_(host != nullptr ? host : &noHost()) {
  socket_.setConnectedCallback([this] { onConnected(); });
  socket_.setDisconnectedCallback([this] { onDisconnected(); });
  socket_.setHeadCallback([this](void* data, unsigned size) { return recvBattleResponse(data, size); });
  registerHandlers();
  logic_->setSendSink(this);
  engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      kForegroundEvent, [this](engine::CustomEvent*) { onEnterForeground(); }, this);
}

// Pending delayed steps and the link watch go first, then the listeners and socket callbacks,
// since all of them would call into a destroyed object.
BattleNetwork::~BattleNetwork() {
  engine::Director* director = engine::Director::getInstance();
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getEventDispatcher()->removeEventListenersForOwner(this);
  socket_.removeCallback(this);
  socket_.setConnectedCallback(nullptr);
  socket_.setDisconnectedCallback(nullptr);
  socket_.setHeadCallback(nullptr);
  // Another sink may have been installed since; only our own registration is cleared.
  if (logic_->getSendSink() == this) logic_->setSendSink(nullptr);
}

// Handlers are filed under `this` as owner, which is what lets the destructor drop them with a
// single `removeCallback`. A handler runs after the head callback has let its message through, so
// the frame id and server time are already up to date there.
void BattleNetwork::registerHandlers() {
  socket_.addCallback(80020, this, &BattleNetwork::recvGetSysFps);
  socket_.addCallback(80021, this, &BattleNetwork::recvInit);
  socket_.addCallback(80022, this, &BattleNetwork::recvReadyBattle);
  socket_.addCallback(80023, this, &BattleNetwork::recvClientBattleEnd);
  socket_.addCallback(80024, this, &BattleNetwork::recvTranscribeBattle);
  socket_.addCallback(80026, this, &BattleNetwork::recvBattleReport);
  socket_.addCallback(80028, this, &BattleNetwork::recvCheckBattle);
  socket_.addCallback(80033, this, &BattleNetwork::recvBattleData);
  socket_.addCallback(80035, this, &BattleNetwork::recvPlayerQuite);
  socket_.addCallback(80123, this, &BattleNetwork::recvUserOffLine);
  socket_.addCallback(80124, this, &BattleNetwork::recvUserOnLine);
  socket_.addCallback(80127, this, &BattleNetwork::recvTeamShareTip);
  socket_.addCallback(80130, this, &BattleNetwork::recvBattleEnd);
  socket_.addCallback(80131, this, &BattleNetwork::recvBattleValidate);

  socket_.addCallback(80800, this, &BattleNetwork::recvFpsEnd);
  socket_.addCallback(80700, this, &BattleNetwork::recvPause);
  socket_.addCallback(80101, this, &BattleNetwork::recvBuild);
  // Two message ids share the build handler.
  socket_.addCallback(80139, this, &BattleNetwork::recvBuild);
  socket_.addCallback(80102, this, &BattleNetwork::recvBuildCancel);
  socket_.addCallback(80105, this, &BattleNetwork::recvTrain);
  socket_.addCallback(80106, this, &BattleNetwork::recvTrainCancel);
  socket_.addCallback(80107, this, &BattleNetwork::recvMove);
  socket_.addCallback(80108, this, &BattleNetwork::recvAttack);
  socket_.addCallback(80109, this, &BattleNetwork::recvHold);
  socket_.addCallback(80110, this, &BattleNetwork::recvMoveWithAttack);
  socket_.addCallback(80112, this, &BattleNetwork::recvTechUpgrade);
  socket_.addCallback(80113, this, &BattleNetwork::recvTechUpgradeCancel);
  socket_.addCallback(80114, this, &BattleNetwork::recvBuildingSell);
  socket_.addCallback(80115, this, &BattleNetwork::recvRallyPoint);
  socket_.addCallback(80116, this, &BattleNetwork::recvLoad);
  socket_.addCallback(80117, this, &BattleNetwork::recvUnload);
  socket_.addCallback(80128, this, &BattleNetwork::recvPlayerSkill);
  socket_.addCallback(80133, this, &BattleNetwork::recvNormal);
  socket_.addCallback(80136, this, &BattleNetwork::recvBuildingMain);
  socket_.addCallback(80137, this, &BattleNetwork::recvMissonAddSoldier);
  socket_.addCallback(80138, this, &BattleNetwork::recvRadar);
}

int64_t BattleNetwork::getOwnPlayerId() const {
  // Any negative `ownPlayerId_` means no override, and the logged-in player's id is used; 0 counts
  // as an override.
  return ownPlayerId_ >= 0 ? ownPlayerId_ : PlayerInfo::instance(true)->getPlayerId();
}

void BattleNetwork::setServer(const std::string& host, unsigned short port) { socket_.setServer(host, port); }
void BattleNetwork::start() { socket_.start(); }
void BattleNetwork::closeAndStop() { socket_.stop(); }

void BattleNetwork::popUpClose() {
  // Cleared before the restart, so that a further failure can show the box again.
  boxShown_ = false;
  start();
}

void BattleNetwork::backToHall() {
  // Ending the logic first silences `checkNetwork` and `onDisconnected`, which would otherwise
  // reconnect or raise a box while the scene changes.
  logic_->setEnded(true);
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  host_->switchScene(3, 4);
}

void BattleNetwork::send(const std::vector<uint8_t>& request) {
  // A replay only listens: nothing goes back to a server.
  if (logic_->isReplay()) return;
  // The observer sees just the requests that really go to the socket, since the replay check comes
  // before it.
  if (requestObserver_) requestObserver_(request);
  socket_.send(reinterpret_cast<const ProtocolRequest*>(request.data()), static_cast<unsigned>(request.size()));
}

void BattleNetwork::sendToBattleServer(const void* data, size_t length) {
  // `BattleLogic` reaches this through its send sink. The bytes are copied, so the caller's buffer
  // need only live for the call.
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  send(std::vector<uint8_t>(bytes, bytes + length));
}

void BattleNetwork::sendLoading(int16_t percent) {
  // Six bytes: the request id at 0 and the percentage as an int16 at 4.
  BattleWireWriter request(6);
  request.put<int32_t>(0, kLoadingRequest).put<int16_t>(4, percent);
  send(request.bytes());
}

void BattleNetwork::sendRecoveryRequest() {
  BattleWireWriter request(8);
  // Carries the last frame received in order, so the server can tell where to resume: with 41
  // received, frame 42 is the first one needed.
  request.put<int32_t>(0, kRecoveryRequest).put<int32_t>(4, logic_->getLastReceivedFpsId());
  send(request.bytes());
  // While this is set, a gap no longer asks by itself; frames ahead of it are buffered until
  // `recvGetSysFps` clears the flag.
  fpsRequested_ = true;
}

// Returns true when the message is too short, so callers leave at once. `needed` must cover the
// last byte the handler reads without a check of its own.
bool BattleNetwork::refuseShort(const char* what, unsigned size, unsigned needed) {
  if (size >= needed) return false;
  ++refusedCount_;
  IV_LOGW(kTag, "%s of %u bytes refused: needs %u", what, size, needed);
  return true;
}

void BattleNetwork::runLater(float seconds, const char* key, std::function<void()> step) {
  // With such a host the whole chain of steps runs nested inside the caller, before `runLater`
  // returns.
  if (host_->runsDelaysAtOnce()) {
    step();
    return;
  }
  // Repeat count 0 makes the step run once. It is scheduled with `this` as target, so the
  // destructor cancels it and a captured `this` cannot dangle.
  engine::Director::getInstance()->getScheduler()->schedule(
      [step = std::move(step)](float) { step(); }, this, seconds, 0, seconds, false, key);
}

void BattleNetwork::deliver(void* data, unsigned size) {
  // Takes the same route as a socket message: the head check decides first, and handlers run only
  // if it returns false.
  if (!recvBattleResponse(data, size)) socket_.responseDistribute(data, size);
}

// ---------------------------------------------------------------------------
// Frame continuity

bool BattleNetwork::recvBattleResponse(void* data, unsigned size) {
  // Stamped before any check, so even a refused message counts as a sign of life for
  // `checkNetwork`.
  lastRecvTime_ = TimeUtils::time();
  const BattleWireReader in(data, size);
  if (size == 0 || data == nullptr) return true;
  if (linkGivenUp_) return true;  // what the closed link still held; a new connection starts over
  if (!in.has(0, battlewire::kHeadSize)) {
    // A message without the whole head cannot be placed in the stream.
    ++refusedCount_;
    IV_LOGW(kTag, "battle message of %u bytes refused: shorter than the head", size);
    TimeLog::saveLogFormat("Wrong Data! size %u", size);
    return true;
  }
  const int32_t id = in.i32(0);
  if (id < 10000 || id > 99999) {
    TimeLog::saveLogFormat("Wrong Data! %d", id);
    return true;
  }
  const int32_t fpsId = in.i32(4);
  const int32_t battleTime = in.i32(8);
  // Whatever this message queues may run only after the time known complete
  // before it arrived.
  dueFloor_ = saturatingAdd(logic_->getServerTime(), 1);
  // Messages outside the frame stream go straight to their handler and leave the frame order and
  // the server time untouched.
  if (fpsId == battlewire::kNoFrame) return false;
  const int32_t last = logic_->getLastReceivedFpsId();
  // A message with the id of the last frame still reaches its handler, but does not advance the
  // closed time.
  if (fpsId == last) {
    TimeLog::saveLogSysFormat("test 2 same FpsId %d %d", fpsId, id);
    return false;
  }
  // With last = 41, only 42 is accepted here; 44 would reveal a gap. The frame is accepted before
  // its handler runs, so the handler sees the new state.
  if (fpsId == last + 1) {
    acceptFrame(id, fpsId, battleTime, false);
    if (id == kFrameEnd) {
      const int64_t now = TimeUtils::millsecond();
      if (lastFpsEndMs_ != 0 && (now - lastFpsEndMs_ - kFrameEndInterval) > kFrameEndLateness) {
        TimeLog::saveLogSysFormat("test %lld, diff: %d, serverFPS: %d, Protocol: %d",
                                  static_cast<long long>(lastFpsEndMs_),
                                  static_cast<int>(now - lastFpsEndMs_ - kFrameEndInterval), fpsId, id);
      }
      lastFpsEndMs_ = now;
    }
    return false;
  }
  // Before the battle has started, an out-of-order frame is swallowed without asking for recovery.
  if (!logic_->isStarted()) return true;
  // The frame that reveals the gap is not buffered. With last = 41, frame 44 sends the request and
  // is dropped, 45 is buffered, and 45 fits once the recovery has brought 42 to 44.
  if (!fpsRequested_) {
    sendRecoveryRequest();
    TimeLog::saveLogFormat("ReqGetSysFps fpsid %d sBattleTime %d", fpsId, logic_->getServerTime());
    return true;
  }
  // Frames older than the last one have been carried out already and are swallowed.
  if (fpsId > last) bufferAheadOfGap(data, size);
  return true;
}

// Frames ahead of a gap wait for the recovery answer, up to a bound. A full
// buffer asks for the missing frames once more and takes nothing further; when
// another bound's worth of frames has come without the answer, the link is
// given up the way a lost connection is (the box offers to reconnect, and the
// reconnect asks for the missing frames again).
void BattleNetwork::bufferAheadOfGap(const void* data, unsigned size) {
  // Both bounds must hold. The frame is copied because it has to outlive this callback.
  if (frameBuffer_.size() < kMostBufferedFrames && bufferedBytes_ + size <= kMostBufferedBytes) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    frameBuffer_.emplace_back(bytes, bytes + size);
    bufferedBytes_ += size;
    return;
  }
  ++framesPastBound_;
  if (framesPastBound_ == 1) {
    IV_LOGW(kTag, "%zu frames (%zu bytes) wait for the recovery of frame %d: asking again", frameBuffer_.size(),
            bufferedBytes_, logic_->getLastReceivedFpsId() + 1);
    TimeLog::saveLogSysFormat("ReqGetSysFps again fpsid %d sBattleTime %d", logic_->getLastReceivedFpsId(),
                              logic_->getServerTime());
    sendRecoveryRequest();
    return;
  }
  if (framesPastBound_ < kMostBufferedFrames) return;
  IV_LOGW(kTag, "the recovery of frame %d never came: the battle link is given up",
          logic_->getLastReceivedFpsId() + 1);
  dropBufferedFrames();
  // Reset so that a gap on the next connection can ask again.
  fpsRequested_ = false;
  // Set before the socket is stopped, so that messages still being delivered are swallowed by the
  // head callback; `onConnected` clears it.
  linkGivenUp_ = true;
  closeAndStop();
  // Checked after the stop: if that runs `onDisconnected`, the box may be up already.
  if (!boxShown_) {
    boxShown_ = true;
    showDisconnectBox();
  }
}

void BattleNetwork::dropBufferedFrames() {
  frameBuffer_.clear();
  frameBuffer_.shrink_to_fit();
  bufferedBytes_ = 0;
  framesPastBound_ = 0;
}

// The next frame in order: it becomes the last received one and tells how far
// the battle's commands are known. The server sends a time's command echoes
// before the frame end of that time, and no echo stamped earlier after it, so a
// frame end closes its own time while any other frame closes only the times
// before its stamp (more echoes with the same stamp may follow). The logic runs
// no frame past the closed time, so every client carries out the same commands
// at every think tick, however the stream was cut into arrivals. The closed
// time never moves back: a stamp below it is logged, and what it queues runs
// right after the closed time (`queue`).
void BattleNetwork::acceptFrame(int32_t id, int32_t fpsId, int32_t battleTime, bool fromBuffer) {
  logic_->setLastReceivedFpsId(fpsId);
  const int32_t known = logic_->getServerTime();
  if (battleTime < known) {
    if (fromBuffer) {
      TimeLog::saveLogSysFormat("test error2 %d - %d fpsid %d %d", battleTime, known, fpsId, id);
    } else {
      TimeLog::saveLogFormat("error1 %d - %d fpsid %d %d", battleTime, known, fpsId, id);
    }
  }
  // With 5 known, an echo stamped 7 closes time 6, since more echoes for 7 may follow; a frame end
  // stamped 7 closes 7 itself.
  const int32_t closed = id == kFrameEnd ? battleTime : saturatingAdd(battleTime, -1);
  if (closed > known) logic_->setServerTime(closed);
}

void BattleNetwork::recvGetSysFps(void* data, unsigned /*size*/) {
  // Handles the recovery answer: whatever was buffered and now continues the sequence is accepted
  // and distributed in arrival order.
  if (data == nullptr) return;
  // Taken out first: a replayed frame's handler may run the head callback again.
  std::vector<std::vector<uint8_t>> buffered;
  buffered.swap(frameBuffer_);
  bufferedBytes_ = 0;
  framesPastBound_ = 0;
  for (std::vector<uint8_t>& copy : buffered) {
    const BattleWireReader in(copy.data(), copy.size());
    const int32_t fpsId = in.i32(4);
    if (fpsId != logic_->getLastReceivedFpsId() + 1) continue;  // already resent: dropped
    dueFloor_ = saturatingAdd(logic_->getServerTime(), 1);
    acceptFrame(in.i32(0), fpsId, in.i32(8), true);
    socket_.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
  }
  // Kept set during the loop, so a gap met while replaying buffers instead of sending another
  // request. From here on a new gap asks again.
  fpsRequested_ = false;
}

// ---------------------------------------------------------------------------
// Connect, check-battle and loading handshake

void BattleNetwork::onConnected() {
  linkGivenUp_ = false;
  BattleWireWriter request(12);
  request.put<int32_t>(0, kCheckRequest).put<int64_t>(4, getOwnPlayerId());
  send(request.bytes());
  // The watch runs per connection: `checkNetwork` and `onDisconnected` both stop it, and the next
  // connect starts it anew.
  engine::Director::getInstance()->getScheduler()->schedule(&BattleNetwork::checkNetwork, this, kWatchInterval,
                                                            false);
}

void BattleNetwork::recvCheckBattle(void* data, unsigned size) {
  // The result is an int32 at offset 20, hence 24 bytes.
  if (data == nullptr || refuseShort("check-battle reply 80028", size, 24)) return;
  const int32_t result = BattleWireReader(data, size).i32(20);
  // Result 1 with a server time still at -1 means no battle time is known yet, so loading begins.
  // With a known time this is a reconnect, and only the frames after the last one are requested.
  // Any other result means the battle is over.
  if (result == 1 && logic_->getServerTime() == -1) {
    sendLoading(10);
    runLoadingSteps();
  } else if (result == 1) {
    sendRecoveryRequest();
    TimeLog::saveLogSysFormat("ReqGetSysFps checkbattle fpsid %d sBattleTime %d", logic_->getLastReceivedFpsId(),
                              logic_->getServerTime());
  } else if (!boxShown_) {
    showBattleOverBox();
  }
}

void BattleNetwork::runLoadingSteps() {
  // Each step schedules the next from inside itself, so the triangles are built after the map and
  // the init request leaves last. Progress is reported as 10, 30, then 60 percent.
  runLater(0.1f, kLoadingMapStep, [this] {
    host_->initMap();
    sendLoading(30);
    runLater(0.1f, kLoadingMeshStep, [this] {
      host_->initTriangles();
      sendLoading(60);
      BattleWireWriter request(16);
      request.put<int32_t>(0, kInitRequest).put<int64_t>(4, getOwnPlayerId()).put<int32_t>(12, -1);
      send(request.bytes());
    });
  });
}

void BattleNetwork::scheduleStart(float seconds) {
  BattleLogic* logic = logic_;
  // The delay picks the key: 0.1 s uses the ready key, 1 s or more the fallback key, so the two
  // starts are separate scheduler entries.
  runLater(seconds, seconds < 1.0f ? kReadyStartStep : kFallbackStartStep, [logic] { logic->start(); });
}

bool BattleNetwork::isHandshakeStepDue() const {
  const engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  // A pending fallback start is deliberately left out of the list: while only that one waits, the
  // answer is false.
  for (const char* step : {kLoadingMapStep, kLoadingMeshStep, kReadyStartStep}) {
    if (scheduler->isScheduled(step, this)) return true;
  }
  return false;
}

void BattleNetwork::recvReadyBattle(void* data, unsigned size) {
  if (data == nullptr || refuseShort("ready message 80022", size, 21)) return;
  const BattleWireReader in(data, size);
  const bool startNow = in.u8(20) != 0;
  // Records of 10 bytes follow the flag at offset 20. For 41 bytes the count is 2, at 21 and 31,
  // and both fit. For 30 bytes it is 1, but that record would end at 31, so the loop stops.
  const unsigned count = (size - 20) / 10;
  bool allReady = true;
  for (unsigned i = 0; i < count; ++i) {
    const size_t at = 21 + static_cast<size_t>(i) * 10;
    if (!in.has(at, 10)) break;  // the count leaves the record that runs past the end unread
    if (in.i16(at + 8) != 100) allReady = false;
  }
  // One player below 100 holds the start back unless the flag forces it. A message without records
  // leaves `allReady` true.
  if (!allReady && !startNow) return;
  if (initDone_) scheduleStart(0.1f);
}

void BattleNetwork::showBattleOverBox() {
  // Stays set, as this box offers no reconnect; it keeps `onDisconnected` from putting a second
  // box on top.
  boxShown_ = true;
  BattleBoxRequest box;
  box.content = "战斗已经结束。";
  box.confirmText = "返回大厅";
  box.onConfirm = [this] { backToHall(); };
  host_->showMessageBox(box);
}

// ---------------------------------------------------------------------------
// Link watch

void BattleNetwork::checkNetwork(float /*dt*/) {
  if (logic_->isEnded() || logic_->isRecovering() || logic_->isPaused() || !logic_->isStarted()) return;
  // Times are whole seconds: with the last message at 100, 103 is still accepted and 104
  // reconnects. A zero `lastRecvTime_` turns the check off until the next message.
  if (lastRecvTime_ > 0 && TimeUtils::time() - lastRecvTime_ > kWatchSilenceSeconds) {
    // Stopped first, so one silence causes one reconnect; `onConnected` schedules the watch again.
    engine::Director::getInstance()->getScheduler()->unschedule(&BattleNetwork::checkNetwork, this);
    IV_LOGI(kTag, "no battle message for %d s: reconnecting", TimeUtils::time() - lastRecvTime_);
    socket_.reconnect();
  }
}

void BattleNetwork::onEnterForeground() {
  // Time spent in the background must not count as silence. The stamp taken next opens the short
  // window in which `onDisconnected` restarts without a box.
  lastRecvTime_ = 0;
  foregroundTime_ = TimeUtils::time();
}

void BattleNetwork::onDisconnected() {
  engine::Director::getInstance()->getScheduler()->unschedule(&BattleNetwork::checkNetwork, this);
  if (logic_->isEnded() || logic_->isRecovering() || logic_->isPaused()) return;
  // Returning to the foreground at 100, a loss up to 104 restarts silently; from 105 on the box
  // appears.
  if (foregroundTime_ > 0 && TimeUtils::time() - foregroundTime_ <= kSilentRestartSeconds) {
    start();
    return;
  }
  if (boxShown_) return;
  // Set before the stop, so a disconnect callback raised by it returns early.
  boxShown_ = true;
  closeAndStop();
  showDisconnectBox();
}

void BattleNetwork::showDisconnectBox() {
  BattleBoxRequest box;
  box.title = host_->languageText("messageBoxTip", std::string());
  box.content = "您与战斗服务器已失去连接，请检查您的网络。";
  box.confirmText = "返回大厅";
  box.cancelText = "重新连接";
  box.closeButton = true;
  // Confirm leaves for the hall, while cancel and the close button both reconnect. The callbacks
  // capture `this`, so the host must not run them once this object is gone.
  box.onConfirm = [this] { backToHall(); };
  box.onCancel = [this] { popUpClose(); };
  box.onClose = [this] { popUpClose(); };
  host_->showMessageBox(box);
}

// ---------------------------------------------------------------------------
// Leaving and team presence

void BattleNetwork::recvPlayerQuite(void* data, unsigned /*size*/) {
  if (data == nullptr) return;
  // Must precede the close, or the resulting disconnect could show the connection-lost box on the
  // way out.
  logic_->setEnded(true);
  closeAndStop();
  backToHall();
}

void BattleNetwork::teamNotice(void* data, unsigned size, const char* textKey) {
  // Reads bytes 12 to 19, so callers must have checked for 20 bytes. Unknown players, the local
  // player and opponents produce no notice.
  const int64_t playerId = BattleWireReader(data, size).i64(12);
  BattlePlayer* player = logic_->getPlayer(playerId);
  BattlePlayer* self = logic_->getSelf();
  if (player != nullptr && self != nullptr && player != self && player->getTeam() == self->getTeam()) {
    host_->showNotice(player, host_->languageText(textKey, player->getName()), 0, 2, true, 3.0f);
  }
}

void BattleNetwork::recvUserOnLine(void* data, unsigned size) {
  if (data == nullptr || refuseShort("online notice 80124", size, 20)) return;
  if (logic_->isRecovering() || logic_->isReplay()) return;
  teamNotice(data, size, "Sys_Tip_9");
}

void BattleNetwork::recvUserOffLine(void* data, unsigned size) {
  if (data == nullptr || refuseShort("offline notice 80123", size, 20)) return;
  if (logic_->isRecovering() || logic_->isReplay()) return;
  teamNotice(data, size, "Sys_Tip_8");
  // Independent of the notice above: an opponent going offline also triggers the report, provided
  // the own player takes part in this battle.
  if (logic_->getPlayer(getOwnPlayerId()) != nullptr) logic_->submitBattleReport();
}
