/*
 * Shows the list of recorded battles and uploads the log files found on the device. Entering the
 * stage starts both: it requests the battle list, whose reply builds the table, and scans the log
 * folder into logNames_. The upload button sends one file, and each stored file is deleted, the
 * folder scanned again and the next one sent, until none is left or one fails. uploading_ guards
 * that chain against a second press.
 */
#include "app/VideoScene.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <fstream>

#include "app/ControllerLinks.h"
#include "app/GameController.h"
#include "app/VideoTable.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/http/HttpClient.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"
#include "engine/base/JsonReader.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/StrUtils.h"
#include "foundation/TimeLog.h"
#include "foundation/TimeUtils.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"

namespace {

constexpr const char* kTag = "VideoScene";
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 30.0f;
// Battle tip kinds.
constexpr int kTipError = 0;
constexpr int kTipNotice = 1;
// A log name's parts, split at "_": "replaylog", three parts the log writer
// chose, the kind.
constexpr size_t kLogNameParts = 5;

void tip(const char* text, int kind) { ControllerLinks::current().addBattleTips(text, kind); }

// The content of an upload: every line followed by two line breaks, which
// the JSON writer sends as the escaped pair "\n\n".
bool readLogContent(const std::string& path, std::string& content) {
  // Binary mode hands over the bytes unchanged. A file holding "a" and "b" on two lines becomes
  // "a\n\nb\n\n", and an empty file gives empty content but still counts as read.
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    content += line;
    content += "\n\n";
  }
  return true;
}

// Only the return value 3 counts as an error; with any other the HTTP status decides.
bool isErrorEnvelope(const std::string& body) { return Model::isErrorHttpReturn(body) == 3; }

}  // namespace

// Static, so it outlives any one viewer. Values below 1 mean there is no id to put back.
int64_t VideoScene::playerId = 0;

void VideoScene::restorePlayerId() {
  if (playerId < 1) return;
  PlayerInfo::instance(true)->setPlayerId(playerId);
  // Cleared after use, so entering again does not overwrite the id a second time.
  playerId = 0;
}

VideoScene* VideoScene::create() {
  auto* scene = new VideoScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// The comparison is exact, so any text other than "2" and "0" ends as a replay.
const char* VideoScene::kindSuffix(const std::string& part) {
  if (part == "2") return "_system";
  if (part == "0") return "_normal";
  return "_replay";
}

// Builds {"FUNC":…,"PK":…,"PARAM":{"LogFile":…,"Content":…}} and escapes it twice, first as JSON
// and then for the form body. Strings are written with their explicit size, so a zero byte inside
// a log does not cut the content short.
std::string VideoScene::uploadBody(const std::string& key, const std::string& logFile, const std::string& content) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  auto string = [&writer](const std::string& value) {
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  };
  writer.StartObject();
  writer.Key("FUNC");
  string(kUploadRequest);
  writer.Key("PK");
  string(key);
  writer.Key("PARAM");
  writer.StartObject();
  writer.Key("LogFile");
  string(logFile);
  writer.Key("Content");
  string(content);
  writer.EndObject();
  writer.EndObject();
  // A form body, as the game's envelope: quotes, backslashes, '&', '+' and
  // '%' in a log arrive as they were written.
  return "MSG=" + StrUtils::urlencode(std::string(text.GetString(), text.GetSize()));
}

engine::Label* VideoScene::addLabel(const std::string& text, float x, float y) {
  engine::Label* label = engine::Label::createWithSystemFont(text, kFont, kFontSize);
  // With this anchor, x is the left edge of the text and y its vertical middle, so a longer text
  // grows to the right only.
  label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
  label->setPosition(x, y);
  addChild(label);
  return label;
}

void VideoScene::addButton(const char* title, const char* name, float x,
                           void (VideoScene::*press)(engine::Object*, int)) {
  const float height = engine::Director::getInstance()->getWinSize().height;
  engine::ControlButton* button = engine::ControlButton::create(
      engine::Label::createWithSystemFont(title, kFont, kFontSize), engine::NineSliceSprite::create(kButtonPicture));
  // A button that could not be made is left out and the rest of the screen is still built.
  if (!button) return;
  button->setName(name);
  button->setPosition(x, height - 50.0f);
  button->addTargetWithActionForControlEvents(
      this, [this, press](engine::Object* sender, int event) { (this->*press)(sender, event); },
      engine::Control::kEventTouchUpInside);
  addChild(button);
}

