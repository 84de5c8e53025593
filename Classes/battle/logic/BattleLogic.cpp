/*
 * Runs one battle as a chain of fixed 25 ms logic frames. update() banks scaled real time and
 * spends it on runFrame(), which moves logicTime_ on, picks the catch-up speed and calls
 * battleUpdate(). That steps unit actions and the crowd every frame; when logicTime_ is a multiple
 * of 100 it also runs a think tick, which carries out due commands, lets players, robots, units
 * and bullets think, removes the dead and tests for the end. The unit and bullet lists hold one
 * reference to each entry, taken in addUnitList() and given back in removeDead() or the
 * destructor. scene_ may be null and is tested before use, while services_ and robots_ fall back
 * to do-nothing objects and are never null.
 */
#include "battle/logic/BattleLogic.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <limits>

#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/BattleSendSink.h"
#include "battle/logic/BattleStateHash.h"
#include "battle/crowd/RVOSimulator.h"
#include "battle/logic/LogicUnit.h"
#include "battle/map/MapManager.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "foundation/LogicMath.h"
#include "foundation/RandomSequence.h"
#include "foundation/TimeLog.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kTag = "BattleLogic";

// The accumulator never banks more than three minutes of wall-clock time.
constexpr float kAccumulatorCap = 180000.0f;
// One frame below the cap: applyLag() cuts the bank and takes its 25 ms in the same step, 180000 -
// 25 = 179975.
constexpr float kAccumulatorAfterCap = 179975.0f;
// This and the next value are leads of server time over logic time in ms: up to 450 (18 frames)
// the battle plays at normal speed, up to 4000 (160 frames) at double, and beyond that at 100
// times.
constexpr int32_t kNormalLead = 450;
constexpr int32_t kCatchUpLead = 4000;
// Must stay a multiple of kFrameMs, because runFrame() tests logicTime_ for an exact multiple:
// 240000 / 25 is every 9600th frame.
constexpr int32_t kLogFlushInterval = 240000;
// Compared with >, so the first frame that passes is the one at 480000 ms, eight minutes in.
constexpr int32_t kMusic2Time = 479999;
constexpr int32_t kHighestUnitId = 899999999;
// With more players than this, submitBattleReport() still sends the report, but without any player
// entries.
constexpr size_t kMostReportedPlayers = 10;
// One crowd step per logic frame, in seconds.
constexpr float kCrowdTimeStep = 0.025f;

// The number of road search threads battles get: by default one, every road
// searched when asked (a batch of a tick's roads takes about as long as
// waking a sleeping thread, so threads seldom pay).
std::atomic<int> defaultWorkerThreads{1};
// Frames started by every battle of the process: each frame's serial.
std::atomic<uint64_t> framesStarted{0};

// Units aiming at each other hold each other: a unit that leaves the battle
// drops what it holds, so neither keeps the other alive.
void releaseTargets(LogicUnit* unit) {
  for (int slot = 0; slot < 3; ++slot) {
    unit->setTarget(nullptr, slot);
  }
}

// Used while no services are installed: every neighbouring service is skipped.
BattleLogicServices& noServices() {
  // One object shared by every battle that has no services, so services_ can be called without a
  // null test.
  static BattleLogicServices none;
  return none;
}

// Used while no robot engine is installed: it keeps no state, so one serves
// every battle.
class NoRobots final : public RobotEngine {
 public:
  void init() override {}
  void run() override {}
  void stop() override {}
  void resume() override {}
  void recordRobotCommand(const RobotCommandRecord& /*record*/) override {}
  void recordMusterSignal(BattlePlayer* /*player*/, const engine::Vec2& /*tile*/) override {}
  void abortedBuild(BattlePlayer* /*player*/, LogicUnit* /*building*/) override {}
  void abortBuild(BattlePlayer* /*player*/, LogicUnit* /*building*/) override {}
  void abortTrain(BattlePlayer* /*player*/, int32_t /*unitType*/) override {}
  void abortTech(BattlePlayer* /*player*/, int32_t /*technologyId*/) override {}
  void updateRobotTaskStatus(BattlePlayer* /*player*/, int32_t /*kind*/, int32_t /*unitType*/) override {}
  void hashState(StateHasher& /*hasher*/) const override {}
};

RobotEngine& noRobots() {
  static NoRobots none;
  return none;
}

}  // namespace

void BattleLogic::setDefaultWorkerThreads(int threads) {
  // Zero and negative counts become 1. Relaxed order is enough, as no other data is published
  // through this number; battles already made keep the count they read in their constructor.
  defaultWorkerThreads.store(std::max(threads, 1), std::memory_order_relaxed);
}

int BattleLogic::getDefaultWorkerThreads() { return defaultWorkerThreads.load(std::memory_order_relaxed); }

BattleLogic::BattleLogic()
    : workerThreads_(getDefaultWorkerThreads()),
      mapManager_(std::make_unique<MapManager>()),
      rvoSimulator_(std::make_unique<RVO::RVOSimulator>()),
      services_(&noServices()),
      robots_(&noRobots()) {
  Unil_setSrand(0);
  rvoSimulator_->setTimeStep(kCrowdTimeStep);
  rvoSimulator_->setMap(mapManager_.get());
  // The simulator calls this during doStep(), so the soldiers' replanned roads are gathered from
  // crowdSoldiers_ as stepCrowd() has just filled it. Capturing this is sound because the battle
  // owns the simulator and destroys it first.
  rvoSimulator_->setBeforeUpdates([this] { prepareRoads(true); });
}

