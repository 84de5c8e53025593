/*
 * Performs HTTP tasks on a single worker thread and delivers their results on the main thread. A
 * task goes from the add methods through queueTask into the worker's request queue; run performs
 * it and pushes a result, which httpRequestCallback takes out and passes to the target's callback.
 * The two queues and the byte counter are shared between the threads, each under its own mutex,
 * while the g_ variables belong to the main thread alone. lazyInitThreadSemphore has to succeed
 * before queueTask, which uses the worker unchecked. A purge moves the worker to a retired list,
 * where it is joined and its leftovers are freed once its thread has ended.
 */
#include "network/KHttpRequest.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/http/FileDownload.h"
#include "engine/http/HttpTransfer.h"
#include "engine/platform/FileUtils.h"
#include "foundation/Base64.h"
#include "foundation/Md5Digest.h"

namespace {

constexpr const char* kTag = "KHttpRequest";
// A GET or POST body larger than this fails the task.
constexpr size_t kMaxBodyBytes = 32u << 20;
constexpr size_t kMd5Bytes = 16;

// Counts queued tasks; the worker waits on it.
class Semaphore {
 public:
  void post() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++count_;
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    ready_.notify_one();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition covers spurious wake-ups as well as posts made before the wait began, which
    // would otherwise be lost.
    ready_.wait(lock, [this] { return count_ > 0; });
    --count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  int count_ = 0;
};

// The text after the last "/" of an address (the whole address without one).
std::string nameFromUrl(const std::string& url) {
  const size_t slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// {"data":["<index>","<count>"(,"<name>")]}, no white space.
std::string progressText(size_t index, size_t count, const std::string* name) {
  // Index 0 of 3 with the name "a.zip" gives {"data":["0","3","a.zip"]}: the index counts from
  // zero and both numbers are written as strings.
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  writer.StartObject();
  writer.Key("data");
  writer.StartArray();
  writer.String(std::to_string(index));
  writer.String(std::to_string(count));
  if (name) writer.String(*name);
  writer.EndArray();
  writer.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

// The file matches the Base64 digest of its "Content-MD5" header.
bool matchesContentMd5(const std::string& path, const std::string& header) {
  // Larger than a digest, so that a header decoding to somewhat more than 16 bytes can be told
  // apart by its length and refused.
  unsigned char announced[2 * kMd5Bytes];
  size_t length = sizeof announced;
  if (!Util_Base64_Decode(header, announced, &length) || length != kMd5Bytes) return false;
  std::string digest;
  if (!Md5Digest::ofFile(path, &digest)) return false;
  // Compares the raw 16 bytes by count, so a zero byte inside the digest does not end the
  // comparison early.
  return digest.compare(0, kMd5Bytes, reinterpret_cast<const char*>(announced), kMd5Bytes) == 0;
}

// One worker thread with its own queues. A purge retires it: it finishes its
// current task, ends, and is joined later on the main thread, which also frees
// what is left in its queues.
class Worker {
 public:
  Worker(std::string downloadFolder, int connectTimeout, int transferTimeout)
      : downloadFolder_(std::move(downloadFolder)),
        connectTimeout_(connectTimeout),
        transferTimeout_(transferTimeout) {}
  ~Worker() {
    // The order matters: quit wakes an idle worker, cancel cuts a running transfer short so that
    // the join need not wait for it, and the leftovers are freed only after the join because that
    // code takes no locks.
    quit();
    cancel_.store(true, std::memory_order_release);
    if (thread_.joinable()) thread_.join();
    freeLeftovers();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Throws std::system_error when no thread can be started.
  void start() {
    // The thread keeps this pointer, so the worker must stay at its address until joined; copying
    // is deleted and it is held by unique_ptr.
    thread_ = std::thread([this] { run(); });
  }

  void add(HttpRequestPacket* task) {
    {
      std::lock_guard<std::mutex> lock(requestMutex_);
      requests_.push_back(task);
    }
    // Posted after the task is in the queue, so a wake-up finds the task it stands for.
    semaphore_.post();
  }
  // Hands ownership of the oldest result to the caller, or returns null at once when there is
  // none; it does not wait for the worker.
  HttpResponsePacket* takeResult() {
    std::lock_guard<std::mutex> lock(resultMutex_);
    if (results_.empty()) return nullptr;
    HttpResponsePacket* result = results_.front();
    results_.pop_front();
    return result;
  }
  // Reads and clears under one lock, so bytes counted by the worker in between are not lost.
  int32_t takeDownloadedBytes() {
    std::lock_guard<std::mutex> lock(counterMutex_);
    const int32_t bytes = downloadedBytes_;
    downloadedBytes_ = 0;
    return bytes;
  }
  int32_t downloadedBytes() {
    std::lock_guard<std::mutex> lock(counterMutex_);
    return downloadedBytes_;
  }

  // Only the first call posts. The extra post wakes a worker that is waiting without tasks; a
  // transfer under way goes on, since stopping it is left to cancel.
  void quit() {
    if (quit_.exchange(true)) return;
    semaphore_.post();
  }
  void cancel() { cancel_.store(true, std::memory_order_release); }
  // The acquire pairs with the release at the end of run: once this returns true, the thread has
  // pushed its last result and a join is short.
  bool hasEnded() const { return ended_.load(std::memory_order_acquire); }

 private:
  void run();
  void perform(HttpRequestPacket& task, HttpResponsePacket& result);
  void download(const HttpRequestPacket& task, HttpResponsePacket& result);
  void push(HttpResponsePacket* result) {
    std::lock_guard<std::mutex> lock(resultMutex_);
    results_.push_back(result);
  }
  void countBytes(size_t bytes) {
    std::lock_guard<std::mutex> lock(counterMutex_);
    downloadedBytes_ += static_cast<int32_t>(bytes);
  }
  // Main thread, once the thread has ended: tasks still queued and results
  // never delivered are dropped, their targets released here.
  void freeLeftovers();

  // Fixed at construction, so the worker thread reads these three without a lock.
  const std::string downloadFolder_;
  const int connectTimeout_;
  const int transferTimeout_;
  std::mutex requestMutex_;
  std::deque<HttpRequestPacket*> requests_;
  std::mutex resultMutex_;
  std::deque<HttpResponsePacket*> results_;
  std::mutex counterMutex_;
  int32_t downloadedBytes_ = 0;
  Semaphore semaphore_;
  std::atomic<bool> quit_{false};
  // Its address is handed to the transfers, which is why the thread must be joined before the
  // worker is destroyed.
  std::atomic<bool> cancel_{false};
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

void Worker::run() {
  for (;;) {
    semaphore_.wait();
    HttpRequestPacket* task = nullptr;
    {
      std::lock_guard<std::mutex> lock(requestMutex_);
      // Checked before a task is taken, so tasks still queued at a purge stay in the queue for
      // freeLeftovers.
      if (quit_.load(std::memory_order_acquire)) break;
      if (requests_.empty()) continue;
      task = requests_.front();
      requests_.pop_front();
    }
    // The result points to its task. After the final push this thread must not touch the task
    // again, because the main thread may already have deleted it.
    auto* result = new HttpResponsePacket;
    result->request = task;
    perform(*task, *result);
    push(result);
  }
  // Has to stay the last step: the main thread takes it as leave to join and free the worker.
  ended_.store(true, std::memory_order_release);
}

void Worker::perform(HttpRequestPacket& task, HttpResponsePacket& result) {
  if (task.type == HttpRequestPacket::kDownload) {
    download(task, result);
    return;
  }
  // An unknown type leaves the result as constructed. run still pushes it, so the task is
  // delivered and the pending count comes down.
  if (task.type != HttpRequestPacket::kGet && task.type != HttpRequestPacket::kPost) return;
  const bool post = task.type == HttpRequestPacket::kPost;
  engine::HttpTransfer transfer(post ? engine::HttpTransfer::Method::Post : engine::HttpTransfer::Method::Get,
                                task.url);
  if (post) transfer.setBody(task.requestData);
  transfer.setTimeouts(connectTimeout_, transferTimeout_);
  transfer.setCancelFlag(&cancel_);
  // The body is received into one buffer of its announced size (a longer
  // one is refused at once), never copied as it grows.
  std::string body;
  // Judges the announced length before any body arrives: over 33554432 bytes the transfer is
  // aborted, otherwise space is reserved, but only for a 2xx answer, since other bodies are not
  // delivered.
  transfer.setHeadersHook([&body](long status, const engine::HttpTransfer::Headers& headers) {
    const int64_t announced = engine::HttpTransfer::announcedLength(headers);
    if (announced > static_cast<int64_t>(kMaxBodyBytes)) return engine::HttpTransfer::BodyUse::Abort;
    if (announced > 0 && status >= 200 && status <= 299) body.reserve(static_cast<size_t>(announced));
    return engine::HttpTransfer::BodyUse::Take;
  });
  // Counts the bytes that really arrive, for bodies that announced no length or a wrong one.
  // Exactly 33554432 bytes pass; one more stops the transfer.
  transfer.setBodySink([&body](const char* data, size_t size) {
    if (body.size() + size > kMaxBodyBytes) return false;
    body.append(data, size);
    return true;
  });
  // Both hooks hold a reference to body, so it may be moved out only after this call has returned.
  const engine::HttpTransfer::Result outcome = transfer.perform();
  result.responseCode = outcome.code > 0 ? static_cast<int32_t>(outcome.code) : 0;
  const bool statusOk = outcome.code >= 200 && outcome.code <= 299;
  if (outcome.completed && statusOk) {
    result.responseData = std::move(body);
    return;
  }
  result.succeeded = false;
  // On failure the data carries a reason instead of the body: a completed 404 gives "status 404",
  // a refusal by the caller gives "body too large", and the rest pass on the transfer's own error.
  result.responseData = outcome.completed         ? "status " + std::to_string(outcome.code)
                        : outcome.abortedByCaller ? std::string("body too large")
                                                  : outcome.error;
}

// Fetches the files in order and stops at the first failure. Each finished file pushes a progress
// result, and run pushes the one final result afterwards, so three good files yield four results.
// The task's lists must be empty or as long as urls, which addDownload ensures.
void Worker::download(const HttpRequestPacket& task, HttpResponsePacket& result) {
  const bool named = !task.fileNames.empty();
  const bool withBodies = !task.bodies.empty();
  for (size_t index = 0; index < task.urls.size(); ++index) {
    // After a purge the transfer under way is the last one.
    if (index > 0 && quit_.load(std::memory_order_acquire)) {
      result.succeeded = false;
      result.responseData = "the download queue was purged";
      return;
    }
    // Set before the fetch, so the final result points at the file that failed or, on success, at
    // the last one.
    result.fileIndex = static_cast<int32_t>(index);
    const std::string name = named ? task.fileNames[index] : nameFromUrl(task.urls[index]);
    const std::string path = downloadFolder_ + "/" + name;
    std::error_code error;
    // The error_code form reports a failure without throwing on the worker thread; an existing
    // folder is no error.
    std::filesystem::create_directories(downloadFolder_, error);

    engine::FileDownload::Options options;
    options.url = task.urls[index];
    if (withBodies) options.body = task.bodies[index];
    options.connectTimeoutSeconds = connectTimeout_;
    options.transferTimeoutSeconds = transferTimeout_;
    options.resumeAttempts = KHttpRequest::kResumeAttempts;
    options.cancel = &cancel_;
    options.onNewBytes = [this](size_t bytes) { countBytes(bytes); };
    engine::FileDownload::Outcome outcome = engine::FileDownload::fetch(path, options);
    result.responseCode = outcome.code > 0 ? static_cast<int32_t>(outcome.code) : 0;
    // A file that could not be opened is told apart from other failures by its empty text.
    if (!outcome.opened) {
      result.succeeded = false;
      result.responseData.clear();
      return;
    }
    // Only a kept file with a digest header is checked. A mismatch deletes the file and rewrites
    // the outcome, so that the common failure branch below ends the task.
    if (outcome.kept && !outcome.contentMd5.empty() && !matchesContentMd5(path, outcome.contentMd5)) {
      std::remove(path.c_str());
      outcome.succeeded = false;
      outcome.error = "the file does not match its Content-MD5";
    }
    if (!outcome.succeeded) {
      result.succeeded = false;
      result.responseData = outcome.error;
      return;
    }
    auto* progress = new HttpResponsePacket;
    // Shares the task with the final result still to come and does not own it. The queue keeps the
    // order, so the task outlives its progress results.
    progress->request = result.request;
    progress->responseCode = KHttpRequest::kProgressCode;
    progress->responseData = progressText(index, task.urls.size(), named ? &name : nullptr);
    progress->fileIndex = static_cast<int32_t>(index);
    push(progress);
  }
}

void Worker::freeLeftovers() {
  std::vector<HttpRequestPacket*> tasks;
  for (HttpResponsePacket* result : results_) {
    // Progress results are skipped because their task is also held by a final result; collecting
    // it from both would delete it twice.
    if (result->responseCode != KHttpRequest::kProgressCode) tasks.push_back(result->request);
    delete result;
  }
  results_.clear();
  tasks.insert(tasks.end(), requests_.begin(), requests_.end());
  // Both queues are empty before the first task is deleted, since a deletion can release a target
  // and run its destructor.
  requests_.clear();
  for (HttpRequestPacket* task : tasks) delete task;
}

// Process-wide state of the queue (main thread only).
KHttpRequest* g_shared = nullptr;
// Null before the first task and after a purge; the next task then starts a fresh worker.
std::unique_ptr<Worker> g_worker;
std::vector<std::unique_ptr<Worker>> g_retired;
// Tasks without a delivered final result. Moving up from zero starts the pump and coming back to
// zero stops it.
int32_t g_pending = 0;
// Set while a result is being delivered: a callback may still hold its task,
// so no retired worker's leftovers are freed meanwhile.
bool g_delivering = false;

// Joins retired workers that have ended (all of them, cancelling their
// transfers, when `wait` is set).
void reapRetiredWorkers(bool wait) {
  if (g_delivering && !wait) return;
  for (auto worker = g_retired.begin(); worker != g_retired.end();) {
    if (!wait && !(*worker)->hasEnded()) {
      ++worker;
      continue;
    }
    // Moved out first: freeing a task may release a target whose destructor
    // uses the queue.
    std::unique_ptr<Worker> ended = std::move(*worker);
    worker = g_retired.erase(worker);
    ended.reset();
  }
}

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

constexpr const char* kReaperKey = "KHttpRequest.joinEndedWorkers";

// Looks every frame for retired workers that have ended, until none is left.
void watchRetiredWorkers() {
  scheduler().schedule(
      [](float) {
        reapRetiredWorkers(false);
        if (g_retired.empty()) scheduler().unschedule(kReaperKey, nullptr);
      },
      nullptr, 0.0f, false, kReaperKey);
}

}  // namespace

KHttpRequest* KHttpRequest::sharedHttpRequest() {
  if (!g_shared) g_shared = new KHttpRequest();
  return g_shared;
}

void KHttpRequest::purgeSharedHttpRequest() {
  KHttpRequest* shared = g_shared;
  if (!shared) return;
  // Cleared first, so that a call to sharedHttpRequest from here on creates a new instance instead
  // of returning the one being dropped.
  g_shared = nullptr;
  scheduler().unschedule(&KHttpRequest::httpRequestCallback, shared);
  scheduler().unschedule(&KHttpRequest::httpRequestDownLoadSpeedCallback, shared);
  if (g_worker) {
    g_worker->quit();
    g_retired.push_back(std::move(g_worker));
    watchRetiredWorkers();
  }
  // Without this reset the next queueTask would not see zero and would not schedule the pump for
  // the new instance.
  g_pending = 0;
  // Last, because it gives back the reference from creation and may destroy the instance.
  shared->release();
}

void KHttpRequest::shutdown() {
  purgeSharedHttpRequest();
  // All transfers are cancelled before the first join, so they wind down together. The loop that
  // follows repeats until the list is empty, because a target released on the way may use the
  // queue again.
  for (auto& worker : g_retired) worker->cancel();
  while (!g_retired.empty()) reapRetiredWorkers(true);
  scheduler().unschedule(kReaperKey, nullptr);
}

size_t KHttpRequest::workerThreadCount() { return g_retired.size() + (g_worker ? 1 : 0); }

int32_t KHttpRequest::pendingCount() { return g_pending; }

bool KHttpRequest::lazyInitThreadSemphore() {
  // Adding a task is also an occasion to join retired workers that have ended, without waiting for
  // the others.
  reapRetiredWorkers(false);
  if (g_worker) return true;
  // The download folder without its trailing separator.
  std::string folder = engine::FileUtils::getInstance().getWritablePath() + kDownloadFolder;
  // "/data/zipPack/" becomes "/data/zipPack"; download puts the separator back in front of the
  // file name.
  folder = folder.substr(0, folder.find_last_of("/\\"));
  auto worker = std::make_unique<Worker>(folder, connectTimeout_, transferTimeout_);
  try {
    worker->start();
  } catch (const std::system_error& error) {
    IV_LOGE(kTag, "no download worker could be started: %s", error.what());
    return false;
  }
  // Stored only after the thread has started, so a failed start leaves no worker behind and the
  // next task tries again.
  g_worker = std::move(worker);
  return true;
}

// Needs a worker, so callers go through lazyInitThreadSemphore first. With tasks already pending
// the pump is running and is not scheduled again.
void KHttpRequest::queueTask(HttpRequestPacket* task, bool withSpeedReport) {
  if (g_pending == 0) {
    scheduler().schedule(&KHttpRequest::httpRequestCallback, this, 0.0f, false);
    if (withSpeedReport) {
      scheduler().schedule(&KHttpRequest::httpRequestDownLoadSpeedCallback, this, kSpeedReportInterval, false);
    }
  }
  ++g_pending;
  g_worker->add(task);
}

void KHttpRequest::addGetTask(const std::string& url, engine::Object* target, SEL_KHttpResponse finishCallback) {
  addTransfer(HttpRequestPacket::kGet, url, std::string(), target, finishCallback);
}

void KHttpRequest::addPostTask(const std::string& url, const std::string& body, engine::Object* target,
                               SEL_KHttpResponse finishCallback) {
  addTransfer(HttpRequestPacket::kPost, url, body, target, finishCallback);
}

void KHttpRequest::addTransfer(int32_t type, const std::string& url, const std::string& body, engine::Object* target,
                               SEL_KHttpResponse finishCallback) {
  // Without a worker the task is not queued and finishCallback is not called, whereas addDownload
  // calls it with a null result.
  if (!lazyInitThreadSemphore()) return;
  auto* task = new HttpRequestPacket;
  task->type = type;
  task->url = url;
  task->requestData = body;
  task->target = target;
  task->finishCallback = finishCallback;
  queueTask(task, false);
}

void KHttpRequest::addDownloadTask(const std::vector<std::string>& urls, engine::Object* target,
                                   SEL_KHttpResponse finishCallback, SEL_KHttpResponse fileCallback) {
  addDownload(urls, {}, {}, target, finishCallback, fileCallback, false);
}

void KHttpRequest::addDownloadTask(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                                   const std::vector<std::string>& bodies, engine::Object* target,
                                   SEL_KHttpResponse finishCallback, SEL_KHttpResponse fileCallback) {
  addDownload(urls, names, bodies, target, finishCallback, fileCallback, true);
}

void KHttpRequest::addDownload(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                               const std::vector<std::string>& bodies, engine::Object* target,
                               SEL_KHttpResponse finishCallback, SEL_KHttpResponse fileCallback, bool speedReport) {
  // One name and one body per address, or none: anything else is a caller's mistake.
  assert(names.empty() || names.size() == urls.size());
  assert(bodies.empty() || bodies.size() == urls.size());
  if (!lazyInitThreadSemphore()) {
    // Runs inside the add call itself and passes no result, so a download's finish callback has to
    // cope with null.
    if (target && finishCallback) (target->*finishCallback)(this, nullptr);
    return;
  }
  auto* task = new HttpRequestPacket;
  task->type = HttpRequestPacket::kDownload;
  task->urls = urls;
  // The asserts vanish in a release build. A list of the wrong length is then replaced by an empty
  // one, which keeps the worker's indexing by file within range.
  task->fileNames = names.size() == urls.size() ? names : std::vector<std::string>();
  task->bodies = bodies.size() == urls.size() ? bodies : std::vector<std::string>();
  task->target = target;
  task->finishCallback = finishCallback;
  task->fileCallback = fileCallback;
  queueTask(task, speedReport);
}

long KHttpRequest::getDownloadFileLenth(const std::string& url) {
  engine::HttpTransfer transfer(engine::HttpTransfer::Method::Head, url);
  // Blocks the caller, with ten seconds for connecting and ten for the transfer.
  transfer.setTimeouts(kConnectTimeoutSeconds, kConnectTimeoutSeconds);
  const engine::HttpTransfer::Result result = transfer.perform();
  const std::string announced = result.header("Accept-Length");
  if (announced.empty()) return 0;
  // atol stops at the first non-digit and gives 0 for text without a number. Zero therefore also
  // stands for a missing, unreadable or negative length.
  const long length = std::atol(announced.c_str());
  return length > 0 ? length : 0;
}

// Delivers at most one result per call. A download of two files takes three calls, progress,
// progress and final, and only the last lowers the pending count.
void KHttpRequest::httpRequestCallback(float) {
  reapRetiredWorkers(false);
  if (!g_worker) return;
  std::unique_ptr<HttpResponsePacket> result(g_worker->takeResult());
  if (!result) return;
  const bool progress = result->responseCode == kProgressCode;
  if (!progress) --g_pending;
  // The pump stops before the callback runs. If the callback adds a task, queueTask sees zero and
  // schedules the pump again; stopping it afterwards would strand that task.
  if (g_pending == 0) {
    scheduler().unschedule(&KHttpRequest::httpRequestCallback, this);
    scheduler().unschedule(&KHttpRequest::httpRequestDownLoadSpeedCallback, this);
    // Announces the bytes of the last, incomplete interval, which no scheduled report would pick
    // up any more.
    if (g_worker->downloadedBytes() > 0) httpRequestDownLoadSpeedCallback(0.0f);
  }
  HttpRequestPacket* task = result->request;
  // Lets the callbacks read the address and body of the file concerned from the task. The worker
  // may still be downloading its later files, but it reads only the lists and not these two
  // fields.
  if (result->fileIndex >= 0) {
    const size_t index = static_cast<size_t>(result->fileIndex);
    task->url = task->urls[index];
    if (!task->bodies.empty()) task->requestData = task->bodies[index];
  }
  // The callbacks may purge the queue (this object with it) or add tasks:
  // nothing of the queue is touched after them.
  g_delivering = true;
  if (progress) {
    if (task->target && task->fileCallback) (task->target.get()->*task->fileCallback)(this, result.get());
    g_delivering = false;
    return;
  }
  // Owns the task from here, so it is deleted on return, after the callback has used it, and its
  // hold on the target ends with it.
  std::unique_ptr<HttpRequestPacket> finished(task);
  if (finished->target && finished->finishCallback) {
    (finished->target.get()->*finished->finishCallback)(this, result.get());
  }
  g_delivering = false;
}

void KHttpRequest::httpRequestDownLoadSpeedCallback(float) {
  if (!g_worker) return;
  // Listeners get a pointer to this local and must copy the number during the dispatch. An
  // interval without new bytes is announced as 0.
  int32_t bytes = g_worker->takeDownloadedBytes();
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kDownloadSpeedEvent, &bytes);
}
