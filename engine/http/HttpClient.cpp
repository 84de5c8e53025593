#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/http/CurlSetup.h"

namespace engine {

namespace {

constexpr const char* kLogTag = "HttpClient";
// How often a busy worker looks at the clock and at the stop flag.
constexpr int kPollMilliseconds = 5;
// Transfers one worker runs at the same time.
constexpr size_t kTransfersPerWorker = 16;

// The one client lives in static storage, so a client made after one ended
// always stands at the same address: code that outlives a client (a delivery
// whose callback ended it) tells clients apart by their serial, never by
// their address.
alignas(HttpClient) unsigned char g_clientStorage[sizeof(HttpClient)];
HttpClient* g_client = nullptr;
// The serial of the client that exists, 0 when none does.
uint64_t g_clientSerial = 0;
uint64_t g_clientsMade = 0;

// What a worker needs of a request: plain copies, so no engine object is
// touched off the main thread.
struct TransferOrder {
  uint64_t id = 0;
  HttpRequest::Type type = HttpRequest::Type::Get;
  std::string url;
  std::string body;
  std::vector<std::string> headers;
  int64_t connectTimeoutMs = 0;
  int64_t readTimeoutMs = 0;
};

struct TransferOutcome {
  uint64_t id = 0;
  long code = HttpResponse::kNoAnswer;
  bool succeeded = false;
  std::string body;
  std::string error;
};

}  // namespace

struct HttpClient::Shared {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<TransferOrder> queued;
  std::vector<TransferOutcome> finished;
  bool stopping = false;
  MainThreadQueue* mainQueue = nullptr;
  HttpClient* client = nullptr;  // set and cleared by the main thread under the mutex
  std::weak_ptr<Shared> self;    // what the posted delivery tasks hold
  std::vector<std::thread> workers;

  void runWorker();
  void post(TransferOutcome outcome);
};

namespace {

// One transfer in a worker's multi handle.
struct ActiveTransfer {
  TransferOrder order;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string body;
  bool bodyStarted = false;
  bool tooLarge = false;
  bool connected = false;
  int64_t startMs = 0;
  char errorText[CURL_ERROR_SIZE] = {};
};

// Before the first block of a body: an announced length above the bound
// ends the transfer at once, and any other is reserved, so that the body is
// received into one buffer of its size, never copied as it grows. False to
// end the transfer.
bool startBody(ActiveTransfer& transfer) {
  transfer.bodyStarted = true;
  curl_off_t announced = -1;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK || announced <= 0) {
    return true;  // no length (a chunked answer): the buffer grows as blocks come
  }
  if (static_cast<uint64_t>(announced) > HttpClient::kMaxResponseBytes) {
    transfer.tooLarge = true;
    return false;
  }
  transfer.body.reserve(static_cast<size_t>(announced));
  return true;
}

size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<ActiveTransfer*>(user);
  const size_t bytes = size * count;
  if (!transfer->bodyStarted && !startBody(*transfer)) return 0;  // ends the transfer with a write error
  if (transfer->body.size() + bytes > HttpClient::kMaxResponseBytes) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Called once the connection (and TLS hand-shake) is made, before the request goes out.
int markConnected(void* user, char*, char*, int, int) {
  static_cast<ActiveTransfer*>(user)->connected = true;
  return CURL_PREREQFUNC_OK;
}

bool prepare(ActiveTransfer& transfer) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  transfer.easy = easy;
  const TransferOrder& order = transfer.order;
  applyCommonCurlOptions(easy, order.url.c_str(), transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &markConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
  for (const std::string& header : order.headers) {
    transfer.headerList = curl_slist_append(transfer.headerList, header.c_str());
  }
  if (transfer.headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
  if (order.type == HttpRequest::Type::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(order.body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, order.body.c_str());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  return true;
}

void release(CURLM* multi, ActiveTransfer& transfer) {
  if (transfer.easy) {
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }
  curl_slist_free_all(transfer.headerList);
  transfer.headerList = nullptr;
}

TransferOutcome outcomeOf(ActiveTransfer& transfer, CURLcode result) {
  TransferOutcome outcome;
  outcome.id = transfer.order.id;
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    outcome.code = status;
    outcome.succeeded = status >= 200 && status <= 299;
    outcome.body = std::move(transfer.body);
  } else {
    outcome.error = transfer.tooLarge ? std::string("response too large")
                    : transfer.errorText[0] ? std::string(transfer.errorText)
                                            : std::string(curl_easy_strerror(result));
  }
  return outcome;
}

TransferOutcome timedOut(const ActiveTransfer& transfer, const char* what) {
  TransferOutcome outcome;
  outcome.id = transfer.order.id;
  outcome.error = what;
  return outcome;
}

}  // namespace

void HttpClient::Shared::post(TransferOutcome outcome) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (stopping) return;
    finished.push_back(std::move(outcome));
  }
  // The client owns the only strong reference, so a task that runs after the
  // client ended finds nothing.
  mainQueue->post([weak = self] {
    if (std::shared_ptr<Shared> shared = weak.lock()) {
      if (shared->client) shared->client->deliverFinished();
    }
  });
}

