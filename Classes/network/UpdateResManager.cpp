/*
 * Runs a queue of update tasks, one at a time, from version check through download and unpacking
 * to the recorded version. A check reply or a failed check leads to doUpdate, which ends the task,
 * waits for the other check, or hands the archives to the download queue, whose two callbacks then
 * drive the rest. The state shared between these steps is the front of tasks_, the busy_ flag and
 * the task's serial. Since a caller's callback may drop or queue tasks, code that goes on after
 * one looks its task up again by serial instead of keeping a pointer. The same object also unpacks
 * archives, sets the search paths and performs the soft restart.
 */
#include "network/UpdateResManager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "foundation/SingletonClear.h"
#include "foundation/StrUtils.h"
#include "foundation/TableClear.h"
#include "info/PlayerInfo.h"
#include "network/ArchiveUnpacker.h"
#include "network/HttpRequestPacket.h"
#include "network/HttpResponsePacket.h"
#include "network/KHttpRequest.h"
#include "network/NetManager.h"
#include "network/UpdateReplyReader.h"
#include "network/UpdateResLink.h"

namespace {

constexpr const char* kTag = "UpdateResManager";
constexpr int kSys = 2;
constexpr int kTableArchiveType = 1;
constexpr int kResourceArchiveType = 2;
// The part values are added up in partsReported, so they must stay distinct, and their sum, 3,
// must not be reachable by one part alone.
constexpr int32_t kPartResCsv = 1;
constexpr int32_t kPartCfg = 2;
constexpr int32_t kBothParts = kPartResCsv + kPartCfg;
constexpr const char* kTableFolder = "Resources/universal/csv/";
// The unpacker's work folder: the new files, the old ones moved aside, and
// the journal of the moves.
constexpr const char* kUnpackFolder = "zipPack/.unpacking";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// A form body: "MSG=" and the URL-encoded compact JSON that `write` makes.
template <typename Build>
std::string formBody(Build write) {
  // The outer object is opened and closed here, so write must add whole key and value pairs and
  // close every object it opens itself.
  rapidjson::StringBuffer text;
  Writer writer(text);
  writer.StartObject();
  write(writer);
  writer.EndObject();
  return "MSG=" + StrUtils::urlencode(std::string(text.GetString(), text.GetSize()));
}

// Needs an object already open in the writer, because it adds two bare members.
void writeKeyAndFunc(Writer& writer, const std::string& key, const char* func) {
  writer.Key("KEY");
  writer.String(key);
  writer.Key("FUNC");
  writer.String(func);
}

// Sends the versions the device holds now; the reply lists the archives to fetch. The body
// contains the update key, so it must stay out of the log.
std::string resCsvCheckBody(const std::string& key, int csvVersion, int resVersion, int platformId) {
  return formBody([&](Writer& writer) {
    writeKeyAndFunc(writer, key, "101001");
    writer.Key("PARAM");
    writer.StartObject();
    writer.Key("Sys");
    writer.Int(kSys);
    writer.Key("CVer");
    writer.Int(csvVersion);
    writer.Key("SVer");
    writer.Int(resVersion);
    writer.Key("PlatformId");
    writer.Int(platformId);
    writer.EndObject();
  });
}

// Asks for a single archive. The type tells a table archive from a resource archive, since both
// may have the same version number.
std::string resCsvArchiveBody(const std::string& key, int version, int type, int platformId) {
  return formBody([&](Writer& writer) {
    writeKeyAndFunc(writer, key, "101002");
    writer.Key("PARAM");
    writer.StartObject();
    writer.Key("Sys");
    writer.Int(kSys);
    writer.Key("Ver");
    writer.Int(version);
    writer.Key("Type");
    writer.Int(type);
    writer.Key("PlatformId");
    writer.Int(platformId);
    writer.EndObject();
  });
}

// Serves both configuration requests, the check and the archive, which differ only in func and in
// what version means: the one held, or the one asked for. Neither sends a KEY member.
std::string cfgBody(const char* func, int version) {
  return formBody([&](Writer& writer) {
    writer.Key("FUNC");
    writer.String(func);
    writer.Key("PARAM");
    writer.StartObject();
    writer.Key("Sys");
    writer.Int(kSys);
    writer.Key("CVer");
    writer.Int(version);
    writer.EndObject();
  });
}

// The archives of one version list, made by `make` from (version asked
// for, version recorded).
template <typename Make>
void appendArchives(const std::vector<int>& list, bool zeroCarriesForward, Make make,
                    std::vector<UpdateResManager::UpdateInfo>* archives) {
  for (const auto& versions : UpdateReplyReader::archiveVersions(list, zeroCarriesForward)) {
    // The request body and file name are made from the version asked for, and only the recorded
    // version is replaced. The two differ when an entry 0 carries later versions forward.
    UpdateResManager::UpdateInfo info = make(versions.first);
    info.version = versions.second;
    archives->push_back(std::move(info));
  }
}

std::string formatName(const char* pattern, int version) {
  // Large enough for the patterns used here: "csv_-2147483648.zip" takes 19 characters and the
  // terminator. snprintf would cut a longer name rather than write past the buffer.
  char name[32];
  std::snprintf(name, sizeof name, pattern, version);
  return name;
}

// With position 0, rfind can match only at the very start, so the rest of the text is not scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const char* checkName(int32_t part) { return part == kPartResCsv ? "table and resource" : "configuration"; }

const char* endName(Model::eNetResult result) {
  // No default label, so that a compiler can warn when a new result is not handled. NET_SUCCESS
  // never gets this far from onCheckEnded, which returns on it first.
  switch (result) {
    case Model::NET_TIMEOUT:
      return "no answer in time";
    case Model::NET_EMPTY:
      return "an empty reply";
    case Model::NET_ERROR:
      return "a refusal";
    case Model::NET_FAILED:
    case Model::NET_SUCCESS:
      break;
  }
  return "a failed request or a reply that is not JSON";
}

}  // namespace

