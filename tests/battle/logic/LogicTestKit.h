/*
 * Lets a test run BattleLogic without a real scene, engine services or units. The logic calls into
 * the fakes through its own interfaces; they store what they were given in public fields, and the
 * test reads those afterwards. Behaviour is scripted the other way round: the test fills in
 * fields, role objects or callbacks, and the fakes answer the logic from them. LogicFixture ties
 * this together by loading the static tables, installing the recorders and owning units and logic.
 * Units made by the fixture still have to be handed to the logic by the test.
 */
#pragma once
// Fakes for driving BattleLogic in tests: a unit with scripted behaviour, a
// scene and services that record what the logic asked of them, and helpers for
// table rows and commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "support/RecordingRobots.h"
#include "battle/logic/BattleMessage.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/logic/LogicUnit.h"
#include "battle/logic/StateHasher.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/TimeLog.h"

namespace logictest {

// Role stand-ins that record what the commands asked of them.
struct FakeProducer final : LogicProducer {
  // Only notes the request and reports 1. The queue is left alone, so a test that needs queued
  // soldiers fills it directly.
  int32_t addSoldier(int32_t type, int32_t reservedId) override {
    added.push_back({type, reservedId});
    return 1;
  }
  void removeSoldier(int32_t type) override { removed.push_back(type); }
  const std::deque<SoldierMakeData>& getQueue() const override { return queue; }
  void setRallyPoint(const engine::Vec2& point) override { rallyPoint = point; }
  void setRallyUnit(LogicUnit* unit) override { rallyUnit = unit; }
  bool isMainBuilding() const override { return main; }
  void setMainBuilding(bool value) override { main = value; }
  void setBuildingBorn(LogicUnit* building) override { born = building; }

  std::vector<std::pair<int32_t, int32_t>> added;
  std::vector<int32_t> removed;
  // Starts away from the origin, so a rally point of (0, 0) written by a command can be told from
  // no write.
  engine::Vec2 rallyPoint{1.0f, 1.0f};
  LogicUnit* rallyUnit = nullptr;
  bool main = false;
  LogicUnit* born = nullptr;
  std::deque<SoldierMakeData> queue;
};

struct FakeResearcher final : LogicResearcher {
  // As with the producer, a request is noted but does not enter the queue.
  int32_t addResearch(int32_t id) override {
    added.push_back(id);
    return 1;
  }
  void removeResearch(int32_t id) override { removed.push_back(id); }
  const std::deque<ResearchData>& getQueue() const override { return queue; }
  std::deque<ResearchData> queue;
  std::vector<int32_t> added;
  std::vector<int32_t> removed;
};

struct FakeMissileCenter final : LogicMissileCenter {
  int32_t getChargeCountdown() const override { return countdown; }
  int32_t getMissileType() const override { return missileType; }
  void setAttackTile(const engine::Vec2& tile) override { attackTiles.push_back(tile); }
  // Both answers are set by the test; setting an attack tile changes neither of them.
  int32_t countdown = 0;
  int32_t missileType = 0;
  std::vector<engine::Vec2> attackTiles;
};

struct FakeHarvester final : LogicHarvester {
  void onBuildFinish() override { ++workStarts; }
  void clearAllocationMark() override { ++markClears; }
  LogicUnit* getBuildingMaking() const override { return making; }
  void setBuildingMaking(LogicUnit* building) override { making = building; }
  // Only raises a flag: the building being made stays set, so a test can still look at it.
  void free() override { freed = true; }
  int workStarts = 0;
  int markClears = 0;
  LogicUnit* making = nullptr;
  bool freed = false;
};

struct FakeBuilding final : LogicBuilding {
  void buildStart(int32_t builderId) override { builders.push_back(builderId); }
  // FakeUnit::isUnderConstruction() reads this same flag, so the logic sees the change through the
  // unit as well.
  void setUnderConstruction(bool value) override { underConstruction = value; }
  void sell() override { ++sells; }
  void addObstacle() override { ++obstacles; }
  void dropBuilder() override { ++builderDrops; }
  std::vector<int32_t> builders;
  int obstacles = 0;
  int builderDrops = 0;
  bool underConstruction = false;
  int sells = 0;
};

// A unit whose answers are plain fields and whose behaviour is supplied through callbacks. A
// callback that is not set does nothing, so by default the unit only counts and records. Each
// callback runs after the fake's own bookkeeping and therefore sees the updated counters.
class FakeUnit final : public LogicUnit {
 public:
  FakeUnit(int32_t id, int32_t type, int32_t unitClass, BattlePlayer* owner)
      : id_(id), type_(type), class_(unitClass), owner_(owner) {}

