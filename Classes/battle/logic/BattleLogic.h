#pragma once
// The deterministic lockstep simulation of one battle. Time advances in logic
// frames of exactly 25 ms, never beyond the battle time the server announced;
// commands run only when their stamped battle time has come, at a think tick
// (every 100 ms of logic time), so every client carries out every command in
// the same frame. Runs with or without a scene; `runOneFrame` steps exactly one
// frame for tests and the replay runner.
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/RobotEngine.h"
#include "battle/logic/StateHasher.h"
#include "battle/logic/UnitIndex.h"
#include "battle/map/MapUnit.h"
#include "engine/base/Object.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "foundation/RoomTypes.h"

namespace RVO {
class RVOSimulator;
}

class BattleLogicServices;
class BattleSendSink;
class LogicUnit;
class MapManager;
struct RoadQuestion;
namespace engine {
class Node;
class WorkerPool;
}

class BattleLogic : public engine::Object, public MapUnitSource {
 public:
  // Sent with the unit when a command has added a unit to the battle.
  static constexpr const char* kUnitAddEvent = "event_unit_add";
  static constexpr int32_t kFrameMs = 25;
  static constexpr int32_t kThinkMs = 100;
  static constexpr int32_t kDefaultStartDelay = 8500;

  BattleLogic();
  ~BattleLogic() override;

  // Collaborators (none owned). Without a scene the battle runs headless; without
  // services every neighbouring service is skipped; without a sink requests are
  // dropped with a log line.
  void setScene(BattleSceneLink* scene) { scene_ = scene; }
  BattleSceneLink* getScene() const { return scene_; }
  void setServices(BattleLogicServices* services);
  BattleLogicServices& services() { return *services_; }
  const BattleLogicServices& services() const { return *services_; }
  // The robot engine of this battle (owned). Without one every robot call is
  // skipped, and a start that lists a robot player is refused.
  void setRobotEngine(std::unique_ptr<RobotEngine> engine);
  bool hasRobotEngine() const { return ownedRobots_ != nullptr; }
  RobotEngine& robots() { return *robots_; }
  const RobotEngine& robots() const { return *robots_; }
  // A tutorial that has ended switches the robots back on: at once inside a
  // think tick, else at the next one's tutorial step, so that they come on at
  // a battle time and not at whatever moment a frame, a timer or a touch
  // ended the tutorial.
  void resumeRobots();
  void setSendSink(BattleSendSink* sink) { sendSink_ = sink; }
  BattleSendSink* getSendSink() const { return sendSink_; }

  // Life cycle and driving.
  void start();
  void update(float dt);
  // One logic frame with its bookkeeping (log flush, replay end, catch-up speed):
  // what `update` runs for each 25 ms it may take. Runs nothing and answers
  // false once the battle has ended; false too when this frame ended it.
  bool runOneFrame();
  void battleUpdate();
  virtual void onStart();
  virtual int32_t getWinnerTeam() const { return winnerTeam_; }
  virtual void setWinnerTeam(int32_t team) { winnerTeam_ = team; }
  virtual void onFinish();
  virtual bool isBattlEnd();
  virtual int32_t getGuideMode() const { return guideMode_; }
  virtual void setGuideMode(int32_t mode) { guideMode_ = mode; }
  virtual bool getOpenFogTwo() const { return openFogTwo_; }
  virtual void setOpenFogTwo(bool on) { openFogTwo_ = on; }
  virtual bool getBattleSoundOn() const { return battleSoundOn_; }
  virtual void setBattleSoundOn(bool on) { battleSoundOn_ = on; }
  // The battle's own step at the start of every think tick, before the
  // command queues: where a kind of battle carries out what its scene or
  // driver asked for between frames, so that it changes battle state at the
  // same battle time live and in a replay.
  virtual void onThinkTick() {}
  // The state of a kind of battle that the base does not hold, folded in
  // last by the state hash (nothing for the base).
  virtual void hashKindState(StateHasher& /*hasher*/) const {}

  // Command queues. A server command whose frame number was already accepted is
  // dropped (false), so a repeated echo never runs twice.
  bool addServerCommand(const BattleMessage& message);
  void addLocalCommand(const BattleMessage& message);
  const std::deque<BattleMessage>& getServerCommands() const { return serverCommands_; }
  const std::deque<BattleMessage>& getLocalCommands() const { return localCommands_; }
  void msgExecute(const BattleMessage& message);

