// Alliance data: member pages merged by player, member order, job capacities,
// the local changes after an action and how they move the job populations,
// and the joinable alliances with the creation rules.
#include "info/BattleUnionInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerInfo.h"

namespace {

// The length is passed along, so parsing covers the whole string and does not depend on a
// terminator.
rapidjson::Document json(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// Builds one "LS" entry: member("7", 4, 1) gives {"PID":"7","MJ":4,"MS":1,"PNN":"n"}. The player
// id is a JSON string while job and status are numbers. Nothing is escaped, so a quote in an id or
// nickname would break the reply.
std::string member(const std::string& playerId, int job, int status, const std::string& nickname = "n") {
  return R"({"PID":")" + playerId + R"(","MJ":)" + std::to_string(job) + R"(,"MS":)" + std::to_string(status) +
         R"(,"PNN":")" + nickname + R"("})";
}

// Sets just the three fields the population rules look at; the others keep their defaults.
BattleUnionInfo::BattleUnionItem item(const std::string& playerId, int job, int status) {
  BattleUnionInfo::BattleUnionItem entry;
  entry.playerId = playerId;
  entry.job = job;
  entry.status = status;
  return entry;
}

class BattleUnionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<BattleUnionInfo>::singletonClearFunc();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
    // 1001 is the own player throughout. A job change of this id also changes the own title, which
    // the handover test depends on.
    PlayerInfo::instance(true)->setPlayerId(1001);
  }
  void TearDown() override {
    Singleton<BattleUnionInfo>::singletonClearFunc();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
  }

  BattleUnionInfo& alliance() { return *BattleUnionInfo::instance(true); }
  // "playerId:job:status" of every listed entry, in order.
  std::vector<std::string> listed() {
    std::vector<std::string> entries;
    for (const auto& entry : alliance().getBattleUnionList()) {
      entries.push_back(entry.playerId + ":" + std::to_string(entry.job) + ":" + std::to_string(entry.status));
    }
    return entries;
  }
  // Jobs run from 1, the leader, to 4, a plain member, so index 0 is the leader's count.
  std::vector<int> populations() {
    std::vector<int> counts;
    for (int job = 1; job <= 4; ++job) counts.push_back(alliance().getPopulationWithUnionRank(job));
    return counts;
  }
  // Members 1001 (leader), 1002 (officer), 1003 (member) and applicant 2001,
  // with populations 1, 2, 5, 10 and limits 30, 2, 5.
  void fillAlliance() {
    // The entries are deliberately out of order, and "MBNUM" counts 18 members while the list has
    // three and an applicant. Populations therefore come from the reply's numbers and not from
    // counting the list.
    alliance().initInfo(json(R"({"LS":[)" + member("1003", 4, 1) + "," + member("1001", 1, 1) + "," +
                             member("1002", 2, 1) + "," + member("2001", 4, 2) + R"(],"MYCJ":1,)" +
                             R"("MBNUM":{"1":1,"2":2,"3":5,"4":10},"CFG":{"MaxL":2,"MaxE":5,"MaxM":30}})"));
  }
};

TEST_F(BattleUnionInfoTest, PagesMergeByPlayerAndApplicantsComeBeforeTheLeader) {
  EXPECT_EQ(alliance().getPage(), 1);
  EXPECT_EQ(alliance().getPageSize(), 20);
  alliance().initInfo(json(R"({"LS":[)" + member("7", 4, 1, "first") + "," + member("8", 1, 1) + "]}"));
  // This counts the entries of the latest reply. After the second page it is again 2, although the
  // merged list has 3.
  EXPECT_EQ(alliance().getLastPageCount(), 2);
  alliance().initInfo(json(R"({"LS":[)" + member("7", 3, 1, "second") + "," + member("9", 4, 2) + "]}"));
  EXPECT_EQ(alliance().getLastPageCount(), 2);
  // Status 2 marks an applicant and sorts first; the members follow by job number. Player 7 came
  // in both pages and is listed once, with the later job 3.
  EXPECT_EQ(listed(), (std::vector<std::string>{"9:4:2", "8:1:1", "7:3:1"}));
  EXPECT_EQ(alliance().getBattleUnionList()[2].nickname, "second") << "the later reply's values win";

  // Absent top-level keys leave what they fill; a reply that is no object changes nothing.
  alliance().initInfo(json(R"({"MYCJ":2,"CJA":{"NN":"Iron Fist","PT":7,"ILV":3,"JP":2500,"JS":1,"CID":44}})"));
  alliance().initInfo(json(R"({"CJA":{"NN":"Iron Fist","JP":2500}})"));
  // A reply without "LS" counts as a page of 0 entries, yet the members already merged stay.
  EXPECT_EQ(alliance().getLastPageCount(), 0);
  EXPECT_EQ(listed().size(), 3u);
  EXPECT_EQ(alliance().getJobTitle(), 2);
  EXPECT_EQ(alliance().getName(), "Iron Fist");
  EXPECT_EQ(alliance().getEmblem(), 0) << "inside \"CJA\" an absent number reads 0";
  alliance().initInfo(json(R"([{"LS":[]}])"));
  alliance().initInfo(json(R"("text")"));
  EXPECT_EQ(listed().size(), 3u);
  EXPECT_EQ(alliance().getName(), "Iron Fist");
  alliance().reset();
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(alliance().getJobTitle(), 2) << "a reset empties only the members";
}