// Teardown goes from the outside in: services are told while the units still exist, then the
// robots, the index and the simulator go, and only then are the units and bullets let go.
BattleLogic::~BattleLogic() {
  services_->destroyUnitManager();
  services_->unscheduleUpdate(*this);
  services_->resetSound();
  ownedRobots_.reset();
  robots_ = &noRobots();
  // Emptied before any unit is released, so the index never holds a pointer to a unit that is
  // gone; an id or tile change reported during teardown concerns an unlisted unit and is ignored.
  unitIndex_.clear();
  rvoSimulator_.reset();
  for (LogicUnit* unit : units_) {
    if (LogicHarvester* harvester = unit->asHarvester()) {
      harvester->free();
    }
    const int32_t type = unit->getUnitType();
    if (type == unittype::kBarrack || type == unittype::kChariotFactory || type == unittype::kAirCommand ||
        type == unittype::kMineralFactory) {
      if (LogicProducer* producer = unit->asProducer()) {
        // Producers hold their born building and rally unit, which may be
        // producers holding them back.
        producer->setBuildingBorn(nullptr);
        producer->setRallyUnit(nullptr);
      }
    }
    // releaseUnit() comes last because it may drop the last reference. After it the pointer must
    // not be used, though it stays in units_ until the clear() below the loop.
    unit->leaveLists();
    releaseTargets(unit);
    unit->releaseUnit();
  }
  units_.clear();
  for (LogicUnit* bullet : bullets_) {
    bullet->leaveLists();
    releaseTargets(bullet);
    bullet->releaseUnit();
  }
  bullets_.clear();
  for (BattlePlayer& player : players_) {
    player.destory();
  }
}

void BattleLogic::setServices(BattleLogicServices* services) {
  services_ = services == nullptr ? &noServices() : services;
}

void BattleLogic::setRobotEngine(std::unique_ptr<RobotEngine> engine) {
  ownedRobots_ = std::move(engine);
  robots_ = ownedRobots_ != nullptr ? ownedRobots_.get() : &noRobots();
}

// ---------------------------------------------------------------------------
// Life cycle

void BattleLogic::start() {
  if (started_) {
    return;
  }
  // Frame numbers accepted before the start stay: clearing them here would make
  // the next echo look like a gap, and the resent frames would be queued twice.
  started_ = true;
  if (!noviceFixed_) setNoviceSpecial(services_->isNoviceSpecial());
  services_->scheduleUpdate(*this);
  if (scene_ != nullptr) {
    scene_->onRecoverDone();
  }
  services_->loadSoundVolumes();
  services_->setSoundPlayer(selfPlayer_);
  services_->playBackgroundMusic("sound/battle/backgroundMusic/main0.mp3");
  // Harvesters stay hidden through the start delay. onStart() shows those whose owner has a
  // mineral factory, except enemy ones while openFogTwo_ is on.
  for (LogicUnit* unit : units_) {
    if (unit->getUnitType() == unittype::kHarvester) {
      unit->setVisible(false);
    }
  }
}

// Takes one frame's worth of time out of the accumulator; false when less than
// one frame is banked.
bool BattleLogic::applyLag() {
  // Whatever the excess, the bank drops to the same value: 500000 ms becomes 179975, with this
  // frame's 25 ms already taken, and the rest is lost.
  if (timeAccumulator_ > kAccumulatorCap) {
    timeAccumulator_ = kAccumulatorAfterCap;
    return true;
  }
  if (timeAccumulator_ >= static_cast<float>(kFrameMs)) {
    timeAccumulator_ -= static_cast<float>(kFrameMs);
    return true;
  }
  return false;
}

void BattleLogic::update(float dt) {
  if (ended_ || localPause_) {
    return;
  }
  // A replay has no server to announce time. Starting at 25 lets the first frame pass the test
  // below, and runFrame() then raises serverTime_ by 25 per frame so the following ones pass too.
  if (replay_ && serverTime_ == 0) {
    serverTime_ = kFrameMs;
  }
  // dt is in seconds. A dt of 0.016 at speed 2 banks 32 ms, which gives one frame and leaves 7 ms;
  // at speed 100 it banks 1600 ms, enough for 64 frames.
  timeAccumulator_ += dt * 1000.0f * static_cast<float>(catchUpSpeed_);
  // applyLag() is evaluated first, so its 25 ms is spent even when the server time then refuses
  // the frame. The loop below does the same: it subtracts, then tests.
  if (applyLag() && logicTime_ + kFrameMs <= serverTime_) {
    while (true) {
      if (!runFrame()) {
        return;  // the replay reached its end
      }
      if (timeAccumulator_ < static_cast<float>(kFrameMs)) {
        break;
      }
      timeAccumulator_ -= static_cast<float>(kFrameMs);
      if (logicTime_ + kFrameMs > serverTime_) {
        break;
      }
      // A frame can end the battle in its think tick; the rest of the bank is then left unused,
      // and neither the loading bar nor the music is touched.
      if (ended_) {
        return;
      }
    }
  }
  if (recovering_) {
    if (scene_ != nullptr) {
      const float done = static_cast<float>(logicTime_ - recoverStartTime_);
      const float total = static_cast<float>(serverTime_ - recoverStartTime_);
      // Both spans count from where the catch-up began. With a start at 10000, logic time 12500
      // and server time 20000 this is 2500 / 10000, or 25 percent; a server time that moves on
      // moves the goal with it.
      scene_->showLoadingBar(logicmath::toInt(done / total * 100.0f));
    }
  } else {
    playMusic2();
  }
}

// Looks at neither the time bank, the local pause nor the server time, so the caller alone sets
// the pace.
bool BattleLogic::runOneFrame() {
  if (ended_) {
    return false;
  }
  return runFrame() && !ended_;
}