UpdateResManager::~UpdateResManager() {
  // First: dropping the requests may end them, and their ends must find no manager.
  alive_.reset();
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

// Task queue.

void UpdateResManager::checkUpdate(FinishedCallback onFinished, FailureCallback onFailure, NothingCallback onNothing,
                                   SizeCallback onSize, ProgressCallback onProgress, Mode mode, engine::Object* target,
                                   Model::Sync sync) {
  if (mode == MODE_NONE) return;
  UpdateTask task;
  task.onFinished = std::move(onFinished);
  task.onFailure = std::move(onFailure);
  task.onNothing = std::move(onNothing);
  task.onSize = std::move(onSize);
  task.onProgress = std::move(onProgress);
  task.mode = mode;
  task.coverMode = sync;
  task.target = target;
  // Taken from a counter that only rises, so a late reply cannot be mistaken for one that belongs
  // to a newer task.
  task.serial = nextSerial_++;
  tasks_.push_back(std::move(task));
  // When idle, the check starts inside this call. With no server address, the failure callback
  // therefore runs before checkUpdate returns.
  loop();
}

UpdateResManager::UpdateTask* UpdateResManager::currentTask(uint64_t serial) {
  // Gives the task only while it is at the front. The pointer outlives newly queued tasks, because
  // a deque's push_back keeps references valid, but not removeTask or clearUpdate, so fetch it
  // again after any callback.
  if (tasks_.empty() || tasks_.front().serial != serial) return nullptr;
  return &tasks_.front();
}

void UpdateResManager::loop() {
  if (busy_ || tasks_.empty()) return;
  // Set before the checks start, because a check may end the task at once, and removeTask then
  // clears the flag and calls loop again for the next task.
  busy_ = true;
  // Serial and mode are copied, as the task itself may be gone when the first check returns.
  const uint64_t serial = tasks_.front().serial;
  const Mode mode = tasks_.front().mode;
  if (mode == MODE_RES_CSV || mode == MODE_ALL) checkUpdate_RES_CSV(serial);
  // The first check may have ended the task already.
  if ((mode == MODE_CFG || mode == MODE_ALL) && currentTask(serial)) checkUpdate_CFG(serial);
}

void UpdateResManager::removeTask() {
  if (!tasks_.empty()) {
    // Moved out first: releasing the target may run code that uses this manager.
    UpdateTask ended = std::move(tasks_.front());
    tasks_.pop_front();
    // Cleared before the target is released, so that a task queued by the target's destructor can
    // start.
    busy_ = false;
    // Drops this manager's hold on the target; the callbacks, with whatever they captured, go at
    // the end of this block, before loop starts the next task.
    ended.target = nullptr;
  } else {
    busy_ = false;
  }
  loop();
}

void UpdateResManager::clearUpdate() {
  // The tasks go first: a check request that ends as it is dropped finds none to fail.
  std::deque<UpdateTask> dropped;
  // The dropped tasks live until this function returns, so their targets and callbacks are
  // released only after the downloads and check requests have been cancelled.
  dropped.swap(tasks_);
  busy_ = false;
  KHttpRequest::purgeSharedHttpRequest();
  if (engine::HttpClient::hasInstance()) engine::HttpClient::getInstance()->removeRequestByTarget(this);
}

// Only marks and reports; the task stays in the queue. After a failed check the caller goes on to
// doUpdate to remove it, while a failure during downloading leaves that to
// onDownloadFilesAllFinishBack.
void UpdateResManager::fail(UpdateTask& task, int32_t code, const std::string& text) {
  // A task fails once, with the reason it failed for first.
  if (task.failed) return;
  // Set before the callback runs, so a second failure raised from inside it is ignored.
  task.failed = true;
  IV_LOGW(kTag, "update failed, code %d: %s", code, text.c_str());
  // A copy: the callback may drop every task.
  const FailureCallback onFailure = task.onFailure;
  // The task reference may be dangling once this returns, so nothing may use it afterwards, here
  // or in the caller.
  if (onFailure) onFailure(code, text);
}

// Checks.

void UpdateResManager::checkUpdate_RES_CSV(uint64_t serial) {
  UpdateTask* task = currentTask(serial);
  if (!task) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  const std::string& url = PlayerInfo::g_updateSeverUrl;
  const std::string key = player->getUpdateKey();
  // Unlike the configuration check, this one needs an update key as well as an address; lacking
  // either is reported as the same failure.
  if (url.empty() || key.empty()) {
    fail(*task, kNoAddress, kNoResCsvAddressText);
    // Sees the failed flag, removes the task and starts the next one. It looks the task up by
    // serial, so it does nothing if the failure callback cleared the queue.
    doUpdate(serial, kPartResCsv);
    return;
  }
  const std::string body =
      resCsvCheckBody(key, player->getCsvVersion(), player->getResVersion(), player->getPlatformId());
  // The reply callback captures the serial, not the task pointer, because the task may have ended
  // when the reply arrives. Passing this as the target lets removeRequestByTarget find the request
  // later.
  Model* request = Model::RequestFreeHostWithCallBack(
      this, url, body, [this, serial](const std::string& reply) { onCheckUpdateBack_RES_CSV(serial, reply); },
      task->coverMode);
  hearCheckEnd(request, serial, kPartResCsv);
}

void UpdateResManager::checkUpdate_CFG(uint64_t serial) {
  UpdateTask* task = currentTask(serial);
  if (!task) return;
  const std::string& url = PlayerInfo::g_serverUrl;
  if (url.empty()) {
    fail(*task, kNoAddress, kNoCfgAddressText);
    doUpdate(serial, kPartCfg);
    return;
  }
  const std::string body = cfgBody("20601", PlayerInfo::instance(true)->getCfgVersion());
  Model* request = Model::RequestFreeHostWithCallBack(
      this, url, body, [this, serial](const std::string& reply) { onCheckUpdateBack_CFG(serial, reply); }, task->coverMode);
  hearCheckEnd(request, serial, kPartCfg);
}

void UpdateResManager::hearCheckEnd(Model* request, uint64_t serial, int32_t part) {
  if (!request) return;
  // A weak pointer, so that the callback does not keep the flag alive itself: it expires as soon
  // as the destructor resets alive_.
  const std::weak_ptr<bool> alive = alive_;
  request->setEndCallback(
      [this, alive, serial, part](Model::eNetResult result) {
        // Checked before anything of this object is touched, since the request may end after the
        // manager is gone.
        if (!alive.expired()) onCheckEnded(serial, part, result);
      },
      true);
}

void UpdateResManager::onCheckEnded(uint64_t serial, int32_t part, Model::eNetResult result) {
  // An answer went to the reply callback, which has gone on from there.
  if (result == Model::NET_SUCCESS) return;
  UpdateTask* task = currentTask(serial);
  // A failed task has already told its caller, and the path that failed it also sees to its
  // removal.
  if (!task || task->failed) return;
  // The cover mode is a set of bits, so each behaviour is tested on its own.
  const auto has = [task](Model::Sync bit) { return (static_cast<int32_t>(task->coverMode) & bit) != 0; };
  // A refusal in a mode that hears refusals goes to the reply callback too.
  if (result == Model::NET_ERROR && has(Model::SYNC_ERROR_CALLBACK)) return;
  // The check is sent again (its one retry in mode 0x20; the reconnection
  // box's resend ends no request until it sends or goes): the end of the
  // request sent again comes here.
  if (result == Model::NET_TIMEOUT && has(Model::SYNC_QUIET_TIMEOUT)) {
    IV_LOGI(kTag, "the %s check had no answer in time; it waits for the reconnection box", checkName(part));
    return;
  }
  IV_LOGW(kTag, "the %s check ended with %s", checkName(part), endName(result));
  // From here no reply callback will follow, so the task has to be failed and ended now; otherwise
  // busy_ would stay set and the tasks behind it would never start.
  fail(*task, kBadCheckReply, part == kPartResCsv ? kBadResCsvReplyText : kBadCfgReplyText);
  doUpdate(serial, part);
}

UpdateResManager::UpdateTask* UpdateResManager::readCheckReply(uint64_t serial, int32_t part, const std::string& reply,
                                                               UpdateReplyReader::CheckReply* answer) {
  const char* what = checkName(part);
  UpdateTask* task = currentTask(serial);
  if (!task) {
    IV_LOGI(kTag, "a %s check reply came after its task ended; dropped", what);
    return nullptr;
  }
  // Null here does not stop the caller, which still calls doUpdate and so ends the failed task.
  if (task->failed) return nullptr;
  std::string why;
  if (!UpdateReplyReader::readCheckReply(reply, answer, &why)) {
    IV_LOGW(kTag, "%s check reply refused: %s", what, why.c_str());
    fail(*task, kBadCheckReply, part == kPartResCsv ? kBadResCsvReplyText : kBadCfgReplyText);
    return nullptr;
  }
  // Added rather than assigned, because in MODE_ALL both checks contribute to one total.
  task->totalSize = UpdateReplyReader::addSizes(task->totalSize, answer->announcedSize);
  return task;
}

void UpdateResManager::onCheckUpdateBack_RES_CSV(uint64_t serial, const std::string& reply) {
  UpdateReplyReader::CheckReply answer;
  // On null no archives are added, but doUpdate below still runs: it removes a task that has
  // failed and ignores one that has ended.
  if (UpdateTask* task = readCheckReply(serial, kPartResCsv, reply, &answer)) {
    const std::string& url = PlayerInfo::g_updateSeverUrl;
    PlayerInfo* player = PlayerInfo::instance(true);
    const std::string key = player->getUpdateKey();
    const int platformId = player->getPlatformId();
    const auto archiveOf = [&](const char* pattern, int type) {
      // Pattern and type are copied because they are parameters of the outer lambda and are gone
      // when the returned one runs. The names taken by reference are locals of this function and
      // outlive both appendArchives calls.
      return [&, pattern, type](int version) {
        return UpdateInfo{url, resCsvArchiveBody(key, version, type, platformId), formatName(pattern, version),
                          version};
      };
    };
    // Table versions [0, 12] and resource versions [4, 5] queue csv_0.zip, recorded as 12, then
    // res_4.zip and res_5.zip, each recorded under its own number.
    appendArchives(answer.tableVersions, true, archiveOf("csv_%d.zip", kTableArchiveType), &task->archives);
    appendArchives(answer.resourceVersions, false, archiveOf("res_%d.zip", kResourceArchiveType), &task->archives);
  }
  doUpdate(serial, kPartResCsv);
}

void UpdateResManager::onCheckUpdateBack_CFG(uint64_t serial, const std::string& reply) {
  UpdateReplyReader::CheckReply answer;
  if (UpdateTask* task = readCheckReply(serial, kPartCfg, reply, &answer)) {
    const std::string& url = PlayerInfo::g_serverUrl;
    // Appends to the archives already there, so in MODE_ALL the check answered first has its
    // archives downloaded first.
    appendArchives(
        answer.tableVersions, true,
        [&](int version) {
          return UpdateInfo{url, cfgBody("20602", version), formatName("cfg_%d.zip", version), version};
        },
        &task->archives);
  }
  doUpdate(serial, kPartCfg);
}

void UpdateResManager::doUpdate(uint64_t serial, int32_t part) {
  UpdateTask* task = currentTask(serial);
  if (!task) return;
  // A failed task ends without waiting for its other check, whose reply then finds the serial gone
  // and is dropped.
  if (task->mode == MODE_NONE || task->failed) {
    removeTask();
    return;
  }
  if (task->mode == MODE_ALL) {
    // With 1 for tables and resources and 2 for configuration, the first report stops at 1 or 2
    // and the second reaches 3. This relies on each part reporting once.
    task->partsReported += part;
    if (task->partsReported != kBothParts) return;
  }
  if (task->archives.empty()) {
    // Copied because the callback may call clearUpdate, which would destroy the function while it
    // runs.
    const NothingCallback onNothing = task->onNothing;
    if (onNothing) onNothing();
    // If the callback dropped the queue, the front may now be a different task, or none, and must
    // not be removed in this one's place.
    if (currentTask(serial)) removeTask();
    return;
  }
  // A size request ends here: nothing is downloaded, and onFinished is not called.
  if (task->onSize) {
    const SizeCallback onSize = task->onSize;
    onSize(task->totalSize);
    if (currentTask(serial)) removeTask();
    return;
  }
  if (link_) link_->postStartupStep(kDownloadStep);
  // Looked up again because the start-up report runs code outside this class, which may have
  // cleared the queue.
  task = currentTask(serial);
  if (!task) return;
  // Parallel lists: entry i of each describes archive i, and the download result's fileIndex is
  // later used as an index into the same order.
  std::vector<std::string> urls, names, bodies;
  for (const UpdateInfo& archive : task->archives) {
    urls.push_back(archive.url);
    names.push_back(archive.fileName);
    bodies.push_back(archive.body);
  }
  // The task stays first, and busy stays set, until the download has ended.
  KHttpRequest::sharedHttpRequest()->addDownloadTask(
      urls, names, bodies, this, KHttpRequest::handler(&UpdateResManager::onDownloadFilesAllFinishBack),
      KHttpRequest::handler(&UpdateResManager::onDownloadFilesOneFinishBack));
}

// Downloads.

void UpdateResManager::onDownloadFilesOneFinishBack(KHttpRequest*, HttpResponsePacket* result) {
  // The front task is the one being downloaded, as it stays first until the queue has finished.
  // Once it has failed, archives that still arrive are neither reported nor unpacked.
  if (tasks_.empty() || tasks_.front().failed) return;
  UpdateTask& task = tasks_.front();
  const uint64_t serial = task.serial;
  if (!result || !result->succeeded) {
    // The task is not removed here, because the download queue still has its final callback to
    // deliver.
    fail(task, kDownloadFailed, kOneFileFailedText);
    return;
  }
  UpdateReplyReader::FileProgress progress;
  if (!UpdateReplyReader::readFileProgress(result->responseData, &progress)) {
    IV_LOGW(kTag, "an archive's progress text is not of its form");
  }
  const ProgressCallback onProgress = task.onProgress;
  if (onProgress) onProgress(progress.index, progress.count, progress.name);
  // The progress callback may have ended the task, in which case the archive is left packed and no
  // version is recorded.
  UpdateTask* current = currentTask(serial);
  if (!current) return;
  const std::string& name = progress.name;
  // The version is recorded only after a whole unpack. After a failure the device keeps its old
  // number, and the next check asks from there.
  if (!unZip(name)) {
    fail(*current, kUnpackFailed, name);
    return;
  }
  PlayerInfo* player = PlayerInfo::instance(true);
  for (const UpdateInfo& archive : current->archives) {
    // Matched by file name, since the progress text carries no version. For csv_0.zip listed with
    // version 12, the table version becomes 12.
    if (archive.fileName != name) continue;
    if (name.find("res") != std::string::npos) {
      player->setResVersion(archive.version);
    } else if (name.find("csv") != std::string::npos) {
      player->setCsvVersion(archive.version);
    } else if (name.find("cfg") != std::string::npos) {
      player->setCfgVersion(archive.version);
    }
    // The first match is enough: archives of the same name are recorded under the same version.
    break;
  }
}

void UpdateResManager::onDownloadFilesAllFinishBack(KHttpRequest*, HttpResponsePacket* result) {
  if (tasks_.empty()) return;
  UpdateTask& task = tasks_.front();
  const uint64_t serial = task.serial;
  // What the download layer found goes to the log; the caller gets the code.
  if (!result) {
    IV_LOGW(kTag, "the archives were not downloaded: no download worker could be started");
  } else if (!result->succeeded) {
    // A negative index is turned into the list's size, so one range test on the next line covers
    // both ends and falls back to a general name.
    const size_t index = result->fileIndex >= 0 ? static_cast<size_t>(result->fileIndex) : task.archives.size();
    const std::string name = index < task.archives.size() ? task.archives[index].fileName : std::string("an archive");
    IV_LOGW(kTag, "%s not downloaded: %s", name.c_str(),
            result->responseData.empty() ? "the file could not be opened" : result->responseData.c_str());
  }
  if (result && result->succeeded && !task.failed) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Removed only on success, when every archive has been unpacked. It goes before onFinished, so
    // files fetched by an update started from there are not deleted.
    files.removeDirectory(files.getWritablePath() + KHttpRequest::kDownloadFolder);
    const FinishedCallback onFinished = task.onFinished;
    if (onFinished) onFinished();
  } else {
    // A task that failed already (a file, a refused archive) keeps its first
    // reason: a download failure would offer to fetch again what is refused.
    fail(task, kDownloadFailed, kFilesFailedText);
  }
  // busy_ is still set during the callbacks above, so a task queued by one of them waits until
  // removeTask starts it.
  if (currentTask(serial)) removeTask();
}

