#pragma once
// Fixtures of the battle socket link tests: the table rows a start message
// needs, a two-player start message, echo builders, a host that records what
// the link asked of the screens, and a unit factory of fake units.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LogicTestKit.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/logic/BattleNetworkHost.h"
#include "battle/logic/BattleStart.h"
#include "battle/logic/BattleWire.h"
#include "engine/base/AutoreleasePool.h"
#include "foundation/CFGRobotLevel.h"
#include "support/ScenarioTables.h"

namespace streamtest {

constexpr int64_t kFirst = 1001;
constexpr int64_t kSecond = 1002;
constexpr int32_t kSoldier = 10001;
constexpr int32_t kBarrack = 11003;
constexpr int32_t kDepot = 12006;
constexpr int32_t kMine = 6001;

// Table rows of the fixtures; the loaded tables come back afterwards.
class StreamTables {
 public:
  StreamTables() {
    CFGUnit::array.clear();
    addUnit(kSoldier, kBarrack, 0, 2);
    addUnit(10002, 11004, 0, 3);  // produced by the chariot factory
    addUnit(kBarrack, 0, 0, 0);
    addUnit(11004, 0, 0, 0);
    addUnit(11007, 0, 0, 0);      // labs are never added by the building walk
    addUnit(11008, 0, 0, 0);
    addUnit(11099, 0, -1, 0);     // a building hidden from the lists
    addUnit(kDepot, 0, 0, 10);
    addUnit(kMine, 0, 0, 0);
    CFGUnit::loaded = true;
    CFGBattleOther::single = CFGBattleOther();
    CFGBattleOther::single.populationStart = 20;
    CFGBattleOther::single.populationLimit = 200;
    CFGBattleOther::loaded = true;
    CFGTechnologyEffect::array.clear();
    addEffect(501, kSoldier);
    addEffect(502, 11007);
    addEffect(503, kBarrack);
    addEffect(501, 10002);        // the same technology for another type is listed once
    CFGTechnologyEffect::loaded = true;
    CFGRobotLevel::array.clear();
    CFGRobotLevel level;
    level.id = 3;
    level.reactMin = 300;
    level.reactMax = 1300;
    level.eventMode = 1;
    level.allyHelp = 1;
    level.counterTrain = 0;
    level.muster = 1;
    CFGRobotLevel::array.push_back(level);
    CFGRobotLevel::loaded = true;
  }

 private:
  static void addUnit(int id, int producer, short needType, short population) {
    CFGUnit row;
    row.id = id;
    row.buildingType = producer;
    row.needType = needType;
    row.population = population;
    CFGUnit::array.push_back(row);
  }
  static void addEffect(int technology, int unitType) {
    CFGTechnologyEffect row;
    row.technologyId = technology;
    row.unitType = unitType;
    CFGTechnologyEffect::array.push_back(row);
  }

  testsupport::HeldTables<CFGUnit, CFGBattleOther, CFGTechnologyEffect, CFGRobotLevel> held_;
};

inline BattleStartPlayer player(int64_t id, int16_t team, int16_t colour) {
  BattleStartPlayer p;
  p.playerId = id;
  p.recordValue = 77;
  p.headId = 4;
  p.headFrame = 2;
  p.name = "P" + std::to_string(id);
  p.colorId = colour;
  p.team = team;
  p.gold = 1500;
  p.crystal = 300;
  p.missileType = 1002;
  p.choices[0] = {kSoldier, 110, 120, 130};
  return p;
}

// Two players of two teams, a soldier each, a supply depot and a mine.
inline BattleStartMessage twoPlayerStart() {
  BattleStartMessage start;
  start.roomClass = 42;
  start.roomId = 7;
  start.battleNumber = 9;
  start.revealSwitch = 0;
  start.players.push_back(player(kFirst, 1, 10));
  start.players.push_back(player(kSecond, 2, 3));
  start.units.push_back({kFirst, kSoldier, 5.0f, 6.0f});
  start.units.push_back({kSecond, kSoldier, 40.0f, 30.0f});
  start.units.push_back({kFirst, kDepot, 8.0f, 8.0f});
  start.units.push_back({0, kMine, 20.0f, 20.0f});
  return start;
}

// A command echo: head, the sender at 12, the body from 20.
inline std::vector<uint8_t> echo(int32_t id, int32_t fpsId, int32_t battleTime, int64_t sender,
                                 const std::vector<uint8_t>& body = {}) {
  BattleWireWriter out(20);
  out.put<int32_t>(0, id).put<int32_t>(4, fpsId).put<int32_t>(8, battleTime).put<int64_t>(12, sender);
  out.bytes().insert(out.bytes().end(), body.begin(), body.end());
  return out.bytes();
}

inline std::vector<uint8_t> headOnly(int32_t id, int32_t fpsId, int32_t battleTime) {
  BattleWireWriter out(12);
  out.put<int32_t>(0, id).put<int32_t>(4, fpsId).put<int32_t>(8, battleTime);
  return out.bytes();
}

class RecordingHost final : public BattleNetworkHost {
 public:
  void initMap() override { calls.push_back("initMap"); }
  void initTriangles() override { calls.push_back("initTriangles"); }
  void initViewerUI(BattleLogic&) override { calls.push_back("initViewerUI"); }
  void initBattleUI(BattlePlayer& self) override { calls.push_back("initBattleUI " + std::to_string(self.getPlayerId())); }
  bool runsDelaysAtOnce() const override { return atOnce; }
  void showMessageBox(const BattleBoxRequest& box) override { boxes.push_back(box); }
  void showNotice(BattlePlayer*, const std::string& text, int, int, bool, float) override {
    calls.push_back("notice " + text);
  }
  bool hasMiniMap() const override { return true; }
  void showNoticeInMap(const engine::Vec2&, int type, int64_t) override {
    calls.push_back("map " + std::to_string(type));
  }
  void switchScene(int scene, int argument) override {
    calls.push_back("switchScene " + std::to_string(scene) + " " + std::to_string(argument));
  }
  std::string languageText(const std::string& key, const std::string& argument) override {
    return argument.empty() ? key : key + "(" + argument + ")";
  }
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& line : calls) n += line == call ? 1 : 0;
    return n;
  }

  bool atOnce = true;
  std::vector<std::string> calls;
  std::vector<BattleBoxRequest> boxes;
};

// Fake units for the unit factory; the fixture owns them.
class UnitFactory {
 public:
  LogicUnit* make(int32_t type) {
    const int32_t unitClass = type == kMine ? kUnitClassMineral : (type >= 11000 && type < 20000 ? kUnitClassBuilding
                                                                                                  : kUnitClassSoldier);
    units.push_back(std::make_unique<logictest::FakeUnit>(0, type, unitClass, nullptr));
    return units.back().get();
  }
  std::vector<std::unique_ptr<logictest::FakeUnit>> units;
};

// Drains the autorelease pool when a test ends, as the end of a frame would.
struct PoolDrain {
  ~PoolDrain() { engine::AutoreleasePool::getInstance().drain(); }
};

inline int32_t requestId(const std::vector<uint8_t>& request) { return BattleWireReader(request.data(), request.size()).i32(0); }

}  // namespace streamtest
