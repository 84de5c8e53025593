/*
 * Switches scenes, keeps the hall and match server links alive, and turns server replies into
 * screens and battles. The hall link delivers the address of the match server, and the status in
 * the match server's login answer decides which screen opens. Each link connects, logs in and then
 * runs two timers, one sending heartbeats and one watching for silence. A lost link is started
 * again a limited number of times before a box asks the player. Timers, socket callbacks and event
 * listeners are bound to the controller and end with it.
 */
#include "app/GameController.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <iterator>

#include "app/HallScene.h"
#include "app/LaunchScene.h"
#include "app/LoadingRowSlots.h"
#include "app/LoadingScene.h"
#include "app/SdkLaunchScene.h"
#include "app/ShellNotices.h"
#include "app/ShellReplies.h"
#include "app/VideoScene.h"
#include "app/AppDelegate.h"
#include "app/ControllerLinks.h"
#include "app/ReplyData.h"
#include "Common/component/MessageTip.h"
#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/viewCorrelation/ScreenHost.h"
#include "engine/base/Scheduler.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "foundation/TimeUtils.h"
#include "info/ClientInfo.h"
#include "info/MatchMessages.h"
#include "network/ProtocolRequest.h"
#include "network/UpdateResManager.h"
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "foundation/JsonSafeGetUtil.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "network/NetManager.h"

namespace {

constexpr const char* kTag = "GameController";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void announce(const char* event) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
}

std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Callers pass temporaries that are gone after the statement, so `send` must be finished with the
// bytes when it returns.
void sendBytes(NetManager& connection, const std::vector<uint8_t>& bytes) {
  connection.send(reinterpret_cast<const ProtocolRequest*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

// The "data" object of a server reply, or null.
const rapidjson::Value* replyData(const std::string& reply, rapidjson::Document& document, const char* what) {
  // The result points into `document`, so the caller keeps that document alive while reading it. A
  // "data" member that is not an object counts as absent, which lets callers look up members
  // without checking the type again.
  const rapidjson::Value* data = replyDataMember(reply, document, kTag, what);
  return data && data->IsObject() ? data : nullptr;
}

}  // namespace

GameController::GameController() {
  // These message handlers are registered once for the controller's whole life. The connected and
  // disconnected callbacks are set later, by `toHallSocketConnect` and `toMatchSocketConnect`.
  g_SocketHall.addCallback(ShellReplies::kHallLoginResult, this, &GameController::revLoginServer);
  g_SocketHall.addCallback(ShellReplies::kHallHeartbeatAnswer, this, &GameController::recvChatHeart);
  g_SocketHall.addCallback(ShellReplies::kMatchAddressReply, this, &GameController::revMacthData);
  g_SocketHall.addCallback(ShellReplies::kTeamMatchAddressReply, this, &GameController::revCreateTeamData);
  g_SocketMatch.addCallback(ShellReplies::kMatchLoginResult, this, &GameController::recvMatchLoginIn);
  g_SocketMatch.addCallback(ShellReplies::kMatchHeartbeatAnswer, this, &GameController::recvMatchHeart);
  g_SocketMatch.addCallback(ShellReplies::kReadyList, this, &GameController::recvReadyList);
  g_SocketMatch.addCallback(ShellReplies::kMatchCancelled, this, &GameController::recvCancelMatch);
  g_SocketMatch.addCallback(ShellReplies::kReadyFail, this, &GameController::recvReadyFail);
  g_SocketMatch.addCallback(ShellReplies::kMatchError, this, &GameController::recvMatchException);
  // Removing a player and adding a robot are answered by pushes of other ids.
  g_SocketMatch.setUntimedRequests(
      {std::begin(MatchMessages::kAnsweredByPush), std::end(MatchMessages::kAnsweredByPush)});
  listeners_.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      AppDelegate::kEnterForegroundEvent, [this](engine::CustomEvent* event) { enterForeground(event); }, this));
}

GameController::~GameController() {
  // Everything registered here, by callback, timer or listener, holds `this` and would otherwise
  // call into a destroyed controller.
  for (NetManager* connection : {&g_SocketHall, &g_SocketMatch}) {
    connection->removeCallback(this);
    connection->setConnectedCallback(nullptr);
    connection->setDisconnectedCallback(nullptr);
  }
  scheduler()->unscheduleAllForTarget(this);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForOwner(this);
  listeners_.clear();
}

// Enters the scene of `type` and returns it. Null does not always mean failure: the replay viewer
// is entered and still answers null. `sceneType_` changes only once a scene has been made, so a
// refused or failed switch leaves it as it was.
SceneBase* GameController::switchScene(int type, int from) {
  SceneBase* scene = nullptr;
  switch (type) {
    case SceneType_SdkLaunch:
      // Null also when the SDK launch screen is closed: it handed over to the
      // launch scene while it was being made.
      scene = SdkLaunchScene::createScene();
      if (!scene) return nullptr;
      break;
    case SceneType_Launch:
      scene = LaunchScene::createScene();
      break;
    case SceneType_Hall: {
      // A refused switch changes nothing: a replay keeps the id it borrowed.
      if (currentHall_) return nullptr;
      engine::Scene* running = engine::Director::getInstance()->getRunningScene();
      // `from` matters here alone: with SceneType_None a new hall may replace a running HallScene,
      // provided `currentHall_` has been cleared first.
      if (from != SceneType_None && dynamic_cast<HallScene*>(running)) return nullptr;
      // Whatever road leads back to the hall, a replay's borrowed player id
      // ends here, before the hall's set-up reads the player.
      VideoScene::restorePlayerId();
      HallScene* hall = HallScene::create();
      if (!hall) return nullptr;
      // Set before `enter`, so a second switch to the hall made while this one is entering is
      // refused.
      currentHall_ = hall;
      scene = hall;
      break;
    }
    case SceneType_Loading:
      scene = LoadingScene::create();
      break;
    case SceneType_Video: {
      // The replay-log viewer is entered; the switch answers no scene.
      VideoScene* viewer = VideoScene::create();
      if (!viewer) {
        IV_LOGW(kTag, "the scene of type %d could not be made", type);
        return nullptr;
      }
      sceneType_ = type;
      viewer->enter();
      return nullptr;
    }
    default:
      return nullptr;
  }
  if (!scene) {
    IV_LOGW(kTag, "the scene of type %d could not be made", type);
    return nullptr;
  }
  sceneType_ = type;
  scene->enter();
  return scene;
}