  // Counting is all that happens here: reaching zero deletes nothing, because the storage belongs
  // to whoever created the unit. The count starts at 1, and balanced calls bring it back there.
  void retainUnit() override { ++references; }
  void releaseUnit() override { --references; }
  int32_t getUnitId() const override { return id_; }
  int32_t getUnitType() const override { return type_; }
  int32_t getUnitClass() const override { return class_; }
  int32_t getHp() const override { return hp; }
  BattlePlayer* getPlayer() const override { return owner_; }
  engine::Vec2 getTile() const override { return tile; }
  engine::Vec2 getPosition() const override { return position; }
  void setBattleLogic(BattleLogic* value) override { logic = value; }
  // The tile and the position are independent fields, so moving the tile does not move the
  // position. A test that needs both sets both.
  void setTile(const engine::Vec2& value) override { tile = value; }
  void onBorn() override { ++borns; }
  void actionsUpdate(float seconds) override {
    ++actionSteps;
    actionSeconds += seconds;
    if (onActions) onActions(*this);
  }
  void battleUpdate(int index) override {
    // One entry per think tick, holding the index the logic passed, so both the number of ticks
    // and the unit's place in them can be checked.
    thinkIndices.push_back(index);
    if (onThink) onThink(*this);
  }
  void calculatePrefVelocity() override {
    if (onPrefVelocity) onPrefVelocity(*this);
  }
  void stepFormation(const std::vector<LogicUnit*>& soldiers) override {
    if (onFormation) onFormation(*this, soldiers);
  }
  void stand() override {
    ++stands;
    // Updates the status too, so later getUnitStatus() calls agree with the order just given.
    unitStatus = kUnitStatusStand;
  }
  bool isBeforeBuildStart() const override { return beforeBuildStart; }
  // A unit without the building role is never under construction.
  bool isUnderConstruction() const override { return building ? building->underConstruction : false; }
  void setVisible(bool value) override { visible = value; }
  // Feeds the fields that scripted units use as their logic state; counter lets a callback bring a
  // number of its own into the hash. Health is not added here, though the hash test expects a loss
  // of hp to show, so it has to be read through getHp(). Other fields, such as the waypoints, do
  // not reach the hash from here.
  void hashLogicState(StateHasher& hasher) const override {
    hasher.add(tile.x);
    hasher.add(tile.y);
    hasher.add(counter);
    hasher.add(fightStatus);
  }

