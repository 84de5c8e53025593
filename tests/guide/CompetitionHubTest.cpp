// The competition hub in a real hall with the whole installation, the
// loopback game server and a connected match link: the season reply's panel,
// invitation tab and competition-room request; the seats of the room push,
// of players joining and leaving, and the start button that follows the
// leader and the seat count; matching started and cancelled; frames shorter
// than their layouts; leaving; and the contact form, whose values never
// reach the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/GameController.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/EditBox.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/HallHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::find;
using testsupport::tap;
using testsupport::typeInto;
using matchtest::clearToasts;
using matchtest::deliver;

// The own id has to be the harness's player id: the tests compare it with the leader id to tell
// whether the start button should be visible.
constexpr int64_t kSelf = HallHarness::kPlayerId;
constexpr int64_t kMate = 7000000002LL;
constexpr int64_t kThird = 7000000003LL;
constexpr int64_t kFourth = 7000000004LL;

// Expected texts are looked up by key at run time, so the checks follow the installed language
// table instead of fixed wording.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

// One seat record in its wire form. The join frames carry these bytes as they are, and seat()
// parses the same bytes, so both ways into the hub start from one encoding.
std::string seatBytes(int64_t id, const std::string& name) {
  LoopbackGameServer::Seat record;
  record.playerId = id;
  record.name = name;
  record.team = 1;
  record.sex = 1;
  return LoopbackGameServer::seat(record);
}
// Builds the record through the real reader instead of filling fields by hand. The reader gets a
// bare pointer without a length, so the bytes must be a complete record and must stay alive until
// it returns.
MatchRoomPlayer seat(int64_t id, const std::string& name) {
  const std::string bytes = seatBytes(id, name);
  return MatchRoomPlayer::read(reinterpret_cast<const uint8_t*>(bytes.data()));
}

// A season reply of season state `season` for a player of state `mine` ("BS" `pending`).
std::string seasonData(int season, int mine, int pending = 0) {
  // There are two states under the same key "S": the outer one is the season's, the one inside
  // "MY" is the player's. seasonData(2, 0) thus gives {"S":2,...,"MY":{"S":0,...}}, a running
  // season the player is out of.
  return R"({"S":)" + std::to_string(season) + R"(,"ZONE":{"N":4,"M":9,"ZID":2},"MY":{"S":)" + std::to_string(mine) +
         R"(,"BN":2,"ROUND":3,"WN":1,"TOP":1,"BS":)" + std::to_string(pending) + R"(,"Rank":1}})";
}

