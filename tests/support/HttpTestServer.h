#pragma once
// A real HTTP server on 127.0.0.1 and an ephemeral port, playing the game's
// HTTP servers in tests. It records every request (with its headers) and
// answers from a script: queued replies in order, then the default reply (or
// a responder function). A reply may carry headers, may be held back for a
// delay (held replies are let go by releaseHeld() and by stop(), so no test
// waits longer than it chooses), may answer a "Range: bytes=N-" request with
// 206 and the rest of its body (honouring "If-Range" against its "ETag" or
// "Last-Modified"), may be cut (the full length is announced, then the
// connection closes after the given number of body bytes), and may be sent in
// chunks with no length announced. GET, HEAD and POST are served. With a
// certificate and key it serves TLS instead. The destructor stops it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ProgressWait.h"

namespace httplib {
class Server;
}

namespace testsupport {

class HttpTestServer {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  static constexpr size_t kWholeBody = static_cast<size_t>(-1);

  struct Reply {
    int status = 200;
    std::string body;
    // Real time the answer is held back at most (releaseHeld() ends it early).
    std::chrono::milliseconds delay{0};
    std::string contentType = "text/plain";
    Headers headers{};
    // Body bytes sent before the connection is closed (of the part answered).
    size_t cutAfterBytes = kWholeBody;
    // A status 200 reply answers a satisfiable "Range: bytes=N-" with 206.
    bool honourRange = false;
    // Sent in chunks, with no length announced (the whole body; no cut).
    bool chunked = false;
  };
  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
    Headers headers{};
    // The value of a header (names compare without case); "" when absent.
    std::string header(const std::string& name) const;
  };
  using Responder = std::function<Reply(const Request&)>;

  HttpTestServer();
  // TLS with the PEM files given.
  HttpTestServer(const std::string& certificatePath, const std::string& keyPath);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  // Binds and serves; false when the port could not be bound.
  bool start();
  void stop();
  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port><path>" ("https://" with TLS).
  std::string url(const std::string& path = "/") const;

  void queueReply(Reply reply);
  void setDefaultReply(Reply reply);
  void setResponder(Responder responder);
  // Lets every held reply go now (and those held later, until the next start).
  void releaseHeld();

  std::vector<Request> requests() const;
  size_t requestCount() const;
  // Replies given so far (a held one once its delay ended or it was let go):
  // a client that returned while this stayed 0 did not wait for its reply.
  int64_t repliesGiven() const;
  // Requests journaled and replies given so far: it moves on while clients
  // talk with the server.
  int64_t traffic() const;
  // Waits until at least `count` requests have arrived; false once no request
  // has arrived for `stall` of real time.
  bool waitForRequests(size_t count, std::chrono::milliseconds stall = kStallLimit) const;

 private:
  Reply replyFor(const Request& request);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;
  bool tls_ = false;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Request> requests_;
  int64_t repliesGiven_ = 0;
  std::deque<Reply> queued_;
  Reply defaultReply_;
  Responder responder_;
  bool released_ = false;
};

// Writes a self-signed certificate for 127.0.0.1 and its key into `folder`
// with the openssl tool; false when the tool is missing or fails.
bool writeSelfSignedCertificate(const std::string& folder, std::string& certificatePath, std::string& keyPath);

}  // namespace testsupport
