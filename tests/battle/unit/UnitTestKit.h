#pragma once
// Helpers for the unit tests: a concrete unit that records its hooks, a scene
// with the six unit layers, in-memory table rows, and a battle logic that is
// torn down before the tables and the unit manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSceneLink.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/scene/Layer.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"

namespace unittest {

// A unit of any class that records the hooks the base calls on it.
class ProbeUnit : public Unit {
 public:
  static ProbeUnit* create(UnitType type, int32_t unitClass = kUnitClassSoldier) {
    ProbeUnit* unit = new ProbeUnit(type, unitClass);
    return initAutoreleased(unit);
  }

  void onBorn() override {
    calls.push_back("onBorn");
    Unit::onBorn();
  }
  using Unit::setTile;
  void setTile(float tx, float ty, bool updateMap) override {
    calls.push_back("setTile");
    Unit::setTile(tx, ty, updateMap);
  }
  void setBattleLogic(BattleLogic* logic) override {
    calls.push_back("setBattleLogic");
    Unit::setBattleLogic(logic);
  }
  void battleUpdate(int index) override {
    indexes.push_back(index);
    Unit::battleUpdate(index);
  }
  void fightStatusNormal() override { calls.push_back("fightStatusNormal"); }
  void playStandAction() override { calls.push_back("playStandAction"); }
  void playMoveAction() override { calls.push_back("playMoveAction"); }
  void playGunAction() override { calls.push_back("playGunAction"); }
  void setStealth(bool stealth) override {
    calls.push_back(stealth ? "setStealth(true)" : "setStealth(false)");
    setStealthFlag(stealth);
  }
  void hideHP(bool fade) override { calls.push_back(fade ? "hideHP(true)" : "hideHP(false)"); }
  void counterStealthRangeShowForEnemy() override { calls.push_back("counterStealthRangeShowForEnemy"); }
  void firingRangeShow() override { calls.push_back("firingRangeShow"); }
  void selected() override {
    calls.push_back("selected");
    Unit::selected();
  }
  void unselected() override {
    calls.push_back("unselected");
    Unit::unselected();
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& seen : calls) n += seen == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::vector<int> indexes;
  // Probe units destroyed so far in this process.
  static int& destroyedCount() {
    static int count = 0;
    return count;
  }

 protected:
  ~ProbeUnit() override { ++destroyedCount(); }
  ProbeUnit(UnitType type, int32_t unitClass) {
    setType(type);
    setUnitClass(unitClass);
    setResourceFolder("Probe");
  }
};

// The battle scene's unit layers, as far as units use them.
class LayerScene final : public BattleSceneLink {
 public:
  LayerScene() {
    for (engine::Layer*& layer : layers) {
      layer = engine::Layer::create();
      layer->retain();
    }
  }
  ~LayerScene() override {
    for (engine::Layer* layer : layers) layer->release();
  }
  void battleUpdate() override {}
  void gameStartAnimation() override {}
  void removeStartOverlay() override {}
  void addUnit(LogicUnit* unit) override {
    Unit* placed = dynamic_cast<Unit*>(unit);
    if (auto* probe = dynamic_cast<ProbeUnit*>(placed)) probe->calls.push_back("scene.addUnit");
    const int index = placed->isFlying() ? kFlyingUnitLayer : kGroundUnitLayer;
    layers[index]->addChild(placed);
    placed->setUnitLayerIndex(index);
    calls.push_back("addUnit");
  }
  engine::Rect getCurScreenRect() const override { return screen; }
  engine::Vec2 getCurScreenPos() const override { return engine::Vec2(); }
  void showPlayerPosition(const engine::Vec2&) override {}
  void showLoadingBar(int) override {}
  void removeLoadingBar() override {}
  void onRecoverStart() override {}
  void onRecoverFinish() override {}
  void onRecoverDone() override {}
  void showResultUI() override {}
  void openOrCloseBuildingPlan(int32_t) override {}
  void showGuideLine() override { calls.push_back("showGuideLine"); }
  void addNode(engine::Node* node, int layerIndex) override { layers[layerIndex]->addChild(node); }
  // A plain node stands in for the scene's move line; its redraws are recorded.
  engine::Node* createMoveLine(const std::string& frame) override {
    lineFrames.push_back(frame);
    return engine::Node::create();
  }
  void updateMoveLine(engine::Node* line, const engine::Vec2& from, const engine::Vec2& to) override {
    lineUpdates.push_back({line, from, to});
  }
  struct LineUpdate {
    engine::Node* line;
    engine::Vec2 from;
    engine::Vec2 to;
  };
  std::vector<std::string> lineFrames;
  std::vector<LineUpdate> lineUpdates;