bool BattleLogic::runFrame() {
  // Time moves before anything runs, so a new battle's first frame is the one at 25 ms and
  // everything in a frame sees the time at its end.
  logicTime_ += kFrameMs;
  if (logicTime_ % kLogFlushInterval == 0) {
    TimeLog::wirteFile(false);
    TimeLog::wirteFileSys(false);
  }
  if (replay_) {
    // The last frame run is the one at the end time itself. For replayGame(10) with server time
    // starting at 0, the frame at 10000 still runs and the one at 10025 ends the replay before
    // battleUpdate().
    if (replayEndTime_ < serverTime_) {
      ended_ = true;
      onFinish();
      return false;
    }
    // Stops raising the time just below the 32-bit limit, since signed overflow is undefined.
    if (serverTime_ <= std::numeric_limits<int32_t>::max() - kFrameMs) serverTime_ += kFrameMs;
  }
  chooseCatchUpSpeed();
  // The increment comes before the read, so the first serial is 1 and 0 stays free for
  // frameSerial() to answer between frames.
  frameSerial_ = ++framesStarted;
  // While this is set, updateTriangles() only notes footprint changes. It must be cleared again
  // before control leaves the frame, or later changes would wait for the next one.
  inFrame_ = true;
  battleUpdate();
  inFrame_ = false;
  // The frame's footprint changes not searched over yet rebuild the mesh now.
  mapManager_->refreshTriangles();
  return true;
}

// Picks the speed update() will bank time with: a lead of 450 gives 1, 451 to 4000 gives 2, and
// 4001 or more gives 100. Recovering begins only in the last range and ends in either of the
// others.
void BattleLogic::chooseCatchUpSpeed() {
  // Taken in 64 bits because the server time comes from outside and the difference might not fit
  // in 32.
  const int64_t lead = static_cast<int64_t>(serverTime_) - logicTime_;
  if (lead <= kNormalLead) {
    catchUpSpeed_ = 1;
    recoverStartTime_ = -1;
    // A server time that jumped back can end a fast catch-up here directly; what
    // the catch-up hid must come back then too.
    if (recovering_) {
      // Cleared before the callback, so whatever onRecoverFinish() reaches already sees
      // isRecovering() as false.
      recovering_ = false;
      onRecoverFinish();
    }
    if (scene_ != nullptr) {
      scene_->removeLoadingBar();
    }
  } else if (lead <= kCatchUpLead) {
    const int32_t oldSpeed = catchUpSpeed_;
    catchUpSpeed_ = 2;
    recoverStartTime_ = -1;
    if (oldSpeed == 100) {
      // Time banked at 100 times speed would run on as a long burst. Cutting it to 200 ms leaves
      // at most 8 more frames in the current update() loop.
      timeAccumulator_ = 200.0f;
    }
    if (recovering_) {
      recovering_ = false;
      onRecoverFinish();
    }
    if (scene_ != nullptr) {
      scene_->removeLoadingBar();
    }
  } else {
    catchUpSpeed_ = 100;
    // Set once per catch-up, so the loading bar keeps its starting point while later frames pass
    // through here again.
    if (recoverStartTime_ == -1) {
      recoverStartTime_ = logicTime_;
    }
    if (!recovering_) {
      recovering_ = true;
      onRecoverStart();
      TimeLog::saveLogSysFormat("慢下 %lld, runFps %d, fps %d", static_cast<long long>(lead), lastExecutedFpsId_,
                                lastReceivedFpsId_);
    }
  }
}

// ---------------------------------------------------------------------------
// One logic frame

void BattleLogic::battleUpdate() {
  if (!gameBegun_) {
    // With the default delay of 8500, frames up to and including 8500 stop here and the one at
    // 8525 opens the gate, then goes on as a full frame. Commands, units and crowd do not run
    // before that.
    if (logicTime_ - startDelay_ <= 0) {
      if (scene_ != nullptr) {
        scene_->battleUpdate();
        scene_->gameStartAnimation();
      }
      return;
    }
    runStartGate();
  }
  runReveal();

  // Units appended while stepping wait for the next frame; bullets appended while
  // stepping (a bounce, a blast) are stepped in this one, at the end of the list.
  const size_t unitCount = units_.size();
  // Walked by index because an action may append to units_, and a growing vector would invalidate
  // iterators. The bullets below are in a std::list, whose iterators survive appending.
  for (size_t i = 0; i < unitCount && i < units_.size(); ++i) {
    units_[i]->actionsUpdate(0.025f);
  }
  for (LogicUnit* bullet : bullets_) {
    bullet->actionsUpdate(0.025f);
  }
  stepCrowd();
  // Counts only frames after the gate. With the default delay these are 8525, 8550, 8575 and 8600,
  // so the first think tick gets 100; a delay of 8525 would make its first share 75.
  thinkElapsed_ += kFrameMs;
  if (logicTime_ % kThinkMs == 0) {
    runThinkTick();
  }
}

void BattleLogic::runStartGate() {
  // Set before the calls below, so that they see isGameBegun() as true and the gate cannot open
  // twice.
  gameBegun_ = true;
  services_->guideBattleStart();
  onStart();
  if (scene_ != nullptr) {
    scene_->removeStartOverlay();
  }
}

