// The chat window as the player meets it in the real hall, against the
// loopback hall, alliance, game and message servers: the tab it opens on,
// a world line and an alliance line typed with an emoticon and sent (the
// bytes the servers get, the daily chat report, the echo shown as the
// player's own row), the alliance tab's shown lines and seen marks, the
// reconnect box after ten failed alliance connections, the world tab's room
// page, and the head menu of another player's row.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipFloatMenu.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "HallScreenTeardown.h"
#include "app/GameController.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SettingsStore.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/TimeUtils.h"
#include "guide/GameInstallation.h"
#include "info/FriendChatInfo.h"
#include "info/RedPointInfo.h"
#include "info/SettingInfo.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/HallScenario.h"
#include "support/LoopbackGameServer.h"
#include "support/PictureFrames.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputIconUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatInputUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatMainUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatRoomList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatTeamUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatWordUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::find;
using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;
using ChatInfo = HallChatList::ChatInfo;

constexpr int64_t kMe = HallHarness::kPlayerId;
// The time both the hall and the alliance server are given for their echoes, 100 seconds after the
// hall's opening time.
constexpr int32_t kEchoTime = 1767225700;

// Runs the whole chat window with two socket servers: the harness's hall server takes the world
// lines and club_ takes the alliance's. SetUp() gives the player an alliance whose socket address
// is club_, but the tests bring that link up themselves through ChatClubListener::init(), so they
// decide whether it logs in or is refused. The helpers open a tab, type into its input bar and
// find the cells that show the result.
class HallChatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    harness_.reply("10002", testsupport::hallDataJson(1767225600LL));
    harness_.reply("11004", "{}");
    harness_.hallServer().answerAsChat("Me", kMe, 2, {}, kEchoTime);
    club_.answerAsHall(ChatClubListener::kLoginAccepted);
    club_.answerAsClubChat("Me", kMe, 2, 1, kEchoTime);
    // Started before its host and port are handed to the player below.
    club_.start();
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setCbId(5);
    player->setClubSocketId(3);
    player->setClubSocketHost(club_.host());
    player->setClubSocketPort(club_.port());
    player->setSPK_Club("club-key");
    // The player's alliance details are set before the hall opens, so whatever reads them while
    // opening finds them complete.
    harness_.openHall();
    main_ = harness_.top<HallMainUI>();
    ASSERT_NE(main_, nullptr) << "the hall shows no main view";
    // The daily chat report is due.
    player->setDMCTime(static_cast<int32_t>(TimeUtils::getNativeTime()) - 10);
    // Emoticons of 60 x 50.
    for (int k = 1; k <= HallChatInputIconUI::kIconCount; ++k) {
      char frame[32];
      std::snprintf(frame, sizeof frame, "chat_ico_%02d.png", k);
      // A frame already loaded under the same name is dropped first, so the added one with the
      // known size is what the picker gets. For k = 1 the name is chat_ico_01.png.
      engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(frame);
      testsupport::addFrame(frame, 60, 50);
    }
    // The room page test reads the background's frame name back, so frames with these names have
    // to exist.
    for (const char* frame : {HallChatRoomCell::kCurrentBackground, HallChatRoomCell::kOtherBackground}) {
      testsupport::addFrame(frame, 40, 40);
    }
  }
  void TearDown() override {
    // The alliance side goes first: the listener, then the global socket with its server address,
    // then the server itself. The socket is not owned by the fixture, so without clearServer() the
    // address would stay set for the next test.
    Singleton<ChatClubListener>::singletonClearFunc();
    g_SocketClub.stop();
    g_SocketClub.clearServer();
    club_.stop();
    leaveHall(harness_);
    // These stores also outlive the hall. A dot left lit would change the tab on which the next
    // test's window opens.
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<FriendChatInfo>::singletonClearFunc();
  }

  HallChatMainUI* openChat() {
    // The tap's own result is not checked. If it misses, the window is not on top and the caller
    // gets null.
    tap(find(main_, "m_chatBtn"));
    harness_.step(0.5);
    return harness_.top<HallChatMainUI>();
  }
  // The chat window, then a tap on its alliance tab.
  HallChatTeamUI* openClubTab() {
    HallChatMainUI* chat = openChat();
    if (!chat || !tap(chat->getTabButton(HallChatMainUI::kClubTab))) return nullptr;
    harness_.step(0.5);
    return dynamic_cast<HallChatTeamUI*>(chat->getTabView()->getPage(HallChatMainUI::kClubTab));
  }
  // The alliance link logged in, its history asked for.
  void clubLoggedIn() {
    // Starts the link. The request for the history is taken as the sign that the login went
    // through.
    ChatClubListener::instance(true)->init();
    harness_.step(0.12);
    ASSERT_TRUE(harness_.pump([&] { return !club_.requestsWithId(ChatClubListener::kHistory).empty(); }));
  }
  // Types `text`, picks the first emoticon, closes the picker with a tap
  // outside it and presses send.
  void typeWithEmoticonAndSend(HallChatInputUI* bar, const std::string& text) {
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(testsupport::typeInto(bar->getEditBox(), text));
    ASSERT_TRUE(tap(bar->getIconButton()));
    auto* picker = harness_.top<HallChatInputIconUI>();
    ASSERT_NE(picker, nullptr) << "no picker";
    // The picker adds the emoticon behind the typed text as a code: hi becomes hi#img=100#, which
    // is also the text the server gets.
    ASSERT_TRUE(tap(picker->getIconRoot()->getChildByTag(HallChatInputIconUI::kFirstTag)));
    // This first tap only closes the picker and sends nothing. The tap on the same button at the
    // end is the one that sends.
    ASSERT_TRUE(tap(bar->getSendButton())) << "a tap outside the panel closes the picker";
    EXPECT_EQ(harness_.top<HallChatInputIconUI>(), nullptr);
    ASSERT_TRUE(tap(bar->getSendButton()));
  }
  // The shown row cells of `list` that show a player message of `text`.
  static std::vector<HallChatCell*> rowsShowing(HallChatList* list, const std::string& text) {
    std::vector<HallChatCell*> cells;
    for (engine::Node* node : testsupport::findAllTagged(list, HallChatList::kCellTag)) {
      auto* cell = dynamic_cast<HallChatCell*>(node);
      // Looks at visible cells, not at the list's data, so a match means that the line is really
      // on show. The type is checked too, because other kinds of rows use the same cells.
      if (cell && cell->isVisible() && cell->getCacheInfo().type == ChatInfo::kPlayerMessage &&
          cell->getCacheInfo().message == text) {
        cells.push_back(cell);
      }
    }
    return cells;
  }
  void expectOwnRow(HallChatList* list, const std::string& text) {
    // The echo has to come back from the server before there is a row. An assertion that fails
    // here ends only this helper, not the test that called it.
    ASSERT_TRUE(harness_.pump([&] { return !rowsShowing(list, text).empty(); })) << "no row shows " << text;
    HallChatCell* row = rowsShowing(list, text).front();
    // A cell has a root for each side and fills one of them, so both are checked: the own side
    // shown and the other one hidden.
    EXPECT_TRUE(row->getSide(HallChatCell::Side_Own).root->isVisible()) << "the player's own line is on the right";
    EXPECT_FALSE(row->getSide(HallChatCell::Side_Others).root->isVisible());
  }

  HallHarness harness_;
  LoopbackGameServer club_;
  HallMainUI* main_ = nullptr;
};