// Opens the hub in a hall with both server links up and records the two events the hub raises
// while matching. Tests reach it either through open(), which plays a season reply, or through
// openRoom(), which also seats players.
class CompetitionHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    ASSERT_NE(harness_.openHall(), nullptr);
    // A failed assertion in SetUp skips the test body but not TearDown, so the listener pointers
    // below start as null.
    ASSERT_TRUE(harness_.connectMatchLink());
    floatListener_ = events().addCustomEventListener(GameController::kShowMatchingFloatEvent, [this](engine::CustomEvent* e) {
      // The text is copied into a string during the dispatch, so the later checks do not depend on
      // how long the event's data lives.
      floats_.push_back(static_cast<const char*>(e->getUserData()));
    });
    // Each record becomes one string, such as "85:off" for view 85 disabled, so a test can compare
    // the whole sequence, order and repeats included, with one expectation.
    enabledListener_ = events().addCustomEventListener(HallBattleInvitationCell::kButtonEnabledEvent,
                                                       [this](engine::CustomEvent* e) {
      const auto* record = static_cast<const HallBattleInvitationCell::ButtonEnabled*>(e->getUserData());
      enabled_.push_back(std::to_string(record->viewId) + (record->enabled ? ":on" : ":off"));
    });
  }
  void TearDown() override {
    // Both callbacks capture this fixture, so they must be gone before it is destroyed. Removing
    // them before the hall is left also keeps events raised on the way out from reaching them.
    events().removeEventListener(floatListener_);
    events().removeEventListener(enabledListener_);
    leaveHall(harness_);
  }
  static engine::EventDispatcher& events() { return *engine::Director::getInstance()->getEventDispatcher(); }
  LoopbackGameServer& hall() { return harness_.hallServer(); }
  LoopbackGameServer& match() { return harness_.matchServer(); }

  // The hub opened on the season reply `data`, as the battle tab opens it.
  CompetitionMatchUI* open(const std::string& data, bool requestSocket = true) {
    // The reply is put in place before the hub is shown, so it is already there whenever the hub
    // asks for the season.
    harness_.reply(CompetitionMatchUI::kSeasonRequest, data);
    CompetitionMatchUI* hub = CompetitionMatchUI::showUI();
    // A fatal assertion cannot be used in a function that returns a value, hence the plain
    // expectation followed by a null return. Callers must check the pointer themselves.
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    // Set before the view is pushed and the reply handled, because this flag decides whether a
    // reply that allows a start also sends the competition-room request.
    hub->setReqSocket(requestSocket);
    hub->pushSelfToViewStack();
    // Time first passes for the opening, then the HTTP answer is waited for, and one more frame
    // lets its effects show. Checks made earlier could still see the hub without its data.
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
    return hub;
  }
  // The hub of a first-stage player whose room push seated `players` under `leader`.
  CompetitionMatchUI* openRoom(std::vector<MatchRoomPlayer> players, int64_t leader, bool matching = false) {
    CompetitionMatchUI* hub = open(seasonData(1, 1));
    // The room's contents are handed straight to the hub, not sent as a frame, so a test starts
    // from exactly these seats. Joins and departures afterwards go through deliver().
    if (hub) hub->setPlayerData(410, 55, players, leader, matching);
    return hub;
  }
  // The hall requests 10302 received so far: once more than `seen` have come
  // when `more` are due, else after a moment in which none should come.
  std::vector<std::string> roomRequests(size_t seen, bool more) {
    if (more) {
      // The result of the wait is not checked here. If the request never comes, the caller's
      // comparison of the list size fails instead.
      harness_.pump([&] { return hall().requestsWithId(MatchMessages::kTeamMatchAddress).size() > seen; });
    } else {
      // Absence can't be waited for as a condition, so this lets a fixed time pass in which a
      // wrongly sent request would arrive and be counted.
      harness_.pumpFor(std::chrono::milliseconds(400));
    }
    return hall().requestsWithId(MatchMessages::kTeamMatchAddress);
  }
  // An empty seat shows up as id 0, so the list also tells where the gaps are: {kSelf, 0, 0} is
  // one player in the first of three seats.
  static std::vector<int64_t> seatIds(const CompetitionMatchUI* hub) {
    std::vector<int64_t> ids;
    for (const MatchRoomPlayer& player : hub->getSeats()) ids.push_back(player.playerId);
    return ids;
  }
  static bool shown(CompetitionMatchUI* hub, const std::string& member) {
    return testsupport::isShown(find(hub, member));
  }

  HallHarness harness_;
  engine::EventListenerCustom* floatListener_ = nullptr;
  engine::EventListenerCustom* enabledListener_ = nullptr;
  // The text carried by each matching-float event, in order; the tests expect the leader's id in
  // decimal.
  std::vector<std::string> floats_;
  std::vector<std::string> enabled_;
};

