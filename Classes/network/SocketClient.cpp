/*
 * Drives one non-blocking stream socket from name lookup to close. The connect and send waits loop
 * over pollSocket in short slices, testing the abort check and a deadline between them. Received
 * bytes are appended at filled_ and taken from consumed_, and makeRoom reclaims or grows the space
 * before each receive. A fatal send or receive error goes through close(), which also empties the
 * buffer, so bytes not yet read are lost with the link.
 */
#include "network/SocketClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "network/SocketLagHooks.h"

namespace {
constexpr const char* kTag = "SocketClient";
// Waits on the network are cut into slices so the abort check and the engine
// clock are consulted often.
constexpr int kWaitSliceMilliseconds = 20;

// Frees the lookup result on every way out of connect, including the early returns.
struct AddressInfoList {
  addrinfo* head = nullptr;
  ~AddressInfoList() {
    if (head) freeaddrinfo(head);
  }
};

}  // namespace

// An error other than an interrupted call counts as ready, so the caller's
// next system call reports it.
bool SocketClient::pollSocket(short events, int timeoutMilliseconds) {
  pollfd entries[2] = {{socket_, events, 0}, {wakeDescriptor_, POLLIN, 0}};
  // Without a wake descriptor only the first entry is passed, so the -1 in the second is never
  // polled.
  const nfds_t count = wakeDescriptor_ >= 0 ? 2 : 1;
  const int result = ::poll(entries, count, timeoutMilliseconds);
  if (result < 0) return errno != EINTR;
  if (count == 2 && (entries[1].revents & POLLIN) != 0) {
    // An eventfd stays readable until it is read, so leaving the count in place would make every
    // later poll return at once.
    uint64_t signals = 0;
    if (::read(wakeDescriptor_, &signals, sizeof signals) < 0 && errno != EAGAIN) {
      IV_LOGW(kTag, "wake descriptor: %s", std::strerror(errno));
    }
  }
  // A wake alone gives false, just like a timeout, so the waiting loops go round and test the
  // abort check again. Errors and hang-ups appear in revents unasked and count as ready.
  return entries[0].revents != 0;
}

void SocketClient::waitUntilReadable(int timeoutMilliseconds) {
  if (socket_ >= 0) pollSocket(POLLIN, timeoutMilliseconds);
}

SocketClient::SocketClient() : receiveBuffer_(new uint8_t[kInitialReceiveCapacity]) {}

SocketClient::~SocketClient() { close(); }

bool SocketClient::connect(const char* host, unsigned short port, NetManager* owner) {
  if (port == 0 || host == nullptr) return false;
  // An open link is dropped first, so its descriptor does not leak and its unread bytes do not mix
  // with the new stream.
  if (socket_ >= 0) close();

  char portText[30];
  std::snprintf(portText, sizeof portText, "%u", static_cast<unsigned>(port));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  AddressInfoList results;
  const int resolveError = getaddrinfo(host, portText, &hints, &results.head);
  if (resolveError != 0 || results.head == nullptr) {
    IV_LOGE(kTag, "net_listen error for %s: %s", portText, gai_strerror(resolveError));
    return false;
  }

  const addrinfo& first = *results.head;
  sockaddr_storage address{};
  socklen_t addressLength = 0;
  if (first.ai_family == AF_INET) {
    SocketLagHooks::notifyAddIpTask(owner);
    sockaddr_in ipv4;
    std::memcpy(&ipv4, first.ai_addr, sizeof ipv4);
    char text[INET_ADDRSTRLEN];
    if (inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text) == nullptr) {
      IV_LOGE(kTag, "inet_ntop: %s", std::strerror(errno));
      SocketLagHooks::notifyEndIpTask(owner, std::string());
      return false;
    }
    SocketLagHooks::notifyEndIpTask(owner, text);
    ipv4.sin_port = htons(port);
    std::memcpy(&address, &ipv4, sizeof ipv4);
    addressLength = sizeof ipv4;
  } else if (first.ai_family == AF_INET6) {
    sockaddr_in6 ipv6;
    std::memcpy(&ipv6, first.ai_addr, sizeof ipv6);
    char text[INET6_ADDRSTRLEN];
    if (inet_ntop(AF_INET6, &ipv6.sin6_addr, text, sizeof text) == nullptr) {
      IV_LOGE(kTag, "inet_ntop: %s", std::strerror(errno));
      return false;
    }
    ipv6.sin6_port = htons(port);
    ipv6.sin6_flowinfo = 0;
    std::memcpy(&address, &ipv6, sizeof ipv6);
    addressLength = sizeof ipv6;
  } else {
    IV_LOGE(kTag, "unsupported address family %d for %s", first.ai_family, host);
    return false;
  }

  socket_ = ::socket(first.ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    IV_LOGE(kTag, "socket: %s", std::strerror(errno));
    return false;
  }
  // Must come before ::connect: a blocking connect would sit in the kernel, out of reach of the
  // abort check and the deadline.
  setBlocking(false);

  if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), addressLength) == 0) {
    connected_ = true;
    return true;
  }
  // EINPROGRESS is the normal answer of a non-blocking connect; any other error fails at once.
  if (errno == EINPROGRESS && waitForConnect()) {
    connected_ = true;
    return true;
  }
  close();
  return false;
}

