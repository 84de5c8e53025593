// The backpack on small item and unit-pack tables: inventory and drawing
// replies, using materials up, drawing tabs, prices, the units that use an
// item, and every query after the tables were cleared and reloaded.
#include "info/BackpackInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/LanguageManager.h"
#include "foundation/TableTestFixture.h"

namespace {

using tabletest::header;

// One item row: id, kind, held count, buy prices (diamond, crystal, gold), sell prices (crystal, gold).
std::string item(int id, int kind, int count, int buyDiamond, int buyCrystal, int buyGold, int sellCrystal,
                 int sellGold) {
  // Counting the empty ones, a row has 23 fields, the number passed to header() when CFGItem is
  // written. A field added or dropped here shifts the ones after it, so the two have to change
  // together. item(30001, 3, 7, 0, 20, 5, 3, 9) starts "30001,item,3,7,0,0,0,20,5,3,9".
  return std::to_string(id) + ",item," + std::to_string(kind) + "," + std::to_string(count) + ",0,0," +
         std::to_string(buyDiamond) + "," + std::to_string(buyCrystal) + "," + std::to_string(buyGold) + "," +
         std::to_string(sellCrystal) + "," + std::to_string(sellGold) + ",0,0,0,0,,0,,0,0,0,,\n";
}

// One unit-pack row: unit, drawing, up to two materials, tab building.
std::string pack(int unitType, int drawingId, int material1, int material2, int tabBuilding) {
  // The row has 20 fields, matching header(20) in SetUp. Each material is followed by the number
  // 1, and a material id of 0 stands for no material. The tab building is the last field.
  return std::to_string(unitType) + ",," + std::to_string(drawingId) + ",10,3600,3,500,," + std::to_string(material1) +
         ",1,," + std::to_string(material2) + ",1,,0,0,,0,0," + std::to_string(tabBuilding) + "\n";
}

// 30001 has both a crystal and a gold price on each side, which makes the choice of currency
// visible. 30003 can be bought but has no sell price, and 10001 has no price at all.
const std::string kItems = item(30001, 3, 7, 0, 20, 5, 3, 9) + item(30002, 3, 0, 15, 0, 0, 0, 4) +
                           item(30003, 3, 2, 0, 0, 30, 0, 0) + item(10001, 1, 0, 0, 0, 0, 0, 0) +
                           item(40002, 2, 1, 0, 0, 0, 0, 0);
// The tab building decides the tab: 11003 is tab 0, 11004 is tab 1 and 11005 is tab 2. Unit 29999
// has tab building 0 and so belongs to no tab, though its drawing 40009 is still in the table.
// Material 30001 appears in two packs and 30002 in one, which the unit name test relies on.
const std::string kPacks = pack(21001, 40001, 30001, 0, 11003) + pack(21002, 40002, 30001, 30002, 11003) +
                           pack(22001, 40003, 0, 0, 11004) + pack(23001, 40004, 0, 0, 11005) +
                           pack(23002, 40005, 0, 0, 11005) + pack(29999, 40009, 30003, 0, 0);

rapidjson::Document json(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  // The expectation is not fatal: a malformed literal marks the test as failed and prints the
  // text, but the document is still returned.
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// Writes both tables and clears the two singletons around each test, so that held counts, lists
// and drawings set by one test cannot reach the next.
class BackpackInfoTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The tables are written before the test first asks for the backpack, so what it reads comes
    // from these rows.
    writeTable("CFGItem", header(23) + kItems, true);
    writeTable("CFGUnitPack", header(20) + kPacks, true);
    Singleton<BackpackInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    // Each key is given itself in brackets as its text, so an expected string shows exactly which
    // keys were looked up and in what order. The connection symbol is a plain "+" for the same
    // reason.
    std::string texts;
    for (const char* key : {"usedsoldier", "Unit_Name_21001", "Unit_Name_21002", "Unit_Name_29999"}) {
      texts += std::string(key) + ",[" + key + "],\n";
    }
    LanguageManager::instance(true)->loadPackText(texts + "itemConnectionSymbol,+,\n");
  }
  // Undoes SetUp in reverse: the singletons go first, the base fixture's tables last.
  void TearDown() override {
    Singleton<BackpackInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    TableTest::TearDown();
  }