// Every case opens a fresh hub and checks three separate outcomes. The tab and the room request do
// not always go together: when the match login opened the hub, the tab is selected but no request
// is sent.
TEST_F(CompetitionHubTest, TheSeasonReplyPicksThePanelTheInvitationTabAndTheCompetitionRoom) {
  struct Case {
    const char* name;
    std::string data;
    bool requestSocket;
    const char* panel;
    std::string roomRequest;  // the 10302 bytes, empty for none
    // Judged by whether new "11301" calls were made, not by looking at the tab itself.
    bool tabSelected;
  };
  // The length is given explicitly because the bytes contain zeros. Without it the string would
  // end at the first zero, after two bytes instead of six.
  const std::string first("\x3E\x28\x00\x00\x9A\x01", 6);
  const std::string second("\x3E\x28\x00\x00\xA4\x01", 6);
  // The third case differs from the first just in its pending battle, and that alone suppresses
  // both the request and the tab while the player panel stays. In the last case the reply has no
  // "MY" at all and is treated like a player who is out.
  const std::vector<Case> cases = {
      {"first stage may start", seasonData(1, 1), true, "m_playerNode", first, true},
      {"second stage may start", seasonData(2, 2), true, "m_playerNode", second, true},
      {"a battle still pending", seasonData(1, 1, 1), true, "m_playerNode", "", false},
      {"opened by the match login", seasonData(1, 1), false, "m_playerNode", "", true},
      {"asked for contact details", seasonData(1, 3), true, "m_playerSubmitNode", "", false},
      {"out of the running", seasonData(2, 0), true, "m_contestResultNode", "", false},
      {"season over", seasonData(3, 0), true, "m_contestOverNode", "", false},
      {"no own state", R"({"S":1})", true, "m_contestResultNode", "", false},
  };
  const std::vector<std::string> panels = {"m_playerNode", "m_playerSubmitNode", "m_contestResultNode",
                                           "m_contestOverNode"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The servers live through the whole loop and keep what they received, so each case is
    // measured against the counts taken before it.
    const size_t before = hall().requestsWithId(MatchMessages::kTeamMatchAddress).size();
    const size_t tabsBefore = harness_.callsOf("11301").size();
    CompetitionMatchUI* hub = open(c.data, c.requestSocket);
    ASSERT_NE(hub, nullptr);
    // The case's panel must be visible and the other three hidden, so a panel left on beside the
    // right one fails too.
    for (const std::string& panel : panels) EXPECT_EQ(shown(hub, panel), panel == c.panel) << panel;
    const std::vector<std::string> sent = roomRequests(before, !c.roomRequest.empty());
    if (c.roomRequest.empty()) {
      EXPECT_EQ(sent.size(), before);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back(), c.roomRequest);
    }
    // Tests for any increase, since the number of calls one tab selection makes is not fixed here.
    EXPECT_EQ(harness_.callsOf("11301").size() > tabsBefore, c.tabSelected);
    // The next case needs its own hub, so the views are removed and a frame run before the loop
    // goes on.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    clearToasts();
  }
}

TEST_F(CompetitionHubTest, AReplyWithoutDataLeavesEveryPanelHidden) {
  CompetitionMatchUI* hub = nullptr;
  // open() always supplies data, so this test goes through the steps itself and sets the whole
  // body: a successful status with nothing beside it.
  harness_.replyBody(CompetitionMatchUI::kSeasonRequest, R"({"status":{"flag":0}})");
  hub = CompetitionMatchUI::showUI();
  ASSERT_NE(hub, nullptr);
  hub->pushSelfToViewStack();
  harness_.step(0.5);
  ASSERT_TRUE(harness_.settleHttp());
  for (const char* panel : {"m_playerNode", "m_playerSubmitNode", "m_contestResultNode", "m_contestOverNode"}) {
    EXPECT_FALSE(shown(hub, panel)) << panel;
  }
  // With no data the season state stays 0, a value that matches none of the seasons 1 to 3 used in
  // the other tests.
  EXPECT_EQ(hub->getSeasonState(), 0);
}

