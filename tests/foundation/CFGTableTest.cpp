// Every table class over one list of cases: each case is a small table file
// (four header rows, a blank line, a few data rows with the awkward cells of
// its columns) with the rows the table must keep and spot values.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TableTestFixture.h"
#include "foundation/CFGBattleOther.h"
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
#include "network/UpdateResManager.h"

namespace {

using tabletest::header;
using tabletest::zeros;

// The function members wrap the static members of one table class, so the same tests can drive
// tables with different row types.
struct TableCase {
  std::string name;    // class and file name
  bool enciphered;     // "csv/<name>.data", else the plain "csv/<name>.csv"
  int columns;
  std::string rows;    // data rows after the header
  // This can differ from the number of lines in `rows`: some tables drop blank lines and rows with
  // an empty or zero key, others keep them.
  size_t keptRows;
  std::function<void(bool force)> load;
  std::function<size_t()> rowCount;
  std::function<bool()> isLoaded;
  // Indexes into the loaded rows without a check of its own, so the row count has to be confirmed
  // first.
  std::function<void()> checkValues;  // spot values after loading `rows`
  // False for a table that stays loaded when the clear list runs; the CFGBattleOther case sets it.
  bool clearedByList = true;
};

// Builds the case for a class with static load, array and loaded. The lambdas capture nothing and
// name the statics through Table, so they see the table as it is at the time of the call. The case
// starts as enciphered, which a plain table has to change afterwards, and clearedByList keeps its
// default.
template <typename Table>
TableCase vectorTable(std::string name, int columns, std::string rows, size_t kept, std::function<void()> check) {
  return {std::move(name),
          true,
          columns,
          std::move(rows),
          kept,
          [](bool force) { Table::load(force); },
          [] { return Table::array.size(); },
          [] { return Table::loaded; },
          std::move(check)};
}

// Nothing is loaded while the list is built; the lambdas run inside the tests. Two kinds of table
// appear. One drops lines whose key cell is empty or 0. The other keeps each line, so a blank line
// becomes a row of zeros and empty texts and shifts the index of the rows after it.
std::vector<TableCase> tableCases() {
  std::vector<TableCase> cases;
  // The blank line and the row with id 0 are dropped, which makes the tank array[1]. Its row ends
  // after 13 of the 32 cells: 40000 in cell 11 exceeds the 32767 a short can hold, abc in cell 12
  // is no number, and hp would be cell 17.
  cases.push_back(vectorTable<CFGUnit>(
      "CFGUnit", 32,
      "21001,Rifleman,11007,1,11003,1,1,0,0,1,1,1,100,0,4000,2,0,125,1,1,2.5,0,-1,6,7,0,5,Basic,102,102,0,1\n"
      "\n"
      "0,Nothing,1,1\n"
      "22001,Tank,0,0,11004,1,1,0,0,1,1,40000,abc\n",
      2, [] {
        const CFGUnit& rifle = CFGUnit::array[0];
        EXPECT_EQ(rifle.needId, 11007);
        EXPECT_EQ(rifle.hp, 125);
        EXPECT_EQ(rifle.speed, 2.5f);
        EXPECT_EQ(rifle.loadCapacity, -1);
        EXPECT_EQ(rifle.description, "Basic");
        EXPECT_EQ(rifle.airBulletId, 102);
        EXPECT_EQ(rifle.formationPriority, 1);
        const CFGUnit& tank = CFGUnit::array[1];
        EXPECT_EQ(tank.population, 32767);  // short column clamps
        EXPECT_EQ(tank.gold, 0);            // non-numeric cell
        EXPECT_EQ(tank.hp, 0);              // beyond the short row
        EXPECT_EQ(tank.description, "");
      }));
  // Three lines give three rows, because this table does not check its id: the row with id 0 still
  // carries soldier 22001. The first row stops after seven of the 15 cells, and values[7] is 0.
  cases.push_back(vectorTable<CFGUnitRel>("CFGUnitRel", 15,
                                          "1,21001,rifle,21002,21001,23001,0\n"
                                          "\n"
                                          "0,22001\n",
                                          3, [] {
                                            EXPECT_EQ(CFGUnitRel::array[0].enemyTypes[1], 21001);
                                            EXPECT_EQ(CFGUnitRel::array[0].values[7], 0);
                                            EXPECT_EQ(CFGUnitRel::array[1].soldierType, 0);  // the blank line
                                            EXPECT_EQ(CFGUnitRel::array[2].soldierType, 22001);
                                          }));
  // The armour factors start at cell 17, so index 1 is the 0.5 in cell 18 and index 5 the 0.8 in
  // the last cell. The exact comparison with 0.8f requires the cell to be converted to the nearest
  // float. The Flak row breaks off after a cell that is no number and is kept all the same.
  cases.push_back(vectorTable<CFGBullet>("CFGBullet", 23,
                                         "104,Cannon,0,0.5,2,0,0,60,1,0,0,12,1,0,1,1,0.5,1,0.5,1,1,0,0.8\n"
                                         "\n"
                                         "105,Flak,x\n",
                                         2, [] {
                                           const CFGBullet& cannon = CFGBullet::array[0];
                                           EXPECT_EQ(cannon.damage, 60);
                                           EXPECT_EQ(cannon.speed, 12.0f);
                                           EXPECT_EQ(cannon.bombAttenuation, 0.5f);
                                           EXPECT_EQ(cannon.armourFactors[1], 0.5f);
                                           EXPECT_EQ(cannon.armourFactors[5], 0.8f);
                                           EXPECT_EQ(CFGBullet::array[1].cooldown, 0.0f);
                                         }));
  // The first row is two cells short and still counts. In the second, need 31001 with kind 3 is
  // the form that canResearch takes as a technology prerequisite.
  cases.push_back(vectorTable<CFGTechnology>("CFGTechnology", 11,
                                             "31001,Armour,200,50,20000,11007,0,0,1\n"
                                             "\n"
                                             "31002,Armour II,400,100,30000,11007,31001,3,2,0,0\n",
                                             2, [] {
                                               EXPECT_EQ(CFGTechnology::array[0].researchTime, 20000);
                                               EXPECT_EQ(CFGTechnology::array[1].needType, 3);
                                               EXPECT_EQ(CFGTechnology::array[1].name, "Armour II");
                                             }));
  // The technology id in cell 0 decides whether a row is kept; the valid unit id 21002 does not
  // save a row with 0 there. The 33002 row fills all 21 cells, and its last two, 0.25 and 10, show
  // that the columns are counted correctly to the end.
  cases.push_back(vectorTable<CFGTechnologyEffect>(
      "CFGTechnologyEffect", 21,
      "31001,21001,armour,1,0,0,0,0,0,25\n"
      "\n"
      "0,21002,dropped\n"
      "33002,22002,detect,1,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.25,10\n",
      2, [] {
        EXPECT_EQ(CFGTechnologyEffect::array[0].hp, 25);
        EXPECT_EQ(CFGTechnologyEffect::array[1].speed, 0.5f);
        EXPECT_EQ(CFGTechnologyEffect::array[1].armourFactors[5], 0.25f);
        EXPECT_EQ(CFGTechnologyEffect::array[1].counterStealth, 10);
      }));
  // The first row gives five of the ten cells; a switch that it leaves out, such as muster, reads
  // as 0.
  cases.push_back(vectorTable<CFGRobotLevel>("CFGRobotLevel", 10,
                                             "1,3000,6000,0,0\n"
                                             "\n"
                                             "2,1500,3000,1,1,0,0,1,1,0\n",
                                             2, [] {
                                               EXPECT_EQ(CFGRobotLevel::array[1].id, 2);
                                               EXPECT_EQ(CFGRobotLevel::array[1].counterTrain, 1);
                                               EXPECT_EQ(CFGRobotLevel::array[0].muster, 0);
                                             }));
  // A plan id of 0 drops the row even though its order id is 9.
  cases.push_back(vectorTable<CFGRobotOrder>("CFGRobotOrder", 17,
                                             "1,1,0,0,0,0,2601,20001,0,2,0.5,0,0,1,1,0,train\n"
                                             "\n"
                                             "0,9\n",
                                             1, [] {
                                               EXPECT_EQ(CFGRobotOrder::array[0].actionCode, 2601);
                                               EXPECT_EQ(CFGRobotOrder::array[0].param1, 0.5f);
                                               EXPECT_EQ(CFGRobotOrder::array[0].name, "train");
                                             }));
  // The blank line stays in the array as a point of map 0, and a row with id 0 is kept too. A
  // search has to match map and kind, or it would pick up the blank row's position (0, 0).
  cases.push_back(vectorTable<CFGRobotMap>("CFGRobotMap", 5,
                                           "1,1001,1,8,8\n"
                                           "\n"
                                           "0,1001,2,6,14\n",
                                           3, [] {
                                             EXPECT_EQ(CFGRobotMap::array[1].mapId, 0);
                                             EXPECT_EQ(CFGRobotMap::array[2].y, 14);
                                           }));
  // The 9999 in the first enemy-has cell does not keep the row from loading. That switch takes
  // effect in chooseCombination, so the array can hold rows that are not available for a choice.
  cases.push_back(vectorTable<CFGRobotCombination>("CFGRobotCombination", 17,
                                                   "1,21001,0,0,0,5,0,0,0,9999,0,0,0,0,0,5,riflemen\n"
                                                   "\n",
                                                   1, [] {
                                                     const CFGRobotCombination& row = CFGRobotCombination::array[0];
                                                     EXPECT_EQ(row.slotCounts[0], 5);
                                                     EXPECT_EQ(row.enemyHas[0], 9999);
                                                     EXPECT_EQ(row.armySize, 5);
                                                     EXPECT_EQ(row.name, "riflemen");
                                                   }));
  // zeros(7) fills cells 4 to 10, which puts the second 1001 into cell 11, the map data id. Cell
  // 12 is empty but keeps its place. Cell 14 is quoted, and a doubled quote inside it stands for
  // one quote character.
  cases.push_back(vectorTable<CFGMap>("CFGMap", 15,
                                      "1001,Twin Rivers,2,1" + zeros(7) + ",1001,,0,\"[\"\"m_radarBtn\"\"]\"\n"
                                      "\n"
                                      "1002,Crossing\n",
                                      2, [] {
                                        EXPECT_EQ(CFGMap::array[0].mapDataId, 1001);
                                        EXPECT_EQ(CFGMap::array[0].text12, "");
                                        EXPECT_EQ(CFGMap::array[0].text14, "[\"m_radarBtn\"]");
                                        EXPECT_EQ(CFGMap::array[1].mapDataId, 0);
                                      }));
  // A comma inside quotes belongs to the cell: the list of two unit types is cell 3, and the 1
  // after it is the win type in cell 4. The awards are the last cell, 39, which the second row
  // reaches through zeros(38) and the first row does not reach at all.
  cases.push_back(vectorTable<CFGPve>("CFGPve", 40,
                                      "2001,2,1010,\"[21001,22001]\",1\n"
                                      "\n"
                                      "2002" + zeros(38) + ",\"[{\"\"T\"\":1,\"\"ID\"\":3,\"\"N\"\":500}]\"\n",
                                      2, [] {
                                        EXPECT_EQ(CFGPve::array[0].chapter, 2);
                                        EXPECT_EQ(CFGPve::array[0].unitTypes, "[21001,22001]");
                                        EXPECT_EQ(CFGPve::array[0].winType, 1);
                                        EXPECT_EQ(CFGPve::array[0].loseType, 0);
                                        EXPECT_EQ(CFGPve::array[0].awards, "");
                                        EXPECT_EQ(CFGPve::array[1].awards, "[{\"T\":1,\"ID\":3,\"N\":500}]");
                                      }));
  // The second data row has a kind but 0 in its first cell, and that alone drops it.
  cases.push_back(vectorTable<CFGOpen>("CFGOpen", 4,
                                       "1,1,3,Ranked\n"
                                       "\n"
                                       "0,2,0,dropped\n",
                                       1, [] {
                                         EXPECT_EQ(CFGOpen::array[0].kind, 1);
                                         EXPECT_EQ(CFGOpen::array[0].threshold, 3);
                                       }));
  // Id 3 stays ahead of id 1, so code that walks the phases cannot count on ascending ids or
  // points. The -1 is kept as a start value and is not raised to 0.
  cases.push_back(vectorTable<CFGPhase>("CFGPhase", 6,
                                        "3,2500,5000,Sergeant,0,[]\n"
                                        "\n"
                                        "1,-1,1000,Private\n",
                                        2, [] {
                                          EXPECT_EQ(CFGPhase::array[0].id, 3);  // file order is kept
                                          EXPECT_EQ(CFGPhase::array[0].rewards, "[]");
                                          EXPECT_EQ(CFGPhase::array[1].beginPoints, -1);
                                        }));
  // The key is a text. The row that begins with a comma has an empty key and is dropped, while
  // PlayerTitle with an empty value is kept. The same key may stand in the array twice, unlike in
  // CFGSound, where the first row shuts out later ones.
  cases.push_back(vectorTable<CFGPublic>("CFGPublic", 3,
                                         ",dropped,\n"
                                         "PlayerTitle,\n"
                                         "\n"
                                         "PlayerTitle,100,second\n",
                                         2, [] {
                                           EXPECT_EQ(CFGPublic::array[0].value, "");
                                           EXPECT_EQ(CFGPublic::array[1].value, "100");
                                           EXPECT_EQ(CFGPublic::array[1].text2, "second");
                                         }));
  // The row with 0 is dropped and leaves no gap in the array, so the entry for level 2 is found at
  // index 1.
  cases.push_back(vectorTable<CFGPlayerLevel>("CFGPlayerLevel", 2,
                                              "1,100\n"
                                              "\n"
                                              "0,5\n"
                                              "2,200\n",
                                              2, [] { EXPECT_EQ(CFGPlayerLevel::array[1].exp, 200); }));
  // All four lines are kept, including the blank one and the one with id 0. In the third line,
  // cell 7 holds an x; this does not disturb cell 8 behind it, whose 10 arrives as effectValue.
  cases.push_back(vectorTable<CFGSkillUpgrade>("CFGSkillUpgrade", 9,
                                               "7,a,2,1,500\n"
                                               "\n"
                                               "7,a,3,1,0,200,0,x,10\n"
                                               "0,z,1\n",
                                               4, [] {
                                                 EXPECT_EQ(CFGSkillUpgrade::array[1].id, 0);  // the blank line
                                                 EXPECT_EQ(CFGSkillUpgrade::array[2].crystal, 200);
                                                 EXPECT_EQ(CFGSkillUpgrade::array[2].effectValue, 10);
                                                 EXPECT_EQ(CFGSkillUpgrade::array[3].level, 1);
                                               }));
  cases.push_back(vectorTable<CFGSkillDevelop>("CFGSkillDevelop", 5,
                                               "1,Infantry,4,5,6\n"
                                               "\n"
                                               "0,dropped\n",
                                               1, [] { EXPECT_EQ(CFGSkillDevelop::array[0].researchTime, 6); }));
  // The blank line becomes an item with id 0, which moves Steel to index 2. In the first row the
  // empty cell 15 still counts as a cell, so 100 is cell 16, and the quoted cell 17 keeps its two
  // unit types as one text.
  cases.push_back(vectorTable<CFGItem>("CFGItem", 23,
                                       "40001,Drawing,2,3,0,0,5,0,0,0,20,0,0,0,0,,100,\"21002,23002\"\n"
                                       "\n"
                                       "30001,Steel\n",
                                       3, [] {
                                         const CFGItem& drawing = CFGItem::array[0];
                                         EXPECT_EQ(drawing.count, 3);
                                         EXPECT_EQ(drawing.sellGold, 20);
                                         EXPECT_EQ(drawing.tradeIntimacy, 100);
                                         EXPECT_EQ(drawing.unitTypes, "21002,23002");
                                         EXPECT_EQ(drawing.text22, "");
                                         EXPECT_EQ(CFGItem::array[1].id, 0);  // the blank line
                                         EXPECT_EQ(CFGItem::array[2].itemText, "Steel");
                                       }));
  // The blank line yields a second pack with unit type 0. The empty cells 13 and 16 must hold
  // their places, or packTab would not be read from the last cell, 19.
  cases.push_back(vectorTable<CFGUnitPack>(
      "CFGUnitPack", 20,
      "21002,Tesla,40001,10,3600,3,500,Steel,30001,5,Circuit,30002,2,,0,0,,0,0,11003\n"
      "\n",
      2, [] {
        const CFGUnitPack& tesla = CFGUnitPack::array[0];
        EXPECT_EQ(tesla.drawingCount, 10);
        EXPECT_EQ(tesla.material2Id, 30002);
        EXPECT_EQ(tesla.material2Count, 2);
        EXPECT_EQ(tesla.material3Text, "");
        EXPECT_EQ(tesla.packTab, 11003);
        EXPECT_EQ(CFGUnitPack::array[1].unitType, 0);
      }));

  // Held in a variable first, because vectorTable marks each case as enciphered and this table is
  // read from a plain file. In its last row the quoted comma stays within cell 1, so card is still
  // cell 10 and 7 is cell 17.
  TableCase guide = vectorTable<CFGGuide>("CFGGuide", 18,
                                          "10001,Hello,10002,1\n"
                                          "\n"
                                          "0,dropped\n"
                                          "10002,\"Bye, now\",0,2,1,0,11003,0,0,0,card,0,0,0,0,a,b,7\n",
                                          2, [] {
                                            EXPECT_EQ(CFGGuide::array[0].param3, 1);
                                            EXPECT_EQ(CFGGuide::array[0].text16, "");
                                            EXPECT_EQ(CFGGuide::array[1].text, "Bye, now");
                                            EXPECT_EQ(CFGGuide::array[1].text10, "card");
                                            EXPECT_EQ(CFGGuide::array[1].text16, "b");
                                            EXPECT_EQ(CFGGuide::array[1].param17, 7);
                                          });
  guide.enciphered = false;
  cases.push_back(guide);

  // Two of the five lines remain. The blank line and the line without a name are dropped, and the
  // second unit_attack meets a name that already exists, so 300 stands and 900 is ignored. The row
  // unit_die has no second cell and gets interval 0.
  cases.push_back({"CFGSound", false, 2,
                   "unit_attack,300\n"
                   "\n"
                   ",500\n"
                   "unit_attack,900\n"
                   "unit_die\n",
                   2, [](bool force) { CFGSound::load(force); }, [] { return CFGSound::array.size(); },
                   [] { return CFGSound::loaded; },
                   [] {
                     EXPECT_EQ(CFGSound::array.at("unit_attack").interval, 300);  // first row wins
                     EXPECT_EQ(CFGSound::array.at("unit_die").interval, 0);
                   }});

  cases.push_back({"CFGBattleOther", true, 12,
                   "20,200,1.5,0,0,1,2,3,4,5,note,9\n"
                   "\n"
                   "21,300\n",
                   1, [](bool force) { CFGBattleOther::load(force); },
                   [] { return CFGBattleOther::loaded ? size_t{1} : size_t{0}; }, [] { return CFGBattleOther::loaded; },
                   [] {
                     const CFGBattleOther& single = CFGBattleOther::single;
                     EXPECT_EQ(single.populationStart, 20);
                     EXPECT_EQ(single.populationLimit, 200);
                     EXPECT_EQ(single.floatValues[0], 1.5f);
                     EXPECT_EQ(single.intValues[4], 5);
                     EXPECT_EQ(single.text10, "note");
                     EXPECT_EQ(single.value11, 9);
                   },
                   false});
  return cases;
}

// Each TEST_P below runs once for each table case, and GetParam returns the case of the current
// run.
class CFGTable : public tabletest::TableTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  // An empty string writes the header rows alone, which gives a readable file without data.
  void writeCase(const std::string& rows) const {
    const TableCase& c = GetParam();
    writeTable(c.name, header(c.columns) + rows, c.enciphered);
  }
};

