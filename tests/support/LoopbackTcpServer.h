#pragma once
// A scripted TCP server on a loopback address (127.0.0.1 or ::1) and an
// ephemeral port, playing the server side of a socket protocol in tests.
//
// Frames are [int32 little-endian payload length][payload]. The script is run
// by one thread, step by step; a step that needs a connection accepts the next
// one. After the script, every frame received goes to the frame handler (when
// one is set), whose replies are sent back. Every wait of the server is
// bounded by its idle limit (real time in which nothing was accepted, read or
// written) and by stop(), so no test can hang; the destructor stops and joins
// the thread. A test's waits on the server watch its traffic.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgressWait.h"

namespace testsupport {

class LoopbackTcpServer {
 public:
  enum class Family { IPv4, IPv6 };
  using FrameHandler = std::function<std::vector<std::string>(const std::string& payload)>;

  explicit LoopbackTcpServer(Family family = Family::IPv4,
                             std::chrono::milliseconds idleLimit = std::chrono::milliseconds(20000));
  ~LoopbackTcpServer();
  LoopbackTcpServer(const LoopbackTcpServer&) = delete;
  LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

  // False when the address could not be bound (for example no IPv6 here).
  bool listening() const { return listenSocket_ >= 0; }
  uint16_t port() const { return port_; }
  const char* host() const;

  // Script steps, in order (add them before start()).
  LoopbackTcpServer& acceptConnection();
  // Waits for one frame and checks its payload; a mismatch is a failure.
  LoopbackTcpServer& expectFrame(const std::string& payload);
  // Waits for one frame whose first int32 is `messageId`.
  LoopbackTcpServer& expectMessageId(int32_t messageId);
  LoopbackTcpServer& sendFrame(const std::string& payload);
  // Raw bytes written in pieces of the given sizes with `pause` between them
  // (a partial-write injection); the rest goes in one piece.
  LoopbackTcpServer& sendRaw(const std::string& bytes, std::vector<size_t> pieceSizes = {},
                             std::chrono::milliseconds pause = std::chrono::milliseconds(0));
  LoopbackTcpServer& pause(std::chrono::milliseconds duration);
  // Closes the current connection (an injected disconnect).
  LoopbackTcpServer& disconnect();
  // Waits until the peer closes the current connection.
  LoopbackTcpServer& expectPeerClose();

  // Handles every frame after the script (and frames of connections accepted
  // after it); replies are sent as frames.
  void setFrameHandler(FrameHandler handler);

  void start();
  void stop();

  // Waits until the script has run to its end, until at least `count` frames
  // have been received, or `count` connections accepted; false once nothing
  // has moved on the server (`traffic`) for `stall` of real time.
  bool waitForScript(std::chrono::milliseconds stall = kStallLimit) const;
  bool waitForFrames(size_t count, std::chrono::milliseconds stall = kStallLimit) const;
  bool waitForConnections(int count, std::chrono::milliseconds stall = kStallLimit) const;
  // Connections accepted, bytes read and written, and script steps run so far.
  int64_t traffic() const { return traffic_.load(); }

  std::vector<std::string> receivedFrames() const;
  std::vector<std::string> failures() const;
  int connectionsAccepted() const { return connectionsAccepted_.load(); }

  static std::string frame(const std::string& payload);
  // A payload that begins with the int32 little-endian id.
  static std::string message(int32_t messageId, const std::string& body = std::string());
  static int32_t messageIdOf(const std::string& payload);

  // A loopback port on which nothing listens (connects are refused).
  static uint16_t unusedPort(Family family = Family::IPv4);

 private:
  struct Step;
  void run();
  bool runStep(const Step& step);
  bool ensureConnection();
  void closeConnection();
  bool readFrame(std::string& payload);
  bool readExactly(void* dst, size_t length);
  bool writeAll(const char* data, size_t length);
  bool waitReadable(int fd);
  bool timeLeft() const;
  void moved(int64_t amount);
  void fail(const std::string& what);

  const Family family_;
  const std::chrono::steady_clock::duration idleLimit_;
  std::atomic<std::chrono::steady_clock::rep> lastMove_;
  std::atomic<int64_t> traffic_{0};
  int listenSocket_ = -1;
  int connection_ = -1;
  uint16_t port_ = 0;
  std::vector<Step> steps_;
  FrameHandler handler_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> scriptDone_{false};
  std::atomic<int> connectionsAccepted_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
  std::vector<std::string> failures_;
};

// A listener whose accept queue is full, so a further connect stays pending:
// the stand-in for a server that never answers.
class StalledTcpListener {
 public:
  StalledTcpListener();
  ~StalledTcpListener();
  StalledTcpListener(const StalledTcpListener&) = delete;
  StalledTcpListener& operator=(const StalledTcpListener&) = delete;
  uint16_t port() const { return port_; }
  bool ready() const { return ready_; }

 private:
  int listenSocket_ = -1;
  std::vector<int> fillers_;
  uint16_t port_ = 0;
  bool ready_ = false;
};

}  // namespace testsupport
