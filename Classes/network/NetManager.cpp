#include "network/NetManager.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include <sys/eventfd.h>
#include <poll.h>
#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "foundation/JsonSafeGetUtil.h"
#include "network/SocketLagHooks.h"

namespace {
constexpr const char* kTag = "NetManager";

// Frames the socket thread posts about the link itself carry this bit in their
// length field. Server frames longer than the ring are refused before they
// reach the ring, so a server can never forge one.
constexpr uint32_t kNoticeFlag = 0x80000000u;
// [length | flag][notice id][connection serial][how the link ended: 1 for a protocol error]
constexpr int kNoticePayloadBytes = 12;
constexpr int kNoticeFrameBytes = 4 + kNoticePayloadBytes;
// Room the receive ring always keeps, so the final lost-link notice fits
// without waiting for the main thread.
constexpr int kNoticeReserve = kNoticeFrameBytes;
// The largest server payload: it must fit the receive ring beside the room
// kept for the connection notices.
constexpr uint32_t kMaxServerPayload = NetManager::kRingCapacity - 4 - 2 * kNoticeFrameBytes;

uint32_t readLE32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

void writeLE32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Without a wake descriptor (none could be made) the socket thread looks at
// its rings this often, as a fixed turn would.
constexpr int kFallbackTurnMilliseconds = NetManager::kTurnMicroseconds / 1000;

// The managers alive now, by serial number (main thread only). A pump request
// that a socket thread posts carries the serial, so when it runs on the main
// thread it finds out whether its manager still exists.
std::map<uint64_t, NetManager*>& liveManagers() {
  static std::map<uint64_t, NetManager*> managers;
  return managers;
}
uint64_t g_nextManagerSerial = 1;
}  // namespace

NetManager::NetManager(const std::string& name)
    : name_(name),
      serial_(g_nextManagerSerial++),
      wakeDescriptor_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      sendRing_(kRingCapacity),
      receiveRing_(kRingCapacity),
      sendChunk_(kSendBytesPerTurn) {
  liveManagers()[serial_] = this;
  if (wakeDescriptor_ < 0) {
    IV_LOGE(kTag, "%s: no wake descriptor (%s); the socket thread turns every %d ms instead", name_.c_str(),
            std::strerror(errno), kFallbackTurnMilliseconds);
  }
  client_.setWakeDescriptor(wakeDescriptor_);
  // A request waits for its reply this long; a send may wait as long for room.
  client_.setSendStallMilliseconds(kRequestTimeoutMilliseconds);
}

NetManager::~NetManager() {
  stopRequested_.store(true);
  wakeThread();
  joinThread();
  liveManagers().erase(serial_);
  if (scheduledWithEngine_) engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
  if (wakeDescriptor_ >= 0) ::close(wakeDescriptor_);
}

void NetManager::wakeThread() {
  if (wakeDescriptor_ < 0) return;
  const uint64_t one = 1;
  // Never blocks: the counter would have to reach 2^64 - 1 first.
  if (::write(wakeDescriptor_, &one, sizeof one) < 0 && errno != EAGAIN) {
    IV_LOGW(kTag, "%s: wake descriptor: %s", name_.c_str(), std::strerror(errno));
  }
}

void NetManager::waitForWake(int timeoutMilliseconds) {
  if (wakeDescriptor_ < 0) {
    poll(nullptr, 0, kFallbackTurnMilliseconds);
    return;
  }
  pollfd entry{wakeDescriptor_, POLLIN, 0};
  if (::poll(&entry, 1, timeoutMilliseconds) > 0) {
    uint64_t signals = 0;
    if (::read(wakeDescriptor_, &signals, sizeof signals) < 0 && errno != EAGAIN) {
      IV_LOGW(kTag, "%s: wake descriptor: %s", name_.c_str(), std::strerror(errno));
    }
  }
}

// ---------------------------------------------------------------------------
// Server address

bool NetManager::setServer(const std::string& address, unsigned short port) {
  const std::string host = address.substr(0, address.find(':'));
  std::lock_guard<std::mutex> lock(addressMutex_);
  const bool replaced = !host_.empty() && (host != host_ || port != port_);
  host_ = host;
  port_ = port;
  return replaced;
}

void NetManager::clearServer() {
  std::lock_guard<std::mutex> lock(addressMutex_);
  host_.clear();
  port_ = 0;
}

