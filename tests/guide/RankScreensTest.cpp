// The rank rewards and the rules of rank in a real hall: the reward of the
// level a highest rank value reaches (or the no-reward tip), the current
// rank beside it, and the rules' grid of the kept rank levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ListNullTip.h"
#include "engine/label/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGPhase.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/PlayerInfo.h"
#include "HallScreenTeardown.h"
#include "support/HallHarness.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankAwardUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RulesOfRankUI.h"

namespace {

using testsupport::HallHarness;

// Each range is 1000 points wide, so a row that begins at 110000 has its next level at 111000.
CFGPhase phase(int id, int begins, const char* rewards = "[]") {
  CFGPhase row;
  row.id = id;
  row.beginPoints = begins;
  row.upgradePoints = begins + 1000;
  row.rewards = rewards;
  return row;
}

class RankScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    ASSERT_NE(harness_.openHall(), nullptr);
  }
  void TearDown() override { leaveHall(harness_); }
  // The table then holds these rows alone, in the given order, which lets a test fix the exact
  // number of levels or have none. addPhases is for tests that also need the packaged rows.
  void usePhases(std::vector<CFGPhase> rows) {
    CFGPhase::array = std::move(rows);
    CFGPhase::loaded = true;
  }
  // The rows before the packaged table's, ranked by level as a load ranks them.
  void addPhases(std::vector<CFGPhase> rows) {
    CFGPhase::array = std::move(rows);
    CFGPhase::load(true);
  }
  // Returns the view on top after the push, or null if there was no screen to push. Comparing the
  // result with the screen passed in shows that it really opened.
  template <class Screen>
  Screen* pushed(Screen* screen) {
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    harness_.step(0.5);
    return harness_.top<Screen>();
  }

  testsupport::HeldTable<CFGPhase> phases_;
  HallHarness harness_;
};