  // Command executors (each silently does nothing when a unit, player or queue
  // it needs is missing, dead, of the wrong kind or not the sender's).
  void messagePause(const BattleMessage& message);
  void messageBuild(const BattleMessage& message);
  void messageBuildCancel(const BattleMessage& message);
  void messageTrain(const BattleMessage& message);
  void messageTrainCancel(const BattleMessage& message);
  void messageMove(const BattleMessage& message);
  void messageAttack(const BattleMessage& message);
  void messageHold(const BattleMessage& message);
  void messageMoveWithAttack(const BattleMessage& message);
  void messageTechUpgrade(const BattleMessage& message);
  void messageTechUpgradeCancel(const BattleMessage& message);
  void messageBuildingSell(const BattleMessage& message);
  void messageUnitTransform(const BattleMessage& message);
  void messageRallyPoint(const BattleMessage& message);
  void messageLoad(const BattleMessage& message);
  void messageUnload(const BattleMessage& message);
  void messageMissileAttack(const BattleMessage& message);
  void messageNormal(const BattleMessage& message);
  void messageSetBuildingMain(const BattleMessage& message);
  void messageMissonAddSoldier(const BattleMessage& message);
  void messageRadar(const BattleMessage& message);
  void messageMusterSignal(const BattleMessage& message);
  void onMessageUnitMoveWithAction(const BattleMessage& message, int32_t fightStatus);

  // Unit choosers over the unit list. `chooseUnitSelected`: live soldiers and
  // buildings named by the ids, in unit-list order; `chooseUnitsById`: the same
  // for any class, dead ones included; `chooseUnitsSequenceById`: one entry per
  // id in id order, null where the unit is missing or not the player's (unless
  // guide mode is on).
  std::vector<LogicUnit*> chooseUnitSelected(std::vector<int32_t> ids) const;
  std::vector<LogicUnit*> chooseUnitsById(std::vector<int32_t> ids) const;
  std::vector<LogicUnit*> chooseUnitsSequenceById(std::vector<int32_t> ids, int64_t playerId) const;
  // The first unit of the list with that id, or null (found through the
  // unit index, not by a walk of the list).
  LogicUnit* getUnitById(int32_t id) const;
  // A running hash of every command carried out so far, in execution order.
  uint64_t getExecutedCommandsHash() const { return executedCommands_.value(); }

  // Unit registry.
  int32_t getOnlyUnitId();
  void addUnitList(LogicUnit* unit);
  void addUnit(LogicUnit* unit, const engine::Vec2& tile);
  void addUnit(LogicUnit* unit);
  // A presentation node on one of the scene's six unit layers (0 to 5).
  void addNode(engine::Node* node, int layer);
  const std::vector<LogicUnit*>& getUnits() const { return units_; }
  // The listed units whose tiles lie within `range` tiles of `tile` on both
  // axes, with some farther ones and every unit of no finite place, in list
  // order: the candidates of a rule that looks at the units near a place,
  // which then tests each exactly as it would in a walk of the whole list.
  // `out` is the caller's (cleared first), so answers stay valid while the
  // rule runs.
  void getUnitsNear(const engine::Vec2& tile, float range, std::vector<LogicUnit*>& out) const;
  // A number that names the logic frame running now, different for every frame
  // of every battle in the process; 0 between frames. What a frame derives from
  // the tables may be kept under it: nothing in a frame edits a table in place.
  uint64_t frameSerial() const { return inFrame_ ? frameSerial_ : 0; }
  // What a listed unit tells its logic; units that are not listed are ignored.
  void onUnitTileChanged(LogicUnit* unit) { unitIndex_.tileChanged(unit); }
  void onUnitIdChanged(LogicUnit* unit) { unitIndex_.idChanged(unit); }
  const std::list<LogicUnit*>& getBullets() const { return bullets_; }
  void setUnitIdCounter(int32_t counter) { unitIdCounter_ = counter; }
  int32_t peekUnitIdCounter() const { return unitIdCounter_; }

