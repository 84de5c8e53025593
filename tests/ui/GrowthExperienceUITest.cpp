// The grow-up window's growth line driven through the shared screen harness
// against the loopback game server: "11501" unlocking, selecting and
// scrolling to the growth level, missions missing from the reply counted as
// claimed, the demand texts and buttons per mission type, the claim "11502"
// once per mission with its award box whose dismissal asks again, the strip's
// geometry, taps on locked levels and drags that select nothing, and the
// one-integer filling of a language text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionView.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGMission.h"
#include "foundation/LanguageManager.h"
#include "foundation/SafeFormat.h"
#include "info/RedPointInfo.h"
#include "support/ScenarioTables.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUICell.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/HallGrowUpUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

// Builds one row of the mission table. The kind defaults to the growth line, so a row leaves the
// line only when a caller passes another kind, as mission 71 does with 1.
CFGMission mission(int id, int level, int type, const std::string& params, const std::string& targetKey,
                   const std::string& awards, int kind = CFGMission::kGrowthKind) {
  CFGMission row;
  row.missionId = id;
  row.level = level;
  row.missionType = type;
  row.kind = kind;
  row.params = params;
  row.targetKey = targetKey;
  row.awards = awards;
  return row;
}

LanguageManager& language() { return *LanguageManager::instance(true); }
std::string text(const char* key) { return language().getLanguage(key); }

