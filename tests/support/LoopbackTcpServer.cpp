/*
 * Plays a prepared script of socket steps against a client on a loopback port, then passes later
 * frames to a handler, all on one thread. The builder calls fill steps_ and must come before
 * start(), because the list and the current connection have no lock; mutex_ guards only the
 * received frames and the failures. Socket waits run in short poll slices that check timeLeft().
 * Bytes moved renew that limit through moved(), which also feeds the counter watched by a test's
 * waits. A second class fills a listener's queue so that further connects hang.
 */
#include "support/LoopbackTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace testsupport {

namespace {
// Bounds a single poll, so stop() or an expired idle limit is noticed within about 10 ms even when
// the peer is quiet.
constexpr int kSliceMilliseconds = 10;
// 67,108,864 bytes. A longer length prefix is rejected before the payload buffer is allocated.
constexpr uint32_t kLargestFrame = 64u << 20;

// Binds a listening socket to the loopback address of `family` on an ephemeral
// port; returns -1 when that is not possible.
int listenOnLoopback(LoopbackTcpServer::Family family, int backlog, uint16_t& port) {
  const bool ipv6 = family == LoopbackTcpServer::Family::IPv6;
  const int fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // Large enough for either family. The zeroed port asks the kernel to pick a free one, which
  // getsockname can report only after the bind.
  sockaddr_storage address{};
  socklen_t length = 0;
  if (ipv6) {
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    v6->sin6_family = AF_INET6;
    v6->sin6_addr = in6addr_loopback;
    length = sizeof *v6;
  } else {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    v4->sin_family = AF_INET;
    v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof *v4;
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                    : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return fd;
}

// Lowest byte first whatever the host's byte order: 10101 (0x2775) becomes 75 27 00 00.
void appendInt32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
}  // namespace

// The meaning of a field depends on the kind: bytes is the expected payload for ExpectFrame but
// the raw output for Send, and duration is the whole wait for Pause but the gap after each piece
// for Send. The builders fill the fields by position, so their order matters.
struct LoopbackTcpServer::Step {
  enum class Kind { Accept, ExpectFrame, ExpectId, Send, Pause, Disconnect, ExpectPeerClose };
  Kind kind;
  std::string bytes;
  int32_t messageId = 0;
  std::vector<size_t> pieces;
  std::chrono::milliseconds duration{0};
};

// The socket listens from here on, so a client can connect before start(). The idle clock also
// runs from construction, not from start().
LoopbackTcpServer::LoopbackTcpServer(Family family, std::chrono::milliseconds idleLimit)
    : family_(family), idleLimit_(idleLimit), lastMove_(std::chrono::steady_clock::now().time_since_epoch().count()) {
  listenSocket_ = listenOnLoopback(family, 16, port_);
}

LoopbackTcpServer::~LoopbackTcpServer() {
  stop();
  if (listenSocket_ >= 0) ::close(listenSocket_);
}

const char* LoopbackTcpServer::host() const { return family_ == Family::IPv6 ? "::1" : "127.0.0.1"; }

// Passes at once while an earlier connection is still open, so a script for a second client needs
// disconnect() or expectPeerClose() first.
LoopbackTcpServer& LoopbackTcpServer::acceptConnection() {
  steps_.push_back({Step::Kind::Accept, {}, 0, {}, {}});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::expectFrame(const std::string& payload) {
  steps_.push_back({Step::Kind::ExpectFrame, payload, 0, {}, {}});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::expectMessageId(int32_t messageId) {
  steps_.push_back({Step::Kind::ExpectId, {}, messageId, {}, {}});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::sendFrame(const std::string& payload) { return sendRaw(frame(payload)); }

// No length prefix is added, so a test can send broken or incomplete frames.
LoopbackTcpServer& LoopbackTcpServer::sendRaw(const std::string& bytes, std::vector<size_t> pieceSizes,
                                              std::chrono::milliseconds pauseBetween) {
  steps_.push_back({Step::Kind::Send, bytes, 0, std::move(pieceSizes), pauseBetween});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::pause(std::chrono::milliseconds duration) {
  steps_.push_back({Step::Kind::Pause, {}, 0, {}, duration});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::disconnect() {
  steps_.push_back({Step::Kind::Disconnect, {}, 0, {}, {}});
  return *this;
}

LoopbackTcpServer& LoopbackTcpServer::expectPeerClose() {
  steps_.push_back({Step::Kind::ExpectPeerClose, {}, 0, {}, {}});
  return *this;
}

void LoopbackTcpServer::setFrameHandler(FrameHandler handler) { handler_ = std::move(handler); }

void LoopbackTcpServer::start() {
  if (thread_.joinable() || listenSocket_ < 0) return;
  thread_ = std::thread([this] { run(); });
}

// The flag is set before the join so that the thread's waits run out, and the connection is closed
// only after it, when no other thread uses connection_. The flag is never cleared, so a server
// started again finds no time left.
void LoopbackTcpServer::stop() {
  stopRequested_.store(true);
  if (thread_.joinable()) thread_.join();
  closeConnection();
}

// Measured from the last progress, not from the start of a wait: a slow transfer may last longer
// than idleLimit_ as long as bytes keep moving.
bool LoopbackTcpServer::timeLeft() const {
  const std::chrono::steady_clock::time_point lastMove{std::chrono::steady_clock::duration(lastMove_.load())};
  return !stopRequested_.load() && std::chrono::steady_clock::now() - lastMove < idleLimit_;
}

// The amount is a byte count, or 1 for an accepted connection or a finished step, so the total
// shows progress and is not a byte count.
void LoopbackTcpServer::moved(int64_t amount) {
  traffic_.fetch_add(amount);
  lastMove_.store(std::chrono::steady_clock::now().time_since_epoch().count());
}

void LoopbackTcpServer::fail(const std::string& what) {
  std::lock_guard<std::mutex> lock(mutex_);
  failures_.push_back(what);
}

bool LoopbackTcpServer::waitReadable(int fd) {
  while (timeLeft()) {
    pollfd entry{fd, POLLIN, 0};
    const int result = ::poll(&entry, 1, kSliceMilliseconds);
    // Also true for a hangup or socket error; the recv that follows tells these from data.
    if (result > 0) return true;
    if (result < 0 && errno != EINTR) return false;
  }
  return false;
}

bool LoopbackTcpServer::ensureConnection() {
  if (connection_ >= 0) return true;
  if (!waitReadable(listenSocket_)) return false;
  connection_ = ::accept4(listenSocket_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection_ < 0) return false;
  const int yes = 1;
  // Without this, small pieces from sendRaw() could be held back and merged while an
  // acknowledgement is outstanding.
  setsockopt(connection_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  connectionsAccepted_.fetch_add(1);
  moved(1);
  return true;
}

void LoopbackTcpServer::closeConnection() {
  if (connection_ >= 0) ::close(connection_);
  connection_ = -1;
}

bool LoopbackTcpServer::readExactly(void* dst, size_t length) {
  char* bytes = static_cast<char*>(dst);
  size_t got = 0;
  while (got < length) {
    if (!waitReadable(connection_)) return false;
    const ssize_t result = ::recv(connection_, bytes + got, length - got, 0);
    // The peer closed its side; a frame cut off in the middle ends here too.
    if (result == 0) return false;
    if (result < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    got += static_cast<size_t>(result);
    moved(result);
  }
  return true;
}

bool LoopbackTcpServer::readFrame(std::string& payload) {
  unsigned char head[4];
  if (!readExactly(head, sizeof head)) return false;
  // The top byte is widened before its shift because a promoted int would overflow from 0x80 on.
  // Example: 2C 01 00 00 gives 44 + 256 = 300.
  const uint32_t length = head[0] | (head[1] << 8) | (head[2] << 16) | (uint32_t(head[3]) << 24);
  if (length > kLargestFrame) {
    fail("frame length " + std::to_string(length) + " too large");
    return false;
  }
  payload.assign(length, '\0');
  if (length > 0 && !readExactly(&payload[0], length)) return false;
  // Locked only after the blocking reads, so receivedFrames() does not have to wait for the peer.
  std::lock_guard<std::mutex> lock(mutex_);
  received_.push_back(payload);
  return true;
}

bool LoopbackTcpServer::writeAll(const char* data, size_t length) {
  size_t sent = 0;
  while (sent < length && timeLeft()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test process. MSG_DONTWAIT reports a full buffer as EAGAIN, so the loop can
    // keep checking the time.
    const ssize_t result = ::send(connection_, data + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (result > 0) {
      sent += static_cast<size_t>(result);
      moved(result);
    } else if (result < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd entry{connection_, POLLOUT, 0};
      ::poll(&entry, 1, kSliceMilliseconds);
    } else {
      return false;
    }
  }
  return sent == length;
}

bool LoopbackTcpServer::runStep(const Step& step) {
  using Kind = Step::Kind;
  // Pause and Disconnect come before ensureConnection(), which would otherwise make them wait for
  // a client. Nothing counts as moved during a pause, so one as long as the idle limit ends the
  // script.
  if (step.kind == Kind::Pause) {
    const auto end = std::chrono::steady_clock::now() + step.duration;
    while (timeLeft() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return timeLeft();
  }
  if (step.kind == Kind::Disconnect) {
    closeConnection();
    return true;
  }
  if (!ensureConnection()) {
    fail("no connection for a script step");
    return false;
  }
  switch (step.kind) {
    case Kind::Accept:
      return true;
    case Kind::ExpectFrame:
    case Kind::ExpectId: {
      std::string payload;
      if (!readFrame(payload)) {
        fail("expected a frame, none came");
        return false;
      }
      // A mismatch is recorded but the script goes on; only a missing frame ends it.
      if (step.kind == Kind::ExpectFrame && payload != step.bytes) fail("unexpected frame payload");
      if (step.kind == Kind::ExpectId && messageIdOf(payload) != step.messageId) {
        fail("expected message " + std::to_string(step.messageId) + ", got " + std::to_string(messageIdOf(payload)));
      }
      return true;
    }
    case Kind::Send: {
      size_t offset = 0;
      for (const size_t piece : step.pieces) {
        // Pieces are cut to what is left. Ten bytes with sizes 4 and 3 go out as 4, 3 and a final
        // 3; with sizes 4 and 20 they go out as 4 and 6, and the last call sends nothing.
        const size_t size = std::min(piece, step.bytes.size() - offset);
        if (!writeAll(step.bytes.data() + offset, size)) return false;
        offset += size;
        const auto end = std::chrono::steady_clock::now() + step.duration;
        while (timeLeft() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return writeAll(step.bytes.data() + offset, step.bytes.size() - offset);
    }
    case Kind::ExpectPeerClose: {
      char scratch[4096];
      while (waitReadable(connection_)) {
        const ssize_t result = ::recv(connection_, scratch, sizeof scratch, 0);
        // A reset counts as a close, just like an orderly end. Data arriving before it is
        // discarded and does not show up in receivedFrames().
        if (result == 0 || (result < 0 && errno != EINTR && errno != EAGAIN)) {
          closeConnection();
          return true;
        }
        if (result > 0) moved(result);
      }
      fail("the peer did not close the connection");
      return false;
    }
    default:
      return false;
  }
}

void LoopbackTcpServer::run() {
  for (const Step& step : steps_) {
    if (!runStep(step)) break;
    moved(1);
  }
  // Set even when a step broke off, so it means the script is over, not that it succeeded.
  scriptDone_.store(true);
  if (!handler_) return;
  // Serve frames until stopped: each connection in turn, replies from the handler.
  while (timeLeft()) {
    if (!ensureConnection()) continue;
    std::string payload;
    if (!readFrame(payload)) {
      closeConnection();
      continue;
    }
    // The handler runs on this thread without mutex_ held, so it may call receivedFrames().
    for (const std::string& reply : handler_(payload)) {
      const std::string bytes = frame(reply);
      if (!writeAll(bytes.data(), bytes.size())) break;
    }
  }
}

bool LoopbackTcpServer::waitForScript(std::chrono::milliseconds stall) const {
  return waitWithProgress([this] { return scriptDone_.load(); }, [this] { return traffic(); }, stall);
}

// Counts script frames and handler frames together, from the start of the server.
bool LoopbackTcpServer::waitForFrames(size_t count, std::chrono::milliseconds stall) const {
  return waitWithProgress(
      [this, count] {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_.size() >= count;
      },
      [this] { return traffic(); }, stall);
}

bool LoopbackTcpServer::waitForConnections(int count, std::chrono::milliseconds stall) const {
  return waitWithProgress([this, count] { return connectionsAccepted_.load() >= count; },
                          [this] { return traffic(); }, stall);
}

std::vector<std::string> LoopbackTcpServer::receivedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

std::vector<std::string> LoopbackTcpServer::failures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failures_;
}

std::string LoopbackTcpServer::frame(const std::string& payload) {
  std::string bytes;
  bytes.reserve(payload.size() + 4);
  appendInt32(bytes, static_cast<uint32_t>(payload.size()));
  return bytes + payload;
}

std::string LoopbackTcpServer::message(int32_t messageId, const std::string& body) {
  std::string bytes;
  appendInt32(bytes, static_cast<uint32_t>(messageId));
  return bytes + body;
}

// Returns -1 for a payload too short to hold an id.
int32_t LoopbackTcpServer::messageIdOf(const std::string& payload) {
  if (payload.size() < 4) return -1;
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(payload[i]);
  return static_cast<int32_t>(value);
}

// The port is free only at the moment of return, as nothing reserves it; 0 means no socket could
// be bound.
uint16_t LoopbackTcpServer::unusedPort(Family family) {
  uint16_t port = 0;
  const int fd = listenOnLoopback(family, 1, port);
  if (fd >= 0) ::close(fd);
  return port;
}

// The kernel completes connects up to the queue's capacity without any accept, so the smallest
// backlog fills after a few attempts. Check ready() before relying on it.
StalledTcpListener::StalledTcpListener() {
  listenSocket_ = listenOnLoopback(LoopbackTcpServer::Family::IPv4, 0, port_);
  if (listenSocket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  // Connect without accepting until one connect stays pending: the queue is full.
  for (int attempt = 0; attempt < 8 && !ready_; ++attempt) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) break;
    // Kept open until the destructor, so that these connections go on occupying the queue.
    fillers_.push_back(fd);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) continue;
    pollfd entry{fd, POLLOUT, 0};
    // Zero means that after 200 ms the connect has neither completed nor failed, so the queue is
    // full. Any other result leads to another attempt, up to eight in all.
    if (::poll(&entry, 1, 200) == 0) ready_ = true;
  }
}

StalledTcpListener::~StalledTcpListener() {
  for (const int fd : fillers_) ::close(fd);
  if (listenSocket_ >= 0) ::close(listenSocket_);
}

}  // namespace testsupport