  // Players. Their addresses stay valid for the logic's life.
  BattlePlayer* addPlayer(const BattlePlayer& player);
  BattlePlayer* getPlayer(int64_t id);
  const std::deque<BattlePlayer>& getPlayers() const { return players_; }
  std::deque<BattlePlayer>& getPlayers() { return players_; }
  BattlePlayer* getSelf() { return selfPlayer_; }
  const BattlePlayer* getSelf() const { return selfPlayer_; }
  void setSelf(BattlePlayer* player) { selfPlayer_ = player; }
  void switchPlayer(int64_t id);
  std::vector<int64_t> getPlayerIdList(int64_t id, int team, bool sameTeam) const;
  void getBattlePlayerList(int team, bool sameTeam, std::vector<BattlePlayer*>& out);

  // Time, pause, speed, replay.
  int32_t getBattleTime() const { return logicTime_; }
  int32_t getServerTime() const { return serverTime_; }
  void setServerTime(int32_t time) { serverTime_ = time; }
  int32_t getLastReceivedFpsId() const { return lastReceivedFpsId_; }
  void setLastReceivedFpsId(int32_t id) { lastReceivedFpsId_ = id; }
  int32_t getLastExecutedFpsId() const { return lastExecutedFpsId_; }
  int32_t getCatchUpSpeed() const { return catchUpSpeed_; }
  float getTimeAccumulator() const { return timeAccumulator_; }
  int32_t getThinkElapsed() const { return thinkElapsed_; }
  // The tutorial's novice mode (every building 5000 ms, every unit 1000 ms):
  // fixed when the battle starts, from the builder's choice or else from the
  // services' answer, and read by the units from here from then on, so that a
  // replay or a headless run builds and trains in the same times.
  bool isNoviceSpecial() const { return noviceSpecial_; }
  void setNoviceSpecial(bool on) {
    noviceSpecial_ = on;
    noviceFixed_ = true;
  }
  int32_t getStartDelay() const { return startDelay_; }
  void setStartDelay(int32_t delay) { startDelay_ = delay; }
  int32_t getRevealTime() const { return revealTime_; }
  void setRevealTime(int32_t time) { revealTime_ = time; }
  int16_t getRoomClass() const { return roomClass_; }
  void setRoomClass(int16_t roomClass) { roomClass_ = roomClass; }
  // The room type buildings read (room class 1 halves their hit points): set
  // from the kind of battle before the start (4 for a normal battle, 1 in the
  // campaign), the same live and in a replay. What a screen is told later to
  // label the battle with never changes it.
  E_ROOM_CLASS getBattleRoomType() const { return battleRoomType_; }
  void setBattleRoomType(E_ROOM_CLASS roomType) { battleRoomType_ = roomType; }
  int32_t getMapId() const { return mapId_; }
  void setMapId(int32_t id) { mapId_ = id; }
  int32_t getMapDataId() const { return mapDataId_; }
  void setMapDataId(int32_t id) { mapDataId_ = id; }
  int64_t getViewedPlayerId() const { return viewedPlayerId_; }
  void setViewedPlayerId(int64_t id) { viewedPlayerId_ = id; }
  bool isStarted() const { return started_; }
  bool isGameBegun() const { return gameBegun_; }
  bool isEnded() const { return ended_; }
  void setEnded(bool ended) { ended_ = ended; }
  bool isRecovering() const { return recovering_; }
  // True while a think tick runs: the only time callers from outside the
  // logic (the tutorial) may change battle state.
  bool isInThinkTick() const { return inThinkTick_; }
  bool isReplay() const { return replay_; }
  bool isPaused() const { return paused_; }
  bool isLocalPaused() const { return localPause_; }
  int32_t getReplayEndTime() const { return replayEndTime_; }
  void pauseGame();
  void speedGame(int factor);
  void replayGame(int seconds);
  void endGame(bool unused);

  // A tip line for the local player: told to the services' hook and shown on
  // the scene (when there is one). Callers decide whom it is for; tips never
  // change battle state.
  void showBattleTip(const std::string& text, BattleTipGo go = BattleTipGo::kNone, int32_t data = 0);

  // Scene helpers (answers of a headless battle: empty rectangle, origin).
  engine::Rect getCurScreenRect() const;
  engine::Vec2 getCurScreenPos() const;
  // The battle's tile map, owned by the logic, and the rebuild of its walkable
  // triangulation around the buildings of the unit list.
  MapManager& getMapManager() { return *mapManager_; }
  const MapManager& getMapManager() const { return *mapManager_; }
  // The buildings' footprints changed. Outside a logic frame the mesh is
  // rebuilt at once; inside one it is rebuilt when next searched or at the
  // frame's end, once for all the frame's changes before that.
  void updateTriangles();

