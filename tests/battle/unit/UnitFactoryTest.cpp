// The unit factory over the project's fixture tables and over rows made for
// each kind, and its refusals of unknown types and missing rows.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UnitTestKit.h"
#include "battle/unit/UnitDieEvent.h"
#include "engine/events/EventDispatcher.h"
#include "battle/unit/AirCommand.h"
#include "battle/unit/AirShip.h"
#include "battle/unit/Aircraft.h"
#include "battle/unit/AircommandLab.h"
#include "battle/unit/AmericanSoldier.h"
#include "battle/unit/ApocalypseTank.h"
#include "battle/unit/ArmoredVehicle.h"
#include "battle/unit/Barrack.h"
#include "battle/unit/BarrackLab.h"
#include "battle/unit/Bomber.h"
#include "battle/unit/Building.h"
#include "battle/unit/ChariotFactory.h"
#include "battle/unit/ChariotLab.h"
#include "battle/unit/Decor.h"
#include "battle/unit/Engineer.h"
#include "battle/unit/FireCar.h"
#include "battle/unit/FlakTank.h"
#include "battle/unit/FlyMan.h"
#include "battle/unit/GrizzlyTank.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/HeavyArmorTank.h"
#include "battle/unit/JFighter.h"
#include "battle/unit/LightTank.h"
#include "battle/unit/MindController.h"
#include "battle/unit/MineralCrystal.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/MineralGold.h"
#include "battle/unit/MirageTank.h"
#include "battle/unit/MissileCenter.h"
#include "battle/unit/Missiles.h"
#include "battle/unit/MutantBug.h"
#include "battle/unit/PrismTower.h"
#include "battle/unit/Radar.h"
#include "battle/unit/Robot.h"
#include "battle/unit/RocketCar.h"
#include "battle/unit/Rock.h"
#include "battle/unit/SpacetimeMan.h"
#include "battle/unit/Spider.h"
#include "battle/unit/Spy.h"
#include "battle/unit/StealthFighter.h"
#include "battle/unit/SuicideTank.h"
#include "battle/unit/SupplyDepot.h"
#include "battle/unit/Tank.h"
#include "battle/unit/TeslaTrooper.h"
#include "battle/unit/TransportPlane.h"
#include "battle/unit/Tree.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Units are made by type id through the battle unit manager and compared with one table of
// expected kinds: C++ class, unit class and the values set at construction. One fixture reads the
// tables from the build's resources, the other fills the tables with made-up rows and also tries
// ids that must be refused. A last test follows the manager's own registration for unit deaths
// through clearing and renewal. The unit and bullet tables, the file search paths, the manager and
// the autorelease pool are shared by the whole process, so the fixtures clean up around each test.
struct Kind {
  UnitType type;
  // Used in failure messages, and also compared with the resource folder of soldiers and
  // buildings, so it has to match that folder's name exactly.
  const char* name;
  int32_t unitClass;
  std::function<bool(Unit*)> isClass;
};

// Turns a class into a value the table can store. The dynamic cast also accepts classes derived
// from T, so a match means "T or a kind of T".
template <class T>
std::function<bool(Unit*)> is() {
  return [](Unit* unit) { return dynamic_cast<T*>(unit) != nullptr; };
}