void GameController::clearHallScene(HallScene* hall) {
  // The comparison protects a newer hall: when scene B has already taken over, a late call from
  // scene A must not clear the pointer to B.
  if (currentHall_ == hall) currentHall_ = nullptr;
}

void GameController::clearBattleScene(BattleScene* battle) {
  // As for the hall, only the battle that is still the current one clears the pointer.
  if (currentBattle_ == battle) currentBattle_ = nullptr;
}

// --- Hall link ---

void GameController::setHallSocketHostAndPost(const char* host, int port) {
  g_SocketHall.setServer(host ? host : "", static_cast<unsigned short>(port));
}

void GameController::toHallSocketConnect(float) {
  // `reconnectHallSocketSoon` schedules this as a repeating timer, so it takes itself off first
  // and runs once. A direct call also cancels a pending one this way.
  scheduler()->unschedule(&GameController::toHallSocketConnect, this);
  // Both callbacks are in place before `start`, so the outcome of the attempt cannot slip past
  // them.
  g_SocketHall.setConnectedCallback([this] { onHallSocketConnected(); });
  g_SocketHall.setDisconnectedCallback([this] { onHallSocketDisconnected(); });
  PlayerInfo* player = PlayerInfo::instance(true);
  setHallSocketHostAndPost(player->getSocketHost().c_str(), player->getSocketPort());
  g_SocketHall.start();
}

void GameController::onHallSocketConnected() {
  // Clearing the count lets the next drop schedule its reconnect ticks again.
  hallDisconnects_ = 0;
  // A connection alone does not forgive earlier protocol errors. Their count is cleared only after
  // the link has held for `kCalmLinkSeconds`; a drop before that cancels the timer, so the
  // back-off keeps growing.
  if (hallProtocolErrors_ > 0) {
    scheduler()->unschedule(&GameController::hallLinkCalm, this);
    scheduler()->schedule(&GameController::hallLinkCalm, this, kCalmLinkSeconds, 0, 0.0f, false);
  }
  toLoginHallSocket();
  awaitHallLoginAnswer();
}

void GameController::awaitHallLoginAnswer() {
  // Scheduling a live timer again would keep its time: the wait starts over.
  scheduler()->unschedule(&GameController::hallLoginUnanswered, this);
  scheduler()->schedule(&GameController::hallLoginUnanswered, this, static_cast<float>(kSilenceSeconds), 0, 0.0f,
                        false);
}

bool GameController::getHallLoginAwaited() const {
  // The timer itself is the state: a login is awaited exactly as long as the timer is scheduled.
  return scheduler()->isScheduled(&GameController::hallLoginUnanswered, this);
}

void GameController::hallLoginUnanswered(float) {
  // The heartbeat's silence check starts with an answered login only, so a
  // server that takes the link and never answers its login would leave the
  // player without a hall link for good: the link counts as dropped, and the
  // drop's reconnect ticks (and in the end their box) follow.
  IV_LOGW(kTag, "hall link: the login has had no answer for %d s; the link counts as dropped", kSilenceSeconds);
  g_SocketHall.stop();
  // The drop handler is called directly, so the reconnect does not depend on `stop` reporting the
  // drop.
  onHallSocketDisconnected();
}

void GameController::toLoginHallSocket() {
  sendBytes(g_SocketHall, ShellReplies::hallLogin(PlayerInfo::instance(true)->getSPK()));
}

void GameController::revLoginServer(void* msg, unsigned len) {
  int32_t result = 0;
  // An unreadable answer leaves the login timer running, so it ends up treated like no answer at
  // all.
  if (!ShellReplies::readHallLoginResult(msg, len, result)) return;
  scheduler()->unschedule(&GameController::hallLoginUnanswered, this);
  // Result 2 is the refusal: the login state is reset and no heartbeat starts. Any other result
  // counts as accepted.
  if (result == 2) {
    MessageTip::addShowErrorTip(text("login_server_error").c_str(), 1, 2.0f);
    ShellNotices::current().setLoginState(kLogoutLoginState);
    return;
  }
  // An accepted login ends the run of failed reconnects, so the box comes
  // only after 120 ticks in a row without a login.
  hallReconnectAttempts_ = 0;
  // The login counts as a sign of life, which gives the silence check a starting point before the
  // first heartbeat answer.
  lastHallHeartbeat_ = TimeUtils::time();
  startHeatBeat();
  announce(kHallConnectedEvent);
}

