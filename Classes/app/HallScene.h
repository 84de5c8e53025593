#pragma once
// The scene under every hall screen. It holds three layers, in this order:
// the UI layer for the popup stack, the float layer for the quick-matching
// overlays above the screens, and the net-touch layer for the request cover
// above both. Making it clears the reconnect flag and runs the table clear
// list (every table is read again in the hall).
//
// Entering the stage opens the hall's main screen, connects the hall socket,
// asks the game server for the hall data ("10002") and then for a battle or
// match the player still belongs to ("10004"), rejoins it, starts the hall
// music and voice, keeps the server clock running and handles three match
// replies: a room update (40309), the selection list (40312) and the start
// of a battle (40313). One hall starts at most one battle. Leaving the stage
// closes the match link (always: the hold on it is dropped first), the
// alliance chat and the voice room; the hall socket stays connected.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/SceneBase.h"

class GuideBase;
namespace engine {
class CustomEvent;
}  // namespace engine

class HallScene : public SceneBase {
 public:
  // Requests of the hall to the game server.
  static constexpr const char* kHallDataRequest = "10002";
  static constexpr const char* kBattleInfoRequest = "10004";
  static constexpr const char* kCompetitionInfoRequest = "11704";
  static constexpr const char* kStopWatchingRequest = "10308";
  static constexpr const char* kSlowRequestReport = "99901";
  // Events it hears or announces.
  static constexpr const char* kReconnectMatchEvent = "event_reconnent_match";
  static constexpr const char* kShowDriftMatchingEvent = "event_show_hallDriftMatchingUI";
  static constexpr const char* kBattleBoxAwardEvent = "event_battle_box_award";
  static constexpr const char* kJoinClubEvent = "event_join_club";
  static constexpr const char* kMatchDisconnectEvent = "event_match_socket_disconnect";
  static constexpr const char* kRankMatchingInfoEvent = "event_rank_matching_info";
  static constexpr const char* kCloseFilterDropListEvent = "event_battle_close_FilterDropList";
  // Tags of the two overlays on the float layer.
  static constexpr int kDriftMatchingTag = 123456;
  static constexpr int kMatchingFloatTag = 123457;
  static constexpr float kDriftMatchingX = 350.0f;
  static constexpr float kMusicDelay = 0.5f;
  // Replay logs older than this many seconds are deleted when the hall is entered.
  static constexpr int64_t kReplayLogKeepSeconds = 259200;
  // The button of the box after a refused battle start.
  static constexpr const char* kBackToHallText = "返回大厅";

  // User data of "event_show_hallDriftMatchingUI".
  struct DriftMatchingInfo {
    int32_t count = 0;
    int32_t total = 0;
    std::string title;
    bool label = false;
  };

  static HallScene* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;

  engine::Node* getUILayer() const override { return uiLayer_; }
  engine::Node* getNetTouchLayer() const override { return netTouchLayer_; }
  engine::Node* getFloatLayer() const { return floatLayer_; }
  // The back key closes screens only here.
  bool takesBackKey() const override { return true; }

  // Run once when the battle-information reply has no battle to rejoin.
  void setBackToHallCallBack(std::function<void()> callback) { backToHallCallback_ = std::move(callback); }

  // --- Requests and replies ---
  void toRequestHallInfo();
  void onLoginServer(const std::string& reply);
  void toGetBatttleInfo();
  void onGetBatttleInfo(const std::string& reply);
  void toReconnectMatchServe(engine::CustomEvent* event);
  void toNetworkChange(engine::CustomEvent* event);

  // --- Clock, effects, logs ---
  void countTime(float dt);
  void measure();
  void uploadLog();
  void testSendLog(engine::CustomEvent* event);

  // --- Match replies ---
  void recvLoginInRoom(void* msg, unsigned len);
  void recvMatchSelectList(void* msg, unsigned len);
  void recvGameStart(void* msg, unsigned len);

  // --- Overlays ---
  void toShowHallDriftMatchingUI(engine::CustomEvent* event);
  void toRemoveHallDriftMatchingUI(engine::CustomEvent* event);
  void toShowMatchingFloatingWindowUI(engine::CustomEvent* event);
  void toRemoveMatchingFloatingWindowUI(engine::CustomEvent* event);

  bool getBattleEntered() const { return battleEntered_; }
  size_t getGuideCount() const { return guides_.size(); }

 protected:
  HallScene();
  ~HallScene() override;

 private:
  // Creates the battle scene (a training camp for room type 31) and enters it.
  void enterBattle(const std::string& host, int port, int mapId, bool fog, int roomType);
  void onCompetitionInfo();

  // Children, owned by the scene graph.
  engine::Node* uiLayer_ = nullptr;
  engine::Node* floatLayer_ = nullptr;
  engine::Node* netTouchLayer_ = nullptr;
  bool battleEntered_ = false;
  // Added from the hall data and removed from the tutorial manager on leaving.
  std::vector<GuideBase*> guides_;
  std::function<void()> backToHallCallback_;
};