void BattleLogic::runReveal() {
  if (revealTime_ <= 0 || logicTime_ < revealTime_) {
    return;
  }
  // Cleared before the tests that follow: a reveal that comes due during a catch-up or without a
  // scene is dropped, not put off.
  revealTime_ = 0;
  if (recovering_ || replay_ || scene_ == nullptr || selfPlayer_ == nullptr) {
    return;
  }
  for (const LogicUnit* unit : units_) {
    const BattlePlayer* owner = unit->getPlayer();
    if (unit->getUnitType() == unittype::kMineralFactory && owner != nullptr &&
        owner->getTeam() != selfPlayer_->getTeam()) {
      scene_->showPlayerPosition(unit->getPosition());
    }
  }
}

void BattleLogic::stepCrowd() {
  // Taken afresh each frame and kept after the step: the crowd's road gathering reads it during
  // doStep(), and runFormations() reads it in a think tick of the same frame.
  crowdSoldiers_.clear();
  for (LogicUnit* unit : units_) {
    if (unit->getUnitClass() == kUnitClassSoldier && unit->getHp() > 0) {
      crowdSoldiers_.push_back(unit);
    }
  }
  // Every wish is worked out before the simulator moves anyone, so no soldier's choice depends on
  // another's new position.
  for (LogicUnit* soldier : crowdSoldiers_) {
    soldier->calculatePrefVelocity();
  }
  rvoSimulator_->doStep();
  // Roads solved ahead hold only for the positions they were asked from; any not taken during the
  // step must not answer a later question.
  mapManager_->forgetPreparedRoads();
}

// Every soldier of this frame's list, dead ones of the frame included, as the
// list was taken before the step.
void BattleLogic::runFormations() {
  for (LogicUnit* soldier : crowdSoldiers_) {
    soldier->stepFormation(crowdSoldiers_);
  }
}

void BattleLogic::buildObs() {
  if (obstaclesBuilt_) {
    return;
  }
  obstaclesBuilt_ = true;
  std::vector<RVO::Vector2> vertices;
  for (const MapPolygon& polygon : mapManager_->getObstacles()) {
    vertices.clear();
    for (const MapIntPoint& point : polygon) {
      vertices.emplace_back(static_cast<float>(point.x), static_cast<float>(point.y));
    }
    rvoSimulator_->addObstacle(vertices, true);
  }
}

// The order of the steps is part of the simulation: formations, then server commands, local
// commands, players, robots, units and bullets. Changing it changes the outcome, and clients
// running different orders would drift apart.
void BattleLogic::runThinkTick() {
  inThinkTick_ = true;
  // Reset before the command queues run and read by prepareRoads(false) further down, so it counts
  // the move orders of this tick alone.
  soldiersOrderedThisTick_ = 0;
  onThinkTick();
  runFormations();
  runQueue(serverCommands_, true);
  runQueue(localCommands_, false);
  for (BattlePlayer& player : players_) {
    player.battleUpdate(thinkElapsed_);
  }
  robots_->run();

  deadUnits_.clear();
  deadBullets_.clear();
  // Has to follow the commands, players and robots, whose orders decide which roads the units are
  // about to ask for.
  prepareRoads(false);
  // The count is taken once; each entry is read afresh, and a list that shrank
  // meanwhile ends the walk instead of reading past its end.
  const size_t unitCount = units_.size();
  for (size_t i = 0; i < unitCount && i < units_.size(); ++i) {
    LogicUnit* unit = units_[i];
    unit->battleUpdate(static_cast<int>(i));
    // Tested right after the unit's own turn. If unit 3 kills unit 5, unit 5 is collected in this
    // tick; if it kills unit 1, whose turn has passed, unit 1 stays listed until the next think
    // tick.
    if (unit->getHp() <= 0) {
      deadUnits_.push_back(unit);
    }
  }
  mapManager_->forgetPreparedRoads();
  int bulletIndex = 0;
  for (LogicUnit* bullet : bullets_) {
    bullet->battleUpdate(bulletIndex++);
    if (bullet->getHp() <= 0) {
      deadBullets_.push_back(bullet);
    }
  }
  if (robotsResumeAsked_) {
    robotsResumeAsked_ = false;
    robots_->resume();
  }
  services_->guideBattleUpdate(static_cast<float>(thinkElapsed_) * 0.001f, recovering_);
  // Removal waits until everyone has thought, so the walks above never lose an entry and pointers
  // taken during the tick still lead to live objects.
  removeDead(deadUnits_, deadBullets_);
  if (scene_ != nullptr) {
    scene_->battleUpdate();
  }
  thinkElapsed_ = 0;
  inThinkTick_ = false;
  // Asked after the removal, so buildings that fell in this tick no longer count. The test is not
  // a plain query: when it answers true it has already set the winner, marked the battle ended and
  // sent the end notice.
  if (isBattlEnd()) {
    onFinish();
  }
  if (thinkTickListener_) {
    thinkTickListener_(*this);
  }
}

void BattleLogic::resumeRobots() {
  if (inThinkTick_) {
    robots_->resume();
  } else {
    robotsResumeAsked_ = true;
  }
}