// Unpacking.

bool UpdateResManager::unZip(const std::string& name) {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string writable = files.getWritablePath();
  const std::string root = getOutSideDataPaths();
  // The prefix decides the folder: csv_12.zip unpacks under Resources/universal/csv/, while
  // res_12.zip unpacks at the server root and brings its own folders.
  const bool tables = startsWith(name, "csv_") || startsWith(name, "cfg_");
  // The unpacker makes the table folder when it is missing.
  const std::string destination = tables ? root + kTableFolder : root;
  // Wherever it unpacks, an archive may not replace the game's own files:
  // the settings, the databases ("db/" of each server's folder), the
  // downloads. Unpacked into the writable folder itself, every server's
  // folder lies below it.
  std::vector<std::string> reserved = {"settings.json", "db", "zipPack"};
  if (destination == writable) reserved.push_back("*/db");
  const std::string archive = files.getSuitableFOpen(writable + KHttpRequest::kDownloadFolder + name);
  const ArchiveUnpacker::Result result =
      ArchiveUnpacker::unpack(archive, destination, writable + kUnpackFolder, reserved);
  if (!result.unpacked) IV_LOGW(kTag, "archive %s not unpacked: %s", name.c_str(), result.reason.c_str());
  // Files changed under the search paths.
  files.purgeCachedEntries();
  // The lookup cache has been purged by now on failure as well as on success.
  return result.unpacked;
}