  engine::Layer* layers[kUnitLayerCount] = {};
  engine::Rect screen{0.0f, 0.0f, 1000.0f, 1000.0f};
  std::vector<std::string> calls;
};

class VoiceServices final : public BattleLogicServices {
 public:
  void playUnitVoice(LogicUnit* unit, int kind) override { voices.push_back({unit, kind}); }
  std::vector<std::pair<LogicUnit*, int>> voices;
};

// Unit and bullet rows held in memory for one test.
class TableRows {
 public:
  TableRows() { clear(true); }
  ~TableRows() { clear(false); }

  CFGUnit& addUnit(int id, int hp = 100) {
    CFGUnit row;
    row.id = id;
    row.hp = hp;
    row.width = 1;
    row.height = 1;
    row.blockWidth = 1;
    row.blockHeight = 1;
    row.moveType = 1;
    CFGUnit::array.push_back(row);
    return CFGUnit::array.back();
  }
  CFGBullet& addBullet(int id) {
    CFGBullet row;
    row.id = id;
    CFGBullet::array.push_back(row);
    return CFGBullet::array.back();
  }

 private:
  static void clear(bool loaded) {
    CFGUnit::array.clear();
    CFGUnit::loaded = loaded;
    CFGBullet::array.clear();
    CFGBullet::loaded = loaded;
  }
};

// A battle with tables, a unit manager pointed at it, and helpers to add
// units. Members are destroyed logic first, then the manager, then the rows.
class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture() {
    logic->setServices(&services);
    manager()->setBattleLogic(logic.get());
  }
  ~BattleFixture() override {
    manager()->unSelectAllUnits();
    manager()->setBattleLogic(nullptr);
    logic.reset();
    engine::AutoreleasePool::getInstance().drain();
  }

  static BattleUnitManager* manager() { return BattleUnitManager::instance(true); }

  BattlePlayer* addPlayer(int64_t id, int16_t team) {
    BattlePlayer player;
    player.setPlayerId(id);
    player.setTeam(team);
    return logic->addPlayer(player);
  }
  // Creates a unit through the factory and hands it to the battle.
  Unit* born(UnitType type, BattlePlayer* owner, const engine::Vec2& tile) {
    Unit* unit = manager()->createUnit(type);
    if (unit == nullptr) return nullptr;
    place(unit, owner, tile);
    return unit;
  }
  ProbeUnit* probe(UnitType type, BattlePlayer* owner, const engine::Vec2& tile,
                   int32_t unitClass = kUnitClassSoldier) {
    ProbeUnit* unit = ProbeUnit::create(type, unitClass);
    place(unit, owner, tile);
    return unit;
  }
  void place(Unit* unit, BattlePlayer* owner, const engine::Vec2& tile) {
    unit->setPlayer(owner);
    unit->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(unit, tile);
  }
  // Runs logic frames with the server one frame ahead (no catch-up).
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      logic->setServerTime(logic->getBattleTime() + BattleLogic::kFrameMs);
      logic->runOneFrame();
    }
  }
  // Runs to the first think tick after the start delay.
  void beginBattle() {
    logic->setStartDelay(0);
    runFrames(4);
  }

  TableRows tables;
  VoiceServices services;
  std::unique_ptr<BattleLogic> logic = std::make_unique<BattleLogic>();
};

}  // namespace unittest