// Visibility and enabling are checked apart because they follow different rules: the leader id
// decides the first, the seat count the second. In the case "four" the button is enabled by its
// three seats, yet hidden because a mate leads.
TEST_F(CompetitionHubTest, TheRoomPushSeatsAtMostThreeAndShowsStartOnlyToTheLeader) {
  struct Case {
    const char* name;
    std::vector<MatchRoomPlayer> players;
    int64_t leader;
    std::vector<int64_t> seats;
    bool startShown;
    bool startEnabled;  // two seats are needed
  };
  // The case "four" also fixes the order: seats are filled as the push lists them, and the fourth
  // player is dropped, whoever leads.
  const std::vector<Case> cases = {
      {"nobody", {}, kSelf, {0, 0, 0}, false, false},
      {"the player alone", {seat(kSelf, "me")}, kSelf, {kSelf, 0, 0}, true, false},
      {"a mate alone", {seat(kMate, "mate")}, kMate, {kMate, 0, 0}, false, false},
      {"three", {seat(kSelf, "me"), seat(kMate, "mate"), seat(kThird, "third")}, kSelf, {kSelf, kMate, kThird}, true,
       true},
      {"four", {seat(kMate, "mate"), seat(kSelf, "me"), seat(kThird, "third"), seat(kFourth, "fourth")}, kMate,
       {kMate, kSelf, kThird}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompetitionMatchUI* hub = openRoom(c.players, c.leader);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(seatIds(hub), c.seats);
    EXPECT_EQ(hub->getRequiredPlayers(), 2);
    EXPECT_EQ(testsupport::isShown(hub->getStartButton()), c.startShown);
    EXPECT_EQ(hub->getStartButton()->isEnabled(), c.startEnabled);
    // The seat names shown are the seated players'.
    for (size_t i = 0; i < 3; ++i) {
      // The name label is found by its tag under the seat's node. The member name is put together
      // from the index, so seat 0 is m_pPlayerItem0.
      auto* name = dynamic_cast<engine::Label*>(find(hub, "m_pPlayerItem" + std::to_string(i))->getChildByTag(11));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(testsupport::isShown(name), c.seats[i] != 0);
      // The text of an empty seat is not compared; its label only has to be hidden.
      if (c.seats[i] != 0) {
        EXPECT_EQ(name->getString(), hub->getSeats()[i].name);
      }
    }
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

// One hub goes through the whole sequence, so each step starts from the seats the previous one
// left.
TEST_F(CompetitionHubTest, JoiningFillsTheFirstEmptySeatAndLeavingShiftsTheRestAndMayHandOverTheLead) {
  CompetitionMatchUI* hub = openRoom({seat(kMate, "mate")}, kMate);
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(testsupport::isShown(hub->getStartButton()));
  deliver(LoopbackGameServer::playerEntered(seatBytes(kSelf, "me")));
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kMate, kSelf, 0}));
  // Start is enabled exactly at the required count, but only the leader sees it.
  EXPECT_TRUE(hub->getStartButton()->isEnabled());
  deliver(LoopbackGameServer::playerEntered(seatBytes(kThird, "third")));
  // After the third player joined no seat is empty, so the fourth is ignored and pushes nobody
  // out.
  deliver(LoopbackGameServer::playerEntered(seatBytes(kFourth, "fourth")));
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kMate, kSelf, kThird}));
  // Someone who is not seated leaving changes nothing.
  deliver(LoopbackGameServer::playerLeft(kFourth, 0, false));
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kMate, kSelf, kThird}));
  // The leader leaves and hands the lead to the player.
  deliver(LoopbackGameServer::playerLeft(kMate, kSelf, false));
  // The mate held the first seat, so the other two move up: {mate, self, third} becomes {self,
  // third, 0}. The empty seat ends up last, where the next player to join would go.
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kSelf, kThird, 0}));
  EXPECT_EQ(hub->getLeaderId(), kSelf);
  EXPECT_TRUE(testsupport::isShown(hub->getStartButton()));
  // A new leader id of 0 means no handover, so the lead checked below is still the player's.
  deliver(LoopbackGameServer::playerLeft(kThird, 0, false));
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kSelf, 0, 0}));
  // One seat is left where two are required, so start is disabled again, though the player still
  // leads.
  EXPECT_FALSE(hub->getStartButton()->isEnabled());
  EXPECT_EQ(hub->getLeaderId(), kSelf);
}

