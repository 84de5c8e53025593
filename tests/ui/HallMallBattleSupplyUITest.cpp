// The battle supply boxes page against the loopback game server: the counter
// table (remaining openings, their colour, the waiting hint, dot 9), the
// toasts that refuse an opening, and "20103" replies opening the overlay or
// showing the server's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallBattleSupplyUI.h"

namespace {

// Taken from the page's own constant, so the dot that is lit and checked here is the one the page
// works on.
constexpr RedPointInfo::PointType kDot = HallMallBattleSupplyUI::kSupplyRedPoint;

// An empty `first` means the text is looked up without arguments. Passing "" to fill a placeholder
// therefore is not possible through this helper; the counts passed here, such as "0" or "-2", are
// non-empty strings.
std::string lang(const char* key, const std::string& first = "") {
  return first.empty() ? LanguageManager::instance(true)->getLanguage(key)
                       : LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{first});
}

// RedPointInfo is cleared on both sides of a test, so a dot lit by one test cannot decide another.
// PlayerInfo is not cleared; instead open() overwrites the three counters the tests depend on, so
// a test that skips open() would see the counters of the one before.
class HallMallBattleSupplyUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Singleton<RedPointInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    scene_ = harness_.openScreenScene();
  }
  void TearDown() override { Singleton<RedPointInfo>::singletonClearFunc(); }

  // The page for these counters, with dot 9 lit.
  HallMallBattleSupplyUI* open(int32_t limit, int16_t used, int16_t earned) {
    // Counters and dot are in place before the page is created, since the tests check what it
    // shows without any later update.
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setBattleBoxLimit(limit);
    player->setBattleBoxOpenSum(used);
    player->setBattleBoxCanOpenSum(earned);
    RedPointInfo::instance(true)->openRedPoint(kDot);
    HallMallBattleSupplyUI* page = HallMallBattleSupplyUI::showUI(engine::Size(1600, 800));
    // ASSERT_NE cannot be used in a function that returns a value, so the null page is recorded
    // here and the caller stops on it with its own ASSERT_NE.
    EXPECT_NE(page, nullptr);
    if (page) scene_->addChild(page);
    harness_.frame();
    return page;
  }
  engine::Label* label(const std::string& name) const { return harness_.find<engine::Label>(name); }
  bool openTipShown() const { return testsupport::isShown(label("m_openTip")); }
  // Runs the whole round: press, wait for the HTTP traffic to end, then one frame for the result
  // to appear. The replies must be set before the call. A failing ASSERT_TRUE leaves only this
  // helper; the test body goes on, already marked as failed.
  void tapBox() {
    testsupport::tap(harness_.find("m_button"));
    ASSERT_TRUE(harness_.settleHttp());
    harness_.frame();
  }

  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
};

// One row of the table. The text shows limit - used, held within the range of int16_t: 40000 - 0
// shows "32767" and 3 - 5 shows "-2". It is red from 0 downwards. The hint needs both an opening
// left and a box waiting (earned > used), while the dot depends on the waiting box alone, so 5/5/8
// keeps its dot but shows no hint.
struct CounterCase {
  const char* name;
  int32_t limit;
  int16_t used;
  int16_t earned;
  const char* shown;  // {S0} of the remaining-openings text
  bool red;
  bool openTip;
  // True when no box is waiting, that is earned <= used. Because open() lights the dot first,
  // false means that the page left it alone.
  bool dotClosed;
};

class Counters : public HallMallBattleSupplyUITest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counters, ShowTheRemainingOpeningsTheHintAndTheDot) {
  const CounterCase& row = GetParam();
  ASSERT_NE(open(row.limit, row.used, row.earned), nullptr);
  engine::Label* times = label("m_timesLabel");
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(times->getString(), lang("HallMallUI_battleSupplyTime", row.shown));
  const engine::Color4B colour = times->getTextColor();
  if (row.red) {
    EXPECT_EQ(colour, engine::Color4B(255, 0, 0, 255));
  } else {
    EXPECT_EQ(colour, engine::Color4B(115, 178, 36, 255));
  }
  EXPECT_TRUE(times->isShadowEnabled());
  EXPECT_EQ(openTipShown(), row.openTip);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(kDot) == RedPointInfo::kClosed, row.dotClosed);
  EXPECT_EQ(label("m_tipLabel")->getString(), lang("HallMallUI_battleSupplyTip"));
  // The button is fully transparent, yet the other tests tap it, so it has to stay touchable at
  // opacity 0.
  EXPECT_EQ(harness_.find("m_button")->getOpacity(), 0);
}

