// The team lobby of ranked matching in a real hall against the loopback
// match and game servers: the seats from the room push and the pushes of
// players coming and going, the leader's start under "RankStartPlayerNum",
// the matching state handed to the float window, the server's confirmed
// cancel, leaving, the invitation list's team cells and the rules and
// rewards it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/label/Label.h"
#include "foundation/CFGPublic.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "support/ScenarioTables.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RankAwardUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/RulesOfRankUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;
using matchtest::deliver;
using matchtest::returnButton;

constexpr int64_t kSelf = HallHarness::kPlayerId;
// The value 12 is also the room state of a matching team in teamRoom(); the two have nothing to do
// with each other.
constexpr int64_t kMate = 12;


// Returns the encoded seat, ready either for a room push or for the push of a single player
// entering. All seats are in team 1, and the rank matters mainly for the own seat, whose value the
// lobby stores.
std::string seat(int64_t id, const std::string& name, int32_t rank = 2003) {
  LoopbackGameServer::Seat record;
  record.playerId = id;
  record.name = name;
  record.militaryRank = rank;
  record.team = 1;
  return LoopbackGameServer::seat(record);
}

// The room push of a formed (4) or matching (12) team.
std::string teamRoom(int64_t leader, const std::vector<std::string>& seats, int16_t state = 4) {
  // The owner id is passed separately from the seats, so a test can make either player the leader
  // and see the lobby as a leader or as a plain member.
  LoopbackGameServer::RoomHeader header;
  header.roomId = 31;
  header.roomType = 301;
  header.teamState = state;
  header.ownerId = leader;
  header.waited = 0;
  header.estimate = 20;
  return LoopbackGameServer::roomState(header, seats);
}