// Polls for writability, which signals the end of the attempt, good or bad. SO_ERROR then tells
// which: 0 means connected, while a refused connection leaves its error code there.
bool SocketClient::waitForConnect() {
  const int64_t deadline = engine::nowMilliseconds() + kConnectTimeoutMilliseconds;
  while (!(shouldAbort_ && shouldAbort_())) {
    if (pollSocket(POLLOUT, kWaitSliceMilliseconds)) {
      int pendingError = 0;
      socklen_t length = sizeof pendingError;
      if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &pendingError, &length) != 0) return false;
      if (pendingError != 0) IV_LOGW(kTag, "connect: %s", std::strerror(pendingError));
      return pendingError == 0;
    }
    if (engine::nowMilliseconds() >= deadline) {
      IV_LOGW(kTag, "connect timed out");
      return false;
    }
  }
  return false;
}

// Answers -1 when already closed, so repeated calls are harmless. The buffer keeps its grown
// capacity, and the abort check, stall time and wake descriptor stay set for the next connect.
int SocketClient::close() {
  if (socket_ < 0) return socket_;
  const int result = ::close(socket_);
  socket_ = -1;
  filled_ = 0;
  consumed_ = 0;
  connected_ = false;
  return result;
}

// The abort check runs before the first poll, so an abort already requested ends the wait without
// sleeping. The deadline is tested after a poll, so the wait can overrun it by about one slice of
// 20 ms.
SocketClient::WaitResult SocketClient::waitWritable() {
  const int64_t deadline = engine::nowMilliseconds() + sendStallMilliseconds_;
  while (!(shouldAbort_ && shouldAbort_())) {
    if (pollSocket(POLLOUT, kWaitSliceMilliseconds)) return WaitResult::Ready;
    if (engine::nowMilliseconds() >= deadline) return WaitResult::TimedOut;
  }
  return WaitResult::Aborted;
}

int SocketClient::send(const void* data, unsigned len) {
  if (socket_ < 0) return -1;
  if (len == 0) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  unsigned sent = 0;
  while (sent < len) {
    // The kernel may take only part of the data, so the loop resumes at the first unsent byte.
    // MSG_NOSIGNAL turns a broken connection into an EPIPE error instead of a SIGPIPE, which would
    // by default end the process.
    const ssize_t result = ::send(socket_, bytes + sent, len - sent, MSG_NOSIGNAL);
    if (result > 0) {
      sent += static_cast<unsigned>(result);
      continue;
    }
    if (result < 0 && errno == EINTR) continue;
    if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Each wait starts when the previous bytes went out: the link fails only
      // when nothing at all moves for the stall time.
      const WaitResult waited = waitWritable();
      if (waited == WaitResult::Ready) continue;
      if (waited == WaitResult::TimedOut) {
        IV_LOGW(kTag, "send: the peer took nothing for %lld ms; closing the link",
                static_cast<long long>(sendStallMilliseconds_));
      }
      // Part of the data may already be out, so the link is closed rather than left with a cut
      // message in the stream.
      close();
      return -1;
    }
    if (result < 0) IV_LOGW(kTag, "send: %s", std::strerror(errno));
    close();
    return result < 0 ? static_cast<int>(result) : -1;
  }
  return static_cast<int>(sent);
}

