// The chat window's private tab in the real hall, against the loopback hall
// socket (its 20205 echoes and 20206 answers) and the message server: a
// conversation started from another screen, the partners' profile and online
// asks, unread marks and the private dot, the refreshes a stored line
// causes, the partner list's selection across reloads and the head menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/ControlButtonBase.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabTipFloatMenuItem.h"
#include "Common/component/TabView.h"
#include "HallScreenTeardown.h"
#include "guide/GameInstallation.h"
#include "info/FriendChatInfo.h"
#include "info/RedPointInfo.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/LoopbackGameServer.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatFriendList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;

constexpr int64_t kMe = HallHarness::kPlayerId;
// 100 seconds after the hall's opening time of 1767225600. The chat server is given it for its
// echoes, and the tests date their own lines as offsets from it.
constexpr int32_t kEchoTime = 1767225700;
constexpr int64_t kAnn = 7000000001LL;
constexpr int64_t kBo = 7000000002LL;
// RedPointInfo holds a number for this dot: the tests read 0 as dark and anything above 0 as lit.
constexpr RedPointInfo::PointType kPrivateDot = ChatPlayerListener::kPrivateChatPoint;

// Runs the private tab in a hall whose hall socket and message server are played by the harness. A
// test puts lines in with lineFrom() or straight into FriendChatInfo, opens the tab with
// startChat(), then compares three things: the requests the servers received, the tab's data
// (entry, rowsShowing) and the loaded cells (rowOf). The socket and HTTP answers come in over
// later frames, so the helpers pump or settle before they return.
class HallChatPrivateTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // The canned replies are in place before openHall(), so requests made while the hall opens
    // already find them. The empty 1701 list leaves partners on their default cards until a test
    // sets another reply.
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    harness_.reply("11004", "{}");
    harness_.reply("1701", R"({"L":[]})");
    harness_.hallServer().answerAsChat("Me", kMe, 2, {}, kEchoTime);
    harness_.openHall();
    // A fatal failure here makes gtest skip the test body, but TearDown() still runs.
    ASSERT_NE(harness_.top<HallMainUI>(), nullptr);
  }
  void TearDown() override {
    leaveHall(harness_);
    // Both singletons outlive the harness of one test. Without this, lit dots and opened
    // conversations would reach the next test.
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<FriendChatInfo>::singletonClearFunc();
  }

  // goToNewChat, settled: the private tab shown on the partner.
  HallChatPlayerUI* startChat(int64_t partner, int32_t server) {
    // Returns null when the chat window is not on top or the page has another type, so callers
    // assert the result. The steps let the window open, the profile answer arrive and the rows
    // follow it.
    HallChatPlayerUI::goToNewChat(partner, server);
    harness_.step(0.5);
    harness_.settleHttp();
    harness_.step(0.1);
    auto* chat = harness_.top<HallChatMainUI>();
    if (!chat) return nullptr;
    chat_ = chat;
    auto* tab = dynamic_cast<HallChatPlayerUI*>(chat->getTabView()->getPage(HallChatMainUI::kPrivateTab));
    // The online query has reached the hall server and its answer is read.
    harness_.pump([&] { return sent(ChatPlayerListener::kOnlineQuery) >= 1; });
    // The pump above ends when the server has the query, which is before the client has read the
    // answer. These frames give it time to do so.
    harness_.step(0.2);
    return tab;
  }
  // A line from `sender` pushed on the hall socket, stored by the listener.
  void lineFrom(int64_t sender, int32_t time, const std::string& text) {
    // The wait below ends when the sender's last chat time changes, so each pushed line needs a
    // time other than the one the store reports now. With an equal time the line could be stored
    // and the helper would still fail.
    const int32_t before = FriendChatInfo::instance(true)->getLastChatTime(sender);
    // The name is Ann for every sender, Bo included. The tests tell partners apart by id.
    harness_.hallServer().push(LoopbackGameServer::privateLine("Ann", sender, 3, kMe, time, text));
    ASSERT_TRUE(harness_.pump([&] { return FriendChatInfo::instance(true)->getLastChatTime(sender) != before; }));
    // A line stored while the private tab shows makes it ask for profiles again. That answer is
    // taken in here, so callers can count requests straight away.
    harness_.settleHttp();
    harness_.step(0.1);
  }
  // Counts everything received since the server started, so a test about one action compares with
  // a count taken before it.
  size_t sent(int32_t id) { return harness_.hallServer().requestsWithId(id).size(); }
  // Null when the tab does not list the id. The pointer goes into the tab's own list, so it must
  // not be kept across a refresh, which can rebuild that list. The tests look the entry up again
  // instead.
  static const HallChatPlayerUI::FriendAllInfo* entry(HallChatPlayerUI* tab, int64_t id) {
    const int at = tab->getFriendAllInfoById(id);
    return at < 0 ? nullptr : &tab->getFriendAllInfo()[static_cast<size_t>(at)];
  }
  // The loaded row that shows `id`.
  static HallChatFriendCell* rowOf(HallChatPlayerUI* tab, int64_t id) {
    for (engine::Node* node : testsupport::findAllTagged(tab->getFriendList(), HallChatFriendList::kCellTag)) {
      auto* row = dynamic_cast<HallChatFriendCell*>(node);
      // Hidden cells are passed over, since they may still carry the info of an earlier row.
      if (row && row->isVisible() && row->getInfo().playerId == id) return row;
    }
    return nullptr;
  }
  // Counts the list's row data rather than its cells, so a line scrolled out of view counts too.
  // Rows of other types are left out even if their text is the same.
  static int rowsShowing(HallChatPlayerUI* tab, const std::string& text) {
    int count = 0;
    for (const HallChatList::ChatInfo& line : tab->getChatList()->getRows()) {
      count += line.type == HallChatList::ChatInfo::kPlayerMessage && line.message == text;
    }
    return count;
  }

  HallHarness harness_;
  // Null until startChat() has found the window.
  HallChatMainUI* chat_ = nullptr;
};

