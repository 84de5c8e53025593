// The personal ranked matching screen in a real hall against the loopback
// hall, match and game servers: the ranks and the week's reward from the
// "11306" reply and the phase table, the expected-time countdown of the room
// push, the buttons' requests and refusals, and how leaving the screen ends
// or keeps the match link through the game controller; the login answer
// that must not loop.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGPhase.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "support/ScenarioTables.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/PersonalMatchUI.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;
using matchtest::clearToasts;
using matchtest::deliver;

// Looks the string up when it is called, so the expectations follow the loaded language table
// instead of repeating its wording.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }
std::string bytes(const std::vector<uint8_t>& message) { return std::string(message.begin(), message.end()); }

// The row's range is one point wide: phase(2003, 2003, ...) runs from 2003 to 2004. That leaves
// gaps between the rows, and the case with a week value of 2500 relies on one, since it falls
// after 2003's row and before 3001's.
CFGPhase phase(int id, int begins, const char* rewards) {
  CFGPhase row;
  row.id = id;
  row.beginPoints = begins;
  row.upgradePoints = begins + 1;
  row.rewards = rewards;
  return row;
}

// A room push whose expected waiting time is `estimate` - `waited`.
std::string waiting(int32_t waited, int32_t estimate) {
  // The screen gets both numbers and does the subtraction itself: waiting(12, 42) makes it show 30
  // seconds, and waiting(20, 20) leaves nothing to count.
  LoopbackGameServer::RoomHeader header;
  header.roomType = 0;
  header.waited = waited;
  header.estimate = estimate;
  return LoopbackGameServer::roomState(header, {});
}

// Compares the frame object itself with the cached one, not a name. A null sprite or a frame that
// is not in the cache counts as not shown, so a check for a lit star fails if its frame was never
// loaded.
bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
  const engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
  return sprite && cached && sprite->getSpriteFrame() == cached;
}

class PersonalMatchTest : public ::testing::Test {
 protected:
  // The installation has to come before the hall is opened. A failed assertion here skips the test
  // body, but gtest still runs TearDown.
  void SetUp() override {
    GameInstallation::install();
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    // After the hall's entry, which runs the table clear list: a phase table
    // that an earlier test in this process loaded would be cleared with it.
    CFGPhase::array = {phase(1001, 0, "[]"), phase(2003, 2003, R"([{"T":1,"ID":2,"N":20}])"),
                       phase(3001, 3001, "[]"), phase(3002, 3002, R"([{"T":1,"ID":3,"N":77},{"T":1,"ID":2,"N":5}])"),
                       phase(4000, 4000, R"([{"T":1,"ID":1,"N":400}])")};
    // The rows above are assigned directly and no load runs for them, so the flag is set by hand.
    CFGPhase::loaded = true;
  }
  void TearDown() override { leaveHall(harness_); }
  LoopbackGameServer& match() { return harness_.matchServer(); }

  // The screen as the controller opens it, the rank reply answered.
  PersonalMatchUI* openScreen() {
    // The HTTP traffic is settled inside this helper, so a test that needs particular ranks must
    // script kRankRequest before calling it. The result is whatever PersonalMatchUI is on top
    // afterwards, and the callers check it for null before using it.
    PersonalMatchUI* screen = PersonalMatchUI::showUI();
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    harness_.step(0.5);
    harness_.settleHttp();
    harness_.frame();
    return harness_.top<PersonalMatchUI>();
  }
  // Counts the heartbeats since the server started, so a test compares two readings instead of
  // expecting an absolute number.
  size_t heartbeats() const { return match().requestsWithId(MatchMessages::kHeartbeat).size(); }
  // Lets the const heartbeats() reach matchServer(), which needs a non-const harness. The cast is
  // valid because harness_ is itself declared as a non-const member.
  LoopbackGameServer& match() const { return const_cast<HallHarness&>(harness_).matchServer(); }