void UpdateResManager::finishInterruptedUnpack() {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // Must name the same work folder as unZip, because the journal of an interrupted unpack lies
  // there.
  const std::string done = ArchiveUnpacker::recover(files.getWritablePath() + kUnpackFolder);
  // An empty text means there was nothing to recover, so the file lookups can stay cached.
  if (done.empty()) return;
  IV_LOGW(kTag, "%s", done.c_str());
  files.purgeCachedEntries();
}

bool UpdateResManager::unZip(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    // Archives before the failing one stay unpacked. No versions are recorded on this path; that
    // happens only as downloads arrive. An empty list gives true.
    if (!unZip(name)) return false;
  }
  return true;
}

// Folders and search paths.

std::string UpdateResManager::getOutSideDataPaths() const {
  return PlayerInfo::instance(true)->getOutSideDataPaths();
}

void UpdateResManager::setSearchPaths() {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.purgeCachedEntries();
  std::vector<std::string> paths;
  if (!PlayerInfo::instance(true)->getUserDefaultServerKey().empty()) {
    paths.push_back(getOutSideDataPaths() + "Resources/universal");
  }
  paths.insert(paths.end(), {"etc1", "universal", "universal/ccbi"});
  const std::string languageImages = "img_" + engine::Device::getLanguageCode();
  // Keeps "img_zh" from being listed twice: language "en" gives "img_en" then "img_zh", while "zh"
  // gives "img_zh" alone.
  if (languageImages != "img_zh") paths.push_back(languageImages);
  paths.push_back("img_zh");
  files.setSearchPaths(paths);
}