std::string NetManager::getHost() const {
  std::lock_guard<std::mutex> lock(addressMutex_);
  return host_;
}

int NetManager::getPort() const {
  std::lock_guard<std::mutex> lock(addressMutex_);
  return port_;
}

// ---------------------------------------------------------------------------
// Thread control (main thread)

void NetManager::joinThread() {
  if (thread_.joinable()) thread_.join();
}

void NetManager::start() {
  if (running_.load(std::memory_order_acquire)) return;
  // A thread that ended by itself has cleared running before its last notice;
  // it only has to return, so this wait is short.
  joinThread();
  // No thread writes now. What an ended thread left for the pump (frames, its
  // lost-link notice) belongs to a link that is over: a new start begins a new
  // history, which the new thread opens with its own notice.
  receiveRing_.clear();
  stopRequested_.store(false);
  reconnectRequested_.store(false);
  pumpRequested_.store(false);
  running_.store(true, std::memory_order_release);
  thread_ = std::thread([this] { threadLoop(); });
  engine::Director::getInstance()->getScheduler()->schedule(&NetManager::recvData, this, kPumpInterval, false);
  scheduledWithEngine_ = true;
}

void NetManager::stop() {
  if (!running_.load(std::memory_order_acquire)) {
    // Not running: nothing to stop. A thread that ended by itself is only
    // joined; its lost-link notice stays in the receive ring for the pump,
    // which stays scheduled.
    joinThread();
    return;
  }
  running_.store(false, std::memory_order_release);
  stopRequested_.store(true);
  wakeThread();
  joinThread();
  engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
  // The thread has ended: both rings are ours alone.
  sendRing_.clear();
  receiveRing_.clear();
}

void NetManager::reconnect() {
  reconnectRequested_.store(true);
  wakeThread();
}

int NetManager::send(const ProtocolRequest* request, unsigned size) {
  if (request == nullptr || size < sizeof(ProtocolRequest) || size > kMaxServerPayload) {
    IV_LOGE(kTag, "%s: refused a request of %u bytes", name_.c_str(), size);
    return 0;
  }
  const bool untimed =
      std::find(untimedRequests_.begin(), untimedRequests_.end(), request->msgId) != untimedRequests_.end();
  if (checkTimeout_ && !untimed) pendingRequests_.push_back({request->msgId, engine::nowMilliseconds(), 0, std::string()});
  uint8_t head[4];
  writeLE32(head, size);
  // One write publishes the whole frame, so the socket thread never sees half of it.
  if (sendRing_.write(head, 4, request, static_cast<int>(size)) == 0) return 0;
  // The socket thread writes it at once.
  if (running_.load(std::memory_order_relaxed)) wakeThread();
  return static_cast<int>(size);
}

// ---------------------------------------------------------------------------
// Socket thread

// One turn after another: the requests (stop, reconnect), then connect or
// exchange bytes, then wait until there is something to do. The wait is on the
// socket and the wake descriptor, which the main thread signals when it queues
// a request, takes a connected notice, makes room in the receive ring, or asks
// to stop or reconnect; so a frame that arrives is in the receive ring and a
// request on the wire as soon as the system lets it be. A signal that
// interrupts the wait does not end the link (it says nothing about the
// connection): the next turn simply looks again. Frames are cut in every turn
// that can move one, not only in turns in which bytes arrived, so a frame that
// waited for room in the ring moves on as soon as there is room.
void NetManager::threadLoop() {
  threadOpenedSending_ = false;
  roomNeeded_ = 0;
  while (true) {
    if (stopRequested_.load()) {
      endThread(false);
      return;
    }
    if (reconnectRequested_.exchange(false)) client_.close();

    bool linkUp = true;
    if (!client_.isConnected()) {
      linkUp = connectOnce();
    } else {
      linkUp = sendQueued() && receiveAndCut();
    }
    if (!linkUp) {
      // A reconnect request cuts a blocked send short (and may meet a link
      // that failed meanwhile): the thread goes on and replaces the link.
      if (reconnectRequested_.load() && !stopRequested_.load()) continue;
      endThread(!stopRequested_.load());
      return;
    }
    if (hasWork()) continue;
    // Waiting for room, only the pump's wake can help; else the socket can too.
    if (waitingForRoom()) {
      waitForWake(-1);
    } else {
      client_.waitUntilReadable(wakeDescriptor_ >= 0 ? -1 : kFallbackTurnMilliseconds);
    }
  }
}

