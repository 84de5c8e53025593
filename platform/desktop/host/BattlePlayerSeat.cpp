// The player's seat of `ironvale battle`: the host stands in for the battle
// server with the loopback battle server on 127.0.0.1 (which echoes the
// player's requests into the stream every client gets, stamped with the
// frame they arrive in), and shows the battle through the battle scene on
// the stand-in engine: the loading screen, the HUD and its start sequence,
// in a 1704 × 960 window on virtual time. The robots play in the scene's own
// logic, as they do on every client. The touch script is played at its
// battle times; the server's battle time moves on with the frames, and a
// frame moves it only once the server has every request the scene sent
// before, so the same script gives the same stream on every run.
//
// At the end (a side beaten or the time limit) the loopback battle server
// sends its report and the battle's result screen comes. The game server
// (the loopback HTTP servers) then keeps the result with the recording: the
// host opens it as the battle history does ("10303"), taps its replay
// button, and the recording is downloaded, copied to the replay's file and
// played through the replay scene and its spectator HUD at 4x, whose end
// asks for the stored result again and shows it. The replay must reach the
// battle's final state hash.
//
// Printed: each loading step the scene reports, the start, each touch played,
// every battle minute (the sides' lines, as `ironvale replay` prints them,
// then the HUD's money, population and clock), the result and the final
// state hash; with --record the stream, for `ironvale replay FILE --map ID`;
// then each result screen (outcome, length, rewards, buttons and rows) and
// the replay's end with its final state hash.
#include "BattlePlayerSeat.h"

#include <cstdio>

#if IRONVALE_HOST_PLAYER_SEAT

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "BattleOutput.h"
#include "HostAssets.h"
#include "HostCommand.h"
#include "app/SceneBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleReplay.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/CharacterNode.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/MenuItemBase.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/View.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ControlButton.h"
#include "guide/GameInstallation.h"
#include "info/PlayerInfo.h"
#include "network/DownloadedRecording.h"
#include "network/KHttpRequest.h"
#include "network/Model.h"
#include "support/LoginServers.h"
#include "support/LoopbackBattleServer.h"
#include "support/NodeTaps.h"
#include "support/PictureFrames.h"
#include "support/TouchScript.h"
#include "ui/Panels/battleResult/BattleResultCell.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/battleUI/ViewerUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GameSettingUI/BattleGameSettingUI.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr float kWindowWidth = 1704.0f;
constexpr float kWindowHeight = 960.0f;
constexpr double kFrameSeconds = 0.05;
constexpr int32_t kFrameMs = 50;
constexpr int32_t kMinuteMs = 60000;
// Real-time bounds of the waits for the socket threads.
constexpr std::chrono::milliseconds kCatchUp(2000);
// ... and of the game server's replies and the recording's download.
constexpr std::chrono::milliseconds kReplyLimit(10000);
constexpr std::chrono::milliseconds kStartLimit(20000);
// The link's own requests: the check-battle login, the loading steps, frame recovery.
constexpr int32_t kCheckRequest = 70028;
constexpr int32_t kLoadingRequest = 70022;
constexpr int32_t kRecoveryRequest = 70020;
constexpr int32_t kInitRequest = 70021;

int32_t requestId(const std::vector<uint8_t>& request) {
  int32_t id = 0;
  if (request.size() >= 4) std::memcpy(&id, request.data(), 4);
  return id;
}

// The packaged content's folder among the resource folders: the one with the layouts.
std::string packagedResources(const std::vector<std::string>& folders) {
  std::error_code error;
  for (const std::string& folder : folders) {
    if (fs::is_directory(fs::path(folder) / "universal", error)) return folder;
  }
  return {};
}