TEST_F(HallChatWindowTest, TheWindowOpensOnTheFirstTabWhoseDotIsLit) {
  // Dot 100 belongs to the alliance tab and 101 to the private one. With both lit the alliance tab
  // wins, and with none the world tab opens.
  const struct {
    const char* name;
    std::vector<int> dots;
    int tab;
  } cases[] = {
      {"no dot: world", {}, HallChatMainUI::kWorldTab},
      {"private dot", {101}, HallChatMainUI::kPrivateTab},
      {"alliance and private dots", {100, 101}, HallChatMainUI::kClubTab},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RedPointInfo* dots = RedPointInfo::instance(true);
    // Dots are closed before each case, as one left lit by the case before could decide the tab.
    for (int type : {100, 101}) dots->closeRedPoint(type);
    for (int type : c.dots) dots->openRedPoint(type);
    HallChatMainUI* chat = openChat();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getViewID(), HallChatMainUI::kViewId);
    EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), c.tab);
    // The tab is picked when the window opens, so each case needs a window of its own.
    chat->popSelfFromViewStack();
    harness_.step(0.5);
  }
}

TEST_F(HallChatWindowTest, AWorldLineGoesOutAsTypedWithOneDailyReportAndItsEchoIsTheOwnRow) {
  HallChatMainUI* chat = openChat();
  ASSERT_NE(chat, nullptr);
  auto* world = dynamic_cast<HallChatWordUI*>(chat->getTabView()->getPage(HallChatMainUI::kWorldTab));
  ASSERT_NE(world, nullptr) << "tab " << chat->getTabView()->getCurrTabSeleteId();
  // Room 0 is the room the player starts in, and its label reads as room number 0.
  EXPECT_EQ(world->getCurrentRoom(), 0);
  EXPECT_EQ(find<engine::Label>(world, "m_pRoomName")->getString(), "0号房间");

  typeWithEmoticonAndSend(world->getInput(), "hi");
  ASSERT_TRUE(harness_.pump([&] { return !harness_.hallServer().requestsWithId(ChatWorldListener::kSendLine).empty(); }));
  EXPECT_EQ(harness_.hallServer().requestsWithId(ChatWorldListener::kSendLine)[0],
            LoopbackGameServer::message(ChatWorldListener::kSendLine, "hi#img=100#"))
      << "the typed bytes, no terminating zero";
  expectOwnRow(world->getChatList(), "hi#img=100#");
  ASSERT_TRUE(harness_.settleHttp());
  // SetUp() put the report's time ten seconds into the past, so the first line sent is the one
  // that triggers it.
  EXPECT_EQ(harness_.callsOf(ChatWorldListener::kDailyChatRequest).size(), 1u);
  EXPECT_TRUE(world->getInput()->getEditBox()->getText().empty());

  // A second line after the cool-down, in the same day window: no report.
  harness_.step(11.0);
  ASSERT_TRUE(testsupport::typeInto(world->getInput()->getEditBox(), "again"));
  ASSERT_TRUE(tap(world->getInput()->getSendButton()));
  // Waits for the second request in all, since the first one stays in the record.
  ASSERT_TRUE(harness_.pump([&] { return harness_.hallServer().requestsWithId(ChatWorldListener::kSendLine).size() == 2; }));
  expectOwnRow(world->getChatList(), "again");
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_EQ(harness_.callsOf(ChatWorldListener::kDailyChatRequest).size(), 1u);
}

