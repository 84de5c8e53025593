// The screens of a match found or awaited, in a real hall with the whole
// installation and a connected match link: the ready check (heads by room
// type, the countdown, the ready button and its frames, the confirmations),
// the matching float window (times, clock, hint, owner, dragging, the cancel
// round trip) and the matching-completed panel; and the match link's
// time-out reports over half a minute of an owner's room actions. Pushes are
// injected into the match socket's dispatch as frames; requests are read
// from the loopback match server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/PlayerHeadUI.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/touch/TouchDispatcher.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/MatchMessages.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "ui/Panels/hallUI/BattlePrepare/PrepareHead.h"
#include "ui/Panels/hallUI/BattlePrepare/PrepareUI.h"
#include "ui/Panels/hallUI/CodeMadeScreen.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingCompletedUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/MatchingFloatingWindowUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "TouchCountingUI.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::find;
using testsupport::tap;

// Seats, owners and confirmations in these tests are built from these two ids. The first is the
// harness's logged-in player. The second only has to differ from it, and exceeds 32 bits, so an id
// cut short on the way would no longer match.
constexpr int64_t kSelf = HallHarness::kPlayerId;
constexpr int64_t kOther = 7000000002LL;

using TouchCountingUI = TouchCountingScreen<901>;

// Fixture giving each test its own installed game, open hall and connected match link. Tests drive
// it two ways: deliver() runs a frame through the dispatch before it returns, so results can be
// checked on the next line, while anything that crosses the loopback sockets has to be awaited
// with harness_.pump().
class MatchScreensTest : public ::testing::Test {
 protected:
  // The installation comes first because the hall is opened on top of it, and the link needs the
  // hall. A failed assertion here skips the test body, but googletest still runs TearDown, which
  // therefore can't assume that the hall was opened.
  void SetUp() override {
    GameInstallation::install();
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    ASSERT_TRUE(harness_.connectMatchLink());
  }
  // Views go first, while the director they live under is still there; the two singletons are
  // cleared last, so that no state of theirs reaches the next test. harness_ is a member and is
  // destroyed only after this returns.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.director().reset();
    Singleton<HallNetWork>::singletonClearFunc();
    Singleton<GuideManage>::singletonClearFunc();
  }
  LoopbackGameServer& match() { return harness_.matchServer(); }
  // A frame of the match server, as the socket's receive pump hands it on.
  static void deliver(const std::string& message) {
    // The dispatch gets a writable buffer of its own, so the caller's string stays unchanged. The
    // length is passed separately, so zero bytes inside a frame don't end it.
    std::vector<char> copy(message.begin(), message.end());
    g_SocketMatch.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
  }
  // The room type is set before the screen is pushed, and one frame is run so that callers find it
  // laid out. Returns null when no screen could be made, which callers assert against.
  PrepareUI* openReadyCheck(int roomType) {
    PrepareUI* screen = PrepareUI::showUI();
    if (!screen) return nullptr;
    screen->initRoom(roomType);
    screen->pushSelfToViewStack();
    harness_.frame();
    return screen;
  }
  // Builds one player entry for a ready list or a join. The name comes from the last two digits of
  // the id: 7000000002 gives "P2". The head frame is 5 for everybody, which lets a test tell
  // whether a record took it over.
  static std::string seat(int64_t id, int16_t team, int16_t ready, int32_t head = 3) {
    LoopbackGameServer::Seat s;
    s.playerId = id;
    s.name = "P" + std::to_string(id % 100);
    s.team = team;
    s.ready = ready;
    s.head = head;
    s.headFrame = 5;
    return LoopbackGameServer::seat(s);
  }
  static std::string countdownText(PrepareUI* screen) { return screen->getCountdownText()->getString(); }
  static bool countdownShown(PrepareUI* screen) { return testsupport::isShown(screen->getCountdownText()); }
  // Looks the float up by its tag on every call instead of keeping a pointer, since the float is
  // removed while tests run. Null means that no float is showing, so the result can serve as a
  // pump condition.
  MatchingFloatingWindowUI* floatWindow() const {
    return dynamic_cast<MatchingFloatingWindowUI*>(hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag));
  }
  // Opens the float through the controller's event, as the game does. The selected room type is
  // set before the event goes out, because the event itself carries nothing but the owner.
  MatchingFloatingWindowUI* showFloat(const std::string& owner, int roomType) {
    PlayerInfo::instance(true)->setSelectedRoomType(roomType);
    std::vector<char> text(owner.begin(), owner.end());
    // The event takes a bare pointer without a length, so the owner's id travels as text that
    // needs its terminator. The buffer lives until this method returns, which covers both the
    // dispatch and the frame after it.
    text.push_back('\0');
    harness_.director().getEventDispatcher()->dispatchCustomEvent(GameController::kShowMatchingFloatEvent,
                                                                  text.data());
    harness_.frame();
    return floatWindow();
  }
  // The expected hint text for a number of seconds. The float adds the time waited to the
  // estimate, so callers pass the sum: waited 5 and estimate 20 is hint(25).
  static std::string hint(int seconds) {
    return LanguageManager::instance(true)->getLanguage("MatchUI_expectedNeedsTime",
                                                        std::vector<std::string>{std::to_string(seconds)});
  }
  // Room state header with the two times the float reads. The room type is fixed at 301 whatever
  // type the float was opened with, and delivering it also opens the team lobby.
  static LoopbackGameServer::RoomHeader times(int32_t waited, int32_t estimate) {
    LoopbackGameServer::RoomHeader header;
    header.roomType = 301;
    header.waited = waited;
    header.estimate = estimate;
    return header;
  }

  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