// The rows sit on the borders of the rules: used equal to earned, used equal to the limit, each
// counter beyond the other, and limits outside int16_t in both directions. The row name becomes
// part of the test name, so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Counters,
    ::testing::Values(CounterCase{"noneUsed", 5, 0, 2, "5", false, true, false},
                      CounterCase{"noneWaiting", 5, 2, 2, "3", false, false, true},
                      CounterCase{"limitReached", 5, 5, 8, "0", true, false, false},
                      CounterCase{"overTheLimit", 3, 5, 9, "-2", true, false, false},
                      CounterCase{"usedBeyondEarned", 5, 3, 1, "2", false, false, true},
                      CounterCase{"largeLimitClamped", 40000, 0, 1, "32767", false, true, false},
                      CounterCase{"veryNegativeClamped", -40000, 0, 1, "-32768", true, false, false}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

// Here 5 - 5 = 0 openings are left while 8 - 5 = 3 boxes wait, so the limit alone must stop the
// press, before any request goes out.
TEST_F(HallMallBattleSupplyUITest, NoOpeningsLeftRefusesEvenWithBoxesWaiting) {
  ASSERT_NE(open(5, 5, 8), nullptr);
  tapBox();
  EXPECT_TRUE(harness_.callsOf("20103").empty());
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("HallMallUI_battleSupplyTip1")});
}

// The reverse case: 5 - 2 = 3 openings are left but 2 - 2 = 0 boxes wait. The toast repeats the
// text that m_tipLabel carries on the page, not the one used for a reached limit.
TEST_F(HallMallBattleSupplyUITest, NoBoxWaitingRefusesWithTheFixedHint) {
  ASSERT_NE(open(5, 2, 2), nullptr);
  tapBox();
  EXPECT_TRUE(harness_.callsOf("20103").empty());
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("HallMallUI_battleSupplyTip")});
}

// Starts with one of two boxes opened. The accepted reply raises used from 1 to 2, which leaves 5
// - 2 = 3 openings and 2 - 2 = 0 waiting boxes; that is why the hint goes and the dot closes in
// the same step.
TEST_F(HallMallBattleSupplyUITest, AnAcceptedOpeningCountsItAndRevealsTheRewardsInOrder) {
  ASSERT_NE(open(5, 1, 2), nullptr);
  harness_.replyBody("20103",
                     R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":2},{"ID":30004,"N":1}]}})");
  tapBox();
  ASSERT_EQ(harness_.callsOf("20103").size(), 1u);
  EXPECT_EQ(harness_.callsOf("20103")[0].param, "") << "the body is empty";
  EXPECT_EQ(PlayerInfo::instance(true)->getBattleBoxOpenSum(), 2);
  EXPECT_EQ(label("m_timesLabel")->getString(), lang("HallMallUI_battleSupplyTime", "3"));
  EXPECT_FALSE(openTipShown());
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(kDot), RedPointInfo::kClosed) << "no box left to open";
  // The overlay has to hold the rewards in the order of "LS", with "ID" as the item and "N" as its
  // count.
  auto* overlay = harness_.top<LuckDrawOpenAniUI>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(overlay->getRewards().size(), 2u);
  EXPECT_EQ(overlay->getRewards()[0].itemId, 30001);
  EXPECT_EQ(overlay->getRewards()[0].count, 2);
  EXPECT_EQ(overlay->getRewards()[1].itemId, 30004);
}

