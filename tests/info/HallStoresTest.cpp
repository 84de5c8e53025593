// The small hall stores over reply fixtures: the player card, the unit groups,
// the luck-draw boxes and the friend trade filter; and every hall store gone
// after the singleton clear list, built fresh on its next use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "foundation/LanguageManager.h"
#include "foundation/SingletonClear.h"
#include "foundation/TableTestFixture.h"
#include "support/TempDir.h"
#include "info/BattleLuckDrawInfo.h"
#include "info/GroupSoldierInfo.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/HaveSoldierInfo.h"
#include "info/PlayerCardUIInfo.h"
#include "info/SocialFriendInfo.h"
#include "info/SoldierListInfo.h"
#include "info/TechnologyInfo.h"

namespace {

using tabletest::header;

// A parse error is reported as a non-fatal failure with the text itself, so the test goes on with
// whatever document came back. The document is returned by move, since rapidjson documents cannot
// be copied.
rapidjson::Document json(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// One item row: id, kind and the unit types it serves (a CSV cell).
std::string item(int id, int kind, const std::string& unitTypes) {
  // The cells add up to 23, the width that header(23) announces: id, name, kind, twelve zeros, an
  // empty cell, a zero, the unit types at index 17 counted from zero, three zeros and two empty
  // cells. The quotes around the unit types keep a list such as 21001,29999 in one cell; without
  // them each comma would shift the columns after it.
  return std::to_string(id) + ",item," + std::to_string(kind) + ",0,0,0,0,0,0,0,0,0,0,0,0,,0,\"" + unitTypes +
         "\",0,0,0,,\n";
}

// Five cells are written although the tables using it declare 32 columns, so a test that needs a
// later unit column has to extend this row.
std::string unit(int id) { return std::to_string(id) + ",unit,0,0,11003\n"; }

// Every field of the card in order, as text.
std::vector<std::string> card() {
  // Reads through the getters alone, so one vector comparison covers the whole card and a failure
  // prints every differing field. The order here must match the order of the expected rows below.
  const PlayerCardUIInfo& shown = *PlayerCardUIInfo::instance(true);
  std::string units;
  // The ids are joined by single spaces, without one in front, so an empty list gives an empty
  // text and {5, 7} gives "5 7".
  for (const int32_t id : shown.getCommonUnits()) units += (units.empty() ? "" : " ") + std::to_string(id);
  return {std::to_string(shown.getPlayerId()), std::to_string(shown.getServerId()), std::to_string(shown.getLevel()),
          std::to_string(shown.getMilitaryRank()), std::to_string(shown.getSex()), shown.getNick(),
          std::to_string(shown.getHead()), std::to_string(shown.getHeadWindow()), std::to_string(shown.getTitleId()),
          shown.getTitleText(), std::to_string(shown.getFriendFlag()), std::to_string(shown.getClubInviteFlag()),
          std::to_string(shown.getFriendAddBlocked()), std::to_string(shown.getClubId()),
          std::to_string(shown.getClubJob()), std::to_string(shown.getClubHead()), shown.getClubName(), units};
}

// Runs each test on stores built during that test. The stores are singletons, so without the
// clearing on both sides a card or filter filled by one test would still be there in the next.
class HallStoresTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    forgetStores();
  }
  // Undoes SetUp in reverse: the stores go first, while the base fixture they were used under is
  // still in place.
  void TearDown() override {
    forgetStores();
    TableTest::TearDown();
  }
  // Names only the stores that the smaller tests touch, plus the language texts. A test that fills
  // another store has to clear it itself, as the clear list test does with its last line.
  static void forgetStores() {
    Singleton<PlayerCardUIInfo>::singletonClearFunc();
    Singleton<GroupSoldierInfo>::singletonClearFunc();
    Singleton<BattleLuckDrawInfo>::singletonClearFunc();
    Singleton<SocialFriendInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
  }
};