void GameController::recvChatHeart(void*, unsigned) {
  // The round trip is measured from the latest heartbeat sent: sent at 10000 ms and answered at
  // 10085 ms gives 85.
  ClientInfo::instance(true)->setRTT(static_cast<int32_t>(TimeUtils::millsecond() - hallHeartbeatSentMs_));
  lastHallHeartbeat_ = TimeUtils::time();
  hallHeartbeatAwaited_ = false;
}

void GameController::startHeatBeat() {
  // Stopping first starts both timers over, so their intervals run from this login. The first
  // heartbeat then goes out at once instead of an interval later.
  stopHeatBeat();
  sendHeatBeat();
  scheduler()->schedule(&GameController::sendHeatBeat, this, kHeartbeatInterval, false);
  scheduler()->schedule(&GameController::checkChatHeatBeat, this, kHeartbeatInterval, false);
}

void GameController::stopHeatBeat() {
  scheduler()->unschedule(&GameController::sendHeatBeat, this);
  scheduler()->unschedule(&GameController::checkChatHeatBeat, this);
  hallHeartbeatAwaited_ = false;
}

void GameController::sendHeatBeat(float) {
  hallHeartbeatSentMs_ = TimeUtils::millsecond();
  hallHeartbeatAwaited_ = true;
  sendBytes(g_SocketHall, ShellReplies::idOnly(ShellReplies::kHallHeartbeat));
}

void GameController::checkChatHeatBeat(float) {
  // Zero (link closed) and -1 (back from the background) mean there is no moment to measure from.
  // The check then rests until a login or a heartbeat answer sets a time.
  if (lastHallHeartbeat_ <= 0) return;
  if (static_cast<float>(TimeUtils::time() - lastHallHeartbeat_) > static_cast<float>(kSilenceSeconds)) {
    IV_LOGI(kTag, "hall link: no heartbeat answer for %d s; connecting again",
            static_cast<int>(TimeUtils::time() - lastHallHeartbeat_));
    // The timers stay off while the link reconnects; the next accepted login starts them again
    // through `startHeatBeat`.
    stopHeatBeat();
    g_SocketHall.reconnect();
  }
}

// Handles a dropped hall link on one of two roads. A protocol error waits through a back-off that
// grows with each error in a row, while any other drop gets ticks at a fixed interval. Each road
// has its own counter and its own limit before the box.
void GameController::onHallSocketDisconnected() {
  stopHeatBeat();
  scheduler()->unschedule(&GameController::hallLoginUnanswered, this);
  scheduler()->unschedule(&GameController::hallLinkCalm, this);
  if (g_SocketHall.lostToProtocolError()) {
    // The ticks of an earlier drop would connect before the back-off ends.
    scheduler()->unschedule(&GameController::timeCount, this);
    scheduler()->unschedule(&GameController::protocolErrorTick, this);
    hallProtocolErrors_ = static_cast<int16_t>(hallProtocolErrors_ + 1);
    // The wait doubles with each error in a row: the third error runs the loop twice and waits
    // four times `kFirstProtocolBackoff`.
    float backoff = kFirstProtocolBackoff;
    for (int error = 1; error < hallProtocolErrors_; ++error) backoff *= 2.0f;
    // Errors between the first and the limit are not logged, so a failing server does not fill the
    // log.
    if (hallProtocolErrors_ == 1 || hallProtocolErrors_ >= kProtocolErrorsBeforeBox) {
      IV_LOGW(kTag, "hall link: protocol error %d of %d in a row; %s after %.0f s", hallProtocolErrors_,
              kProtocolErrorsBeforeBox,
              hallProtocolErrors_ >= kProtocolErrorsBeforeBox ? "the box comes" : "connecting again", backoff);
    }
    scheduler()->schedule(&GameController::protocolErrorTick, this, backoff, 0, 0.0f, false);
    return;
  }
  hallDisconnects_ = static_cast<int16_t>(hallDisconnects_ + 1);
  // Further drops are counted but schedule nothing while ticks are pending; `timeCount` sets the
  // counter back to 0. A repeat count of 1 means two ticks, where the 0 of the one-shot timers
  // means one.
  if (hallDisconnects_ <= 1) {
    scheduler()->schedule(&GameController::timeCount, this, kReconnectTickInterval, 1, 0.0f, false);
  }
}

void GameController::timeCount(float) {
  // With the counter back at 0, a drop of the attempt started below can schedule ticks again.
  hallDisconnects_ = 0;
  hallReconnectAttempts_ = static_cast<int16_t>(hallReconnectAttempts_ + 1);
  // The attempts add up across drops, because only an accepted login or `showSystemTip` clears
  // them. The tick that reaches the limit shows the box instead of connecting.
  if (hallReconnectAttempts_ >= kTicksBeforeBox) {
    showSystemTip();
  } else {
    g_SocketHall.start();
  }
}

void GameController::protocolErrorTick(float) {
  hallDisconnects_ = 0;
  // The count was raised when the link dropped, so this tick only reads it. The box therefore
  // appears after the last back-off has run out, not at the moment of the error.
  if (hallProtocolErrors_ >= kProtocolErrorsBeforeBox) {
    showSystemTip();
  } else {
    g_SocketHall.start();
  }
}

void GameController::hallLinkCalm(float) { hallProtocolErrors_ = 0; }

bool GameController::battleRuns() {
  const ScreenHost* host = ScreenHost::running();
  return host && host->isBattleHost();
}

