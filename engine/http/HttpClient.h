#pragma once
// The engine's HTTP client. Transfers run on worker threads (libcurl); each
// response is handed back through the director's main-thread queue and given
// to its request's callback on the main thread, so game code never sees a
// worker. Connect and read time-outs are measured on the engine's wall clock
// and end the transfer with the code -1. TLS peers and host names are always
// verified.
//
// Beside the transfers the client keeps the (target, request) pairs of the
// screens and managers that wait for replies: a pair holds a reference on its
// target until the response has been delivered or the target's pairs are
// dropped (`removeRequestByTarget`, called when the target goes away), and a
// caller asks `checkTargetByRequest` before it lets a reply reach the target.
//
// Main thread only; `destroyInstance` stops and joins every worker, and drops
// every request, response and callback that is still waiting, also when it is
// called from inside a response callback: no answer of a client that ended
// reaches the client made after it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

namespace engine {

class Object;

class HttpClient {
 public:
  static constexpr int kDefaultConnectTimeoutSeconds = 30;
  static constexpr int kDefaultReadTimeoutSeconds = 60;
  static constexpr int kDefaultWorkerCount = 4;
  // A body larger than this ends the transfer as failed (code -1).
  static constexpr size_t kMaxResponseBytes = 32u << 20;

  static HttpClient* getInstance();
  // Ends the client: workers stopped and joined, nothing delivered afterwards.
  static void destroyInstance();
  static bool hasInstance();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Apply to requests sent afterwards; 0 means no limit.
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const { return connectTimeoutSeconds_; }
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const { return readTimeoutSeconds_; }

  // Starts the transfer; the request is retained until its callback has run.
  void send(HttpRequest* request);
  // Sent and not yet delivered.
  size_t getPendingRequestCount() const { return inFlight_.size(); }

  // The (target, request) registry.
  void addTargetAndRequest(Object* target, HttpRequest* request);
  bool checkTargetByRequest(const HttpRequest* request) const;
  // The target of the request's pair; null when it has none.
  Object* getTargetByRequest(const HttpRequest* request) const;
  // Drops every pair of the target (and the references on it).
  void removeRequestByTarget(const Object* target);
  size_t getRegisteredPairCount() const { return pairs_.size(); }

  // Delivers the responses the workers have finished (the main-thread queue
  // calls it; tests may too). Returns how many callbacks ran.
  size_t deliverFinished();

 private:
  struct Shared;
  struct Pair {
    RefPtr<Object> target;
    RefPtr<HttpRequest> request;
  };

  HttpClient();
  ~HttpClient();
  void startWorkers();
  void stopWorkers();
  void removePairsOfRequest(const HttpRequest* request);

  int connectTimeoutSeconds_ = kDefaultConnectTimeoutSeconds;
  int readTimeoutSeconds_ = kDefaultReadTimeoutSeconds;
  std::shared_ptr<Shared> shared_;
  std::map<uint64_t, RefPtr<HttpRequest>> inFlight_;
  std::vector<Pair> pairs_;
  uint64_t nextTransferId_ = 1;
};

}  // namespace engine