// Every unit kind the factory makes, with one id per range.
const std::vector<Kind>& kinds() {
  // Built on the first call and kept until the process ends, so the pointers kindOf hands out stay
  // valid. The order of the first rows matters: kindOf takes index 0 for gold and index 2 for
  // crystal. Both minerals are listed with the two ends of their id range.
  static const std::vector<Kind> table = {
      {1100, "MineralGold", kUnitClassMineral, is<MineralGold>()},
      {1199, "MineralGold", kUnitClassMineral, is<MineralGold>()},
      {1201, "MineralCrystal", kUnitClassMineral, is<MineralCrystal>()},
      {1299, "MineralCrystal", kUnitClassMineral, is<MineralCrystal>()},
      {2150, "Tree", kUnitClassTree, is<Tree>()},
      {2200, "Rock", kUnitClassRock, is<Rock>()},
      {2599, "Decor", kUnitClassDecor, is<Decor>()},
      {3001, "Radar", kUnitClassRadar, is<Radar>()},
      {11003, "Barrack", kUnitClassBuilding, is<Barrack>()},
      {11004, "ChariotFactory", kUnitClassBuilding, is<ChariotFactory>()},
      {11005, "AirCommand", kUnitClassBuilding, is<AirCommand>()},
      {11007, "BarrackLab", kUnitClassBuilding, is<BarrackLab>()},
      {11008, "ChariotLab", kUnitClassBuilding, is<ChariotLab>()},
      {11009, "AircommandLab", kUnitClassBuilding, is<AircommandLab>()},
      {11010, "MineralFactory", kUnitClassBuilding, is<MineralFactory>()},
      {12004, "Missiles", kUnitClassBuilding, is<Missiles>()},
      {12005, "PrismTower", kUnitClassBuilding, is<PrismTower>()},
      {12006, "SupplyDepot", kUnitClassBuilding, is<SupplyDepot>()},
      {12007, "MissileCenter", kUnitClassBuilding, is<MissileCenter>()},
      {20001, "Harvester", kUnitClassSoldier, is<Harvester>()},
      {21001, "AmericanSoldier", kUnitClassSoldier, is<AmericanSoldier>()},
      {21002, "TeslaTrooper", kUnitClassSoldier, is<TeslaTrooper>()},
      {21003, "MutantBug", kUnitClassSoldier, is<MutantBug>()},
      {21004, "MindController", kUnitClassSoldier, is<MindController>()},
      {21005, "Robot", kUnitClassSoldier, is<Robot>()},
      {21006, "SpacetimeMan", kUnitClassSoldier, is<SpacetimeMan>()},
      {21020, "Engineer", kUnitClassSoldier, is<Engineer>()},
      {21021, "Spy", kUnitClassSoldier, is<Spy>()},
      {22001, "GrizzlyTank", kUnitClassSoldier, is<GrizzlyTank>()},
      {22002, "FlakTank", kUnitClassSoldier, is<FlakTank>()},
      {22003, "LightTank", kUnitClassSoldier, is<LightTank>()},
      {22004, "ApocalypseTank", kUnitClassSoldier, is<ApocalypseTank>()},
      {22005, "MirageTank", kUnitClassSoldier, is<MirageTank>()},
      {22006, "HeavyArmorTank", kUnitClassSoldier, is<HeavyArmorTank>()},
      {22007, "SuicideTank", kUnitClassSoldier, is<SuicideTank>()},
      {22008, "RocketCar", kUnitClassSoldier, is<RocketCar>()},
      {22009, "ArmoredVehicle", kUnitClassSoldier, is<ArmoredVehicle>()},
      {22010, "Spider", kUnitClassSoldier, is<Spider>()},
      {22011, "FireCar", kUnitClassSoldier, is<FireCar>()},
      {23001, "FlyMan", kUnitClassSoldier, is<FlyMan>()},
      {23002, "Bomber", kUnitClassSoldier, is<Bomber>()},
      {23003, "StealthFighter", kUnitClassSoldier, is<StealthFighter>()},
      {23004, "AirShip", kUnitClassSoldier, is<AirShip>()},
      {23005, "TransportPlane", kUnitClassSoldier, is<TransportPlane>()},
      {23006, "JFighter", kUnitClassSoldier, is<JFighter>()},
  };
  return table;
}

// An exact id wins; otherwise the two mineral ranges fold onto their first row. So 1150 yields the
// row of type 1100, and the type of the result may differ from the one asked for. 1200 lies
// between the ranges and yields null, as does any other id not listed.
const Kind* kindOf(UnitType type) {
  for (const Kind& kind : kinds()) {
    if (kind.type == type) return &kind;
  }
  if (type >= 1100 && type <= 1199) return &kinds()[0];
  if (type >= 1201 && type <= 1299) return &kinds()[2];
  return nullptr;
}

// The last test calls this straight after clearing the singleton and relies on getting a manager
// again.
BattleUnitManager* manager() { return BattleUnitManager::instance(true); }

// Rows and flags are reset together: with the rows gone but the flag still set, a table would
// claim to be loaded while empty.
void unloadTables() {
  CFGUnit::array.clear();
  CFGUnit::loaded = false;
  CFGBullet::array.clear();
  CFGBullet::loaded = false;
}