void GameController::showSystemTip() {
  // Both counters are cleared before the battle check, so a new round counts from zero even when a
  // battle keeps the box from showing.
  hallReconnectAttempts_ = 0;
  hallProtocolErrors_ = 0;
  if (battleRuns()) return;
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = text("common_networkError");
  box.okText = text("common_reLoginGame");
  box.cancelText = text("common_reconnect");
  box.closable = false;
  box.okCallback = [this] {
    matchBox_.reset();
    UpdateResManager::instance(true)->restartGame();
  };
  box.cancelCallback = [this] {
    matchBox_.reset();
    // The player's choice to reconnect starts at once, and a failure of that attempt schedules
    // ticks as a first drop does.
    hallDisconnects_ = 0;
    g_SocketHall.start();
  };
  PopUpViewManager::showSystemMessage(box);
}

void GameController::closeHallSocket() {
  // Reconnect ticks and a protocol back-off that are already scheduled keep running;
  // `reconnectHallSocketSoon` relies on this when it looks for a back-off after closing.
  g_SocketHall.stop();
  stopHeatBeat();
  scheduler()->unschedule(&GameController::hallLoginUnanswered, this);
  // Zero keeps the silence check quiet until the next login.
  lastHallHeartbeat_ = 0;
}

void GameController::enterForeground(engine::CustomEvent*) {
  hallDisconnects_ = 0;
  matchDisconnects_ = 0;
  // Without this, the first check after a long absence would take the whole time away for silence
  // and drop a link that may still work.
  lastHallHeartbeat_ = -1;
  lastMatchHeartbeat_ = -1;
  // As the silence checks, a login's wait counts no time spent away: it
  // starts over.
  if (scheduler()->isScheduled(&GameController::hallLoginUnanswered, this)) awaitHallLoginAnswer();
}

void GameController::reLoginHallSocket(bool loginStation) {
  Model::RequestWithCallBack(
      nullptr, kRenewLoginRequest, std::string(),
      [loginStation](const std::string& reply) {
        GameController::instance(false)->onRenewedLogin(reply, loginStation);
      },
      Model::SYNC_RETRY);
}

void GameController::onRenewedLogin(const std::string& reply, bool loginStation) {
  rapidjson::Document document;
  const rapidjson::Value* answer = replyData(reply, document, "renewed login");
  if (!answer) return;
  PlayerInfo* player = PlayerInfo::instance(true);

  // The address is stored before the key is handled, because the reconnect started by a new "SPK"
  // reads host and port from PlayerInfo.
  const auto socket = answer->FindMember("Socket");
  if (socket != answer->MemberEnd() && socket->value.IsObject()) {
    std::string host = JsonSafeGetUtil<std::string>::get(socket->value, "host");
    // Cuts off a port written into the host: "name:9000" becomes "name". Without a colon `find`
    // gives npos and the whole string stays.
    host = host.substr(0, host.find(':'));
    player->setSocketHost(host);
    player->setSocketPort(JsonSafeGetUtil<int>::get(socket->value, "port"));
  }
  if (answer->HasMember("SPK")) {
    player->setSPK(JsonSafeGetUtil<std::string>::get(*answer, "SPK"));
    reconnectHallSocketSoon();
  }
  if (answer->HasMember("GPK")) {
    const std::string token = JsonSafeGetUtil<std::string>::get(*answer, "GPK");
    // An unchanged token triggers nothing. A changed one is stored in any case, but the message
    // server is logged into only when the caller asked for it.
    if (token != player->getMsgServerToken()) {
      player->setMsgServerToken(token);
      if (loginStation) loginCommunicationStation();
    }
  }
}

void GameController::reconnectHallSocketSoon() {
  // The old link is closed right away, so nothing more is sent on it while the new connection
  // waits for its delay or for a running back-off.
  closeHallSocket();
  if (scheduler()->isScheduled(&GameController::protocolErrorTick, this)) {
    // A protocol error's back-off is running: the renewal does not cut it
    // short. Its end connects, to the renewed address, and logs in with the
    // new key.
    const PlayerInfo* player = PlayerInfo::instance(true);
    setHallSocketHostAndPost(player->getSocketHost().c_str(), player->getSocketPort());
    return;
  }
  scheduler()->schedule(&GameController::toHallSocketConnect, this, kRenewedConnectDelay, false);
}

void GameController::loginCommunicationStation() {
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  writer.StartObject();
  writer.Key("GPK");
  const std::string token = PlayerInfo::instance(true)->getMsgServerToken();
  // The writer escapes the token, so quotes or backslashes in it cannot break the JSON body. The
  // length is passed along, so a zero byte would not cut the token short.
  writer.String(token.c_str(), static_cast<rapidjson::SizeType>(token.size()));
  writer.EndObject();
  Model::RequestMsgServerWithCallBack(
      nullptr, kMessageServerLogin, body.GetString(),
      [](const std::string& reply) { GameController::instance(false)->onMessageServerLogin(reply); },
      Model::SYNC_QUIET_TIMEOUT | Model::SYNC_RETRY_ONCE);
}

