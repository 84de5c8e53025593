#pragma once
// The resource and table update manager. It asks the update server which
// table ("csv") and resource ("res") archives exist beyond the versions the
// device holds, and the game server the same for configuration ("cfg")
// archives; downloads them through the download queue into "zipPack/";
// unpacks each into the current server's folder as it arrives (whole or not
// at all) and then records its version; and reports size, progress, success
// and failure to the task's callbacks (a task fails once, with its first
// reason). Tasks run one after another. It also
// sets the search paths, removes stale downloaded data and performs the soft
// restart.
//
// Update requests are form bodies: "MSG=" and the URL-encoded JSON. Replies
// are tied to the task that asked: a reply that arrives after its task ended
// is dropped. The update key never reaches a log line.
//
// A check that ends without an answer its reply callback can read (a reply
// that is not JSON, an HTTP error status, an empty body, a refusal, a time-out
// in a mode that has no reconnection box) fails its task as a malformed reply
// does. A time-out in a mode whose reconnection box sends the check again
// (0x04) waits for that check, whose end is heard the same way.
//
// It lives for the whole process (it performs the soft restart, so it must
// survive it) and does not register with the singleton clear list. It runs
// the table clear list, where every configuration table registers a function
// on its first load that empties it and marks it unloaded. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "foundation/Singleton.h"
#include "network/Model.h"
#include "network/UpdateReplyReader.h"

class KHttpRequest;
class UpdateResLink;
struct HttpResponsePacket;

class UpdateResManager : public engine::Object, public Singleton<UpdateResManager> {
 public:
  enum Mode : int32_t {
    MODE_NONE = 0,
    MODE_RES_CSV = 1,  // tables and resources, from the update server
    MODE_CFG = 2,      // configuration tables, from the game server
    MODE_ALL = 3,      // both, at once
  };

  // Failure codes handed to on failure, with the texts the callers show.
  static constexpr int32_t kNoAddress = 0;
  static constexpr int32_t kBadCheckReply = 3;
  static constexpr int32_t kUnpackFailed = 4;
  static constexpr int32_t kDownloadFailed = 5;
  static constexpr const char* kNoResCsvAddressText = "res csv更新地址为空";
  static constexpr const char* kNoCfgAddressText = "cfg update更新地址为空";
  static constexpr const char* kBadResCsvReplyText = "后端返回 更新csv res数据结构不正常";
  static constexpr const char* kBadCfgReplyText = "后端返回 更新cfg数据结构不正常";
  static constexpr const char* kOneFileFailedText = "单个文件下载失败!";
  static constexpr const char* kFilesFailedText = "有文件下载失败!";
  // Start-up step reported when archives begin downloading.
  static constexpr int kDownloadStep = 8;
  // Scene type the soft restart switches to: the loading scene.
  static constexpr int kLoadingSceneType = 5;

  using FinishedCallback = std::function<void()>;
  using FailureCallback = std::function<void(int32_t code, std::string text)>;
  using NothingCallback = std::function<void()>;
  using SizeCallback = std::function<void(long bytes)>;
  using ProgressCallback = std::function<void(int32_t index, int32_t count, std::string name)>;

  struct UpdateInfo {
    std::string url;       // the server the archive is posted for
    std::string body;      // the complete form body of the archive request
    std::string fileName;  // the archive's name in the download folder
    int32_t version = 0;   // recorded once the archive is unpacked
  };

  struct UpdateTask {
    FinishedCallback onFinished;
    FailureCallback onFailure;
    NothingCallback onNothing;
    // When set, the task only reports the total size and ends.
    SizeCallback onSize;
    // Called as each archive has arrived, before it is unpacked.
    ProgressCallback onProgress;
    Mode mode = MODE_NONE;
    // Sum of the parts (1 and 2) whose check has answered; for mode 3.
    int32_t partsReported = 0;
    Model::Sync coverMode = Model::SYNC_NONE;
    engine::RefPtr<engine::Object> target;
    bool failed = false;
    int32_t totalSize = 0;
    std::vector<UpdateInfo> archives;
    // Tells this task's replies from those of tasks that ended.
    uint64_t serial = 0;
  };

  UpdateResManager() = default;
  ~UpdateResManager() override;

