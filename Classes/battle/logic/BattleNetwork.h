#pragma once
// The battle's end of the battle socket. It enforces the continuity of frame
// numbers on every incoming battle message (a gap asks the server for the
// missing frames once and keeps later frames until they fit), runs the
// connect, check-battle and loading handshake, watches the link, turns every
// command echo into a `BattleMessage` of the logic's server queue (nothing runs
// on arrival), builds the battle from the start message, and answers the
// server's questions. Every length and count of a server message is checked
// against the bytes received before it is used.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "battle/logic/BattleSendSink.h"
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"

class BattleLogic;
class BattleNetworkHost;
class BattlePlayer;
class NetManager;
struct BattleMessage;
struct BattleStartMessage;
namespace engine {
class CustomEvent;
}

class BattleNetwork : public engine::Object, public BattleSendSink {
 public:
  // The application delegate announces the return to the foreground.
  static constexpr const char* kForegroundEvent = AppDelegate::kEnterForegroundEvent;
  static constexpr float kWatchInterval = 3.0f;
  // Frames kept ahead of a gap while the recovery answer is awaited: two
  // minutes of frame ends, and never more than 4 MiB.
  static constexpr size_t kMostBufferedFrames = 1200;
  static constexpr size_t kMostBufferedBytes = 4u << 20;

  // Registers the handlers and the head, connected and disconnected callbacks on
  // `socket` (the battle connection of the game, or a test's own), and becomes
  // the logic's send sink, so the logic's own requests (end notice, end request,
  // battle report, verification records) go out on the same socket. The host
  // may be null (headless).
  BattleNetwork(BattleLogic* logic, NetManager& socket, BattleNetworkHost* host);
  ~BattleNetwork() override;
  BattleNetwork(const BattleNetwork&) = delete;
  BattleNetwork& operator=(const BattleNetwork&) = delete;

  // Every request sent is also shown to the observer (tests, diagnostics).
  void setRequestObserver(std::function<void(const std::vector<uint8_t>&)> observer) {
    requestObserver_ = std::move(observer);
  }
  // The own player id (default: the player data store's).
  void setOwnPlayerId(int64_t id) { ownPlayerId_ = id; }
  int64_t getOwnPlayerId() const;

  // The logic's requests, sent as every other request of the link.
  void sendToBattleServer(const void* data, size_t length) override;

  void setServer(const std::string& host, unsigned short port);
  void start();
  void closeAndStop();
  void popUpClose();
  void backToHall();

  // Head callback: true when the message is consumed (not dispatched).
  bool recvBattleResponse(void* data, unsigned size);
  // A message as the receive pump hands it over: through the head callback,
  // then to its handlers when not consumed (the replay runner's road).
  void deliver(void* data, unsigned size);

  void onConnected();
  void onDisconnected();
  void checkNetwork(float dt);
  void onEnterForeground();

  // Link and handshake messages.
  void recvGetSysFps(void* data, unsigned size);
  void recvCheckBattle(void* data, unsigned size);
  void recvReadyBattle(void* data, unsigned size);
  void recvPlayerQuite(void* data, unsigned size);
  void recvUserOffLine(void* data, unsigned size);
  void recvUserOnLine(void* data, unsigned size);
  void recvInit(void* data, unsigned size);

  // Command echoes.
  void recvFpsEnd(void* data, unsigned size);
  void recvPause(void* data, unsigned size);
  void recvBuild(void* data, unsigned size);
  void recvBuildCancel(void* data, unsigned size);
  void recvTrain(void* data, unsigned size);
  void recvTrainCancel(void* data, unsigned size);
  void recvMove(void* data, unsigned size);
  void recvAttack(void* data, unsigned size);
  void recvHold(void* data, unsigned size);
  void recvMoveWithAttack(void* data, unsigned size);
  void recvTechUpgrade(void* data, unsigned size);
  void recvTechUpgradeCancel(void* data, unsigned size);
  void recvBuildingSell(void* data, unsigned size);
  void recvRallyPoint(void* data, unsigned size);
  void recvLoad(void* data, unsigned size);
  void recvUnload(void* data, unsigned size);
  void recvPlayerSkill(void* data, unsigned size);
  void recvNormal(void* data, unsigned size);
  void recvBuildingMain(void* data, unsigned size);
  void recvMissonAddSoldier(void* data, unsigned size);
  void recvRadar(void* data, unsigned size);