// Members are destroyed in reverse order, so heldMission_ outlives harness_ and the mission table
// is still in place while the harness goes down. TearDown runs before either, which lets it remove
// the views while the scene still exists.
class GrowthExperienceUITest : public ::testing::Test {
 protected:
  // The table has to be filled before a test opens the page. RedPointInfo is cleared here as well
  // as in TearDown, so no red point state crosses from one test to the next.
  void SetUp() override {
    Singleton<RedPointInfo>::singletonClearFunc();
    language().initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    // Level 5 has four missions of different types and award counts, level 3 has a single one, and
    // levels 2 and 4 have none. Mission 61 carries params that are not JSON and an empty award
    // text, so opening the page in these tests also covers a row that cannot be parsed.
    CFGMission::array = {
        mission(11, 1, 2, R"({"RoomType":[101],"Num":3})", "Num", R"([{"T":1,"ID":1,"N":100}])"),
        mission(31, 3, 7, R"({"T":1,"Num":2})", "Num", "[]"),
        mission(51, 5, 4, R"({"Unit":21001})", "", R"([{"T":1,"ID":1,"N":10}])"),
        mission(52, 5, 16, R"({"Num":3})", "Num", R"([{"T":1,"ID":1,"N":20},{"T":1,"ID":3,"N":2}])"),
        mission(53, 5, 13, R"({"Skill":21002,"Num":10})", "Num", R"([{"T":7,"ID":0,"N":50}])"),
        mission(54, 5, 15, R"({"Num":1})", "Num", "[]"),
        mission(61, 6, 2, "not json", "Num", ""),
        mission(71, 7, 5, R"({"Num":7})", "Num", "[]", 1),
    };
    CFGMission::loaded = true;
    scene_ = harness_.openScreenScene();
  }
  void TearDown() override {
    // Asked through exists() first, so the teardown does not request a manager when no view was
    // ever shown.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  // The "11501" reply must be queued before this call, because the window asks for it while
  // opening. Failures are reported with EXPECT and a null return, since gtest's ASSERT macros need
  // a function returning void; callers therefore check the pointer themselves. Null also comes
  // back when the growth tab holds a page of another type.
  GrowthExperienceUI* openPage() {
    window_ = HallGrowUpUI::showUI();
    EXPECT_NE(window_, nullptr);
    if (!window_) return nullptr;
    window_->pushSelfToViewStack();
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return dynamic_cast<GrowthExperienceUI*>(window_->getTabView()->getPage(HallGrowUpUI::kGrowthTab));
  }
  std::string buttonTitle(GrowthExperienceUI* page, int panel) {
    return page->getButton(panel)->getTitleForState(engine::Control::kStateNormal);
  }
  // The infos are keyed by level from 1, not by node index, and at() throws for a level outside
  // the line.
  engine::Node* levelNode(GrowthExperienceUI* page, int level) {
    return page->getLevelInfos().at(level).cell;
  }

  // Mission 11 is left out on purpose, to reach the rule for missing missions. Mission 53 comes
  // twice, first with MS 1 and then with MS 2, to show which entry counts.
  static constexpr const char* kLevelFive =
      R"({"Level":5,"L":[{"MC":31,"MV":2,"MS":2},{"MC":51,"MV":0,"MS":1},{"MC":52,"MV":1,"MS":1},)"
      R"({"MC":53,"MV":4,"MS":1},{"MC":53,"MV":10,"MS":2},{"MC":54,"MV":1,"MS":3},{"MC":61,"MV":0,"MS":1}]})";

  testsupport::HeldTable<CFGMission> heldMission_;
  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
  HallGrowUpUI* window_ = nullptr;
};

// The table has rows for only a few levels, yet the line has 30 entries: its length does not
// depend on which levels have missions.
TEST_F(GrowthExperienceUITest, TheReplyUnlocksUpToTheGrowthLevelSelectsItAndScrollsThere) {
  harness_.reply("11501", kLevelFive);
  GrowthExperienceUI* page = openPage();
  ASSERT_NE(page, nullptr);
  const auto& levels = page->getLevelInfos();
  ASSERT_EQ(levels.size(), 30u);
  EXPECT_EQ(page->getCurLevel(), 5);
  EXPECT_EQ(page->getSelectLevel(), 5);
  // With a growth level of 5, lower levels are in state 2, level 5 itself in 1 and higher ones in
  // 0. Levels 2 and 4 have no missions and still follow the rule.
  const struct {
    int level;
    int state;
  } states[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 0}, {7, 0}, {30, 0}};
  for (const auto& c : states) EXPECT_EQ(levels.at(c.level).state, c.state) << "level " << c.level;
  // Level 1's mission is missing from "L": claimed, its demand at the target.
  const GrowthExperienceCellCheckPoint& first = levels.at(1).checkPoints.at(0);
  EXPECT_EQ(first.state, 3);
  // The language text takes the room name and the target first, and fillInt then puts the progress
  // into the integer conversion that is left. The reply gave no value for mission 11, so the
  // progress shown is its Num, 3 of 3.
  EXPECT_EQ(first.demand, SafeFormat::fillInt(language().getLanguage("missionType_formate_2",
                                                                     language().getRoomTypeNameByRoomType(101, true), "3"),
                                               3));
  EXPECT_TRUE(levels.at(7).checkPoints.empty()) << "rows of another kind are not on the line";
  // Level 5 is node 4, the first of the second page; the line shows that page.
  engine::Node* five = levelNode(page, 5);
  ASSERT_NE(five, nullptr);
  const float viewWidth = page->getScrollView()->getViewSize().width;
  // The offset is negative because the content moves left, and floor() snaps it to a whole page.
  // With pages 1500 wide, slotPosition puts node 4 at 172 + 1500 = 1672, floor(1672 / 1500) is 1
  // and the offset is -1500.
  EXPECT_FLOAT_EQ(page->getScrollView()->getContentOffset().x,
                  -viewWidth * std::floor(five->getPositionX() / viewWidth));
  EXPECT_EQ(dynamic_cast<GrowthExperienceUICell*>(five)->getIcon()->getSourceName(), "growUpUI_state_select.png");

  // The panels: type 4 cannot lead anywhere, 16 leads to [4, 1], 13 is claimable (the later entry).
  EXPECT_EQ(buttonTitle(page, 0), text("growUp_not_done"));
  EXPECT_EQ(buttonTitle(page, 1), text("growUp_go"));
  EXPECT_EQ(buttonTitle(page, 2), text("growUp_get"));
  const auto& points = levels.at(5).checkPoints;
  // All four missions of the level are kept in table order, so points[1] is mission 52 and
  // points[2] is mission 53. The size is asserted because the indexes below rely on it.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1].jumpPath, (std::vector<int32_t>{4, 1}));
  EXPECT_EQ(points[2].state, 2);
  // Names in the layout count from 1 while the page's getters count from 0: m_targetLabel1 belongs
  // to panel 0, mission 51.
  EXPECT_EQ(testsupport::find<engine::Label>(page, "m_targetLabel1")->getString(),
            language().getLanguage("missionType_formate_4", language().getSoldiersLanguageByUnitType(21001)));
  EXPECT_EQ(page->getGiftView(1)->getItemsInUse().size(), 2u);
  // For a gift node 400 wide this gives (400 - 125) / 2 - 10 = 127.5. Two awards, as on panel 1,
  // start at 0 instead.
  EXPECT_FLOAT_EQ(page->getGiftView(0)->getPositionX(),
                  (testsupport::find(page, "m_giftNode1")->getContentSize().width - 125.0f) / 2.0f - 10.0f)
      << "one award is centred";
  EXPECT_FLOAT_EQ(page->getGiftView(1)->getPositionX(), 0.0f);

