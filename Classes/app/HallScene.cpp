/*
 * Drives the hall from entry to exit as a chain of requests and replies. Entering registers the
 * match callbacks and event listeners, then asks for the hall data; that reply fills the player's
 * data and, usable or not, leads to the battle-information request. The second reply leads to a
 * running battle, the match link, or a pending first guide or stored callback. Rejoined and newly
 * started battles both pass through enterBattle and share battleEntered_, which is never reset
 * here. Match messages arrive as raw bytes and are unpacked by the ShellReplies readers before any
 * field is used.
 */
#include "app/HallScene.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/viewCorrelation/BaseView.h"
#include "app/AppDelegate.h"
#include "app/ControllerLinks.h"
#include "app/GameController.h"
#include "app/HallSceneLinks.h"
#include "app/LoadingRowSlots.h"
#include "app/ReplyData.h"
#include "app/ShellReplies.h"
#include "info/MatchMessages.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "foundation/CFGPublic.h"
#include "foundation/JsonSafeGetUtil.h"
#include "foundation/LanguageManager.h"
#include "foundation/StrUtils.h"
#include "foundation/TimeLog.h"
#include "foundation/TimeUtils.h"
#include "info/ClientInfo.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/GVoiceManager.h"
#include "network/Model.h"
#include "network/NetManager.h"
#include "network/SoundManager.h"
#include "network/UpdateResManager.h"