// Fixture for the team lobby. Room pushes are delivered directly, while start and cancel travel to
// the match server and get the answers a test has registered there. Two listeners write the
// lobby's events into journal_, so their order can be checked as well as their presence.
class TeamMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    CFGPublic row;
    row.name = TeamMatchUI::kStartPlayerNumKey;
    row.value = "2";
    // The table holds this single row, so the least team size of 2 comes from the test and not
    // from installed data. The value is text, as the table stores it.
    CFGPublic::array = {row};
    CFGPublic::loaded = true;
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    // The lobby asks for the ranks when it opens, so the reply has to be in place before lobby()
    // is called. The higher of the two values, 3002, is what the reward link later works with.
    harness_.reply(TeamMatchUI::kRankRequest, R"({"PP":2001,"TPP":3002})");
    ASSERT_TRUE(harness_.connectMatchLink());
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The listener captures the fixture, so it must be removed before the fixture ends. The event
    // may carry no text, and the entry is then just "float ".
    floatShown_ = events->addCustomEventListener(GameController::kShowMatchingFloatEvent, [this](engine::CustomEvent* e) {
      journal_.push_back(std::string("float ") + (e->getUserData() ? static_cast<const char*>(e->getUserData()) : ""));
    });
    buttons_ = events->addCustomEventListener(HallBattleInvitationCell::kButtonEnabledEvent, [this](engine::CustomEvent* e) {
      const auto* data = static_cast<const HallBattleInvitationCell::ButtonEnabled*>(e->getUserData());
      journal_.push_back("buttons " + std::to_string(data->viewId) + (data->enabled ? " on" : " off"));
    });
  }
  // The listeners go before the hall is left, so that events sent while the screens close do not
  // reach the journal.
  void TearDown() override {
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->removeEventListener(floatShown_);
    events->removeEventListener(buttons_);
    leaveHall(harness_);
  }
  LoopbackGameServer& match() { return harness_.matchServer(); }

  // The half second lets the screen finish opening, then the rank reply is awaited, and one more
  // frame lets its result show. The result is null if another view is on top.
  TeamMatchUI* lobby(int64_t leader, const std::vector<std::string>& seats, int16_t state = 4) {
    deliver(teamRoom(leader, seats, state));
    harness_.step(0.5);
    harness_.settleHttp();
    harness_.frame();
    return harness_.top<TeamMatchUI>();
  }
  size_t sent(int32_t id) {
    harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
    return match().requestsWithId(id).size();
  }
  // Looked up by tag on each call, and null while no window is shown. A cancel removes the window,
  // so fetch it again after the next start instead of keeping the old pointer.
  engine::Node* floatWindow() const { return hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag); }

  // Declared before the harness, so the table holder is destroyed after it.
  testsupport::HeldTable<CFGPublic> publics_;
  HallHarness harness_;
  HallScene* hall_ = nullptr;
  engine::EventListenerCustom* floatShown_ = nullptr;
  engine::EventListenerCustom* buttons_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(TeamMatchTest, TheLeadersStartWaitsForTheLeastTeamAndOthersNeverSeeIt) {
  TeamMatchUI* team = lobby(kSelf, {seat(kSelf, "me", 2003)});
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->getStartPlayerNum(), 2);
  EXPECT_EQ(team->getIntroduction()->getString(),
            LanguageManager::instance(true)->getLanguage("MatchUI_matchIntroduction", "2"));
  EXPECT_TRUE(testsupport::isShown(team->getStartButton()));
  // One seated player is below the 2 from the table, so the leader sees the button but cannot
  // press it. The mate's arrival below makes 2 and enables it.
  EXPECT_FALSE(team->getStartButton()->isEnabled()) << "alone is fewer than 2";
  EXPECT_EQ(PlayerInfo::instance(true)->getMilitaryRank(), 2003) << "the own seat's rank is stored";
  EXPECT_EQ(team->getExploits()->getString(), LanguageManager::instance(true)->getLanguage("MatchUI_militaryExploits", "2003"));
  EXPECT_EQ(team->getInvitationList()->getMemberCount(), 1);
  EXPECT_EQ(team->getInvitationList()->getPeopleLimit(), 3);
  EXPECT_TRUE(testsupport::isShown(team->getAwardLink())) << "11306 gave a highest rank";
  // The reply gave 2001 and 3002, and the larger one counts.
  EXPECT_EQ(team->getMaxRankValue(), 3002);

  deliver(LoopbackGameServer::playerEntered(seat(kMate, "mate")));
  EXPECT_TRUE(team->getStartButton()->isEnabled());
  EXPECT_EQ(team->getInvitationList()->getMemberCount(), 2);
  // Seat nodes count from 0: the own player has seat 0, the mate seat 1, and seat 2 is still free
  // and shows its mark instead of a name.
  EXPECT_TRUE(testsupport::isShown(team->getSeatNode(1)->getChildByTag(TeamMatchUI::kNameTag)));
  EXPECT_FALSE(testsupport::isShown(team->getSeatNode(2)->getChildByTag(TeamMatchUI::kNameTag)));
  EXPECT_TRUE(testsupport::isShown(team->getSeatNode(2)->getChildByTag(TeamMatchUI::kFreeMarkTag)));

  // The leader leaves; the mate becomes leader on his screen, not on ours.
  deliver(LoopbackGameServer::playerLeft(kSelf, kMate, false));
  // The remaining player moves up to index 0 instead of leaving a gap.
  EXPECT_EQ(team->getSeats()[0].playerId, kMate);
  EXPECT_EQ(team->getInvitationList()->getMemberCount(), 1);
  EXPECT_FALSE(testsupport::isShown(team->getStartButton())) << "start is the leader's alone";

  // A member's lobby shows no start.
  team->popSelfFromViewStack(PopUpAnimate_None);
  harness_.frame();
  TeamMatchUI* member = lobby(kMate, {seat(kMate, "mate"), seat(kSelf, "me")});
  ASSERT_NE(member, nullptr);
  // Two players are seated, enough for a start, so the button is hidden because of the leader and
  // not because of the number.
  EXPECT_FALSE(testsupport::isShown(member->getStartButton()));
}

