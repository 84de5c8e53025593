#pragma once
// Fixtures of the combat tests: unit and bullet rows made for each case, a
// battle whose soldiers walk their roads, optionally on the packaged test
// ground (20 × 20 tiles), and services that record what the robots and the
// sounds were told.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UnitTestKit.h"
#include "support/RecordingRobots.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleLogicServices.h"
#include "battle/logic/BattleSound.h"
#include "battle/map/MapManager.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Bullet.h"
#include "battle/unit/Unit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "support/TempDir.h"

namespace combattest {

// Unit types the factory knows; their rows are made per test.
constexpr UnitType kRifleman = unittype::kAmericanSoldier;
constexpr UnitType kTrooper = unittype::kTeslaTrooper;
constexpr UnitType kBug = unittype::kMutantBug;
constexpr UnitType kTank = unittype::kGrizzlyTank;
constexpr UnitType kFlier = unittype::kFlyMan;
constexpr UnitType kDepot = unittype::kSupplyDepot;
constexpr UnitType kGold = 1101;
constexpr int kGun = 501;

class CombatServices final : public BattleLogicServices, public RobotCalls {
 public:
  LogicUnit* createUnit(int32_t type) override {
    return BattleUnitManager::instance(true)->createUnit(static_cast<UnitType>(type));
  }
  void showBattleTip(const std::string& text) override { tips.push_back(text); }
  void dispatchEvent(const char* name, void*) override { events.push_back(name); }
  bool isNoviceSpecial() const override { return novice; }
  void playBattleSound(const char* path, BattlePlayer*) override { sounds.push_back(path); }
  void playUnitVoice(LogicUnit* unit, int kind) override {
    if (kind == kSoundShot) ++shots;
    if (kind == kSoundHit) ++hits;
    (void)unit;
  }

  std::vector<std::string> tips;
  std::vector<std::string> events;
  int shots = 0;
  int hits = 0;
  bool novice = false;
  std::vector<std::string> sounds;
};

// Public: the rows of the table-driven tests reach the battle through it.
class CombatFixture : public ::testing::Test {
 public:
  CombatFixture() { freshBattle(); }
  // A new battle (started at once, with the two players) in place of the
  // current one: the cases of a table each play their own.
  void freshBattle() {
    logic = std::make_unique<BattleLogic>();
    logic->setServices(&services);
    RecordingRobots::install(*logic, services);
    logic->setStartDelay(0);
    manager()->setBattleLogic(logic.get());
    west = addPlayer(1, 1);
    east = addPlayer(2, 2);
  }
  ~CombatFixture() override {
    manager()->unSelectAllUnits();
    manager()->setBattleLogic(nullptr);
    logic.reset();
    engine::AutoreleasePool::getInstance().drain();
    if (!savedPaths_.empty()) engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
  }

  static BattleUnitManager* manager() { return BattleUnitManager::instance(true); }

  // The packaged test ground with its walkable mesh.
  void loadTestGround() {
    const std::string resources = testsupport::buildResources();
    ASSERT_FALSE(resources.empty()) << "the build's Resources folder was not found";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedPaths_ = files.getSearchPaths();
    files.setSearchPaths({resources});
    logic->getMapManager().init(2);
    ASSERT_EQ(logic->getMapManager().getTilesPerSide(), 20);
    logic->updateTriangles();
  }

  BattlePlayer* addPlayer(int64_t id, int16_t team) {
    BattlePlayer player;
    player.setPlayerId(id);
    player.setTeam(team);
    return logic->addPlayer(player);
  }

  // A soldier row: 100 hp, ground, 2 tiles per second, view 8, hate 7,
  // firing range 0 to 5, the gun against ground and air.
  CFGUnit& soldierRow(UnitType type) {
    CFGUnit& row = tables.addUnit(type, 100);
    row.speed = 2.0f;
    row.viewRange = 8;
    row.hateRange = 7;
    row.maxRange = 5;
    row.airBulletId = kGun;
    row.groundBulletId = kGun;
    return row;
  }
  // A building row of `hp` whose footprint and block are `size` x `size` tiles.
  CFGUnit& buildingRow(UnitType type, int hp, int size = 2) {
    CFGUnit& row = tables.addUnit(type, hp);
    row.width = row.height = row.blockWidth = row.blockHeight = size;
    return row;
  }
  // The harvester: 100 hp, 2 tiles per second, carries 100, reaches 2 tiles,
  // view 8, mining with the bullet `tool`.
  CFGUnit& harvesterRow(int tool) {
    CFGUnit& row = tables.addUnit(unittype::kHarvester, 100);
    row.speed = 2.0f;
    row.loadCapacity = 100;
    row.maxRange = 2;
    row.viewRange = 8;
    row.groundBulletId = tool;
    return row;
  }
  // An instant bullet of 10 damage, one shot a second, all armour factors 1.
  CFGBullet& gunRow(int id = kGun) {
    CFGBullet& row = tables.addBullet(id);
    row.bulletType = Bullet::kInstant;
    row.damage = 10;
    row.attackInterval = 1.0f;
    row.actionTime = 0.3f;
    for (float& factor : row.armourFactors) factor = 1.0f;
    return row;
  }

  Unit* born(UnitType type, BattlePlayer* owner, const engine::Vec2& tile) {
    Unit* unit = manager()->createUnit(type);
    EXPECT_NE(unit, nullptr) << "unit type " << type;
    if (unit == nullptr) return nullptr;
    unit->setPlayer(owner);
    unit->setUnitId(logic->getOnlyUnitId());
    logic->addUnit(unit, tile);
    return unit;
  }

  // Runs logic frames with the server one frame ahead (no catch-up).
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      logic->setServerTime(logic->getBattleTime() + BattleLogic::kFrameMs);
      logic->runOneFrame();
      engine::AutoreleasePool::getInstance().drain();
    }
  }
  // Runs think ticks (four frames each); the first one also begins the battle.
  void runTicks(int count) { runFrames(4 * count); }
  // Runs think ticks until `done` holds or `limitMs` of battle time passed;
  // false when it never held.
  bool runUntil(const std::function<bool()>& done, int32_t limitMs) {
    const int32_t end = logic->getBattleTime() + limitMs;
    while (logic->getBattleTime() < end) {
      runTicks(1);
      if (done()) return true;
    }
    return false;
  }

  int bulletsInFlight() const { return static_cast<int>(logic->getBullets().size()); }

  unittest::TableRows tables;
  CombatServices services;
  std::unique_ptr<BattleLogic> logic = std::make_unique<BattleLogic>();
  BattlePlayer* west = nullptr;
  BattlePlayer* east = nullptr;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace combattest