namespace {

constexpr const char* kTag = "HallScene";
constexpr const char* kHallGroup = "hall";
constexpr const char* kHallMusic = "hallBackgroundMusic";
constexpr const char* kVoiceRoom = "r1";
constexpr const char* kReplayLogFolder = "debug/";
constexpr const char* kReplayLogMark = "replaylog_";
constexpr const char* kRewardRow = "BattleReward";
// The two fallbacks of the destructor, used when the reward row or one of its members is missing.
constexpr int32_t kDefaultCoinLimit = 2500;
constexpr int32_t kDefaultExpLimit = 1000;
constexpr int kHallEndReason = 4;
// Equal to kHallEndReason by value only: this is a view id for openScreen, the other a reason for
// battleEnd.
constexpr int kHallMainView = 4;
constexpr int kCompetitionRoomType = 11;
constexpr int kTrainingCampRoomType = 31;
constexpr int16_t kCustomRoomClass = 201;
constexpr int16_t kTeamMatchClass = 301;
constexpr int16_t kCompetitionClass = 410;
constexpr int16_t kCompetitionClass2 = 420;
// This state and the next choose the `fill` argument of the match lobby in recvLoginInRoom.
constexpr int16_t kRoomFilledState = 4;
constexpr int16_t kRankMatchingState = 12;
constexpr int kTeamMatchView = 47;
constexpr int kCompetitionView = 85;
constexpr int32_t kGameStarts = 1;
// Divisor for a player's colour in the loading rows: 11 becomes 3, 8 becomes 0 and -3 stays -3.
constexpr int kLoadingColours = 8;

// The data travels as an untyped pointer without a length, so sender and listener must agree on
// the type behind each event name.
void announce(const char* event, void* data = nullptr) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

int intMember(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

// The pointer is dereferenced directly, so the controller must exist before any hall code that
// calls this runs.
GameController& controller() { return *GameController::instance(false); }

}  // namespace

// The constructor is protected, so outside code gets a hall through here. A failed init gives up
// the first reference and yields null, which callers must test for.
HallScene* HallScene::create() {
  auto* scene = new HallScene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

// The timeout check is on from construction, before the scene is entered, and onExit switches it
// off.
HallScene::HallScene() { g_SocketMatch.setCheckTimeout(true); }

HallScene::~HallScene() {
  // The battle-reward limits start over once their limit time has passed.
  if (SettingInfo::instance(true)->getServerTime() > PlayerInfo::instance(true)->getAwardCoinLimitTime()) {
    // Each limit falls back on its own. With no row, unreadable JSON or a value that is no object,
    // both defaults stand; a row of {"MaxExp":500} gives 2500 coins and 500 experience.
    int32_t coinLimit = kDefaultCoinLimit;
    int32_t expLimit = kDefaultExpLimit;
    if (const CFGPublic* row = CFGPublic::getConfig(kRewardRow)) {
      rapidjson::Document limits;
      if (engine::JsonReader::parse(row->value, limits) && limits.IsObject()) {
        if (limits.HasMember("MaxCCoin")) coinLimit = intMember(limits, "MaxCCoin");
        if (limits.HasMember("MaxExp")) expLimit = intMember(limits, "MaxExp");
      }
    }
    PlayerInfo::instance(true)->setAwardCoinLimit(coinLimit);
    PlayerInfo::instance(true)->setAwardExpLimit(expLimit);
  }
  guides_.clear();
}

bool HallScene::init() {
  if (!SceneBase::init()) return false;
  engine::Layer* ui = engine::Layer::create();
  engine::Layer* floating = engine::Layer::create();
  engine::Layer* netTouch = engine::Layer::create();
  addChild(ui);
  addChild(floating);
  addChild(netTouch);
  uiLayer_ = ui;
  floatLayer_ = floating;
  netTouchLayer_ = netTouch;
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  UpdateResManager::instance(false)->toDoClearCallFun();
  return true;
}

void HallScene::onEnter() {
  SceneBase::onEnter();
  // Registered before the requests and connections below, so no reply can come in ahead of its
  // handler. `this` is also the key by which onExit removes them.
  g_SocketMatch.addCallback(ShellReplies::kSelectList, this, &HallScene::recvMatchSelectList);
  g_SocketMatch.addCallback(ShellReplies::kGameStart, this, &HallScene::recvGameStart);
  g_SocketMatch.addCallback(ShellReplies::kRoomUpdate, this, &HallScene::recvLoginInRoom);

  // Coming back to the foreground repeats the whole chain, hall data and then battle information,
  // so both reply handlers must cope with running more than once per hall.
  addCustomListener(AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent*) { toRequestHallInfo(); });
  addCustomListener(kReconnectMatchEvent, [this](engine::CustomEvent* event) { toReconnectMatchServe(event); });
  addCustomListener(ClientInfo::kNetworkChangeEvent, [this](engine::CustomEvent* event) { toNetworkChange(event); });
  addCustomListener(kShowDriftMatchingEvent, [this](engine::CustomEvent* event) { toShowHallDriftMatchingUI(event); });
  addCustomListener(GameController::kRemoveDriftMatchingEvent,
                    [this](engine::CustomEvent* event) { toRemoveHallDriftMatchingUI(event); });
  addCustomListener(GameController::kShowMatchingFloatEvent,
                    [this](engine::CustomEvent* event) { toShowMatchingFloatingWindowUI(event); });
  addCustomListener(GameController::kRemoveMatchingFloatEvent,
                    [this](engine::CustomEvent* event) { toRemoveMatchingFloatingWindowUI(event); });
  addCustomListener(NetManager::kTimeoutEvent, [this](engine::CustomEvent* event) { testSendLog(event); });

  schedule(&HallScene::countTime, 1.0f);
  uploadLog();
  HallSceneLinks::current().battleEnd(kHallEndReason);
  ControllerLinks::current().openScreen(kHallMainView);
  toRequestHallInfo();
  controller().toHallSocketConnect(0.0f);
  // A device for which detectDevice() is true skips the background load here and has its effects
  // turned off in measure().
  if (!ClientInfo::instance(true)->detectDevice()) HallSceneLinks::current().asyncLoadRes(kHallGroup);
  // The delay and the call run one after the other as a single action. The lambda captures
  // nothing, so it does not depend on the scene's members.
  runAction(engine::Sequence::create({engine::DelayTime::create(kMusicDelay), engine::CallFunc::create([] {
                                        SoundManager* sound = SoundManager::instance(true);
                                        sound->stopBackgroundMusic();
                                        sound->playSystemSound(kHallMusic, kSoundTypeHallMusic, 0, false);
                                      })}));
  GVoiceManager::instance(true)->init();
  measure();
}

void HallScene::onExit() {
  SceneBase::onExit();
  unschedule(&HallScene::countTime);
  SoundManager::instance(true)->stopBackgroundMusic();
  GameController& games = controller();
  games.clearHallScene(this);
  // Without its hold the match link always closes with the hall.
  games.setKeepConnectMatch(false);
  games.closeMatchSocket(false);
  ControllerLinks::current().clearChatClub(true);
  g_SocketMatch.removeCallback(this);
  g_SocketMatch.setCheckTimeout(false);
  g_SocketHall.removeCallback(this);
  g_SocketMatch.clearServer();
  HallSceneLinks& links = HallSceneLinks::current();
  // Only the tutorial manager's side is undone here; the list keeps its pointers until the
  // destructor clears it, so they must not be used after this loop.
  for (GuideBase* guide : guides_) links.remveGuide(guide);
  GVoiceManager::instance(true)->QuitRoom(kVoiceRoom);
  links.releaseRes(kHallGroup);
}

// --- Requests and replies ---

void HallScene::toRequestHallInfo() {
  Model::RequestWithCallBack(
      this, kHallDataRequest, "{}", [this](const std::string& reply) { onLoginServer(reply); }, Model::SYNC_RETRY);
}

// Without usable data every setter is skipped and the player keeps the earlier values, but the
// battle-information request still goes out. Blocks such as "Socket", "BBOX" and "DRW" are
// optional and leave their values alone when absent.
void HallScene::onLoginServer(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = replyDataMember(reply, document, kTag, "hall data");
  if (data && data->IsObject()) {
    PlayerInfo* player = PlayerInfo::instance(true);
    if (const rapidjson::Value* todo = jsonObjectMember(*data, "TODO")) RedPointInfo::instance(true)->httpInfo(*todo);
    const int rank = intMember(*data, "PP");
    if (rank != player->getMilitaryRank()) player->setMilitaryRank(rank);
    player->setGrowUpLv(intMember(*data, "LV"));
    player->setExp(intMember(*data, "LVEXP"));
    player->setClearanceCampaign(intMember(*data, "PVE"));
    if (const rapidjson::Value* socket = jsonObjectMember(*data, "Socket")) {
      const std::string host = JsonSafeGetUtil<std::string>::get(*socket, "host");
      // The host may carry a port of its own, which is cut off: "hall:7000" becomes "hall".
      // Without a colon find() returns npos and substr() keeps the whole text. The port that
      // counts is the separate member.
      player->setSocketHost(host.substr(0, host.find(':')));
      player->setSocketPort(intMember(*socket, "port"));
    }
    if (data->HasMember("SPK")) {
      player->setSPK(JsonSafeGetUtil<std::string>::get(*data, "SPK"));
      // Comes after the host, port and SPK are stored, so whatever the reconnect reads is already
      // the new value.
      controller().reconnectHallSocketSoon();
    }
    if (data->HasMember("GPK")) {
      const std::string token = JsonSafeGetUtil<std::string>::get(*data, "GPK");
      // The same token may come again, since this reply is requested on every return to the
      // foreground; only a changed one causes another login.
      if (token != player->getMsgServerToken()) {
        player->setMsgServerToken(token);
        controller().loginCommunicationStation();
      }
    }
    // Sets the clock that countTime then moves forward, so any drift since the last reply ends
    // here.
    SettingInfo::instance(true)->setServerTime(static_cast<double>(intMember(*data, "Time")));
    if (const rapidjson::Value* box = jsonObjectMember(*data, "BBOX")) {
      player->setBattleBoxLimit(intMember(*box, "MCL"));
      player->setBattleBoxOpenSum(static_cast<int16_t>(intMember(*box, "UCL")));
      player->setBattleBoxCanOpenSum(static_cast<int16_t>(intMember(*box, "NCL")));
      // Sent once all three box values are stored, so a listener that reads them back sees one
      // consistent set.
      announce(kBattleBoxAwardEvent);
    }
    player->setAwardCoinLimit(intMember(*data, "BRN"));
    // The destructor compares this time with the server clock to decide whether the limits start
    // over.
    player->setAwardCoinLimitTime(intMember(*data, "BRNT"));
    player->setAwardExpLimit(intMember(*data, "BRE"));
    HallSceneLinks& links = HallSceneLinks::current();
    if (const rapidjson::Value* design = jsonObjectMember(*data, "DRW")) {
      links.setDrawDesinginginfo(intMember(*design, "ID"), intMember(*design, "TM"));
    }
    ControllerLinks::current().setNovice(0);
    const auto missions = data->FindMember("MI");
    if (missions != data->MemberEnd() && missions->value.IsArray()) {
      for (const rapidjson::Value& mission : missions->value.GetArray()) {
        if (!mission.IsObject()) continue;
        // Status and code are read as text and converted. atoi gives 0 for empty or non-numeric
        // text, so such a mission is skipped; "ST" of "1" with "MC" of "12" asks for the guide of
        // code 12.
        if (std::atoi(JsonSafeGetUtil<std::string>::get(mission, "ST").c_str()) != 1) continue;
        const int code = std::atoi(JsonSafeGetUtil<std::string>::get(mission, "MC").c_str());
        // A mission without a hall guide yields null and is not stored, so onExit passes only real
        // guides to remveGuide.
        if (GuideBase* guide = links.addHallGuide(code, this)) guides_.push_back(guide);
      }
    }
    // Last of the block, so listeners find the player's data already updated.
    announce(Model::kPlayerInfoEvent);
  }
  toGetBatttleInfo();
}

void HallScene::toGetBatttleInfo() {
  Model::RequestWithCallBack(
      this, kBattleInfoRequest, "{}", [this](const std::string& reply) { onGetBatttleInfo(reply); },
      Model::SYNC_RETRY);
}

// Without a data object there is nothing to rejoin, and the pending guide or the callback gets its
// turn. Otherwise "Battle" is looked at before "Match", and a reply holding both is handled as a
// battle.
void HallScene::onGetBatttleInfo(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = replyDataMember(reply, document, kTag, "battle information");
  HallSceneLinks& links = HallSceneLinks::current();
  if (!data || !data->IsObject()) {
    // The guide goes first; a callback waiting at the same time stays stored for a later reply.
    // The flag is cleared before the switch so the guide is started once.
    if (links.getFirstGuide()) {
      links.setFirstGuide(false);
      controller().switchCampaignScene(0);
    } else if (backToHallCallback_) {
      // Moved out and reset before the call, so it runs once and may itself store a new callback
      // without that being wiped. The explicit null is needed because a moved-from std::function
      // has no specified content.
      const std::function<void()> callback = std::move(backToHallCallback_);
      backToHallCallback_ = nullptr;
      callback();
    }
    return;
  }
  if (const rapidjson::Value* battle = jsonObjectMember(*data, "Battle")) {
    const int roomType = intMember(*battle, "roomType");
    if (roomType == kCompetitionRoomType) {
      // Only numbers go in, so the text needs no escaping: room 5, time 60 and server 2 give
      // {"RID":5,"CT":60,"SID":2}.
      const std::string body = "{\"RID\":" + std::to_string(intMember(*battle, "roomId")) +
                               ",\"CT\":" + std::to_string(intMember(*battle, "battleTime")) +
                               ",\"SID\":" + std::to_string(intMember(*battle, "serverId")) + "}";
      // A competition is not entered from here. The reply's content is ignored; its arrival only
      // lets onCompetitionInfo start a pending first guide.
      Model::RequestWithCallBack(
          this, kCompetitionInfoRequest, body, [this](const std::string&) { onCompetitionInfo(); }, Model::SYNC_RETRY);
      return;
    }
    // A repeated reply, for example after a return to the foreground, must not start a second
    // battle.
    if (battleEntered_) return;
    const std::string host = JsonSafeGetUtil<std::string>::get(*battle, "host");
    const int port = intMember(*battle, "port");
    const int mapId = intMember(*battle, "map");
    const bool fog = intMember(*battle, "fog") != 0;
    // A fighter goes straight back in, while a spectator is asked first.
    if (!JsonSafeGetUtil<bool>::get(*battle, "audience")) {
      enterBattle(host, port, mapId, fog, roomType);
      return;
    }
    _MsgData box;
    box.content = text("ContinueWatchTip");
    box.okText = text("HallBattleRoomsUI_watchingBtn");
    box.cancelText = text("common_cancelBtn");
    box.closable = false;
    // The flag is tested again because a game start may arrive while the box is open. The values
    // are captured by copy, as the reply document is gone by the time the button is pressed.
    box.okCallback = [this, host, port, mapId, fog, roomType] {
      if (!battleEntered_) enterBattle(host, port, mapId, fog, roomType);
    };
    // Declining tells the server that watching has ended; nothing depends on the answer.
    box.cancelCallback = [this] {
      Model::RequestWithCallBack(
          this, kStopWatchingRequest, std::string(), [](const std::string&) {}, Model::SYNC_RETRY);
    };
    PopUpViewManager::showMessage(box);
    return;
  }
  if (const rapidjson::Value* match = jsonObjectMember(*data, "Match")) {
    GameController& games = controller();
    // Address, server id and token are all stored before the connect call below, which takes none
    // of them as arguments.
    games.setMatchSocketHostAndPost(JsonSafeGetUtil<std::string>::get(*match, "host").c_str(), intMember(*match, "port"));
    PlayerInfo::instance(true)->setMatchServerId(intMember(*match, "id"));
    PlayerInfo::instance(true)->setMatchToken(JsonSafeGetUtil<std::string>::get(*match, "key"));
    toReconnectMatchServe(nullptr);
  }
}

// Does nothing unless a first guide is pending, and clears that flag before leaving for the
// campaign, as the battle-information reply does.
void HallScene::onCompetitionInfo() {
  HallSceneLinks& links = HallSceneLinks::current();
  if (!links.getFirstGuide()) return;
  links.setFirstGuide(false);
  controller().switchCampaignScene(0);
}

void HallScene::enterBattle(const std::string& host, int port, int mapId, bool fog, int roomType) {
  // Set for every start, the rejoin included, so a later start of this hall is ignored.
  battleEntered_ = true;
  HallSceneLinks& links = HallSceneLinks::current();
  // Only a rejoin can pick the training camp, through room type 31. recvGameStart passes 0 and so
  // gets the ordinary battle scene.
  const ControllerLinks::MadeBattle made = roomType == kTrainingCampRoomType
                                               ? links.createTrainingCampScene(host, port, mapId, fog)
                                               : links.createBattleScene(host, port, mapId, fog);
  if (!made.scene) {
    IV_LOGW(kTag, "the battle scene of map %d could not be made", mapId);
    return;
  }
  made.scene->enter();
}

// The event is not read, which lets onGetBatttleInfo call this with null. The heartbeat follows
// the connect call at once instead of waiting for a later tick.
void HallScene::toReconnectMatchServe(engine::CustomEvent*) {
  controller().toMatchSocketConnect(0.0f);
  controller().sendMatchHeatBeat();
}

void HallScene::toNetworkChange(engine::CustomEvent*) {
  // Listeners hear of the lost match link first. The club link is then stopped and its server
  // cleared before the join event goes out, so a rejoin does not meet the old connection.
  announce(kMatchDisconnectEvent);
  g_SocketClub.stop();
  g_SocketClub.clearServer();
  controller().toHallSocketConnect(0.0f);
  announce(kJoinClubEvent);
}

// --- Clock, effects, logs ---

void HallScene::countTime(float dt) {
  // Adds the time that really passed, not a fixed second, so a late tick loses nothing: 100 with a
  // dt of 1.25 becomes 101.25.
  SettingInfo* settings = SettingInfo::instance(true);
  settings->setServerTime(settings->getServerTime() + dt);
}

// Works in one direction: effects are switched off for a detected device, and otherwise the
// setting stays as it was.
void HallScene::measure() {
  if (ClientInfo::instance(true)->detectDevice()) SettingInfo::instance(true)->setEffectsOpen(false);
}

// Sends nothing, despite its name. With logging open it empties the two logs in memory and deletes
// outdated replay logs from the writable folder.
void HallScene::uploadLog() {
  if (!TimeLog::logOpen) return;
  TimeLog::tempLogVector.clear();
  TimeLog::tempLogVectorSys.clear();
  engine::FileUtils& files = engine::FileUtils::getInstance();
  const std::string folder = files.getWritablePath() + kReplayLogFolder;
  if (!files.isDirectoryExist(folder)) return;
  const int64_t now = TimeUtils::time();
  for (const engine::FileEntry& entry : files.listFiles(folder)) {
    if (entry.isDirectory || entry.name.find(kReplayLogMark) == std::string::npos) continue;
    const std::vector<std::string> pieces = StrUtils::split(entry.name, "_");
    // The third piece holds the creation time, so shorter names are left alone.
    // "replaylog_7_1000.txt" splits into "replaylog", "7" and "1000.txt", and strtoll stops at the
    // dot and gives 1000.
    if (pieces.size() < 3) continue;
    const int64_t made = std::strtoll(pieces[2].c_str(), nullptr, 10);
    // A file of exactly 259200 seconds is kept, one second more and it goes. A third piece that
    // does not start with a number reads as 0 and therefore counts as old.
    if (now - made > kReplayLogKeepSeconds) files.removeFile(folder + entry.name);
  }
}

void HallScene::testSendLog(engine::CustomEvent* event) {
  // The cast is unchecked, so whoever sends the timeout event must attach a _TimeOutInfo or
  // nothing.
  const auto* slow = event ? static_cast<const _TimeOutInfo*>(event->getUserData()) : nullptr;
  if (!slow) return;
  std::string error = slow->errorText;
  if (error.empty()) {
    // The text needs at most 53 characters even with the longest int and 64-bit values, so 96
    // bytes hold it.
    char line[96];
    std::snprintf(line, sizeof line, "Protocol:(%d) use time(%lld)", slow->msgId,
                  static_cast<long long>(slow->endTime - slow->startTime));
    error = line;
  }
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("StartTime");
  // Both times are divided by 1000 with the fraction dropped, while the text above keeps the full
  // difference: 1000 and 6500 are reported as 1 and 6, with "use time(5500)".
  writer.Uint(static_cast<uint32_t>(slow->startTime / 1000));
  writer.Key("EndTime");
  writer.Uint(static_cast<uint32_t>(slow->endTime / 1000));
  writer.Key("ErrorContent");
  writer.String(error.c_str(), static_cast<rapidjson::SizeType>(error.size()));
  // The whole 64-bit id: a 32-bit cut would name another player.
  writer.Key("PlayerId");
  writer.Int64(PlayerInfo::instance(true)->getPlayerId());
  writer.EndObject();
  Model::RequestWithCallBack(this, kSlowRequestReport, body.GetString(), [](const std::string&) {}, Model::SYNC_NONE);
}

// --- Match replies ---

void HallScene::recvLoginInRoom(void* msg, unsigned len) {
  ShellReplies::RoomUpdate room;
  // A message the reader refuses changes nothing on screen. It is logged with its length, except
  // for a null one, which is dropped quietly.
  if (!ShellReplies::readRoomUpdate(msg, len, room)) {
    if (msg) IV_LOGW(kTag, "room update of %u bytes; %u expected", len, ShellReplies::kRoomUpdateFixedSize);
    return;
  }
  HallSceneLinks& links = HallSceneLinks::current();
  int lobbyView = 0;
  // A custom room has its own screen and is finished here. The other known classes only choose the
  // lobby view, and an unknown class is ignored.
  switch (room.roomClass) {
    case kCustomRoomClass:
      links.showRoomInformation(room);
      return;
    case kTeamMatchClass:
      lobbyView = kTeamMatchView;
      break;
    case kCompetitionClass:
    case kCompetitionClass2:
      lobbyView = kCompetitionView;
      break;
    default:
      return;
  }
  // State 4 gives 0, state 12 gives 1 and every other state -1, which asks the lobby for no data
  // call.
  const int fill = room.state == kRoomFilledState ? 0 : room.state == kRankMatchingState ? 1 : -1;
  links.showMatchLobby(lobbyView, room, fill);
  // The float window reads the matching times at 57 and 61: only a message
  // that holds them goes on with the event, which carries no length.
  if (room.state == kRankMatchingState && len >= MatchMessages::kRoomStateHeader) {
    // Listeners get the raw message, not the unpacked room, and must read it at the fixed offsets.
    announce(kRankMatchingInfoEvent, msg);
  }
}

void HallScene::recvMatchSelectList(void* msg, unsigned len) {
  ShellReplies::SelectList list;
  if (!ShellReplies::readSelectList(msg, len, list)) {
    if (msg) IV_LOGW(kTag, "selection list of %u bytes; %u expected", len, ShellReplies::kSelectListSize);
    return;
  }
  // Done only once the list has been read, so a refused message leaves the matching overlay in
  // place.
  toRemoveHallDriftMatchingUI(nullptr);
  using List = ResMatchSelectList;
  std::vector<List::MatchPlayer> used;
  // Points into list.players and not into `used`, whose elements may move when push_back grows it.
  const List::MatchPlayer* self = nullptr;
  const int64_t selfId = PlayerInfo::instance(true)->getPlayerId();
  for (const List::MatchPlayer& player : list.players) {
    if (!player.isUsed()) continue;
    used.push_back(player);
    if (!self && player.playerId == selfId) self = &player;
  }
  HallSceneLinks& links = HallSceneLinks::current();
  // Someone who is not in the list is a spectator and sees the used slots of all teams. A player
  // gets only the slots of the same team, the own one included.
  if (!self) {
    announce(kCloseFilterDropListEvent);
    links.showSelectionWatch(used, list.value);
  } else {
    std::vector<List::MatchPlayer> teammates;
    for (const List::MatchPlayer& player : used) {
      if (player.team == self->team) teammates.push_back(player);
    }
    std::vector<List::SkillInfo> skills;
    for (const List::SkillInfo& skill : list.skills) {
      // Id 0 marks an empty skill slot.
      if (skill.skillId != 0) skills.push_back(skill);
    }
    announce(kCloseFilterDropListEvent);
    links.showSelection(teammates, skills, list.units, list.value);
  }
  // Built from every used slot, for spectators and players alike, since the loading rows show both
  // sides. The slots object picks the row by team, and the loop fills it in place.
  LoadingRowSlots slots;
  for (const List::MatchPlayer& player : used) {
    const bool teamOne = player.team == 1;
    ControllerLinks::LoadingRow& row = slots.next(teamOne);
    row.playerId = player.playerId;
    row.photo = player.head;
    // The remainder keeps the sign of the colour.
    row.color = player.color % kLoadingColours;
    row.nickname = player.nickname;
    row.skillId = player.skillId;
    row.teamOne = teamOne;
  }
  ControllerLinks::current().setLoadingRows(slots.rows());
}

void HallScene::recvGameStart(void* msg, unsigned len) {
  ShellReplies::GameStart start;
  if (!ShellReplies::readGameStart(msg, len, start)) {
    if (msg) IV_LOGW(kTag, "game start of %u bytes; %u expected", len, ShellReplies::kGameStartSize);
    return;
  }
  if (start.result == kGameStarts) {
    // A second start message, or one after a rejoin, is dropped without a box or a log line.
    if (!battleEntered_) enterBattle(start.host, start.port, start.mapId, start.fog, 0);
    return;
  }
  // Every other result is a refusal: the match link is closed first, then a box shows the number.
  controller().closeMatchSocket(false);
  _MsgData box;
  box.content = "创建战斗失败, 错误提示: " + std::to_string(start.result);
  box.okText = kBackToHallText;
  box.closable = false;
  // The box can't be dismissed and does not close itself on OK, so the only way on is the
  // callback, which clears the reconnect flag before returning to the hall's main screen.
  box.closeOnOk = false;
  box.okCallback = [] {
    PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagNone);
    GameController::goBackToHallMainUI();
  };
  PopUpViewManager::showMessage(box);
}