void GameController::onMessageServerLogin(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* answer = replyData(reply, document, "message-server login");
  if (!answer) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  // This "SPK" goes into `setGPKey`, not `setSPK`: the latter holds the key of the hall login and
  // must keep its value here.
  player->setGPKey(JsonSafeGetUtil<std::string>::get(*answer, "SPK"));
  player->setCbId(JsonSafeGetUtil<int>::get(*answer, "CID"));
  player->setCbIdJ(JsonSafeGetUtil<int>::get(*answer, "CJ"));
  const rapidjson::Value* club = nullptr;
  const auto clubMember = answer->FindMember("Socket_Club");
  // When the reply has no "Socket_Club" object, the id, host and port are overwritten with 0 and
  // empty values, so no earlier alliance's address remains.
  if (clubMember != answer->MemberEnd() && clubMember->value.IsObject()) club = &clubMember->value;
  player->setClubSocketId(club ? JsonSafeGetUtil<int>::get(*club, "id") : 0);
  player->setClubSocketHost(club ? JsonSafeGetUtil<std::string>::get(*club, "host") : std::string());
  player->setClubSocketPort(club ? JsonSafeGetUtil<int>::get(*club, "port") : 0);
  player->setSPK_Club(JsonSafeGetUtil<std::string>::get(*answer, "SPK_Club"));
  const rapidjson::Value* trade = nullptr;
  const auto tradeMember = answer->FindMember("Club_Trade");
  if (tradeMember != answer->MemberEnd() && tradeMember->value.IsObject()) trade = &tradeMember->value;
  const auto tradeValue = [trade](const char* name) { return trade ? JsonSafeGetUtil<int>::get(*trade, name) : 0; };
  // What is left is the limit minus the trades already made: 10 allowed and 3 used gives 7.
  // Without "Club_Trade" each value is 0.
  player->setClubExchangeCount(tradeValue("TradeNumMax") - tradeValue("TradeNum"));
  player->setClubExchangeTime(tradeValue("EndTime"));
  player->setClubExchangeMaxCount(tradeValue("TradeNumMax"));
  player->setClubExchangeCountLimitTime(tradeValue("TradeNumTime"));
  // Comes last, because the alliance chat connects only when the alliance data filled in above is
  // complete.
  ControllerLinks::current().initChatClub();
}

// --- Match link ---

namespace {

constexpr int kTeamMatchView = 47;
constexpr int kPersonalMatchView = 42;
constexpr int kBattleRoomsView = 38;
constexpr int kSingleBattleView = 67;
constexpr int kSoldiersGroupView = 13;
constexpr int kPrepareView = 12;
constexpr int kCompetitionView = 85;
constexpr int kFailRoomTypeWithLongText = 301;

bool viewShown(int viewId) { return PopUpViewManager::instance(true)->getViewById(viewId) != nullptr; }

void setReconnectFlag(int flag) { PlayerInfo::instance(true)->setReconnectFlag(static_cast<PlayerInfo::ReconnectFlag>(flag)); }

}  // namespace

void GameController::openUnlessShown(int viewId) {
  // Makes the check that `openScreen` leaves to its caller. A login answer that arrives again
  // after a reconnect thus does not stack a second copy of a screen that is already open.
  if (!viewShown(viewId)) ControllerLinks::current().openScreen(viewId);
}

void GameController::getMatchSocketData(int roomType) {
  matchRoomType_ = roomType;
  // The request travels over the hall link, so that link must be up. Its answer comes back through
  // `revMacthData`; the team variant below is answered through `revCreateTeamData`, and both end
  // in `onMatchAddress`.
  sendBytes(g_SocketHall, ShellReplies::matchAddress(ShellReplies::kMatchAddress, static_cast<int16_t>(roomType)));
}

void GameController::getCreatTeamMatchSocketData(int roomType) {
  matchRoomType_ = roomType;
  sendBytes(g_SocketHall, ShellReplies::matchAddress(ShellReplies::kTeamMatchAddress, static_cast<int16_t>(roomType)));
}

bool GameController::setMatchSocketHostAndPost(const char* host, int port) {
  return g_SocketMatch.setServer(host ? host : "", static_cast<unsigned short>(port));
}

void GameController::revMacthData(void* msg, unsigned len) { onMatchAddress(msg, len); }

void GameController::revCreateTeamData(void* msg, unsigned len) { onMatchAddress(msg, len); }

void GameController::onMatchAddress(void* msg, unsigned len) {
  ShellReplies::MatchAddress address;
  if (!ShellReplies::readMatchAddress(msg, len, address)) return;
  if (address.status == 1) {
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setMatchServerId(address.matchServerId);
    player->setMatchToken(address.token);
    // When the setter answers true, the present link is closed first, which clears
    // `matchConnecting_` and makes the next line open a new one. Otherwise a link in use stays and
    // merely logs in again. `keepConnectMatch_` can hold the close back.
    if (setMatchSocketHostAndPost(address.host.c_str(), address.port)) closeMatchSocket(false);
    toMatchSocketConnect(0.0f);
  } else if (address.status == 11) {
    // Status 11 is the one refusal whose text shows a waiting time, so it has its own branch.
    const std::string wait = TimeUtils::Util_getTimeToDayHourMinSec(address.waitSeconds);
    MessageTip::addShowErrorTip(LanguageManager::instance(true)->getLanguage("matchErrorStatus_11", wait).c_str(), 1,
                                2.0f);
  } else {
    // Other statuses pick their text by number: status 3 looks up "matchErrorStatus_3".
    const std::string key = "matchErrorStatus_" + std::to_string(address.status);
    MessageTip::addShowErrorTip(text(key.c_str()).c_str(), 1, 2.0f);
  }
}

