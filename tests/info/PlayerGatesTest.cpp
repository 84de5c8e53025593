// The battle menu gates and feature opening of the signed-in player, with the
// error tips they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/LanguageManager.h"
#include "foundation/TableTestFixture.h"
#include "info/ErrorTips.h"
#include "info/FeatureOpening.h"
#include "info/PlayerInfo.h"

namespace {

using tabletest::header;

// Keeps the error tips shown, as "text (seconds)".
class RecordedTips final : public ErrorTips {
 public:
  // Stores the time in tenths of a second as a whole number, so a tip of 2 seconds is kept as
  // "ranked (20)" and the expected strings need no floating-point text.
  void addErrorTip(const std::string& text, float seconds) override {
    shown.push_back(text + " (" + std::to_string(static_cast<int>(seconds * 10)) + ")");
  }
  std::vector<std::string> shown;
};

class PlayerGatesTest : public tabletest::TableTest {
 protected:
  // The singletons are cleared before the texts are loaded, because the pack goes into the new
  // LanguageManager and would be lost with the old one. The base class comes first, since the
  // tables are written through it.
  void SetUp() override {
    TableTest::SetUp();
    ErrorTips::install(&tips_);
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    LanguageManager::instance(true)->loadPackText(
        "MatchUI_rankMatchTip,ranked,\nMatchUI_matchTip,matching,\nMatchUI_competitionMatchTip,competition,\n"
        "CompetitionMatchUI_openTip,clear {S0} first,\nHallCampaignPoint_Name_2001,Outpost,\n");
    // Each row is a feature id, the kind of condition, the threshold and a name. Kind 1 asks for a
    // rank level and kind 2 for a growth level; row 1010 holds the campaign stage 2001 that opens
    // multiplayer battles.
    writeTable("CFGOpen", header(4) + "1,1,3,rank,\n2,2,10,growth,\n3,2,0,everyone,\n4,3,1,other kind,\n"
                                      "1010,0,2001,multiplayer,\n",
               true);
    // The rank bands that turn points into a level: 1000 to 2500 points are level 2, and 2500
    // starts level 3, the threshold of feature 1.
    writeTable("CFGPhase", header(6) + "1,0,1000,,0,\n2,1000,2500,,0,\n3,2500,5000,,0,\n", true);
  }
  // The tips object is a member of the fixture and dies with it, so it is uninstalled first;
  // otherwise the global pointer would outlive it.
  void TearDown() override {
    ErrorTips::install(nullptr);
    Singleton<PlayerInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    TableTest::TearDown();
  }

  PlayerInfo& player() { return *PlayerInfo::instance(true); }
  const std::vector<std::string>& toasts() const { return tips_.shown; }

  RecordedTips tips_;
};

TEST_F(PlayerGatesTest, ABattleOpensOnlyWhenThePlayerIsTiedUpInNothing) {
  struct BattleCase {
    int flag;
    bool open;
    const char* tip;  // with showTip; null: none
  };
  // Flags 6, 7 and 8 refuse with a tip of their own, while 3 and 5 refuse silently even when a tip
  // is asked for.
  const BattleCase cases[] = {
      {0, true, nullptr}, {6, false, "ranked (20)"}, {7, false, "matching (20)"}, {8, false, "competition (20)"},
      {3, false, nullptr}, {5, false, nullptr},
  };
  for (const BattleCase& row : cases) {
    SCOPED_TRACE(row.flag);
    player().setReconnectFlag(static_cast<PlayerInfo::ReconnectFlag>(row.flag));
    // Cleared for each row so that only the row's own tips are compared. The silent call comes
    // first, because its check needs the list to be still empty.
    tips_.shown.clear();
    EXPECT_EQ(player().canOpenBattle(false), row.open);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(player().canOpenBattle(true), row.open);
    EXPECT_EQ(toasts(), row.tip ? std::vector<std::string>{row.tip} : std::vector<std::string>{});
  }
}

TEST_F(PlayerGatesTest, MultiplayerOpensAtTheClearedStageOfItsRow) {
  player().setClearanceCampaign(2000);
  EXPECT_FALSE(player().canOpenMultiplayerFight(false));
  EXPECT_TRUE(toasts().empty());
  EXPECT_FALSE(player().canOpenMultiplayerFight(true));
  EXPECT_EQ(toasts(), std::vector<std::string>{"clear Outpost first (20)"});
  player().setClearanceCampaign(2001);
  EXPECT_TRUE(player().canOpenMultiplayerFight(true));
  // The tip from the refused call is still in the list, so a count of 1 means that the successful
  // call added none.
  EXPECT_EQ(toasts().size(), 1u);

  // A table without row 1010 opens multiplayer battles for everyone.
  writeTable("CFGOpen", header(4) + "1,1,3,rank,\n", true);
  tabletest::resetTables();
  player().setClearanceCampaign(0);
  EXPECT_TRUE(player().canOpenMultiplayerFight(true));
  EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(PlayerGatesTest, FeaturesOpenAtARankOrGrowthLevel) {
  struct OpenCase {
    const char* name;
    int feature;
    int points;
    int growth;
    bool open;
  };
  // The value that should not matter is set to an extreme: growth 99 does not help a rank feature,
  // and 99999 points do not help a growth feature. Levels count as reached at equality, as 2500
  // points and growth 10 show.
  const std::vector<OpenCase> cases = {
      {"rank level below", 1, 2499, 99, false},
      {"rank level reached", 1, 2500, 0, true},
      {"growth level below", 2, 99999, 9, false},
      {"growth level reached", 2, 0, 10, true},
      {"threshold 0 is open to everyone", 3, 0, 0, true},
      {"another kind never opens here", 4, 99999, 99, false},
      {"a feature the table lacks", 77, 99999, 99, false},
  };
  for (const OpenCase& row : cases) {
    SCOPED_TRACE(row.name);
    player().setMilitaryRank(row.points);
    player().setGrowUpLv(row.growth);
    EXPECT_EQ(isOpenByOpenCSV(row.feature), row.open);
  }
  // No rank level at all is level -1, below every threshold.
  writeTable("CFGOpen", header(4) + "1,1,0,rank,\n", true);
  writeTable("CFGPhase", header(6) + "1,100,1000,,0,\n", true);
  tabletest::resetTables();
  // 50 points lie below the first band, which starts at 100. Level -1 fails even the threshold 0,
  // unlike level 0 in the table of cases.
  player().setMilitaryRank(50);
  EXPECT_FALSE(isOpenByOpenCSV(1));
  // Without the table nothing opens.
  removeTable("CFGOpen", true);
  tabletest::resetTables();
  // Growth 100 would pass the threshold of 10 in the fixture's row, so the refusal can only come
  // from the missing table.
  player().setGrowUpLv(100);
  EXPECT_FALSE(isOpenByOpenCSV(2));
}

}  // namespace
