// The exchange rules over fixture item and unit tables: which two items may
// be swapped, which soldiers the wanted-item menu lists, the offered-item
// menu's tabs, and the request bodies and reply readers of posting and
// agreeing.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ExchangeFixture.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeRules.h"

namespace {

namespace rules = exchangerules;

using exchangefixture::own;

// Checks the exchange rules as plain functions, with no screen open. The tests on this fixture
// read item and unit tables that are installed before each test and removed after it, so the ids
// in their cases mean something just while it is up. They go from the pair rule to the two menus,
// and the offered menu builds on both the pair rule and the types an item names. The last test
// handles request and reply text alone and therefore needs no tables.
class ExchangeRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { exchangefixture::install(); }
  void TearDown() override { exchangefixture::remove(); }
};

TEST_F(ExchangeRulesTest, TwoItemsConformOnlyWhenTheyDifferAndShareAGroupSetToOne) {
  struct Case {
    const char* name;
    int a;
    int b;
    bool conform;
  };
  const Case cases[] = {
      {"same item", 40001, 40001, false},
      {"first without a row", 49999, 40001, false},
      {"second without a row", 40001, 49999, false},
      {"first group shared", 40001, 40002, true},
      {"second group shared", 40003, 40002, true},
      {"third group shared", 40004, 40005, true},
      {"groups apart", 40001, 40003, false},
      {"one item in no group", 40006, 40001, false},
      {"a group of 2 is no group", 40007, 40001, false},
      {"not a soldier item, same group", 30001, 40001, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rules::isConformRules(c.a, c.b), c.conform) << c.name;
    // The rule must not depend on which item is offered and which is wanted, so each pair is asked
    // both ways round.
    EXPECT_EQ(rules::isConformRules(c.b, c.a), c.conform) << c.name << " (swapped)";
  }
}

TEST_F(ExchangeRulesTest, TheWantedMenuListsTheSoldiersInRangeThatASoldierItemNames) {
  // Reduces the rows to their ids, so that comparing whole lists also catches a soldier who should
  // have been left out.
  auto ids = [](int32_t type) {
    std::vector<int> found;
    for (const CFGUnit& row : rules::getSoldierCfgWithType(type)) found.push_back(row.id);
    return found;
  };
  EXPECT_EQ(ids(1), (std::vector<int>{21002})) << "21001 only by a kind-3 item, 41002 out of range";
  EXPECT_EQ(ids(2), (std::vector<int>{22002})) << "22003 named by no item";
  EXPECT_EQ(ids(3), (std::vector<int>{23002}));
  // A type with no soldiers gives an empty list, not an error.
  EXPECT_TRUE(ids(4).empty());
}

TEST_F(ExchangeRulesTest, AnItemBelongsToTheUnitTypesOfTheSoldiersInRangeItNames) {
  struct Case {
    const char* name;
    int itemId;
    int unitType;
    bool belongs;
  };
  // An item naming several units belongs to the type of each: 40002 fits 2 and 3. A missing row,
  // or a unit out of range, leaves it with no type.
  const Case cases[] = {
      {"one unit", 40001, 1, true},
      {"one unit, other type", 40001, 2, false},
      {"two units, first", 40002, 2, true},
      {"two units, second", 40002, 3, true},
      {"no row", 49999, 1, false},
      {"unit out of range", 40007, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(rules::isUnitTypeAndItemIdConformRules(c.itemId, c.unitType), c.belongs) << c.name;
}

TEST_F(ExchangeRulesTest, TheOfferedMenuListsOwnConformingItemsUnderEveryTypeTheyName) {
  const std::vector<ItemData> mine{own(40003, 1), own(40002, 4), own(40001, 2), own(40005, 1)};
  // Wanted 40001 (group 1): of the own items only 40002 conforms, and it names types 2 and 3.
  std::map<int32_t, std::vector<ItemData>> tabs = rules::offeredMenuEntries(mine, 40001);
  // Checked before the tabs are read, because operator[] on a map would add a missing tab. A tab
  // exists even when it is empty.
  ASSERT_EQ(tabs.size(), 3u);
  EXPECT_TRUE(tabs[1].empty());
  ASSERT_EQ(tabs[2].size(), 1u);
  ASSERT_EQ(tabs[3].size(), 1u);
  EXPECT_EQ(tabs[2][0].id, 40002);
  // The entry keeps the amount held, here the 4 given to own(40002, 4).
  EXPECT_EQ(tabs[2][0].count, 4);
  EXPECT_EQ(tabs[2][0].kind, ItemTypeItem);
  EXPECT_EQ(tabs[3][0].id, 40002);
  // Wanted 40002 (groups 1 and 2): 40003, then 40001, in the order held.
  tabs = rules::offeredMenuEntries(mine, 40002);
  // 40001 lands under type 1 and 40003 under type 3. The held 40002 drops out because it is the
  // wanted item itself.
  EXPECT_EQ(tabs[1].size(), 1u);
  EXPECT_EQ(tabs[3].size(), 1u);
  EXPECT_EQ(tabs[3][0].id, 40003);
  EXPECT_TRUE(rules::offeredMenuEntries(mine, -1)[2].empty()) << "nothing wanted yet";
}

TEST(ExchangeRequestsTest, BodiesAndRepliesOfPostingAndAgreeing) {
  // Compared as text, so key order and the absence of spaces count too; the first argument goes to
  // APIID.
  EXPECT_EQ(rules::postBody(40002, 40001), R"({"APIID":40002,"ACIID":40001})");
  EXPECT_EQ(rules::agreeBody("12"), R"({"TID":"12"})");
  EXPECT_EQ(rules::agreeBody(R"(1"2)"), R"({"TID":"1\"2"})") << "the id stays a string";

  struct PostCase {
    const char* name;
    std::string reply;
    // No value means the post failed or the reply could not be read, while 0 means it was accepted
    // without a usable end time.
    std::optional<int32_t> end;
  };
  // The flag is decided before the end time is looked at: the refused reply carries an ET of 5 and
  // still yields no value.
  const PostCase posts[] = {
      {"end time", R"({"status":{"flag":1},"data":{"ET":1767230000}})", 1767230000},
      {"no end time", R"({"status":{"flag":1},"data":{}})", 0},
      {"end time of another kind", R"({"status":{"flag":1},"data":{"ET":"soon"}})", 0},
      {"refused", R"({"status":{"flag":2,"content":"no"},"data":{"ET":5}})", std::nullopt},
      {"data no object", R"({"status":{"flag":1},"data":[]})", std::nullopt},
      {"no JSON", "-101", std::nullopt},
  };
  for (const PostCase& c : posts) EXPECT_EQ(rules::readPostReply(c.reply), c.end) << c.name;

  struct AgreeCase {
    const char* name;
    std::string reply;
    bool gone;
  };
  // Gone takes both a refusal and a trade id other than 0: flag 2 with trade 7 counts, but flag 2
  // with trade 0 or flag 1 with trade 7 does not.
  const AgreeCase agrees[] = {
      {"refused, trade 7 gone", R"({"status":{"flag":2},"data":{"TID":7}})", true},
      {"refused, trade 0", R"({"status":{"flag":2},"data":{"TID":0}})", false},
      {"refused, no data", R"({"status":{"flag":2}})", false},
      {"accepted with a trade id", R"({"status":{"flag":1},"data":{"TID":7}})", false},
      {"no JSON", "{", false},
  };
  for (const AgreeCase& c : agrees) EXPECT_EQ(rules::isAgreeReplyGone(c.reply), c.gone) << c.name;
}

}  // namespace