// --- The ready check ---------------------------------------------------------

TEST_F(MatchScreensTest, TheReadyCheckHasTheHeadsOfItsRoomTypeAndItsTutorialName) {
  // Expected heads per side for each room type. The last two rows cover types without an entry:
  // the screen must still open and count players, just without heads.
  const struct {
    const char* name;
    int roomType;
    size_t own;
    size_t opposing;
  } cases[] = {{"one against one", 101, 1, 1},
               {"two against two", 102, 2, 2},
               {"against robots", 41, 3, 3},
               {"no room type", 0, 0, 0},
               {"outside the table", 999, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareUI* screen = openReadyCheck(c.roomType);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(harness_.find(PrepareUI::kGuideName), screen);
    EXPECT_EQ(screen->getViewID(), PrepareUI::kViewId);
    EXPECT_FALSE(screen->getHideBelow());
    EXPECT_TRUE(screen->getDarkenBelow());
    EXPECT_EQ(screen->getOwnHeads().size(), c.own);
    EXPECT_EQ(screen->getEnemyHeads().size(), c.opposing);
    // One entry of each team, with only the opponent ready. The label below must therefore read 1
    // of 2 in every row, including those without heads, as it counts records and not heads.
    deliver(LoopbackGameServer::readyList(5, {seat(kSelf, 1, 0), seat(kOther, 2, 1)}));
    size_t shown = 0;
    // Counts visible heads over both sides. Against robots there are six heads but two entries, so
    // four must stay hidden and the sum is still 2.
    for (const auto* heads : {&screen->getOwnHeads(), &screen->getEnemyHeads()}) {
      for (PrepareHead* head : *heads) shown += head->getHead()->isVisible();
    }
    EXPECT_EQ(shown, c.own > 0 ? 2u : 0u) << "the player and the opponent, where heads exist";
    EXPECT_EQ(testsupport::describe(find(screen, "m_readText")),
              LanguageManager::instance(true)->getLanguage("Prepare_readyLabel", std::vector<std::string>{"1", "2"}));
    // The next row opens the same kind of screen and looks it up by guide name, so this one has to
    // be gone first.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
  }
}

TEST_F(MatchScreensTest, TheCountdownShowsOneLessAtOnceThenEachSecondAndHidesNineSecondsLater) {
  PrepareUI* screen = openReadyCheck(101);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(countdownShown(screen)) << "no countdown before the ready list";
  deliver(LoopbackGameServer::readyList(10, {seat(kSelf, 1, 0), seat(kOther, 2, 0)}));
  // A list of 10 shows 9 at once. Each pass checks the number and then lets a second go by: 9 at
  // the start, 8 after one second, 1 after eight. The ninth step ends the loop with the text
  // hidden.
  for (int shown = 9; shown >= 1; --shown) {
    EXPECT_TRUE(countdownShown(screen)) << shown;
    EXPECT_EQ(countdownText(screen),
              LanguageManager::instance(true)->getLanguage("Prepare_countTime",
                                                           std::vector<std::string>{std::to_string(shown)}));
    harness_.step(1.0);
  }
  EXPECT_FALSE(countdownShown(screen)) << "hidden nine seconds after the list";
  // Three more seconds show that the counter rests at 0 and doesn't run on below it.
  harness_.step(3.0);
  EXPECT_EQ(screen->getCountdown(), 0);

  // A list with a countdown of 1 or less shows none.
  for (int32_t countdown : {1, 0, -4}) {
    // One is taken off at once, so a countdown of 1 already leaves 0 to show; 0 and -4 lie below
    // that.
    deliver(LoopbackGameServer::readyList(countdown, {seat(kSelf, 1, 0)}));
    EXPECT_FALSE(countdownShown(screen)) << countdown;
  }
}

TEST_F(MatchScreensTest, ReadyIsSentOnEachPressUntilTheServerConfirmsThePlayer) {
  PrepareUI* screen = openReadyCheck(101);
  ASSERT_NE(screen, nullptr);
  deliver(LoopbackGameServer::readyList(10, {seat(kSelf, 1, 0), seat(kOther, 2, 0)}));
  ControlButtonBase* ready = screen->getReadyButton();
  ASSERT_NE(ready, nullptr);
  // No answer to the ready request is registered in this test, so nothing confirms the player
  // between the presses, and both must be sent.
  ASSERT_TRUE(tap(ready));
  ASSERT_TRUE(tap(ready));
  ASSERT_TRUE(harness_.pump([&] { return match().requestsWithId(MatchMessages::kReady).size() == 2; }));
  // The request is the bare message id without a body, so the second press must give exactly the
  // same bytes as that.
  EXPECT_EQ(match().requestsWithId(MatchMessages::kReady)[1], LoopbackGameServer::message(MatchMessages::kReady));
  EXPECT_TRUE(ready->isEnabled());

  // Ids below 1 are ignored; an id of no record still counts.
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, 0));
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, -5));
  EXPECT_TRUE(screen->getReadyIds().empty());
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, 7000000099LL));
  EXPECT_EQ(screen->getReadyIds().size(), 1u);

  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, kSelf));
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, kOther));
  EXPECT_FALSE(ready->isEnabled()) << "the player's own confirmation disables the button";
  for (const auto* heads : {&screen->getOwnHeads(), &screen->getEnemyHeads()}) {
    ASSERT_EQ(heads->size(), 1u);
    EXPECT_TRUE(heads->front()->getReadyEffect()->isVisible());
    EXPECT_FALSE(heads->front()->getNotReadyMask()->isVisible());
  }
  // tap() reports that the touch was made, not that the button acted on it, so it is true for a
  // disabled button too.
  ASSERT_TRUE(tap(ready));
  // An absent request can't be waited for. The pump gives one sent by mistake a tenth of a second
  // to reach the server before the count is compared.
  harness_.pumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kReady).size(), 2u) << "a disabled button sends nothing";
  EXPECT_TRUE(match().misSizedRequests().empty());
}

