// The player card window and its pages driven through the shared screen
// harness against the loopback game server: the title by whose card it is,
// the tab it opens on, the renewed hall login on closing after a profile
// change, the battle statistics with their win rates and rings, and the
// units grid with its columns, rebuilds and the tutorial's unit card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/TabView.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "support/PlayerCard.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "info/FriendChatInfo.h"
#include "info/PlayerCardUIInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/HallBattleInfoUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUISoldierList.h"
#include "foundation/CFGUnit.h"
#include "engine/widgets/ListView.h"

namespace {

// Too large for 32 bits, so the checks on request bodies would also catch an id cut short on its
// way.
constexpr long long kOwnId = 7000000001LL;
constexpr int kOwnServer = 7;
// The request that the closing test counts as a renewed hall login.
constexpr const char* kRenewLogin = "10003";

// A missing label comes back as a text with its name, so the comparison fails with a clear message
// instead of on a null pointer.
std::string labelText(engine::Node* root, const char* name) {
  auto* label = testsupport::find<engine::Label>(root, name);
  return label ? label->getString() : std::string("<no label ") + name + ">";
}

class PlayerCardUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader, the language and the own player id are all in place before the scene opens. The
    // id decides which card counts as the player's own.
    HallTopBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(kOwnId);
    testsupport::openCardScene(harness_);
  }
  void TearDown() override {
    // The exists() check keeps instance(true) from creating a manager just to empty it. The frame
    // afterwards lets the removal run while the harness is still there.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
  void settle() { harness_.settle(); }
  PlayerCardUIMenu* open(long long playerId, int serverId, short tab) {
    return testsupport::openPlayerCard(harness_, playerId, serverId, tab);
  }
  // The ASSERT lines leave only this helper; the test itself continues after a failed tap.
  // Settling afterwards lets the page that was selected send its request and take the reply.
  void tapTab(PlayerCardUIMenu* card, int tab) {
    ASSERT_NE(card->getTabButton(tab), nullptr);
    ASSERT_TRUE(testsupport::tap(card->getTabButton(tab)->getControlButton()));
    settle();
  }
  // Closes the way a player does, by the return button of the top bar. The extra second and the
  // HTTP wait let any login renewal go out before the calls are counted. `card` must not be used
  // afterwards.
  void close(PlayerCardUIMenu* card) {
    ASSERT_TRUE(testsupport::tap(testsupport::find(card->getTopBar(), "m_rtnButton")));
    settle();
    harness_.step(1.0);
    EXPECT_TRUE(harness_.settleHttp());
  }

  testsupport::ScreenHarness harness_;
};

