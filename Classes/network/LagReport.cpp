/*
 * Measures how long HTTP requests, address look-ups and socket connections take and sends the
 * figures through Model at a fixed interval. The add methods start a stopwatch and the end methods
 * store its reading; reportLoop turns what is finished into text, wraps it in JSON and pushes it.
 * Socket records are guarded by socketMutex_ because socket threads report into them, while the
 * HTTP list has no lock and must stay on one thread. The atomic open_ flag gates both measuring
 * and sending.
 */
#include "network/LagReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/http/HttpRequest.h"
#include "network/Model.h"
#include "network/NetManager.h"

LagReport::LagReport() { SocketLagHooks::install(this); }

LagReport::~LagReport() {
  // Waits for a socket thread that is reporting right now.
  if (SocketLagHooks::isInstalled(this)) SocketLagHooks::install(nullptr);
  engine::Director::getInstance()->getScheduler()->unschedule(&LagReport::reportLoop, this);
}

// Closing does not clear the lists: measurements already finished are sent after the next opening.
void LagReport::setOpen(bool open) {
  open_.store(open);
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (open) {
    scheduler->schedule(&LagReport::reportLoop, this, kReportInterval, false);
  } else {
    scheduler->unschedule(&LagReport::reportLoop, this);
  }
}

void LagReport::addTask(engine::HttpRequest* request, Model* model) {
  if (!open_.load() || !request || !model) return;
  // Background requests are not measured. The reports are sent as such themselves, so measuring
  // them would make each report give rise to another.
  if ((model->getSync() & Model::SYNC_BACKGROUND) != 0) return;
  // The address is read now, because the report is built later, when the request is used for
  // comparison only.
  httpTasks_.push_back({request, request->getUrl(), TimeLog(), 0, false});
}

void LagReport::endTask(engine::HttpRequest* request, Model* model) {
  if (!open_.load() || !request || !model) return;
  if ((model->getSync() & Model::SYNC_BACKGROUND) != 0) return;
  for (HttpLagReport& task : httpTasks_) {
    // Finished records are passed over, so a new request at the same memory address does not
    // overwrite an older measurement.
    if (task.request != request || task.finished) continue;
    task.elapsed = static_cast<int32_t>(task.stopwatch.elapsed());
    task.finished = true;
  }
}

// The caller holds socketMutex_. The pointer leads into the vector and is good only until a record
// is added.
LagReport::SocketLagReport* LagReport::findRecord(const NetManager* manager) {
  for (SocketLagReport& record : socketTasks_) {
    if (record.manager == manager) return &record;
  }
  return nullptr;
}

LagReport::SocketLagReport& LagReport::recordFor(NetManager* manager) {
  SocketLagReport* record = findRecord(manager);
  if (!record) {
    socketTasks_.push_back(SocketLagReport{manager, std::string(), 0, std::string(), TimeLog(), TimeLog(), 0, 0, false});
    record = &socketTasks_.back();
  }
  // There is one record per manager, reused for later connections, so host and port are refreshed
  // each time.
  record->host = manager->getHost();
  record->port = manager->getPort();
  return *record;
}

void LagReport::addIpTask(NetManager* manager) {
  if (!open_.load() || !manager) return;
  std::lock_guard<std::mutex> lock(socketMutex_);
  recordFor(manager).resolveStopwatch.reset();
}

void LagReport::endIpTask(NetManager* manager, std::string address) {
  if (!open_.load() || !manager) return;
  std::lock_guard<std::mutex> lock(socketMutex_);
  SocketLagReport* record = findRecord(manager);
  // A manager without a record, for instance when measuring was opened after the look-up began, is
  // ignored.
  if (!record) return;
  record->address = std::move(address);
  record->resolveTime = static_cast<int32_t>(record->resolveStopwatch.elapsed_micro());
}

void LagReport::addSocketTask(NetManager* manager) {
  if (!open_.load() || !manager) return;
  std::lock_guard<std::mutex> lock(socketMutex_);
  recordFor(manager).connectStopwatch.reset();
}

void LagReport::endSocketTask(NetManager* manager) {
  if (!open_.load() || !manager) return;
  std::lock_guard<std::mutex> lock(socketMutex_);
  SocketLagReport* record = findRecord(manager);
  if (!record) return;
  record->connectTime = static_cast<int32_t>(record->connectStopwatch.elapsed_micro());
  // Marks the record as ready for the next report; a finished look-up alone is not reported.
  record->connectMeasured = true;
}

std::vector<LagReport::SocketLagReport> LagReport::socketTasks() const {
  std::lock_guard<std::mutex> lock(socketMutex_);
  return socketTasks_;
}

std::string LagReport::reportBody(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("ErrorContent");
  // The writer escapes quotes and control characters, so any host or address keeps the JSON well
  // formed. The explicit length spares a search for the end.
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

void LagReport::pushReport(std::string json) {
  if (!open_.load()) return;
  // No target: the report belongs to no screen, and its reply is not read.
  Model::RequestWithCallBack(nullptr, kReportRequest, json, nullptr, Model::SYNC_BACKGROUND);
}

std::string LagReport::httpReportText() {
  std::string text;
  // Takes finished requests out of the list as they are written, so each is reported once;
  // unfinished ones stay for a later round.
  for (auto task = httpTasks_.begin(); task != httpTasks_.end();) {
    if (!task->finished) {
      ++task;
      continue;
    }
    if (!text.empty()) text += ",";
    text += "http " + task->url + " " + std::to_string(task->elapsed);
    task = httpTasks_.erase(task);
  }
  return text;
}

std::string LagReport::socketReportText() {
  std::lock_guard<std::mutex> lock(socketMutex_);
  std::string text;
  for (SocketLagReport& record : socketTasks_) {
    if (!record.connectMeasured) continue;
    char item[64];
    // Microseconds become whole milliseconds, 12999 giving 12. Three int values with their spaces
    // need at most 36 characters, so 64 suffice.
    std::snprintf(item, sizeof item, " %d %d %d", record.port, record.resolveTime / 1000, record.connectTime / 1000);
    if (!text.empty()) text += ",";
    text += "socket " + record.host + " " + record.address + item;
    // The record stays for the next connection and only its measurements are cleared. A reconnect
    // without a new look-up then reports 0 for the look-up.
    record.resolveTime = 0;
    record.connectTime = 0;
    record.connectMeasured = false;
  }
  return text;
}

void LagReport::reportLoop(float) {
  if (!open_.load()) return;
  const std::string httpText = httpReportText();
  if (!httpText.empty()) pushReport(reportBody(httpText));
  // The lock is already released when the text comes back, so socket threads are not held up while
  // the report is sent.
  const std::string socketText = socketReportText();
  if (!socketText.empty()) pushReport(reportBody(socketText));
}
