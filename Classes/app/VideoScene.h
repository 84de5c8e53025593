#pragma once
// The replay-log viewer, a testers' scene (scene type 6). It uploads the
// debug and replay logs the game wrote under "debug/" to the game server one
// at a time, deleting each that arrived, and lists recorded battles (request
// "10390"); a tapped battle is downloaded and played back (VideoTable).
// While a replay runs, `playerId` keeps the signed-in player's own id; the
// viewer gives it back when it is entered again, and the controller when the
// hall returns. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneBase.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
class Object;
}  // namespace engine

class VideoTable;
struct _videoData;

class VideoScene : public SceneBase {
 public:
  static constexpr const char* kListRequest = "10390";
  static constexpr const char* kUploadRequest = "99902";
  static constexpr const char* kLogFolder = "debug/";
  static constexpr const char* kLogMark = "replaylog_";
  static constexpr const char* kButtonPicture = "base/Button_Public_Blue_N.png";
  static constexpr int kInfoLabelTag = 100;
  static constexpr const char* kMeasurePointKey = "measure_point";

  // The signed-in player's id while a replay borrows PlayerInfo's; 0 otherwise.
  static int64_t playerId;
  // Gives the borrowed id back to PlayerInfo, when one is borrowed.
  static void restorePlayerId();

  static VideoScene* create();
  void onEnter() override;
  void onExit() override;
  // The wait cover of the battle-list request goes here.
  engine::Node* getNetTouchLayer() const override { return netTouchLayer_; }

  void onBack(engine::Object* sender, int event);
  // Sends the next log; a press during an upload only says one is running.
  void onUpdateLog(engine::Object* sender, int event);
  void loadLogFileData();
  void HttpRequestComplete(const std::string& reply);
  void logUploadFinish(engine::HttpClient* client, engine::HttpResponse* response);

  // The upload body of one log: "MSG=" and the URL-encoded JSON object with
  // "FUNC", "PK" and "PARAM" {"LogFile", "Content"} in that order.
  static std::string uploadBody(const std::string& key, const std::string& logFile, const std::string& content);
  // The records of a "10390" reply's "data"."L"; false (and none) for a reply without that list.
  static bool readBattleList(const std::string& reply, std::vector<_videoData>& records);
  // The suffix of a log name's kind (part 4): "2" system, "0" normal, else replay.
  static const char* kindSuffix(const std::string& part);

  const std::vector<std::string>& getLogNames() const { return logNames_; }
  uint32_t getLogBytes() const { return logBytes_; }
  bool isUploading() const { return uploading_; }
  VideoTable* getTable() const { return table_; }

 protected:
  VideoScene() = default;
  ~VideoScene() override = default;

 private:
  void addButton(const char* title, const char* name, float x, void (VideoScene::*press)(engine::Object*, int));
  engine::Label* addLabel(const std::string& text, float x, float y);

  std::vector<std::string> logNames_;
  uint32_t logBytes_ = 0;
  std::string logFolder_;
  bool uploading_ = false;
  engine::Node* netTouchLayer_ = nullptr;
  VideoTable* table_ = nullptr;
};
