// The campaign result panel over a battle of a small stage table, with the
// hall's loopback servers behind the controller: what the next button does
// for each outcome and tutorial step, the reward cells and the unit-obtained
// screens of a first win, and the clearance it leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/HallScene.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/CFGPve.h"
#include "guide/GuideManage.h"
#include "info/PlayerInfo.h"
#include "support/HallHarness.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/battleUI/BattleScreenSet.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignChapterUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignNode.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignObtainSoldierUI.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignResultUI.h"

namespace {

using testsupport::tap;

// Matches no mapId that useStages puts in the table (501 to 504), so a battle on it finds no
// stage, and with that no rewards and no clearance.
constexpr int kUnknownMap = 999;

// Fills the five fields these tests depend on and leaves the others at their defaults. The awards
// are JSON text, an array of objects with T, ID and N.
CFGPve stageRow(int id, int chapter, int next, int map, const std::string& awards) {
  CFGPve row;
  row.id = id;
  row.chapter = chapter;
  row.nextStageId = next;
  row.mapId = map;
  row.awards = awards;
  return row;
}

// Chapter 1 of three stages and the first of chapter 2; stage 1011 gives a
// unit of type 4, gold and a unit of type 51.
void useStages() {
  // The assignment drops every row already in the table, so the fixture must hold the old table
  // before calling this. Stage 1012 leads on to 2001, which makes it the chapter's last.
  CFGPve::array = {
      stageRow(1010, 1, 1011, 501, ""),
      stageRow(1011, 1, 1012, 502, R"([{"T":4,"ID":21002,"N":1},{"T":1,"ID":3,"N":500},{"T":51,"ID":22001,"N":1}])"),
      stageRow(1012, 1, 2001, 503, R"([{"T":1,"ID":3,"N":800}])"),
      stageRow(2001, 2, 2002, 504, ""),
  };
  CFGPve::loaded = true;
}

// The end-of-battle report's head: the winning team and the seconds.
std::vector<uint8_t> report(int16_t winTeam, int32_t seconds) {
  // Bytes not written below stay zero. The head read here ends at byte 26: the team takes 20 and
  // 21, the seconds 22 to 25.
  std::vector<uint8_t> bytes(36, 0);
  std::memcpy(bytes.data() + 20, &winTeam, sizeof winTeam);
  // Copied bytewise because offset 22 is not a multiple of four, so a direct int32 store could be
  // misaligned.
  std::memcpy(bytes.data() + 22, &seconds, sizeof seconds);
  return bytes;
}

class CampaignResultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<testsupport::HeldTable<CFGPve>>();
    useStages();
    harness_ = std::make_unique<testsupport::HallHarness>();
    CampaignNode::installLoader();
    BattleScreenSet::install();
    GuideManage::installAsBattleGuides();
    harness_->controller();
    harness_->openScreenScene();
    // One below the first stage of the table, so a win of any of its stages counts as a first win.
    PlayerInfo::instance(true)->setClearanceCampaign(1009);
  }
  void TearDown() override {
    logic_.reset();
    GuideManage::instance(true)->setNovice(0);
    Singleton<GuideManage>::singletonClearFunc();
    // The screens and guides are installed process-wide, so they are taken out here rather than
    // left for the next test.
    BattleScreens::install(nullptr);
    BattleGuides::install(nullptr);
    harness_.reset();
    // Drained once the harness is gone, to free objects whose last reference is the pool's, and
    // while the test's stage table is still in place.
    engine::AutoreleasePool::getInstance().drain();
    saved_.reset();
  }
  // Gives one case of a loop a fresh harness and player state. GoogleTest's own SetUp and TearDown
  // still pair up around it. Panels and nodes obtained earlier must not be used afterwards, and
  // replies or player values have to be set again.
  void restart() {
    TearDown();
    SetUp();
  }

  // The panel as the campaign scene shows it, for the battle of `map` whose
  // report names `winTeam` (the own team is 1), its entry animation played out.
  CampaignResultUI* showResult(int map, int16_t winTeam, int32_t seconds = 75) {
    // The fixture keeps ownership and the panel gets a raw pointer, so a second call replaces the
    // logic an earlier panel was given.
    logic_ = std::make_unique<BattleLogic>();
    logic_->setMapId(map);
    BattlePlayer own;
    own.setPlayerId(PlayerInfo::instance(true)->getPlayerId());
    own.setTeam(1);
    logic_->setSelf(logic_->addPlayer(own));
    CampaignResultUI* panel = CampaignResultUI::showUI();
    EXPECT_NE(panel, nullptr);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded and
    // callers assert on the returned pointer themselves.
    if (!panel) return nullptr;
    // Set before the report, since the logic holds the own team and the map that the report's
    // winner and the stage are matched with.
    panel->setBattleLogic(logic_.get());
    const std::vector<uint8_t> bytes = report(winTeam, seconds);
    panel->setData(bytes.data(), static_cast<unsigned>(bytes.size()));
    panel->showAni();
    panel->setVisible(true);
    harness_->scene()->addChild(panel, 2);
    // Long enough for the next button to become enabled; a panel that has not been stepped still
    // has it disabled.
    harness_->step(1.5);
    return panel;
  }

  // What the controller was asked for after the next button: the stage or
  // the guide battle, the hall (with chapter 2's map when it opened it).
  std::string actionAfterNext() {
    harness_->step(0.5);
    EXPECT_TRUE(harness_->settleHttp());
    harness_->step(0.5);
    // Actions are appended rather than chosen between, so a button that did two things at once
    // yields a joined string that matches no expected value.
    std::string action;
    for (const auto& call : harness_->callsOf("11701")) action += "11701 " + call.param;
    if (!harness_->callsOf("10305").empty()) action += "10305";
    if (dynamic_cast<HallScene*>(harness_->scene()) != nullptr) {
      action += "hall";
      if (CampaignChapterUI* map = harness_->top<CampaignChapterUI>()) action += " chapter " + std::to_string(map->getChapter());
    }
    return action.empty() ? "<nothing>" : action;
  }
  std::vector<std::string> stepsPosted() const {
    std::vector<std::string> steps;
    for (const auto& call : harness_->callsOf("20401")) steps.push_back(call.param);
    return steps;
  }

  // Members would be destroyed in reverse order, the held table first. TearDown therefore resets
  // them explicitly: logic, harness, then table.
  std::unique_ptr<testsupport::HallHarness> harness_;
  std::unique_ptr<BattleLogic> logic_;
  std::unique_ptr<testsupport::HeldTable<CFGPve>> saved_;
};