// The battle's pictures are not packaged with these resources: each sprite
// that misses one warns. Those warnings are counted and summed up in one line
// (`--verbose` shows them one by one); every other line goes out as the log
// prints it.
class MissingPictureCount {
 public:
  MissingPictureCount() {
    if (engine::logLevel() == engine::LogLevel::Debug) return;
    engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
      const bool picture = message.find(".png") != std::string::npos &&
                           (message.find("missing") != std::string::npos || message.find("no usable") != std::string::npos);
      if (level == engine::LogLevel::Warning && picture) {
        ++count_;
        return;
      }
      std::fprintf(stderr, "%s/%s: %s\n", engine::logLevelName(level), tag.c_str(), message.c_str());
    });
    installed_ = true;
  }
  ~MissingPictureCount() {
    if (installed_) engine::setLogSink({});
  }
  MissingPictureCount(const MissingPictureCount&) = delete;
  MissingPictureCount& operator=(const MissingPictureCount&) = delete;
  int count() const { return count_; }

 private:
  int count_ = 0;  // written under the log's own lock
  bool installed_ = false;
};

std::string labelText(engine::Node* root, const char* name) {
  const auto* label = dynamic_cast<const CharacterNode*>(testsupport::find(root, name));
  return label != nullptr ? label->getString() : std::string("-");
}

// --- After the battle ---------------------------------------------------------

using BattleReport = testsupport::LoopbackBattleServer::BattleReport;

// The seat's battle as the servers file it: a match of two (room class 10),
// the stored result's record id and the room.
constexpr int16_t kRoomType = 101;
constexpr int32_t kRoomId = 1;
constexpr int32_t kRoomCreateTime = 1767225600;
constexpr int32_t kRecordId = 1;
constexpr const char* kStoredResultRequest = "10303";
// The spectator HUD's fastest speed step, 4x.
constexpr int kFastestSpeedStep = 3;
// The day's reward limits the sign-in gives.
constexpr int32_t kCoinLimit = 2500;
constexpr int32_t kExpLimit = 1000;
// Virtual seconds the result screen's timeline is given to come to rest.
constexpr double kTimelineSeconds = 30.0;

// The report the battle server sends at the end: the winner (0, a draw, when
// the time limit ends the battle), the length in whole seconds (a part
// second counts whole, so that a replay of that length plays all of it) and
// each player's figures as the battle counted them.
BattleReport battleReport(const BattleLogic& logic) {
  BattleReport report;
  report.winTeam = logic.isEnded() ? static_cast<int16_t>(logic.getWinnerTeam()) : 0;
  report.battleSeconds = (logic.getBattleTime() + 999) / 1000;
  report.roomType = kRoomType;
  report.roomId = kRoomId;
  report.roomCreateTime = kRoomCreateTime;
  for (const BattlePlayer& player : logic.getPlayers()) {
    if (player.getPlayerId() == 0) continue;  // the neutral player
    testsupport::LoopbackBattleServer::ReportRecord record;
    record.playerId = player.getPlayerId();
    record.obtainedGold = player.getCountObtainedGold();
    record.killCount = static_cast<int16_t>(player.getTotalKillCount());
    record.lossCount = static_cast<int16_t>(player.getTotalLossCount());
    record.buildKillValue = player.getKilledBuildingValue();
    record.killValue = player.getKilledSoldierValue();
    record.beKilledValue = player.getLostBuildingValue() + player.getLostSoldierValue();
    record.score = player.getBuiltValue() + player.getTrainedValue() + record.buildKillValue + record.killValue;
    report.players.push_back(record);
  }
  return report;
}