TEST_F(HallChatPrivateTabTest, ANewChatListsThePartnerFirstSelectedAndATypedLineShowsOnceWhenItsEchoIsStored) {
  // Bo has a real line in the store before Ann is opened without one, so the order of the two
  // entries shows that the empty conversation goes above one with lines.
  lineFrom(kBo, kEchoTime - 100, "older");
  HallChatPlayerUI* tab = startChat(kAnn, 4);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(chat_->getTabView()->getCurrTabSeleteId(), HallChatMainUI::kPrivateTab);
  ASSERT_EQ(tab->getFriendAllInfo().size(), 2u);
  EXPECT_EQ(tab->getFriendAllInfo()[0].playerId, kAnn) << "opened without lines sorts first";
  EXPECT_TRUE(tab->getFriendAllInfo()[0].selected);
  EXPECT_FALSE(tab->getFriendAllInfo()[0].unread);
  EXPECT_EQ(tab->getFriendList()->getLastPlayerId(), kAnn);
  EXPECT_TRUE(tab->getChatList()->getStoredLines().empty());

  ASSERT_TRUE(testsupport::typeInto(tab->getInput()->getEditBox(), "hello"));
  ASSERT_TRUE(tap(tab->getInput()->getSendButton()));
  ASSERT_TRUE(harness_.pump([&] { return sent(ChatPlayerListener::kSendLine) == 1; }));
  // The payload is the partner's id as an int64 with the text right behind it. The whole message
  // is compared, so a length prefix or a terminating zero would fail here.
  EXPECT_EQ(harness_.hallServer().requestsWithId(ChatPlayerListener::kSendLine)[0],
            LoopbackGameServer::message(ChatPlayerListener::kSendLine, LoopbackGameServer::int64(kAnn) + "hello"));
  ASSERT_TRUE(harness_.pump([&] { return rowsShowing(tab, "hello") > 0; })) << "the echo is stored and shown";
  harness_.settleHttp();
  harness_.step(0.1);
  // The pump only waits for a first row. The count is taken again after the frames above, so a
  // second copy, one from typing and one from the echo, would show up as 2.
  EXPECT_EQ(rowsShowing(tab, "hello"), 1);
  ASSERT_FALSE(tab->getChatList()->getStoredLines().empty());
  EXPECT_EQ(tab->getChatList()->getStoredLines().back().playerId, kMe) << "the player's own line";
}