void VideoScene::onEnter() {
  SceneBase::onEnter();
  const float height = engine::Director::getInstance()->getWinSize().height;
  logFolder_ = engine::FileUtils::getInstance().getWritablePath() + kLogFolder;
  // Leaving the stage drops a pending upload, so its callback never clears the flag. Without this
  // reset a viewer that enters again would refuse every upload.
  uploading_ = false;
  // Made once and kept for later entries. It has to exist before the battle list is requested
  // below, since the request cover goes on this layer.
  if (!netTouchLayer_) {
    netTouchLayer_ = engine::Layer::create();
    addChild(netTouchLayer_, 1);
  }

  addButton("返回", "m_backBtn", 90.0f, &VideoScene::onBack);
  addButton("提交", "m_uploadBtn", 240.0f, &VideoScene::onUpdateLog);
  // The tag is how loadLogFileData finds this label again; the text, saying there are no log
  // files, stays when the folder does not exist.
  addLabel("没有日志文件", 390.0f, height - 50.0f)->setTag(kInfoLabelTag);
  char point[32];
  // Shows -1 when no measure point has been stored.
  std::snprintf(point, sizeof point, "point(%d) ",
                engine::SettingsStore::getInstance().getIntegerForKey(kMeasurePointKey, -1));
  addLabel(point, 45.0f, height - 150.0f);

  // The system log gathered so far becomes a file the viewer can send.
  TimeLog::wirteFileSys(true);
  Model::RequestWithCallBack(
      this, kListRequest, "{\"T\":\"0\"}", [this](const std::string& reply) { HttpRequestComplete(reply); },
      RequestSync::SYNC_COVER_SECOND);
  restorePlayerId();
  // Runs after the system log was written out above, so that file is counted and offered too.
  loadLogFileData();
}

void VideoScene::onExit() { SceneBase::onExit(); }

void VideoScene::onBack(engine::Object* /*sender*/, int /*event*/) {
  GameController::instance(false)->switchScene(GameController::SceneType_Hall, GameController::SceneType_None);
}

void VideoScene::loadLogFileData() {
  engine::FileUtils& files = engine::FileUtils::getInstance();
  // Without a folder the earlier names and label text are left as they are.
  if (logFolder_.empty() || !files.isDirectoryExist(logFolder_)) return;
  // Rebuilt from the disk each time, which is how files deleted after an upload leave the list.
  logNames_.clear();
  logBytes_ = 0;
  for (const engine::FileEntry& entry : files.listFiles(logFolder_)) {
    // Only plain files whose name contains kLogMark are taken, wherever in the name it stands.
    if (entry.isDirectory || entry.name.find(kLogMark) == std::string::npos) continue;
    logNames_.push_back(entry.name);
    logBytes_ += static_cast<uint32_t>(entry.size);
  }
  auto* label = dynamic_cast<engine::Label*>(getChildByTag(kInfoLabelTag));
  if (!label) return;
  char text[128];
  // Two files of 1572864 bytes together read as 2 files and 1.50 Mb.
  std::snprintf(text, sizeof text, "当前有%lu个日志文件，约%.2f Mb.", static_cast<unsigned long>(logNames_.size()),
                static_cast<double>(static_cast<float>(logBytes_) / 1024.0f / 1024.0f));
  label->setString(text);
}

// Walks the names from the start and returns after the first file it can send. Names that are too
// short are deleted on the way and unreadable files skipped. If nothing can be sent, uploading_
// stays false and the method ends without a tip.
void VideoScene::onUpdateLog(engine::Object* /*sender*/, int /*event*/) {
  if (uploading_) {
    tip("日志上传中....", kTipError);
    return;
  }
  engine::FileUtils& files = engine::FileUtils::getInstance();
  for (const std::string& name : logNames_) {
    const std::string path = logFolder_ + name;
    // A name such as "replaylog_a_b_c_2" gives exactly five parts. The first is dropped, the
    // middle three open the upload name, and the last selects the "_system" suffix.
    const std::vector<std::string> parts = StrUtils::split(name, "_");
    if (parts.size() < kLogNameParts) {
      // Not a name the log writer makes: nothing to send it as.
      files.removeFile(path);
      continue;
    }
    std::string content;
    if (!files.isFileExist(path) || !readLogContent(path, content)) continue;
    const ClientInfo* client = ClientInfo::instance(true);
    char uploadName[512];
    // Device model, system version and the current milliseconds follow the three parts. snprintf
    // cuts a longer name at 511 characters.
    std::snprintf(uploadName, sizeof uploadName, "%s_%s_%s_%s_%s_%lld%s.log", parts[1].c_str(), parts[2].c_str(),
                  parts[3].c_str(), client->getDeviceModel().c_str(), client->getOSVersion().c_str(),
                  static_cast<long long>(TimeUtils::millsecond()), kindSuffix(parts[4]));
    const std::string body = uploadBody(PlayerInfo::instance(true)->getPKey(), uploadName, content);

    auto* request = new engine::HttpRequest();
    request->setUrl(PlayerInfo::g_serverUrl);
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setRequestData(body.data(), body.size());
    // The tag carries the local path to logUploadFinish, which needs it to delete the right file.
    request->setTag(path);
    request->setResponseCallback([](engine::HttpClient* http, engine::HttpResponse* response) {
      // Only to a viewer still on the stage (it drops its requests when it leaves).
      engine::HttpRequest* sent = response ? response->getHttpRequest() : nullptr;
      if (!sent || !http->checkTargetByRequest(sent)) return;
      auto* viewer = dynamic_cast<VideoScene*>(http->getTargetByRequest(sent));
      if (viewer) viewer->logUploadFinish(http, response);
    });
    engine::HttpClient* http = engine::HttpClient::getInstance();
    // Paired with this scene before sending, because the response callback looks the viewer up
    // through that pair and drops the answer if it is gone.
    http->addTargetAndRequest(this, request);
    http->send(request);
    // Gives up the reference from new now that the client has been handed the request.
    request->release();
    uploading_ = true;
    tip("上传日志", kTipNotice);
    return;  // one file at a time
  }
}

