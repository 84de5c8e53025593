// The soldier-item exchange screen driven through the shared screen harness
// against the loopback game and message servers: the own items read page
// after page, the wanted and offered items chosen through the soldier menus
// (the mode machine and the send button), posting, and agreeing with its
// refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipSoldierMenu.h"
#include "Common/component/TabView.h"
#include "ExchangeFixture.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"

namespace {

using testsupport::find;
using testsupport::isShown;
using testsupport::tap;

// The player holds 40002 ×4, 40003 and 40005.
constexpr const char* kOwnItems = R"({"L":[{"ID":40002,"N":4},{"ID":40003,"N":1},{"ID":40005,"N":1}]})";

// Expected wording is looked up in the same language table the screen uses, so a check follows the
// table and not a copied string. SetUp must have initialised the language first.
std::string text(const char* key) { return LanguageManager::instance(true)->getLanguage(key); }

// Both arguments are pasted in as raw JSON without escaping, so each must already be a complete
// value: envelope(R"({"flag":1})", "{}") gives {"status":{"flag":1},"data":{}}.
std::string envelope(const std::string& status, const std::string& data) {
  return R"({"status":)" + status + R"(,"data":)" + data + "}";
}

// Members are public because the steps of the mode machine test are lambdas that reach them
// through a reference to this base class, which protected access would not allow from the class
// that TEST_F derives.
class BattleUnionExChangeUITest : public ::testing::Test {
 public:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    exchangefixture::install();
    harness_.openScreenScene();
    harness_.serveGame();
    // The default answer for the own items, given as the data part alone; replyBody and
    // replyBodies take the whole body with its status. Tests that need other items replace it
    // before they open the screen.
    harness_.reply(BattleUnionExChangeUI::kOwnItemsRequest, kOwnItems);
    // PlayerInfo is a singleton and keeps its values from one test to the next, so the exchanges
    // left are set again here.
    PlayerInfo::instance(true)->setClubExchangeCount(3);
  }
  void TearDown() override {
    // Held answers are let go first, while the views still exist; the views go next, then the chat
    // listener, and the fixture's own data, which SetUp installed before the scene was opened,
    // goes last.
    harness_.http().releaseHeld();
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    Singleton<ChatClubListener>::singletonClearFunc();
    exchangefixture::remove();
  }

  // The screen opened plainly, or in agree mode as an exchange row opens it.
  BattleUnionExChangeUI* open(bool settle = true) {
    BattleUnionExChangeUI* screen = BattleUnionExChangeUI::showUI();
    harness_.frame();
    if (settle) {
      EXPECT_TRUE(harness_.settleHttp());
    }
    harness_.step(0.5);
    return screen;
  }
  // `offered` is what the other player gives and `wanted` what this player must hold. With ("7",
  // 40001, 40002) the screen counts the player's own 40002.
  BattleUnionExChangeUI* openToAgree(const std::string& tradeId, int offered, int wanted, bool settle = true) {
    BattleUnionExChangeUI* screen = BattleUnionExChangeUI::showUI();
    // The trade is handed over before the first frame, so the own items reply awaited below meets
    // a screen that is already in agree mode.
    if (screen) screen->showAgreeExchangeUI(tradeId, offered, wanted);
    harness_.frame();
    if (settle) {
      EXPECT_TRUE(harness_.settleHttp());
    }
    harness_.step(0.5);
    return screen;
  }
  bool isOpen() const { return harness_.top<BattleUnionExChangeUI>() != nullptr; }