TEST_F(CampaignResultTest, NextButtonTakesOneRoadForEachOutcomeAndTutorialStep) {
  struct Case {
    const char* name;
    bool win;
    int novice;
    int map;
    bool clickFunc;
    std::string action;
    std::vector<std::string> steps;
    int noviceAfter;
  };
  // Map 501 is stage 1010, whose next is 1011 in the same chapter; map 503 is stage 1012, whose
  // next lies in chapter 2, so no stage is requested. The tutorial step moves on after a loss too
  // (3 to 4), but only wins post an SPID.
  const Case cases[] = {
      {"a win starts the next stage of chapter 1", true, 0, 501, false, R"(11701 {"StageId":1011})", {}, 0},
      {"a tutorial win plays the guide battle", true, 2, 501, false, "10305", {R"({"SPID":277})"}, 3},
      {"the fifth tutorial win reports 300 and ends it", true, 5, 501, false, R"(11701 {"StageId":1011})",
       {R"({"SPID":300})"}, 0},
      {"a tutorial loss plays the guide battle again", false, 3, 501, false, "10305", {}, 4},
      {"a loss returns to the hall and its map", false, 0, 501, false, "hall chapter 2", {}, 0},
      {"the last stage of chapter 1 returns to chapter 2's map", true, 0, 503, false, "hall chapter 2", {}, 0},
      {"a tutorial win of the last stage returns to the hall only", true, 1, 503, false, "hall", {R"({"SPID":265})"}, 2},
      {"a map without a stage returns to the hall", true, 0, kUnknownMap, false, "hall chapter 2", {}, 0},
      {"the click function runs instead", true, 0, 501, true, "click", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    // Registered after restart, which replaces the harness and any reply given to it.
    harness_->reply(HallScene::kBattleInfoRequest, "null");
    GuideManage::instance(true)->setNovice(c.novice);
    CampaignResultUI* panel = showResult(c.map, c.win ? 1 : 2);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->isWin(), c.win);
    int clicks = 0;
    if (c.clickFunc) panel->setClickFunc([&clicks] { ++clicks; });
    ASSERT_TRUE(tap(panel->getNextButton()));
    std::string action = actionAfterNext();
    // Counts as a click only if the function ran exactly once and nothing else was requested;
    // otherwise the other action stays in the string and the comparison fails.
    if (clicks == 1 && action == "<nothing>") action = "click";
    EXPECT_EQ(action, c.action);
    EXPECT_EQ(stepsPosted(), c.steps);
    EXPECT_EQ(GuideManage::instance(true)->getNovice(), c.noviceAfter);
  }
}