  // Asks for the singleton at each call instead of keeping a reference, which would dangle once
  // the singleton is cleared.
  BackpackInfo& backpack() { return *BackpackInfo::instance(true); }
  // Reads the list through the backpack and keeps its order and duplicates. Position i here and in
  // materialCounts() is the same entry as long as nothing changes between the two calls.
  std::vector<int> materialIds(int type) {
    std::vector<int> ids;
    for (const CFGItem& row : backpack().getMyMaterialinfoByType(type)) ids.push_back(row.id);
    return ids;
  }
  std::vector<int> materialCounts(int type) {
    std::vector<int> counts;
    for (const CFGItem& row : backpack().getMyMaterialinfoByType(type)) counts.push_back(row.count);
    return counts;
  }
  // Reduces packs to their unit types in list order, so that a tab can be compared with a plain
  // vector.
  static std::vector<int> unitsOf(const std::vector<CFGUnitPack>& packs) {
    std::vector<int> units;
    for (const CFGUnitPack& row : packs) units.push_back(row.unitType);
    return units;
  }
};

// The first reply puts 30003 in type 1 and the second must replace it, not add to it. Type 2 is
// then filled to show that the lists of different types are independent.
TEST_F(BackpackInfoTest, AnInventoryReplyReplacesItsTypesListAndSetsTheHeldCounts) {
  backpack().setMyMaterialinfo(1, json(R"({"L":[{"ID":30003}]})"));
  backpack().setMyMaterialinfo(
      1, json(R"({"L":[{"ID":30001,"N":4},{"ID":99,"N":1},{"ID":30002,"N":6},{"N":2},{"ID":30001,"N":9}]})"));
  // Unknown ids are skipped; the same id twice is the same row twice, with the later count.
  EXPECT_EQ(materialIds(1), (std::vector<int>{30001, 30002, 30001}));
  // Both entries of 30001 read one row. The count is set to 4, then to 9, so the first entry shows
  // 9 as well.
  EXPECT_EQ(materialCounts(1), (std::vector<int>{9, 6, 9}));
  EXPECT_EQ(CFGItem::getConfig(30001)->count, 9) << "other screens read the count in the row";
  // The table gave 30003 a count of 2. The first reply set it to 0, and the second, which does not
  // name it, leaves it there.
  EXPECT_EQ(CFGItem::getConfig(30003)->count, 0) << "an entry without \"N\" holds none";
  backpack().setMyMaterialinfo(2, json(R"({"L":[{"ID":30003}]})"));
  EXPECT_EQ(materialIds(2), (std::vector<int>{30003}));
  EXPECT_EQ(materialIds(1).size(), 3u);

  struct IndexCase {
    int itemId;
    int type;
    int index;
  };
  // 30001 stands at positions 0 and 2 of type 1, and the first is answered. An id that is not
  // listed (77) and a type without a list (5) also give 0, so a 0 alone does not tell a caller
  // that the item was found.
  const IndexCase positions[] = {{30001, 1, 0}, {30002, 1, 1}, {77, 1, 0}, {30001, 5, 0}, {30003, 2, 0}};
  for (const IndexCase& row : positions) {
    EXPECT_EQ(backpack().getIndexByIdAndType(row.itemId, row.type), row.index) << row.itemId << "/" << row.type;
  }
  // Replies without a list, or that are not objects, leave the type empty.
  for (const char* text : {R"({})", R"({"L":{"ID":30001}})", R"([1,2])", R"({"L":[1,"x",null]})"}) {
    SCOPED_TRACE(text);
    backpack().setMyMaterialinfo(2, json(text));
    EXPECT_TRUE(materialIds(2).empty());
  }
}