// Pins the difference between an absent section, which leaves the cleared values, and a present
// but empty one, which writes zeros. For sex that means 1 without IFO and 0 with an empty IFO; the
// alliance head does the same with CLUB.
TEST_F(HallStoresTest, TheCardTakesWhatEachReplyHolds) {
  struct CardCase {
    const char* name;
    const char* reply;
    std::vector<std::string> card;
  };
  // Player id, server, level, rank, sex, nick, head, frame, title id, title text, the three flags,
  // alliance id, job, head, name, common units.
  const std::vector<std::string> cleared = {"0", "0", "0", "0", "1", "", "1", "1", "1", "", "0", "0", "0",
                                            "0", "0", "1", "", ""};
  // The first row has two uses: it is a case of its own and the full card that every case starts
  // from, so it must keep setting each field to something other than its cleared value. Its SIFO
  // [0,5,0,7] also shows that zero ids are left out of the common units.
  const CardCase cases[] = {
      {"every member",
       R"({"IFO":{"PID":"1234567890123","SID":3,"LV":40,"PE":12,"SE":2,"NN":"Vale","PTO":7,"PF":8,"TD":9,"TS":"Warden",
          "RN":1,"IVC":1,"FM":1},"CLUB":{"CID":55,"GID":2,"PTO":6,"NN":"Iron"},"SIFO":[0,5,0,7]})",
       {"1234567890123", "3", "40", "12", "2", "Vale", "7", "8", "9", "Warden", "1", "1", "1", "55", "2", "6", "Iron",
        "5 7"}},
      {"no IFO keeps the cleared values", R"({"SIFO":[]})", cleared},
      {"IFO without its members gives zeros", R"({"IFO":{}})",
       {"0", "0", "0", "0", "0", "", "0", "0", "0", "", "0", "0", "0", "0", "0", "1", "", ""}},
      {"CLUB without its members gives zeros", R"({"CLUB":{}})",
       {"0", "0", "0", "0", "1", "", "1", "1", "1", "", "0", "0", "0", "0", "0", "0", "", ""}},
      {"a player id that is not a decimal text", R"({"IFO":{"PID":"x12","SE":1}})",
       {"0", "0", "0", "0", "1", "", "0", "0", "0", "", "0", "0", "0", "0", "0", "1", "", ""}},
  };
  for (const CardCase& row : cases) {
    // Each reply starts from a full card: setData clears it first.
    PlayerCardUIInfo::instance(true)->setData(json(cases[0].reply));
    // The second reply lands on a full card, so any field that setData failed to reset would show
    // up as "Vale", 55 or another value of the first row.
    PlayerCardUIInfo::instance(true)->setData(json(row.reply));
    EXPECT_EQ(card(), row.card) << row.name;
  }
  PlayerCardUIInfo::instance(true)->clearData();
  EXPECT_EQ(card(), cleared);
}

// Groups are keyed by T, which counts as 0 when absent, and a later entry with the same key
// replaces the earlier one instead of joining it.
TEST_F(HallStoresTest, GroupsComeFromTheirListsAndMissingOnesAreEmpty) {
  GroupSoldierInfo& groups = *GroupSoldierInfo::instance(true);
  // The 7 is an entry without members: group 0, no units (replaced by the entry after it).
  groups.initInfo(json(R"([{"T":1,"UL":"21001,22001"},{"T":2},7,{"UL":"x,,y"},{"T":1,"UL":"23001"}])"));
  using List = std::vector<std::string>;
  EXPECT_EQ(groups.getGroupSoldierList(1), (List{"23001"})) << "a later entry replaces the group";
  EXPECT_EQ(groups.getGroupSoldierList(2), List{});
  // Empty parts inside a list are kept, so "x,,y" gives three entries. A wholly empty text gives
  // no entries at all, as the setGroup(1, "") step further down shows.
  EXPECT_EQ(groups.getGroupSoldierList(0), (List{"x", "", "y"}));
  EXPECT_EQ(groups.getGroupSoldierList(9), List{}) << "a missing group, created empty";
  groups.setGroup(9, "21001,21002");
  EXPECT_EQ(groups.getGroupSoldierList(9), (List{"21001", "21002"}));
  groups.setGroup(1, "");
  EXPECT_EQ(groups.getGroupSoldierList(1), List{});
  // Group 9 was filled just before, so finding it empty afterwards proves that an unusable reply
  // also drops the old groups.
  groups.initInfo(json(R"({"T":1})"));
  EXPECT_EQ(groups.getGroupSoldierList(9), List{}) << "anything but an array leaves no groups";
}