  void setUnitId(int32_t id) override {
    id_ = id;
    // The id is stored first, so the logic reads the new one from the unit during this call.
    // Before a logic has been set there is nobody to tell.
    if (logic != nullptr) logic->onUnitIdChanged(this);
  }
  void setPlayer(BattlePlayer* player) override { owner_ = player; }
  int32_t getMineralType() const override { return mineralType; }
  bool isFlying() const override { return flying; }
  int32_t getUnitStatus() const override { return unitStatus; }
  int32_t getFightStatus() const override { return fightStatus; }
  void setFightStatus(int32_t status) override {
    fightStatus = status;
    // The field already holds the new status when the callback runs.
    if (onFightStatus) onFightStatus(status);
  }
  // The slot indexes the three-element array directly, so it must be 0, 1 or 2. The pointer is
  // only stored; the target is not retained.
  void setTarget(LogicUnit* target, int slot) override { targets[slot] = target; }
  LogicUnit* getTarget(int slot) const override { return targets[slot]; }
  void setComeBackPoint(const engine::Vec2& point) override { comeBack = point; }
  void clearWaypoints() override { waypoints.clear(); }
  void addWaypoint(const engine::Vec2& point) override { waypoints.push_back(point); }
  void setMovePending(bool pending) override { movePending = pending; }
  void setSlowCounter(int32_t value) override { slowCounter = value; }
  int16_t getRobotTag() const override { return robotTag; }
  // Mark and tag are separate fields: writing the mark does not change what getRobotTag() returns.
  void setRobotMark(int16_t mark) override { robotMark = mark; }
  void setFormationId(int32_t id) override { formationId = id; }
  void setFormationSpeed(float speed) override { formationSpeed = speed; }
  void addLoadTarget(LogicUnit* soldier) override { loadTargets.push_back(soldier); }
  void addNeedToUnload(int32_t id) override { unloadIds.push_back(id); }
  // Keeps just the move-speed factor, which is enough to see that an upgrade arrived and in which
  // order.
  void addUpgradeEffect(const UpgradeEffect& upgrade) override { upgradeSpeeds.push_back(upgrade.moveSpeed); }
  void addTechnologyEffect(const CFGTechnologyEffect& row) override {
    // Copies the two values instead of keeping a pointer, so the entry stays valid after the table
    // is cleared.
    technologyEffects.push_back({row.technologyId, row.hp});
  }
  // A unit has a role only once the test has created the matching object; until then each of these
  // returns null. The unit keeps ownership of what it hands out.
  LogicProducer* asProducer() override { return producer.get(); }
  LogicResearcher* asResearcher() override { return researcher.get(); }
  LogicMissileCenter* asMissileCenter() override { return missileCenter.get(); }
  LogicHarvester* asHarvester() override { return harvester.get(); }
  LogicBuilding* asBuilding() override { return building.get(); }

  int references = 1;
  int32_t hp = 100;
  engine::Vec2 tile;
  engine::Vec2 position;
  BattleLogic* logic = nullptr;
  int borns = 0;
  int actionSteps = 0;
  float actionSeconds = 0.0f;
  std::vector<int> thinkIndices;
  int stands = 0;
  bool beforeBuildStart = false;
  bool visible = true;
  int32_t mineralType = 0;
  int32_t counter = 0;
  bool flying = false;
  int32_t unitStatus = kUnitStatusStand;
  int32_t fightStatus = kFightNormal;
  LogicUnit* targets[3] = {nullptr, nullptr, nullptr};
  engine::Vec2 comeBack;
  std::vector<engine::Vec2> waypoints;
  bool movePending = false;
  // Not zero at the start, so a test can see the logic resetting it to 0.
  int32_t slowCounter = 1;
  int16_t robotTag = 0;
  int16_t robotMark = 0;
  // Differs from 0 at the start, so an id of 0 set by the logic can be told from no call at all.
  int32_t formationId = -7;
  float formationSpeed = 0.0f;
  std::vector<LogicUnit*> loadTargets;
  std::vector<int32_t> unloadIds;
  std::vector<std::pair<int32_t, int32_t>> technologyEffects;  // technology id, hp bonus
  std::vector<float> upgradeSpeeds;  // move-speed factor of each upgrade handed over
  // Empty by default; filling one in gives the unit that role. Several may be set on the same
  // unit.
  std::unique_ptr<FakeProducer> producer;
  std::unique_ptr<FakeResearcher> researcher;
  std::unique_ptr<FakeMissileCenter> missileCenter;
  std::unique_ptr<FakeHarvester> harvester;
  std::unique_ptr<FakeBuilding> building;
  std::function<void(FakeUnit&)> onActions;
  std::function<void(FakeUnit&)> onThink;
  std::function<void(FakeUnit&)> onPrefVelocity;
  std::function<void(FakeUnit&, const std::vector<LogicUnit*>&)> onFormation;
  std::function<void(int32_t)> onFightStatus;