// The result the game server keeps of the battle for `viewer` ("10303"'s
// data), with the address of its recording.
std::string storedResult(const BattleReport& report, const BattleLogic& logic, int64_t viewer,
                         const std::string& recordingUrl, int32_t mapId) {
  const BattlePlayer* own = nullptr;
  for (const BattlePlayer& player : logic.getPlayers()) {
    if (player.getPlayerId() == viewer) own = &player;
  }
  const int16_t team = own != nullptr ? own->getTeam() : 0;
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> out(text);
  out.StartObject();
  out.Key("R");
  out.Int(report.winTeam == 0 ? 3 : (report.winTeam == team ? 1 : 2));
  out.Key("RID");
  out.Int(report.roomId);
  out.Key("RCT");
  out.Int(report.roomCreateTime);
  out.Key("T");
  out.Int(team);
  out.Key("L");
  out.Int(report.battleSeconds);
  out.Key("VL");
  out.String(recordingUrl.c_str());
  out.Key("FOG");
  out.Int(logic.getOpenFogTwo() ? 1 : 0);
  out.Key("MID");
  out.Int(mapId);
  out.Key("List");
  out.StartArray();
  for (const testsupport::LoopbackBattleServer::ReportRecord& record : report.players) {
    const BattlePlayer* player = nullptr;
    for (const BattlePlayer& each : logic.getPlayers()) {
      if (each.getPlayerId() == record.playerId) player = &each;
    }
    if (player == nullptr) continue;
    out.StartObject();
    out.Key("PID");
    out.String(std::to_string(record.playerId).c_str());
    const std::pair<const char*, int64_t> numbers[] = {
        {"SID", player->getRecordValue()}, {"P", player->getHeadId()},     {"PF", player->getHeadWindow()}};
    for (const auto& [key, value] : numbers) {
      out.Key(key);
      out.Int64(value);
    }
    out.Key("E");
    out.String(player->getName().c_str());
    const std::pair<const char*, int64_t> more[] = {{"T", player->getTeam()},
                                                    {"C", player->getColor()},
                                                    {"S", player->getMissileType()},
                                                    {"F", record.score},
                                                    {"G", record.obtainedGold},
                                                    {"K", record.killCount},
                                                    {"D", record.lossCount},
                                                    {"M", record.playerId == viewer ? 1 : 0},
                                                    {"RB", player->getRobotFlag()},
                                                    {"H", record.valueH},
                                                    {"LP", record.beKilledValue},
                                                    {"BP", record.buildKillValue},
                                                    {"KP", record.killValue}};
    for (const auto& [key, value] : more) {
      out.Key(key);
      out.Int64(value);
    }
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

// The result screen of `openMode` at or below `root`, or null.
BattleResultUI* resultScreen(engine::Node* root, int openMode) {
  if (root == nullptr) return nullptr;
  auto* screen = dynamic_cast<BattleResultUI*>(root);
  if (screen != nullptr && screen->getOpenMode() == openMode) return screen;
  for (engine::Node* child : root->getChildren()) {
    if (BattleResultUI* found = resultScreen(child, openMode)) return found;
  }
  return nullptr;
}

const char* outcomeText(int16_t outcome) {
  switch (outcome) {
    case 1:
      return "a win";
    case 0:
      return "a draw";
    default:
      return "a loss";
  }
}

std::string labelOf(const engine::Label* label) { return label != nullptr ? label->getString() : std::string("-"); }

int rewardOf(const CurrencyLabel* label) { return label != nullptr && label->isVisible() ? label->getAmount() : 0; }

// What a result screen shows: the outcome, the length, the rewards, the
// right-hand buttons, then a line a row.
void printResultScreen(const char* what, const BattleResultUI& screen, int64_t self) {
  static const char* const kButtons[] = {"replay", "add friend", "report"};
  std::string buttons;
  for (int tag = 0; tag < 3; ++tag) {
    const BaseButton* button = screen.getRightButton(tag);
    if (button != nullptr && button->isVisible()) buttons += std::string(buttons.empty() ? "" : ", ") + kButtons[tag];
  }
  std::printf("%s: %s after %s (battle class %d), coin %d, experience %d; buttons: %s\n", what,
              outcomeText(screen.getOutcome()), labelOf(screen.getBattleTimeLabel()).c_str(), screen.getBattleType(),
              rewardOf(screen.getCoinLabel()), rewardOf(screen.getExpLabel()),
              buttons.empty() ? "none" : buttons.c_str());
  int index = 0;
  for (const BattleResultCell* row : screen.getRows()) {
    std::printf("  row %d: %s, score %s%s\n", ++index, labelOf(row->getNameLabel()).c_str(),
                labelOf(row->getScoreLabel()).c_str(), row->getPlayerId() == self ? " (own row)" : "");
  }
}

class PlayerSeat {
 public:
  explicit PlayerSeat(const PlayerSeatOptions& options) : options_(options) {}
  ~PlayerSeat() { tearDown(); }
  PlayerSeat(const PlayerSeat&) = delete;
  PlayerSeat& operator=(const PlayerSeat&) = delete;

  int run();

 private:
  bool setUp(std::vector<testsupport::TouchStep>& steps);
  void tearDown();
  // One frame of virtual time for the director.
  void frame() {
    clock_.advanceMicroseconds(static_cast<int64_t>(kFrameSeconds * 1e6));
    engine::Director::getInstance()->step(static_cast<float>(kFrameSeconds));
  }
  // Steps frames with time standing still until `done` holds or the real-time bound passes.
  static bool pump(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      engine::Director::getInstance()->step(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A frame while the battle is on: the server's battle time moves on once
  // it has every request sent, then the frame runs once the scene has read
  // what the server wrote to it.
  void liveFrame();
  void play(double seconds) {
    for (double left = seconds; left > 1e-6 && !over(); left -= kFrameSeconds) liveFrame();
  }
  bool over() const {
    const BattleLogic* logic = scene_ != nullptr ? scene_->getBattleLogic() : nullptr;
    return logic == nullptr || logic->isEnded() || logic->getBattleTime() >= options_.minutes * kMinuteMs;
  }
  void printHudMinute(int minute);
  // After the battle: the server's report and the result screen, the stored
  // result with its recording, the replay and the replay's result screen.
  bool showResult(const BattleReport& report);
  bool openStoredResult(const BattleReport& report, const std::vector<uint8_t>& recording);
  bool playReplay(BattleResultUI& stored, int32_t battleSeconds);
  // Settles a result screen's timeline; a screen waiting for a tap gets one.
  void settle(BattleResultUI& screen);

  const PlayerSeatOptions& options_;
  MissingPictureCount pictures_;
  engine::ManualClock clock_;
  fs::path writable_;
  std::unique_ptr<testsupport::LoopbackBattleServer> server_;
  std::unique_ptr<testsupport::LoginServers> servers_;
  engine::RefPtr<BattleScene> scene_;
  int32_t serverTime_ = 0;
  size_t sent_ = 0;
  // The requests sent while the touch being played was played.
  std::vector<int32_t> touchSent_;
  uint64_t lastHash_ = 0;
  uint64_t replayHash_ = 0;
  int32_t replayTime_ = 0;
  int minutesToShow_ = 0;
  int64_t enteredAt_ = 0;
  bool installedClock_ = false;
};

// The messages of a recorded stream ([int32 LE length][payload] each).
int messageCount(const std::vector<uint8_t>& stream) {
  int count = 0;
  for (size_t at = 0; at + 4 <= stream.size(); ++count) {
    const uint32_t length = static_cast<uint32_t>(stream[at]) | static_cast<uint32_t>(stream[at + 1]) << 8 |
                            static_cast<uint32_t>(stream[at + 2]) << 16 | static_cast<uint32_t>(stream[at + 3]) << 24;
    at += 4 + static_cast<size_t>(length);
  }
  return count;
}

bool PlayerSeat::setUp(std::vector<testsupport::TouchStep>& steps) {
  std::ifstream file(options_.touches, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "ironvale battle: the touch script \"%s\" could not be read\n", options_.touches.c_str());
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  if (!testsupport::parseTouchScript(text.str(), steps, error)) {
    std::fprintf(stderr, "ironvale battle: the touch script \"%s\": %s\n", options_.touches.c_str(), error.c_str());
    return false;
  }
  const std::string packaged = packagedResources(options_.resourceFolders);
  if (packaged.empty()) {
    std::fprintf(stderr, "ironvale battle: the packaged layouts were not found (try --resources DIR)\n");
    return false;
  }
  std::error_code failure;
  writable_ = fs::temp_directory_path(failure) / ("ironvale-seat-" + std::to_string(::getpid()));
  fs::remove_all(writable_, failure);
  if (!fs::create_directories(writable_, failure)) {
    std::fprintf(stderr, "ironvale battle: no writable folder could be made at %s\n", writable_.c_str());
    return false;
  }
  engine::setWallClock(&clock_);
  installedClock_ = true;
  engine::FileUtils& files = engine::FileUtils::getInstance();
  files.setWritablePath(writable_.string() + "/");
  files.setDefaultResourceRootPath(assembleAssets(packaged, writable_.string()));
  // The launch's search paths, then the folders the battle tables came from.
  std::vector<std::string> paths{"etc1", "universal", "universal/ccbi", "img_zh"};
  paths.insert(paths.end(), options_.resourceFolders.begin(), options_.resourceFolders.end());
  files.setSearchPaths(paths);
  engine::Director::getInstance()->setView(
      engine::View::create("ironvale battle", engine::Size(kWindowWidth, kWindowHeight)));
  GameInstallation::install();
  testsupport::addHudTouchStandIns();
  PlayerInfo::instance(true)->setPlayerId(options_.playerId);
  PlayerInfo::instance(true)->setAwardCoinLimit(kCoinLimit);
  PlayerInfo::instance(true)->setAwardExpLimit(kExpLimit);

  server_ = std::make_unique<testsupport::LoopbackBattleServer>(options_.start, std::vector<int64_t>{options_.playerId});
  for (const auto& [player, team] : options_.teams) server_->setTeam(player, team);
  server_->start();
  if (!server_->listening()) {
    std::fprintf(stderr, "ironvale battle: the loopback battle server could not listen on 127.0.0.1\n");
    return false;
  }
  scene_ = engine::RefPtr<BattleScene>(BattleScene::create(testsupport::LoopbackBattleServer::host(), server_->port(),
                                                           options_.mapId, false, false));
  if (scene_ == nullptr) {
    std::fprintf(stderr, "ironvale battle: the battle scene could not be made\n");
    return false;
  }
  enteredAt_ = clock_.nowMicroseconds();
  scene_->enter();
  frame();
  BattleNetwork* network = scene_->getBattleNetwork();
  BattleLogic* logic = scene_->getBattleLogic();
  if (network == nullptr || logic == nullptr) {
    std::fprintf(stderr, "ironvale battle: the battle scene started no battle\n");
    return false;
  }
  network->setRequestObserver([this](const std::vector<uint8_t>& request) {
    const int32_t id = requestId(request);
    if (id == kLoadingRequest && request.size() >= 6) {
      int16_t percent = 0;
      std::memcpy(&percent, request.data() + 4, 2);
      std::printf("loading: %d %%\n", percent);
    }
    if (id != kCheckRequest && id != kLoadingRequest && id != kRecoveryRequest && id != kInitRequest) {
      ++sent_;
      touchSent_.push_back(id);
    }
  });
  logic->setThinkTickListener([this](const BattleLogic& battle) {
    lastHash_ = BattleStateHash::compute(battle);
    if (battle.getBattleTime() % kMinuteMs == 0) {
      printMinute(battle.getBattleTime() / kMinuteMs, battle);
      ++minutesToShow_;
    }
  });
  return true;
}

void PlayerSeat::tearDown() {
  if (scene_ != nullptr || engine::Director::getInstance()->getRunningScene() != nullptr) {
    // The scene (the battle's or the replay's) leaves for an empty one, as the controller's exit does.
    SceneBase::create()->enter();
    frame();
    scene_.reset();
  }
  server_.reset();
  KHttpRequest::shutdown();
  Singleton<BattleUnitManager>::singletonClearFunc();
  engine::Director::getInstance()->reset();
  engine::AutoreleasePool::getInstance().drain();
  if (engine::HttpClient::hasInstance()) engine::HttpClient::destroyInstance();
  servers_.reset();
  PlayerInfo::g_serverUrl.clear();
  if (installedClock_) engine::setWallClock(nullptr);
  installedClock_ = false;
  std::error_code failure;
  if (!writable_.empty()) fs::remove_all(writable_, failure);
  writable_.clear();
}

void PlayerSeat::liveFrame() {
  const auto heard = [this] { return server_->requestsOf(options_.playerId).size() >= sent_; };
  pump(heard, kCatchUp);
  serverTime_ += kFrameMs;
  server_->advanceTo(serverTime_);
  pump(
      [this] {
        const BattleLogic* logic = scene_->getBattleLogic();
        return logic == nullptr || logic->getLastReceivedFpsId() >= server_->lastFpsIdSentTo(options_.playerId);
      },
      kCatchUp);
  const int32_t before = scene_->getBattleLogic()->getBattleTime();
  frame();
  const BattleLogic* logic = scene_->getBattleLogic();
  for (; minutesToShow_ > 0 && logic != nullptr; --minutesToShow_) {
    printHudMinute((before / kMinuteMs) + 1);
  }
}

void PlayerSeat::printHudMinute(int minute) {
  engine::Node* hud = scene_.get();
  std::printf("  minute %d on the HUD: money %s, population %s, clock %s\n", minute,
              labelText(hud, "battle_label_gold").c_str(), labelText(hud, "guide_label_population").c_str(),
              labelText(hud, "battle_label_clock").c_str());
}

void PlayerSeat::settle(BattleResultUI& screen) {
  engine::RefPtr<BattleResultUI> held(&screen);
  for (double left = kTimelineSeconds; left > 0.0; left -= kFrameSeconds) {
    const std::vector<std::string>& played = screen.getPlayedSequences();
    if (!played.empty() && played.back() == "result") return;
    if (screen.isWaitingForTap()) testsupport::tapNode(&screen, 0);
    frame();
  }
}

bool PlayerSeat::showResult(const BattleReport& report) {
  server_->endBattle(report);
  BattleResultUI* screen = nullptr;
  if (!pump([&] { return (screen = resultScreen(scene_.get(), 0)) != nullptr; }, kCatchUp)) {
    std::fprintf(stderr, "ironvale battle: no result screen came after the battle server's report\n");
    return false;
  }
  settle(*screen);
  printResultScreen("result screen", *screen, options_.playerId);
  std::fflush(stdout);
  return true;
}

bool PlayerSeat::openStoredResult(const BattleReport& report, const std::vector<uint8_t>& recording) {
  servers_ = std::make_unique<testsupport::LoginServers>();
  if (!servers_->start()) {
    std::fprintf(stderr, "ironvale battle: the loopback game server could not listen on 127.0.0.1\n");
    return false;
  }
  const std::string route =
      "records/" + std::to_string(report.roomId) + "_" + std::to_string(options_.playerId) + ".data";
  servers_->serveFile(route, std::string(recording.begin(), recording.end()));
  servers_->game().answer(kStoredResultRequest, storedResult(report, *scene_->getBattleLogic(), options_.playerId,
                                                             servers_->url(route), options_.mapId));
  PlayerInfo::g_serverUrl = servers_->url("game");
  // Opened as the battle history opens a battle's details: by its record id
  // and the player's id, with the replay allowed.
  const int32_t battleClass = BattleScene::battleClassOfRoomType(report.roomType);
  char body[64];
  std::snprintf(body, sizeof body, "{\"I\":%d,\"ID\":%lld}", kRecordId, static_cast<long long>(options_.playerId));
  Model::RequestWithCallBack(
      scene_.get(), kStoredResultRequest, body,
      [this, battleClass](const std::string& reply) {
        BattleResultUI* stored = BattleResultUI::showUI(1);
        if (stored == nullptr) return;
        stored->recordIndex = kRecordId;
        stored->recordOwnerId = options_.playerId;
        stored->setBattleType(battleClass);
        stored->setCanPlayBack(true);
        stored->setData(reply);
        stored->pushSelfToViewStack();
      },
      Model::SYNC_NONE);
  BattleResultUI* stored = nullptr;
  if (!pump([&] { return (stored = resultScreen(engine::Director::getInstance()->getRunningScene(), 1)) != nullptr; },
            kReplyLimit)) {
    std::fprintf(stderr, "ironvale battle: the stored result did not come\n");
    return false;
  }
  settle(*stored);
  std::printf("stored result: \"%s\" %s from the game server, its recording at /%s\n", kStoredResultRequest, body,
              route.c_str());
  printResultScreen("stored result", *stored, options_.playerId);
  std::fflush(stdout);
  return playReplay(*stored, report.battleSeconds);
}

bool PlayerSeat::playReplay(BattleResultUI& stored, int32_t battleSeconds) {
  BaseButton* replayButton = stored.getRightButton(BattleResultUI::kReplayButton);
  if (replayButton == nullptr || !replayButton->isVisible() ||
      !testsupport::tapNode(replayButton->getControlButton(), 0)) {
    std::fprintf(stderr, "ironvale battle: the stored result shows no replay button\n");
    return false;
  }
  // The battle's scene goes when the replay's comes in, as it does in the
  // game: nothing of it may hear the replay's battle.
  scene_.reset();
  // The download comes on the queue's thread; the replay scene is entered
  // with time standing still, so its first frame runs with the hash watched.
  BattleScene* replay = nullptr;
  const bool entered = pump(
      [&] {
        replay = dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
        return replay != nullptr && replay->isReplay() && replay->getBattleLogic() != nullptr;
      },
      kReplyLimit);
  if (!entered) {
    std::fprintf(stderr, "ironvale battle: the replay did not start after the download\n");
    return false;
  }
  engine::RefPtr<BattleScene> held(replay);
  BattleLogic* logic = replay->getBattleLogic();
  logic->setThinkTickListener([this](const BattleLogic& battle) {
    replayHash_ = BattleStateHash::compute(battle);
    replayTime_ = battle.getBattleTime();
  });
  auto* hud = dynamic_cast<ViewerUI*>(replay->getViewerUI());
  if (hud == nullptr) {
    std::fprintf(stderr, "ironvale battle: the replay shows no spectator HUD\n");
    return false;
  }
  while (hud->getSpeedStep() < kFastestSpeedStep) {
    const int before = hud->getSpeedStep();
    testsupport::tapNode(hud->getSpeedAddButton(), 0);
    if (hud->getSpeedStep() == before) break;
  }
  std::printf("replay: the recording downloaded and copied to %s, map %d, %d s, speed %s on the spectator HUD\n",
              DownloadedRecording::kReplayFile, replay->getMapId(), replay->getReplayLength(),
              labelOf(hud->getSpeedLabel()).c_str());
  std::fflush(stdout);
  // Virtual time for the battle at 1x with a minute to spare; at 4x it takes a quarter.
  const int frames = (battleSeconds + 60) * static_cast<int>(1.0 / kFrameSeconds + 0.5);
  const int64_t replayFrom = clock_.nowMicroseconds();
  BattleResultUI* last = nullptr;
  for (int i = 0; i < frames && last == nullptr; ++i) {
    frame();
    if (replay->getBattleLogic() != nullptr && replay->getBattleLogic()->isEnded()) {
      pump([&] { return (last = resultScreen(replay, 2)) != nullptr; }, kReplyLimit);
      break;
    }
  }
  if (last == nullptr) {
    std::fprintf(stderr, "ironvale battle: the replay did not end on its result screen\n");
    return false;
  }
  std::printf("replay: over at battle time %.1f s at %s, final state hash %016llx (%s the battle's)\n",
              replayTime_ / 1000.0, labelOf(hud->getSpeedLabel()).c_str(),
              static_cast<unsigned long long>(replayHash_), replayHash_ == lastHash_ ? "the same as" : "NOT");
  std::printf("replay: played in %.1f s of virtual time\n",
              static_cast<double>(clock_.nowMicroseconds() - replayFrom) / 1e6);
  settle(*last);
  std::printf("replay result: \"%s\" %s from the game server\n", kStoredResultRequest,
              servers_->game().callsOf(kStoredResultRequest).back().param.c_str());
  printResultScreen("replay result", *last, options_.playerId);
  std::fflush(stdout);
  return replayHash_ == lastHash_;
}

int PlayerSeat::run() {
  std::vector<testsupport::TouchStep> steps;
  if (!setUp(steps)) return 1;
  std::printf("touches: %zu from %s\n", steps.size(), options_.touches.c_str());
  std::fflush(stdout);
  // Loading: the scene checks the battle, builds the map and reports its
  // steps until the server's ready message starts the logic.
  const bool started = pump(
      [this] {
        frame();
        const BattleLogic* logic = scene_->getBattleLogic();
        return logic != nullptr && logic->isStarted();
      },
      kStartLimit);
  if (!started) {
    std::fprintf(stderr, "ironvale battle: the battle did not start (the loopback battle server's failures: %zu)\n",
                 server_->failures().size());
    return 1;
  }
  const double startSeconds = static_cast<double>(clock_.nowMicroseconds() - enteredAt_) / 1e6;
  std::printf("start: the battle started %.2f s after the scene was entered\n", startSeconds);
  std::fflush(stdout);

  const size_t stepCount = steps.size();
  testsupport::TouchScriptRunner runner(*scene_, std::move(steps), [this](double seconds) { play(seconds); });
  // The start sequence: the cover that holds touches back comes and goes.
  enum class Sequence { kWaiting, kCovered, kOver } sequence = Sequence::kWaiting;
  while (!over()) {
    liveFrame();
    if (over()) break;
    const bool covered = scene_->getChildByTag(BattleScene::kStartOverlayTag) != nullptr;
    const double battleSeconds = scene_->getBattleLogic()->getBattleTime() / 1000.0;
    if (sequence == Sequence::kWaiting && covered) {
      sequence = Sequence::kCovered;
      std::printf("start sequence: from battle time %.1f s\n", battleSeconds);
    } else if (sequence == Sequence::kCovered && !covered) {
      sequence = Sequence::kOver;
      std::printf("start sequence: over at battle time %.1f s\n", battleSeconds);
    }
    touchSent_.clear();
    runner.playDue(battleSeconds, [this](const testsupport::TouchStep& step, bool played) {
      BattleGameSettingUI* settings = nullptr;
      if (PopUpViewManager::exists()) settings = dynamic_cast<BattleGameSettingUI*>(PopUpViewManager::instance(true)->getTopView());
      std::string sent;
      for (const int32_t id : touchSent_) sent += (sent.empty() ? "; sent " : ", ") + std::to_string(id);
      touchSent_.clear();
      std::printf("touch: %s%s%s%s\n", step.text.c_str(), played ? "" : " (its node is not shown)",
                  settings != nullptr ? "; the battle settings screen is open" : "", sent.c_str());
      std::fflush(stdout);
    });
  }
  const BattleLogic& logic = *scene_->getBattleLogic();
  const int32_t battleTime = logic.getBattleTime();
  const std::vector<uint8_t> stream = server_->recording();
  printOutcome(logic.isEnded(), logic.getWinnerTeam(), battleTime, battleTime / BattleLogic::kFrameMs,
               messageCount(stream), server_->lastFpsId(), lastHash_);
  if (!runner.done()) {
    std::printf("touches: %zu of the script's %zu steps came after the battle's end\n", stepCount - runner.played(),
                stepCount);
  }
  const std::vector<uint8_t> sealed = BattleReplay::withChecksum(stream);
  if (!options_.record.empty()) {
    std::ofstream out(options_.record, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
    out.close();
    if (out.fail()) {
      std::fprintf(stderr, "ironvale battle: could not write the recording \"%s\"\n", options_.record.c_str());
      return 1;
    }
    std::printf("recording: %s (replay it with: ironvale replay %s --map %d)\n", options_.record.c_str(),
                options_.record.c_str(), options_.mapId);
  }
  std::fflush(stdout);
  // The battle server ends the battle with its report; the result screen
  // shows it. The game server keeps the result with the recording, which the
  // stored result's replay button downloads and plays.
  const BattleReport report = battleReport(logic);
  const bool replayed = showResult(report) && openStoredResult(report, sealed);
  if (pictures_.count() > 0) {
    std::printf("pictures: %d sprites showed nothing, their pictures not packaged (--verbose lists them)\n",
                pictures_.count());
  }
  return replayed ? 0 : 1;
}

}  // namespace

int runPlayerSeat(const PlayerSeatOptions& options) {
  PlayerSeat seat(options);
  return seat.run();
}

}  // namespace host

#else

// A build without the tests' support library has no loopback battle server.
int host::runPlayerSeat(const PlayerSeatOptions& /*options*/) {
  std::fprintf(stderr, "ironvale battle: this build has no player seat (it needs the tests or the benchmarks built)\n");
  return 1;
}

#endif