  // Gives null both when the top view is no TabTip and when its content is some other menu.
  // Callers look the menu up again after each frame and don't hold on to the pointer.
  static TabTipSoldierMenu* menu() {
    auto* tip = dynamic_cast<TabTip*>(PopUpViewManager::instance(true)->getTopView());
    return tip ? dynamic_cast<TabTipSoldierMenu*>(tip->getContent()) : nullptr;
  }
  // The grid's icon of entry `index` of the menu's tab `tab`.
  CollectionViewCommonItem* entry(int tab, int index) {
    // Besides searching, this switches the menu to `tab` and leaves it there, so the tab asked for
    // last stays open. Null means either that no menu is up or that the tab has no icon with that
    // index.
    TabTipSoldierMenu* shown = menu();
    if (!shown) return nullptr;
    // The tab button is tapped only when another tab is current, and a frame is run so that the
    // grid holds the new tab's icons before the search.
    if (shown->getCurrentTab() != tab) {
      tap(shown->getTabView()->getButton(tab));
      harness_.frame();
    }
    // A depth-first walk with its own stack, because the icons may lie at any depth under the
    // grid. The match is on the icon's own getIndex(), so the order in which the children are
    // visited does not matter.
    std::vector<engine::Node*> stack{shown->getGrid()};
    while (!stack.empty()) {
      engine::Node* node = stack.back();
      stack.pop_back();
      auto* icon = dynamic_cast<CollectionViewCommonItem*>(node);
      if (icon && icon->getIndex() == index) return icon;
      for (engine::Node* child : node->getChildren()) stack.push_back(child);
    }
    return nullptr;
  }
  // The wanted item through `button`: the soldier `index` of tab `tab`, then the item of `slot` in its panel.
  void chooseWanted(BattleUnionExChangeUI* screen, const char* button, int tab, int index, int slot) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the expectations of
    // the test still run and report as well.
    ASSERT_TRUE(tap(find(screen, button)));
    harness_.frame();
    ASSERT_NE(menu(), nullptr) << "no soldier menu";
    ASSERT_TRUE(tap(entry(tab, index)));
    harness_.frame();
    // The wanted item takes two taps, first the soldier and then a slot of its panel. Tab 1, index
    // 0 gives 40001 with slot 0 and 40004 with slot 1; tab 3, index 0 gives 40003 with slot 1.
    ASSERT_TRUE(tap(menu()->getSlotButton(slot)));
    harness_.frame();
  }
  // The offered item takes one tap, since the entries of this menu are items themselves and open
  // no slot panel.
  void chooseOffered(BattleUnionExChangeUI* screen, int tab, int index) {
    ASSERT_TRUE(tap(find(screen, "m_node2_item2_btn")));
    harness_.frame();
    ASSERT_NE(menu(), nullptr) << "no item menu";
    ASSERT_TRUE(tap(entry(tab, index)));
    harness_.frame();
  }

  testsupport::ScreenHarness harness_;
};

TEST_F(BattleUnionExChangeUITest, TheModeMachineShowsTheSendButtonOnlyForTwoConformingItemsWithNoMenuOpen) {
  using Step = std::function<void(BattleUnionExChangeUITest&, BattleUnionExChangeUI*)>;
  // The first choice goes through the first panel, later ones through the second panel's wanted slot.
  const Step wanted40001 = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) {
    t.chooseWanted(s, "m_node1_item_btn", 1, 0, 0);
  };
  const Step offered40002 = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) { t.chooseOffered(s, 2, 0); };
  // 40003 still goes with the offered 40002, so this step must leave the offer in place.
  const Step rewanted40003 = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) {
    t.chooseWanted(s, "m_node2_item1_btn", 3, 0, 1);
  };
  // 40004 does not go with 40002, so after this step the offer must be back at -1 and the send
  // button hidden.
  const Step rewanted40004 = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) {
    t.chooseWanted(s, "m_node2_item1_btn", 1, 0, 1);
  };
  const Step openOfferedMenu = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) {
    ASSERT_TRUE(tap(find(s, "m_node2_item2_btn")));
    t.harness_.frame();
  };
  // The tap lands on a node of the screen itself and takes the menu down without choosing
  // anything, so both items stay and the send button has to return.
  const Step closeMenu = [](BattleUnionExChangeUITest& t, BattleUnionExChangeUI* s) {
    ASSERT_TRUE(tap(find(s, "m_node2_centent_icon"))) << "a tap beside the menu";
    t.harness_.frame();
  };
  // `mode` 0 is the first panel and 1 the second; -1 stands for an item not chosen yet. `steps`
  // run in order on a newly opened screen.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int mode;
    int wanted;
    int offered;
    bool sendShown;
  };
  const std::vector<Case> cases = {
      {"nothing chosen", {}, 0, -1, -1, false},
      {"wanted only", {wanted40001}, 1, 40001, -1, false},
      {"wanted and a conforming offer", {wanted40001, offered40002}, 1, 40001, 40002, true},
      {"new wanted that still conforms", {wanted40001, offered40002, rewanted40003}, 1, 40003, 40002, true},
      {"new wanted that does not conform", {wanted40001, offered40002, rewanted40004}, 1, 40004, -1, false},
      {"a menu open", {wanted40001, offered40002, openOfferedMenu}, 1, 40001, 40002, false},
      {"the menu closed again", {wanted40001, offered40002, openOfferedMenu, closeMenu}, 1, 40001, 40002, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen of the case before is still up with its choices, so it is removed for the next
    // one to start with nothing chosen.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    BattleUnionExChangeUI* screen = open();
    ASSERT_NE(screen, nullptr);
    for (const Step& step : c.steps) step(*this, screen);
    EXPECT_EQ(screen->getMode(), c.mode);
    EXPECT_EQ(screen->getFirstItemId(), c.wanted);
    EXPECT_EQ(screen->getSecondItemId(), c.offered);
    EXPECT_EQ(isShown(screen->getSendButton()), c.sendShown);
    EXPECT_EQ(isShown(find(screen, "m_node1")), c.mode == 0);
    EXPECT_EQ(isShown(find(screen, "m_node2")), c.mode == 1);
    // The plus sign fills the empty offer slot. It shows after the wanted item alone and again
    // after 40004 has pushed the offer out, but never in mode 0.
    EXPECT_EQ(isShown(find(screen, "m_node2_item2_plus")), c.mode == 1 && c.offered == -1);
  }
}