// Takes each unit out of what finds it first (list, index, crowd), then cuts the links it holds,
// and gives up the list's reference last, since the pointer may be dead after that.
void BattleLogic::removeDead(const std::vector<LogicUnit*>& deadUnits, const std::vector<LogicUnit*>& deadBullets) {
  for (LogicUnit* unit : deadUnits) {
    const auto found = std::find(units_.begin(), units_.end(), unit);
    assert(found != units_.end());
    // A unit that is not listed is not the list's to let go: erasing the
    // search's end would drop the last unit instead.
    if (found == units_.end()) {
      IV_LOGE(kTag, "dead unit %d is not in the unit list: not removed", unit->getUnitId());
      continue;
    }
    units_.erase(found);  // keeps the order of the others
    unitIndex_.remove(unit);
    if (unit->getUnitClass() == kUnitClassSoldier) {
      MapUnit* onMap = unit->asMapUnit();
      // Only a soldier on the map with an agent has anything to remove here; an agent left behind
      // would go on taking part in crowd steps.
      if (RVO::Agent* agent = onMap == nullptr ? nullptr : onMap->getCrowdAgent()) {
        rvoSimulator_->removeAgent(agent);
      }
    }
    // A harvester and the building it makes (or the field it claims) hold each
    // other: the links go with either of them.
    if (LogicHarvester* harvester = unit->asHarvester()) {
      harvester->free();
    }
    if (LogicBuilding* building = unit->asBuilding()) {
      building->dropBuilder();
    }
    unit->leaveLists();
    releaseTargets(unit);
    unit->releaseUnit();
  }
  for (LogicUnit* bullet : deadBullets) {
    const auto found = std::find(bullets_.begin(), bullets_.end(), bullet);
    assert(found != bullets_.end());
    if (found == bullets_.end()) {
      IV_LOGE(kTag, "dead bullet %d is not in the bullet list: not removed", bullet->getUnitId());
      continue;
    }
    bullets_.erase(found);
    bullet->leaveLists();
    releaseTargets(bullet);
    bullet->releaseUnit();
  }
}

// ---------------------------------------------------------------------------
// Command queues

bool BattleLogic::addServerCommand(const BattleMessage& message) {
  // Accepted numbers only rise: after 5 and 7, a late 6 is dropped like a repeat of 7. Messages
  // numbered 0 or below skip the test, are queued, and leave lastQueuedFpsId_ alone.
  if (message.fpsId > 0 && message.fpsId <= lastQueuedFpsId_) {
    IV_LOGW(kTag, "frame %d already received (last %d), action %d dropped", message.fpsId, lastQueuedFpsId_,
            message.action);
    TimeLog::saveLogSysFormat("%d, repeated FpsID %d dropped, action %d", logicTime_, message.fpsId,
                              message.action);
    return false;
  }
  if (message.fpsId > 0) {
    lastQueuedFpsId_ = message.fpsId;
  }
  serverCommands_.push_back(message);
  return true;
}

void BattleLogic::addLocalCommand(const BattleMessage& message) { localCommands_.push_back(message); }

void BattleLogic::runQueue(std::deque<BattleMessage>& queue, bool fromServer) {
  // Only the front is looked at, so commands run in arrival order and one not yet due holds back
  // all behind it. A stamp of 1225 misses the tick at 1200 and runs at 1300.
  while (!queue.empty() && queue.front().battleTime <= logicTime_) {
    const BattleMessage message = std::move(queue.front());
    // Popped before it is carried out, so the queue is already consistent if executing the message
    // adds to it.
    queue.pop_front();
    // Local and server commands both go into the hash, before execution, so it covers exactly what
    // was run and in what order.
    BattleStateHash::addMessage(executedCommands_, message);
    if (!fromServer) {
      msgExecute(message);
      continue;
    }
    // Must come before lastExecutedFpsId_ is updated below, because the log compares the message's
    // number with the previous one.
    logServerCommand(message);
    msgExecute(message);
    for (BattlePlayer& player : players_) {
      player.checkDaze(message);
    }
    if (message.fpsId > 0) {
      lastExecutedFpsId_ = message.fpsId;
    }
  }
}

void BattleLogic::logServerCommand(const BattleMessage& message) const {
  // Battle times and frame numbers come from outside: their differences are
  // taken in 64 bits.
  const int64_t late = static_cast<int64_t>(logicTime_) - message.battleTime;
  const int64_t frameStep = static_cast<int64_t>(message.fpsId) - lastExecutedFpsId_;
  // Think ticks are 100 ms apart, so a command that arrived in time runs at most 99 ms late: a
  // stamp of 1201 runs at 1300. More than that means the client was ahead of the command.
  if (late > 99 && message.action != kActionFrameEnd) {
    TimeLog::saveLogSysFormat("%d, msg.battleTime(%d), client > server, action %d", logicTime_, message.battleTime,
                              message.action);
  }
  // Anything but the next number is logged: with 7 executed last, 9 gives a step of 2, and an
  // unnumbered message gives a negative one.
  if (frameStep != 1) {
    TimeLog::saveLogSysFormat("%d, msg.battleTime(%d), FpsID %d - %d, action %d", logicTime_, message.battleTime,
                              message.fpsId, lastExecutedFpsId_, message.action);
  }
  TimeLog::saveLogFormat("%d, msg.battleTime(%d), execute logic action %d", logicTime_, message.battleTime,
                         message.action);
}

// ---------------------------------------------------------------------------
// Battle begin, end test and end

