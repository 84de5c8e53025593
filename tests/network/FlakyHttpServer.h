/*
 * Runs one background thread that polls the listening socket, accepts a connection, counts it, and
 * then either closes it or reads the request and writes the reply. The owner's thread reaches it
 * through atomic flags and a counter, so the mode can change while requests come in. Each wait for
 * incoming data goes through one short poll that also watches the stop flag, which is how the
 * destructor gets the thread back.
 */
#pragma once
// An HTTP server on 127.0.0.1 that can be switched between dropping every
// connection as soon as it is made (the client sees a transfer without an
// answer) and answering every request with one fixed reply. It counts the
// connections it accepts, which are the client's attempts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace httptest {

class FlakyHttpServer {
 public:
  explicit FlakyHttpServer(std::string replyBody = "{\"status\":{\"flag\":0}}") : replyBody_(std::move(replyBody)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0, left by the zeroed address, makes the kernel pick a free port. On failure listener_
    // is -1 and no thread starts, which listening() reports.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener_, 16) != 0) {
      ::close(listener_);
      listener_ = -1;
      return;
    }
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~FlakyHttpServer() {
    // The flag must be set before the join, since it is what ends the loop in serve(). The
    // listener is closed last because the thread polls it until then.
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  FlakyHttpServer(const FlakyHttpServer&) = delete;
  FlakyHttpServer& operator=(const FlakyHttpServer&) = delete;

  bool listening() const { return listener_ >= 0; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void setDropping(bool dropping) { dropping_.store(dropping); }
  int attempts() const { return attempts_.load(); }

 private:
  bool waitReadable(int fd) const {
    while (!stop_.load()) {
      pollfd entry{fd, POLLIN, 0};
      // The 10 ms timeout bounds how long a stop goes unnoticed.
      const int ready = ::poll(&entry, 1, 10);
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // Reads the head and the body its Content-Length announces.
  bool readRequest(int connection) const {
    std::string bytes;
    char chunk[4096];
    while (waitReadable(connection)) {
      const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      bytes.append(chunk, static_cast<size_t>(got));
      const size_t headEnd = bytes.find("\r\n\r\n");
      if (headEnd == std::string::npos) continue;
      size_t bodyLength = 0;
      const size_t field = bytes.find("Content-Length:");
      // The field name is 15 characters long, and strtoul skips the blank after it. With the head
      // ending at offset 120 and a length of 7, the request is whole at 120 + 4 + 7 = 131 bytes.
      if (field != std::string::npos && field < headEnd) bodyLength = std::strtoul(bytes.c_str() + field + 15, nullptr, 10);
      if (bytes.size() >= headEnd + 4 + bodyLength) return true;
    }
    return false;
  }

  void serve() {
    while (waitReadable(listener_)) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      // Counted before the answer or the close, so a client whose transfer has ended is already in
      // attempts().
      attempts_.fetch_add(1);
      if (!dropping_.load() && readRequest(connection)) {
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                                  std::to_string(replyBody_.size()) + "\r\n\r\n" + replyBody_;
        size_t sent = 0;
        while (sent < reply.size()) {
          const ssize_t result = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
          if (result <= 0) break;
          sent += static_cast<size_t>(result);
        }
      }
      ::close(connection);
    }
  }

  const std::string replyBody_;
  int listener_ = -1;
  uint16_t port_ = 0;
  // Dropping is the starting mode; replies need setDropping(false) first.
  std::atomic<bool> dropping_{true};
  std::atomic<bool> stop_{false};
  std::atomic<int> attempts_{0};
  std::thread thread_;
};

}  // namespace httptest