// Guarantees at least one free byte when it answers true. Moving unread bytes to the front comes
// before growing: with 1048576 filled and 1000000 consumed, 48576 bytes move and the rest is free
// again. This invalidates pointers from readableData().
bool SocketClient::makeRoom(bool& closed) {
  if (static_cast<uint32_t>(filled_) < receiveCapacity_) return true;
  if (consumed_ > 0) {
    const int unread = filled_ - consumed_;
    std::memmove(receiveBuffer_.get(), receiveBuffer_.get() + consumed_, unread);
    filled_ = unread;
    consumed_ = 0;
    return true;
  }
  // From 1048576 the first doubling gives 2097152, which is still allowed; the next would give
  // 4194304, so a full buffer with nothing consumed then closes the link.
  const uint32_t doubled = receiveCapacity_ * 2;
  if (doubled > kMaxReceiveCapacity) {
    IV_LOGW(kTag, "receive buffer full at %u bytes", receiveCapacity_);
    closed = true;
    close();
    return false;
  }
  std::unique_ptr<uint8_t[]> grown(new uint8_t[doubled]);
  std::memcpy(grown.get(), receiveBuffer_.get(), filled_);
  receiveBuffer_ = std::move(grown);
  receiveCapacity_ = doubled;
  return true;
}

int SocketClient::recv(bool& closed) {
  closed = false;
  if (socket_ < 0) {
    closed = true;
    return -1;
  }
  // Room is needed first, because a receive of length 0 returns 0 and would be taken for the
  // peer's close.
  if (!makeRoom(closed)) return 0;

  const ssize_t result = ::recv(socket_, receiveBuffer_.get() + filled_, receiveCapacity_ - filled_, 0);
  if (result > 0) {
    filled_ += static_cast<int>(result);
    return static_cast<int>(result);
  }
  if (result == 0) {
    closed = true;
    close();
    return 0;
  }
  // These three errors only mean nothing arrived this time: the result is -1 with `closed` false,
  // and the link stays open.
  if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    IV_LOGW(kTag, "recv: %s", std::strerror(errno));
    closed = true;
    close();
  }
  return static_cast<int>(result);
}

// All or nothing: with 10 bytes readable, asking for 12 copies none and answers 0, so a caller can
// retry once more has arrived. The bytes stay unread.
int SocketClient::get(void* dst, int len) const {
  if (len < 0 || static_cast<uint32_t>(len) > receiveCapacity_) return -1;
  if (len == 0 || getReadableBytes() < len) return 0;
  std::memcpy(dst, receiveBuffer_.get() + consumed_, len);
  return len;
}

// Advances only after a full copy, so a short or refused request loses nothing.
int SocketClient::read(void* dst, int len) {
  const int copied = get(dst, len);
  if (copied > 0) consumed_ += copied;
  return copied;
}

void SocketClient::skipBytes(int n) {
  // Clamped to what is readable, so consumed_ never passes filled_; skipping 50 with 30 readable
  // skips 30.
  if (n > 0) consumed_ += std::min(n, getReadableBytes());
}

// Drops the buffered bytes but leaves the connection open.
void SocketClient::clear() {
  filled_ = 0;
  consumed_ = 0;
}

void SocketClient::setBlocking(bool blocking) {
  // The present flags are read first so that only O_NONBLOCK changes.
  const int flags = fcntl(socket_, F_GETFL, 0);
  const int wanted = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  if (flags < 0 || fcntl(socket_, F_SETFL, wanted) < 0) std::printf("setBlocking error.\n");
}