TEST_F(RankScreensTest, TheRewardIsTheFirstAwardOfTheLevelTheValueReachesElseTheNoRewardTip) {
  // Above every packaged level, so the values below reach these rows.
  addPhases({phase(5002, 110000, R"([{"T":1,"ID":3,"N":70},{"T":1,"ID":2,"N":9},{"T":1,"ID":1,"N":8}])"),
             phase(5005, 140000, "[]")});
  // 115000 is past the upgradePoints of 5002, which are 111000, but below the 140000 where 5005
  // begins, so it still counts as 5002 and shows that row's first award, 70. 142000 reaches 5005,
  // whose list is empty, so the tip appears.
  const struct {
    const char* name;
    unsigned int value;
    std::string count;  // "" when the tip shows
  } cases[] = {
      {"no highest rank", 0, ""},
      {"a level with three awards shows the first", 115000, "70"},
      {"a level without awards", 142000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RankAwardUI* screen = RankAwardUI::showUI();
    ASSERT_NE(screen, nullptr);
    // The value is handed over before the push, so the screen already has it when it opens.
    screen->setRankInfo(c.value);
    ASSERT_EQ(pushed(screen), screen);
    EXPECT_EQ(testsupport::isShown(screen->getAwardItem()), !c.count.empty());
    EXPECT_EQ(testsupport::isShown(screen->getNullTip()), c.count.empty());
    if (!c.count.empty()) {
      EXPECT_EQ(screen->getAwardItem()->getCountLabel()->getString(), c.count);
    }
    EXPECT_EQ(screen->getMaxRankText()->getString(),
              getItemInfoByType(ItemTypeArmyRank, static_cast<int>(c.value), false, false).name);
    screen->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
}

TEST_F(RankScreensTest, TheCurrentRankIsAlwaysThePlayersOwnWhateverTheCallerHandsIn) {
  addPhases({phase(5002, 110000, R"([{"T":1,"ID":3,"N":70}])")});
  // The player's own value and the one handed in differ on purpose. The 0 leads to the no-reward
  // tip, while the current rank must still come from 115000. The second number of the exploit text
  // is 5002's 110000 + 1000.
  PlayerInfo::instance(true)->setMilitaryRank(115000);
  RankAwardUI* screen = RankAwardUI::showUI();
  ASSERT_NE(screen, nullptr);
  screen->setRankInfo(0);
  ASSERT_EQ(pushed(screen), screen);
  EXPECT_TRUE(testsupport::isShown(screen->getNullTip()));
  EXPECT_EQ(screen->getCurrentRankText()->getString(), getItemInfoByType(ItemTypeArmyRank, 115000, false, false).name);
  EXPECT_EQ(screen->getExploitValue()->getString(),
            LanguageManager::instance(true)->getLanguage("MatchUI_militaryExploitValue", "115000", "111000"))
      << "the value and where the next level is reached";
}

TEST_F(RankScreensTest, TheRulesGridKeepsTheLevelsBelow1004AndEveryThirdAfterFourToARowFromTheTop) {
  // From 1001 to 1007 the grid keeps 1001, 1002, 1003, 1004 and 1007 and drops 1005 and 1006,
  // which makes five cells in two rows. Exactly eight cells must not open a third row, and a ninth
  // must.
  const struct {
    const char* name;
    std::vector<int> levels;
    size_t cells;
    int rows;
  } cases[] = {
      {"1001 to 1007", {1001, 1002, 1003, 1004, 1005, 1006, 1007}, 5, 2},
      {"eight kept: two full rows", {1001, 1002, 1003, 1004, 1007, 1010, 1013, 1016}, 8, 2},
      {"nine kept: the last row one cell at the left", {1001, 1002, 1003, 1004, 1007, 1010, 1013, 1016, 2001}, 9, 3},
      {"no rows", {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CFGPhase> rows;
    // Beginnings rise by 1000 and each range is 1000 wide, so the rows follow one another without
    // gaps or overlaps.
    for (size_t i = 0; i < c.levels.size(); ++i) rows.push_back(phase(c.levels[i], 1000 * static_cast<int>(i + 1)));
    // The table is replaced before the screen is made, so the grid is built from this case's
    // levels.
    usePhases(rows);
    RulesOfRankUI* screen = pushed(RulesOfRankUI::showUI());
    ASSERT_NE(screen, nullptr);
    const std::vector<RulesOfRankCell*> cells = screen->getCells();
    ASSERT_EQ(cells.size(), c.cells);
    EXPECT_FLOAT_EQ(screen->getCellsNode()->getContentSize().height, 220.0f * static_cast<float>(c.rows));
    // The y axis points up, so the first row has the largest y. With nine cells in three rows,
    // cell 0 is at (70, 440), cell 4 at (70, 220) and cell 8 at (70, 0).
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_FLOAT_EQ(cells[i]->getPositionX(), 70.0f + 276.0f * static_cast<float>(i % 4)) << "cell " << i;
      EXPECT_FLOAT_EQ(cells[i]->getPositionY(), 220.0f * static_cast<float>(c.rows - 1 - static_cast<int>(i) / 4))
          << "cell " << i;
    }
    if (!cells.empty()) {
      EXPECT_EQ(cells[0]->getNameLabel()->getString(),
                LanguageManager::instance(true)->getMilitaryRankNameByLv(1001, false));
    }
    std::vector<std::string> rules;
    for (int tag = 1; tag <= 5; ++tag) {
      rules.push_back(dynamic_cast<engine::Label*>(screen->getRulesNode()->getChildByTag(tag))->getString());
      EXPECT_EQ(rules.back(), LanguageManager::instance(true)->getLanguage("RulesOfRankUI_ruleDec" + std::to_string(tag)));
    }
    engine::ScrollView* scroll = screen->getScrollView();
    EXPECT_EQ(screen->getCellsNode()->getParent(), scroll->getContainer());
    // The offset is 500 minus the container's height: a container 1200 high gives -700, which
    // brings its upper edge level with 500 and so shows the first rows.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, 500.0f - scroll->getContainer()->getContentSize().height)
        << "opened at the top";
    screen->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
}

}  // namespace