 private:
  int32_t id_;
  int32_t type_;
  int32_t class_;
  BattlePlayer* owner_;
};

// Records every call as one text line, in order.
class RecordingScene final : public BattleSceneLink {
 public:
  void battleUpdate() override { calls.push_back("battleUpdate"); }
  void gameStartAnimation() override { calls.push_back("gameStartAnimation"); }
  void removeStartOverlay() override { calls.push_back("removeStartOverlay"); }
  void addUnit(LogicUnit*) override { calls.push_back("addUnit"); }
  // This getter and the next leave no line in calls. Their numbers are fixed and all different, so
  // a swapped coordinate shows up in a test.
  engine::Rect getCurScreenRect() const override { return engine::Rect(1, 2, 3, 4); }
  engine::Vec2 getCurScreenPos() const override { return engine::Vec2(5, 6); }
  void showPlayerPosition(const engine::Vec2&) override { calls.push_back("showPlayerPosition"); }
  // The percentage is part of the line, so a test must look for the full text, such as
  // "showLoadingBar 50".
  void showLoadingBar(int percent) override { calls.push_back("showLoadingBar " + std::to_string(percent)); }
  void removeLoadingBar() override { calls.push_back("removeLoadingBar"); }
  void onRecoverStart() override { calls.push_back("onRecoverStart"); }
  void onRecoverFinish() override { calls.push_back("onRecoverFinish"); }
  void onRecoverDone() override { calls.push_back("onRecoverDone"); }
  void showResultUI() override { calls.push_back("showResultUI"); }
  void openOrCloseBuildingPlan(int32_t type) override { calls.push_back("buildingPlan " + std::to_string(type)); }
  void showGuideLine() override { calls.push_back("showGuideLine"); }
  // The position is dropped; only the kind of return can be checked.
  void playGoldReturnAni(const engine::Vec2&, bool crystal) override {
    calls.push_back(crystal ? "goldReturn crystal" : "goldReturn gold");
  }

  int count(const std::string& call) const {
    int n = 0;
    // Compares whole lines: "showLoadingBar" does not match "showLoadingBar 50". Use countLines()
    // on calls for a partial match.
    for (const std::string& line : calls) n += line == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
};

// Stands in for the services and also receives the robot calls. Simple requests become text lines
// in calls, while those with values worth comparing go into vectors of their own, so the order
// between the two kinds is not kept.
class RecordingServices final : public BattleLogicServices, public RobotCalls {
 public:
  // Installs these services and a robot recorder writing into them.
  void install(BattleLogic& logic) {
    // The logic is handed a pointer to this object, which therefore has to outlive it.
    logic.setServices(this);
    RecordingRobots::install(logic, *this);
  }
  void guideBattleStart() override { calls.push_back("guideBattleStart"); }
  void guideBattleUpdate(float seconds, bool recovering) override {
    // The two vectors grow together: entry i of both belongs to the same call.
    guideSteps.push_back(seconds);
    guideRecovering.push_back(recovering);
  }
  void playBackgroundMusic(const char* path) override { calls.push_back(std::string("music ") + path); }
  void playBattleSound(const char* path, BattlePlayer*) override { calls.push_back(std::string("sound ") + path); }
  // Without a factory no unit is created and the logic gets null. A test that needs new units
  // supplies the factory and keeps them alive itself.
  LogicUnit* createUnit(int32_t type) override { return factory ? factory(type) : nullptr; }
  // Reads the id straight away, so the unit must not be null.
  void playUnitVoice(LogicUnit* unit, int kind) override { voices.push_back({unit->getUnitId(), kind}); }
  void setGuideLineTime(float seconds) override { guideLineTimes.push_back(seconds); }
  void closeHallSocket() override { calls.push_back("closeHallSocket"); }
  void reLoginHallSocket(bool) override { calls.push_back("reLoginHallSocket"); }
  void switchScene(int scene, int transition) override {
    calls.push_back("switchScene " + std::to_string(scene) + " " + std::to_string(transition));
  }
  int64_t getReplayListPlayerId() const override { return replayListPlayerId; }
  void setTimeScale(float scale) override { timeScales.push_back(scale); }
  void scheduleUpdate(BattleLogic&) override { calls.push_back("scheduleUpdate"); }
  void dispatchEvent(const char* name, void* data) override {
    events.push_back(name);
    // The data pointer is untyped and only this event's is read; it must point to a map of
    // strings. The map is copied, so a notice can be checked after the sender's own map is gone.
    if (std::string(name) == "event_notice_signal") {
      notices.push_back(*static_cast<std::map<std::string, std::string>*>(data));
    }
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& line : calls) n += line == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::function<LogicUnit*(int32_t)> factory;
  std::vector<std::pair<int32_t, int>> voices;
  std::vector<float> guideLineTimes;
  std::vector<float> guideSteps;
  std::vector<bool> guideRecovering;
  int64_t replayListPlayerId = 0;
  std::vector<float> timeScales;
  std::vector<std::string> events;
  std::vector<std::map<std::string, std::string>> notices;
};

// Installs unit rows and the population limit as the loaded tables, and opens
// the battle logs; everything is put back afterwards.
class TableRows {
 public:
  // The tables and logs are static and shared by the whole process. Earlier rows are cleared, not
  // saved, and the destructor leaves the tables unloaded. Two of these must not overlap: the first
  // to go would unload the tables under the other.
  explicit TableRows(int16_t populationLimit = 200) {
    CFGUnit::array.clear();
    CFGUnit::loaded = true;
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationLimit = populationLimit;
    CFGBattleOther::loaded = true;
    CFGTechnologyEffect::array.clear();
    CFGTechnologyEffect::loaded = true;
    TimeLog::logOpen = true;
    // Starting from empty logs makes a later line count cover this test alone.
    TimeLog::tempLogVector.clear();
    TimeLog::tempLogVectorSys.clear();
  }
  ~TableRows() {
    CFGUnit::array.clear();
    CFGUnit::loaded = false;
    CFGBattleOther::loaded = false;
    CFGTechnologyEffect::array.clear();
    CFGTechnologyEffect::loaded = false;
    TimeLog::logOpen = false;
    TimeLog::tempLogVector.clear();
    TimeLog::tempLogVectorSys.clear();
  }
  CFGTechnologyEffect& addTechnologyEffect(int technologyId, int unitType, int hpBonus) {
    CFGTechnologyEffect row;
    row.technologyId = technologyId;
    row.unitType = unitType;
    row.hp = hpBonus;
    CFGTechnologyEffect::array.push_back(row);
    // Refers to the row inside the shared table, so further fields can be set on it. Finish with
    // it before adding another row, since growing the table may move the rows.
    return CFGTechnologyEffect::array.back();
  }
  CFGUnit& addUnit(int id, int gold, int crystal, short population) {
    CFGUnit row;
    row.id = id;
    row.gold = gold;
    row.crystal = crystal;
    row.population = population;
    CFGUnit::array.push_back(row);
    return CFGUnit::array.back();
  }
};

// Tables, recorders, units and a logic, destroyed in the right order (the logic
// first, since it releases its units when it goes).
class LogicFixture : public ::testing::Test {
 protected:
  // Runs after all members below have been built, so the services and the logic both exist here.
  LogicFixture() { services.install(*logic); }