class FixtureTables : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Saved before the assertion below. When a fatal check fails in SetUp, the test body is
    // skipped but TearDown still runs, and it would otherwise put back an empty list of paths.
    savedPaths_ = files.getSearchPaths();
    const std::string resources = testsupport::buildResources();
    ASSERT_FALSE(resources.empty()) << "the build's Resources/csv folder was not found";
    files.setSearchPaths({resources});
    // Rows left by an earlier test must not mix with those read from the resource folder.
    unloadTables();
  }
  void TearDown() override {
    unloadTables();
    engine::FileUtils::getInstance().setSearchPaths(savedPaths_);
    engine::AutoreleasePool::getInstance().drain();
  }

 private:
  std::vector<std::string> savedPaths_;
};

TEST_F(FixtureTables, EveryUnitOfTheFixtureTablesIsCreatedWithItsClassAndRow) {
  CFGUnit::load(false);
  // Without a minimum, an empty or cut-off table would pass the loop below without checking
  // anything.
  ASSERT_GE(CFGUnit::array.size(), 20u);
  // A copy, so the loop does not depend on the shared array staying unchanged while units are
  // made.
  const std::vector<CFGUnit> rows = CFGUnit::array;
  for (const CFGUnit& row : rows) {
    SCOPED_TRACE("unit type " + std::to_string(row.id));
    const Kind* kind = kindOf(row.id);
    // A row added to the fixture tables needs an entry in kinds(), or it stops the test here.
    ASSERT_NE(kind, nullptr);
    Unit* unit = manager()->createUnit(row.id);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(kind->isClass(unit)) << "expected " << kind->name;
    EXPECT_EQ(unit->getUnitClass(), kind->unitClass);
    EXPECT_EQ(unit->getType(), row.id);
    ASSERT_NE(unit->getConfig(), nullptr);
    EXPECT_EQ(unit->getConfig()->id, row.id);
    EXPECT_EQ(unit->getHpMax(), row.hp);
    EXPECT_EQ(unit->getFiringRangeMax(), row.maxRange);
    EXPECT_EQ(unit->getAttackType(), row.getAttackType());
    // An id of 0 or less means no bullet, and a positive one must lead to a bullet row. Comparing
    // the two truths catches both a bullet too many and a positive id that found none.
    EXPECT_EQ(unit->getGroundBulletConfig() != nullptr, row.groundBulletId > 0);
    EXPECT_EQ(unit->getAirBulletConfig() != nullptr, row.airBulletId > 0);
    if (unit->getGroundBulletConfig() != nullptr) {
      EXPECT_EQ(unit->getGroundBulletConfig()->id, row.groundBulletId);
    }
    if (unit->getAirBulletConfig() != nullptr) {
      EXPECT_EQ(unit->getAirBulletConfig()->id, row.airBulletId);
    }
    if (kind->unitClass == kUnitClassSoldier || kind->unitClass == kUnitClassBuilding) {
      EXPECT_EQ(unit->getResourceFolder(), kind->name);
    }
  }
  // Every soldier kind the factory makes has its row; the beam soldiers come
  // with their own rows.
  for (const Kind& kind : kinds()) {
    // The loop above finds rows without a kind; this one finds soldier kinds without a row.
    // Buildings, minerals and scenery may be absent from the tables.
    if (kind.unitClass != kUnitClassSoldier || kind.type == unittype::kMindController ||
        kind.type == unittype::kSpacetimeMan) {
      continue;
    }
    EXPECT_NE(CFGUnit::getConfig(kind.type), nullptr) << kind.name;
  }
}

class FactoryTest : public ::testing::Test {
 protected:
  // The destructor's body runs before the members are destroyed, so the objects in the pool are
  // released while the rows in tables still exist.
  ~FactoryTest() override { engine::AutoreleasePool::getInstance().drain(); }
  unittest::TableRows tables;
};