TEST_F(HallChatWindowTest, AnAllianceLineGoesOutOnTheAllianceSocketAndItsEchoIsTheOwnRow) {
  // The link is logged in before the tab opens, so the line has a connection to go out on.
  clubLoggedIn();
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);
  typeWithEmoticonAndSend(team->getInput(), "hey");
  ASSERT_TRUE(harness_.pump([&] { return !club_.requestsWithId(HallChatTeamUI::kSendLine).empty(); }));
  EXPECT_EQ(club_.requestsWithId(HallChatTeamUI::kSendLine)[0],
            LoopbackGameServer::message(HallChatTeamUI::kSendLine, "hey#img=100#"));
  expectOwnRow(team->getChatList(), "hey#img=100#");
  EXPECT_TRUE(harness_.hallServer().requestsWithId(ChatWorldListener::kSendLine).empty()) << "nothing on the hall socket";
}

TEST_F(HallChatWindowTest, TheAllianceTabShowsTheNewest50MarksThemSeenAndClosesItsDot) {
  clubLoggedIn();
  for (int i = 0; i < 60; ++i) {
    club_.push(LoopbackGameServer::clubLine("Ann", 9, 2, 2, 1000 + 2 * i, "line " + std::to_string(i)));
  }
  ChatClubListener* listener = ChatClubListener::instance(true);
  ASSERT_TRUE(harness_.pump([&] { return listener->getChatInfo().size() == ChatClubListener::kMaxChatLines; }));
  for (int i = 0; i < 5; ++i) {
    // Five exchange requests, trades 70 to 74, get the odd times 1101 to 1109. They fall between
    // the lines, so merging by time must mix the two kinds. Their end time lies far ahead of the
    // hall's clock.
    const std::string trade = std::to_string(70 + i);
    listener->insertDiffChatInfo(ChatClubListener::DiffInfoType_Exchange, trade,
                                 R"({"Type":5,"Data":{"TradeId":)" + trade +
                                     R"(,"EndTime":2000000000,"AppItemId":1,"AccItemId":2,"Name":"Bo","PlayerId":"9"}})",
                                 1101 + 2 * i);
  }
  // The lines came in with no window open, which is what leaves the dot lit.
  ASSERT_GT(RedPointInfo::instance(true)->getInfo(ChatClubListener::kClubChatPoint), 0);
  HallChatMainUI* chat = openChat();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), HallChatMainUI::kClubTab) << "the lit dot picks the tab";
  auto* team = dynamic_cast<HallChatTeamUI*>(chat->getTabView()->getPage(HallChatMainUI::kClubTab));
  ASSERT_NE(team, nullptr);
  int messages = 0;
  int exchanges = 0;
  for (const ChatInfo& line : team->getChatList()->getStoredLines()) {
    messages += line.type == ChatInfo::kPlayerMessage;
    exchanges += line.type == ChatInfo::kExchangeRequest;
  }
  EXPECT_EQ(messages + exchanges, 50) << "the newest 50 of 55 merged by time";
  EXPECT_EQ(exchanges, 5);
  // The seen mark is the time of the newest line, 1118. The newest request is older, at 1109.
  EXPECT_EQ(HallChatTeamUI::getSelectLastTime(), 1000 + 2 * 59);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(ChatClubListener::kClubChatPoint), 0);
  EXPECT_EQ(find<engine::Label>(team, "m_exchangeNum")->getString(), "5");
  // The seen mark is on disk: a fresh store reads it back.
  engine::SettingsStore::destroyInstance();
  EXPECT_EQ(HallChatTeamUI::getSelectLastTime(), 1000 + 2 * 59);
}