void BattleLogic::onStart() {
  std::vector<LogicUnit*> harvesters;
  std::vector<LogicUnit*> factories;
  std::vector<LogicUnit*> goldMinerals;
  for (LogicUnit* unit : units_) {
    if (unit->getUnitType() == unittype::kHarvester) {
      harvesters.push_back(unit);
      unit->setFightStatus(kFightAttack);
      if (LogicHarvester* harvester = unit->asHarvester()) {
        harvester->onBuildFinish();
      }
    } else if (unit->getUnitType() == unittype::kMineralFactory) {
      factories.push_back(unit);
    } else if (unit->getMineralType() == 1) {
      goldMinerals.push_back(unit);
    }
  }
  for (LogicUnit* factory : factories) {
    LogicUnit* nearest = nullptr;
    float nearestDistance = 0.0f;
    const engine::Vec2 factoryTile = factory->getTile();
    // Squared tile distance is enough for comparing: an offset of (3, 4) counts as 25. On a tie
    // the mineral earlier in the unit list stays, which keeps the choice the same on every client.
    for (LogicUnit* mineral : goldMinerals) {
      const engine::Vec2 offset = mineral->getTile() - factoryTile;
      const float distance = offset.x * offset.x + offset.y * offset.y;
      if (nearest == nullptr || distance < nearestDistance) {
        nearest = mineral;
        nearestDistance = distance;
      }
    }
    LogicProducer* producer = factory->asProducer();
    if (nearest != nullptr && producer != nullptr) {
      producer->setRallyUnit(nearest);
    }
  }
  for (LogicUnit* harvester : harvesters) {
    const auto sameOwner = [harvester](const LogicUnit* factory) {
      return factory->getPlayer() == harvester->getPlayer();
    };
    // A harvester whose owner has no mineral factory in the list is left as start() set it,
    // hidden.
    if (std::find_if(factories.begin(), factories.end(), sameOwner) == factories.end()) {
      continue;
    }
    const BattlePlayer* owner = harvester->getPlayer();
    const bool hiddenEnemy = openFogTwo_ && owner != nullptr && selfPlayer_ != nullptr &&
                             owner->getTeam() != selfPlayer_->getTeam();
    if (!hiddenEnemy) {
      harvester->setVisible(true);
    }
  }
  services_->playBattleSound("sound/battle/announcer/battle_game_start.mp3", selfPlayer_);
}

// The battle ends when all started buildings with a positive team belong to one team. Soldiers,
// building sites not yet begun and ownerless or neutral buildings do not keep a side in play.
bool BattleLogic::isBattlEnd() {
  int32_t onlyTeam = 0;
  bool anyTeam = false;
  for (const LogicUnit* unit : units_) {
    if (unit->getUnitClass() != kUnitClassBuilding || unit->isBeforeBuildStart()) {
      continue;
    }
    const BattlePlayer* owner = unit->getPlayer();
    if (owner == nullptr || owner->getTeam() <= 0) {
      continue;
    }
    if (!anyTeam) {
      anyTeam = true;
      onlyTeam = owner->getTeam();
    } else if (owner->getTeam() != onlyTeam) {
      return false;
    }
  }
  // With no such building left at all there is no winner to name, so this test does not end the
  // battle.
  if (!anyTeam) {
    return false;
  }
  announceEnd(onlyTeam);
  return true;
}

void BattleLogic::announceEnd(int32_t winnerTeam) {
  setWinnerTeam(winnerTeam);
  ended_ = true;
  send(encodeBattleEndNotice(static_cast<int16_t>(winnerTeam)));
}

void BattleLogic::fixJudgedPlayer() {
  if (judgedPlayerFixed_) return;
  judgedPlayerFixed_ = true;
  // The player is remembered by id, not through selfPlayer_, which switchPlayer() may move later.
  // In a replay selfPlayer_ is only the fallback when no listed player qualifies.
  const BattlePlayer* judged = selfPlayer_;
  if (replay_) {
    for (const BattlePlayer& player : players_) {
      if (player.getRobotFlag() == 0 && player.getPlayerId() > 0) {
        judged = &player;
        break;
      }
    }
  }
  judgedPlayerId_ = judged != nullptr ? judged->getPlayerId() : -1;
}

BattlePlayer* BattleLogic::getJudgedPlayer() {
  return judgedPlayerFixed_ && judgedPlayerId_ >= 0 ? getPlayer(judgedPlayerId_) : nullptr;
}

void BattleLogic::onFinish() {
  for (LogicUnit* unit : units_) {
    if (unit->getUnitClass() == kUnitClassSoldier) {
      unit->stand();
    }
  }
  // The speed may have been changed through speedGame(), and the result should not play at that
  // pace.
  services_->setTimeScale(1.0f);
  if (replay_) {
    if (scene_ != nullptr) {
      scene_->showResultUI();
    }
  } else {
    // In a think tick this follows announceEnd(), so the winner is set by the time the report
    // reads it, and the end notice goes out first.
    submitBattleReport();
  }
}

// ---------------------------------------------------------------------------
// Unit registry

int32_t BattleLogic::getOnlyUnitId() {
  // Steps before answering, so a counter at its initial 10000 gives 10001. After 899999999 the
  // next id is 0.
  ++unitIdCounter_;
  if (unitIdCounter_ > kHighestUnitId) {
    unitIdCounter_ = 0;
  }
  return unitIdCounter_;
}

void BattleLogic::addUnitList(LogicUnit* unit) {
  assert(unit != nullptr);
  const int32_t unitClass = unit->getUnitClass();
  // Trees and rocks are neither listed nor retained, so they get no updates from the battle and
  // their lifetime stays with whoever made them.
  if (unitClass == kUnitClassTree || unitClass == kUnitClassRock) {
    return;
  }
  unit->retainUnit();
  // Bullets get their own list and stay out of unitIndex_, so lookups by id or place through the
  // index do not find them.
  if (unitClass == kUnitClassBullet) {
    bullets_.push_back(unit);
  } else {
    units_.push_back(unit);
    unitIndex_.add(unit);
  }
}

void BattleLogic::addUnit(LogicUnit* unit, const engine::Vec2& tile) {
  assert(unit != nullptr);
  unit->setBattleLogic(this);
  // Listed before setTile(), so a tile change the unit reports is taken up by the index instead of
  // being ignored. onBorn() comes last, when logic, place and scene are all set.
  addUnitList(unit);
  unit->setTile(tile);
  if (scene_ != nullptr) {
    scene_->addUnit(unit);
  }
  unit->onBorn();
}