// The cases run in order on one list and each starts from what the one before left, so they cannot
// be reordered or run alone.
TEST_F(BackpackInfoTest, UsingAMaterialLowersItsCountAndAtZeroOrBelowTakesItOut) {
  struct UseCase {
    const char* name;
    int itemId;
    int type;
    int16_t used;
    std::vector<int> ids;
    std::vector<int> counts;
  };
  // Starting from 7, 6 and 2: 7 - 3 leaves 4, 6 - 6 takes 30002 out, and 2 - 5 takes 30003 out.
  // The next two cases change nothing, and using -2 raises 4 to 6.
  const std::vector<UseCase> cases = {
      {"some used", 30001, 1, 3, {30001, 30002, 30003}, {4, 6, 2}},
      {"used down to 0", 30002, 1, 6, {30001, 30003}, {4, 2}},
      {"used below 0", 30003, 1, 5, {30001}, {4}},
      {"an item not in the list", 30002, 1, 1, {30001}, {4}},
      {"a type without a list", 30001, 4, 1, {30001}, {4}},
      {"a negative use adds", 30001, 1, -2, {30001}, {6}},
  };
  backpack().setMyMaterialinfo(1, json(R"({"L":[{"ID":30001,"N":7},{"ID":30002,"N":6},{"ID":30003,"N":2}]})"));
  for (const UseCase& row : cases) {
    SCOPED_TRACE(row.name);
    backpack().updateMateriainfoByIdAndType(row.itemId, row.type, row.used);
    EXPECT_EQ(materialIds(1), row.ids);
    EXPECT_EQ(materialCounts(1), row.counts);
  }
  EXPECT_EQ(CFGItem::getConfig(30003)->count, -3) << "the row keeps what is left";
  // A held count at the bottom of its range saturates instead of wrapping.
  backpack().setMyMaterialinfo(3, json(R"({"L":[{"ID":30001,"N":-2147483648}]})"));
  // -2147483648 - 100 does not fit in 32 bits. The count stays at the minimum, and being below 0
  // it still takes the item out of the list.
  backpack().updateMateriainfoByIdAndType(30001, 3, 100);
  EXPECT_EQ(CFGItem::getConfig(30001)->count, INT32_MIN);
  EXPECT_TRUE(materialIds(3).empty());
}