TEST_F(HallChatWindowTest, TheExchangeCoolDownShowsWhileItRunsAndTheDailyCountResetsOnce) {
  constexpr int32_t kNow = 1767225600;
  SettingInfo* settings = SettingInfo::instance(true);
  settings->setServerTime(kNow);
  PlayerInfo* player = PlayerInfo::instance(true);
  // Two separate times are set up: the cool-down ends 65 seconds from now, while the daily limit
  // has already been reached. The first tick should therefore show the cool-down and also reset
  // the count from 0 to the maximum of 5.
  player->setClubExchangeTime(kNow + 65);
  player->setClubExchangeCountLimitTime(kNow);
  player->setClubExchangeMaxCount(5);
  player->setClubExchangeCount(0);
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);
  // A little over one second, so that the tab's once-a-second update has run.
  harness_.step(1.05);
  auto* coolDown = find<engine::Label>(team, "m_changeTime");
  EXPECT_TRUE(coolDown->isVisible());
  // The server's clock runs on from the time it was given: the label shows
  // what was left at the last tick, this second or the one before.
  const int32_t left = kNow + 65 - static_cast<int32_t>(settings->getServerTime());
  // Guards the test itself: if the run has been so slow that five seconds or more are gone, the
  // checks below would mean little.
  ASSERT_GT(left, 60);
  // Builds the expected text with the game's own language key and time format, so the test does
  // not depend on the wording.
  const auto shownFor = [](int32_t seconds) {
    return LanguageManager::instance(true)->getLanguage("BattleUnionExChangeUI_tickTime",
                                                        {TimeUtils::Util_getTimeToDayHourMinSec(seconds)});
  };
  EXPECT_TRUE(coolDown->getString() == shownFor(left) || coolDown->getString() == shownFor(left + 1))
      << coolDown->getString();
  EXPECT_EQ(player->getClubExchangeCount(), 5) << "the day's count is back to its most";
  // The limit moves on by one day, 86400 seconds. That is why the next tick leaves the count
  // alone.
  EXPECT_EQ(player->getClubExchangeCountLimitTime(), kNow + 86400);
  // A value other than the maximum, so a second reset would show as 5 instead of 2.
  player->setClubExchangeCount(2);
  harness_.step(1.0);
  EXPECT_EQ(player->getClubExchangeCount(), 2) << "once a day";

  ASSERT_TRUE(tap(find(team, "m_changBtn")));
  // During the cool-down the button answers with an error toast and must not open the exchange
  // panel.
  EXPECT_EQ(testsupport::toastTexts().back(), "E:" + LanguageManager::instance(true)->getLanguage("BattleUnionExChangeUI_cd"));
  EXPECT_EQ(harness_.top<BattleUnionExChangeUI>(), nullptr);

  // The end was set to kNow + 65, so this is one second past it. The label changes with the next
  // tick, hence the step below.
  settings->setServerTime(kNow + 66);
  harness_.step(1.0);
  EXPECT_FALSE(coolDown->isVisible()) << "the second the end has passed";
  ASSERT_TRUE(tap(find(team, "m_changBtn")));
  EXPECT_NE(harness_.top<BattleUnionExChangeUI>(), nullptr);
}

