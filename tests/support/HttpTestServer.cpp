#include "support/HttpTestServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {}

HttpTestServer::HttpTestServer(const std::string& certificatePath, const std::string& keyPath)
    : server_(std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str())), tls_(true) {}

HttpTestServer::~HttpTestServer() { stop(); }

bool HttpTestServer::start() {
  if (thread_.joinable() || !server_->is_valid()) return false;
  const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
    Request request{in.method, in.path, in.body, in.get_header_value("Content-Type")};
    const Reply reply = replyFor(request);
    out.status = reply.status;
    out.set_content(reply.body, reply.contentType.c_str());
  };
  // Enough threads for every held reply of a test, and one request per
  // connection so no thread sits on an idle keep-alive link.
  server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
  server_->set_keep_alive_max_count(1);
  server_->Get(".*", handle);
  server_->Post(".*", handle);
  const int port = server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) return false;
  port_ = static_cast<uint16_t>(port);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // The library's stop() does nothing until its accept loop runs, so a stop
  // that came too early would leave the loop, and the join, waiting forever.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      server_->stop();
      return false;  // the thread stays joinable; stop() or the destructor joins it
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  if (reply.delay.count() > 0) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, reply.delay, [this] { return released_; });
  }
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

bool HttpTestServer::waitForRequests(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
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
