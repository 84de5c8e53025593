#pragma once
// The scene and socket controller. It switches between the scenes that are
// not battles and remembers the current hall and battle scene; it owns the
// hall link (login, heartbeat with the round-trip time, silence check, a
// login left unanswered taken as a drop, reconnect ticks and the box after
// too many, the back-off after protocol errors) and the match link (address,
// login, heartbeat, the match server's replies and the screens they open);
// and it starts campaign and guide battles. It registers no clear function,
// so it survives every soft restart with its handlers and counters.
//
// Main thread only: the sockets' threads report through their receive pumps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "foundation/Singleton.h"

class BattleScene;
class HallScene;
class SceneBase;
namespace engine {
class CustomEvent;
class EventListenerCustom;
}  // namespace engine

class GameController : public engine::Object, public Singleton<GameController> {
 public:
  enum SceneType : int {
    SceneType_None = 0,
    SceneType_SdkLaunch = 1,
    SceneType_Launch = 2,
    SceneType_Hall = 3,
    SceneType_Battle = 4,  // never made here; only the origin of a switch
    SceneType_Loading = 5,
    SceneType_Video = 6,
    SceneType_TrainingCamp = 7,  // only the origin of a switch
  };
  static constexpr const char* kRenewLoginRequest = "10003";
  static constexpr const char* kMessageServerLogin = "101";
  static constexpr const char* kHallConnectedEvent = "event_hall_socket_connected";
  static constexpr float kHeartbeatInterval = 5.0f;
  // Seconds without an answer after which a link is reopened (strictly more).
  static constexpr int kSilenceSeconds = 15;
  static constexpr float kReconnectTickInterval = 1.0f;
  // From this tick on, the hall-disconnect box is offered instead of a retry.
  static constexpr int kTicksBeforeBox = 120;
  static constexpr float kRenewedConnectDelay = 0.1f;
  // A hall server that breaks the protocol (a frame over the socket's cap)
  // after every accepted login would otherwise be reconnected to for ever,
  // since each accepted login starts the tick count over. Protocol errors are
  // counted apart: an accepted login does not reset that count, only a link
  // that stays up this long without one does. Each error puts the next connect
  // off, from 1 s doubling, and the error of this number shows the box
  // instead of connecting again.
  static constexpr int kProtocolErrorsBeforeBox = 5;
  static constexpr float kFirstProtocolBackoff = 1.0f;
  static constexpr float kCalmLinkSeconds = 60.0f;
  static constexpr int kLogoutLoginState = 12;

  // The controller survives the soft restart, so it never goes on the
  // singleton clear list, whichever caller makes it first and whatever that
  // caller asks: the restart runs the list from inside the controller's own
  // handlers, and the handlers of its sockets stay registered on it.
  static GameController* instance(bool /*registerClear*/) { return Singleton<GameController>::instance(false); }

  // Registers the hall and match handlers and the foreground subscription.
  GameController();
  ~GameController() override;

  // Makes a scene of `type` and enters it: the SDK launch, launch and loading
  // scenes (1, 2, 5), the hall (3: at most one; refused while one is held,
  // and, when `from` is not 0, while a hall is the running scene). Returns the
  // new scene, or null when the type makes no scene here, the switch is
  // refused or the scene cannot be made (nothing changes then).
  SceneBase* switchScene(int type, int from);
  // The type of the last scene switched to.
  int getSceneType() const { return sceneType_; }

  HallScene* getCurrentHall() const { return currentHall_; }
  // Forgets the current hall when it is `hall` (the hall leaving the stage).
  void clearHallScene(HallScene* hall);
  // The battle entries set the current battle; the battle scene clears it
  // when it leaves the stage.
  void setCurrentBattle(BattleScene* battle) { currentBattle_ = battle; }
  BattleScene* getCurrentBattle() const { return currentBattle_; }
  void clearBattleScene(BattleScene* battle);

  // --- Hall link ---
  void setHallSocketHostAndPost(const char* host, int port);
  // Connects the hall socket to the player's hall address (once when scheduled).
  void toHallSocketConnect(float dt = 0.0f);
  void onHallSocketConnected();
  void onHallSocketDisconnected();
  // Sends the hall login 10101 with the player's hall key.
  void toLoginHallSocket();
  void revLoginServer(void* msg, unsigned len);
  void recvChatHeart(void* msg, unsigned len);
  void startHeatBeat();
  void stopHeatBeat();
  void sendHeatBeat(float dt = 0.0f);
  void checkChatHeatBeat(float dt = 0.0f);
  // One reconnect tick after a drop.
  void timeCount(float dt = 0.0f);
  // The connect after a protocol error's back-off (or the box, after too many).
  void protocolErrorTick(float dt = 0.0f);
  // The link has stayed up a minute without a protocol error: their count starts over.
  void hallLinkCalm(float dt = 0.0f);
  // The login sent on a new link has had no answer for kSilenceSeconds: the
  // link is dropped, as a lost one.
  void hallLoginUnanswered(float dt = 0.0f);
  // The hall-disconnect box (none while a battle scene runs).
  void showSystemTip();
  void closeHallSocket();
  // Renews the hall login through the game server ("10003") and reconnects
  // the hall socket 0.1 s after the new key arrives (at the end of a protocol
  // error's back-off, when one runs); with `loginStation` a new
  // message-server token also logs in to the message server.
  void reLoginHallSocket(bool loginStation);
  // Closes the hall link and connects it again 0.1 s later (once), after a new
  // hall key; during a protocol error's back-off, when the back-off ends.
  void reconnectHallSocketSoon();
  // Logs in to the message server ("101") with the stored token.
  void loginCommunicationStation();
  void enterForeground(engine::CustomEvent* event);