void GameController::toMatchSocketConnect(float) {
  // `matchConnecting_` stays true from the first start until `closeMatchSocket`, so it means that
  // the link is in use, not just that it is connecting. In that case the login is simply sent
  // again.
  if (matchConnecting_) {
    announce(kMatchConnectedEvent);
    onMatchSocketConnected();
    return;
  }
  matchDisconnects_ = 0;
  matchConnecting_ = true;
  g_SocketMatch.setConnectedCallback([this] { onMatchSocketConnected(); });
  g_SocketMatch.setDisconnectedCallback([this] { onMatchSocketDisConnected(); });
  g_SocketMatch.start();
}

void GameController::toMatchSocketDelayConnect(float delay) {
  // This form of `schedule` repeats; `onMatchSocketDelayConnect` takes itself off, so the
  // connection is made once.
  scheduler()->schedule(&GameController::onMatchSocketDelayConnect, this, delay, false);
}

void GameController::onMatchSocketDelayConnect(float) {
  scheduler()->unschedule(&GameController::onMatchSocketDelayConnect, this);
  toMatchSocketConnect(0.0f);
}

void GameController::onMatchSocketConnected() {
  announce(kMatchConnectedEvent);
  keepConnectMatch_ = false;
  sendBytes(g_SocketMatch, ShellReplies::matchLogin(PlayerInfo::instance(true)->getPlayerId()));
  // The clock starts with the connection, but the timers that send heartbeats and check it start
  // only after the login answer in `recvMatchLoginIn`.
  lastMatchHeartbeat_ = TimeUtils::time();
}

void GameController::recvMatchLoginIn(void* msg, unsigned len) {
  ShellReplies::MatchLoginResult login;
  if (!ShellReplies::readMatchLoginResult(msg, len, login)) return;
  PlayerInfo* player = PlayerInfo::instance(true);
  player->setBattleServerId(login.battleServerId);
  player->setSelectedRoomType(login.roomType);
  // A readable login answer ends the run of drops, so the next drop gets its immediate retry
  // again.
  matchDisconnects_ = 0;
  if (login.status <= 0) {
    closeMatchSocket(false);
    // Cleared here as well, because `closeMatchSocket(false)` returns before its own reset when
    // `keepConnectMatch_` is set.
    setReconnectFlag(PlayerInfo::ReconnectFlagNone);
    goBackToHallMainUI();
    announce(kRemoveDriftMatchingEvent);
    announce(kRemoveMatchingFloatEvent);
    return;
  }
  startMatchHeatBeat();
  // Starting from None means a status that sets no flag of its own does not keep one from an
  // earlier login.
  setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  switch (login.status) {
    case 1:
      openUnlessShown(kTeamMatchView);
      break;
    case 2:
      setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
      announce(kShowMatchingFloatEvent);
      break;
    case 3:
      openUnlessShown(kPersonalMatchView);
      break;
    // These two statuses keep the link and its heartbeat running but open no screen.
    case 4:
    case 8:
      break;
    case 5:
      setReconnectFlag(PlayerInfo::ReconnectFlagSoldierSelect);
      openUnlessShown(kSoldiersGroupView);
      break;
    case 6:
      openUnlessShown(kBattleRoomsView);
      announce(kMatchLoginEvent);
      break;
    case 7:
      setReconnectFlag(PlayerInfo::ReconnectFlagRankMatch);
      openUnlessShown(kTeamMatchView);
      break;
    case 9:
      openUnlessShown(kSingleBattleView);
      break;
    case 10:
      announce(kRemoveMatchingFloatEvent);
      // No check for an open screen is needed: `openReadyCheck` starts an open one over with the
      // room type.
      ControllerLinks::current().openReadyCheck(login.roomType);
      break;
    case 12:
    case 13:
      setReconnectFlag(PlayerInfo::ReconnectFlagCompetitionMatch);
      if (!viewShown(kCompetitionView)) ControllerLinks::current().openCompetition();
      break;
    default:
      MessageTip::addShowErrorTip("组队中", 1, 2.0f);
      break;
  }
}

void GameController::startMatchHeatBeat() {
  // Both timers start over here as on the hall link, and the first heartbeat goes out at once.
  stopMatchHeatBeat();
  sendMatchHeatBeat();
  scheduler()->schedule(&GameController::sendMatchHeatBeat, this, kHeartbeatInterval, false);
  scheduler()->schedule(&GameController::checkMatchHeatBeat, this, kHeartbeatInterval, false);
}

void GameController::stopMatchHeatBeat() {
  scheduler()->unschedule(&GameController::sendMatchHeatBeat, this);
  scheduler()->unschedule(&GameController::checkMatchHeatBeat, this);
  matchHeartbeatAwaited_ = false;
}

void GameController::sendMatchHeatBeat(float) {
  matchHeartbeatAwaited_ = true;
  sendBytes(g_SocketMatch, ShellReplies::idOnly(ShellReplies::kMatchHeartbeat));
}

void GameController::recvMatchHeart(void* msg, unsigned) {
  if (!msg) return;
  lastMatchHeartbeat_ = TimeUtils::time();
  matchHeartbeatAwaited_ = false;
}

void GameController::checkMatchHeatBeat(float) {
  // A time of 0 or -1 switches the check off, and a silence of exactly `kSilenceSeconds` still
  // passes.
  if (lastMatchHeartbeat_ > 0 && TimeUtils::time() - lastMatchHeartbeat_ > kSilenceSeconds) {
    IV_LOGI(kTag, "match link: no heartbeat answer for %d s; connecting again",
            static_cast<int>(TimeUtils::time() - lastMatchHeartbeat_));
    // The heartbeat starts again when `recvMatchLoginIn` accepts the login of the new connection.
    stopMatchHeatBeat();
    g_SocketMatch.reconnect();
  }
}