TEST_F(BattleUnionExChangeUITest, TheOfferedMenuListsOnlyOwnConformingItemsUnderEachTypeTheyName) {
  BattleUnionExChangeUI* screen = open();
  ASSERT_NE(screen, nullptr);
  chooseWanted(screen, "m_node1_item_btn", 1, 0, 0);  // 40001, group 1
  ASSERT_TRUE(tap(find(screen, "m_node2_item2_btn")));
  harness_.frame();
  ASSERT_NE(menu(), nullptr);
  // 40002 (group 1) names 22002 and 23002; 40003 and 40005 share no group with 40001.
  ASSERT_NE(entry(2, 0), nullptr);
  // An empty second place proves that neither 40003 nor 40005 was listed next to 40002.
  EXPECT_EQ(entry(2, 1), nullptr);
  // The same 40002 is listed a second time here, because it names a soldier of this type as well
  // as one of the type under tab 2.
  ASSERT_NE(entry(3, 0), nullptr);
  // 40002 names no soldier of this type, so the tab is empty even though the wanted item was
  // picked from it. The checks only switch tabs, so the menu is still open for the last one.
  EXPECT_EQ(entry(1, 0), nullptr);
  EXPECT_FALSE(isShown(screen->getSendButton())) << "while the menu is open";
}

TEST_F(BattleUnionExChangeUITest, OwnItemsAreReadPageAfterPageSoAnItemPastTheFirstTwentyCounts) {
  // The first page holds exactly 20 records, 45000 to 45019, which equals the page size "PC":20 in
  // the request. A full page is what makes the screen ask for another.
  std::string full = R"({"status":{"flag":1},"data":{"L":[)";
  for (int i = 0; i < 20; ++i) full += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(45000 + i) + R"(,"N":1})";
  full += "]}}";
  // The bodies are served in order, one for each request. The second page has a single record, so
  // it is not full and reading ends there.
  harness_.replyBodies(BattleUnionExChangeUI::kOwnItemsRequest,
                       {full, envelope(R"({"flag":1})", R"({"L":[{"ID":40002,"N":2}]})")});
  BattleUnionExChangeUI* screen = openToAgree("7", 40001, 40002);
  ASSERT_NE(screen, nullptr);
  const auto calls = harness_.callsOf(BattleUnionExChangeUI::kOwnItemsRequest);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].param, R"({"IT":2,"PG":1,"PC":20})");
  EXPECT_EQ(calls[1].param, R"({"IT":2,"PG":2,"PC":20})");
  // 20 records of the first page and one of the second.
  EXPECT_EQ(screen->getMyItems().size(), 21u);
  // The 2 is the number held of 40002, which comes from the second page only; had reading stopped
  // after the first, the item would count as not held and the button would be hidden.
  EXPECT_EQ(find<engine::Label>(screen, "m_node2_item2_num")->getString(), "2");
  EXPECT_TRUE(isShown(screen->getSendButton()));
  EXPECT_EQ(screen->getSendButton()->getTitleLabel()->getString(), text("BattleUnionExChangeUI_agreechange_btn"));
  EXPECT_FALSE(isShown(find(screen, "m_node2_item2_btn"))) << "the request cannot be changed";
  EXPECT_FALSE(isShown(find(screen, "m_downNode")));
}