  // Other server messages.
  void recvClientBattleEnd(void* data, unsigned size);
  void recvTranscribeBattle(void* data, unsigned size);
  void recvBattleReport(void* data, unsigned size);
  void recvBattleData(void* data, unsigned size);
  void recvTeamShareTip(void* data, unsigned size);
  void recvBattleEnd(void* data, unsigned size);
  void recvBattleValidate(void* data, unsigned size);

  // Builds the battle from a checked start message (what `recvInit` runs).
  void applyStart(const BattleStartMessage& start);

  // State read by the HUD and the tests.
  int64_t getLastFpsEndMs() const { return lastFpsEndMs_; }
  bool isRecoveryRequested() const { return fpsRequested_; }
  size_t getBufferedFrameCount() const { return frameBuffer_.size(); }
  size_t getBufferedBytes() const { return bufferedBytes_; }
  bool isInitDone() const { return initDone_; }
  // Whether a step of the handshake waits out its own short delay (the map,
  // the mesh, the start after the ready message), which frames of time end;
  // otherwise the handshake waits for the server (or for nothing).
  bool isHandshakeStepDue() const;
  // Why the battle start was ended before the battle could begin (empty
  // when it was not).
  const std::string& getStartError() const { return startError_; }
  bool isBoxShown() const { return boxShown_; }
  int32_t getLastRecvTime() const { return lastRecvTime_; }
  int32_t getLastReportTime() const { return lastReportTime_; }
  // Messages refused for a bad length or count since construction.
  int getRefusedCount() const { return refusedCount_; }

 private:
  void registerHandlers();
  void send(const std::vector<uint8_t>& request);
  void sendLoading(int16_t percent);
  void sendRecoveryRequest();
  void bufferAheadOfGap(const void* data, unsigned size);
  void dropBufferedFrames();
  void runLater(float seconds, const char* key, std::function<void()> step);
  void runLoadingSteps();
  void scheduleStart(float seconds);
  void showBattleOverBox();
  void showDisconnectBox();
  void teamNotice(void* data, unsigned size, const char* textKey);
  bool refuseShort(const char* what, unsigned size, unsigned needed);
  // Queues a command echo after the head; false when it is too short.
  bool beginEcho(const void* data, unsigned size, unsigned fixedPart, BattleMessage& message);
  void queue(BattleMessage message);
  bool refuseFarPlaces(const BattleMessage& message);
  void acceptFrame(int32_t id, int32_t fpsId, int32_t battleTime, bool fromBuffer);
  void readMoveRecords(const void* data, unsigned size, unsigned from, BattleMessage& message);

  void logStartFiles(const BattleStartMessage& start);
  void buildPlayers(const BattleStartMessage& start);
  void buildUpgrades(const BattleStartMessage& start);
  void buildStartUnits(const BattleStartMessage& start);

  int64_t lastFpsEndMs_ = 0;
  BattleLogic* logic_;
  bool fpsRequested_ = false;
  std::vector<std::vector<uint8_t>> frameBuffer_;
  size_t bufferedBytes_ = 0;
  size_t framesPastBound_ = 0;  // frames that found the buffer full since it filled
  bool linkGivenUp_ = false;    // closed for a recovery that never came, until the next connection
  int32_t lastReportTime_ = 0;
  bool boxShown_ = false;
  int32_t lastRecvTime_ = 0;
  int32_t foregroundTime_ = 0;
  bool initDone_ = false;
  std::string startError_;
  // The earliest battle time at which the message being handled may run: one
  // past the time known complete before it arrived.
  int32_t dueFloor_ = 0;

  NetManager& socket_;
  BattleNetworkHost* host_;
  int64_t ownPlayerId_ = -1;
  int refusedCount_ = 0;
  std::function<void(const std::vector<uint8_t>&)> requestObserver_;
};