TEST_F(BackpackInfoTest, DrawingRepliesDecideWhatEachTabStillOffers) {
  // "U" lists owned units, "D" held drawings, "I" is the drawing being designed and "T" its time
  // left. Entries that are not integers ("x", 1.5) are skipped, while a repeated unit is kept
  // twice.
  backpack().setDrawinginfo(json(R"({"U":[21001,"x",21001],"D":[40002,1.5],"I":40004,"T":120})"));
  EXPECT_EQ(backpack().getOwnedUnits(), (std::vector<int32_t>{21001, 21001}));
  EXPECT_EQ(backpack().getOwnedDrawings(), (std::vector<int32_t>{40002}));
  EXPECT_EQ(backpack().getDesignDrawingId(), 40004);
  EXPECT_EQ(backpack().getDesignTimeLeft(), 120);
  EXPECT_TRUE(backpack().isHaveSoldier(21001));
  EXPECT_FALSE(backpack().isHaveSoldier(21002));
  // The question is asked by unit, not by drawing: 21002 leads to its drawing 40002, which is
  // held. 22001 leads to 40003, which is not.
  EXPECT_TRUE(backpack().isHaveDrawing(21002));
  EXPECT_FALSE(backpack().isHaveDrawing(22001));

  // Tab 0: 21001 is owned and 21002's drawing is held.
  EXPECT_TRUE(backpack().GetSoldierByType(0).empty());
  EXPECT_EQ(unitsOf(backpack().GetSoldierByType(1)), (std::vector<int>{22001}));
  // 23001 is still offered although its drawing 40004 is the one being designed: a design alone
  // does not take a unit off its tab.
  EXPECT_EQ(unitsOf(backpack().GetSoldierByType(2)), (std::vector<int>{23001, 23002}));
  EXPECT_TRUE(backpack().GetSoldierByType(3).empty());
  EXPECT_TRUE(backpack().GetSoldierByType(-1).empty());

  struct TabCase {
    const char* name;
    const char* reply;
    int16_t asked;
    int16_t shown;
  };
  // A design decides first, even against an asked tab that has something to offer: 40009 has no
  // tab, so 0 is shown although tab 2 was asked for and offers units. In the third case tab 0 is
  // used up, 21001 being owned and 40002 held, so tab 1 with 22001 is next.
  const TabCase tabs[] = {
      {"the design's tab even when it offers nothing", R"({"U":[22001],"I":40003})", 2, 1},
      {"the asked tab when it offers", R"({"U":[21001]})", 2, 2},
      {"else the first tab that offers", R"({"U":[21001],"D":[40002]})", 0, 1},
      {"0 when no tab offers", R"({"U":[21001,21002,22001,23001,23002]})", 2, 0},
      {"a design of no tab shows tab 0", R"({"U":[21001],"I":40009})", 2, 0},
  };
  for (const TabCase& row : tabs) {
    SCOPED_TRACE(row.name);
    // Each reply replaces the whole drawing state. If the first case's design 40003 survived, the
    // second would show tab 1 instead of 2.
    backpack().setDrawinginfo(json(row.reply));
    EXPECT_EQ(backpack().gotowhichTab(row.asked), row.shown);
  }
  backpack().setDrawinginfo(json(R"({})"));
  EXPECT_EQ(backpack().getDesignDrawingId(), 0);
  EXPECT_EQ(backpack().getDesignTimeLeft(), 0);
  EXPECT_TRUE(backpack().getOwnedUnits().empty());
}

TEST_F(BackpackInfoTest, DrawingsTabsAndPositions) {
  backpack().addHaveDrawing(40003);
  // Id 0 is ignored, and a drawing that is already held is not added again.
  backpack().addHaveDrawing(0);
  backpack().addHaveDrawing(40003);
  EXPECT_EQ(backpack().getOwnedDrawings(), (std::vector<int32_t>{40003}));

  // 40009 is in the table without a tab and 12345 is in no row. Both answer 0, the same as a
  // drawing of the first tab.
  const std::pair<int, int> tabsOfDrawings[] = {{40005, 2}, {40003, 1}, {40001, 0}, {40009, 0}, {12345, 0}};
  for (const auto& row : tabsOfDrawings) EXPECT_EQ(backpack().getTabIndexBy(row.first), row.second) << row.first;
  const std::vector<CFGUnitPack> tabTwo = backpack().GetSoldierByType(2);
  // The position counts within the list passed in, here 23001 and 23002, so 40005 is at 1. A
  // drawing missing from the list gives 0, just like the first entry.
  EXPECT_EQ(backpack().getListIndexBy(40005, tabTwo), 1);
  EXPECT_EQ(backpack().getListIndexBy(40004, tabTwo), 0);
  EXPECT_EQ(backpack().getListIndexBy(40001, tabTwo), 0);
  EXPECT_EQ(backpack().getListIndexBy(40005, {}), 0);
  ASSERT_NE(backpack().GetCfgByDrawingId(40003), nullptr);
  EXPECT_EQ(backpack().GetCfgByDrawingId(40003)->unitType, 22001);
  EXPECT_EQ(backpack().GetCfgByDrawingId(1), nullptr);
}