  // Mission 51 is unfinished and has nowhere to lead, so its button answers with a tip. The whole
  // toast list is compared, which also shows that nothing else was reported since the page opened.
  ASSERT_TRUE(testsupport::tap(page->getButton(0)));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("growUp_mission_not_done")});
}

TEST_F(GrowthExperienceUITest, AClaimIsSentOnceItsBoxShowsTheAwardsAndClosingItAsksAgain) {
  harness_.reply("11501", kLevelFive);
  GrowthExperienceUI* page = openPage();
  ASSERT_NE(page, nullptr);
  harness_.reply("11502", "{}");
  ASSERT_TRUE(testsupport::tap(page->getButton(2)));
  // The second tap comes before the answer is settled. Its own result is not checked; what matters
  // is that a single "11502" is counted below.
  testsupport::tap(page->getButton(2));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  ASSERT_EQ(harness_.callsOf("11502").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11502")[0].param, R"({"MC":53})");
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 5);
  // Counted after the claim and before the box is closed, so the difference measured later belongs
  // to the dismissal alone.
  const size_t asked = harness_.callsOf("11501").size();
  // This reply leaves out 53, the mission just claimed, and the page has to turn that absence into
  // the claimed state. It must be queued before the close button is tapped, since the tap sends
  // the request.
  harness_.reply("11501", R"({"Level":5,"L":[{"MC":51,"MV":0,"MS":1},{"MC":52,"MV":1,"MS":1}]})");
  ASSERT_TRUE(testsupport::tap(harness_.find("m_closeBtn")));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.frame();
  EXPECT_EQ(harness_.callsOf("11501").size(), asked + 1);
  EXPECT_EQ(page->getSelectLevel(), 5) << "a later reply keeps the selection";
  EXPECT_EQ(buttonTitle(page, 2), text("growUp_geted")) << "53 is no longer reported: claimed";
  // A claimed mission's button still takes the tap but answers with a tip, so the "11502" count
  // stays at one.
  ASSERT_TRUE(testsupport::tap(page->getButton(2)));
  EXPECT_EQ(harness_.callsOf("11502").size(), 1u);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("growUp_gift_geted"));
}

TEST_F(GrowthExperienceUITest, AClaimTheServerRefusesCanBeSentAgain) {
  harness_.reply("11501", kLevelFive);
  GrowthExperienceUI* page = openPage();
  ASSERT_NE(page, nullptr);
  // replyBody sets the whole answer including its status, while reply sets only the data. The
  // refusal has to show no award box and leave the button claimable.
  harness_.replyBody("11502", R"({"status":{"flag":2,"content":"later"}})");
  ASSERT_TRUE(testsupport::tap(page->getButton(2)));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  ASSERT_EQ(harness_.callsOf("11502").size(), 1u);
  EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), nullptr);
  EXPECT_EQ(buttonTitle(page, 2), text("growUp_get")) << "still claimable";
  harness_.reply("11502", "{}");
  // The second tap shows that the guard against double claims is lifted by a refusal too, and not
  // only by a success.
  ASSERT_TRUE(testsupport::tap(page->getButton(2)));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  ASSERT_EQ(harness_.callsOf("11502").size(), 2u);
  EXPECT_EQ(harness_.callsOf("11502")[1].param, R"({"MC":53})");
  EXPECT_NE(harness_.top<CommonMessageBoxUI>(), nullptr);
}