TEST_F(PlayerCardUITest, TheTitleFollowsThePlayerIdAlone) {
  struct Row {
    const char* name;
    long long playerId;
    int serverId;
    const char* title;
  };
  // The second row is the telling one: the own id with another server's number still gets the own
  // title, so the server plays no part in the choice.
  const Row rows[] = {
      {"own card", kOwnId, kOwnServer, PlayerCardUIMenu::kOwnTitle},
      {"own id on another server", kOwnId, kOwnServer + 1, PlayerCardUIMenu::kOwnTitle},
      {"another player", 8000000002LL, kOwnServer, PlayerCardUIMenu::kOtherTitle},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerCardUIMenu* card = open(row.playerId, row.serverId, PlayerCardUIMenu::kBattleRecordTab);
    ASSERT_NE(card, nullptr);
    auto* image = testsupport::find<engine::Sprite>(card->getTopBar(), "m_imgTile");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isVisible());
    // Both frames come from the same cache, so comparing pointers is enough. The check for null
    // keeps a missing title frame from matching a sprite that has no frame.
    engine::SpriteFrame* expected = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(row.title);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(image->getSpriteFrame(), expected);
    EXPECT_EQ(card->getPlayerId(), row.playerId);
    EXPECT_EQ(card->getServerId(), row.serverId);
    // Clears the stack so that the next row opens its card on an empty one.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(PlayerCardUITest, OpeningOnTheHistoryBuildsOnlyThatPageAndTabRoutesAreIgnored) {
  PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kBattleRecordTab);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->getBattleRecords(), nullptr);
  // Pages are built when their tab is first chosen. Opening on the history therefore creates
  // neither the statistics nor the card page and sends neither of their requests.
  EXPECT_EQ(card->getBattleInfo(), nullptr);
  EXPECT_EQ(harness_.callsOf(BattleRecordUI::kListRequest).size(), 1u);
  EXPECT_TRUE(harness_.callsOf(HallBattleInfoUI::kRequest).empty());
  EXPECT_TRUE(harness_.callsOf(PlayerCardUI::kCardRequest).empty());
  EXPECT_EQ(card->getCardPage(), nullptr);
  // Asks for another tab by route. Nothing may change: the statistics page stays unbuilt and the
  // history stays selected.
  card->selectMenuWithTabs({PlayerCardUIMenu::kBattleInfoTab}, nullptr);
  settle();
  EXPECT_EQ(card->getBattleInfo(), nullptr);
  EXPECT_EQ(card->getTabView()->getCurrTabSeleteId(), PlayerCardUIMenu::kBattleRecordTab);
  // The history tab reloads on each selection.
  tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  // One list request came from opening and one from returning to the tab. The visit to the
  // statistics in between is needed to make it a new selection.
  EXPECT_EQ(harness_.callsOf(BattleRecordUI::kListRequest).size(), 2u);
}

TEST_F(PlayerCardUITest, ClosingRenewsTheHallLoginOnlyAfterAProfileChange) {
  struct Row {
    const char* name;
    int events;
    size_t renewals;
  };
  const Row rows[] = {
      {"no profile change", 0, 0},
      {"one profile change", 1, 1},
      {"two profile changes", 2, 1},
  };
  // The harness keeps its calls for the whole test, so each row compares with the number counted
  // before it.
  size_t before = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerCardUIMenu* card = open(kOwnId, kOwnServer, PlayerCardUIMenu::kBattleRecordTab);
    ASSERT_NE(card, nullptr);
    // Stands in for the event that a changed profile sends. Two events set the same flag, so
    // closing still renews the login only once.
    for (int i = 0; i < row.events; ++i) {
      engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
    }
    EXPECT_EQ(card->getProfileChanged(), row.events > 0);
    // The change alone sends nothing; the renewal waits until the card is closed.
    EXPECT_EQ(harness_.callsOf(kRenewLogin).size(), before);
    close(card);
    EXPECT_EQ(harness_.top<PlayerCardUIMenu>(), nullptr);
    EXPECT_EQ(harness_.callsOf(kRenewLogin).size(), before + row.renewals);
    before = harness_.callsOf(kRenewLogin).size();
  }
}