  // Declared before harness_, so it is constructed first and destroyed last: the table stays held
  // until the harness is gone.
  testsupport::HeldTable<CFGPhase> phases_;
  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

// --- Ranks and the week's reward -------------------------------------------------------

TEST_F(PersonalMatchTest, TheRankRepliesValuesShowTheRanksStarsAndTheWeeksReward) {
  // PP is the player's rank value and TPP the week's. In these cases the last digit of PP gives
  // the lit stars: 2003 lights three, 2000 none and 4001 one. PP also selects the reward form:
  // below 4000 the item appears without its count and with the general tip, and from 4000 on with
  // the count and the week's rank name. An empty weekName means that the name is not checked.
  const struct {
    const char* name;
    std::string data;
    int stars;            // stars drawn lit
    std::string weekName;
    int awardId;          // 0: no reward item
    bool count;
    bool described;
    std::string description;  // the argument of "MatchUI_rewardDescription"
    std::string noneTip;
  } cases[] = {
      {"three stars, no week rank", R"({"PP":2003,"TPP":0})", 3, text("MatchUI_noneReward"), 0, false, false, "",
       text("MatchUI_noneReward")},
      {"no stars", R"({"PP":2000})", 0, "", 0, false, false, "", text("MatchUI_noneReward")},
      {"below 4000: the week's first award without its count", R"({"PP":3002,"TPP":3002})", 2, "", 3, false, true,
       text("MatchUI_rewardTip"), ""},
      {"below 4000 and the week's row without awards: 4000's award", R"({"PP":3001,"TPP":3001})", 1, "", 1, false, true,
       text("MatchUI_rewardTip"), ""},
      {"from 4000 on: the week's award with its count", R"({"PP":4001,"TPP":2003})", 1, "", 2, true, true,
       LanguageManager::instance(true)->getMilitaryRankNameByLv(2003, true), ""},
      {"a week value without a row, and from 4000 on", R"({"PP":4001,"TPP":2500})", 1, "", 0, false, true,
       LanguageManager::instance(true)->getMilitaryRankNameByLv(2500, true), text("MatchUI_noneReward")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness_.reply(PersonalMatchUI::kRankRequest, c.data);
    PersonalMatchUI* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Stars light up from index 0, so with two stars 0 and 1 are lit and 2 must not be.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(showsFrame(screen->getStar(i), "MRBMatchUI_MRStarN.png"), i < c.stars) << "star " << i;
    }
    if (!c.weekName.empty()) {
      EXPECT_EQ(screen->getWeekRankName()->getString(), c.weekName);
    }
    EXPECT_EQ(screen->getNoneRewardLabel()->getString(), c.noneTip);
    CollectionViewCommonItem* item = screen->getRewardItem();
    EXPECT_EQ(testsupport::isShown(item), c.awardId != 0);
    if (c.awardId != 0) {
      EXPECT_EQ(testsupport::isShown(item->getCountNode()), c.count);
      if (c.count) {
        EXPECT_EQ(item->getCountLabel()->getString(), "20") << "the first award of the week's row";
      }
    }
    // An undescribed case expects an empty label, whereas a described one expects the whole
    // sentence with the description filled in.
    EXPECT_EQ(screen->getRewardDescription()->getString(),
              c.described ? LanguageManager::instance(true)->getLanguage("MatchUI_rewardDescription", c.description)
                          : "");
    EXPECT_TRUE(testsupport::isShown(screen->getPersonalButton())) << "shown once the ranks are in";
    // Closed without an animation, so that one frame is enough before the next case opens a screen
    // of its own.
    screen->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
}

// --- The countdown and the buttons -----------------------------------------------------

TEST_F(PersonalMatchTest, TheExpectedTimeCountsDownRefusingEveryButtonAndANonPositiveOneStopsTheClock) {
  harness_.reply(PersonalMatchUI::kRankRequest, R"({"PP":2001,"TPP":2003})");
  PersonalMatchUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(testsupport::isShown(screen->getExpectedRow()));
  auto shown = [&](int seconds) {
    return LanguageManager::instance(true)->getLanguage("MatchUI_expectedNeedsTime", std::to_string(seconds));
  };

  // 42 - 12 gives 30 seconds, and the push alone reveals the row, which was hidden until now.
  deliver(waiting(12, 42));
  EXPECT_TRUE(testsupport::isShown(screen->getExpectedRow()));
  EXPECT_EQ(screen->getExpectedLabel()->getString(), shown(30));
  harness_.step(1.0);
  EXPECT_EQ(screen->getExpectedLabel()->getString(), shown(29));
  // Toasts are cleared before each tap, so the comparison proves that this button raised exactly
  // one refusal and did not inherit the previous button's.
  for (ControlButtonBase* button : {screen->getPersonalButton(), screen->getTeamButton(), screen->getReturnButton()}) {
    clearToasts();
    ASSERT_TRUE(tap(button));
    EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:" + text("MatchUI_matchTip")}));
  }
  EXPECT_EQ(harness_.top<PersonalMatchUI>(), screen) << "the return button is refused too";
  harness_.step(28.0);
  EXPECT_EQ(screen->getExpectedLabel()->getString(), shown(1));
  // The final tick takes the remaining time from 1 to 0 and stops the clock without writing the
  // label again, which is why the text still reads 1.
  harness_.step(1.0);
  EXPECT_EQ(screen->getRemainingSeconds(), 0);
  EXPECT_FALSE(screen->isCounting());
  EXPECT_EQ(screen->getExpectedLabel()->getString(), shown(1)) << "the last text stays";

  // Both requests are scripted with no reply messages. The taps are recorded by the hall server,
  // but no match address comes back, so no match link is started from here.
  harness_.hallServer().answer(MatchMessages::kMatchAddress, std::vector<std::string>{});
  harness_.hallServer().answer(MatchMessages::kTeamMatchAddress, std::vector<std::string>{});
  ASSERT_TRUE(tap(screen->getPersonalButton()));
  ASSERT_TRUE(tap(screen->getTeamButton()));
  // The team button was tapped second, so once its 10302 has arrived the earlier 10301 on the same
  // link must be there too.
  ASSERT_TRUE(harness_.pump([&] { return !harness_.hallServer().requestsWithId(10302).empty(); }));
  ASSERT_EQ(harness_.hallServer().requestsWithId(10301).size(), 1u);
  EXPECT_EQ(harness_.hallServer().requestsWithId(10301)[0], bytes(MatchMessages::matchAddress(10301, 301)));
  EXPECT_EQ(harness_.hallServer().requestsWithId(10302)[0], bytes(MatchMessages::matchAddress(10302, 301)));

  // A non-positive difference while counting hides the row and stops the clock.
  deliver(waiting(0, 20));
  // Proves that the clock is running first; otherwise the stop checked below could pass without
  // anything having been stopped.
  ASSERT_TRUE(screen->isCounting());
  deliver(waiting(20, 20));
  EXPECT_FALSE(testsupport::isShown(screen->getExpectedRow()));
  EXPECT_FALSE(screen->isCounting());
  const std::string last = screen->getExpectedLabel()->getString();
  harness_.step(3.0);
  EXPECT_EQ(screen->getRemainingSeconds(), 0) << "no tick after the stop";
  EXPECT_EQ(screen->getExpectedLabel()->getString(), last);
}

// The subtraction must be done in more than 32 bits and only then limited. For the first case
// 2147483647 + 5 is 2147483652, held at 2147483647, where a 32-bit result would wrap to a negative
// number and hide the row. For the third, -2147483648 - 2147483647 is -4294967295, which would
// wrap to 1 and start a countdown.
TEST_F(PersonalMatchTest, ADifferenceBeyondThirtyTwoBitsIsTakenWholeAndHeldWithinTheCountdown) {
  PersonalMatchUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  const struct {
    const char* name;
    int32_t waited;
    int32_t estimate;
    int remaining;  // 0: the row hidden, no clock
  } cases[] = {
      {"the most estimate, a negative wait: held at the most", -5, kMost, kMost},
      {"the least estimate, a positive wait: below one", 1, kLeast, 0},
      {"the most wait, the least estimate", kMost, kLeast, 0},
      {"the least wait, the most estimate", kLeast, kMost, kMost},
      {"an ordinary difference", 10, 40, 30},
  };
  // The cases share one screen and their order matters: a running countdown is stopped, stays
  // stopped, starts again, and is finally replaced by a shorter one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deliver(waiting(c.waited, c.estimate));
    EXPECT_EQ(screen->getRemainingSeconds(), c.remaining);
    EXPECT_EQ(testsupport::isShown(screen->getExpectedRow()), c.remaining > 0);
    EXPECT_EQ(screen->isCounting(), c.remaining > 0);
  }
}

// --- Leaving and the match link --------------------------------------------------------

TEST_F(PersonalMatchTest, LeavingWithoutAFloatEndsTheLinkThroughTheController) {
  ASSERT_TRUE(harness_.connectMatchLink());
  PersonalMatchUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  // No login reply arrives in this test, so the flag is set by hand to the value that a login of
  // state 2 leaves in the next test. Leaving the screen has to undo it before canOpenBattle can be
  // true.
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  ASSERT_TRUE(harness_.controller().getMatchConnecting());
  ASSERT_TRUE(tap(screen->getReturnButton()));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(PersonalMatchUI::kViewId), nullptr);
  EXPECT_FALSE(harness_.controller().getMatchConnecting()) << "the controller knows the link is gone";
  EXPECT_TRUE(PlayerInfo::instance(true)->canOpenBattle(false)) << "a new battle may start";
  // Read only after the link has ended. Twelve seconds of stepped time then give a heartbeat the
  // chance to fall due, and the short pump lets anything sent reach the server.
  const size_t beats = heartbeats();
  harness_.step(12.0);
  harness_.pumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(heartbeats(), beats) << "no heartbeat on a closed link";
}