bool NetManager::readyToSend() const {
  return acknowledgedSerial_.load(std::memory_order_acquire) == connectSerial_.load(std::memory_order_relaxed);
}

bool NetManager::hasWork() {
  if (stopRequested_.load() || reconnectRequested_.load()) return true;
  if (readyToSend() && sendRing_.getDataLength() > 0) return true;
  return roomNeeded_ > 0 && roomArrived(roomNeeded_);
}

bool NetManager::roomArrived(int bytes) {
  if (receiveRing_.getFreeLength() >= bytes) return true;
  // Tell the pump that room is awaited, then look once more: either this look
  // sees the pump's reads, or the pump sees the flag and wakes the thread.
  roomWanted_.store(true, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return receiveRing_.getFreeLength() >= bytes;
}

void NetManager::endIdlessStreak() {
  if (idlessFrames_ > 1) {
    IV_LOGW(kTag, "%s: dropped %u frames in a row without a message id", name_.c_str(), idlessFrames_);
  }
  idlessFrames_ = 0;
}

void NetManager::endThread(bool postLost) {
  endIdlessStreak();
  client_.close();
  // Running is cleared before the notice, so an owner may start again from it.
  running_.store(false, std::memory_order_release);
  if (postLost) postNotice(kDisconnectedNotice, connectSerial_.load(), true, threadProtocolError_);
}

bool NetManager::connectOnce() {
  std::string host;
  unsigned short port = 0;
  {
    std::lock_guard<std::mutex> lock(addressMutex_);
    host = host_;
    port = port_;
  }
  if (port == 0 || host.empty()) {
    IV_LOGW(kTag, "%s: no server set", name_.c_str());
    return false;
  }

  client_.setAbortCheck([this] { return stopRequested_.load(); });
  threadProtocolError_ = false;
  SocketLagHooks::notifyAddSocketTask(this);
  endIdlessStreak();
  const bool connected = client_.connect(host.c_str(), port, this);
  SocketLagHooks::notifyEndSocketTask(this);
  if (!connected) {
    // A connect cut short by a stop request is no failure worth a line.
    if (!stopRequested_.load()) {
      IV_LOGW(kTag, "%s: could not connect to %s:%u", name_.c_str(), host.c_str(), static_cast<unsigned>(port));
    }
    return false;
  }
  // While connected, a blocked send also gives way to a reconnect request.
  client_.setAbortCheck([this] { return stopRequested_.load() || reconnectRequested_.load(); });

  // Whatever the pump has not taken yet belongs to an earlier link (of this
  // thread or of one that ended before it started): its frames and its
  // notices are stale now, and the new link's history begins with message 100.
  receiveRing_.clearFromWriter();
  // Requests queued before this link never go out on it; those queued until
  // the pump has seen the connected notice are dropped by the pump.
  sendRing_.skipBytes(sendRing_.getDataLength());
  threadOpenedSending_ = false;
  const uint32_t serial = connectSerial_.load(std::memory_order_relaxed) + 1;
  connectSerial_.store(serial, std::memory_order_release);
  postNotice(kConnectedNotice, serial, false);
  return true;
}

bool NetManager::postNotice(int32_t id, uint32_t serial, bool lastWrite, bool protocolError) {
  uint8_t frame[kNoticeFrameBytes];
  writeLE32(frame, kNoticeFlag | kNoticePayloadBytes);
  writeLE32(frame + 4, static_cast<uint32_t>(id));
  writeLE32(frame + 8, serial);
  writeLE32(frame + 12, protocolError ? 1u : 0u);
  // Every write but the last keeps room for the last notice.
  const int needed = kNoticeFrameBytes + (lastWrite ? 0 : kNoticeReserve);
  while (!roomArrived(needed)) {
    assert(!lastWrite && "the receive ring always keeps room for the last notice");
    if (lastWrite || stopRequested_.load()) return false;
    // The pump makes room (and applies a clear of stale frames) on the main thread.
    requestPump();
    waitForWake(-1);
  }
  const bool written = receiveRing_.write(frame, kNoticeFrameBytes) == kNoticeFrameBytes;
  requestPump();
  return written;
}

void NetManager::requestPump() {
  if (pumpRequested_.exchange(true, std::memory_order_acq_rel)) return;
  const uint64_t serial = serial_;
  engine::Director::getInstance()->getMainThreadQueue()->post([serial] {
    const auto found = liveManagers().find(serial);
    if (found != liveManagers().end()) found->second->recvData();
  });
}

bool NetManager::sendQueued() {
  // Nothing goes out until the pump has taken this link's connected notice and
  // emptied the send ring of what was queued before it.
  if (!readyToSend()) return true;
  if (!threadOpenedSending_) {
    sendRing_.applyWriterClear();
    threadOpenedSending_ = true;
  }
  const int length = std::min(sendRing_.getDataLength(), kSendBytesPerTurn);
  if (length <= 0) return true;
  sendRing_.read(sendChunk_.data(), length);
  return client_.send(sendChunk_.data(), static_cast<unsigned>(length)) > 0;
}

bool NetManager::receiveAndCut() {
  // While a frame waits for room in the receive ring the socket is left
  // unread: the server then waits too, instead of the client's buffer filling
  // behind a slow main thread until the link has to be closed.
  if (roomNeeded_ > 0) {
    if (waitingForRoom()) return true;
    // Room arrived: the frames already read move first. Reading more before
    // that would fill the client buffer with whole frames and make it grow
    // for each wait until it reaches its bound and the link is closed.
    if (!cutFrames()) return false;
    if (roomNeeded_ > 0) return true;
  }
  bool closed = false;
  const int received = client_.recv(closed);
  if (received <= 0 && closed) {
    IV_LOGI(kTag, "%s: link lost", name_.c_str());
    return false;
  }
  return cutFrames();
}

bool NetManager::waitingForRoom() const {
  return roomNeeded_ > 0 && receiveRing_.getFreeLength() < roomNeeded_;
}

bool NetManager::cutFrames() {
  roomNeeded_ = 0;
  int moved = 0;
  while (client_.getReadableBytes() >= 4) {
    const uint32_t length = readLE32(client_.readableData());
    if (length > kMaxServerPayload) {
      IV_LOGE(kTag, "%s: protocol error, frame of %u bytes", name_.c_str(), length);
      threadProtocolError_ = true;
      return false;
    }
    const int frameBytes = static_cast<int>(length) + 4;
    if (client_.getReadableBytes() < frameBytes) break;
    if (length < sizeof(ProtocolRequest)) {
      // The first of a streak is told at once, the rest counted.
      if (idlessFrames_ == 0) {
        IV_LOGW(kTag, "%s: dropped a frame of %u bytes without a message id", name_.c_str(), length);
      }
      ++idlessFrames_;
      client_.skipBytes(frameBytes);
      continue;
    }
    endIdlessStreak();
    if (receiveRing_.getFreeLength() < frameBytes + kNoticeReserve) {
      roomNeeded_ = frameBytes + kNoticeReserve;
      break;
    }
    receiveRing_.write(client_.readableData(), frameBytes);
    client_.skipBytes(frameBytes);
    ++moved;
  }
  // The main thread takes them in its next frame, not at the next pump interval.
  if (moved > 0 || roomNeeded_ > 0) requestPump();
  return true;
}

// ---------------------------------------------------------------------------
// Receive pump (main thread)

void NetManager::recvData(float /*dt*/) {
  if (pumping_) return;
  pumping_ = true;
  // From here on frames the socket thread adds ask for a pump of their own.
  pumpRequested_.exchange(false, std::memory_order_acq_rel);
  while (true) {
    receiveRing_.applyWriterClear();
    uint8_t head[4];
    if (receiveRing_.get(head, 4) != 4) break;
    const uint32_t field = readLE32(head);
    const bool notice = (field & kNoticeFlag) != 0;
    const uint32_t length = field & ~kNoticeFlag;
    assert(length <= kMaxServerPayload && "the socket thread writes checked frames only");
    if (receiveRing_.getDataLength() < static_cast<int>(length) + 4) break;
    receiveRing_.skipBytes(4);
    payload_.resize(length);
    receiveRing_.read(payload_.data(), static_cast<int>(length));
    if (notice) {
      handleNotice(payload_.data(), length);
      continue;
    }
    const int32_t id = static_cast<int32_t>(readLE32(payload_.data()));
    if (id == kConnectedNotice || id == kDisconnectedNotice) {
      IV_LOGW(kTag, "%s: dropped a server message with the reserved id %d", name_.c_str(), id);
      continue;
    }
    if (checkTimeout_) removeTimeout(id);
    // What the message's handlers read of its JSON is one reply's reading.
    const JsonReadScope readScope(name_.c_str(), id);
    bool consumed = false;
    if (headCallback_) callHead(payload_.data(), length, consumed);
    if (!consumed) dispatch(id, payload_.data(), length);
  }
  pumping_ = false;
  // The socket thread may wait for the room just made: see roomArrived().
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (roomWanted_.load(std::memory_order_relaxed) && roomWanted_.exchange(false)) wakeThread();
}

void NetManager::handleNotice(const uint8_t* notice, unsigned length) {
  assert(length == kNoticePayloadBytes);
  (void)length;
  const int32_t id = static_cast<int32_t>(readLE32(notice));
  const uint32_t serial = readLE32(notice + 4);
  if (id == kConnectedNotice) {
    lostToProtocolError_ = false;
    sendRing_.clearFromWriter();
    acknowledgedSerial_.store(serial, std::memory_order_release);
    // The thread may send from now on.
    wakeThread();
    if (connectedCallback_) {
      const NoticeCallback callback = connectedCallback_;
      callback();
    }
  } else if (id == kDisconnectedNotice) {
    lostToProtocolError_ = readLE32(notice + 8) == 1;
    if (disconnectedCallback_) {
      const NoticeCallback callback = disconnectedCallback_;
      callback();
    }
  }
}

void NetManager::setHeadCallback(HeadCallback callback) {
  if (inHeadCallback_) {
    replacementHeadCallback_ = std::move(callback);
    headCallbackReplaced_ = true;
    return;
  }
  headCallback_ = std::move(callback);
}

void NetManager::callHead(void* payload, unsigned length, bool& consumed) {
  inHeadCallback_ = true;
  consumed = headCallback_(payload, length);
  inHeadCallback_ = false;
  if (headCallbackReplaced_) {
    headCallbackReplaced_ = false;
    headCallback_ = std::move(replacementHeadCallback_);
    replacementHeadCallback_ = nullptr;
  }
}

// ---------------------------------------------------------------------------
// Handler table

void NetManager::addHandler(int id, engine::Object* target, Method method) {
  if (target == nullptr || method == nullptr) return;
  HandlerList& list = handlers_[id];
  list.dropWhenEmpty = false;
  for (const Handler& handler : list.entries) {
    if (!handler.removed && handler.target == target && handler.method == method) return;
  }
  list.entries.push_back({target, method, false});
}

void NetManager::removeEntry(HandlerList& list, size_t index) {
  if (dispatchDepth_ > 0) {
    // A dispatch is walking this list: mark now, erase when it is over.
    list.entries[index].removed = true;
    handlersNeedCompaction_ = true;
  } else {
    list.entries.erase(list.entries.begin() + static_cast<long>(index));
  }
}

void NetManager::removeHandler(int id, const engine::Object* target, Method method) {
  const auto found = handlers_.find(id);
  if (found == handlers_.end()) return;
  HandlerList& list = found->second;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const Handler& handler = list.entries[i];
    if (!handler.removed && handler.target == target && handler.method == method) {
      removeEntry(list, i);
      return;
    }
  }
}