  // --- Match link ---
  static constexpr const char* kMatchConnectedEvent = "event_match_socket_connected";
  static constexpr const char* kMatchLoginEvent = "event_match_socket_login";
  // Every loss of the match link (a failed connection too), before it is tried again.
  static constexpr const char* kMatchLostEvent = "event_match_socket_lost";
  static constexpr const char* kShowMatchingFloatEvent = "event_show_matching_floating_window";
  static constexpr const char* kRemoveMatchingFloatEvent = "event_remove_matching_floating_window";
  static constexpr const char* kRemoveDriftMatchingEvent = "event_remove_hallDriftMatchingUI";
  static constexpr const char* kRemoveMatchingCancelEvent = "event_remove_matching_cancel";
  // Remember the room type and ask the hall server for a match-server address (10301, 10302).
  void getMatchSocketData(int roomType);
  void getCreatTeamMatchSocketData(int roomType);
  // True when a different address replaced one set before.
  bool setMatchSocketHostAndPost(const char* host, int port);
  void toMatchSocketConnect(float dt = 0.0f);
  void toMatchSocketDelayConnect(float delay);
  void onMatchSocketDelayConnect(float dt = 0.0f);
  void onMatchSocketConnected();
  void onMatchSocketDisConnected();
  void startMatchHeatBeat();
  void stopMatchHeatBeat();
  void sendMatchHeatBeat(float dt = 0.0f);
  void checkMatchHeatBeat(float dt = 0.0f);
  // Drops the match link unless keepConnectMatch holds it (`force` clears that first).
  void closeMatchSocket(bool force);
  bool getKeepConnectMatch() const { return keepConnectMatch_; }
  void setKeepConnectMatch(bool keep) { keepConnectMatch_ = keep; }
  void revMacthData(void* msg, unsigned len);
  void revCreateTeamData(void* msg, unsigned len);
  void recvMatchLoginIn(void* msg, unsigned len);
  void recvMatchHeart(void* msg, unsigned len);
  void recvReadyList(void* msg, unsigned len);
  void recvReadyFail(void* msg, unsigned len);
  void recvCancelMatch(void* msg, unsigned len);
  void recvMatchException(void* msg, unsigned len);

  // --- Battle entries ---
  // Pops the popup stack back to the hall's main screen.
  static void goBackToHallMainUI();
  // Asks for campaign stage `stageId` ("11701") or, below 1, the guide battle ("10305").
  void switchCampaignScene(int stageId);
  // The campaign stage last asked for (0: the guide battle), which the
  // campaign scene made from the reply is judged by.
  int getCampaignStageId() const { return campaignStageId_; }
  void createGuideBattle(const std::string& reply);
  // Runs `call` once, `delay` seconds from now, on the controller's own
  // schedule: it outlives the scenes and screens of the moment, so `call`
  // must hold nothing they own.
  void runLater(float delay, std::function<void()> call);
  void onUpdateHallData(const std::string& reply);

  // Observations of the links' state.
  bool getMatchConnecting() const { return matchConnecting_; }
  int16_t getMatchDisconnects() const { return matchDisconnects_; }
  int32_t getLastMatchHeartbeat() const { return lastMatchHeartbeat_; }
  int32_t getMatchRoomType() const { return matchRoomType_; }
  int32_t getLastHallHeartbeat() const { return lastHallHeartbeat_; }
  int16_t getHallDisconnects() const { return hallDisconnects_; }
  int16_t getHallReconnectAttempts() const { return hallReconnectAttempts_; }
  int16_t getHallProtocolErrors() const { return hallProtocolErrors_; }
  // A heartbeat went out on the link after its last answer, while the link's
  // heartbeat runs (stopping it, as a lost link does, owes nothing).
  bool getHallHeartbeatAwaited() const { return hallHeartbeatAwaited_; }
  // The login sent on the latest hall link awaits its answer (kSilenceSeconds at most).
  bool getHallLoginAwaited() const;
  bool getMatchHeartbeatAwaited() const { return matchHeartbeatAwaited_; }
  bool getMatchBoxShowing() const { return !matchBox_.expired(); }

 private:
  void onRenewedLogin(const std::string& reply, bool loginStation);
  // Starts (or starts over) the wait for the answer to the hall login.
  void awaitHallLoginAnswer();
  void onMessageServerLogin(const std::string& reply);
  // Whether the running scene is a battle scene.
  static bool battleRuns();
  void onMatchAddress(void* msg, unsigned len);
  // Shows the screen of `viewId` unless it is on the popup stack.
  static void openUnlessShown(int viewId);

  int sceneType_ = SceneType_None;
  bool matchConnecting_ = false;
  int32_t lastMatchHeartbeat_ = 0;
  int32_t matchRoomType_ = 0;
  int32_t lastHallHeartbeat_ = 0;
  // Not owned: the scene graph owns scenes.
  HallScene* currentHall_ = nullptr;
  BattleScene* currentBattle_ = nullptr;
  int campaignStageId_ = 0;
  int laterCalls_ = 0;  // numbers the keys of runLater
  // The match-drop box while it is up: its callbacks hold the one strong
  // reference, so this expires whenever the box goes, by a button, with its
  // scene or the emptied popup stack, or because it was never shown.
  std::weak_ptr<void> matchBox_;
  int16_t hallDisconnects_ = 0;
  int16_t matchDisconnects_ = 0;
  std::vector<engine::EventListenerCustom*> listeners_;
  int64_t hallHeartbeatSentMs_ = 0;
  bool hallHeartbeatAwaited_ = false;
  bool matchHeartbeatAwaited_ = false;
  int16_t hallReconnectAttempts_ = 0;
  int16_t hallProtocolErrors_ = 0;
  bool keepConnectMatch_ = false;
};