TEST_F(PersonalMatchTest, LeavingWhileTheFloatHoldsTheLinkKeepsItAndTheFloatsCancelIsAnswered) {
  // The whole chain is scripted before the tap: the hall's reply points the client at the loopback
  // match server, the login there returns state 2, and the later cancel gets its 40331.
  harness_.hallServer().answer(MatchMessages::kMatchAddress, {LoopbackGameServer::matchAddress(
                                                                 20301, 1, 0, LoopbackGameServer::host(),
                                                                 match().port(), 5, "tok-301")});
  match().answer(MatchMessages::kMatchLogin, {LoopbackGameServer::matchLoginResult(301, 1, 2)});
  match().answer(MatchMessages::kCancelMatch, {LoopbackGameServer::shortResult(40331, 1)});
  PersonalMatchUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(tap(screen->getPersonalButton()));
  ASSERT_TRUE(harness_.pump([&] { return hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag); }))
      << "login state 2 shows the matching float window";
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), PlayerInfo::ReconnectFlagMatch);

  ASSERT_TRUE(tap(screen->getReturnButton()));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(PersonalMatchUI::kViewId), nullptr);
  EXPECT_TRUE(harness_.controller().getMatchConnecting()) << "the float keeps the link";
  // Looked up again after the screen has gone, because the window must still be in the hall's
  // float layer and able to send over the link.
  auto* window = dynamic_cast<MatchingFloatingWindowUI*>(hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(tap(window->getCancelButton()));
  ASSERT_TRUE(harness_.pump([&] { return hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag) == nullptr; }))
      << "the server's 40331 came back over the kept link";
  EXPECT_EQ(match().requestsWithId(MatchMessages::kCancelMatch).size(), 1u);
  EXPECT_TRUE(PlayerInfo::instance(true)->canOpenBattle(false));
}

TEST_F(PersonalMatchTest, TheScreensLoginAnswerIsGivenOncePerConnectionSoALoginReplyOfState6CannotLoop) {
  PersonalMatchUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  // State 6 (the room list) fires the login event, which the screen answers with a new login.
  match().answer(MatchMessages::kMatchLogin, {LoopbackGameServer::matchLoginResult(201, 1, 6)});
  harness_.controller().setMatchSocketHostAndPost(LoopbackGameServer::host(), match().port());
  harness_.controller().toMatchSocketConnect();
  ASSERT_TRUE(harness_.pump([&] { return match().requestsWithId(MatchMessages::kMatchLogin).size() >= 2; }));
  // Two logins are already in; the extra time is there for a third to show up if the limit failed.
  harness_.step(1.0);
  harness_.pumpFor(std::chrono::milliseconds(500));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kMatchLogin).size(), 2u)
      << "the connection's login and the screen's one answer, and no more";

  // A new connection is answered once again.
  match().dropConnection();
  ASSERT_TRUE(harness_.pump([&] { return match().connectionsAccepted() >= 2; }));
  harness_.step(1.0);
  harness_.pumpFor(std::chrono::milliseconds(500));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kMatchLogin).size(), 4u);
}

}  // namespace