void VideoScene::logUploadFinish(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
  // Cleared before anything else; otherwise the onUpdateLog call at the end would be turned away
  // as an upload still in progress.
  uploading_ = false;
  if (!response) return;
  // A 200 that carries the game server's error envelope did not store the log.
  const bool stored = response->isSucceed() && response->getResponseCode() == 200 &&
                      !isErrorEnvelope(response->getResponseDataString());
  if (!stored) {
    tip("上传失败", kTipError);
    loadLogFileData();
    // The run ends here; the next press starts again from the first file.
    return;
  }
  // The file goes only after the server has stored it, so a failed upload can be tried again.
  // Deleting it before the rescan is also what moves the chain on, since onUpdateLog starts from
  // the first name.
  engine::FileUtils::getInstance().removeFile(response->getHttpRequest()->getTag());
  tip("上传成功", kTipNotice);
  loadLogFileData();
  // Both arguments are ignored by onUpdateLog; the call just sends the next file.
  onUpdateLog(nullptr, 1);
}

// Reads the array at "data"."L". The records are emptied first, so a false result leaves none
// behind, while an empty array is a valid reply with no battles.
bool VideoScene::readBattleList(const std::string& reply, std::vector<_videoData>& records) {
  records.clear();
  rapidjson::Document document;
  if (!engine::JsonReader::parse(reply, document) || !document.IsObject()) return false;
  const rapidjson::Value* data = jsonMember(document, "data");
  const rapidjson::Value* list = data && data->IsObject() ? jsonArrayMember(*data, "L") : nullptr;
  if (!list) return false;
  for (const rapidjson::Value& item : list->GetArray()) {
    _videoData record;
    // The whole 64-bit id: a 32-bit read would replay another player's view.
    record.pid = JsonSafeGetUtil<long long>::get(item, "pid");
    record.url = JsonSafeGetUtil<std::string>::get(item, "url");
    record.rid = JsonSafeGetUtil<int>::get(item, "rid");
    record.st = JsonSafeGetUtil<int>::get(item, "st");
    record.et = JsonSafeGetUtil<int>::get(item, "et");
    record.mid = JsonSafeGetUtil<int>::get(item, "mid");
    const rapidjson::Value* fog = jsonMember(item, "fog");
    // Accepts a JSON boolean or a number: true and 1 both set it, and a missing member leaves it
    // false.
    record.fog = fog && (fog->IsBool() ? fog->GetBool() : JsonSafeGetUtil<int>::individualityGetValue(*fog) != 0);
    records.push_back(record);
  }
  return true;
}

// Replaces the table only once a reply has been read, so a bad reply leaves the present one on
// screen.
void VideoScene::HttpRequestComplete(const std::string& reply) {
  std::vector<_videoData> records;
  if (!readBattleList(reply, records)) {
    IV_LOGI(kTag, "the battle list reply has no \"data\".\"L\"");
    return;
  }
  // The old table leaves the scene before table_ is pointed at the new one, so repeated replies do
  // not stack tables.
  if (table_) table_->removeFromParent();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  table_ = VideoTable::create(records);
  // In a window of 1280 by 720 the table view is 580 by 660.
  table_->initTableView(engine::Size(window.width - 700.0f, window.height - 60.0f),
                        engine::ScrollView::Direction::Vertical, engine::TableView::VerticalFillOrder::TopDown,
                        nullptr);
  table_->setScrollPageMode(false);
  table_->setDefaultCellSize(engine::Size(window.width, 80.0f));
  // The count comes from the same records the table was created with, so rows and data agree.
  table_->assignmentList(static_cast<unsigned int>(records.size()));
  table_->setPosition(350.0f, 0.0f);
  table_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(table_);
}