TEST_F(PlayerCardUITest, TheStatisticsShowIntegerWinRatesAndOneRing) {
  struct Row {
    const char* name;
    const char* classes;  // the "L" member of the reply
    const char* rate10;
    const char* wins10;
    const char* rate30;
  };
  // The first two numbers of an array are battles and wins. 4 of 10 gives 40%, and 2 of 3 gives
  // 66% because the fraction is dropped. Zero or negative battles give 0% whatever the wins, so
  // [-1,5,0] does not divide. Absent numbers count as 0.
  const Row rows[] = {
      {"forty per cent", R"({"10":[10,4,1],"30":[3,2,0]})", "40%", "4", "66%"},
      {"no battles", R"({"10":[0,0,0],"30":[-1,5,0]})", "0%", "0", "0%"},
      {"a short array reads zeros", R"({"10":[2],"30":[]})", "0%", "0", "0%"},
  };
  PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kBattleInfoTab);
  ASSERT_NE(card, nullptr);
  HallBattleInfoUI* page = card->getBattleInfo();
  ASSERT_NE(page, nullptr);
  // Opening on this tab has already sent one request. The counter goes up by one per row below, as
  // each return to the tab must ask exactly once.
  size_t requests = harness_.callsOf(HallBattleInfoUI::kRequest).size();
  EXPECT_EQ(requests, 1u);
  EXPECT_EQ(harness_.callsOf(HallBattleInfoUI::kRequest)[0].param, R"({"PID":8000000002,"SID":3})");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The reply is set first, then the tab is left and chosen again, because the page asks for new
    // figures only when it is selected.
    harness_.reply(HallBattleInfoUI::kRequest, std::string(R"({"T":13,"W":6,"L":)") + row.classes + "}");
    tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
    tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
    EXPECT_EQ(harness_.callsOf(HallBattleInfoUI::kRequest).size(), ++requests);
    EXPECT_EQ(labelText(page, "m_battleTimesValue"), "13");
    EXPECT_EQ(labelText(page, "m_winTimesValue"), "6");
    HallBattleInfoCell* left = page->getPanel(E_ROOM_CLASS_10);
    HallBattleInfoCell* right = page->getPanel(E_ROOM_CLASS_30);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(labelText(left, "m_winningRate"), row.rate10);
    EXPECT_EQ(labelText(right, "m_winningRate"), row.rate30);
    // Despite its name this label carries the wins: in the first row the text is built with 4, not
    // with the 10 battles.
    EXPECT_EQ(labelText(left, "m_battleTimes"),
              LanguageManager::instance(true)->getLanguage("playerCardUI_battleInfo_session", row.wins10));
    EXPECT_EQ(labelText(left, "m_battleName"), LanguageManager::instance(true)->getRoomTypeNameByRoomClass(E_ROOM_CLASS_10));
    // A reload must replace the ring. If it added one, the second row would already find two
    // children here.
    ASSERT_EQ(left->getApertureNode()->getChildrenCount(), 1u);
    auto* ring = dynamic_cast<engine::ProgressTimer*>(left->getApertureNode()->getChildren().at(0));
    ASSERT_NE(ring, nullptr);
    // The ring is set to the same whole percentage as the text, so both are compared in one form.
    EXPECT_EQ(std::to_string(static_cast<int>(ring->getPercentage())) + "%", row.rate10);
    EXPECT_EQ(right->getApertureNode()->getChildrenCount(), 1u);
  }
  // A reply without "L" changes the totals and keeps the panels.
  harness_.reply(HallBattleInfoUI::kRequest, R"({"T":20})");
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kBattleInfoTab);
  EXPECT_EQ(labelText(page, "m_battleTimesValue"), "20");
  // The missing "W" reads as 0; the 6 from the earlier replies does not stay.
  EXPECT_EQ(labelText(page, "m_winTimesValue"), "0");
  EXPECT_EQ(labelText(page->getPanel(E_ROOM_CLASS_10), "m_winningRate"), "0%");
}

// friendFlag goes into "RN", invite into "IVC" and blocked into "FM". `nick` and `units` are
// pasted in as they are, so `nick` must not need JSON escaping and `units` must be a complete JSON
// array.
std::string cardReply(int friendFlag, int invite, int blocked, const char* nick, const char* units) {
  return std::string(R"({"IFO":{"PID":"8000000002","SID":3,"LV":9,"PE":120,"SE":2,"NN":")") + nick +
         R"(","PTO":4,"PF":2,"TD":0,"TS":"","RN":)" + std::to_string(friendFlag) + R"(,"IVC":)" +
         std::to_string(invite) + R"(,"FM":)" + std::to_string(blocked) +
         R"(},"CLUB":{"CID":0,"GID":0,"NN":"","PTO":1},"SIFO":)" + units + "}";
}

// Gives one body for each call, so comparing with a list of one element checks both the content
// and that the request went out just once.
std::vector<std::string> bodiesOf(const testsupport::ScreenHarness& harness, const char* func) {
  std::vector<std::string> bodies;
  for (const auto& call : harness.callsOf(func)) bodies.push_back(call.param);
  return bodies;
}