TEST_F(GrowthExperienceUITest, TheStripHasEightPagesTapsSelectAndDragsOrLockedLevelsDoNot) {
  // k % 4 picks the slot within a page and k / 4 the page. For k = 5 the position is 562 + 1500 =
  // 2062 across and 157 + 20 = 177 up; the 20 equals half the difference of the two heights
  // passed, 340 and 300.
  for (int k = 0; k < 8; ++k) {
    const engine::Vec2 at = GrowthExperienceUI::slotPosition(k, 1500.0f, 340.0f, 300.0f);
    const float slotX[] = {172, 562, 957, 1325};
    const float slotY[] = {11, 157, 13, 145};
    EXPECT_FLOAT_EQ(at.x, slotX[k % 4] + static_cast<float>(k / 4) * 1500.0f) << k;
    EXPECT_FLOAT_EQ(at.y, slotY[k % 4] + 20.0f) << k;
  }
  harness_.reply("11501", kLevelFive);
  GrowthExperienceUI* page = openPage();
  ASSERT_NE(page, nullptr);
  engine::Node* container = page->getScrollView()->getContainer();
  size_t strips = 0;
  for (engine::Node* child : container->getChildren()) {
    // Level cells are left out of the count explicitly, so only the background strips remain.
    // Thirty levels at four a page need eight strips, the last one half used.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && !dynamic_cast<GrowthExperienceUICell*>(child)) {
      ++strips;
    }
  }
  EXPECT_EQ(strips, 8u);
  // The line back at its first page: level 3 is unlocked, level 6 is not.
  page->getScrollView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  harness_.frame();
  ASSERT_TRUE(testsupport::tap(levelNode(page, 3)));
  EXPECT_EQ(page->getSelectLevel(), 3);
  EXPECT_TRUE(testsupport::isShown(page->getNullTip(1))) << "one mission: the other panels show their tips";
  EXPECT_FALSE(testsupport::isShown(page->getPanel(1)));
  // A drag across level 2 scrolls and selects nothing.
  ASSERT_TRUE(testsupport::drag(levelNode(page, 2), engine::Vec2(-200.0f, 0.0f), 6));
  harness_.frame();
  EXPECT_EQ(page->getSelectLevel(), 3);
  // Level 6 is node 5 and so on the second page, which has to be in view before its node can be
  // tapped.
  page->getScrollView()->setContentOffset(engine::Vec2(-page->getScrollView()->getViewSize().width, 0.0f), false);
  harness_.frame();
  ASSERT_TRUE(testsupport::tap(levelNode(page, 6)));
  EXPECT_EQ(page->getSelectLevel(), 3);
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("growUp_lock"));
}

// Growth level 0 is below the first level. The line is still built, with level 1 locked, but no
// level is selected and so no panel has a mission to show.
TEST_F(GrowthExperienceUITest, AGrowthLevelOutsideTheLineDrawsItUnselected) {
  harness_.reply("11501", R"({"Level":0,"L":[]})");
  GrowthExperienceUI* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getSelectLevel(), -1);
  ASSERT_NE(levelNode(page, 1), nullptr);
  EXPECT_EQ(page->getLevelInfos().at(1).state, 0);
  for (int p = 0; p < GrowthExperienceUI::kPanels; ++p) EXPECT_FALSE(testsupport::isShown(page->getPanel(p)));
}

// Only the first plain %d takes the number. "%%" prints as one percent sign, and other conversions
// stay as text: "%s%n%d%d" keeps %s and %n, fills the first %d and leaves the second. In the
// "wide" row %ld does not count as the integer, so the 7 goes to the later %d.
TEST(SafeFormatTest, FillsTheFirstIntegerAndPrintsEverythingElseAsItStands) {
  const struct {
    const char* name;
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain", "%d/5", "7/5"},
      {"percent", "%d%%", "7%"},
      {"hostile", "%s%n%d%d", "%s%n7%d"},
      {"no conversion", "done", "done"},
      {"trailing percent", "100%", "100%"},
      {"empty", "", ""},
      {"wide", "%ld then %d", "%ld then 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFormat::fillInt(c.text, 7), c.shown) << c.name;
}

}  // namespace
