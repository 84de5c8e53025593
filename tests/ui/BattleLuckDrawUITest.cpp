// The luck-draw page against the loopback game server: the boxes before and
// after the box list, the list asked for only while fewer than four boxes are
// held, the currency check before a draw, and a draw's reply refreshing its
// box and opening the overlay with the drawn items in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "info/BattleLuckDrawInfo.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBackPackUI/BattleLuckDrawUI.h"
#include "ui/Panels/hallUI/HallBackPackUI/LuckDrawOpenAniUI.h"

namespace {

// Four boxes: "M" 1, 10, 9 and 10; "EN" "", "x", "3" and "".
constexpr const char* kBoxList =
    R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":""},{"I":2,"T":1,"N":90,"M":10,"EN":"x"},)"
    R"({"I":3,"T":3,"N":1000,"M":9,"EN":"3"},{"I":4,"T":3,"N":9000,"M":10,"EN":""}]})";

// An empty `first` selects the one-argument lookup, so this helper cannot ask for a title filled
// with an empty string. Any other text is passed as the only entry of the argument list.
std::string lang(const char* key, const std::string& first = "") {
  return first.empty() ? LanguageManager::instance(true)->getLanguage(key)
                       : LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{first});
}

class BattleLuckDrawUITest : public ::testing::Test {
 protected:
  // The box list lives in a singleton that outlasts a test, so it is cleared before the page is
  // built. The language is set first as well, so that the page and `lang` read the same texts.
  void SetUp() override {
    Singleton<BattleLuckDrawInfo>::singletonClearFunc();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    scene_ = harness_.openScreenScene();
    page_ = BattleLuckDrawUI::showUI(engine::Size(1600, 800));
    ASSERT_NE(page_, nullptr);
    scene_->addChild(page_);
    harness_.frame();
  }
  // Four boxes left in the singleton would keep the next page from asking for its list.
  void TearDown() override { Singleton<BattleLuckDrawInfo>::singletonClearFunc(); }

  // The host's tab selection, then the replies.
  void selectTab() {
    // Called directly because no host page exists here. The replies have to be settled before the
    // step, which gives the page time to show them.
    page_->onSwitchToMySelf(nullptr);
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
  }
  std::string title(int box) const { return page_->getBoxTitle(box)->getString(); }
  std::string price(int box) const { return page_->getPrice(box)->getString(); }
  // A button without a normal-state label reads as "", so a missing title fails the comparison
  // instead of dereferencing null.
  std::string button(int box) const {
    engine::Label* label = page_->getButton(box)->getTitleLabelForState(engine::Control::kStateNormal);
    return label ? label->getString() : "";
  }
  // Finds the node by name with the zero-based box index, so box 1 is "box_btn1". The taps go to
  // this node in the scene.
  engine::Node* buttonNamed(int box) const {
    return harness_.find("box_btn" + std::to_string(box));
  }

  testsupport::ScreenHarness harness_;
  // Both pointers are plain references that the fixture never deletes; `page_` is attached to
  // `scene_` in SetUp.
  engine::Scene* scene_ = nullptr;
  BattleLuckDrawUI* page_ = nullptr;
};

// The placeholders use the opposite title keys to the first two records: box 0 goes from the count
// title with "0" to the plain title with "1", and box 1 the other way round. A page that ignored
// the reply would therefore fail on both.
TEST_F(BattleLuckDrawUITest, TheBoxesShowPlaceholdersUntilTheListThenTheServersRecords) {
  EXPECT_EQ(title(0), lang("battle_luck_box_title_1", "0"));
  EXPECT_EQ(title(1), lang("battle_luck_box_title_2", "0"));
  EXPECT_EQ(price(3), "0");
  EXPECT_EQ(button(0), lang("battle_luck_btn_title_1"));
  EXPECT_EQ(button(1), lang("battle_luck_btn_title_10"));

  // The reply is set up before the tab is selected, because the selection itself sends the
  // request.
  harness_.reply("20101", kBoxList);
  selectTab();
  ASSERT_EQ(harness_.callsOf("20101").size(), 1u);
  EXPECT_EQ(harness_.callsOf("20101")[0].param, "{}");
  // "EN" "" reads as the plain title with "1"; any other text fills the count title.
  EXPECT_EQ(title(0), lang("battle_luck_box_title_2", "1"));
  EXPECT_EQ(title(1), lang("battle_luck_box_title_1", "x"));
  EXPECT_EQ(title(2), lang("battle_luck_box_title_1", "3"));
  EXPECT_EQ(title(3), lang("battle_luck_box_title_2", "1"));
  // "M" above 9 is a ten-draw button; 9 is not.
  EXPECT_EQ(button(0), lang("battle_luck_btn_title_1"));
  EXPECT_EQ(button(1), lang("battle_luck_btn_title_10"));
  EXPECT_EQ(button(2), lang("battle_luck_btn_title_1"));
  EXPECT_EQ(button(3), lang("battle_luck_btn_title_10"));
  // The price comes from "N", not from "M": box 0 has "N" 10 and "M" 1.
  EXPECT_EQ(price(0), "10");
  EXPECT_EQ(price(3), "9000");

  // Held now: showing the tab again asks nothing.
  selectTab();
  // The harness counts calls over the whole test, so a total of 1 means the second selection sent
  // nothing.
  EXPECT_EQ(harness_.callsOf("20101").size(), 1u);
}