void NetManager::removeCallback(int id) {
  const auto found = handlers_.find(id);
  if (found == handlers_.end()) return;
  if (dispatchDepth_ == 0) {
    handlers_.erase(found);
    return;
  }
  for (Handler& handler : found->second.entries) handler.removed = true;
  found->second.dropWhenEmpty = true;
  handlersNeedCompaction_ = true;
}

void NetManager::removeCallback(const engine::Object* target) {
  for (auto& entry : handlers_) {
    HandlerList& list = entry.second;
    bool removedAny = false;
    for (size_t i = list.entries.size(); i-- > 0;) {
      if (!list.entries[i].removed && list.entries[i].target == target) {
        removeEntry(list, i);
        removedAny = true;
      }
    }
    if (removedAny) list.dropWhenEmpty = true;
  }
  if (dispatchDepth_ == 0) compactHandlers();
}

void NetManager::compactHandlers() {
  for (auto it = handlers_.begin(); it != handlers_.end();) {
    std::vector<Handler>& entries = it->second.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Handler& h) { return h.removed; }),
                  entries.end());
    if (entries.empty() && it->second.dropWhenEmpty) {
      it = handlers_.erase(it);
    } else {
      it->second.dropWhenEmpty = false;
      ++it;
    }
  }
  handlersNeedCompaction_ = false;
}