void BattleLogic::addNode(engine::Node* node, int layer) {
  if (scene_ != nullptr && node != nullptr) {
    scene_->addNode(node, layer);
  }
}

// For a unit that already has its place: the same steps as the overload above, without setting a
// tile.
void BattleLogic::addUnit(LogicUnit* unit) {
  assert(unit != nullptr);
  unit->setBattleLogic(this);
  addUnitList(unit);
  if (scene_ != nullptr) {
    scene_->addUnit(unit);
  }
  unit->onBorn();
}

// ---------------------------------------------------------------------------
// Players

BattlePlayer* BattleLogic::addPlayer(const BattlePlayer& player) {
  // The battle keeps a copy, so setLogic() goes to the stored player. Callers must use the
  // returned pointer, as changes to their own object have no effect here.
  players_.push_back(player);
  BattlePlayer& added = players_.back();
  added.setLogic(this);
  return &added;
}

BattlePlayer* BattleLogic::getPlayer(int64_t id) {
  for (BattlePlayer& player : players_) {
    if (player.getPlayerId() == id) {
      return &player;
    }
  }
  return nullptr;
}

void BattleLogic::switchPlayer(int64_t id) {
  BattlePlayer* player = getPlayer(id);
  // An unknown id changes nothing, which keeps selfPlayer_ and viewedPlayerId_ naming the same
  // player.
  if (player != nullptr) {
    selfPlayer_ = player;
    viewedPlayerId_ = id;
  }
}

std::vector<int64_t> BattleLogic::getPlayerIdList(int64_t id, int team, bool sameTeam) const {
  std::vector<int64_t> ids;
  for (const BattlePlayer& player : players_) {
    // The id matters only for the same team, where it leaves that player out; for the other teams
    // it is ignored.
    if (sameTeam ? (player.getTeam() == team && player.getPlayerId() != id) : player.getTeam() != team) {
      ids.push_back(player.getPlayerId());
    }
  }
  return ids;
}

void BattleLogic::getBattlePlayerList(int team, bool sameTeam, std::vector<BattlePlayer*>& out) {
  for (BattlePlayer& player : players_) {
    // Leaves out the own player where getPlayerIdList() leaves out a given id. Results are
    // appended, so entries already in out stay.
    if (sameTeam ? (player.getTeam() == team && &player != selfPlayer_) : player.getTeam() != team) {
      out.push_back(&player);
    }
  }
}

// ---------------------------------------------------------------------------
// Pause, speed, replay, leaving

void BattleLogic::pauseGame() { localPause_ = !localPause_; }

void BattleLogic::speedGame(int factor) { services_->setTimeScale(static_cast<float>(factor)); }