// Each of the three frames would leave a visible mark if it were read: a third player seated, the
// mate gone and the lead moved, or matching begun. The checks at the end cover each of these.
TEST_F(CompetitionHubTest, FramesOneByteShortOfTheirLayoutsAreNotRead) {
  CompetitionMatchUI* hub = openRoom({seat(kSelf, "me"), seat(kMate, "mate")}, kSelf);
  ASSERT_NE(hub, nullptr);
  const std::string entered = LoopbackGameServer::playerEntered(seatBytes(kThird, "third"));
  const std::string left = LoopbackGameServer::playerLeft(kMate, kThird, false);
  const std::string started = LoopbackGameServer::teamMatchState(1, 30, 0);
  // The full sizes are pinned first, so that the cut frames are known to be exactly one byte
  // short, at 134, 20 and 15 bytes. If a layout grew, this would fail before the real check lost
  // its meaning.
  ASSERT_EQ(entered.size(), 135u);
  ASSERT_EQ(left.size(), 21u);
  ASSERT_EQ(started.size(), 16u);
  for (const std::string& frame : {entered, left, started}) deliver(frame.substr(0, frame.size() - 1));
  EXPECT_EQ(seatIds(hub), (std::vector<int64_t>{kSelf, kMate, 0}));
  EXPECT_EQ(hub->getLeaderId(), kSelf);
  EXPECT_FALSE(hub->isMatching());
  EXPECT_TRUE(floats_.empty());
}

// Follows one round: the tap sends the request, the server's state frame, not the tap, begins
// matching, and the cancel event ends it.
TEST_F(CompetitionHubTest, StartSendsTheRequestAndMatchingShowsTheFloatUntilTheCancelRestoresStart) {
  CompetitionMatchUI* hub = openRoom({seat(kSelf, "me"), seat(kMate, "mate")}, kSelf);
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(tap(hub->getStartButton()));
  // The request crosses a real loopback socket, so the test has to pump until the match server has
  // it.
  ASSERT_TRUE(harness_.pump([&] { return !match().requestsWithId(MatchMessages::kStartTeamMatch).empty(); }));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kStartTeamMatch).front().size(), 4u);
  // A status other than 1 starts nothing.
  deliver(LoopbackGameServer::teamMatchState(0, 30, 0));
  EXPECT_FALSE(hub->isMatching());
  deliver(LoopbackGameServer::teamMatchState(1, 30, 0));
  EXPECT_TRUE(hub->isMatching());
  // Two players are still seated, so it is the matching state that disables start here, not the
  // seat count.
  EXPECT_FALSE(hub->getStartButton()->isEnabled());
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), 8);
  EXPECT_EQ(floats_, (std::vector<std::string>{std::to_string(kSelf)}));
  // 85 is the hub's own view id. The invitation cells are told to switch off while matching runs.
  EXPECT_EQ(enabled_, (std::vector<std::string>{"85:off"}));
  events().dispatchCustomEvent(GameController::kRemoveMatchingCancelEvent);
  EXPECT_FALSE(hub->isMatching());
  EXPECT_TRUE(hub->getStartButton()->isEnabled());
  // Comparing the complete list shows that one round raises just one "off" and one "on".
  EXPECT_EQ(enabled_, (std::vector<std::string>{"85:off", "85:on"}));
}

TEST_F(CompetitionHubTest, ARoomPushAlreadyMatchingShowsTheMatchingState) {
  CompetitionMatchUI* hub = openRoom({seat(kMate, "mate"), seat(kSelf, "me")}, kMate, true);
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->isMatching());
  // The float carries the leader's id, here the mate's, although the player sits in the second
  // seat.
  EXPECT_EQ(floats_, (std::vector<std::string>{std::to_string(kMate)}));
}

