#pragma once
// The game's own queue of HTTP work: plain GETs and POSTs and, above all,
// downloads of several files into "zipPack/" under the writable folder. Game
// code on the main thread adds tasks; one worker thread performs them one
// after another; a pump scheduled every frame on the shared instance hands the
// results back on the main thread, one per frame, by calling member functions
// of the object that added the task. While a download with file names runs,
// the queue announces "event_download_speed" once a second with a pointer to
// an int32_t: the bytes written to files since the previous announcement, each
// byte of a file counted once.
//
// Transfers use the engine's libcurl set-up (TLS verified, no redirects). A
// file is kept only when it was answered with status 200 (206 to a resumed
// request), holds exactly the announced length and matches its "Content-MD5"
// when one was sent; a transfer cut after its body began is resumed with a
// range request, a few times at most. A failed file is removed and ends its
// task; later files are not fetched.
//
// A purge drops the shared instance, stops the pump and lets the worker end
// once its current transfer is over; its unfinished tasks and undelivered
// results are dropped (their targets released on the main thread). Tasks
// added afterwards go to a fresh worker with fresh queues, and the pending
// count starts again from zero. The ended worker is joined without waiting,
// at the latest by `shutdown`, which cancels transfers still running. No
// thread is ever detached.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "network/HttpRequestPacket.h"
#include "network/HttpResponsePacket.h"

class KHttpRequest : public engine::Object {
 public:
  static constexpr int kConnectTimeoutSeconds = 10;
  static constexpr int kTransferTimeoutSeconds = 60;
  // Range requests for one cut file, at most.
  static constexpr int kResumeAttempts = 3;
  static constexpr int32_t kProgressCode = 10086;
  static constexpr float kSpeedReportInterval = 1.0f;
  static constexpr const char* kDownloadSpeedEvent = "event_download_speed";
  static constexpr const char* kDownloadFolder = "zipPack/";

  // A target's member function as the callback of a task.
  template <class T>
  static SEL_KHttpResponse handler(void (T::*method)(KHttpRequest*, HttpResponsePacket*)) {
    return static_cast<SEL_KHttpResponse>(method);
  }

  // The shared queue, created on first use.
  static KHttpRequest* sharedHttpRequest();
  // Drops the shared queue (see above); nothing happens without one.
  static void purgeSharedHttpRequest();
  // Purges, cancels the transfers still running and joins every worker; for
  // the end of the process.
  static void shutdown();
  // Worker threads started and not yet joined.
  static size_t workerThreadCount();
  // Tasks added whose final result has not been delivered.
  static int32_t pendingCount();

  void addGetTask(const std::string& url, engine::Object* target, SEL_KHttpResponse finishCallback);
  void addPostTask(const std::string& url, const std::string& body, engine::Object* target,
                   SEL_KHttpResponse finishCallback);
  // Each file is saved under the text after its address's last "/".
  void addDownloadTask(const std::vector<std::string>& urls, engine::Object* target, SEL_KHttpResponse finishCallback,
                       SEL_KHttpResponse fileCallback);
  // With a name and a POST body per address (either list may be empty); this
  // form also starts the speed report.
  void addDownloadTask(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                       const std::vector<std::string>& bodies, engine::Object* target, SEL_KHttpResponse finishCallback,
                       SEL_KHttpResponse fileCallback);

  // A HEAD request on the calling thread, bounded by the connect time-out:
  // the last "Accept-Length" header the server sends, or 0.
  static long getDownloadFileLenth(const std::string& url);

  int getConnectTimeout() const { return connectTimeout_; }
  int getTransferTimeout() const { return transferTimeout_; }

  // The pump and the speed report, scheduled on the shared instance.
  void httpRequestCallback(float dt);
  void httpRequestDownLoadSpeedCallback(float dt);

 protected:
  ~KHttpRequest() override = default;

 private:
  KHttpRequest() = default;

  bool lazyInitThreadSemphore();
  void addTransfer(int32_t type, const std::string& url, const std::string& body, engine::Object* target,
                   SEL_KHttpResponse finishCallback);
  void addDownload(const std::vector<std::string>& urls, const std::vector<std::string>& names,
                   const std::vector<std::string>& bodies, engine::Object* target, SEL_KHttpResponse finishCallback,
                   SEL_KHttpResponse fileCallback, bool speedReport);
  void queueTask(HttpRequestPacket* task, bool withSpeedReport);

  int32_t connectTimeout_ = kConnectTimeoutSeconds;
  int32_t transferTimeout_ = kTransferTimeoutSeconds;
};