  // Threads that search a think tick's and a crowd step's roads, the logic
  // thread's included: the roads the units are about to ask are solved on
  // them before the units think (and before the crowd's updates move the
  // soldiers), and each unit takes its road when it asks, in unit order; the
  // battle is the same on any number. 1 searches every road when asked.
  // Battles made after setDefaultWorkerThreads get its number (1 by default:
  // on the machines measured a batch of a tick's roads takes about as long
  // as waking a sleeping thread, so more threads cost processor time and
  // seldom save any; the desktop host sets WorkerPool::threadsForThisMachine
  // so that its battles exercise the pool); setWorkerThreads sets this
  // battle's. The threads start when the first roads are solved ahead; where
  // the system starts fewer, the battle searches on those that started (with
  // none, every road when asked), getWorkerThreads says how many, and a
  // warning in the log says it once.
  static void setDefaultWorkerThreads(int threads);
  static int getDefaultWorkerThreads();
  void setWorkerThreads(int threads);
  int getWorkerThreads() const { return workerThreads_; }
  // The soldiers' crowd-avoidance simulator, owned by the logic (time step
  // 0.025 s, reading the logic's map).
  RVO::RVOSimulator& getRvoSimulator() { return *rvoSimulator_; }
  const RVO::RVOSimulator& getRvoSimulator() const { return *rvoSimulator_; }
  // Adds the map's obstacle polygons to the simulator, each with its area;
  // once per battle, a second call adds nothing.
  void buildObs();
  int getMapUnitCount() const override { return static_cast<int>(units_.size()); }
  MapUnit* getMapUnit(int index) const override;
  bool checkPosisValid(const LogicUnit* unit) const;
  void onRecoverStart();
  void onRecoverFinish();
  void playMusic2();

  // Messages to the battle server.
  void submitBattleReport();
  void sendVerifyData(const LogicUnit* building, const LogicUnit* destroyer);

  // Called after every think tick (after the end test) with this logic; the
  // replay runner and tests take the state hash here.
  void setThinkTickListener(std::function<void(const BattleLogic&)> listener) {
    thinkTickListener_ = std::move(listener);
  }

 protected:
  // Ends the battle with the winner team: sets it, marks the battle ended and
  // sends the end notice 70023 with it.
  void announceEnd(int32_t winnerTeam);
  // The player a kind of battle judges its end by, fixed at the start and
  // never changed by a viewer's switch: the own player live; in a replay the
  // first listed player of a person (robot flag 0, id above 0), else the
  // viewed one. Null before the start gate and in a battle of no players.
  BattlePlayer* getJudgedPlayer();
  void fixJudgedPlayer();

 private:
  bool applyLag();
  bool runFrame();
  void chooseCatchUpSpeed();
  void runStartGate();
  void runReveal();
  void runThinkTick();
  // Solves ahead the roads the units' thinks of this tick, or the soldiers'
  // crowd updates of this frame, are about to ask.
  void prepareRoads(bool replans);
  // Gathers those questions and solves them on the pool; true when it did
  // (a batch).
  bool gatherRoads(bool replans);
  void stepCrowd();
  void runFormations();
  void runQueue(std::deque<BattleMessage>& queue, bool fromServer);
  void logServerCommand(const BattleMessage& message) const;
  void removeDead(const std::vector<LogicUnit*>& deadUnits, const std::vector<LogicUnit*>& deadBullets);
  void send(const std::vector<uint8_t>& request) const;

  bool ownedBySender(const LogicUnit* unit, const BattleMessage& message) const;
  bool ownedOrGuide(const LogicUnit* unit, const BattleMessage& message) const;
  bool senderMayCommand(const LogicUnit* unit, const BattleMessage& message) const;
  void playOrderVoice(const std::vector<LogicUnit*>& ordered) const;
  void showGuideLineFor(const BattleMessage& message, bool alsoInReplay);
  void groupFormations(const std::vector<LogicUnit*>& units);
  std::vector<LogicUnit*> chooseListed(std::vector<int32_t>& ids, bool (*eligible)(const LogicUnit*)) const;

