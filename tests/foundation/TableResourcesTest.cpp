// The project's own tables in Resources/csv and their enciphered copies that
// the build writes to <build dir>/Resources/csv: the copies decipher to their
// plain sources, every table loads, the rows refer to each other consistently
// (later battles run on them), and an updated table in the writable server
// folder is found before the packaged one.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableTestFixture.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGAchieve.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/CFGDailyMission.h"
#include "foundation/CFGMission.h"
#include "foundation/CFGBattleOther.h"
#include "foundation/UnitTypeIds.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGGuide.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGMap.h"
#include "foundation/CFGOpen.h"
#include "foundation/CFGPhase.h"
#include "foundation/CFGPlayerLevel.h"
#include "foundation/CFGPublic.h"
#include "foundation/CFGPve.h"
#include "foundation/CFGRobotCombination.h"
#include "foundation/CFGRobotLevel.h"
#include "foundation/CFGRobotMap.h"
#include "foundation/CFGRobotOrder.h"
#include "foundation/CFGSkillDevelop.h"
#include "foundation/CFGSkillUpgrade.h"
#include "foundation/CFGSound.h"
#include "foundation/CFGTechnology.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/CFGUnitRel.h"
#include "foundation/CSVReader.h"
#include "foundation/MilitaryRankUtils.h"
#include "support/TempDir.h"