TEST_F(HallChatWindowTest, TenFailedAllianceConnectionsShowOneReconnectBoxWhoseRetryStartsTheSocket) {
  // The tab is opened before the link fails, because it is the tab that answers the announcement
  // with the box.
  HallChatTeamUI* team = openClubTab();
  ASSERT_NE(team, nullptr);
  // Set before init(), so that not even the first attempt gets through.
  club_.setRefusing(true);
  ChatClubListener::instance(true)->init();
  harness_.step(0.12);
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; })) << "no reconnect box";
  // The announcement again while the box is up: still one box.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ChatClubListener::kSocketFailedEvent);
  int boxes = 0;
  // Walks through all open panels, because top() would show one box even if a second lay under it.
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    boxes += dynamic_cast<CommonMessageBoxUI*>(panel->getBaseView()) != nullptr;
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(team->isReconnectBoxShown());

  // The server accepts again before the button is pressed, so the retry has something to connect
  // to. Only connections made after the count below prove the retry.
  club_.setRefusing(false);
  const int before = club_.connectionsAccepted();
  // The box's cancel button is the one that carries the reconnect action.
  ASSERT_TRUE(tap(harness_.top<CommonMessageBoxUI>()->getCancelButton())) << "the reconnect button";
  ASSERT_TRUE(harness_.pump([&] { return club_.connectionsAccepted() > before; })) << "the socket started again";
  // The flag has to fall with the box, as it is what marks a box as being up.
  EXPECT_FALSE(team->isReconnectBoxShown());
}