TEST_F(HallChatPrivateTabTest, ProfilesAreAskedPerServerInOrderTwentyAtMostAndTheOnlineAnswerMarksThePartners) {
  FriendChatInfo* store = FriendChatInfo::instance(true);
  // Server 9 is stored first and has the later times, yet server 5 must come first in the request.
  // Partner 8000000024 is the newest of the 25 but lies past the 20th place, so its profile is not
  // asked for.
  for (int i = 0; i < 25; ++i) store->insertChat(8000000000LL + i, 9, "x", 1767225000 + i, FriendChatInfo::Recv);
  for (int i = 0; i < 3; ++i) store->insertChat(6000000000LL + i, 5, "y", 1767220000 + i, FriendChatInfo::Recv);
  // The id comes back as a string while the request sends numbers. H ends up in lv and P in
  // headIcon, as the checks on this partner show.
  harness_.reply("1701", R"({"L":[{"PID":"8000000003","SID":9,"N":"Zed","TD":0,"H":1200,"TS":"","P":3,"PF":4,"S":2}]})");
  HallChatPlayerUI* tab = startChat(6000000000LL, 5);
  ASSERT_NE(tab, nullptr);
  const auto calls = harness_.callsOf("1701");
  ASSERT_FALSE(calls.empty());
  std::string first20;
  // Builds 8000000000,8000000001 and so on up to 8000000019, with no comma in front of the first
  // id.
  for (int i = 0; i < 20; ++i) first20 += (first20.empty() ? "" : ",") + std::to_string(8000000000LL + i);
  EXPECT_EQ(calls[0].param, R"({"I":[{"SID":5,"PID":[6000000000,6000000001,6000000002],"C":0,"F":0},)"
                            R"({"SID":9,"PID":[)" + first20 + R"(],"C":0,"F":0}]})")
      << "server 5 before 9; the store's order within a server; the first 20 of 25";
  ASSERT_NE(entry(tab, 8000000024LL), nullptr);
  EXPECT_EQ(entry(tab, 8000000024LL)->name, "") << "not asked for: the default card";
  const auto* zed = entry(tab, 8000000003LL);
  ASSERT_NE(zed, nullptr);
  EXPECT_EQ(zed->name, "Zed");
  EXPECT_EQ(zed->headIcon, 3);
  EXPECT_EQ(zed->lv, 1200);
  EXPECT_EQ(store->getCachePlayerInfo(8000000003LL).name, "Zed") << "the card is cached";
  ASSERT_GE(sent(ChatPlayerListener::kOnlineQuery), 1u);
  // Ann is no partner in this test, so the first half holds from the start and the wait is for the
  // online flag of 6000000001. The entry is looked up on each pass, because a refresh may replace
  // it.
  ASSERT_TRUE(harness_.pump([&] { return entry(tab, kAnn) == nullptr && entry(tab, 6000000001LL)->online; }));
  // The online answer covers all 28 partners, including the five whose profiles were left out of
  // the request.
  for (const auto& partner : tab->getFriendAllInfo()) EXPECT_TRUE(partner.online) << partner.playerId;
}