namespace {

// These two are packaged as readable .csv files, and all other tables are expected as .data files.
// A table that changes form must be added or dropped here, or the copy test looks for the wrong
// extension.
const char* const kPlainTables[] = {"CFGGuide", "CFGSound"};

// The names come from the source folder itself, so a new table is covered by the copy comparison
// without an edit here. Its row count still needs its own line in EveryTableLoads.
std::vector<std::string> sourceTableNames() {
  std::vector<std::string> names;
  for (const engine::FileEntry& entry :
       engine::FileUtils::getInstance().listFiles(testsupport::sourceDir() + "/Resources/csv")) {
    const std::string& name = entry.name;
    // The size test has to come first: for a name under four characters, size() - 4 would wrap
    // around and compare would throw. Being strict, it also drops a file called just ".csv". For
    // "CFGMap.csv", 10 characters long, the comparison starts at 6 and "CFGMap" is kept.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) names.push_back(name.substr(0, name.size() - 4));
  }
  return names;
}

bool isPlainTable(const std::string& name) {
  for (const char* plain : kPlainTables) {
    if (name == plain) return true;
  }
  return false;
}

// Collects the cells row by row, so two tables compare equal only when they have the same number
// of rows, the same length in each row and the same texts.
std::vector<std::vector<std::string>> cellsOf(const CSVReader& reader) {
  std::vector<std::vector<std::string>> rows(static_cast<size_t>(reader.rowsNum()));
  for (int row = 0; row < reader.rowsNum(); ++row) {
    // The first null cell ends a row. Rows may therefore differ in length, and no column count has
    // to be known.
    for (int column = 0; reader.getItem(row, column, false) != nullptr; ++column) {
      rows[row].push_back(reader.getItem(row, column, false));
    }
  }
  return rows;
}

// A missing copy ends the test at once, while differing cells are only recorded, so one run can
// report several damaged tables.
TEST(TableResources, EveryEncipheredCopyReadsAsItsPlainSource) {
  const std::string generated = testsupport::buildResources();
  ASSERT_FALSE(generated.empty()) << "the build's Resources/csv folder was not found";
  const std::vector<std::string> names = sourceTableNames();
  // Without a lower bound, an empty folder listing would let the loop pass with nothing checked.
  // It is a minimum, so adding tables doesn't break it.
  ASSERT_GE(names.size(), 22u);
  engine::FileUtils& files = engine::FileUtils::getInstance();
  for (const std::string& name : names) {
    const std::string plainPath = testsupport::sourceDir() + "/Resources/csv/" + name + ".csv";
    CSVReader plain(plainPath.c_str());
    // Rows 0 to 3 are the headers (names, types, meanings, column numbers), so a table needs at
    // least a fifth row to hold any data.
    ASSERT_GT(plain.rowsNum(), 4) << name << " has no data rows";

    const bool enciphered = !isPlainTable(name);
    std::string packaged;
    // No slash is added after generated, so the build path must end in one, unlike sourceDir()
    // above.
    ASSERT_TRUE(files.getContents(generated + "csv/" + name + (enciphered ? ".data" : ".csv"), &packaged)) << name;
    if (enciphered) {
      // The string cipher leaves a tail shorter than 8 bytes unchanged. A text of 23 bytes would
      // have 16 enciphered and its last 7 still readable, so the packaged text must fill whole
      // blocks.
      EXPECT_EQ(packaged.size() % 8, 0u) << name << " is not a whole number of blocks";
      EXPECT_EQ(packaged.find("id,"), std::string::npos) << name << " looks plain";
    }
    CSVReader copy;
    // The size is passed along because enciphered bytes may contain NULs, which would cut a C
    // string short. The last argument tells the reader whether to decipher first.
    copy.readFromData(packaged.data(), static_cast<int>(packaged.size()), enciphered);
    EXPECT_EQ(cellsOf(copy), cellsOf(plain)) << name;
  }
}

// Runs its tests against the packaged tables instead of the empty temporary folder. The base class
// restores the search paths and unloads the tables afterwards.
class TableResourcesLoaded : public tabletest::TableTest {
 protected:
  void SetUp() override {
    // The base setup has to run first: it saves the original search paths and then sets its own
    // temporary folder, which would otherwise replace the path set below.
    tabletest::TableTest::SetUp();
    generated_ = testsupport::buildResources();
    // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so the
    // shared paths are restored.
    ASSERT_FALSE(generated_.empty());
    engine::FileUtils::getInstance().setSearchPaths({generated_});
  }
  // Kept as a member because a test that puts another folder in front must name the packaged one
  // again.
  std::string generated_;
};

// Works for any table type with a static load, loaded and array. A failed load is recorded without
// stopping, and the size is returned anyway, so the caller's own check reports too.
template <typename Table>
size_t loadedRows() {
  Table::load(false);
  EXPECT_TRUE(Table::loaded);
  return Table::array.size();
}

// The counts are exact, so adding or removing a row in a source table means changing its number
// here. They also catch rows that get lost while loading.
TEST_F(TableResourcesLoaded, EveryTableLoads) {
  EXPECT_EQ(loadedRows<CFGUnit>(), 40u);
  EXPECT_EQ(loadedRows<CFGUnitRel>(), 5u);
  EXPECT_EQ(loadedRows<CFGBullet>(), 30u);
  EXPECT_EQ(loadedRows<CFGTechnology>(), 10u);
  EXPECT_EQ(loadedRows<CFGTechnologyEffect>(), 17u);
  EXPECT_EQ(loadedRows<CFGRobotLevel>(), 5u);
  EXPECT_EQ(loadedRows<CFGRobotOrder>(), 50u);
  EXPECT_EQ(loadedRows<CFGRobotMap>(), 24u);
  EXPECT_EQ(loadedRows<CFGRobotCombination>(), 5u);
  EXPECT_EQ(loadedRows<CFGMap>(), 5u);
  EXPECT_EQ(loadedRows<CFGPve>(), 7u);
  EXPECT_EQ(loadedRows<CFGOpen>(), 7u);
  EXPECT_EQ(loadedRows<CFGPhase>(), 13u);
  EXPECT_EQ(loadedRows<CFGPublic>(), 18u);
  EXPECT_EQ(loadedRows<CFGPlayerLevel>(), 5u);
  EXPECT_EQ(loadedRows<CFGSkillUpgrade>(), 6u);
  EXPECT_EQ(loadedRows<CFGSkillDevelop>(), 3u);
  EXPECT_EQ(loadedRows<CFGGuide>(), 69u);
  EXPECT_EQ(loadedRows<CFGSound>(), 4u);
  EXPECT_EQ(loadedRows<CFGItem>(), 10u);
  EXPECT_EQ(loadedRows<CFGUnitPack>(), 5u);
  EXPECT_EQ(loadedRows<CFGAchieve>(), 9u);
  EXPECT_EQ(loadedRows<CFGDailyMission>(), 5u);
  EXPECT_EQ(loadedRows<CFGMission>(), 16u);
  // The battle constants are one record rather than a list of rows, so two of their values are
  // checked instead of a count.
  CFGBattleOther::load(false);
  EXPECT_EQ(CFGBattleOther::single.populationStart, 20);
  EXPECT_EQ(CFGBattleOther::single.populationLimit, 200);
}

TEST_F(TableResourcesLoaded, RowsReferToEachOther) {
  // The checks below walk the rows directly, so every table is loaded first.
  ASSERT_GT(loadedRows<CFGUnit>(), 0u);
  // Zero rows is fatal because a loop over an empty table would pass without checking anything.
  ASSERT_GT(loadedRows<CFGBullet>(), 0u);
  ASSERT_GT(loadedRows<CFGTechnology>(), 0u);
  ASSERT_GT(loadedRows<CFGTechnologyEffect>(), 0u);
  ASSERT_GT(loadedRows<CFGUnitRel>(), 0u);
  ASSERT_GT(loadedRows<CFGRobotCombination>(), 0u);
  ASSERT_GT(loadedRows<CFGRobotOrder>(), 0u);
  ASSERT_GT(loadedRows<CFGRobotMap>(), 0u);
  ASSERT_GT(loadedRows<CFGMap>(), 0u);
  ASSERT_GT(loadedRows<CFGUnitPack>(), 0u);
  ASSERT_GT(loadedRows<CFGItem>(), 0u);
  ASSERT_GT(loadedRows<CFGGuide>(), 0u);
  const auto isUnit = [](int type) { return CFGUnit::getConfig(type) != nullptr; };
  // Every soldier and building kind the unit factory makes has its row.
  for (int type : {unittype::kBarrack, unittype::kChariotFactory, unittype::kAirCommand, unittype::kBarrackLab,
                   unittype::kChariotLab, unittype::kAircommandLab, unittype::kMineralFactory, unittype::kMissiles,
                   unittype::kPrismTower, unittype::kSupplyDepot, unittype::kMissileCenter, unittype::kHarvester,
                   unittype::kAmericanSoldier, unittype::kTeslaTrooper, unittype::kMutantBug,
                   unittype::kMindController, unittype::kRobot, unittype::kSpacetimeMan, unittype::kEngineer,
                   unittype::kSpy, unittype::kGrizzlyTank, unittype::kFlakTank, unittype::kLightTank,
                   unittype::kApocalypseTank, unittype::kMirageTank, unittype::kHeavyArmorTank,
                   unittype::kSuicideTank, unittype::kRocketCar, unittype::kArmoredVehicle, unittype::kSpider,
                   unittype::kFireCar, unittype::kFlyMan, unittype::kBomber, unittype::kStealthFighter,
                   unittype::kAirShip, unittype::kTransportPlane, unittype::kJFighter}) {
    // Not fatal, so one run names every kind that lacks a row.
    EXPECT_TRUE(isUnit(type)) << "unit type " << type;
  }
  const auto isTechnology = [](int id) { return CFGTechnology::getConfig(id) != nullptr; };
  for (const CFGUnit& unit : CFGUnit::array) {
    SCOPED_TRACE(unit.id);
    // A bullet id of 0 means there is no reference to follow, so only other values must be found
    // in the bullet table. The building type below is treated the same way.
    if (unit.airBulletId != 0) { EXPECT_NE(CFGBullet::getConfig(unit.airBulletId), nullptr); }
    if (unit.groundBulletId != 0) { EXPECT_NE(CFGBullet::getConfig(unit.groundBulletId), nullptr); }
    if (unit.buildingType != 0) { EXPECT_TRUE(isUnit(unit.buildingType)); }
    if (unit.hasPrerequisite()) {
      // needType decides which table needId points into: 1 means a unit or building, anything else
      // a technology. The ids are read only when hasPrerequisite() says there is one.
      EXPECT_TRUE(unit.needType == 1 ? isUnit(unit.needId) : isTechnology(unit.needId));
    }
    // The leading digits of an id give its kind. 21001 / 10000 is 2, a soldier, and 21001 / 1000
    // is 21, not an aircraft, whose ids give 23. 11003 / 10000 is 1, so the soldier checks are
    // skipped for it.
    const bool soldier = unit.id / 10000 == 2;
    if (soldier) {
      EXPECT_GT(unit.population, 0);
      EXPECT_GT(unit.speed, 0.0f);
      // Everyone fights but the transport, which only carries.
      if (unit.loadCapacity <= 0 || unit.id / 1000 != 23) { EXPECT_NE(unit.getAttackType(), 0); }
      // Comparing the two conditions checks both directions: an id in 23000 to 23999 without
      // moveType 2 fails, and so does any other soldier with it.
      EXPECT_EQ(unit.moveType == 2, unit.id / 1000 == 23) << "aircraft fly, the rest walks";
    }
    // Equal limits fail too, so a unit that attacks must have a real span between its nearest and
    // farthest range.
    if (unit.getAttackType() != 0) { EXPECT_GT(unit.maxRange, unit.minRange); }
    EXPECT_GE(unit.armourType, 0);
    EXPECT_LE(unit.armourType, 5);
  }
  for (const CFGTechnology& technology : CFGTechnology::array) {
    EXPECT_TRUE(isUnit(technology.buildingType)) << technology.id;
    if (technology.hasPrerequisite()) {
      EXPECT_TRUE(technology.needType == 1 ? isUnit(technology.needId) : isTechnology(technology.needId));
    }
  }
  // An effect links a technology to the unit type it changes, so both ends must exist.
  for (const CFGTechnologyEffect& effect : CFGTechnologyEffect::array) {
    EXPECT_TRUE(isTechnology(effect.technologyId)) << effect.technologyId;
    EXPECT_TRUE(isUnit(effect.unitType)) << effect.unitType;
  }
  for (const CFGUnitRel& relation : CFGUnitRel::array) {
    EXPECT_TRUE(isUnit(relation.soldierType)) << relation.id;
    // A 0 is an unused place in the enemy list. Unlike the combination slots below, a negative
    // value is not accepted here.
    for (const int enemy : relation.enemyTypes) EXPECT_TRUE(enemy == 0 || isUnit(enemy)) << relation.id;
  }
  for (const CFGRobotCombination& combination : CFGRobotCombination::array) {
    // Zero and negative values both count as an empty slot.
    for (const int type : combination.slotTypes) EXPECT_TRUE(type <= 0 || isUnit(type)) << combination.id;
  }
  for (const CFGRobotOrder& order : CFGRobotOrder::array) {
    // One target column holds both unit and technology ids, so a match in either table is enough,
    // and 0 means the order has no target.
    if (order.orderTarget != 0) { EXPECT_TRUE(isUnit(order.orderTarget) || isTechnology(order.orderTarget)) << order.name; }
  }
  for (const CFGRobotMap& point : CFGRobotMap::array) EXPECT_NE(CFGMap::getConfig(point.mapId), nullptr) << point.id;
  // Every battle map names map data the project describes in Resources/mapData
  // (the map tests check that each one loads and holds its robot points).
  for (const CFGMap& map : CFGMap::array) {
    // The file is named after mapDataId, not the map's own id, and it is looked for in the source
    // tree rather than in the build output.
    const std::string source = testsupport::sourceDir() + "/Resources/mapData/" + std::to_string(map.mapDataId) + ".map";
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(source)) << map.id << ": " << source;
  }
  for (const CFGUnitPack& pack : CFGUnitPack::array) {
    EXPECT_TRUE(isUnit(pack.unitType));
    // Fatal because the next line reads through the pointer.
    ASSERT_NE(CFGItem::getConfig(pack.drawingId), nullptr);
    EXPECT_EQ(CFGItem::getConfig(pack.drawingId)->kind, 2);
    EXPECT_NE(pack.getTab(), -1);
  }
  for (const CFGGuide& step : CFGGuide::array) {
    // A nextId of 0 ends a chain of steps; any other value must lead to an existing step.
    EXPECT_TRUE(step.nextId == 0 || CFGGuide::getConfig(step.nextId) != nullptr) << step.id;
  }
}