  FakeUnit& makeUnit(int32_t id, int32_t type, int32_t unitClass, BattlePlayer* owner = nullptr) {
    // The units live in a deque because adding one at the end leaves references to the earlier
    // ones valid. The logic and the tests hold on to such references while more units are made.
    units.emplace_back(id, type, unitClass, owner);
    return units.back();
  }
  BattlePlayer* makePlayer(int64_t id, int16_t team) {
    BattlePlayer player;
    player.setPlayerId(id);
    player.setTeam(team);
    // The local player ends with this function, so tests must work with the pointer the logic
    // returns.
    return logic->addPlayer(player);
  }
  void runUntil(int32_t logicTime) {
    // Also stops when a frame is refused, so the logic may end up short of the requested time.
    // Frames are 25 ms, so a time in between is overshot: 110 ends at 125.
    while (logic->getBattleTime() < logicTime && logic->runOneFrame()) {
    }
  }

  TableRows tables;
  RecordingServices services;
  RecordingScene scene;
  std::deque<FakeUnit> units;
  // Must stay the last member: members are destroyed in reverse order, and the logic still calls
  // its units while it goes.
  std::unique_ptr<BattleLogic> logic = std::make_unique<BattleLogic>();
};

// Fields not listed here keep their default values; a test that needs more sets them on the
// returned message.
inline BattleMessage command(int32_t action, int32_t fpsId, int32_t battleTime, int64_t playerId = 0) {
  BattleMessage message;
  message.action = action;
  message.fpsId = fpsId;
  message.battleTime = battleTime;
  message.playerId = playerId;
  return message;
}

inline int countLines(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  // Matches any part of a line and counts a line once, however often the text occurs in it.
  for (const std::string& line : lines) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace logictest