// One record is not applied even to its own box: it carries "N" 10 and "EN" "5", yet box 0 keeps
// price "0" and the title with "0".
TEST_F(BattleLuckDrawUITest, FewerThanFourRecordsLeaveTheBoxesAndAreAskedForAgain) {
  harness_.reply("20101", R"({"L":[{"I":1,"T":1,"N":10,"M":1,"EN":"5"}]})");
  selectTab();
  EXPECT_EQ(title(0), lang("battle_luck_box_title_1", "0"));
  EXPECT_EQ(price(0), "0");
  // A box without a record does nothing.
  PlayerInfo::instance(true)->setDiamond(1000);
  // With 1000 diamonds in hand, a shortage cannot be what holds the draw back; the missing record
  // is.
  testsupport::tap(buttonNamed(3));
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_TRUE(harness_.callsOf("20102").empty());
  selectTab();
  EXPECT_EQ(harness_.callsOf("20101").size(), 2u);
}

TEST_F(BattleLuckDrawUITest, NotEnoughCurrencyPromptsAndSendsNoDraw) {
  harness_.reply("20101", kBoxList);
  selectTab();
  // Box 0 costs 10, so 9 diamonds is the largest amount that still falls short.
  PlayerInfo::instance(true)->setDiamond(9);
  PlayerInfo::instance(true)->setOpenRecharge(false);
  testsupport::tap(buttonNamed(0));
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_TRUE(harness_.callsOf("20102").empty());
  // Comparing the whole list also proves that the prompt appears just once.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + lang("BattleUnion_NotEnoughDiamond")});
}

// Box 1 costs 90, which 100 diamonds cover. The request and the reply name the box by its record's
// "I", 2, and not by its index 1.
TEST_F(BattleLuckDrawUITest, ADrawRefreshesItsBoxAndOpensTheOverlayWithTheItemsInOrder) {
  harness_.reply("20101", kBoxList);
  selectTab();
  PlayerInfo::instance(true)->setDiamond(100);
  harness_.reply("20102", R"({"I":2,"EN":"7","L":[{"I":30003,"N":1},{"I":30001,"N":4},{"I":30003,"N":2}]})");
  testsupport::tap(buttonNamed(1));
  ASSERT_TRUE(harness_.settleHttp());
  ASSERT_EQ(harness_.callsOf("20102").size(), 1u);
  EXPECT_EQ(harness_.callsOf("20102")[0].param, R"({"I":2})");
  EXPECT_EQ(title(1), lang("battle_luck_box_title_1", "7"));
  auto* overlay = harness_.top<LuckDrawOpenAniUI>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_EQ(overlay->getRewards().size(), 3u);
  // Item 30003 comes twice and must stay two entries, 1 and 2, neither merged into 3 nor sorted by
  // id.
  const int expected[3][2] = {{30003, 1}, {30001, 4}, {30003, 2}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(overlay->getRewards()[i].itemId, expected[i][0]) << i;
    EXPECT_EQ(overlay->getRewards()[i].count, expected[i][1]) << i;
  }
}

// Draw replies that change a title, open the overlay, both or neither.
struct DrawReplyCase {
  // Becomes the suffix of the generated test name, so it must be unique and use only characters
  // GoogleTest accepts there.
  const char* name;
  // The data of the 20102 reply, passed on as it stands, so it may be something other than an
  // object.
  const char* data;
  const char* title1;  // box 1's count text afterwards
  bool overlay;
};

class DrawReplies : public BattleLuckDrawUITest, public ::testing::WithParamInterface<DrawReplyCase> {};

// Box 1 starts with the count text "x" from the list, so an expected "x" means that the reply left
// the title alone.
TEST_P(DrawReplies, ChangeOnlyWhatTheyCarry) {
  const DrawReplyCase& row = GetParam();
  harness_.reply("20101", kBoxList);
  selectTab();
  PlayerInfo::instance(true)->setDiamond(100);
  harness_.reply("20102", row.data);
  testsupport::tap(buttonNamed(1));
  ASSERT_TRUE(harness_.settleHttp());
  ASSERT_EQ(harness_.callsOf("20102").size(), 1u);
  EXPECT_EQ(title(1), lang("battle_luck_box_title_1", row.title1));
  EXPECT_EQ(harness_.top<LuckDrawOpenAniUI>() != nullptr, row.overlay);
}

// Title and items are handled independently: box 99 matches no record, so its "EN" is dropped
// while its items still open the overlay. An empty "L" opens nothing, and an array in place of the
// object changes neither.
INSTANTIATE_TEST_SUITE_P(
    Replies, DrawReplies,
    ::testing::Values(DrawReplyCase{"titleOnly", R"({"I":2,"EN":"6"})", "6", false},
                      DrawReplyCase{"itemsOnly", R"({"L":[{"I":30001,"N":1}]})", "x", true},
                      DrawReplyCase{"unknownBox", R"({"I":99,"EN":"6","L":[{"I":30001,"N":1}]})", "x", true},
                      DrawReplyCase{"emptyItems", R"({"I":2,"EN":"6","L":[]})", "6", false},
                      DrawReplyCase{"dataNotAnObject", R"([1,2])", "x", false}),
    [](const ::testing::TestParamInfo<DrawReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