TEST_F(BattleUnionInfoTest, EachJobHoldsItsLimitOrTheRoomTheJobsAboveLeave) {
  fillAlliance();
  EXPECT_EQ(alliance().getBattleUnionNum(), 18);
  // The first three jobs reach their limits of 1, 2 and 5. Job 4 has no limit of its own and gets
  // what is left of 30: 30 - (1 + 2 + 5) = 22.
  const int capacities[] = {1, 2, 5, 22};
  for (int job = 1; job <= 4; ++job) EXPECT_EQ(alliance().geMaxPopulationWithUnionRank(job), capacities[job - 1]) << job;
  EXPECT_EQ(alliance().geMaxPopulationWithUnionRank(5), 0);
  EXPECT_EQ(alliance().getSuperiorPopulationWithUnionRank(1), 0);
  // The sum of the jobs above, without the job itself: 1 + 2 + 5 = 8.
  EXPECT_EQ(alliance().getSuperiorPopulationWithUnionRank(4), 8);
  alliance().initInfo(json(R"({"MBNUM":{"1":1,"2":2,"3":5},"CFG":{"MaxL":2,"MaxE":5,"MaxM":6}})"));
  // With 6 places in all, the leader and two officers leave 6 - 1 - 2 = 3.
  EXPECT_EQ(alliance().geMaxPopulationWithUnionRank(3), 3) << "the room left, not the limit of 5";
  EXPECT_EQ(alliance().getPopulationWithUnionRank(4), 0) << "\"4\" absent from \"MBNUM\" reads 0";
}

// The cases build on each other from populations 1, 2, 5, 10 and four listed entries, so their
// order is part of the test.
TEST_F(BattleUnionInfoTest, LocalChangesMoveThePopulationsAsTheActionsSay) {
  fillAlliance();
  struct ChangeCase {
    const char* name;
    std::function<void(BattleUnionInfo&)> change;
    std::vector<int> populations;
    size_t listedAfter;
  };
  // 2001 is an applicant and was never counted, so refusing it moves no number. updateItemByPid()
  // adds one to the new job and takes none from the old: 1002 raises job 3 to 6 while job 2 stays
  // 2. updateJobByPid() moves a listed player, so 1002 then takes job 3 back to 5 and raises job 2
  // to 3. Player 5555 is not listed, so there is no old job to lower.
  const std::vector<ChangeCase> cases = {
      {"refusing an applicant keeps the populations", [](BattleUnionInfo& a) { a.removeItemByPid("2001"); },
       {1, 2, 5, 10}, 3},
      {"a member leaving", [](BattleUnionInfo& a) { a.removeItemByPid("1003"); }, {1, 2, 5, 9}, 2},
      {"approving counts the job", [](BattleUnionInfo& a) { a.updateItemByPid(item("1002", 3, 1)); },
       {1, 2, 6, 9}, 2},
      {"a member on a page not loaded still counts", [](BattleUnionInfo& a) { a.updateItemByPid(item("5555", 4, 1)); },
       {1, 2, 6, 10}, 2},
      {"promoting an officer", [](BattleUnionInfo& a) { a.updateJobByPid("1002", 2); }, {1, 3, 5, 10}, 2},
      {"a job change of a player not listed counts only the new job",
       [](BattleUnionInfo& a) { a.updateJobByPid("5555", 3); }, {1, 3, 6, 10}, 2},
      {"removing nobody", [](BattleUnionInfo& a) { a.removeItemByPid("404"); }, {1, 3, 6, 10}, 2},
  };
  for (const ChangeCase& row : cases) {
    SCOPED_TRACE(row.name);
    row.change(alliance());
    EXPECT_EQ(populations(), row.populations);
    EXPECT_EQ(listed().size(), row.listedAfter);
  }
  // None of the cases touches 1001, so the own title is still the leader's.
  EXPECT_EQ(alliance().getJobTitle(), 1);
}