TEST_F(TeamMatchTest, AGrantedStartHandsTheMatchingToTheFloatWindowAndAfterTheConfirmedCancelTheStartReachesTheServer) {
  TeamMatchUI* team = lobby(kSelf, {seat(kSelf, "me"), seat(kMate, "mate")});
  ASSERT_NE(team, nullptr);
  // The answer is registered before the tap, since the server replies as soon as the request
  // arrives. It stays registered, so the second start further down is granted by it too. The
  // leading 1 means granted; the next test delivers 0 for a refusal.
  match().answer(MatchMessages::kStartTeamMatch, {LoopbackGameServer::teamMatchState(1, 20, 0)});
  ASSERT_TRUE(tap(team->getStartButton()));
  // The state changes with the answer from the link and not with the tap, so it has to be polled.
  ASSERT_TRUE(harness_.pump([&] { return team->isMatching(); }));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kStartTeamMatch)[0], LoopbackGameServer::message(30306));
  // Comparing the whole journal shows that each event came exactly once, and that the float window
  // was announced before the buttons were switched off.
  EXPECT_EQ(journal_, (std::vector<std::string>{"float " + std::to_string(kSelf), "buttons 47 off"}));
  EXPECT_FALSE(team->getStartButton()->isEnabled());
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), PlayerInfo::ReconnectFlagRankMatch);
  ASSERT_NE(floatWindow(), nullptr);

  // The float's cancel; the server confirms. The lobby's room stays on the
  // match server, and so does its link.
  match().answer(MatchMessages::kCancelMatch, {LoopbackGameServer::shortResult(40331, 1)});
  auto* window = dynamic_cast<MatchingFloatingWindowUI*>(floatWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(tap(window->getCancelButton()));
  ASSERT_TRUE(harness_.pump([&] { return !team->isMatching(); }));
  // The matching state ends with the server's answer; the window needs some scene time to close
  // before it can be checked as gone.
  harness_.step(0.5);
  EXPECT_EQ(floatWindow(), nullptr);
  EXPECT_EQ(journal_.back(), "buttons 47 on");
  EXPECT_TRUE(harness_.controller().getMatchConnecting()) << "the lobby's match link stays";
  EXPECT_EQ(harness_.top<TeamMatchUI>(), team) << "the lobby stays open";
  EXPECT_TRUE(team->getStartButton()->isEnabled()) << "with its start enabled again";

  // The next start reaches the server and is granted again.
  const size_t starts = match().requestsWithId(MatchMessages::kStartTeamMatch).size();
  // The server's list still contains the first start, so the new one is recognised by the count
  // rising by one.
  ASSERT_TRUE(tap(team->getStartButton()));
  ASSERT_TRUE(harness_.pump([&] { return match().requestsWithId(MatchMessages::kStartTeamMatch).size() == starts + 1; }))
      << "the next start reaches no server";
  ASSERT_TRUE(harness_.pump([&] { return team->isMatching(); }));
  harness_.step(0.5);
  EXPECT_NE(floatWindow(), nullptr);

  // Cancelled once more and the lobby left: its link closes with it.
  auto* again = dynamic_cast<MatchingFloatingWindowUI*>(floatWindow());
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(tap(again->getCancelButton()));
  ASSERT_TRUE(harness_.pump([&] { return !team->isMatching(); }));
  harness_.step(0.5);
  // Makes sure that the link is still up before the lobby is left, so that its closing below is
  // due to the leaving and not to the cancel.
  ASSERT_TRUE(harness_.controller().getMatchConnecting());
  ASSERT_TRUE(tap(returnButton(team->getTopBar())));
  harness_.frame();
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr) << "two seated: asked first";
  ASSERT_TRUE(tap(box->getOkButton()));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(TeamMatchUI::kViewId), nullptr);
  EXPECT_FALSE(harness_.controller().getMatchConnecting()) << "the lobby left: its link closed";
}