void GameController::recvReadyList(void* msg, unsigned len) {
  if (!msg) return;
  announce(kRemoveMatchingFloatEvent);
  // A ready check that is already open receives the list through its own handlers. Only a new one
  // has to be handed the message, because its handlers come too late for the dispatch now running.
  if (!viewShown(kPrepareView)) {
    ControllerLinks::current().openReadyCheckWithList(PlayerInfo::instance(true)->getSelectedRoomType(), msg, len);
  }
}

void GameController::recvReadyFail(void* msg, unsigned len) {
  ShellReplies::ReadyFail fail;
  // Any result other than 1 changes nothing: the link and the screens stay as they are.
  if (!ShellReplies::readReadyFail(msg, len, fail) || fail.result != 1) return;
  closeMatchSocket(false);
  setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  goBackToHallMainUI();
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // A player whose own id is in the list goes back to the hall without the box; it is shown to the
  // others in the match.
  for (const int64_t id : fail.playerIds) {
    if (id == self) return;
  }
  const int roomType = PlayerInfo::instance(true)->getSelectedRoomType();
  _MsgData box;
  box.title = text("MatchUI_matchFailTitle");
  // The text depends on the room type: type 301 reads "MatchUI_matchFail301".
  box.content = text(("MatchUI_matchFail" + std::to_string(roomType)).c_str());
  box.okText = text("common_determineBtn");
  box.closable = true;
  box.contentStyle.fontFillColor = engine::Color3B(189, 202, 223);
  if (roomType == kFailRoomTypeWithLongText) {
    box.contentStyle.fontSize = 30;
    box.contentStyle.alignment = engine::TextHAlignment::Left;
  }
  PopUpViewManager::showMessage(box);
}

void GameController::recvCancelMatch(void* msg, unsigned len) {
  int16_t result = 0;
  if (!ShellReplies::readShortResult(msg, len, result) || result != 1) return;
  // A quick match's cancel ends its link. A team lobby (ranked team or
  // competition) keeps its room on the match server after a cancel: its next
  // start goes out on the same link, which the lobby closes when it is left.
  if (PlayerInfo::instance(true)->getReconnectFlag() == PlayerInfo::ReconnectFlagMatch) {
    // A set flag would make the unforced close below return without doing anything.
    keepConnectMatch_ = false;
    closeMatchSocket(false);
  }
  // Cleared after the branch above, which has to read the flag to tell a quick match from a team
  // lobby.
  setReconnectFlag(PlayerInfo::ReconnectFlagNone);
  announce(kRemoveMatchingFloatEvent);
  announce(kRemoveMatchingCancelEvent);
}

void GameController::recvMatchException(void* msg, unsigned len) {
  int16_t code = 0;
  if (!ShellReplies::readShortResult(msg, len, code)) return;
  // Forced, so the link ends even when `keepConnectMatch_` would hold it. The return to the hall
  // waits until the player confirms the box.
  closeMatchSocket(true);
  announce(kRemoveMatchingFloatEvent);
  announce(kRemoveDriftMatchingEvent);
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = LanguageManager::instance(true)->getLanguage("matchServerErrorTip", static_cast<int>(code));
  box.okText = text("common_determineBtn");
  box.okCallback = [] { goBackToHallMainUI(); };
  box.closable = false;
  PopUpViewManager::showMessage(box);
}

void GameController::closeMatchSocket(bool force) {
  // `keepConnectMatch_` holds off an unforced close completely: the link, its heartbeat and the
  // reconnect flag then all stay. A forced close clears it first.
  if (force) keepConnectMatch_ = false;
  if (!force && keepConnectMatch_) return;
  g_SocketMatch.stop();
  stopMatchHeatBeat();
  lastMatchHeartbeat_ = 0;
  // Lets the next `toMatchSocketConnect` open a new connection instead of logging in on this one.
  matchConnecting_ = false;
  setReconnectFlag(PlayerInfo::ReconnectFlagNone);
}

void GameController::onMatchSocketDisConnected() {
  announce(kMatchLostEvent);
  keepConnectMatch_ = false;
  stopMatchHeatBeat();
  matchDisconnects_ = static_cast<int16_t>(matchDisconnects_ + 1);
  // The first drop is retried at once and silently. A second one before a login answer has cleared
  // the count brings the box, unless a battle runs or a box is already up.
  if (matchDisconnects_ <= 1) {
    g_SocketMatch.start();
    return;
  }
  if (battleRuns() || !matchBox_.expired()) return;
  // Only the box's copies of its callbacks keep `shown` once this returns, so
  // the flag clears as the box goes, and at once when it is not shown.
  const std::shared_ptr<void> shown = std::make_shared<char>(0);
  matchBox_ = shown;
  _MsgData box;
  box.title = text("messageBoxTip");
  box.content = text("common_networkError");
  box.okText = text("common_closeBtn");
  box.cancelText = text("common_reconnect");
  box.closable = false;
  box.okCallback = [this, shown] {
    // The running callback still holds `shown`, so the flag is cleared by hand. Otherwise a drop
    // caused by the steps below would find a box that seems to be open and show none.
    matchBox_.reset();
    goBackToHallMainUI();
    closeMatchSocket(false);
  };
  box.cancelCallback = [this, shown] {
    matchBox_.reset();
    // Gives the new attempt its silent retry again: one drop restarts the link, the next brings
    // the box back.
    matchDisconnects_ = 0;
    g_SocketMatch.start();
  };
  PopUpViewManager::showSystemMessage(box);
}