TEST_P(CFGTable, LoadsRowsByItsRules) {
  const TableCase& c = GetParam();
  writeCase(c.rows);
  c.load(false);
  ASSERT_TRUE(c.isLoaded());
  // This check has to end the test on failure, because checkValues indexes the array directly and
  // would read past its end if rows were missing.
  ASSERT_EQ(c.rowCount(), c.keptRows);
  c.checkValues();
}

// A file without data rows still counts as read. The loaded flag, not the number of rows, tells
// whether a table needs loading.
TEST_P(CFGTable, HeaderOnlyLoadsEmpty) {
  const TableCase& c = GetParam();
  writeCase("");
  c.load(false);
  EXPECT_TRUE(c.isLoaded());
  // The row count of CFGBattleOther follows its loaded flag and would be 1 here, so the comparison
  // is left out for it.
  if (c.name != "CFGBattleOther") { EXPECT_EQ(c.rowCount(), 0u); }
}

// A failed load must leave the flag false. If it were set, the second load(false) would do nothing
// and the table would stay empty although the file has arrived. The test depends on starting with
// no file and no loaded table.
TEST_P(CFGTable, MissingFileLeavesTableUnloadedAndTriesAgain) {
  const TableCase& c = GetParam();
  c.load(false);
  EXPECT_FALSE(c.isLoaded());
  writeCase(c.rows);
  c.load(false);
  EXPECT_TRUE(c.isLoaded());
  EXPECT_EQ(c.rowCount(), c.keptRows);
}