TEST_F(TeamMatchTest, AMatchingRoomPushEntersTheMatchingStateAndARefusedStartChangesNothing) {
  TeamMatchUI* team = lobby(kSelf, {seat(kSelf, "me"), seat(kMate, "mate")});
  ASSERT_NE(team, nullptr);
  // A refusal leaves the state and the journal as they were, so neither the float window nor the
  // buttons hear of it.
  deliver(LoopbackGameServer::teamMatchState(0, 20, 0));
  EXPECT_FALSE(team->isMatching());
  EXPECT_TRUE(journal_.empty());
  // State 12 in a room push is enough to enter matching, without any start request from this
  // client.
  deliver(teamRoom(kSelf, {seat(kSelf, "me"), seat(kMate, "mate")}, 12));
  EXPECT_TRUE(team->isMatching());
  EXPECT_EQ(team->getInvitationList()->getMemberCount(), 4) << "each push adds its players";
}

TEST_F(TeamMatchTest, LeavingAsksOnlyWithTwoSeatedAndKeepsTheLinkWhileMatching) {
  TeamMatchUI* alone = lobby(kSelf, {seat(kSelf, "me")});
  ASSERT_NE(alone, nullptr);
  ASSERT_TRUE(tap(returnButton(alone->getTopBar())));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(TeamMatchUI::kViewId), nullptr) << "asked nothing";
  EXPECT_FALSE(harness_.controller().getMatchConnecting()) << "not matching: the link is closed";

  const size_t logins = match().requestsWithId(MatchMessages::kMatchLogin).size();
  ASSERT_TRUE(harness_.connectMatchLink());
  // A new connection does not mean that the login has been read yet. The server also remembers the
  // login from SetUp, so the wait is for one more than before.
  ASSERT_TRUE(harness_.pump([&] { return match().requestsWithId(MatchMessages::kMatchLogin).size() > logins; }));
  TeamMatchUI* pair = lobby(kSelf, {seat(kSelf, "me"), seat(kMate, "mate")}, 12);
  ASSERT_NE(pair, nullptr);
  // The state and the link are both confirmed first; without them the final check would not show
  // that matching is what keeps the link.
  ASSERT_TRUE(pair->isMatching());
  ASSERT_TRUE(harness_.controller().getMatchConnecting());
  ASSERT_TRUE(tap(returnButton(pair->getTopBar())));
  harness_.frame();
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr) << "two seated: asked first";
  EXPECT_EQ(box->getContentLabel()->getString(),
            LanguageManager::instance(true)->getLanguage(
                "MatchUI_exitTip", LanguageManager::instance(true)->getRoomTypeNameByRoomClass(static_cast<E_ROOM_CLASS>(40))));
  ASSERT_TRUE(tap(box->getOkButton()));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(TeamMatchUI::kViewId), nullptr);
  // The lobby left at the start of this test was not matching and closed its link. Here the match
  // may still be found after the lobby is gone, so the connection has to outlive it.
  EXPECT_TRUE(harness_.controller().getMatchConnecting()) << "matching: the link stays";
}

TEST_F(TeamMatchTest, TheRulesButtonAndTheRewardsLinkOpenTheirScreens) {
  TeamMatchUI* team = lobby(kSelf, {seat(kSelf, "me")});
  ASSERT_NE(team, nullptr);
  ASSERT_TRUE(tap(team->getRulesButton()));
  harness_.step(0.5);
  EXPECT_NE(harness_.top<RulesOfRankUI>(), nullptr);
  // The rules screen covers the lobby, so it is closed before the reward link can be tapped.
  harness_.top<RulesOfRankUI>()->popSelfFromViewStack(PopUpAnimate_None);
  harness_.step(0.5);
  // A tap on a rich text has an effect only on a touchable run, so the link must have one. A
  // missing run is reported here rather than as a reward screen that did not open.
  ASSERT_FALSE(team->getAwardLink()->getHotEntries().empty());
  ASSERT_TRUE(tap(team->getAwardLink()));
  harness_.step(0.5);
  EXPECT_NE(harness_.top<RankAwardUI>(), nullptr);
}

}  // namespace