TEST_F(BattleUnionInfoTest, TheLeaderHandingOverDropsTheApplicantsAndTakesTheNewJob) {
  fillAlliance();
  // This alone makes the counts 2, 1, 5, 10, with two leaders until the own player steps down.
  alliance().updateJobByPid("1002", 1);  // another member's job: the own title stays
  EXPECT_EQ(alliance().getJobTitle(), 1);
  EXPECT_EQ(listed().front(), "2001:4:2");
  alliance().updateJobByPid("1001", 4);
  // Applicant 2001 is gone once the own player has given up the leader's job.
  EXPECT_EQ(listed(), (std::vector<std::string>{"1002:1:1", "1001:4:1", "1003:4:1"}));
  EXPECT_EQ(alliance().getJobTitle(), 4);
  EXPECT_EQ(PlayerInfo::instance(true)->getCbIdJ(), 4);
  // The second change takes one from the leaders and adds one to the members: 2, 1, 5, 10 becomes
  // 1, 1, 5, 11.
  EXPECT_EQ(populations(), (std::vector<int>{1, 1, 5, 11}));
}

TEST_F(BattleUnionInfoTest, RulesCostsAndTheJoinLevel) {
  alliance().initInfo(json(R"({"CFG":{"MaxM":30,"DL":{"Min":1,"Max":9,"Rate":50},"MC":{"3":500,"1":20},)"
                           R"("CN":{"Min":2,"Max":12}},"CJA":{"JP":0}})"));
  EXPECT_EQ(alliance().getDlMax(), 9);
  EXPECT_EQ(alliance().getNameMin(), 2);
  EXPECT_EQ(alliance().getNameMax(), 12);
  const auto& costs = alliance().getMcCosts();
  // The costs are read by index below, so the size has to be certain first. They come out as 1,
  // then 3, although the reply names "3" first; the key becomes the id and the value the number.
  ASSERT_EQ(costs.size(), 2u);
  EXPECT_EQ(costs[0].type, 1);
  EXPECT_EQ(costs[0].id, 1);
  EXPECT_EQ(costs[0].num, 20);
  EXPECT_EQ(costs[1].id, 3);
  // A "DL" that is no object leaves its numbers.
  alliance().initInfo(json(R"({"CFG":{"DL":5}})"));
  EXPECT_EQ(alliance().getDlMax(), 9);
  EXPECT_EQ(alliance().getMaxMembers(), 0) << "inside \"CFG\" an absent number reads 0";
  // "MC" is absent from the second reply, and unlike the plain numbers the costs are kept.
  EXPECT_EQ(alliance().getMcCosts().size(), 2u);
  // Despite its name, this setter changes the points needed to join.
  alliance().setBattleUnionLv(2500);
  EXPECT_EQ(alliance().getJoinPoints(), 2500);
  alliance().setJoinConditionCode(2);
  EXPECT_EQ(alliance().getJoinConditionCode(), 2);
}

TEST_F(BattleUnionInfoTest, JoinableAlliancesAndTheCreationCost) {
  BattleUnionJoinInfo& join = *BattleUnionJoinInfo::instance(true);
  join.initInfo(json(R"({"LS":[{"CID":5,"CNN":"North","CNUM":12},{"CID":6,"CNN":"South"},{"CID":5,"CNN":"Again"}],)"
                     R"("CFG":{"CN":{"Min":2,"Max":10},"CC":{"3":800,"2":300},"JP":1000}})"));
  // Alliance 5 is in the reply twice and is kept twice; these entries are not merged by id as
  // member pages are.
  ASSERT_EQ(join.getBattleUnionJoinList().size(), 3u);
  EXPECT_EQ(join.getBattleUnionJoinList()[0].memberCount, 12);
  EXPECT_EQ(join.getCreateCoinType(), 2) << "the first of \"1\", \"2\", \"3\" present";
  EXPECT_EQ(join.getCreateCost(), 300);
  EXPECT_EQ(join.getJoinPoints(), 1000);
  EXPECT_EQ(join.getNameMax(), 10);

  BattleUnionJoinInfo::BattleUnionJoinItem changed;
  changed.allianceId = 5;
  changed.name = "Renamed";
  join.updateItemByCid(changed);
  join.removeItemByCid(6);
  join.removeItemByCid(77);
  // The list is taken after all three changes: the first 5 is renamed, 6 is removed, and 77
  // matches nothing.
  const auto list = join.getBattleUnionJoinList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Renamed");
  EXPECT_EQ(list[1].name, "Again") << "only the first of an id changes";

  // A "CC" without a currency keeps the cost; a reply that is no object keeps the list.
  join.initInfo(json(R"({"CFG":{"CC":{"9":1}}})"));
  EXPECT_EQ(join.getCreateCoinType(), 2);
  // A reply without "LS" empties this list, whereas the alliance's member list survives one.
  EXPECT_TRUE(join.getBattleUnionJoinList().empty());
  join.initInfo(json(R"({"LS":[{"CID":1}]})"));
  join.initInfo(json("[1]"));
  EXPECT_EQ(join.getBattleUnionJoinList().size(), 1u);
}

}  // namespace
