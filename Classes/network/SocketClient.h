#pragma once
// One non-blocking TCP connection (IPv4 or IPv6) with a linear receive buffer
// from which the owner's socket thread cuts whole frames. Used by one thread only.
#include <cstdint>
#include <functional>
#include <memory>

class NetManager;

class SocketClient {
 public:
  static constexpr uint32_t kInitialReceiveCapacity = 1048576;
  static constexpr uint32_t kMaxReceiveCapacity = 2097152;
  static constexpr int64_t kConnectTimeoutMilliseconds = 3000;
  // A send that can write nothing for this long gives up (the peer stopped reading).
  static constexpr int64_t kDefaultSendStallMilliseconds = 5000;

  SocketClient();
  ~SocketClient();
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;

  // Resolves `host`, connects to its first address and waits at most 3 s of the
  // engine clock for the connection. `owner` is only handed to the lag hooks.
  bool connect(const char* host, unsigned short port, NetManager* owner);
  int close();
  bool isConnected() const { return connected_; }

  // Sends every byte, waiting for the socket to become writable when it would
  // block, but never longer than the send stall time of the engine clock
  // without progress, and not past the abort check. Returns a positive count
  // when all went out, -1 when closed, 0 for an empty send, else a negative
  // result (the socket is then closed).
  int send(const void* data, unsigned len);
  void setSendStallMilliseconds(int64_t milliseconds) { sendStallMilliseconds_ = milliseconds; }
  // One receive attempt into the buffer; `closed` tells that the link is gone.
  int recv(bool& closed);

  int getReadableBytes() const { return filled_ - consumed_; }
  // The readable bytes in place (getReadableBytes() of them), valid until the
  // next recv, read, skipBytes or close.
  const uint8_t* readableData() const { return receiveBuffer_.get() + consumed_; }
  uint32_t getReceiveCapacity() const { return receiveCapacity_; }
  // -1 when len exceeds the receive capacity, 0 when fewer than len bytes are readable.
  int get(void* dst, int len) const;
  int read(void* dst, int len);
  void skipBytes(int n);
  void clear();
  void setBlocking(bool blocking);

  // A check polled while waiting on the network (connect, a blocked send); when
  // it answers true the wait ends as a failure, so an owner can stop promptly.
  void setAbortCheck(std::function<bool()> shouldAbort) { shouldAbort_ = std::move(shouldAbort); }
  // A descriptor (an eventfd, not owned) that another thread signals when it
  // has news for the thread using this client. Every wait also returns when
  // it is signalled, and drains it; the owner then looks again at what it
  // waits for.
  void setWakeDescriptor(int fd) { wakeDescriptor_ = fd; }
  // Blocks until the socket has bytes (or the news of a close) to read, the
  // wake descriptor is signalled, or `timeoutMilliseconds` pass (-1: no limit).
  void waitUntilReadable(int timeoutMilliseconds);

 private:
  enum class WaitResult { Ready, TimedOut, Aborted };

  bool waitForConnect();
  WaitResult waitWritable();
  // Polls the socket for `events` and the wake descriptor; true when the socket is ready.
  bool pollSocket(short events, int timeoutMilliseconds);
  bool makeRoom(bool& closed);

  int socket_ = -1;
  uint32_t receiveCapacity_ = kInitialReceiveCapacity;
  std::unique_ptr<uint8_t[]> receiveBuffer_;
  int filled_ = 0;
  int consumed_ = 0;
  bool connected_ = false;
  int64_t sendStallMilliseconds_ = kDefaultSendStallMilliseconds;
  std::function<bool()> shouldAbort_;
  int wakeDescriptor_ = -1;
};