// Covers what the back button does depending on company and matching: a team brings up a question
// first, a lone player leaves at once, and matching keeps the connection open.
TEST_F(CompetitionHubTest, LeavingAloneGoesBackAndClosesTheLinkButATeamAsksFirstAndMatchingKeepsTheLink) {
  struct Case {
    const char* name;
    std::vector<MatchRoomPlayer> players;
    bool matching;
    bool box;
    bool linkKept;
  };
  const std::vector<Case> cases = {
      {"alone", {seat(kSelf, "me")}, false, false, false},
      {"with a mate", {seat(kSelf, "me"), seat(kMate, "mate")}, false, true, false},
      // Last: the matching float window it opens holds the link.
      {"alone while matching", {seat(kSelf, "me")}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case that closed the link leaves the next one without a match server, so it is connected
    // again when needed.
    if (!g_SocketMatch.isRunning()) {
      ASSERT_TRUE(harness_.connectMatchLink());
    }
    CompetitionMatchUI* hub = openRoom(c.players, kSelf, c.matching);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(tap(find(hub, "m_rtnButton")));
    harness_.frame();
    if (c.box) {
      auto* box = harness_.top<CommonMessageBoxUI>();
      ASSERT_NE(box, nullptr);
      EXPECT_NE(harness_.describe().find(LanguageManager::instance(true)->getLanguage("MatchUI_exitTip", {text("RoomType40")})),
                std::string::npos);
      // While the question is open nothing has happened yet: the hub is still there and the link
      // still runs. Both are given up after the confirming tap.
      EXPECT_NE(PopUpViewManager::instance(true)->getViewById(85), nullptr);
      EXPECT_TRUE(g_SocketMatch.isRunning());
      ASSERT_TRUE(tap(find(box, "m_okBtn")));
      harness_.frame();
    }
    EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(85), nullptr);
    EXPECT_EQ(g_SocketMatch.isRunning(), c.linkKept);
    // Returns to the hall's main view so that the next case does not start on top of this one's
    // screens.
    GameController::goBackToHallMainUI();
    harness_.step(0.5);
  }
}

TEST_F(CompetitionHubTest, TheContactFormNeedsOneValueSendsAllThreeInOrderAndLogsNone) {
  // Created before the hub opens, so the capture spans the opening, the typing and the sending.
  testsupport::LogCapture log;
  CompetitionMatchUI* hub = open(R"({"S":1,"MY":{"S":3,"ROUND":2},"Contact":{"QQ":"","WeChat":"","Phone":""}})");
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(shown(hub, "m_playerSubmitNode"));
  ControlButtonBase* submit = find<ControlButtonBase>(hub, "m_submitBtn");
  // With all three boxes empty the tap must end in an error toast and no request.
  ASSERT_TRUE(tap(submit));
  harness_.settleHttp();
  EXPECT_TRUE(harness_.callsOf(CompetitionMatchUI::kContactRequest).empty());
  EXPECT_EQ(testsupport::toastTexts().front(), "E:" + text("please_input_contact"));
  // Cleared so that front() at the end finds the success toast and not this earlier error.
  clearToasts();
  // The boxes keep their limits: 30 characters, 11 digits.
  ASSERT_TRUE(typeInto(hub->getContactBox(0), "wechat-secret-" + std::string(40, 'w')));
  ASSERT_TRUE(typeInto(hub->getContactBox(2), "138001380001234"));
  EXPECT_EQ(hub->getContactBox(0)->getText().size(), 30u);
  harness_.reply(CompetitionMatchUI::kContactRequest, "{}");
  ASSERT_TRUE(tap(submit));
  ASSERT_TRUE(harness_.settleHttp());
  const auto calls = harness_.callsOf(CompetitionMatchUI::kContactRequest);
  ASSERT_EQ(calls.size(), 1u);
  // The order is fixed as WeChat, QQ, Phone, and a box left empty is still sent, as an empty
  // string.
  EXPECT_EQ(calls.front().param, R"({"WeChat":"wechat-secret-wwwwwwwwwwwwwwww","QQ":"","Phone":"13800138000"})");
  EXPECT_EQ(testsupport::toastTexts().front(), "N:" + text("CompetitionMatchUI_sumbitContactSuccess"));
  EXPECT_FALSE(log.contains("wechat-secret"));
  EXPECT_FALSE(log.contains("13800138000"));
}