size_t NetManager::handlerCount(int id) const {
  const auto found = handlers_.find(id);
  if (found == handlers_.end()) return 0;
  return static_cast<size_t>(std::count_if(found->second.entries.begin(), found->second.entries.end(),
                                           [](const Handler& h) { return !h.removed; }));
}

void NetManager::responseDistribute(void* payload, unsigned length) {
  if (payload == nullptr || length < sizeof(ProtocolRequest)) return;
  dispatch(static_cast<int32_t>(readLE32(static_cast<const uint8_t*>(payload))), payload, length);
}

void NetManager::dispatch(int32_t id, void* payload, unsigned length) {
  const auto found = handlers_.find(id);
  if (found == handlers_.end()) return;
  // Lists are not erased while a dispatch runs (map nodes stay put); handlers
  // added meanwhile wait for the next message, removed ones are skipped.
  ++dispatchDepth_;
  HandlerList& list = found->second;
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    const Handler handler = list.entries[i];
    if (handler.removed) continue;
    (handler.target->*handler.method)(payload, length);
  }
  --dispatchDepth_;
  if (dispatchDepth_ == 0 && handlersNeedCompaction_) compactHandlers();
}

// ---------------------------------------------------------------------------
// Request time-outs (main thread)

void NetManager::setCheckTimeout(bool on) {
  pendingRequests_.clear();
  checkTimeout_ = on;
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (on) {
    scheduler->schedule(&NetManager::checkTimeout, this, kTimeoutCheckInterval, false);
    scheduledWithEngine_ = true;
  } else {
    scheduler->unschedule(&NetManager::checkTimeout, this);
  }
}

