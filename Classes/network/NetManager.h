#pragma once
// One TCP connection to one socket server, with its own socket thread.
//
// Game code on the main thread queues packed requests (send); the socket thread
// writes them as length-prefixed frames ([int32 LE length][payload]), cuts the
// server's frames and passes them back through the receive ring; the receive
// pump (recvData, main thread) hands each message to the handlers registered
// for its id, and tells the owner when the link is made or lost. The socket
// thread sleeps on its socket and a wake descriptor, so a queued request is
// written at once, and it asks the main-thread queue for a pump as soon as a
// frame is in the ring (the pump also runs on its timer). The two rings are
// the only data the threads share besides atomic flags; every callback and
// handler runs on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Object.h"
#include "network/DataBuffer.h"
#include "network/ProtocolRequest.h"
#include "network/SocketClient.h"

// A request still waiting for its reply; the data of "SOCKET_TIMEOUT_LOG".
struct _TimeOutInfo {
  int32_t msgId = 0;
  int64_t startTime = 0;  // device milliseconds when queued
  int64_t endTime = 0;    // device milliseconds when found overdue
  std::string errorText;
};

class NetManager : public engine::Object {
 public:
  using Method = void (engine::Object::*)(void* payload, unsigned length);
  using HeadCallback = std::function<bool(void* payload, unsigned length)>;
  using NoticeCallback = std::function<void()>;

  static constexpr int kRingCapacity = 1048576;
  static constexpr int32_t kConnectedNotice = 100;
  static constexpr int32_t kDisconnectedNotice = 200;
  // A turn of the socket thread sends at most this much, so that receiving
  // goes on while a large queue drains.
  static constexpr int kSendBytesPerTurn = 10240;
  // The turn when no wake descriptor can be had; otherwise the thread waits
  // for its socket and its wake descriptor.
  static constexpr int kTurnMicroseconds = 20000;
  static constexpr float kPumpInterval = 0.03f;
  static constexpr float kTimeoutCheckInterval = 1.0f;
  static constexpr int64_t kRequestTimeoutMilliseconds = 5000;
  static constexpr int32_t kLongRequestId = 30010;
  static constexpr int64_t kLongRequestTimeoutMilliseconds = 30000;
  static constexpr const char* kTimeoutEvent = "SOCKET_TIMEOUT_LOG";
  static constexpr const char* kRecordingFile = "BattleMessage.data";

  explicit NetManager(const std::string& name);
  ~NetManager() override;

  // The host is `address` up to its first ":"; true when a host was set before
  // and the host or port changed.
  bool setServer(const std::string& address, unsigned short port);
  void clearServer();
  std::string getHost() const;
  int getPort() const;
  const std::string& getName() const { return name_; }

  // Starts the socket thread (after the previous one has ended) and the pump.
  void start();
  // Ends the running socket thread and waits for it; no disconnected notice
  // follows. Does nothing unless running (a thread that ended by itself keeps
  // its lost-link notice).
  void stop();
  // The socket thread closes the link and connects again in its next turn.
  void reconnect();
  bool isRunning() const { return running_.load(std::memory_order_acquire); }
  // Whether the link whose loss was told last ended because the server broke
  // the protocol (a frame longer than the ring); false again once a link is made.
  bool lostToProtocolError() const { return lostToProtocolError_; }

  // Queues [size][request] for the socket thread; size, or 0 when it does not fit.
  int send(const ProtocolRequest* request, unsigned size);
  // The same for a whole request's bytes (its id first).
  int send(const std::vector<uint8_t>& bytes) {
    return send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  }

  template <class T>
  void addCallback(int id, T* target, void (T::*method)(void*, unsigned)) {
    addHandler(id, target, static_cast<Method>(method));
  }
  template <class T>
  void removeCallback(int id, T* target, void (T::*method)(void*, unsigned)) {
    removeHandler(id, target, static_cast<Method>(method));
  }
  void removeCallback(int id);
  void removeCallback(const engine::Object* target);
  // Calls every handler of the payload's message id, in order of registration.
  void responseDistribute(void* payload, unsigned length);
  // Calls every handler of message `id` with the payload as it stands, in
  // order of registration. A handler given no payload (null) does nothing.
  void dispatch(int32_t id, void* payload, unsigned length);
  size_t handlerCount(int id) const;
  bool hasHandlerList(int id) const { return handlers_.count(id) != 0; }

  void setHeadCallback(HeadCallback callback);
  void setConnectedCallback(NoticeCallback callback) { connectedCallback_ = std::move(callback); }
  void setDisconnectedCallback(NoticeCallback callback) { disconnectedCallback_ = std::move(callback); }