void HttpClient::Shared::runWorker() {
  CURLM* multi = curl_multi_init();
  std::vector<std::unique_ptr<ActiveTransfer>> active;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (active.empty()) wake.wait(lock, [this] { return stopping || !queued.empty(); });
      if (stopping) break;
      while (active.size() < kTransfersPerWorker && !queued.empty()) {
        auto transfer = std::make_unique<ActiveTransfer>();
        transfer->order = std::move(queued.front());
        queued.pop_front();
        transfer->startMs = nowMilliseconds();
        active.push_back(std::move(transfer));
        ActiveTransfer& added = *active.back();
        if (!prepare(added) || curl_multi_add_handle(multi, added.easy) != CURLM_OK) {
          release(multi, added);
          TransferOutcome outcome = timedOut(added, "transfer could not start");
          active.pop_back();
          lock.unlock();
          post(std::move(outcome));
          lock.lock();
        }
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      ActiveTransfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      const CURLcode result = message->data.result;
      auto slot = std::find_if(active.begin(), active.end(), [done](const auto& t) { return t.get() == done; });
      if (slot == active.end()) continue;
      TransferOutcome outcome = outcomeOf(**slot, result);
      release(multi, **slot);
      active.erase(slot);
      post(std::move(outcome));
    }

    // Time-outs on the engine clock: connecting, then the whole answer.
    const int64_t now = nowMilliseconds();
    for (auto slot = active.begin(); slot != active.end();) {
      ActiveTransfer& transfer = **slot;
      const int64_t elapsed = now - transfer.startMs;
      const char* expired = nullptr;
      if (!transfer.connected && transfer.order.connectTimeoutMs > 0 && elapsed >= transfer.order.connectTimeoutMs) {
        expired = "connect timed out";
      } else if (transfer.order.readTimeoutMs > 0 && elapsed >= transfer.order.readTimeoutMs) {
        expired = "read timed out";
      }
      if (!expired) {
        ++slot;
        continue;
      }
      TransferOutcome outcome = timedOut(transfer, expired);
      release(multi, transfer);
      slot = active.erase(slot);
      post(std::move(outcome));
    }

    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping) break;
    }
    if (!active.empty()) curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  for (auto& transfer : active) release(multi, *transfer);
  curl_multi_cleanup(multi);
}

HttpClient* HttpClient::getInstance() {
  if (!g_client) {
    g_client = new (g_clientStorage) HttpClient();
    g_clientSerial = ++g_clientsMade;
  }
  return g_client;
}

void HttpClient::destroyInstance() {
  HttpClient* client = g_client;
  if (!client) return;
  g_client = nullptr;
  g_clientSerial = 0;
  client->~HttpClient();
}

bool HttpClient::hasInstance() { return g_client != nullptr; }

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
  ensureCurlReady();
  shared_->mainQueue = Director::getInstance()->getMainThreadQueue();
  shared_->client = this;
  shared_->self = shared_;
  startWorkers();
}

HttpClient::~HttpClient() {
  stopWorkers();
  // Requests, their callbacks and the targets they hold go here, on the main thread.
  inFlight_.clear();
  pairs_.clear();
}

void HttpClient::startWorkers() {
  for (int i = 0; i < kDefaultWorkerCount; ++i) {
    shared_->workers.emplace_back([shared = shared_.get()] { shared->runWorker(); });
  }
}

