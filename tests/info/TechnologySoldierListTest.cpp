// Technologies seeded from the technology table and updated by the server's
// replies, and the soldier lists cut from the unit table, on small tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/CFGUnit.h"
#include "foundation/TableTestFixture.h"
#include "info/SoldierListInfo.h"
#include "info/TechnologyInfo.h"

// Found by argument lookup beside the record, in the global namespace.
static bool operator==(const TechnologyInfo::TechnologyItem& a, const TechnologyInfo::TechnologyItem& b) {
  return a.id == b.id && a.level == b.level && a.researchTime == b.researchTime && a.upgradeTime == b.upgradeTime;
}

// gtest finds this by argument lookup as well and uses it to show records readably when a
// comparison fails.
static void PrintTo(const TechnologyInfo::TechnologyItem& item, std::ostream* out) {
  *out << "{" << item.id << ", level " << item.level << ", research " << item.researchTime << ", upgrade "
       << item.upgradeTime << "}";
}

namespace {

using tabletest::header;
using Item = TechnologyInfo::TechnologyItem;

rapidjson::Document json(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  // A typing error in a case is reported with its text, and the test goes on.
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// Technologies 501 to 503; the id-0 row is dropped by the table, the negative one by the store.
const std::string kTechnologies = header(5) + "501,Missile,1,2,3\n0,none,0,0,0\n502,Shield,0,0,0\n-7,odd,0,0,0\n503,Storm,0,0,0\n";

// One unit row: id, producing building.
std::string unit(int id, int building) { return std::to_string(id) + ",unit " + std::to_string(id) + ",0,0," + std::to_string(building) + "\n"; }

// The lists keep this row order, which is not sorted by id: 21002 stands last here and comes last
// in its lists. The row 11003 has building 0, yet it is missing from the list asked for with 0,
// since there 0 selects a combined list and not a producer.
const std::string kUnits = header(32) + unit(21001, 11003) + unit(12345, 11003) + unit(22001, 11004) +
                           unit(11003, 0) + unit(22345, 11006) + unit(23001, 11005) + unit(24001, 11006) +
                           unit(21002, 11003);

class TechnologySoldierListTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    writeTable("CFGSkillDevelop", kTechnologies, true);
    writeTable("CFGUnit", kUnits, true);
    // Both stores are dropped once the tables are written, so the next instance is built on these
    // files and not on an earlier test's data.
    Singleton<TechnologyInfo>::singletonClearFunc();
    Singleton<SoldierListInfo>::singletonClearFunc();
  }
  void TearDown() override {
    Singleton<TechnologyInfo>::singletonClearFunc();
    Singleton<SoldierListInfo>::singletonClearFunc();
    TableTest::TearDown();
  }

  // Asks for the instance at each call, because a kept reference would be left behind when a test
  // clears the singleton midway.
  static TechnologyInfo& technologies() { return *TechnologyInfo::instance(true); }
  static std::vector<int> ids(const std::vector<CFGUnit>& units) {
    std::vector<int> found;
    for (const CFGUnit& row : units) found.push_back(row.id);
    return found;
  }
};

TEST_F(TechnologySoldierListTest, TechnologiesStartUnresearchedInTableOrder) {
  // Level -1 marks a technology not yet researched, which differs from level 0, a level a reply
  // can set.
  EXPECT_EQ(technologies().getTechnologyList(), (std::vector<Item>{{501, -1, 0, 0}, {502, -1, 0, 0}, {503, -1, 0, 0}}));
}