  void setCheckTimeout(bool on);
  bool isCheckingTimeout() const { return checkTimeout_; }
  // Forgets the pending requests answered by reply id `id` (request id + 10000).
  void removeTimeout(int id);
  // Requests whose answer comes under another id than request + 10000: they
  // are never put on the time-out list.
  void setUntimedRequests(std::vector<int32_t> ids) { untimedRequests_ = std::move(ids); }
  size_t pendingRequestCount() const { return pendingRequests_.size(); }

  // The receive pump: dispatches every complete frame of the receive ring.
  void recvData(float dt = 0.0f);
  // The time-out check: announces and forgets overdue requests.
  void checkTimeout(float dt = 0.0f);

  // Replays "BattleMessage.data" of the writable folder through the handlers.
  void playback();
  // Replays the recording at `path`; returns the number of records dispatched.
  int playbackFile(const std::string& path);
  void saveVideo() {}

 private:
  struct Handler {
    engine::Object* target;
    Method method;
    bool removed;
  };
  struct HandlerList {
    std::vector<Handler> entries;
    bool dropWhenEmpty = false;
  };

  void addHandler(int id, engine::Object* target, Method method);
  void removeHandler(int id, const engine::Object* target, Method method);
  void removeEntry(HandlerList& list, size_t index);
  void compactHandlers();
  void callHead(void* payload, unsigned length, bool& consumed);
  void handleNotice(const uint8_t* notice, unsigned length);
  void joinThread();

  // Signals the socket thread (any thread).
  void wakeThread();
  // Socket thread.
  void waitForWake(int timeoutMilliseconds);
  bool readyToSend() const;
  bool hasWork();
  bool roomArrived(int bytes);
  bool waitingForRoom() const;
  void requestPump();
  void threadLoop();
  bool connectOnce();
  bool sendQueued();
  bool receiveAndCut();
  bool cutFrames();
  // Logs how many frames without a message id the streak that ends dropped.
  void endIdlessStreak();
  bool postNotice(int32_t id, uint32_t serial, bool lastWrite, bool protocolError = false);
  void endThread(bool postLost);

  const std::string name_;
  const uint64_t serial_;
  // eventfd the main thread signals; -1 when none could be made.
  const int wakeDescriptor_;
  std::string host_;
  unsigned short port_ = 0;
  SocketClient client_;
  DataBuffer sendRing_;
  DataBuffer receiveRing_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> reconnectRequested_{false};
  // Set by the socket thread when it has posted a pump to the main-thread
  // queue that has not run yet; cleared by the pump.
  std::atomic<bool> pumpRequested_{false};
  // Set by the socket thread when it waits for room in the receive ring.
  std::atomic<bool> roomWanted_{false};
  // Each connection made gets a serial; the socket thread sends only once the
  // pump has seen the connected notice of that serial (and emptied the send ring).
  std::atomic<uint32_t> connectSerial_{0};
  std::atomic<uint32_t> acknowledgedSerial_{0};
  // Guards host_ and port_, which the socket thread reads at each connect.
  mutable std::mutex addressMutex_;
  // Socket-thread state.
  bool threadOpenedSending_ = false;
  // Room a frame cut from the client waits for in the receive ring; 0 for none.
  int roomNeeded_ = 0;
  // Frames without a message id dropped in a row on this link.
  uint32_t idlessFrames_ = 0;
  // The link ends on a protocol error of the server.
  bool threadProtocolError_ = false;
  std::vector<uint8_t> sendChunk_;

  std::map<int32_t, HandlerList> handlers_;
  int dispatchDepth_ = 0;
  bool handlersNeedCompaction_ = false;
  HeadCallback headCallback_;
  // A head callback replaced while it runs takes effect when it returns.
  bool inHeadCallback_ = false;
  bool headCallbackReplaced_ = false;
  HeadCallback replacementHeadCallback_;
  NoticeCallback connectedCallback_;
  NoticeCallback disconnectedCallback_;
  std::vector<_TimeOutInfo> pendingRequests_;
  std::vector<int32_t> untimedRequests_;
  bool checkTimeout_ = false;
  bool pumping_ = false;
  bool lostToProtocolError_ = false;
  bool scheduledWithEngine_ = false;
  std::vector<uint8_t> payload_;
};

// The four connections of the game, alive for the whole run.
extern NetManager& g_SocketHall;
extern NetManager& g_SocketClub;
extern NetManager& g_SocketBattle;
extern NetManager& g_SocketMatch;