void UpdateResManager::clearOldVersionData() {
  PlayerInfo* player = PlayerInfo::instance(true);
  // Without a server key the root would be the writable folder itself, so nothing is removed
  // there.
  if (player->getUserDefaultServerKey().empty() || player->getResVersion() >= 1) return;
  const std::string root = getOutSideDataPaths();
  // The downloaded tables are kept because their version is recorded separately, and the next
  // check would not offer them again.
  engine::FileUtils::getInstance().removeDirectoryExcept(root + "Resources", {root + "Resources/universal/csv"});
}

void UpdateResManager::clearOutSideData() {
  engine::FileUtils::getInstance().removeDirectory(getOutSideDataPaths() + "Resources");
  PlayerInfo* player = PlayerInfo::instance(true);
  // With the version at 1, clearOldVersionData leaves the folder alone from now on.
  player->setResVersion(1);
  // The next check then sends CVer -1, in keeping with the downloaded tables having been removed.
  player->setCsvVersion(-1);
}

// The soft restart.

void UpdateResManager::restartGame() {
  engine::FileUtils::getInstance().purgeCachedEntries();
  KHttpRequest::purgeSharedHttpRequest();
  // Both connections are stopped before the clear lists run, so they are down while tables and
  // singletons are emptied.
  for (NetManager* connection : {&g_SocketHall, &g_SocketClub}) {
    connection->stop();
    connection->clearServer();
  }
  toDoClearCallFun();
  initSingleton();
  // Comes after the clear lists, so tasks queued by a clear function are dropped too and none runs
  // on into the loading scene.
  clearUpdate();
  if (link_) {
    // Last, so that the new scene starts with tables, singletons and tasks already cleared.
    link_->switchScene(kLoadingSceneType, 0);
  } else {
    IV_LOGW(kTag, "soft restart without a scene controller: the loading scene is not shown");
  }
}

// Clear lists.

void UpdateResManager::addClearCallFun(std::function<void()> function) {
  // The list is static and shared by all tables, not held by this manager, so code that reaches
  // TableClear directly adds to the same one.
  TableClear::table_clear_funs.add(std::move(function));
}

void UpdateResManager::toDoClearCallFun() { TableClear::table_clear_funs.run(); }

size_t UpdateResManager::tableClearCount() const { return TableClear::table_clear_funs.size(); }

void UpdateResManager::initSingleton() { SingletonClear::singleton_clear_funs.run(); }