// The card page of another player who can be invited and is no friend, with
// the friend request (`blocked`: refused on the card) and the invitation
// answered by their toasts; null, with a test failure, when it does not come.
PlayerCardUI* openStrangersCard(testsupport::ScreenHarness& harness, int blocked) {
  // The three answers are registered before the card opens, since the page sends its own request
  // as it opens.
  harness.reply(PlayerCardUI::kCardRequest, cardReply(0, 1, blocked, "other", "[]"));
  // Here the whole body is given, status included, because the text in "content" is what the toast
  // shows.
  harness.replyBody(PlayerCardUI::kFriendRequest, R"({"status":{"flag":0,"content":"request sent"},"data":{}})");
  harness.replyBody(PlayerCardUI::kInviteRequest, R"({"status":{"flag":0,"content":"invited"},"data":{}})");
  PlayerCardUIMenu* card = testsupport::openPlayerCard(harness, 8000000002LL, 3, PlayerCardUIMenu::kCardTab);
  PlayerCardUI* page = card ? card->getCardPage() : nullptr;
  // Records the failure without stopping, so callers have to check for null before they use the
  // page.
  EXPECT_NE(page, nullptr) << "no card page";
  return page;
}

TEST_F(PlayerCardUITest, TheOwnCardOffersNameTitleAndHeadStackedFromTheBottom) {
  // The reply carries the other player's id and a friend flag of 1, yet the own buttons appear and
  // the friend mark stays hidden. The id the card was opened with decides, not the one in the
  // reply.
  harness_.reply(PlayerCardUI::kCardRequest, cardReply(1, 1, 0, "me", "[]"));
  PlayerCardUIMenu* card = open(kOwnId, kOwnServer, PlayerCardUIMenu::kCardTab);
  ASSERT_NE(card, nullptr);
  PlayerCardUI* page = card->getCardPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(bodiesOf(harness_, PlayerCardUI::kCardRequest), (std::vector<std::string>{R"({"PID":7000000001,"SID":7})"}));
  EXPECT_FALSE(testsupport::find(page, "fun_node")->isVisible());
  EXPECT_TRUE(testsupport::find(page, "myFun_node")->isVisible());
  EXPECT_FALSE(testsupport::find(page, "friend_label")->isVisible());
  // One place in the stack is a button's height plus the gap. Head lies at 0, title one step up
  // and name two steps up.
  const float step = page->getHeadButton()->getContentSize().height + PlayerCardUI::kButtonGap;
  EXPECT_EQ(page->getHeadButton()->getPositionY(), 0.0f);
  EXPECT_EQ(page->getTitleButton()->getPositionY(), step);
  EXPECT_EQ(page->getNameButton()->getPositionY(), 2 * step);
  // The card page asks once; selecting its tab again sends nothing.
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kCardTab);
  // Unlike the history and the statistics, this page does not load again when its tab is chosen
  // again.
  EXPECT_EQ(harness_.callsOf(PlayerCardUI::kCardRequest).size(), 1u);
  // A profile change redraws the own name.
  PlayerInfo::instance(true)->setNick("renamed");
  // Setting the nick only changes the stored value; the event is what makes the open page read it
  // again.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Model::kPlayerInfoEvent);
  EXPECT_EQ(labelText(page, "name_label"), "renamed");
}