  // The restart runs the singleton clear list from inside this manager's own
  // call, so it never goes on that list, whichever caller makes it first and
  // whatever that caller asks.
  static UpdateResManager* instance(bool /*registerClear*/) { return Singleton<UpdateResManager>::instance(false); }

  // Queues a task (mode 0 does nothing at all) and starts it when idle. The
  // target is kept alive until the task ends.
  void checkUpdate(FinishedCallback onFinished, FailureCallback onFailure, NothingCallback onNothing,
                   SizeCallback onSize, ProgressCallback onProgress, Mode mode, engine::Object* target,
                   Model::Sync sync);
  // Purges the download queue, cancels this manager's check requests and
  // drops every task without a callback.
  void clearUpdate();
  size_t getTaskCount() const { return tasks_.size(); }
  bool isBusy() const { return busy_; }

  // The soft restart: the file-lookup cache and the download queue are
  // purged, the hall and alliance chat connections stopped and forgotten, the
  // table and singleton clear lists run, the tasks dropped, and the loading
  // scene switched to. Match and battle connections, the settings store and
  // every file survive it.
  void restartGame();

  // Search paths: the server's downloaded resources first (with a server
  // key), then "etc1", "universal", "universal/ccbi", "img_<language>" and "img_zh".
  void setSearchPaths();
  // The writable folder followed by the server key and "/" (the writable
  // folder itself without a key): PlayerInfo::getOutSideDataPaths, which the
  // data store's local databases use too.
  std::string getOutSideDataPaths() const;
  // With a server key and a resource version below 1: removes the server's
  // "Resources" except its downloaded tables.
  void clearOldVersionData();
  // Removes the server's "Resources", then sets the resource version to 1
  // and the table version to -1.
  void clearOutSideData();
  // Unpacks "zipPack/<name>" whole or not at all: "csv_" and "cfg_"
  // archives into the table folder, the others at the server root. An
  // archive that holds one of the game's own files (the settings, the
  // databases, the downloads) is refused, wherever it unpacks.
  bool unZip(const std::string& name);
  // At start-up: an unpack a kill cut short is undone (or finished, when
  // all of its files were in place) before anything reads the files.
  void finishInterruptedUnpack();
  // Each in order; false at the first that fails.
  bool unZip(const std::vector<std::string>& names);

  // The table clear list.
  void addClearCallFun(std::function<void()> function);
  // Runs the table clear list, then empties it: every table loads again on
  // its next use.
  void toDoClearCallFun();
  // Runs the singleton clear list, then empties it: every registered
  // singleton is deleted and built afresh on its next use.
  void initSingleton();
  size_t tableClearCount() const;

  // Not owned; null removes it.
  void setLink(UpdateResLink* link) { link_ = link; }
  UpdateResLink* getLink() const { return link_; }

 private:
  UpdateTask* currentTask(uint64_t serial);
  void loop();
  void removeTask();
  void checkUpdate_RES_CSV(uint64_t serial);
  void checkUpdate_CFG(uint64_t serial);
  // The task a check reply belongs to, with what the reply announces; null
  // when the task ended, had failed, or the reply was refused (the task then fails).
  UpdateTask* readCheckReply(uint64_t serial, int32_t part, const std::string& reply,
                             UpdateReplyReader::CheckReply* answer);
  // Hears the end of a check request (and of each one sent again from it).
  void hearCheckEnd(Model* request, uint64_t serial, int32_t part);
  void onCheckEnded(uint64_t serial, int32_t part, Model::eNetResult result);
  void onCheckUpdateBack_RES_CSV(uint64_t serial, const std::string& reply);
  void onCheckUpdateBack_CFG(uint64_t serial, const std::string& reply);
  void doUpdate(uint64_t serial, int32_t part);
  void onDownloadFilesOneFinishBack(KHttpRequest* queue, HttpResponsePacket* result);
  void onDownloadFilesAllFinishBack(KHttpRequest* queue, HttpResponsePacket* result);
  // Marks the task failed and tells its caller, once: a task that has failed
  // already is left as it is.
  void fail(UpdateTask& task, int32_t code, const std::string& text);

  std::deque<UpdateTask> tasks_;
  bool busy_ = false;
  uint64_t nextSerial_ = 1;
  UpdateResLink* link_ = nullptr;
  // Gone with this manager: an end heard after it finds no manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