TEST_F(HallChatPrivateTabTest, ALineForAnotherPartnerMarksItUnreadUntilItIsSelected) {
  HallChatPlayerUI* tab = startChat(kAnn, 3);
  ASSERT_NE(tab, nullptr);
  lineFrom(kBo, kEchoTime + 50, "psst");
  const auto* bo = entry(tab, kBo);
  ASSERT_NE(bo, nullptr);
  EXPECT_TRUE(bo->unread);
  EXPECT_GT(RedPointInfo::instance(true)->getInfo(kPrivateDot), 0) << "kept while Bo's line is unread";
  ASSERT_NE(rowOf(tab, kBo), nullptr);
  EXPECT_TRUE(rowOf(tab, kBo)->getUnreadDot()->isVisible());
  EXPECT_EQ(tab->getFriendList()->getLastPlayerId(), kAnn) << "the selection stays";

  // The checks follow without a frame between them, so selecting must clear the dot, the entry and
  // the row at once. The seen mark becomes the time of Bo's line, 1767225750, not the clock's
  // time.
  tab->getFriendList()->select(kBo);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(kPrivateDot), 0);
  EXPECT_EQ(FriendChatInfo::instance(true)->getLastSelectTime(kBo), kEchoTime + 50);
  EXPECT_FALSE(entry(tab, kBo)->unread);
  EXPECT_FALSE(rowOf(tab, kBo)->getUnreadDot()->isVisible());
  EXPECT_EQ(rowsShowing(tab, "psst"), 1);
}

TEST_F(HallChatPrivateTabTest, AStoredLineRefreshesTheShownTabOnceAndAHiddenTabNotAtAll) {
  HallChatPlayerUI* tab = startChat(kAnn, 3);
  ASSERT_NE(tab, nullptr);
  const size_t profiles = harness_.callsOf("1701").size();
  const size_t queries = sent(ChatPlayerListener::kOnlineQuery);
  lineFrom(kAnn, kEchoTime + 10, "one");
  EXPECT_EQ(harness_.callsOf("1701").size(), profiles + 1);
  // The profile request is settled inside lineFrom(), but the online query travels on the socket
  // and has to be waited for.
  ASSERT_TRUE(harness_.pump([&] { return sent(ChatPlayerListener::kOnlineQuery) == queries + 1; }));

  ASSERT_TRUE(tap(chat_->getTabButton(HallChatMainUI::kWorldTab)));
  harness_.step(0.1);
  // The dot is put out first, so a lit dot at the end can only come from the line pushed next.
  RedPointInfo::instance(true)->closeRedPoint(kPrivateDot);
  lineFrom(kBo, kEchoTime + 20, "two");
  // Extra frames, so that a refresh from the hidden tab would have time to reach the servers
  // before the counts are compared.
  harness_.step(0.2);
  EXPECT_EQ(harness_.callsOf("1701").size(), profiles + 1) << "the hidden tab asks nothing";
  EXPECT_EQ(sent(ChatPlayerListener::kOnlineQuery), queries + 1);
  EXPECT_GT(RedPointInfo::instance(true)->getInfo(kPrivateDot), 0) << "the listener lights the dot";
}

TEST_F(HallChatPrivateTabTest, AVanishedSelectionMovesToTheFirstRowAndAnEmptyListKeepsTheLastId) {
  lineFrom(kBo, kEchoTime + 5, "hi");
  HallChatPlayerUI* tab = startChat(kAnn, 3);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getFriendList()->getLastPlayerId(), kAnn);
  std::vector<std::pair<int64_t, int64_t>> calls;
  // Set after startChat(), so the selections made while opening are not recorded.
  tab->getFriendList()->setTouchCallFun([&](int64_t previous, int64_t now) { calls.emplace_back(previous, now); });

  // A relogin drops the conversations opened without lines.
  Singleton<FriendChatInfo>::singletonClearFunc();
  tab->refreshUI();
  ASSERT_EQ(entry(tab, kAnn), nullptr) << "gone with the store";
  ASSERT_FALSE(calls.empty());
  // Bo's conversation is found again by the fresh store, while Ann's, which had no lines, is not.
  // Bo is therefore the first row and takes over the selection.
  EXPECT_EQ(calls.front(), std::make_pair(kAnn, kBo));
  EXPECT_EQ(tab->getFriendList()->getLastPlayerId(), kBo);

  // Nothing left: (-1, -1), the last id kept, the hint shown.
  tab->getFriendAllInfo().clear();
  calls.clear();
  // Refreshes the list alone. Going through the tab's refreshUI() would read the store again and
  // bring Bo back.
  tab->getFriendList()->refresh();
  ASSERT_EQ(calls.size(), 1u);
  // The braces make both numbers int64_t, so this pair has the same type as the recorded ones.
  EXPECT_EQ(calls[0], std::make_pair(int64_t{-1}, int64_t{-1}));
  EXPECT_EQ(tab->getFriendList()->getLastPlayerId(), kBo);
}