void GameController::goBackToHallMainUI() {
  PopUpViewManager::instance(true)->backToMainHallWithID({}, nullptr, 0, {});
}

// --- Battle entries ---

namespace {

constexpr const char* kCampaignStageRequest = "11701";
constexpr const char* kGuideBattleRequest = "10305";

int intMember(const rapidjson::Value& object, const char* name) { return JsonSafeGetUtil<int>::get(object, name); }

}  // namespace

void GameController::switchCampaignScene(int stageId) {
  // Stage ids start at 1; anything lower asks for the guide battle, with stage 0 remembered and an
  // empty body. Stage 3 sends {"StageId":3}. Both replies are handled by `createGuideBattle`.
  campaignStageId_ = stageId >= 1 ? stageId : 0;
  std::string body;
  if (stageId >= 1) body = "{\"StageId\":" + std::to_string(stageId) + "}";
  Model::RequestWithCallBack(
      nullptr, stageId >= 1 ? kCampaignStageRequest : kGuideBattleRequest, body,
      [](const std::string& reply) { GameController::instance(false)->createGuideBattle(reply); }, Model::SYNC_RETRY);
}

void GameController::runLater(float delay, std::function<void()> call) {
  // Each call gets a key of its own ("runLater1", "runLater2"), so several can wait side by side
  // without sharing a timer. They are bound to this controller, whose destructor drops those still
  // pending.
  const std::string key = "runLater" + std::to_string(++laterCalls_);
  // No repeats and the wait given as the delay make `call` run once.
  scheduler()->schedule([call = std::move(call)](float) { call(); }, this, 0.0f, 0, delay, false, key);
}

void GameController::createGuideBattle(const std::string& reply) {
  rapidjson::Document document;
  const rapidjson::Value* data = replyData(reply, document, "battle creation");
  if (!data) return;
  const int state = intMember(*data, "State");
  if (state != 1) {
    // When a battle is already current, a failed request is dropped without a message over it.
    if (currentBattle_) return;
    _MsgData box;
    box.content = "创建战斗失败, 错误提示: " + std::to_string(state);
    box.okText = "确定";
    box.closable = false;
    PopUpViewManager::showMessage(box);
    return;
  }
  const auto players = data->FindMember("Player");
  if (players != data->MemberEnd() && players->value.IsArray()) {
    LoadingRowSlots slots;
    for (const rapidjson::Value& player : players->value.GetArray()) {
      // An entry that is not an object is skipped before `next` is called, so it uses up no row.
      if (!player.IsObject()) continue;
      const bool first = intMember(player, "TeamId") == 1;
      // The slot is chosen by team, so players may arrive in any order and still land in rows for
      // their side.
      ControllerLinks::LoadingRow& row = slots.next(first);
      row.playerId = JsonSafeGetUtil<long long>::get(player, "PlayerId");
      row.color = intMember(player, "Color");
      row.nickname = kNicknameBound.member(player, "NickName");
      row.photo = intMember(player, "Photo");
      row.skillId = intMember(player, "SkillId");
      row.teamOne = first;
    }
    // The rows are handed over before the battle scene is created, so they are ready when loading
    // begins.
    ControllerLinks::current().setLoadingRows(slots.rows());
  }
  const ControllerLinks::MadeBattle made = ControllerLinks::current().createCampaignScene(
      JsonSafeGetUtil<std::string>::get(*data, "Host"), intMember(*data, "Port"), intMember(*data, "MapId"),
      intMember(*data, "Fog") != 0);
  // When no scene could be made, nothing is entered and `currentBattle_` keeps its value.
  if (!made.scene) return;
  // Remembered before `enter`, so code that runs while the scene is entering already finds the
  // battle.
  currentBattle_ = made.battle;
  made.scene->enter();
}

void GameController::onUpdateHallData(const std::string& reply) {
  rapidjson::Document document;
  if (const rapidjson::Value* data = replyData(reply, document, "hall data")) {
    ControllerLinks& links = ControllerLinks::current();
    // Reset first, so hall data without a matching entry leaves no earlier tutorial running.
    links.setNovice(0);
    const auto entries = data->FindMember("MI");
    if (entries != data->MemberEnd() && entries->value.IsArray()) {
      for (const rapidjson::Value& entry : entries->value.GetArray()) {
        if (!entry.IsObject()) continue;
        // "ST" and "MC" are read as text and converted with `atoi`, which gives 0 for text that is
        // not a number; such an "ST" skips the entry.
        if (std::atoi(JsonSafeGetUtil<std::string>::get(entry, "ST").c_str()) != 1) continue;
        const int id = links.getNoviceId(std::atoi(JsonSafeGetUtil<std::string>::get(entry, "MC").c_str()));
        // The loop does not stop at the first hit: when several entries yield an id above 0, the
        // last one stays.
        if (id > 0) links.setNovice(id);
      }
    }
  }
  // Stands outside the check of the reply, so the hall is entered even when the data could not be
  // read. It also runs after the tutorial is set, so a new hall can find it while it is being
  // made.
  if (!currentHall_) switchScene(SceneType_Hall, SceneType_None);
}