TEST_F(BattleUnionExChangeUITest, PostingSendsBothItemsStoresTheCoolDownEndAndClosesEvenOnARefusal) {
  struct Case {
    const char* name;
    std::string reply;
    int32_t storedEnd;
  };
  const Case cases[] = {
      {"accepted", envelope(R"({"flag":1})", R"({"ET":1767230000})"), 1767230000},
      {"refused", envelope(R"({"flag":2,"content":"busy"})", R"({"ET":5})"), 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 11 differs from the "ET" of both replies, so the refused case shows that the 5 in its data
    // was not stored.
    PlayerInfo::instance(true)->setClubExchangeTime(11);
    harness_.replyBody(BattleUnionExChangeUI::kPostRequest, c.reply);
    // No views are removed between the cases, since the screen has to close by itself after either
    // reply.
    BattleUnionExChangeUI* screen = open();
    ASSERT_NE(screen, nullptr);
    chooseWanted(screen, "m_node1_item_btn", 1, 0, 0);
    chooseOffered(screen, 2, 0);
    // The recorded calls add up over the cases, so each case compares with the number from before
    // its own press.
    const size_t before = harness_.callsOf(BattleUnionExChangeUI::kPostRequest).size();
    // Both presses come before the reply is awaited, so the second one meets a request without an
    // answer and must not send another.
    ASSERT_TRUE(tap(screen->getSendButton()));
    ASSERT_TRUE(tap(screen->getSendButton())) << "a second press while the first is on its way";
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.5);
    const auto calls = harness_.callsOf(BattleUnionExChangeUI::kPostRequest);
    ASSERT_EQ(calls.size(), before + 1);
    // "APIID" carries the offered item and "ACIID" the wanted one; swapping them would post the
    // reverse trade.
    EXPECT_EQ(calls.back().param, R"({"APIID":40002,"ACIID":40001})");
    EXPECT_EQ(PlayerInfo::instance(true)->getClubExchangeTime(), c.storedEnd);
    EXPECT_FALSE(isOpen());
  }
}