TEST_F(HallChatPrivateTabTest, TheHeadMenuOffersWhatTheRelationAllowsAndSendsItsRequestsAsTheServerReadsThem) {
  // Entry 3 is offered in both cases. Entries 1 (invite) and 2 (add as a friend) come in only for
  // the stranger who can be invited.
  const struct {
    const char* name;
    int canInvite;
    int isFriend;
    std::vector<int32_t> entries;
  } cases[] = {
      {"a friend who cannot be invited", 0, 1, {3}},
      {"a stranger who can be invited", 1, 0, {1, 2, 3}},
  };
  HallChatPlayerUI* tab = startChat(kAnn, 3);
  ASSERT_NE(tab, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply("1701", R"({"L":[{"PID":"7000000001","SID":3,"C":)" + std::to_string(c.canInvite) +
                               R"(,"F":)" + std::to_string(c.isFriend) + "}]}");
    // Earlier 1701 calls stay in the record, so the first one made by this tap is at index before.
    const size_t before = harness_.callsOf("1701").size();
    HallChatFriendCell* row = rowOf(tab, kAnn);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(tap(row->getHead()));
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.1);
    const auto asks = harness_.callsOf("1701");
    ASSERT_GT(asks.size(), before);
    // The menu's ask puts C and F set to 1 beside the server list, while the tab's own profile ask
    // carries them as 0 inside each server's entry.
    EXPECT_EQ(asks[before].param, R"({"I":[{"SID":3,"PID":[7000000001]}],"C":1,"F":1})");
    auto* tip = harness_.top<TabTip>();
    ASSERT_NE(tip, nullptr);
    auto* menu = dynamic_cast<TabTipFloatMenu*>(tip->getContent());
    ASSERT_NE(menu, nullptr);
    std::vector<int32_t> shown;
    for (engine::Node* child : menu->getRoot()->getChildren()) {
      if (auto* item = dynamic_cast<TabTipFloatMenuItem*>(child)) shown.push_back(item->getEntryId());
    }
    // Compares the order of the entries as well as which ones are there.
    EXPECT_EQ(shown, c.entries);
    // The menu is closed so that the next tap reaches the row again instead of the open tip.
    tip->popSelfFromViewStack();
    harness_.step(0.3);
  }
  // Invite, then add as a friend: the bodies as the message server reads them.
  harness_.replyBody("1301", R"({"status":{"flag":1},"data":{}})");
  harness_.replyBody("1502", R"({"status":{"flag":1},"data":{}})");
  // The last case left the 1701 reply saying stranger who can be invited, so the menu offers both
  // entries on each pass.
  for (int32_t id : {1, 2}) {
    ASSERT_TRUE(tap(rowOf(tab, kAnn)->getHead()));
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.1);
    auto* menu = dynamic_cast<TabTipFloatMenu*>(harness_.top<TabTip>()->getContent());
    ASSERT_NE(menu, nullptr);
    for (engine::Node* child : menu->getRoot()->getChildren()) {
      auto* item = dynamic_cast<TabTipFloatMenuItem*>(child);
      // Nothing fails here if the entry is missing. The call counts after the loop catch that, as
      // the request would not have been sent.
      if (item && item->getEntryId() == id) {
        ASSERT_TRUE(tap(item));
      }
    }
    ASSERT_TRUE(harness_.settleHttp());
    harness_.step(0.3);
  }
  ASSERT_EQ(harness_.callsOf("1301").size(), 1u);
  EXPECT_EQ(harness_.callsOf("1301")[0].param, R"({"PID":7000000001,"SID":3})");
  ASSERT_EQ(harness_.callsOf("1502").size(), 1u);
  // The two requests spell their keys differently: PID and SID for the invitation, PId and SId
  // here.
  EXPECT_EQ(harness_.callsOf("1502")[0].param, R"({"PId":7000000001,"SId":3})");
}

}  // namespace
