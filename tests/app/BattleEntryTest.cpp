// The battle entries: the campaign and guide-battle requests, the loading
// rows and the battle scene made from the reply, the refused battle's box, and
// the hall data's tutorial step and hall.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "support/GameServerResponder.h"
#include "support/HttpTestServer.h"

namespace {

using namespace apptest;

// Feeds battle and hall replies to the controller and reads what it passes on from the recorders
// in links_, while game_ holds the requests it sent. The replies are handed straight to the
// controller's methods, so only the stage test waits on the network.
class BattleEntryTest : public LinkHttpTest {
 protected:
  // The nickname is derived from the id, so a row whose name and id come from different players is
  // noticed. The fixed skill 21 differs from the -1 of an empty row.
  static std::string player(int team, int id) {
    return "{\"TeamId\":" + std::to_string(team) + ",\"PlayerId\":" + std::to_string(id) +
           ",\"Color\":3,\"NickName\":\"p" + std::to_string(id) + "\",\"Photo\":8,\"SkillId\":21}";
  }
  // State 1 is the accepted reply. An empty player list still gives valid JSON, since a comma is
  // written only once the list has text.
  static std::string battle(const std::vector<std::string>& players) {
    std::string list;
    for (const std::string& p : players) list += (list.empty() ? "" : ",") + p;
    return R"({"status":{"flag":0},"data":{"State":1,"Host":"10.2.2.2","Port":9500,"MapId":31,"Fog":2,"Player":[)" +
           list + "]}}";
  }
};

TEST_F(BattleEntryTest, StagesBelowOneAskForTheGuideBattleOthersForTheirStage) {
  for (const int stage : {0, -3, 1010}) controller().switchCampaignScene(stage);
  ASSERT_TRUE(pump([&] { return game_.calls().size() == 3; }));
  // The server may have counted a call whose reply the client has not yet taken, so the test also
  // waits for the client to be idle.
  ASSERT_TRUE(pump([] { return engine::HttpClient::getInstance()->getPendingRequestCount() == 0; }));
  const auto calls = game_.calls();
  EXPECT_EQ(game_.callsOf("10305").size(), 2u);
  // The guide request carries no stage, so 0 and -3 send the same thing.
  for (const auto& call : game_.callsOf("10305")) EXPECT_EQ(call.param, "");
  ASSERT_EQ(game_.callsOf("11701").size(), 1u);
  EXPECT_EQ(game_.callsOf("11701")[0].param, R"({"StageId":1010})");
}

// Rows 0 to 4 belong to team 1 and rows 5 to 9 to the other team, each side filled in reply order.
// With seven players of team 1, ids 1 to 5 take rows 0 to 4, then 6 and 7 each overwrite row 4,
// which ends with 7; the other side stays empty.
TEST_F(BattleEntryTest, PlayersFillTheirSidesSlotsAndSurplusOnesTheLastSlot) {
  struct Case {
    const char* name;
    std::vector<std::string> players;
    std::vector<int64_t> ids;  // the ten rows' player ids
  };
  const Case cases[] = {
      {"3 + 2",
       {player(1, 1), player(2, 2), player(1, 3), player(1, 4), player(2, 5)},
       {1, 3, 4, -1, -1, 2, 5, -1, -1, -1}},
      {"seven of team 1",
       {player(1, 1), player(1, 2), player(1, 3), player(1, 4), player(1, 5), player(1, 6), player(1, 7)},
       {1, 2, 3, 4, 7, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorders add up over the cases, and the size checks below expect one entry per case.
    links_.rows.clear();
    links_.battles.clear();
    controller().createGuideBattle(battle(c.players));
    ASSERT_EQ(links_.rows.size(), 1u);
    const auto& rows = links_.rows[0];
    ASSERT_EQ(rows.size(), 10u);
    for (size_t slot = 0; slot < 10; ++slot) {
      EXPECT_EQ(rows[slot].playerId, c.ids[slot]) << slot;
      EXPECT_EQ(rows[slot].state, 1);
      // The starting percentage is checked as a range, 0 to 39, not as an exact value.
      EXPECT_GE(rows[slot].percent, 0);
      EXPECT_LT(rows[slot].percent, 40);
      if (c.ids[slot] < 0) {
        EXPECT_EQ(rows[slot].photo, -1);
        EXPECT_EQ(rows[slot].skillId, -1);
        EXPECT_EQ(rows[slot].color, 0);
        EXPECT_EQ(rows[slot].nickname, "");
        // An empty row is not marked as team one even when it lies in the first five.
        EXPECT_FALSE(rows[slot].teamOne);
      } else {
        EXPECT_EQ(rows[slot].nickname, "p" + std::to_string(c.ids[slot]));
        EXPECT_EQ(rows[slot].teamOne, slot < 5);
        EXPECT_EQ(rows[slot].skillId, 21);
      }
    }
    ASSERT_EQ(links_.battles.size(), 1u);
    EXPECT_EQ(links_.battles[0].host, "10.2.2.2");
    EXPECT_EQ(links_.battles[0].port, 9500);
    EXPECT_EQ(links_.battles[0].mapId, 31);
    // The reply's Fog is the number 2, which has to arrive as true.
    EXPECT_TRUE(links_.battles[0].fog);
  }
}

TEST_F(BattleEntryTest, ARefusedBattleShowsItsStateOnlyWithoutACurrentBattle) {
  const std::string refused = R"({"status":{"flag":0},"data":{"State":3}})";
  controller().setCurrentBattle(reinterpret_cast<BattleScene*>(&links_));  // only compared, never used
  controller().createGuideBattle(refused);
  EXPECT_TRUE(boxes().empty());
  controller().setCurrentBattle(nullptr);
  controller().createGuideBattle(refused);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0]->getContentLabel()->getString(), "创建战斗失败, 错误提示: 3");
  EXPECT_TRUE(links_.battles.empty());
  // No "data" object: nothing at all.
  controller().createGuideBattle(R"({"status":{"flag":0}})");
  // The one box is still that of the refused reply before it.
  EXPECT_EQ(boxes().size(), 1u);
  EXPECT_TRUE(links_.rows.empty());
}

// Of the five entries only 105 and 109, both with ST "1", set a step, 5 and 9. 107 has ST "0", 111
// has ST "2", and 40 is passed over despite its "1".
TEST_F(BattleEntryTest, TheHallDataSetsTheLastApplicableTutorialAndMakesAHallOnce) {
  controller().onUpdateHallData(
      R"({"data":{"MI":[{"MC":"105","ST":"1"},{"MC":"107","ST":"0"},{"MC":"40","ST":"1"},{"MC":"109","ST":"1"},)"
      R"({"MC":"111","ST":"2"}]}})");
  EXPECT_EQ(links_.novices, (std::vector<int>{0, 5, 9})) << "cleared, then each applicable one in order";
  ASSERT_NE(controller().getCurrentHall(), nullptr);
  HallScene* hall = controller().getCurrentHall();
  frame();
  // Emptied so that the next check sees only the second update's steps.
  links_.novices.clear();
  controller().onUpdateHallData(R"({"data":{"MI":[{"MC":"107","ST":"0"}]}})");
  EXPECT_EQ(links_.novices, std::vector<int>{0}) << "no applicable entry: the step stays 0";
  EXPECT_EQ(controller().getCurrentHall(), hall) << "a held hall is kept";
}

}  // namespace