TEST_F(HallChatWindowTest, TheRoomPageShowsTheOneRoomAndATapOnItOnlyReturnsToTheChatPage) {
  HallChatMainUI* chat = openChat();
  ASSERT_NE(chat, nullptr);
  auto* world = dynamic_cast<HallChatWordUI*>(chat->getTabView()->getPage(HallChatMainUI::kWorldTab));
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(tap(find(world, "m_pRoomBtn")));
  harness_.step(0.1);
  EXPECT_TRUE(world->isRoomPageShown());
  ASSERT_EQ(ChatWorldListener::instance(true)->getRoomInfoVec().size(), 1u) << "the hall keeps room 0";
  std::vector<HallChatRoomCell*> cells;
  for (engine::Node* node : testsupport::findAllTagged(world->getRoomList(), HallChatRoomList::kCellTag)) {
    if (auto* cell = dynamic_cast<HallChatRoomCell*>(node); cell && testsupport::isShown(cell)) cells.push_back(cell);
  }
  ASSERT_EQ(cells.size(), 1u) << "one row";
  HallChatRoomCell* row = cells.front();
  // Each row has two slots for rooms. With only one room the left slot is filled and the right one
  // is hidden.
  EXPECT_TRUE(row->getSlot(0).root->isVisible());
  EXPECT_FALSE(row->getSlot(1).root->isVisible()) << "no second room";
  EXPECT_EQ(row->getSlot(0).name->getString(), "0号房间");
  // The player is in room 0, so its slot gets the background of the current room and not the one
  // for other rooms.
  EXPECT_EQ(row->getSlot(0).background->getSourceName(), HallChatRoomCell::kCurrentBackground);
  EXPECT_EQ(find<engine::Label>(world, "m_pSNowLabel")->getString(), "当前房间");

  // The hidden right slot takes no tap; the current room only returns.
  ASSERT_TRUE(tap(row->getSlot(1).root));
  harness_.step(0.1);
  // Checked before the left slot is tapped, since that tap closes the page and would hide a wrong
  // reaction to this one.
  EXPECT_TRUE(world->isRoomPageShown());
  ASSERT_TRUE(tap(row->getSlot(0).root));
  harness_.step(0.1);
  // The tap on the current room closes the page without changing the room.
  EXPECT_FALSE(world->isRoomPageShown());
  EXPECT_EQ(world->getCurrentRoom(), 0);

  // A hall-socket login while the room page shows returns to the chat page.
  ASSERT_TRUE(tap(find(world, "m_pRoomBtn")));
  harness_.step(0.1);
  ASSERT_TRUE(world->isRoomPageShown());
  // The event is handled during the dispatch itself, so the page is checked without a step in
  // between.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameController::kHallConnectedEvent);
  EXPECT_FALSE(world->isRoomPageShown());
  EXPECT_EQ(world->getCurrentRoom(), 0);
}

TEST_F(HallChatWindowTest, ANewChatFromAnyScreenRecordsThePartnerAndOpensThePrivateTabOnIt) {
  constexpr int64_t kPartner = 7000000009LL;
  // Called from the hall with no chat window open, so it has to record the partner, open the
  // window and pick the tab.
  HallChatPlayerUI::goToNewChat(kPartner, 4);
  harness_.step(0.5);
  auto* chat = harness_.top<HallChatMainUI>();
  ASSERT_NE(chat, nullptr) << "the hall's tab 4 opened the chat window";
  EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), HallChatMainUI::kPrivateTab);
  auto* privates = dynamic_cast<HallChatPlayerUI*>(chat->getTabView()->getPage(HallChatMainUI::kPrivateTab));
  ASSERT_NE(privates, nullptr);
  ASSERT_NE(privates->getFriendList(), nullptr);
  EXPECT_EQ(privates->getFriendList()->getLastPlayerId(), kPartner);
  bool recorded = false;
  for (const auto& partner : FriendChatInfo::instance(true)->getChatedPlayerIds()) {
    // All three must hold for the same entry. noMessage is set because the conversation was opened
    // without a line.
    recorded = recorded || (partner.playerId == kPartner && partner.playerSId == 4 && partner.noMessage);
  }
  EXPECT_TRUE(recorded) << "the partner is in the chat store";

  // From the open chat window: the same window, on the private tab.
  ASSERT_TRUE(tap(chat->getTabButton(HallChatMainUI::kWorldTab)));
  // A second partner, 7000000010, so that the selection has to change and cannot just be left over
  // from the first call.
  HallChatPlayerUI::goToNewChat(kPartner + 1, 4);
  harness_.step(0.5);
  // Compares the pointers: a new window on top of the old one would also be a chat window, but not
  // this one. It also means the page held in privates still belongs to the open window.
  EXPECT_EQ(harness_.top<HallChatMainUI>(), chat);
  EXPECT_EQ(chat->getTabView()->getCurrTabSeleteId(), HallChatMainUI::kPrivateTab);
  EXPECT_EQ(privates->getFriendList()->getLastPlayerId(), kPartner + 1);
}

}  // namespace
