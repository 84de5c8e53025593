#include "support/HttpTestServer.h"

#include <httplib.h>

#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {

// The first byte asked for by "bytes=N-" or "bytes=N-M"; false for any other form.
bool rangeStart(const std::string& range, size_t* start) {
  const std::string prefix = "bytes=";
  if (range.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t dash = range.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size()) return false;
  const std::string digits = range.substr(prefix.size(), dash - prefix.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  *start = static_cast<size_t>(std::stoull(digits));
  return true;
}

std::string headerOf(const HttpTestServer::Headers& headers, const std::string& name) {
  for (const auto& header : headers) {
    if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return header.second;
  }
  return std::string();
}

// Turns a reply to a range request into its 206 (or 416) form when it honours ranges.
void answerRange(const HttpTestServer::Request& request, HttpTestServer::Reply& reply) {
  if (!reply.honourRange || reply.status != 200) return;
  size_t start = 0;
  if (!rangeStart(request.header("Range"), &start)) return;
  const std::string validator = request.header("If-Range");
  if (!validator.empty() && validator != headerOf(reply.headers, "ETag") &&
      validator != headerOf(reply.headers, "Last-Modified")) {
    return;  // the representation changed: the whole body, status 200
  }
  const size_t total = reply.body.size();
  if (start >= total) {
    reply.status = 416;
    reply.headers.push_back({"Content-Range", "bytes */" + std::to_string(total)});
    reply.body.clear();
    return;
  }
  reply.status = 206;
  reply.headers.push_back({"Content-Range", "bytes " + std::to_string(start) + "-" + std::to_string(total - 1) + "/" +
                                                std::to_string(total)});
  reply.body.erase(0, start);
}

}  // namespace

std::string HttpTestServer::Request::header(const std::string& name) const { return headerOf(headers, name); }

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {}

HttpTestServer::HttpTestServer(const std::string& certificatePath, const std::string& keyPath)
    : server_(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())), tls_(true) {}

HttpTestServer::~HttpTestServer() { stop(); }

bool HttpTestServer::start() {
  if (thread_.joinable() || !server_->is_valid()) return false;
  const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
    Request request{in.method, in.path, in.body, in.get_header_value("Content-Type"), {}};
    for (const auto& header : in.headers) request.headers.push_back(header);
    Reply reply = replyFor(request);
    // Ranges are this server's to answer or to ignore, as the reply says: the
    // library would otherwise cut every body to the range asked for.
    const_cast<httplib::Request&>(in).ranges.clear();
    answerRange(request, reply);
    out.status = reply.status;
    for (const auto& header : reply.headers) out.set_header(header.first.c_str(), header.second);
    if (reply.chunked) {
      auto body = std::make_shared<std::string>(std::move(reply.body));
      out.set_chunked_content_provider(reply.contentType.c_str(), [body](size_t offset, httplib::DataSink& sink) {
        constexpr size_t kChunkBytes = 64 * 1024;
        if (offset >= body->size()) {
          sink.done();
        } else {
          sink.write(body->data() + offset, std::min(kChunkBytes, body->size() - offset));
        }
        return true;
      });
      return;
    }
    if (reply.cutAfterBytes >= reply.body.size()) {
      out.set_content(reply.body, reply.contentType.c_str());
      return;
    }
    // The whole length is announced; the provider gives up after the cut.
    const size_t cut = reply.cutAfterBytes;
    auto body = std::make_shared<std::string>(std::move(reply.body));
    out.set_content_provider(body->size(), reply.contentType.c_str(),
                             [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                               if (offset >= cut) return false;
                               sink.write(body->data() + offset, std::min(length, cut - offset));
                               return true;
                             });
  };
  // Enough threads for every held reply of a test, and one request per
  // connection so no thread sits on an idle keep-alive link.
  server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
  server_->set_keep_alive_max_count(1);
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  // The library listens with a backlog of 5. A burst of connects (twenty held
  // requests, a hundred at once) overflows it: the kernel drops the extra
  // attempts and the clients try again after 1 s, 3 s, 7 s..., so on a busy
  // machine the requests arrive seconds late and a bounded wait runs out. The
  // listening socket is noted as it is made and given the system's backlog.
  int listening = -1;
  server_->set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  const int port = server_->bind_to_any_port("127.0.0.1");
  server_->set_socket_options(httplib::default_socket_options);
  if (port <= 0) return false;
  // Listening again on a listening socket only changes its backlog.
  if (listening < 0 || ::listen(listening, SOMAXCONN) != 0) return false;
  port_ = static_cast<uint16_t>(port);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // The library's stop() does nothing until its accept loop runs, so a stop
  // that came too early would leave the loop, and the join, waiting forever.
  // The loop's start is one event with nothing to watch before it.
  if (!waitWithProgress([this] { return server_->is_running(); }, nothingToWatch(), kLoneEventLimit)) {
    server_->stop();
    return false;  // the thread stays joinable; stop() or the destructor joins it
  }
  return true;
}

void HttpTestServer::stop() {
  releaseHeld();
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

std::string HttpTestServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpTestServer::queueReply(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  queued_.push_back(std::move(reply));
}

void HttpTestServer::setDefaultReply(Reply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaultReply_ = std::move(reply);
}

void HttpTestServer::setResponder(Responder responder) {
  std::lock_guard<std::mutex> lock(mutex_);
  responder_ = std::move(responder);
}

void HttpTestServer::releaseHeld() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

HttpTestServer::Reply HttpTestServer::replyFor(const Request& request) {
  Reply reply;
  Responder responder;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
    if (!queued_.empty()) {
      reply = std::move(queued_.front());
      queued_.pop_front();
    } else if (responder_) {
      responder = responder_;
    } else {
      reply = defaultReply_;
    }
  }
  changed_.notify_all();
  if (responder) reply = responder(request);
  std::unique_lock<std::mutex> lock(mutex_);
  if (reply.delay.count() > 0) changed_.wait_for(lock, reply.delay, [this] { return released_; });
  ++repliesGiven_;
  return reply;
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

size_t HttpTestServer::requestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_.size();
}

int64_t HttpTestServer::repliesGiven() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return repliesGiven_;
}

int64_t HttpTestServer::traffic() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int64_t>(requests_.size()) + repliesGiven_;
}

bool HttpTestServer::waitForRequests(size_t count, std::chrono::milliseconds stall) const {
  return waitWithProgress([this, count] { return requestCount() >= count; },
                          [this] { return static_cast<int64_t>(requestCount()); }, stall);
}

bool writeSelfSignedCertificate(const std::string& folder, std::string& certificatePath, std::string& keyPath) {
  certificatePath = folder + "/server.crt";
  keyPath = folder + "/server.key";
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              keyPath + "' -out '" + certificatePath + "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace testsupport