TEST_F(MatchScreensTest, RecordsBeyondTheHeadsAreKeptButShownOnNoHead) {
  PrepareUI* screen = openReadyCheck(101);
  ASSERT_NE(screen, nullptr);
  std::vector<std::string> seats{seat(kSelf, 1, 1, 4)};
  // The teams alternate, starting with team 2 for i = 1. With the player in team 1 that makes
  // three a side, against one head a side in room type 101. Head numbers run from 11 to 15, apart
  // from the player's 4.
  for (int i = 1; i <= 5; ++i) seats.push_back(seat(kOther + i, static_cast<int16_t>(i % 2 + 1), 1, 10 + i));
  deliver(LoopbackGameServer::readyList(10, seats));
  EXPECT_EQ(screen->getRoomPlayers().size(), 6u);
  ASSERT_EQ(screen->getOwnHeads().size(), 1u);
  ASSERT_EQ(screen->getEnemyHeads().size(), 1u);
  EXPECT_TRUE(screen->getOwnHeads()[0]->getHead()->isVisible());
  EXPECT_TRUE(screen->getEnemyHeads()[0]->getHead()->isVisible());
  // The player keeps the own record's head; another's comes from the entry.
  EXPECT_EQ(screen->getRoomPlayers()[0].head, PlayerInfo::instance(true)->getHead());
  // The entry was sent with a head frame of 5, so 0 shows that the record doesn't take the frame
  // over.
  EXPECT_EQ(screen->getRoomPlayers()[1].headFrame, 0);
  // A joining record adds to the count.
  deliver(LoopbackGameServer::playerEntered(seat(kOther + 9, 2, 0)));
  EXPECT_EQ(testsupport::describe(find(screen, "m_readText")),
            LanguageManager::instance(true)->getLanguage("Prepare_readyLabel", std::vector<std::string>{"6", "7"}));
}