// A rank value reaches the highest level whose beginning it has passed, so a
// level that began below a lower one would hide it; the ranked screens look
// their rewards up by level (1001 to 1007, 2003) and by the threshold 4000.
TEST_F(TableResourcesLoaded, RankLevelsBeginInTheirOrderAndTheRankedOnesGiveRewards) {
  ASSERT_GT(loadedRows<CFGPhase>(), 0u);
  // A copy is sorted, so the shared table keeps its loaded order for the lookups that follow.
  std::vector<CFGPhase> levels = CFGPhase::array;
  std::sort(levels.begin(), levels.end(), [](const CFGPhase& a, const CFGPhase& b) { return a.id < b.id; });
  // Starts at 1 because each level is compared with the one before it. Two levels that begin at
  // the same value fail as well, since only one of them could be reached.
  for (size_t i = 1; i < levels.size(); ++i) {
    EXPECT_LT(levels[i - 1].beginPoints, levels[i].beginPoints) << levels[i - 1].id << " and " << levels[i].id;
    // The exact first value of a level must already give that level. This is the boundary where a
    // strict comparison in the lookup would return the level below.
    EXPECT_EQ(getMilitaryRankLvByMilitary(static_cast<unsigned int>(levels[i].beginPoints)), levels[i].id);
  }
  for (const int level : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 2003, 4000}) {
    const CFGPhase* row = CFGPhase::getConfig(level);
    ASSERT_NE(row, nullptr) << level;
    // A fresh list for each level, so rewards read for an earlier one can't hide a level that
    // gives none.
    std::vector<CommonAwardInfo> awards;
    getCommonAwardInfoByJson(row->rewards, awards);
    EXPECT_FALSE(awards.empty()) << level;
  }
}