TEST_F(CampaignResultTest, RewardCellsAreCentredInTheirOrder) {
  // Cells are 150 apart. An odd count starts at 0 and goes right, then left; an even count starts
  // at -75, then 75, and continues with -225, 225.
  const std::vector<std::vector<float>> expected = {{0}, {-75, 75}, {0, 150, -150}, {-75, 75, -225, 225}};
  for (const std::vector<float>& xs : expected) {
    const int count = static_cast<int>(xs.size());
    for (int k = 0; k < count; ++k) EXPECT_FLOAT_EQ(CampaignResultUI::rewardX(k, count), xs[static_cast<size_t>(k)]);
  }
  // Map 502 has three awards, so the cells follow the row for three. 125 seconds are 2 minutes and
  // 5 seconds, shown as 02:05.
  CampaignResultUI* panel = showResult(502, 2, 125);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getTimeLabel()->getString(), "战斗用时：02:05");
  std::vector<float> shown;
  for (engine::Node* cell : panel->getRewardNode()->getChildren()) shown.push_back(cell->getPositionX());
  EXPECT_EQ(shown, (std::vector<float>{0, 150, -150})) << "a lost stage shows its rewards all the same";
  EXPECT_EQ(panel->getGetSoldierNode()->getChildrenCount(), 0u) << "a loss queues no unit screens";
  EXPECT_EQ(PlayerInfo::instance(true)->getClearanceCampaign(), 1009) << "a loss clears nothing";
}

TEST_F(CampaignResultTest, AFirstWinChainsItsUnitScreensAndASecondWinQueuesNone) {
  harness_->reply(HallScene::kBattleInfoRequest, "null");
  CampaignResultUI* panel = showResult(502, 1);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(PlayerInfo::instance(true)->getClearanceCampaign(), 1011);
  engine::Node* holder = panel->getGetSoldierNode();
  // Of the three awards only types 4 and 51 get a screen; the gold between them is skipped, and
  // the award's ID becomes the unit type.
  ASSERT_EQ(holder->getChildrenCount(), 2u);
  auto* first = dynamic_cast<CampaignObtainSoldierUI*>(holder->getChildren().at(0));
  auto* second = dynamic_cast<CampaignObtainSoldierUI*>(holder->getChildren().at(1));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->getUnitType(), 21002);
  EXPECT_EQ(second->getUnitType(), 22001);
  EXPECT_FALSE(first->isVisible());

  ASSERT_TRUE(tap(panel->getNextButton()));
  EXPECT_TRUE(first->isVisible()) << "the next button shows the first unit";
  // Closing takes the first screen out of the holder, so `first` is not used after this.
  ASSERT_TRUE(tap(testsupport::find(first, "m_closeBtn")));
  EXPECT_EQ(holder->getChildrenCount(), 1u);
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(harness_->callsOf("11701").empty());
  ASSERT_TRUE(tap(testsupport::find(second, "m_closeBtn")));
  EXPECT_EQ(actionAfterNext(), R"(11701 {"StageId":1012})") << "the last unit's return acts as the next button";

  restart();
  // Has to follow restart, which puts the clearance back to 1009. With 1011 already cleared,
  // winning map 502 again is no first win, though its three reward cells still appear.
  PlayerInfo::instance(true)->setClearanceCampaign(1011);
  CampaignResultUI* again = showResult(502, 1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getGetSoldierNode()->getChildrenCount(), 0u) << "a second win queues no unit screens";
  EXPECT_EQ(again->getRewardNode()->getChildrenCount(), 3u);
}

TEST_F(CampaignResultTest, AMapWithoutAStageAndAShortReportShowTheResultOnly) {
  CampaignResultUI* panel = showResult(kUnknownMap, 1, 42);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isWin());
  EXPECT_EQ(panel->getTimeLabel()->getString(), "战斗用时：00:42");
  EXPECT_EQ(panel->getRewardNode()->getChildrenCount(), 0u);
  EXPECT_EQ(PlayerInfo::instance(true)->getClearanceCampaign(), 1009);

  // One byte short of the 26 that the team and the seconds need, so the panel shows a loss and a
  // zero time.
  const uint8_t shortReport[25] = {};
  // Neither added to the scene nor stepped, so its button stays disabled while that of the first
  // panel, which played its animation, is enabled.
  CampaignResultUI* cut = CampaignResultUI::showUI();
  ASSERT_NE(cut, nullptr);
  cut->setBattleLogic(logic_.get());
  cut->setData(shortReport, sizeof shortReport);
  EXPECT_FALSE(cut->isWin());
  EXPECT_EQ(cut->getTimeLabel()->getString(), "战斗用时：00:00");
  EXPECT_FALSE(cut->getNextButton()->isEnabled()) << "enabled only once the tip has faded in";
  EXPECT_TRUE(panel->getNextButton()->isEnabled());
}

}  // namespace