  std::deque<BattleMessage> serverCommands_;
  std::deque<BattleMessage> localCommands_;
  int32_t lastExecutedFpsId_ = 0;
  int32_t lastQueuedFpsId_ = 0;
  bool started_ = false;
  bool gameBegun_ = false;
  float timeAccumulator_ = 0.0f;
  int32_t catchUpSpeed_ = 1;
  int16_t roomClass_ = 0;
  E_ROOM_CLASS battleRoomType_ = E_ROOM_CLASS_4;
  int32_t winnerTeam_ = 0;
  std::vector<LogicUnit*> units_;
  UnitIndex unitIndex_;  // the units of units_ by id and by place
  std::list<LogicUnit*> bullets_;
  int32_t startDelay_ = kDefaultStartDelay;
  int32_t logicTime_ = 0;
  int32_t serverTime_ = -1;
  int32_t lastReceivedFpsId_ = 0;
  int32_t recoverStartTime_ = -1;
  BattlePlayer* selfPlayer_ = nullptr;
  bool paused_ = false;
  bool music2Played_ = false;
  int32_t revealTime_ = 12000;
  BattleSceneLink* scene_ = nullptr;
  std::deque<BattlePlayer> players_;
  int32_t mapId_ = 0;
  int32_t mapDataId_ = 0;
  // The road searches' threads (made when first needed), lent to the map:
  // declared first, so that they outlive it.
  int workerThreads_;
  std::unique_ptr<engine::WorkerPool> workerPool_;
  std::vector<RoadQuestion> roadQuestions_;
  // The think ticks' and the crowd steps' gatherings of road questions: how
  // many in a row came to no batch (counted up to kQuietGatherings), and the
  // ones skipped since the last one made while they are sparse. Sparse
  // gatherings come every 31st (under a second of crowd steps): a prime, as
  // the crowd's replans come in every other step and think ticks every
  // fourth.
  struct RoadGathering {
    int quiet = 0;
    int skipped = 0;
  };
  static constexpr int kQuietGatherings = 16;
  static constexpr int kSparseGathering = 31;
  RoadGathering thinkGathering_;
  RoadGathering crowdGathering_;
  size_t soldiersOrderedThisTick_ = 0;  // soldiers the think tick's move orders moved
  std::unique_ptr<MapManager> mapManager_;
  std::unique_ptr<RVO::RVOSimulator> rvoSimulator_;
  bool obstaclesBuilt_ = false;
  // The live soldiers of the frame, in unit-list order: they step their
  // preferred velocities and, on a think tick, their formations.
  std::vector<LogicUnit*> crowdSoldiers_;
  int32_t thinkElapsed_ = 0;
  bool ended_ = false;
  bool recovering_ = false;
  bool inThinkTick_ = false;
  // A resume of the robots asked for between ticks (it never outlives a tick,
  // so no state hash sees it).
  bool robotsResumeAsked_ = false;
  bool inFrame_ = false;
  uint64_t frameSerial_ = 0;
  bool replay_ = false;
  bool localPause_ = false;
  int32_t replayEndTime_ = 0;
  int32_t unitIdCounter_ = 10000;
  int64_t viewedPlayerId_ = -1;
  int32_t guideMode_ = 0;
  bool openFogTwo_ = true;
  bool battleSoundOn_ = true;
  bool noviceSpecial_ = false;
  bool noviceFixed_ = false;
  int64_t judgedPlayerId_ = -1;
  bool judgedPlayerFixed_ = false;

  BattleLogicServices* services_;
  std::unique_ptr<RobotEngine> ownedRobots_;
  RobotEngine* robots_;
  BattleSendSink* sendSink_ = nullptr;
  std::function<void(const BattleLogic&)> thinkTickListener_;
  StateHasher executedCommands_;
  // Reused every think tick so the frame loop allocates nothing once warmed up.
  std::vector<LogicUnit*> deadUnits_;
  std::vector<LogicUnit*> deadBullets_;
  mutable std::vector<UnitIndex::Entry> sameIdScratch_;
  mutable std::vector<UnitIndex::Entry> choiceScratch_;
  mutable std::vector<UnitIndex::Entry> choiceSortScratch_;
};