void NetManager::removeTimeout(int id) {
  pendingRequests_.erase(std::remove_if(pendingRequests_.begin(), pendingRequests_.end(),
                                        [id](const _TimeOutInfo& info) { return info.msgId + 10000 == id; }),
                         pendingRequests_.end());
}

void NetManager::checkTimeout(float /*dt*/) {
  const int64_t now = engine::nowMilliseconds();
  std::vector<_TimeOutInfo> overdue;
  for (auto it = pendingRequests_.begin(); it != pendingRequests_.end();) {
    const int64_t waited = now - it->startTime;
    const bool late = it->msgId == kLongRequestId ? waited > kLongRequestTimeoutMilliseconds
                                                  : waited >= kRequestTimeoutMilliseconds;
    if (late) {
      overdue.push_back(*it);
      overdue.back().endTime = now;
      it = pendingRequests_.erase(it);
    } else {
      ++it;
    }
  }
  // Announced after the scan: a listener may send or switch checking off.
  engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
  for (_TimeOutInfo& info : overdue) events->dispatchCustomEvent(kTimeoutEvent, &info);
}

// ---------------------------------------------------------------------------
// Playback of a recorded battle (main thread)

void NetManager::playback() { playbackFile(engine::FileUtils::getInstance().getWritablePath() + kRecordingFile); }

int NetManager::playbackFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::vector<uint8_t> record;
  int dispatched = 0;
  while (true) {
    uint8_t head[4];
    const size_t headBytes = std::fread(head, 1, sizeof head, file);
    if (headBytes != sizeof head) {
      if (headBytes != 0) IV_LOGW(kTag, "%s: recording ends inside a record length", path.c_str());
      break;
    }
    const uint32_t length = readLE32(head);
    if (length < sizeof(ProtocolRequest) || length > kMaxServerPayload) {
      IV_LOGE(kTag, "%s: record %d has an impossible length %u", path.c_str(), dispatched, length);
      break;
    }
    record.resize(length);
    if (std::fread(record.data(), 1, length, file) != length) {
      IV_LOGW(kTag, "%s: record %d is cut short", path.c_str(), dispatched);
      break;
    }
    responseDistribute(record.data(), length);
    ++dispatched;
  }
  std::fclose(file);
  return dispatched;
}