void HttpClient::stopWorkers() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    shared_->client = nullptr;
    shared_->queued.clear();
    shared_->finished.clear();
  }
  shared_->wake.notify_all();
  for (std::thread& worker : shared_->workers) worker.join();
  shared_->workers.clear();
}

void HttpClient::setTimeoutForConnect(int seconds) { connectTimeoutSeconds_ = std::max(0, seconds); }

void HttpClient::setTimeoutForRead(int seconds) { readTimeoutSeconds_ = std::max(0, seconds); }

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  TransferOrder order;
  order.id = nextTransferId_++;
  order.type = request->getRequestType();
  order.url = request->getUrl();
  order.body = request->getRequestDataString();
  order.headers = request->getHeaders();
  order.connectTimeoutMs = int64_t(connectTimeoutSeconds_) * 1000;
  order.readTimeoutMs = int64_t(readTimeoutSeconds_) * 1000;
  inFlight_.emplace(order.id, RefPtr<HttpRequest>(request));
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->queued.push_back(std::move(order));
  }
  shared_->wake.notify_one();
}

size_t HttpClient::deliverFinished() {
  std::vector<TransferOutcome> outcomes;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    outcomes.swap(shared_->finished);
  }
  // A callback may end this client and make the next one here: after each
  // callback the serial says whether this is still the client that took
  // these outcomes (this object's own members may be gone by then).
  const uint64_t serial = g_clientSerial;
  size_t delivered = 0;
  for (TransferOutcome& outcome : outcomes) {
    auto found = inFlight_.find(outcome.id);
    if (found == inFlight_.end()) continue;
    RefPtr<HttpRequest> request = found->second;
    inFlight_.erase(found);
    RefPtr<HttpResponse> response(new HttpResponse(request.get()));
    response->release();  // the RefPtr holds the only reference
    response->setResponseCode(outcome.code);
    response->setSucceed(outcome.succeeded);
    response->setResponseData(std::move(outcome.body));
    response->setErrorBuffer(std::move(outcome.error));
    if (outcome.code == HttpResponse::kNoAnswer && request->logsNoAnswer()) {
      IV_LOGW(kLogTag, "no answer from %s: %s", request->getUrl().c_str(), response->getErrorBuffer().c_str());
    }
    HttpRequest::Callback callback = request->getResponseCallback();
    request->clearResponseCallback();
    if (callback) {
      callback(this, response.get());
      ++delivered;
    }
    // The client may have been ended from inside the callback, and another
    // made at its address: the outcomes left belong to the one that ended.
    if (g_client != this || g_clientSerial != serial) break;
    removePairsOfRequest(request.get());
  }
  return delivered;
}

void HttpClient::addTargetAndRequest(Object* target, HttpRequest* request) {
  if (!request) return;
  pairs_.push_back({RefPtr<Object>(target), RefPtr<HttpRequest>(request)});
}

bool HttpClient::checkTargetByRequest(const HttpRequest* request) const {
  return std::any_of(pairs_.begin(), pairs_.end(), [request](const Pair& pair) { return pair.request == request; });
}

Object* HttpClient::getTargetByRequest(const HttpRequest* request) const {
  for (const Pair& pair : pairs_) {
    if (pair.request == request) return pair.target.get();
  }
  return nullptr;
}

void HttpClient::removeRequestByTarget(const Object* target) {
  if (!target) return;
  // Moved out first: releasing a target may run its destructor, which may
  // call back into the registry.
  std::vector<Pair> dropped;
  for (auto pair = pairs_.begin(); pair != pairs_.end();) {
    if (pair->target == target) {
      dropped.push_back(std::move(*pair));
      pair = pairs_.erase(pair);
    } else {
      ++pair;
    }
  }
}

void HttpClient::removePairsOfRequest(const HttpRequest* request) {
  std::vector<Pair> dropped;
  for (auto pair = pairs_.begin(); pair != pairs_.end();) {
    if (pair->request == request) {
      dropped.push_back(std::move(*pair));
      pair = pairs_.erase(pair);
    } else {
      ++pair;
    }
  }
}

}  // namespace engine