TEST_F(BackpackInfoTest, PricesKindsAndTheUnitsThatUseAnItem) {
  struct PriceCase {
    int itemId;
    int kind;
    CoinPrice buy;
    CoinPrice sell;
  };
  const PriceCase cases[] = {
      {30001, 2, {CoinTypeCrystal, 20}, {CoinTypeCrystal, 3}},
      {30002, 2, {CoinTypeDiamond, 15}, {CoinTypeGold, 4}},
      {30003, 2, {CoinTypeGold, 30}, {CoinTypeNone, 0}},
      {10001, 0, {CoinTypeNone, 0}, {CoinTypeNone, 0}},
      {55555, 0, {CoinTypeNone, 0}, {CoinTypeNone, 0}},  // not in the table: nothing to pay
  };
  for (const PriceCase& row : cases) {
    SCOPED_TRACE(row.itemId);
    // The answer is one less than the kind in the row: 3 gives 2 and 1 gives 0. An unknown item
    // gives 0 too.
    EXPECT_EQ(backpack().getItemTypeByItemid(row.itemId), row.kind);
    EXPECT_EQ(backpack().getBuyCoinType(row.itemId).coinType, row.buy.coinType);
    EXPECT_EQ(backpack().getBuyCoinType(row.itemId).amount, row.buy.amount);
    EXPECT_EQ(backpack().getSellCoinType(row.itemId).coinType, row.sell.coinType);
    EXPECT_EQ(backpack().getSellCoinType(row.itemId).amount, row.sell.amount);
  }
  // No pack uses 10001, so even the leading text is left out. 30002 is found as a second material,
  // and 30001 names both of its units in table order, joined by the connection symbol.
  EXPECT_EQ(backpack().getUsedSoldierName(10001), "");
  EXPECT_EQ(backpack().getUsedSoldierName(30002), "[usedsoldier][Unit_Name_21002]");
  EXPECT_EQ(backpack().getUsedSoldierName(30001), "[usedsoldier][Unit_Name_21001]+[Unit_Name_21002]");
}

TEST_F(BackpackInfoTest, AfterTheTablesAreClearedEveryQueryAnswersFromTheReloadedTable) {
  backpack().setMyMaterialinfo(1, json(R"({"L":[{"ID":30001,"N":40},{"ID":30002,"N":6}]})"));
  ASSERT_EQ(materialCounts(1), (std::vector<int>{40, 6}));
  // An update changes the item table: 30002 is gone, 30001 costs more. The
  // hall's set-up empties every table.
  writeTable("CFGItem", header(23) + item(30001, 3, 7, 0, 25, 0, 3, 9), true);
  // The new file is already in place when the tables are emptied, so the next query loads it.
  tabletest::resetTables();
  // Held counts restart from the file until the next inventory reply.
  EXPECT_EQ(materialIds(1), (std::vector<int>{30001}));
  // 7 is the count in the file; the 40 from the reply was lost with the old row.
  EXPECT_EQ(materialCounts(1), (std::vector<int>{7}));
  EXPECT_EQ(backpack().getBuyCoinType(30001).amount, 25);
  backpack().updateMateriainfoByIdAndType(30001, 1, 2);
  EXPECT_EQ(CFGItem::getConfig(30001)->count, 5);
  backpack().updateMateriainfoByIdAndType(30002, 1, 1);  // no longer in the table: nothing happens
  // The id list still holds 30001 and 30002, so the position is 1, while materialIds() leaves
  // 30002 out because it has no row.
  EXPECT_EQ(backpack().getIndexByIdAndType(30002, 1), 1) << "its id stays until the next reply";
  backpack().setMyMaterialinfo(1, json(R"({"L":[{"ID":30001,"N":40}]})"));
  EXPECT_EQ(materialCounts(1), (std::vector<int>{40}));
  // The backpack's own copy of the packs is unaffected.
  EXPECT_EQ(backpack().getPacks().size(), 6u);
  EXPECT_EQ(backpack().getTabIndexBy(40005), 2);
}

}  // namespace