// --- The matching float window -----------------------------------------------

TEST_F(MatchScreensTest, TheFloatShowsTheHintOfBothTimesAndTheWaitRoundedUp) {
  MatchingFloatingWindowUI* window = showFloat(std::to_string(kSelf), 101);
  ASSERT_NE(window, nullptr);
  // Centred across the screen and flush with its top edge; y counts upwards from the bottom.
  EXPECT_EQ(window->getPosition().x, harness_.director().getWinSize().width / 2 - window->getContentSize().width / 2);
  EXPECT_EQ(window->getPosition().y, harness_.director().getWinSize().height - window->getContentSize().height);
  EXPECT_EQ(window->getClockLabel()->getString(), "");
  EXPECT_FALSE(window->getHintLabel()->isVisible());

  // An estimate of 0 sets the hint but leaves the clock stopped.
  deliver(LoopbackGameServer::roomState(times(5, 0), {}));
  EXPECT_EQ(window->getHintLabel()->getString(), hint(5));
  harness_.step(0.5);
  EXPECT_EQ(window->getClockLabel()->getString(), "");

  deliver(LoopbackGameServer::roomState(times(0, 20), {}));
  EXPECT_EQ(window->getHintLabel()->getString(), hint(20));
  // The clock shows the time waited, rounded up to whole seconds. From here the steps add up to
  // 0.1, 1.1 and 9.1 s. The last is past the 9 s limit, so the hint is visible and the clock reads
  // 00:10.
  harness_.step(0.1);
  EXPECT_EQ(window->getClockLabel()->getString(), "00:01") << "0.1 s rounds up to a second";
  harness_.step(1.0);
  EXPECT_FALSE(window->getHintLabel()->isVisible()) << "room type 101 hints after 9 s";
  harness_.step(8.0);
  EXPECT_TRUE(window->getHintLabel()->isVisible());
  EXPECT_EQ(window->getClockLabel()->getString(), "00:10");

  // A later push replaces the times instead of adding to them: the wait goes back from 9.1 to 5 s,
  // and the hint becomes 5 + 20.
  deliver(LoopbackGameServer::roomState(times(5, 20), {}));
  EXPECT_EQ(window->getHintLabel()->getString(), hint(25));
  EXPECT_DOUBLE_EQ(window->getWaited(), 5.0);

  // The pushes of room type 301 opened the team lobby, which would answer the
  // granted start below with a float of its own.
  if (BaseView* lobby = PopUpViewManager::instance(true)->getViewById(47)) lobby->popSelfFromViewStack(PopUpAnimate_None);
  harness_.frame();
  // These room types hint after one second, not nine. The steps check either side of it: 0.9 s is
  // too early, 1.1 s is enough.
  for (int roomType : {103, 301}) {
    SCOPED_TRACE(roomType);
    MatchingFloatingWindowUI* early = showFloat(std::to_string(kSelf), roomType);
    ASSERT_NE(early, nullptr);
    deliver(LoopbackGameServer::teamMatchState(1, 30, 0));
    harness_.step(0.9);
    EXPECT_FALSE(early->getHintLabel()->isVisible());
    harness_.step(0.2);
    EXPECT_TRUE(early->getHintLabel()->isVisible());
  }
}