TEST_F(BattleUnionExChangeUITest, AgreeingAsksOnlyWithTheItemAndAnExchangeLeftAndRemovesAGoneRequest) {
  ChatClubListener* chat = ChatClubListener::instance(true);
  struct Case {
    const char* name;
    bool itemsRefused;   // the own items refused: the screen is never drawn
    int countAtPress;    // exchanges left when the button is pressed
    std::string reply;   // of "1902"
    bool asked;
    int countAfter;
    bool noticeKept;
    std::string toast;
  };
  // The "TID" in a refusal decides what happens to the chat notice: 7 names the request and
  // removes it, while 0 in the other refusal leaves it.
  const std::string refusedGone = envelope(R"({"flag":2,"content":"gone"})", R"({"TID":7})");
  const std::string refusedOther = envelope(R"({"flag":2,"content":"later"})", R"({"TID":0})");
  const Case cases[] = {
      {"own items refused", true, 3, "", false, 3, true, "E:" + text("BattleUnionExChangeUI_notenought_item")},
      {"no exchange left", false, 0, "", false, 0, true, "E:" + text("BattleUnionExChangeUI_count_null")},
      {"accepted", false, 3, envelope(R"({"flag":1})", "{}"), true, 2, true,
       "N:" + text("BattleUnionExChangeUI_exchange_success")},
      {"refused, the request gone", false, 3, refusedGone, true, 3, false, "E:gone"},
      {"refused, the request still open", false, 3, refusedOther, true, 3, true, "E:later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Toasts of the case before are dropped, so the last one read below belongs to this case.
    Singleton<MessageTip>::singletonClearFunc();
    // The notice is put in anew for each case because one of them removes it. Its trade id and
    // both items match what openToAgree is given below.
    chat->insertDiffChatInfo(ChatClubListener::DiffInfoType_Exchange, "7",
                             R"({"Type":5,"Data":{"TradeId":7,"EndTime":2000000000,"AppItemId":40001,"AccItemId":40002,"Name":"Bo","PlayerId":"9"}})",
                             1767225600);
    // The screen must be drawn with exchanges left even for the case that presses with 0, since
    // with none left at drawing it shows no send button to press.
    PlayerInfo::instance(true)->setClubExchangeCount(3);
    if (!c.reply.empty()) harness_.replyBody(BattleUnionExChangeUI::kAgreeRequest, c.reply);
    if (c.itemsRefused) {
      // The harness keeps an answer until it is replaced, so the other branch has to put the good
      // list back for the cases after the refused one.
      harness_.replyBody(BattleUnionExChangeUI::kOwnItemsRequest, envelope(R"({"flag":2,"content":"later"})", "{}"));
    } else {
      harness_.reply(BattleUnionExChangeUI::kOwnItemsRequest, kOwnItems);
    }
    BattleUnionExChangeUI* screen = openToAgree("7", 40001, 40002);
    ASSERT_NE(screen, nullptr);
    const size_t before = harness_.callsOf(BattleUnionExChangeUI::kAgreeRequest).size();
    // The count used up elsewhere after the screen was drawn.
    PlayerInfo::instance(true)->setClubExchangeCount(c.countAtPress);
    ASSERT_TRUE(tap(screen->getSendButton()));
    // Where no request is expected there is no answer to wait for, and the count of calls below
    // confirms that none was sent.
    if (c.asked) {
      ASSERT_TRUE(harness_.settleHttp());
    }
    harness_.step(0.5);
    EXPECT_EQ(harness_.callsOf(BattleUnionExChangeUI::kAgreeRequest).size(), before + (c.asked ? 1 : 0));
    if (c.asked) {
      EXPECT_EQ(harness_.callsOf(BattleUnionExChangeUI::kAgreeRequest).back().param, R"({"TID":"7"})");
    }
    EXPECT_EQ(PlayerInfo::instance(true)->getClubExchangeCount(), c.countAfter);
    // Only the refusal that names the request takes the notice away; an accepted trade uses up one
    // exchange, 3 to 2, and keeps the notice.
    EXPECT_EQ(chat->getExchangeNum(), c.noticeKept ? 1 : 0);
    ASSERT_FALSE(testsupport::toastTexts().empty());
    // Only the last toast is compared, so an earlier one from opening the screen would not disturb
    // the check. "E:" marks an error and "N:" a plain notice.
    EXPECT_EQ(testsupport::toastTexts().back(), c.toast);
    EXPECT_FALSE(isOpen()) << "the screen closes in every case";
    // Takes out the notice that most cases keep, so the next case counts from zero again.
    chat->expireDiffChatInfo(ChatClubListener::DiffInfoType_Exchange, "7");
  }
}

TEST_F(BattleUnionExChangeUITest, AgreeModeShowsTheCountInRedAndNoButtonWithoutTheItemOrWithoutExchangesLeft) {
  struct Case {
    const char* name;
    int wanted;
    int exchangesLeft;
    std::string count;
    bool sendShown;
    bool countNullShown;
  };
  // The player holds four of 40002 and none of 40001. A missing item shows only as the count "0",
  // while the notice text is kept for having no exchange left.
  const Case cases[] = {
      {"held, exchanges left", 40002, 3, "4", true, false},
      {"not held", 40001, 3, "0", false, false},
      {"held, none left", 40002, 0, "4", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    // Set before opening, unlike in the agreeing test, so that the screen is already drawn with
    // this number.
    PlayerInfo::instance(true)->setClubExchangeCount(c.exchangesLeft);
    BattleUnionExChangeUI* screen = openToAgree("7", 40003, c.wanted);
    ASSERT_NE(screen, nullptr);
    auto* count = find<engine::Label>(screen, "m_node2_item2_num");
    EXPECT_EQ(count->getString(), c.count);
    const engine::Color3B red{193, 78, 69};
    // The check works both ways: "0" must be in this red, and "4" must not be, even when no
    // exchange is left.
    EXPECT_EQ(count->getTextColor().r == red.r && count->getTextColor().g == red.g, c.count == "0");
    EXPECT_EQ(isShown(screen->getSendButton()), c.sendShown);
    EXPECT_EQ(isShown(find(screen, "m_node2_tip")), c.countNullShown);
  }
}

}  // namespace