// --- Overlays ---

void HallScene::toShowHallDriftMatchingUI(engine::CustomEvent* event) {
  // The sender must attach a DriftMatchingInfo; without one the current overlay stays untouched.
  const auto* info = event ? static_cast<const DriftMatchingInfo*>(event->getUserData()) : nullptr;
  if (!info) return;
  // The old overlay goes before the new one is made, so at most one carries this tag, and none is
  // left if making it fails.
  floatLayer_->removeChildByTag(kDriftMatchingTag);
  BaseView* overlay = HallSceneLinks::current().makeDriftMatching(
      static_cast<int16_t>(info->count), static_cast<int16_t>(info->total), info->title, info->label);
  if (!overlay) return;
  overlay->setTag(kDriftMatchingTag);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The height is subtracted so the overlay sits at the top edge: 640 minus 100 gives a y of 540.
  overlay->setPosition(kDriftMatchingX, window.height - overlay->getContentSize().height);
  floatLayer_->addChild(overlay);
}

void HallScene::toRemoveHallDriftMatchingUI(engine::CustomEvent*) { floatLayer_->removeChildByTag(kDriftMatchingTag); }

void HallScene::toShowMatchingFloatingWindowUI(engine::CustomEvent* event) {
  floatLayer_->removeChildByTag(kMatchingFloatTag);
  const auto* owner = event ? static_cast<const char*>(event->getUserData()) : nullptr;
  // The owner's id arrives as decimal text. Unlike the drift overlay, a missing event or text does
  // not stop the window; it is made with owner 0.
  const int64_t ownerId = owner ? std::strtoll(owner, nullptr, 10) : 0;
  BaseView* window = HallSceneLinks::current().makeMatchingFloatingWindow(
      ownerId, PlayerInfo::instance(true)->getSelectedRoomType());
  if (!window) return;
  window->setTag(kMatchingFloatTag);
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  const engine::Size size = window->getContentSize();
  // Centred across the top: a 200 by 80 window on a 1136 by 640 screen lands at 468, 560.
  window->setPosition(screen.width / 2 - size.width / 2, screen.height - size.height);
  floatLayer_->addChild(window);
}

void HallScene::toRemoveMatchingFloatingWindowUI(engine::CustomEvent*) {
  floatLayer_->removeChildByTag(kMatchingFloatTag);
}