TEST_P(CFGTable, ReadsOnceUntilTheClearListRuns) {
  const TableCase& c = GetParam();
  writeCase(c.rows);
  c.load(false);
  ASSERT_EQ(c.rowCount(), c.keptRows);

  // The file changes: a second load(false) must not read it.
  writeCase("");
  c.load(false);
  EXPECT_EQ(c.rowCount(), c.keptRows);
  c.checkValues();

  // The full rows are put back before the clear, so that the reload further down has something to
  // find.
  writeCase(c.rows);
  // Loading a table registers its clear function with this manager, and the call runs the
  // registered functions.
  UpdateResManager::instance(false)->toDoClearCallFun();
  // A table outside the clear list keeps its flag and its values, so the reload checks below do
  // not apply to it.
  if (!c.clearedByList) {
    EXPECT_TRUE(c.isLoaded());
    c.checkValues();
    return;
  }
  // Flag and rows have to be reset together. Rows cleared with the flag still set would leave an
  // empty table that load(false) does not refill; a cleared flag with the rows still there would
  // make the reload append to them.
  EXPECT_FALSE(c.isLoaded());
  EXPECT_EQ(c.rowCount(), 0u);
  c.load(false);
  EXPECT_EQ(c.rowCount(), c.keptRows);  // each row once
  c.checkValues();

  // A table that loaded again registers again: the next clear empties it too.
  UpdateResManager::instance(false)->toDoClearCallFun();
  EXPECT_EQ(c.rowCount(), 0u);
}

// A forced load reads the file although the table is loaded, and it does not empty the array
// first: a table with two kept rows ends up with four. Code that wants fresh rows instead of
// doubled ones has to clear the table before forcing.
TEST_P(CFGTable, ForcedLoadAppendsTheRowsAgain) {
  const TableCase& c = GetParam();
  writeCase(c.rows);
  c.load(false);
  c.load(true);
  if (c.name == "CFGSound" || c.name == "CFGBattleOther") {
    // Keyed by name, an existing name is not replaced; the single row is read again.
    EXPECT_EQ(c.rowCount(), c.keptRows);
    c.checkValues();
    return;
  }
  EXPECT_EQ(c.rowCount(), 2 * c.keptRows);
}

// Each run is named after its table, for example Tables/CFGTable.HeaderOnlyLoadsEmpty/CFGMap.
// GoogleTest requires such names to be unique and made of letters, digits and underscores, which a
// new case has to respect in its name.
INSTANTIATE_TEST_SUITE_P(Tables, CFGTable, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });


}  // namespace