// Each case starts from technologies 501 (level 4, researching 30, upgrading
// 40), 502 and 503 as seeded, and applies one reply.
TEST_F(TechnologySoldierListTest, RepliesUpdateOnlyWhatTheyName) {
  struct ReplyCase {
    const char* name;
    const char* reply;
    std::vector<Item> after;
  };
  // The first entry for an id wins: 503 gets level 0 from the entry without LV and ignores the
  // later 9, and 502 keeps upgrade time 12, not 99. A missing LV or LT counts as 0, and the
  // unknown id 999 adds no record. D may be a list or one object, but U only a list. A level also
  // zeroes both times, so L has to be applied before D and U; otherwise the last full reply would
  // end at 6, 0, 0 instead of 6, 7, 8.
  const ReplyCase cases[] = {
      {"nothing named", R"({"X":1})", {{501, 4, 30, 40}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
      {"levels end the running times",
       R"({"L":[{"SI":501,"LV":5},{"SI":503},{"SI":503,"LV":9},{"SI":999,"LV":1}]})",
       {{501, 5, 0, 0}, {502, -1, 0, 0}, {503, 0, 0, 0}}},
      {"an empty level list", R"({"L":[]})", {{501, 4, 30, 40}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
      {"research as a list, levels untouched", R"({"D":[{"SI":502,"LT":600},{"SI":501}]})",
       {{501, 4, 0, 40}, {502, -1, 600, 0}, {503, -1, 0, 0}}},
      {"research as one object", R"({"D":{"SI":503,"LT":75}})",
       {{501, 4, 30, 40}, {502, -1, 0, 0}, {503, -1, 75, 0}}},
      {"research without LT", R"({"D":{"SI":501}})", {{501, 4, 0, 40}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
      {"upgrades", R"({"U":[{"SI":502,"LT":12},{"SI":502,"LT":99}]})",
       {{501, 4, 30, 40}, {502, -1, 0, 12}, {503, -1, 0, 0}}},
      {"upgrade without LT", R"({"U":[{"SI":501}]})", {{501, 4, 30, 0}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
      {"all three, in that order", R"({"L":[{"SI":501,"LV":6}],"D":[{"SI":501,"LT":7}],"U":[{"SI":501,"LT":8}]})",
       {{501, 6, 7, 8}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
      {"members of another kind", R"({"L":5,"D":"x","U":{"SI":501,"LT":3}})",
       {{501, 4, 30, 40}, {502, -1, 0, 0}, {503, -1, 0, 0}}},
  };
  for (const ReplyCase& row : cases) {
    // Each case needs a newly seeded list, or the changes of the reply before it would still be
    // there.
    Singleton<TechnologyInfo>::singletonClearFunc();
    // Index 0 is the place of 501 in table order; the whole record is replaced.
    technologies().setTechnologyItem({501, 4, 30, 40}, 0);
    technologies().initInfo(json(row.reply));
    EXPECT_EQ(technologies().getTechnologyList(), row.after) << row.name;
  }
}

TEST_F(TechnologySoldierListTest, SettingARecordTakesOnlyIndexesOfTheList) {
  // These are the nearest indexes outside the valid 0 to 2. A record of nines would stand out in
  // the list if either were taken.
  for (const int index : {-1, 3}) technologies().setTechnologyItem({9, 9, 9, 9}, index);
  technologies().setTechnologyItem({502, 2, 5, 6}, 1);
  EXPECT_EQ(technologies().getTechnologyList(), (std::vector<Item>{{501, -1, 0, 0}, {502, 2, 5, 6}, {503, -1, 0, 0}}));
}

TEST_F(TechnologySoldierListTest, AnEmptyTableGivesNoTechnologies) {
  // Has to come before the first use of technologies() in this test, since the list is seeded from
  // the table.
  removeTable("CFGSkillDevelop", true);
  EXPECT_TRUE(technologies().getTechnologyList().empty());
  // Replies update seeded records and never add one, so naming 501 leaves the list empty.
  technologies().initInfo(json(R"({"L":[{"SI":501,"LV":1}]})"));
  EXPECT_TRUE(technologies().getTechnologyList().empty());
}

TEST_F(TechnologySoldierListTest, SoldierListsKeepUnitsOfTheirBuilding) {
  struct ListCase {
    UnitType building;
    std::vector<int> units;
  };
  // Building 0 does not mean every unit: 22345 and 24001 come from 11006 and appear only when that
  // building is asked for. A building without units, such as 11007, gives an empty list.
  const ListCase cases[] = {
      {0, {21001, 22001, 23001, 21002}},  // barracks, chariot factory and air command only
      {11003, {21001, 21002}},            // 12345 is a building id: never listed
      {11006, {22345, 24001}},
      {11007, {}},
  };
  const SoldierListInfo& soldiers = *SoldierListInfo::instance(true);
  for (const ListCase& row : cases) EXPECT_EQ(ids(soldiers.getSoldierList(row.building)), row.units) << row.building;
}

TEST_F(TechnologySoldierListTest, ASoldierListOutlivesLaterCallsAndTableReloads) {
  const SoldierListInfo& soldiers = *SoldierListInfo::instance(true);
  // Both lists are held by value, so their rows must stay readable after the tables they were cut
  // from are gone.
  const std::vector<CFGUnit> barracks = soldiers.getSoldierList(11003);
  const std::vector<CFGUnit> others = soldiers.getSoldierList(11006);
  // The hall's set-up empties the tables; the next use reads a changed file.
  tabletest::resetTables();
  writeTable("CFGUnit", header(32) + unit(21009, 11003), true);
  // The same SoldierListInfo object now answers with 21009, so lists are cut from the current
  // table at each call and not remembered from the first.
  EXPECT_EQ(ids(soldiers.getSoldierList(11003)), (std::vector<int>{21009}));
  // Stops the test on a wrong size, because the lines below index both rows.
  ASSERT_EQ(barracks.size(), 2u);
  EXPECT_EQ(barracks[0].name, "unit 21001");
  EXPECT_EQ(barracks[1].buildingType, 11003);
  EXPECT_EQ(ids(others), (std::vector<int>{22345, 24001}));
  removeTable("CFGUnit", true);
  // Without this reset the rows already loaded, with 21009 among them, could still answer the next
  // call.
  tabletest::resetTables();
  EXPECT_TRUE(soldiers.getSoldierList(0).empty()) << "an empty unit table gives empty lists";
}

}  // namespace