TEST_F(MatchScreensTest, TheCancelButtonFollowsTheOwner) {
  MatchingFloatingWindowUI* window = showFloat(std::to_string(kOther), 301);
  ASSERT_NE(window, nullptr);
  deliver(LoopbackGameServer::teamMatchState(1, 30, 2));
  EXPECT_FALSE(window->getCancelButton()->isVisible()) << "another owner";
  // The second argument is the new owner. 0 names nobody, so the float keeps the owner it has and
  // the button stays hidden.
  deliver(LoopbackGameServer::playerLeft(kOther, 0, false));
  EXPECT_FALSE(window->getCancelButton()->isVisible()) << "a new owner of 0 changes nothing";
  EXPECT_EQ(window->getHomeownerId(), kOther);
  deliver(LoopbackGameServer::playerLeft(kOther, kSelf, false));
  EXPECT_TRUE(window->getCancelButton()->isVisible());
  EXPECT_EQ(window->getHomeownerId(), kSelf);
}

TEST_F(MatchScreensTest, TheFloatIsDraggedWithinTheScreenAndLetsTouchesOutsideThrough) {
  TouchCountingUI* below = TouchCountingUI::showUI();
  below->pushSelfToViewStack();
  harness_.step(0.5);
  MatchingFloatingWindowUI* window = showFloat(std::to_string(kSelf), 301);
  ASSERT_NE(window, nullptr);
  const engine::Size screen = harness_.director().getWinSize();
  const engine::Size size = window->getContentSize();
  // Drags of 3000 go far beyond the screen, so the float must stop at the edge. The rows run in
  // order, each starting where the last one left the float. -1 can mark an unchecked axis because
  // a valid position is never negative.
  const struct {
    const char* name;
    engine::Vec2 delta;
    float x;  // negative: not checked
    float y;
  } drags[] = {{"past the left", engine::Vec2(-3000, 0), 0.0f, -1.0f},
               {"past the bottom", engine::Vec2(0, -3000), -1.0f, 0.0f},
               {"past the right", engine::Vec2(3000, 0), screen.width - size.width, -1.0f},
               {"past the top", engine::Vec2(0, 3000), -1.0f, screen.height - size.height}};
  for (const auto& d : drags) {
    // From the float's background, clear of its button.
    ASSERT_TRUE(testsupport::drag(find(window, "floatBg"), d.delta, 8));
    if (d.x >= 0) {
      EXPECT_FLOAT_EQ(window->getPositionX(), d.x) << d.name;
    }
    if (d.y >= 0) {
      EXPECT_FLOAT_EQ(window->getPositionY(), d.y) << d.name;
    }
    // These bounds also cover the axis the row leaves unchecked, so a sideways drag can't push the
    // float off the top or bottom.
    EXPECT_GE(window->getPositionX(), 0.0f) << d.name;
    EXPECT_LE(window->getPositionX(), screen.width - size.width) << d.name;
    EXPECT_GE(window->getPositionY(), 0.0f) << d.name;
    EXPECT_LE(window->getPositionY(), screen.height - size.height) << d.name;
  }
  EXPECT_EQ(below->touches, 0) << "touches inside the float are taken";
  // A move shorter than the slop is a tap: the float stays.
  const engine::Vec2 before = window->getPosition();
  // 3 across and 2 up is a move of about 3.6 in all.
  ASSERT_TRUE(testsupport::drag(find(window, "floatBg"), engine::Vec2(3, 2), 2));
  EXPECT_EQ(window->getPosition(), before);
  // A tap outside the float reaches the view below.
  const engine::Vec2 outside(window->getPositionX() < screen.width / 2 ? screen.width - 20 : 20,
                             window->getPositionY() < screen.height / 2 ? screen.height - 20 : 20);
  // Goes through the dispatcher by position, not to a node, so that the float has its chance to
  // take the touch before the view below.
  engine::TouchDispatcher::getInstance().tap(outside, testsupport::kHarnessTouchId);
  EXPECT_EQ(below->touches, 1);
}