// Boxes keep the order of the reply and may share an id: the fixture has id 1 at positions 0 and
// 2. Lookups go by position, while count changes go by box id.
TEST_F(HallStoresTest, LuckBoxesReadTheirListAndChangeTheFirstMatch) {
  BattleLuckDrawInfo& draws = *BattleLuckDrawInfo::instance(true);
  draws.initInfo(json(R"([{"I":1,"T":1,"N":100,"M":1,"EN":"1/10"},{"I":2,"T":2,"N":50,"M":10},{"I":1,"EN":"again"}])"));
  struct IndexCase {
    int index;
    bool present;
  };
  // With three boxes the valid positions are 0 to 2, so the rows test both ends and the first
  // value beyond each.
  for (const IndexCase& row : {IndexCase{-1, false}, {0, true}, {2, true}, {3, false}}) {
    EXPECT_EQ(draws.hasData(row.index), row.present) << row.index;
  }
  const BattleLuckDrawInfo::BattleLuckBoxInfo second = draws.getInfoByIndex(1);
  EXPECT_EQ((std::vector<int32_t>{second.boxId, second.coinType, second.price, second.drawTimes}),
            (std::vector<int32_t>{2, 2, 50, 10}));
  EXPECT_EQ(second.countText, "") << "an absent text reads empty";

  // The first argument is a box id, not a position: id 1 changes position 0 and leaves position 1
  // alone. Id 9 matches no box and changes nothing.
  draws.changeDrawCount(1, "2/10");
  draws.changeDrawCount(9, "none");
  EXPECT_EQ(draws.getInfoByIndex(0).countText, "2/10");
  EXPECT_EQ(draws.getInfoByIndex(1).countText, "");
  EXPECT_EQ(draws.getInfoByIndex(2).countText, "again") << "only the first box of an id changes";

  draws.initInfo(json("[]"));
  EXPECT_FALSE(draws.hasData(0));
}

// The caller must check hasData before asking for a box. In builds with assertions the call has to
// die with the given message; with NDEBUG the same statement simply runs, and only then does the
// inner EXPECT_EQ compare anything.
TEST_F(HallStoresTest, ALuckBoxOutsideTheListIsACallersFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each death runs the test again in a child process, whose fixture makes
  // its folders anew and which ends without removing them: they are made
  // inside a folder of this test's, which goes with it.
  const testsupport::TempDir children;
  // Declared after the folder it points to, so it is destroyed first and the folder goes last.
  const testsupport::ScopedEnvironment childFolders("TMPDIR", children.path());
  BattleLuckDrawInfo& draws = *BattleLuckDrawInfo::instance(true);
  draws.initInfo(json(R"([{"I":1,"N":100}])"));
  // With assertions off the answer is an empty box, never a read past the list.
  EXPECT_DEBUG_DEATH(EXPECT_EQ(draws.getInfoByIndex(1).boxId, 0), "outside the list");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(draws.getInfoByIndex(-1).price, 0), "outside the list");
}

// An item counts as tradeable by both its id and its kind. 39999 and 40000 share kind 2 and differ
// only in being below or at the lowest accepted id, 40001 fails by its kind 1, and 77777 has no
// row.
TEST_F(HallStoresTest, TheTradeFilterGroupsTradeableItemsByUnit) {
  writeTable("CFGItem",
             header(23) + item(39999, 2, "21001") + item(40000, 2, "21001,29999") + item(40001, 1, "22001") +
                 item(40002, 2, "22001,21001,22001") + item(40003, 2, ""),
             true);
  writeTable("CFGUnit", header(32) + unit(21001) + unit(22001), true);
  LanguageManager::instance(true)->loadPackText("Unit_Name_21001,Rifleman,\nUnit_Name_22001,Tank,\n");
  SocialFriendInfo& trade = *SocialFriendInfo::instance(true);

  struct TradeCase {
    int32_t itemId;
    bool tradeable;
  };
  for (const TradeCase& row : {TradeCase{39999, false}, {40000, true}, {40001, false}, {40002, true}, {77777, false}}) {
    EXPECT_EQ(trade.isCanTradeItem(row.itemId), row.tradeable) << row.itemId;
  }

  // Item 40000 serves 21001 and 29999, and 40002 serves 22001, 21001 and 22001 again. Unit 21001
  // therefore collects 40000 and 40002, and unit 22001 collects 40002 twice. Item 40003 has no
  // unit types and appears nowhere.
  const std::vector<SocialFriendInfo::FriendFilterItemInfo> filter = trade.getFriendFilterList();
  ASSERT_EQ(filter.size(), 2u) << "unit type 29999 has no unit row";
  EXPECT_EQ(filter[0].unitType, 21001);
  EXPECT_EQ(filter[0].name, "Rifleman");
  EXPECT_EQ(filter[0].items, (std::vector<int32_t>{40000, 40002}));
  EXPECT_EQ(filter[1].unitType, 22001);
  EXPECT_EQ(filter[1].name, "Tank");
  EXPECT_EQ(filter[1].items, (std::vector<int32_t>{40002, 40002})) << "listed twice by the item, kept twice";

  // The result says whether the unit has a group, not whether the item was in it. The call also
  // writes: a nonzero item that the group lacks is appended, as 40009 is below, so asking can
  // change the filter.
  EXPECT_TRUE(trade.checkHasItemId(21001, 0));
  EXPECT_FALSE(trade.checkHasItemId(23001, 40000));
  EXPECT_EQ(trade.getFriendFilterList()[0].items.size(), 2u) << "item 0 is not added";
  EXPECT_TRUE(trade.checkHasItemId(21001, 40009));
  EXPECT_EQ(trade.getFriendFilterList()[0].items.back(), 40009);
}