TEST_F(FactoryTest, EveryKindIsMadeWithItsClassAndConstructorValues) {
  for (const Kind& kind : kinds()) tables.addUnit(kind.type);
  // 1150 is not an entry of kinds(), only inside the gold range, so it needs its own row for the
  // checks after the loop.
  tables.addUnit(1150);
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    Unit* unit = manager()->createUnit(kind.type);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(kind.isClass(unit));
    EXPECT_EQ(unit->getType(), kind.type);
    EXPECT_EQ(unit->getUnitClass(), kind.unitClass);
    // The casts are tried in order and the first match decides which values are checked. Minerals,
    // trees, rocks, decor and the radar match no branch and get only the common checks above.
    if (dynamic_cast<Building*>(unit) != nullptr) {
      // 11010, the MineralFactory, aims at 20, the other buildings at 12.
      EXPECT_EQ(unit->getAimOffset(), kind.type == 11010 ? 20 : 12);
      EXPECT_FLOAT_EQ(unit->getLogicalScale(), 0.875f);
    } else if (dynamic_cast<Aircraft*>(unit) != nullptr) {
      EXPECT_TRUE(unit->isFlying());
      // 23002, the Bomber, flies at 220, the other aircraft at 190.
      EXPECT_EQ(unit->getHeight(), kind.type == 23002 ? 220 : 190);
      EXPECT_EQ(unit->getBattleZOrder(), kBattleZOrderFlying);
    } else if (dynamic_cast<Tank*>(unit) != nullptr) {
      EXPECT_EQ(unit->getDirection(), 6);
      // 22007 and 22008, the SuicideTank and the RocketCar, are the tanks without a separate gun.
      EXPECT_EQ(unit->hasSeparateGun(), kind.type != 22007 && kind.type != 22008);
    } else if (kind.unitClass == kUnitClassSoldier) {
      EXPECT_EQ(unit->getAimOffset(), 25);
      EXPECT_FALSE(unit->isFlying());
    }
  }
  // An id in the middle of a range keeps its own number instead of taking that of the range's
  // first id.
  EXPECT_EQ(manager()->createUnit(1150)->getType(), 1150);
  EXPECT_EQ(manager()->createUnit(1150)->getMineralType(), 1);
  EXPECT_EQ(manager()->createUnit(1299)->getMineralType(), 2);
  EXPECT_FLOAT_EQ(manager()->createUnit(23004)->getTurnSpeed(), 16.0f);
  EXPECT_EQ(manager()->createUnit(22002)->getMuzzleCount(), 4);
  EXPECT_EQ(manager()->createUnit(23006)->getMuzzleCount(), 6);
}

TEST_F(FactoryTest, UnknownTypesAndMissingRowsAreRefusedWithALogLine) {
  for (const Kind& kind : kinds()) tables.addUnit(kind.type);
  // 1200 and 11001 get rows on purpose: their refusal then cannot come from a missing row, only
  // from the id naming no kind.
  tables.addUnit(1200);
  tables.addUnit(11001);
  // 1200 falls in the gap between the gold and crystal ranges. The ids from 11002 on have no row
  // either, yet the expected line is the one about the kind, so an unknown kind is reported ahead
  // of a missing row.
  for (const UnitType unknown : {1200, 11001, 11002, 11006, 12001, 12002, 12003, 0, -5, 21007, 99999}) {
    testsupport::LogCapture log;
    EXPECT_EQ(manager()->createUnit(unknown), nullptr) << unknown;
    EXPECT_TRUE(log.contains("unit type " + std::to_string(unknown) + " names no unit kind")) << unknown;
  }
  // Now the reverse case: 21001 names a known kind, but its row is gone, which gives the other log
  // line.
  CFGUnit::array.clear();
  testsupport::LogCapture log;
  EXPECT_EQ(manager()->createUnit(21001), nullptr);
  EXPECT_TRUE(log.contains("unit type 21001 has no row in the unit table"));
}

// The manager outlives a reset of the director's listeners (a soft restart's
// clear list runs after them): it takes back only a registration that still stands.
TEST(BattleUnitManagerLife, GoesAfterTheDirectorDroppedItsListeners) {
  // Clears a manager that an earlier test may have left, so that the one below starts with a fresh
  // registration.
  BattleUnitManager::singletonClearFunc();
  ASSERT_NE(manager(), nullptr);
  // The dispatcher drops the registration without going through the manager, and the drain
  // releases what waits in the pool. The clear that follows must then cope with a listener that no
  // longer stands.
  engine::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
  engine::AutoreleasePool::getInstance().drain();
  BattleUnitManager::singletonClearFunc();
  // A new manager hears deaths again.
  ASSERT_NE(manager(), nullptr);
  // All listeners were removed above, so this one can only have come after that: the new manager
  // registers once, not twice.
  EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(kEventUnitDie), 1u);
  BattleUnitManager::singletonClearFunc();
  // With the registration still standing, clearing the manager takes it back.
  EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(kEventUnitDie), 0u);
  engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