TEST_F(PlayerCardUITest, AnotherPlayersButtonsFollowTheFriendAndInvitationFlags) {
  struct Row {
    const char* name;
    int friendFlag;
    int invite;
    bool friendShown;
    bool clubShown;
  };
  // The two rows turn both flags over, so each button is seen shown and hidden. The chat button
  // depends on neither flag.
  const Row rows[] = {
      {"a friend who cannot be invited", 1, 0, false, false},
      {"a stranger who can be invited", 0, 1, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The nick looks like image markup but must appear letter for letter. The unit list has a 0 in
    // the middle and more entries than the row can hold.
    harness_.reply(PlayerCardUI::kCardRequest, cardReply(row.friendFlag, row.invite, 0, "#img=4#", "[5,0,7,9,11,12]"));
    PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kCardTab);
    ASSERT_NE(card, nullptr);
    PlayerCardUI* page = card->getCardPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(testsupport::find(page, "fun_node")->isVisible());
    EXPECT_FALSE(testsupport::find(page, "myFun_node")->isVisible());
    EXPECT_EQ(page->getFriendButton()->isVisible(), row.friendShown);
    EXPECT_EQ(page->getClubButton()->isVisible(), row.clubShown);
    EXPECT_TRUE(page->getChatButton()->isVisible());
    // Hidden buttons leave no hole in the stack. Chat is always at the bottom; the friend button
    // sits at two steps when the club button is shown below it and would move down to one step
    // without it.
    const float step = page->getChatButton()->getContentSize().height + PlayerCardUI::kButtonGap;
    EXPECT_EQ(page->getChatButton()->getPositionY(), 0.0f);
    if (row.clubShown) {
      EXPECT_EQ(page->getClubButton()->getPositionY(), step);
    }
    if (row.friendShown) {
      EXPECT_EQ(page->getFriendButton()->getPositionY(), (row.clubShown ? 2 : 1) * step);
    }
    auto* name = testsupport::find<engine::Label>(page, "name_label");
    auto* mark = testsupport::find<engine::Label>(page, "friend_label");
    EXPECT_EQ(name->getString(), "#img=4#");
    EXPECT_EQ(mark->isVisible(), row.friendFlag == 1);
    if (row.friendFlag == 1) {
      // The mark follows directly on the name, so its x depends on the width of the name as drawn.
      EXPECT_EQ(mark->getPositionX(), name->getPositionX() + name->getContentSize().width);
    }
    // The reply has club id 0 and an empty club name, so the line is filled with the fixed text
    // under "zanwuzhandui" instead of staying blank.
    EXPECT_EQ(labelText(page, "teamname_label"),
              LanguageManager::instance(true)->getLanguage("playercard_card_club_format",
                                                           LanguageManager::instance(true)->getLanguage("zanwuzhandui")));
    // Zeros dropped, then as many as a 700-wide row holds.
    std::vector<int> shown;
    for (const ItemData& item : page->getCommonUnitItems()) shown.push_back(item.id);
    // Without the 0 the list is 5, 7, 9, 11, 12, and the row has room for the first three.
    EXPECT_EQ(shown, (std::vector<int>{5, 7, 9}));
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(PlayerCardUITest, TheFriendInviteAndChatButtonsSendTheirRequests) {
  PlayerCardUI* page = openStrangersCard(harness_, 1);
  ASSERT_NE(page, nullptr);
  // A player who takes no friend requests: refused here, nothing sent.
  ASSERT_TRUE(testsupport::tap(page->getFriendButton()->getControlButton()));
  settle();
  EXPECT_TRUE(harness_.callsOf(PlayerCardUI::kFriendRequest).empty());
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + LanguageManager::instance(true)->getLanguage("FriendAddTip3"));
  // Changes the stored flag while the card is open. The next press goes through, so the button
  // reads the flag at the moment it is pressed.
  PlayerCardUIInfo::instance(true)->setFriendAddBlocked(0);
  ASSERT_TRUE(testsupport::tap(page->getFriendButton()->getControlButton()));
  settle();
  // The friend request spells its keys "PId" and "SId", while the invitation below uses "PID" and
  // "SID". The bodies are compared as text, so the spelling counts.
  EXPECT_EQ(bodiesOf(harness_, PlayerCardUI::kFriendRequest), (std::vector<std::string>{R"({"PId":8000000002,"SId":3})"}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:request sent");
  ASSERT_TRUE(testsupport::tap(page->getClubButton()->getControlButton()));
  settle();
  EXPECT_EQ(bodiesOf(harness_, PlayerCardUI::kInviteRequest), (std::vector<std::string>{R"({"PID":8000000002,"SID":3})"}));
  EXPECT_EQ(testsupport::toastTexts().back(), "N:invited");
  // The chat starts a conversation with the card's player.
  ASSERT_TRUE(testsupport::tap(page->getChatButton()->getControlButton()));
  settle();
  bool recorded = false;
  for (const auto& partner : FriendChatInfo::instance(true)->getChatedPlayerIds()) {
    recorded = recorded || partner.playerId == 8000000002LL;
  }
  EXPECT_TRUE(recorded) << "the card's player is in the chat store";
  // The conversation just started lives in a singleton and would otherwise still be there in later
  // tests.
  Singleton<FriendChatInfo>::singletonClearFunc();
}

TEST_F(PlayerCardUITest, ADoublePressSendsOneFriendRequestOrInvitation) {
  PlayerCardUI* page = openStrangersCard(harness_, 0);
  ASSERT_NE(page, nullptr);
  struct Row {
    const char* name;
    BaseButton* button;
    const char* request;
    const char* body;
    const char* toast;
  };
  // Both buttons belong to one page that stays open through the loop, so the stored pointers
  // remain valid. Each row counts only its own request, so the first does not disturb the second.
  const Row rows[] = {
      {"friend request", page->getFriendButton(), PlayerCardUI::kFriendRequest, R"({"PId":8000000002,"SId":3})",
       "N:request sent"},
      {"alliance invitation", page->getClubButton(), PlayerCardUI::kInviteRequest, R"({"PID":8000000002,"SID":3})",
       "N:invited"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.button, nullptr);
    // Two presses before any frame has run: the first request is still on its way.
    ASSERT_TRUE(testsupport::tap(row.button->getControlButton()));
    ASSERT_TRUE(testsupport::tap(row.button->getControlButton()));
    settle();
    // A second request sent by the second press would show up here as a second body.
    EXPECT_EQ(bodiesOf(harness_, row.request), (std::vector<std::string>{row.body}));
    EXPECT_EQ(testsupport::toastTexts().back(), row.toast);
    // Once the answer has come, the button asks again.
    ASSERT_TRUE(testsupport::tap(row.button->getControlButton()));
    settle();
    // The block on repeated presses ends with the answer: one request from the double press and
    // one from the press after it make two.
    EXPECT_EQ(harness_.callsOf(row.request).size(), 2u);
  }
}

TEST(PlayerCardUISoldierColumns, EveryWidthGivesAColumnAndAGapWithoutDividingByZero) {
  struct Row {
    const char* name;
    float width;
    int columns;
    float gap;
  };
  // Cards are 330 wide. A width of 1000 holds three and leaves 10 points for two gaps, so 5 each;
  // 700 holds two and leaves 40 for one gap. A single column has no gap to divide by, so its gap
  // is 0, and a width below 330 still counts as one column.
  const Row rows[] = {
      {"three columns share ten points", 1000.0f, 3, 5.0f},
      {"two columns", 700.0f, 2, 40.0f},
      {"one column has no gap", 500.0f, 1, 0.0f},
      {"narrower than a card still has a column", 300.0f, 1, 0.0f},
      {"no width", 0.0f, 1, 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int columns = PlayerCardUISoldierInfo::columnsFor(row.width);
    // The gap is worked out from the column count just returned, as the grid needs the two to
    // agree.
    EXPECT_EQ(columns, row.columns);
    EXPECT_EQ(PlayerCardUISoldierInfo::columnGapFor(row.width, columns), row.gap);
  }
}

// Unit ids for the grid: rows of the unit table, the tutorial's unit first.
std::vector<int> tableUnits(size_t count) {
  CFGUnit::load(false);
  // The tutorial's unit goes in without looking at the table, so the list has at least one id even
  // for a count of 0.
  std::vector<int> ids{PlayerCardUISoldierCell::kTutorialUnit};
  for (const CFGUnit& row : CFGUnit::array) {
    if (ids.size() >= count) break;
    // Leaves out the tutorial's unit, which is already in the list, and rows without a building
    // type. A short table can yield fewer ids than asked for, so the caller checks the size.
    if (row.id != PlayerCardUISoldierCell::kTutorialUnit && row.buildingType > 0) ids.push_back(row.id);
  }
  return ids;
}

std::string unitsReply(const std::vector<int>& ids) {
  std::string list;
  // Ids are sent as JSON strings, not numbers: {5, 7} becomes {"L":["5","7"]}. An empty list gives
  // {"L":[]}.
  for (int id : ids) list += (list.empty() ? "\"" : ",\"") + std::to_string(id) + "\"";
  return "{\"L\":[" + list + "]}";
}

TEST_F(PlayerCardUITest, TheUnitsGridRebuildsOnlyWhenTheCountChanges) {
  std::vector<int> ids = tableUnits(7);
  ASSERT_EQ(ids.size(), 7u);
  harness_.reply(PlayerCardUISoldierInfo::kRequest, unitsReply(ids));
  PlayerCardUIMenu* card = open(8000000002LL, 3, PlayerCardUIMenu::kUnitsTab);
  ASSERT_NE(card, nullptr);
  PlayerCardUISoldierInfo* page = card->getUnits();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(harness_.callsOf(PlayerCardUISoldierInfo::kRequest).size(), 1u);
  EXPECT_EQ(harness_.callsOf(PlayerCardUISoldierInfo::kRequest)[0].param, R"({"PID":8000000002,"SID":3})");
  PlayerCardUISoldierList* grid = page->getSoldierList();
  ASSERT_NE(grid, nullptr);
  // The page's unit area is 1344 wide: four columns, (1344 - 1320) / 3 between them.
  EXPECT_EQ(grid->getColumns(), 4);
  EXPECT_EQ(grid->getColumnSpacing(), 8.0f);
  EXPECT_EQ(grid->getRowSpacing(), 35.0f);
  // Seven cards in four columns make two rows, a full one and one of three.
  EXPECT_EQ(grid->getListView()->getItems().size(), 2u);
  EXPECT_EQ(grid->getListView()->getItems()[1]->getChildrenCount(), 3u);
  ASSERT_EQ(grid->getItems().size(), 7u);
  // Card 5 is the second in the second row. One column on is 330 + 8 = 338, and the position is
  // the card's centre, so half its width, 165, is added.
  EXPECT_EQ(grid->getItem(5)->getPositionX(), 338.0f + 165.0f);
  // An index past the end or below zero gives null.
  EXPECT_EQ(grid->getItem(7), nullptr);
  EXPECT_EQ(grid->getItem(-1), nullptr);
  EXPECT_EQ(harness_.find<PlayerCardUISoldierCell>(PlayerCardUISoldierCell::kTutorialName), grid->getItem(0));
  // Two rows of 420 and a gap of 35 overflow the 820-high area: it bounces.
  EXPECT_TRUE(grid->getListView()->isBounceable());
  EXPECT_EQ(grid->getItem(1)->getTitle()->getString(),
            LanguageManager::instance(true)->getSoldiersLanguageByUnitType(ids[1]));
  EXPECT_EQ(grid->getBuildCount(), 1);

  // The same count in another order refills the cards in place.
  std::vector<int> reordered(ids.rbegin(), ids.rend());
  harness_.reply(PlayerCardUISoldierInfo::kRequest, unitsReply(reordered));
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kUnitsTab);
  // Choosing the tab again loads the list again, but with seven units as before the existing cards
  // are used and the build count stays at 1.
  EXPECT_EQ(grid->getBuildCount(), 1);
  for (size_t i = 0; i < reordered.size(); ++i) EXPECT_EQ(grid->getItem(static_cast<int>(i))->getCellData().unitId, reordered[i]);
  // The tutorial finds its card by name, so the name has to move with the unit. After the reversal
  // it belongs to the last card, and card 0, which carried it before, must have lost it.
  EXPECT_EQ(harness_.find<PlayerCardUISoldierCell>(PlayerCardUISoldierCell::kTutorialName), grid->getItem(6));
  EXPECT_NE(grid->getItem(0)->getName(), PlayerCardUISoldierCell::kTutorialName);

  // One more unit, an id without a table row and a text without a number: rebuilt.
  harness_.reply(PlayerCardUISoldierInfo::kRequest, R"({"L":["1","22002","x9"]})");
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kUnitsTab);
  // The count went from seven to three, which is what triggers the second build.
  EXPECT_EQ(grid->getBuildCount(), 2);
  ASSERT_EQ(grid->getItems().size(), 3u);
  EXPECT_EQ(grid->getListView()->getItems().size(), 1u);
  // One row of 420 fits in the 820-high area, so there is nothing to scroll.
  EXPECT_FALSE(grid->getListView()->isBounceable());
  // The text "x9" becomes unit id 0 and still keeps its place in the grid.
  EXPECT_EQ(grid->getItem(2)->getCellData().unitId, 0);
  // Id 1 has no table row, so its type is 0 and the type picture's holder is hidden; 22002 has a
  // row and shows its own.
  EXPECT_EQ(grid->getItem(0)->getCellData().type, 0);
  EXPECT_FALSE(grid->getItem(0)->getTypeImg()->getParent()->isVisible());
  EXPECT_TRUE(grid->getItem(1)->getTypeImg()->getParent()->isVisible());

  // A reply without a list empties the grid.
  harness_.reply(PlayerCardUISoldierInfo::kRequest, "{}");
  tapTab(card, PlayerCardUIMenu::kBattleRecordTab);
  tapTab(card, PlayerCardUIMenu::kUnitsTab);
  // Both the page's unit list and the grid's cards and rows must go; cards left from the last
  // reply would show units the player does not have.
  EXPECT_TRUE(page->getUnitItems().empty());
  EXPECT_TRUE(grid->getItems().empty());
  EXPECT_TRUE(grid->getListView()->getItems().empty());
}

TEST(PlayerCardUISoldierCellSize, ACardFitsItsPartsToItsWidth) {
  // This test has no fixture, so it opens its own harness, which has to exist before any cell is
  // created.
  testsupport::ScreenHarness harness;
  harness.openScreenScene();
  PlayerCardUISoldierCell* cell = PlayerCardUISoldierCell::showUI({330.0f, 420.0f});
  ASSERT_NE(cell, nullptr);
  cell->setCellData({22002, "name", 0, 0, 3, false});
  // The icon gets the card's width less 16 points: 330 - 16 = 314, scaled from a picture 252 wide.
  // The type picture and the title bar follow the ratio of 330 to 348 instead.
  EXPECT_FLOAT_EQ(cell->getIcon()->getScale(), 314.0f / 252.0f);
  EXPECT_FLOAT_EQ(cell->getTypeImg()->getScale(), 330.0f / 348.0f);
  EXPECT_FLOAT_EQ(cell->getTitle()->getParent()->getContentSize().height, 64.0f * 330.0f / 348.0f);
  PlayerCardUISoldierCell* narrow = PlayerCardUISoldierCell::showUI({120.0f, 200.0f});
  ASSERT_NE(narrow, nullptr);
  narrow->setCellData({1, "", 0, 0, 0, false});
  // By the ratio the bar would be 64 × 120 / 348, about 22 high. The height does not go below 34,
  // so the narrow card gets that.
  EXPECT_FLOAT_EQ(narrow->getTitle()->getParent()->getContentSize().height, 34.0f);
  EXPECT_FALSE(narrow->getTitle()->isVisible());
}

}  // namespace