TEST_F(MatchScreensTest, CancelSendsItsRequestAndTheServersReplyRemovesTheFloat) {
  // The answer is registered before the tap, so the server has it ready when the request arrives.
  match().answer(MatchMessages::kCancelMatch, {LoopbackGameServer::shortResult(MatchMessages::kCancelReply, 1)});
  MatchingFloatingWindowUI* window = showFloat(std::to_string(kSelf), 301);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(tap(window->getCancelButton()));
  ASSERT_TRUE(harness_.pump([&] { return !match().requestsWithId(MatchMessages::kCancelMatch).empty(); }));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kCancelMatch)[0],
            LoopbackGameServer::message(MatchMessages::kCancelMatch));
  EXPECT_TRUE(harness_.pump([&] { return floatWindow() == nullptr; })) << "the float stays until the reply";
}

// --- The quick match through the controller ----------------------------------

TEST_F(MatchScreensTest, AQuickMatchGoesFromTheFloatToTheReadyCheckAndACancelBackToTheHall) {
  using Server = LoopbackGameServer;
  // The controller first asks the hall server where to play. This reply names the loopback match
  // server, so the login that follows arrives there and can be counted.
  harness_.hallServer().answer(MatchMessages::kMatchAddress,
                               {Server::matchAddress(MatchMessages::kMatchAddressReply, 1, 0, Server::host(),
                                                     match().port(), 1, "mt-test")});
  // This local hides the fixture's times() helper, whose header is fixed to room type 301; the
  // quick match needs 101.
  Server::RoomHeader times;
  times.roomType = 101;
  times.estimate = 20;
  // The login is answered with two frames: its result, then the room state that brings the float
  // its estimate.
  match().answer(MatchMessages::kMatchLogin, {Server::matchLoginResult(101, 1, 2), Server::roomState(times, {})});
  match().answer(MatchMessages::kReady, {Server::playerMessage(MatchMessages::kPlayerReady, kSelf),
                                         Server::playerMessage(MatchMessages::kPlayerReady, kOther)});
  match().answer(MatchMessages::kCancelMatch, {Server::shortResult(MatchMessages::kCancelReply, 1)});
  // Taken before the match starts, so that logins made while the fixture connected don't count.
  const size_t logins = match().requestsWithId(MatchMessages::kMatchLogin).size();

  HallHarness::controller().getMatchSocketData(101);
  // The float can be up before the room state has reached it, so the wait is for the estimate and
  // not just for the window.
  ASSERT_TRUE(harness_.pump([&] { return floatWindow() && floatWindow()->getEstimate() > 0; }));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kMatchLogin).size(), logins + 1);
  EXPECT_EQ(floatWindow()->getRoomType(), 101);
  harness_.step(0.1);
  EXPECT_EQ(floatWindow()->getClockLabel()->getString(), "00:01");

  // The ready list: the controller opens the ready check, which applies the list.
  match().push(Server::readyList(10, {seat(kSelf, 1, 0), seat(kOther, 2, 0)}));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<PrepareUI>() != nullptr; }));
  harness_.frame();
  PrepareUI* screen = harness_.top<PrepareUI>();
  EXPECT_EQ(floatWindow(), nullptr) << "the ready check replaces the float";
  EXPECT_EQ(screen->getRoomType(), 101);
  EXPECT_EQ(screen->getRoomPlayers().size(), 2u);
  EXPECT_EQ(countdownText(screen),
            LanguageManager::instance(true)->getLanguage("Prepare_countTime", std::vector<std::string>{"9"}));
  ASSERT_TRUE(tap(screen->getReadyButton()));
  ASSERT_TRUE(harness_.pump([&] { return screen->getReadyIds().size() == 2; }));
  EXPECT_TRUE(screen->getOwnHeads()[0]->getReadyEffect()->isVisible());
  EXPECT_TRUE(screen->getEnemyHeads()[0]->getReadyEffect()->isVisible());
  EXPECT_FALSE(screen->getReadyButton()->isEnabled());
  // Goes back to the hall's main view, whose id is 4, so that the second pass starts where the
  // first one did.
  PopUpViewManager::instance(true)->popBackViewTillMatchID(4, PopUpAnimate_None);
  harness_.step(0.5);

  // A second pass cancels from the float and is back on the hall's main view.
  HallHarness::controller().getMatchSocketData(101);
  ASSERT_TRUE(harness_.pump([&] { return floatWindow() && floatWindow()->getEstimate() > 0; }));
  ASSERT_TRUE(tap(floatWindow()->getCancelButton()));
  ASSERT_TRUE(harness_.pump([&] { return floatWindow() == nullptr; }));
  BaseView* top = harness_.top<BaseView>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getViewID(), 4);
  EXPECT_TRUE(match().misSizedRequests().empty());
  EXPECT_TRUE(harness_.hallServer().misSizedRequests().empty());
}