void BattleLogic::replayGame(int seconds) {
  // Multiplied in 64 bits and then clamped: 3000000 seconds is 3000000000 ms, which becomes the
  // 32-bit maximum of 2147483647.
  const int64_t endTime = static_cast<int64_t>(seconds) * 1000;
  replayEndTime_ = static_cast<int32_t>(std::clamp<int64_t>(endTime, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
  replay_ = true;
  viewedPlayerId_ = 0;
}

void BattleLogic::endGame(bool /*unused*/) {
  // A live battle only asks the server and keeps running. A replay has nobody to ask, so it is
  // ended on the spot, without onFinish() and its result screen.
  if (!replay_) {
    send(encodeBattleEndRequest());
    return;
  }
  services_->setTimeScale(1.0f);
  ended_ = true;
  TimeLog::wirteFile(true);
  TimeLog::wirteFileSys(true);
  constexpr int kHallScene = 3;
  constexpr int kReplayListScene = 6;
  constexpr int kTransition = 4;
  services_->switchScene(services_->getReplayListPlayerId() < 1 ? kHallScene : kReplayListScene, kTransition);
}

// ---------------------------------------------------------------------------
// Scene helpers

void BattleLogic::showBattleTip(const std::string& text, BattleTipGo go, int32_t data) {
  services_->showBattleTip(text);
  if (scene_ != nullptr) scene_->showBattleTip(text, go, data);
}

engine::Rect BattleLogic::getCurScreenRect() const {
  return scene_ == nullptr ? engine::Rect() : scene_->getCurScreenRect();
}

engine::Vec2 BattleLogic::getCurScreenPos() const {
  return scene_ == nullptr ? engine::Vec2() : scene_->getCurScreenPos();
}

void BattleLogic::updateTriangles() {
  mapManager_->footprintsChanged(this);
  if (!inFrame_) mapManager_->refreshTriangles();
}

void BattleLogic::setWorkerThreads(int threads) {
  workerThreads_ = std::max(threads, 1);
  // The map only borrows the pool, so it must let go before the pool is destroyed. gatherRoads()
  // makes a new one of the new size when a batch next needs it.
  mapManager_->setWorkerPool(nullptr);
  workerPool_.reset();
}

void BattleLogic::prepareRoads(bool replans) {
  if (workerThreads_ < 2) return;
  // Gathering asks every unit each think tick, and every soldier each crowd
  // step; where batches do not come (few soldiers move or replan at once)
  // that is all it does. So after kQuietGatherings gatherings of a kind in a
  // row that came to no batch, only every kSparseGathering-th is made, until
  // one comes to a batch; a think tick whose orders moved enough soldiers for
  // a batch always gathers. A road not solved ahead is searched when asked,
  // to the same road.
  RoadGathering& gathering = replans ? crowdGathering_ : thinkGathering_;
  const bool ordered = !replans && soldiersOrderedThisTick_ >= MapManager::kFewestRoadsAhead;
  if (gathering.quiet >= kQuietGatherings && !ordered) {
    // After 16 gatherings without a batch, the next 30 calls return here and the 31st gathers. If
    // that one fails too, quiet stays at 16 and another 30 are skipped.
    if (++gathering.skipped < kSparseGathering) return;
    gathering.skipped = 0;
  }
  if (gatherRoads(replans)) {
    gathering.quiet = 0;
    gathering.skipped = 0;
  } else if (gathering.quiet < kQuietGatherings) {
    ++gathering.quiet;
  }
}

bool BattleLogic::gatherRoads(bool replans) {
  // Questions are collected in list order on the logic thread; only the solving is spread over the
  // pool.
  roadQuestions_.clear();
  RoadQuestion question;
  if (replans) {
    for (LogicUnit* soldier : crowdSoldiers_) {
      if (soldier->nextReplanQuestion(question)) roadQuestions_.push_back(question);
    }
  } else {
    for (LogicUnit* unit : units_) {
      if (unit->nextRoadQuestion(question)) roadQuestions_.push_back(question);
    }
  }
  if (roadQuestions_.size() < MapManager::kFewestRoadsAhead) return false;
  if (workerPool_ == nullptr) {
    workerPool_ = std::make_unique<engine::WorkerPool>(workerThreads_);
    const int started = workerPool_->threads();
    // The count is corrected to what really started, and the pool reaches the map only if at least
    // two threads run. Below that, prepareRoads() returns at its first line until
    // setWorkerThreads() is called again.
    if (started < workerThreads_) {
      IV_LOGW(kTag, "road searches on %d of %d threads: the system started no more", started, workerThreads_);
    } else {
      IV_LOGD(kTag, "road searches on %d threads", started);
    }
    // A pool whose threads could not start leaves the battle on the serial path.
    workerThreads_ = started;
    if (started < 2) {
      workerPool_.reset();
      return false;
    }
    mapManager_->setWorkerPool(workerPool_.get());
  }
  return mapManager_->prepareRoads(roadQuestions_);
}

MapUnit* BattleLogic::getMapUnit(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= units_.size()) {
    return nullptr;
  }
  return units_[static_cast<size_t>(index)]->asMapUnit();
}

bool BattleLogic::checkPosisValid(const LogicUnit* unit) const {
  const engine::Size& size = mapManager_->getMapSize();
  return engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(unit->getPosition());
}

void BattleLogic::onRecoverStart() {
  if (scene_ != nullptr) {
    scene_->onRecoverStart();
  }
  services_->closeHallSocket();
}

void BattleLogic::onRecoverFinish() {
  if (scene_ != nullptr) {
    scene_->onRecoverFinish();
  }
  // Undoes the closing of the hall connection in onRecoverStart(), so the two must stay paired.
  services_->reLoginHallSocket(false);
  // update() does not look at the music while recovering, so a change that came due during the
  // catch-up is made here.
  playMusic2();
}

void BattleLogic::playMusic2() {
  // A "later than" test with a flag, not an exact time, because many frames can pass between two
  // calls; the flag makes the switch happen once.
  if (logicTime_ > kMusic2Time && !music2Played_) {
    music2Played_ = true;
    services_->playBackgroundMusic("sound/battle/backgroundMusic/main1.mp3");
  }
}

// ---------------------------------------------------------------------------
// Messages to the battle server

void BattleLogic::send(const std::vector<uint8_t>& request) const {
  if (sendSink_ == nullptr) {
    IV_LOGW(kTag, "no battle connection: request of %zu bytes not sent", request.size());
    return;
  }
  sendSink_->sendToBattleServer(request.data(), request.size());
}

void BattleLogic::submitBattleReport() {
  ReqBattleReport report;
  report.lastExecutedFpsId = lastExecutedFpsId_;
  report.winnerTeam = static_cast<int16_t>(getWinnerTeam());
  // Each player fills one entry of its own, while soldiers, buildings and kill details of all
  // players are appended to lists shared by the whole report.
  if (players_.size() <= kMostReportedPlayers) {
    for (BattlePlayer& player : players_) {
      if (player.getPlayerId() == 0) {
        continue;  // the neutral player
      }
      report.players.emplace_back();
      player.setReqBattleReportResult(report.players.back(), report.soldiers, report.buildings, report.killDetails);
    }
  }
  send(report.encode());
}

void BattleLogic::sendVerifyData(const LogicUnit* building, const LogicUnit* destroyer) {
  // Nothing is sent for a replay or for buildings that fall during a catch-up.
  if (recovering_ || replay_ || building == nullptr || destroyer == nullptr) {
    return;
  }
  const BattlePlayer* destroyerOwner = destroyer->getPlayer();
  // Only a destroyer whose owner is this client's own player is reported, so other players' kills
  // are not sent from here.
  if (destroyerOwner == nullptr || !destroyerOwner->isBattleSelf()) {
    return;
  }
  const BattlePlayer* buildingOwner = building->getPlayer();
  ReqVerifyDestroyedBuilding record;
  record.destroyerPlayerId = destroyerOwner->getPlayerId();
  // A building without an owner is still reported, with 0 for both player and team.
  record.ownerPlayerId = buildingOwner == nullptr ? 0 : buildingOwner->getPlayerId();
  record.ownerTeam = buildingOwner == nullptr ? 0 : buildingOwner->getTeam();
  record.unitId = building->getUnitId();
  record.unitType = building->getUnitType();
  record.logicTime = logicTime_;
  send(record.encode());
}