// The update manager puts updated tables into the writable server folder,
// whose search path comes before the packaged tables.
TEST_F(TableResourcesLoaded, ServerFolderTableWinsOverPackagedOne) {
  testsupport::TempDir writable;
  // The header declares 32 columns but the row fills only the first five; the checks below read
  // just the id and the name.
  writeTable("CFGUnit", tabletest::header(32) + "21001,Updated Rifleman,0,0,11003\n", true, &writable);
  // The order decides the winner: both folders hold a CFGUnit table, and the first one listed must
  // be used.
  engine::FileUtils::getInstance().setSearchPaths({writable.path(), generated_});

  // Nothing has loaded the table since SetUp emptied it, so this lookup also depends on getConfig
  // loading it on first use.
  ASSERT_NE(CFGUnit::getConfig(21001), nullptr);
  EXPECT_EQ(CFGUnit::getConfig(21001)->name, "Updated Rifleman");
  // One row, not 41: the updated table replaces the packaged one as a whole and is not merged with
  // its 40 rows.
  EXPECT_EQ(CFGUnit::array.size(), 1u);
  // Tables without an update still come from the package.
  EXPECT_EQ(loadedRows<CFGBullet>(), 30u);
  // A plain table updated the same way wins too.
  writeTable("CFGSound", tabletest::header(2) + "unit_attack,1234\n", false, &writable);
  // This table was not touched earlier in the test, so its first lookup happens after the update
  // is written. A table already loaded would need clearing first.
  ASSERT_NE(CFGSound::getConfig("unit_attack"), nullptr);
  EXPECT_EQ(CFGSound::getConfig("unit_attack")->interval, 1234);
}

TEST_F(TableResourcesLoaded, OneClearEntryPerLoadedTable) {
  UpdateResManager* manager = UpdateResManager::instance(false);
  // The manager is shared, so the test measures the increase rather than relying on a starting
  // count. From 5 entries, loading two tables must give 7.
  const size_t before = manager->tableClearCount();
  CFGUnit::load(false);
  // The repeated call finds the table already loaded and must not register it for clearing again.
  CFGUnit::load(false);
  CFGBullet::load(false);
  EXPECT_EQ(manager->tableClearCount(), before + 2) << "one entry per table, not per row or call";
  // Since this record is not on the clear list, the fixture's resetTables() has to reset it by
  // hand.
  CFGBattleOther::load(false);
  EXPECT_EQ(manager->tableClearCount(), before + 2) << "the battle constants are never cleared";
}

}  // namespace