// --- The matching-completed panel --------------------------------------------

TEST_F(MatchScreensTest, TheCompletedPanelShowsItsTextsAndItsStartDoesNothing) {
  MatchingCompletedUI* panel = MatchingCompletedUI::showUI();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getViewID(), MatchingCompletedUI::kViewId);
  panel->pushSelfToViewStack();
  harness_.frame();
  LanguageManager* language = LanguageManager::instance(true);
  EXPECT_EQ(panel->getCountTimeLabel()->getString(), language->getLanguage("common_countTimeLabel"));
  EXPECT_EQ(panel->getStartButton()->getTitleLabel()->getString(), language->getLanguage("MatchingCompletedUI_startBtn"));
  EXPECT_FALSE(panel->getReadyText()->getString().empty());
  // The number of open views is compared across the tap, so a panel opened or closed by the button
  // would show up even if this one were still on top.
  const size_t views = PopUpViewManager::instance(true)->getPanels().size();
  ASSERT_TRUE(tap(panel->getStartButton()));
  harness_.step(0.5);
  EXPECT_EQ(PopUpViewManager::instance(true)->getPanels().size(), views);
  EXPECT_EQ(harness_.top<MatchingCompletedUI>(), panel);
}

// --- Time-outs of the match link ---------------------------------------------

TEST_F(MatchScreensTest, RoomActionsAnsweredByPushesPostNoTimeOutAndAnUnansweredRequestPostsOne) {
  // Without the time-out check running, finding no reports below would prove nothing.
  ASSERT_TRUE(g_SocketMatch.isCheckingTimeout());
  const std::vector<std::vector<uint8_t>> actions = {MatchMessages::removePlayer(kOther),
                                                     MatchMessages::addRobot(2, "Bot")};
  for (int second = 0; second < 30; ++second) {
    // True at seconds 0, 10 and 20, so each action is sent three times, which is the count checked
    // after the loop.
    if (second % 10 == 0) {
      for (const auto& request : actions) g_SocketMatch.send(request);
    }
    // step() advances the game's clock, while answers arrive over sockets in real time. Waiting
    // for the pending count to reach 0 after each second keeps the game's clock from running ahead
    // and timing out requests whose answers are on their way.
    harness_.step(1.0);
    // The heartbeats' answers come in real time.
    ASSERT_TRUE(harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; })) << second;
  }
  // Reports leave as HTTP calls, so these must finish before they are counted.
  harness_.settleHttp();
  EXPECT_TRUE(harness_.callsOf(HallScene::kSlowRequestReport).empty());
  EXPECT_EQ(match().requestsWithId(MatchMessages::kRemovePlayer).size(), 3u);
  EXPECT_TRUE(match().misSizedRequests().empty());

  // The room list goes unanswered.
  g_SocketMatch.send(MatchMessages::idOnly(MatchMessages::kRoomList));
  // Six seconds are enough for the request to time out and leave the pending list. Six more show
  // that it is reported once and not again.
  harness_.step(6.0);
  ASSERT_TRUE(harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; }));
  harness_.step(6.0);
  harness_.settleHttp();
  EXPECT_EQ(harness_.callsOf(HallScene::kSlowRequestReport).size(), 1u);
}

}  // namespace