TEST_F(CompetitionHubTest, ADoublePressOnSubmitSendsTheContactsOnce) {
  CompetitionMatchUI* hub = open(R"({"S":1,"MY":{"S":3,"ROUND":2},"Contact":{"QQ":"12345","WeChat":"","Phone":""}})");
  ASSERT_NE(hub, nullptr);
  ControlButtonBase* submit = find<ControlButtonBase>(hub, "m_submitBtn");
  harness_.reply(CompetitionMatchUI::kContactRequest, "{}");
  ASSERT_TRUE(tap(submit));
  // The second tap comes before the answer has been processed, so it falls while the first request
  // is still open and must be ignored.
  ASSERT_TRUE(tap(submit));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.frame();
  EXPECT_EQ(harness_.callsOf(CompetitionMatchUI::kContactRequest).size(), 1u);
  // Once answered, the form may be sent again.
  ASSERT_TRUE(tap(submit));
  ASSERT_TRUE(harness_.settleHttp());
  EXPECT_EQ(harness_.callsOf(CompetitionMatchUI::kContactRequest).size(), 2u);
}

// The reply lists QQ first, while the boxes run WeChat, QQ, Phone, so three different values show
// that each is placed by key and not by position.
TEST_F(CompetitionHubTest, TheContactFormIsPrefilledFromTheReply) {
  CompetitionMatchUI* hub = open(R"({"S":2,"MY":{"S":4},"Contact":{"QQ":"12345","WeChat":"wx","Phone":"139"}})");
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->getContactBox(0)->getText(), "wx");
  EXPECT_EQ(hub->getContactBox(1)->getText(), "12345");
  EXPECT_EQ(hub->getContactBox(2)->getText(), "139");
}

// The own placing depends on "TOP" first: with 4 the rank is used, with its own text for 2 and a
// numbered one for 5. With 3 the stage text is shown and the rank of 1 is ignored.
TEST_F(CompetitionHubTest, TheSeasonOverPanelShowsTheFinalistsAndTheOwnPlacing) {
  struct Case {
    const char* name;
    int top;
    int rank;
    std::string placing;
  };
  const std::vector<Case> cases = {
      {"runner-up", 4, 2, text("CompetitionRaceCourseUI_ranking2")},
      {"fifth", 4, 5, LanguageManager::instance(true)->getLanguage("CompetitionRaceCourseUI_ranking", {"5"})},
      {"out in stage 3", 3, 1, text("CompetitionMatchUI_contestStage3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompetitionMatchUI* hub = open(R"({"S":3,"MY":{"S":0,"TOP":)" + std::to_string(c.top) + R"(,"Rank":)" +
                                   std::to_string(c.rank) +
                                   R"(},"RK":{"First":[{"NN":"a"},{"NN":"b"},{},{"NN":"d"},{"NN":"e"}],"Second":[{"NN":"x"}]}})");
    ASSERT_NE(hub, nullptr);
    const std::string none = text("playercard_card_title_null");
    // Three names come from each list. "First" gives a, b and an empty name for the entry without
    // "NN", and its d and e are dropped; "Second" gives x, and its two missing entries show the
    // placeholder text.
    EXPECT_EQ(hub->getFinalistNames(), (std::vector<std::string>{"a", "b", "", "x", none, none}));
    EXPECT_EQ(find<engine::Label>(hub, "m_myContestResult")->getString(), c.placing);
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

}  // namespace