// The only item has kind 1, so the first build finds nothing. An empty result is not remembered as
// final, unlike a filled filter.
TEST_F(HallStoresTest, AnEmptyTradeFilterLooksAgainOnEveryCall) {
  writeTable("CFGItem", header(23) + item(40000, 1, "21001"), true);
  writeTable("CFGUnit", header(32) + unit(21001), true);
  SocialFriendInfo& trade = *SocialFriendInfo::instance(true);
  EXPECT_TRUE(trade.getFriendFilterList().empty());
  EXPECT_FALSE(trade.checkHasItemId(21001, 40000));
  // New tables arrive: the empty filter is built from them on the next call.
  writeTable("CFGItem", header(23) + item(40000, 2, "21001"), true);
  tabletest::resetTables();
  // The same store object answers here without having been cleared, so the new row can only come
  // from a rebuild.
  const std::vector<SocialFriendInfo::FriendFilterItemInfo> filter = trade.getFriendFilterList();
  ASSERT_EQ(filter.size(), 1u);
  EXPECT_EQ(filter[0].items, (std::vector<int32_t>{40000}));
}

// Each store is given a value that differs from its fresh state, the whole list is run once, and
// then every checked store must answer as if newly built.
TEST_F(HallStoresTest, TheSingletonClearListTakesEveryHallStore) {
  writeTable("CFGSkillDevelop", header(5) + "501,Missile,0,0,0\n", true);
  writeTable("CFGItem", header(23) + item(40000, 2, "21001"), true);
  writeTable("CFGUnit", header(32) + unit(21001), true);
  // Four bytes of reply id and one record of 48 bytes, all zero, which is enough for a count of
  // one room.
  const std::vector<uint8_t> oneRoom(4 + 48, 0);

  TechnologyInfo::instance(true)->setTechnologyItem({501, 3, 0, 0}, 0);
  SoldierListInfo::instance(true)->getSoldierList(0);
  GroupSoldierInfo::instance(true)->setGroup(1, "21001");
  HallBattleRoomsInfo::instance(true)->initInfo(oneRoom.data(), static_cast<unsigned>(oneRoom.size()));
  PlayerCardUIInfo::instance(true)->setData(json(R"({"IFO":{"SE":2}})"));
  BattleLuckDrawInfo::instance(true)->initInfo(json(R"([{"I":1}])"));
  HaveSoldierInfo::instance(true)->initInfo(json(R"({"DI":[{"I":40001}]})"));
  // The filter has to be filled before the clear. A filled filter is kept, so if this store
  // survived, its one unit would still be there after the item table changes.
  EXPECT_EQ(SocialFriendInfo::instance(true)->getFriendFilterList().size(), 1u);

  // Pointers and references to these stores taken before this call must not be used after it,
  // which is why each line below asks for its instance again.
  SingletonClear::singleton_clear_funs.run();
  // Replaced tables show only in stores built after the clear.
  writeTable("CFGItem", header(23) + item(40000, 1, "21001"), true);
  tabletest::resetTables();

  EXPECT_EQ(TechnologyInfo::instance(true)->getTechnologyList()[0].level, -1);
  EXPECT_EQ(GroupSoldierInfo::instance(true)->getGroupSoldierList(1), std::vector<std::string>{});
  EXPECT_EQ(HallBattleRoomsInfo::instance(true)->getRoomCount(), 0);
  // Sex was set to 2 above; 1 is the cleared value, so this tells a fresh card from an old one and
  // from a zeroed one.
  EXPECT_EQ(PlayerCardUIInfo::instance(true)->getSex(), 1);
  EXPECT_FALSE(BattleLuckDrawInfo::instance(true)->hasData(0));
  EXPECT_TRUE(HaveSoldierInfo::instance(true)->getRawingList().empty());
  EXPECT_TRUE(SocialFriendInfo::instance(true)->getFriendFilterList().empty());
  // The seven checks above each built one store again. The bound is a minimum because other
  // singletons may register in the same list.
  EXPECT_GE(SingletonClear::singleton_clear_funs.size(), 7u) << "each fresh store registered again";
  // Removes the stores that forgetStores does not name, such as the technology, room and owned
  // soldier stores, so they do not reach the next test.
  SingletonClear::singleton_clear_funs.run();
}

}  // namespace