// The clamp may touch the shown number but must not block the opening. After it 40000 - 1 = 39999
// is still above the range, so the text stays at 32767 although one opening has been used.
TEST_F(HallMallBattleSupplyUITest, ALargeLimitStillOpensAWaitingBox) {
  ASSERT_NE(open(40000, 0, 1), nullptr);
  harness_.replyBody("20103", R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":1}]}})");
  tapBox();
  EXPECT_EQ(harness_.callsOf("20103").size(), 1u);
  EXPECT_NE(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  EXPECT_EQ(label("m_timesLabel")->getString(), lang("HallMallUI_battleSupplyTime", "32767"));
}

// Presses of the box while its "20103" is on its way (the request puts up no
// cover): only the first is sent, so one box is opened and one overlay shows;
// once the first has ended, whatever its end, the box can be pressed again.
struct PressCase {
  const char* name;
  std::vector<std::string> bodies;  // the replies to the "20103" calls, in turn
  // Counts are totals since the test began, so the value after the third press includes the first
  // request.
  size_t callsAfterTwoPresses;
  size_t callsAfterAThird;  // a press once the first request has ended
  int16_t usedAfter;
};

class PressesWhilePending : public HallMallBattleSupplyUITest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressesWhilePending, SendOneOpeningAtATime) {
  const PressCase& row = GetParam();
  ASSERT_NE(open(5, 0, 3), nullptr);
  harness_.replyBodies("20103", row.bodies);
  // Both presses come before settleHttp(), so the second one meets a request that has not ended.
  // Using tapBox() here would settle in between and test nothing.
  testsupport::tap(harness_.find("m_button"));
  testsupport::tap(harness_.find("m_button"));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.frame();
  EXPECT_EQ(harness_.callsOf("20103").size(), row.callsAfterTwoPresses);
  size_t overlays = 0;
  // The popup stack may hold other panels too, so the overlays are picked out by the type of each
  // panel's base view.
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    if (dynamic_cast<const LuckDrawOpenAniUI*>(panel->getBaseView())) ++overlays;
  }
  // An upper bound rather than an exact count, because the refused row shows no overlay at all.
  EXPECT_LE(overlays, 1u) << "one opening, one overlay";
  // The overlay (if any) closes itself; the page takes presses again.
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.frame();
  tapBox();
  EXPECT_EQ(harness_.callsOf("20103").size(), row.callsAfterAThird);
  EXPECT_EQ(PlayerInfo::instance(true)->getBattleBoxOpenSum(), row.usedAfter);
}

// The accepted row counts the first and third press, 0 to 2, and relies on its single body
// answering both calls. In the refused row the first reply counts nothing and the third press gets
// the second body, so used ends at 1. Both end with two calls, which shows that a refusal frees
// the box just as an acceptance does.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressesWhilePending,
    ::testing::Values(
        PressCase{"acceptedOpening",
                  {R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":1}]}})"},
                  1,
                  2,
                  2},
        PressCase{"refusedOpening",
                  {R"({"status":{"flag":2,"content":"no box"}})",
                   R"({"status":{"flag":1},"data":{"LS":[{"ID":30001,"N":1}]}})"},
                  1,
                  2,
                  1}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// Replies that count no opening, or count one without rewards.
struct ReplyCase {
  const char* name;
  const char* body;
  // The test starts at 1, so 2 means the opening was counted and 1 that it was not.
  int16_t usedAfter;
  const char* toast;  // "" for none
};

class OpenReplies : public HallMallBattleSupplyUITest, public ::testing::WithParamInterface<ReplyCase> {};

// Flag 1 alone decides whether the opening counts. Data that is not an object (7) or an empty "LS"
// still raises used to 2, but gives no overlay and no toast. Another flag leaves used at 1 and
// shows the server's "content".
TEST_P(OpenReplies, ActOnlyOnFlagOne) {
  const ReplyCase& row = GetParam();
  ASSERT_NE(open(5, 1, 3), nullptr);
  harness_.replyBody("20103", row.body);
  tapBox();
  ASSERT_EQ(harness_.callsOf("20103").size(), 1u);
  EXPECT_EQ(PlayerInfo::instance(true)->getBattleBoxOpenSum(), row.usedAfter);
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>(), nullptr);
  // Tests the first character, so that "" becomes an empty list of toasts and not a list holding a
  // bare "E:".
  const std::vector<std::string> toasts =
      row.toast[0] ? std::vector<std::string>{std::string("E:") + row.toast} : std::vector<std::string>{};
  EXPECT_EQ(testsupport::toastTexts(), toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, OpenReplies,
    ::testing::Values(ReplyCase{"otherFlagShowsContent", R"({"status":{"flag":3,"content":"box busy"},"data":{}})", 1,
                                "box busy"},
                      ReplyCase{"flagOneWithoutData", R"({"status":{"flag":1},"data":7})", 2, ""},
                      ReplyCase{"flagOneWithEmptyList", R"({"status":{"flag":1},"data":{"LS":[]}})", 2, ""}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
