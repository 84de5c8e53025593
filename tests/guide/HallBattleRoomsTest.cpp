// The room list and the room password box in a real hall against the
// loopback hall and match servers: the match-server address, the first list
// after the match login, the rows of 0, 1 and 5 rooms, the 10 s refresh on
// the virtual clock (not before a connection, not under another screen, put
// off by touches), the join and watch refusals, and the locked rooms'
// password box (hidden digits, filtered points, six digits, the request
// bytes, no password in the log).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/ListNullTip.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "guide/GuideManage.h"
#include "info/HallBattleRoomsInfo.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/LogCapture.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsLiseCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsTableView.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InputRoomPasswordUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/MatchOverlays.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "Common/component/TabTip.h"
#include "Common/component/CheckBox.h"
#include "Common/component/DropListButton.h"
#include "ui/Panels/hallUI/MatchScreens.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/events/EventDispatcher.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;

// Sent in the rooms' address answer. The first test expects it in PlayerInfo after the match login
// and nowhere in the log.
constexpr const char* kToken = "room-token-5521";

// Expected wording is looked up by key in the language table, so the tests hold whatever the
// wording is. Where a missing entry could make two empty texts match, a test also checks that the
// text is not empty.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

using matchtest::clearToasts;
using matchtest::deliver;

// The argument order differs from roomRecord's, which takes fog, watching and map before the open
// and password flags. The defaults make an open room in state 1 with no password, no fog and
// watching allowed. So room(5, "E", 1, 2, 1, true, true, false, true) is a locked room with fog
// that nobody may watch.
std::string room(uint32_t id, const std::string& name, int16_t players, int16_t seats, int16_t state = 1,
                 bool open = true, bool password = false, bool watching = true, bool fog = false, uint32_t map = 1) {
  return LoopbackGameServer::roomRecord(id, name, fog, watching, map, open, password, players, seats, state);
}

// Runs the room list in a real hall whose hall and match servers are loopback servers scripted by
// each test. Time on the screen moves by harness_.step and harness_.frame, while network answers
// arrive through harness_.pump, so a test usually steps the clock first and then pumps until the
// server has seen what it expects.
class HallBattleRoomsTest : public ::testing::Test {
 protected:
  // The servers get their answers before the hall opens, so no request can meet a server without a
  // script. The address answer carries the loopback match server's own port, which leads the
  // screen's connection back to match(). The room list starts out empty; tests that need rooms
  // replace this answer or push a list themselves.
  void SetUp() override {
    GameInstallation::install();
    match().answerAsMatch(201, 6);
    match().answer(MatchMessages::kRoomList, {LoopbackGameServer::roomList({})});
    harness_.hallServer().answer(MatchMessages::kRoomsAddress,
                                 {LoopbackGameServer::roomsAddress(1, LoopbackGameServer::host(), match().port(), kToken)});
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
  }
  // The hall goes first, while the room info its screens read is still there. HallBattleRoomsInfo
  // is a singleton and would outlive the fixture, so it is cleared to keep one test's rooms out of
  // the next.
  void TearDown() override {
    leaveHall(harness_);
    Singleton<HallBattleRoomsInfo>::singletonClearFunc();
  }
  LoopbackGameServer& match() { return harness_.matchServer(); }
  // Counts the requests since the server started, not since the last look. After openList() the
  // total is 1, and the tests compare against running totals from there.
  size_t listRequests() { return match().requestsWithId(MatchMessages::kRoomList).size(); }
  // The list opened and logged in: the first room list asked for and answered.
  // The list's refresh counts from the login's answer: the answer waits for
  // the end of the slide in, so that it comes at a known moment of the test's
  // clock however fast the link connects in real time.
  HallBattleRoomsUI* openList() {
    // Null is returned just for a screen that could not be made. The waits below use EXPECT, since
    // gtest's ASSERT macros cannot stand in a function that returns a value, so a failed wait is
    // recorded and the screen is still returned.
    HallBattleRoomsUI* screen = HallBattleRoomsUI::showUI();
    if (!screen) return nullptr;
    // Silence has to begin before the screen is pushed, because the push starts the connection.
    // The server still records the login request, which the pump below waits for, and the answer
    // is then pushed by hand.
    match().setSilent(true);
    screen->pushSelfToViewStack();
    harness_.step(0.5);
    EXPECT_TRUE(harness_.pump([&] { return !match().requestsWithId(MatchMessages::kMatchLogin).empty(); }))
        << "no match login; the rooms' address was asked "
        << harness_.hallServer().requestsWithId(MatchMessages::kRoomsAddress).size() << " times";
    match().setSilent(false);
    match().push(LoopbackGameServer::matchLoginResult(201, 1, 6));
    EXPECT_TRUE(harness_.pump([&] { return listRequests() == 1; }));
    // Waits for the empty list's answer as well. Still on its way, it could arrive after a list
    // that a test delivers and wipe out those rooms.
    EXPECT_TRUE(harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; }));
    return screen;
  }
  // A room cell of a row the table holds (not one waiting for reuse).
  static bool inTable(const HallBattleRoomsLiseCell* cell) {
    // Two levels are checked: the room cell's parent is its table row, and the row's parent is
    // there just while the table holds the row. A row put aside for reuse keeps its room cells but
    // has lost its own parent.
    return cell->getParent() && cell->getParent()->getParent();
  }
  // The rooms shown by the table's cells (the rows in view).
  static std::vector<HallBattleRoomsLiseCell*> shownCells(HallBattleRoomsUI* screen) {
    std::vector<HallBattleRoomsLiseCell*> shown;
    for (const auto& cell : screen->getTable()->getRoomCells()) {
      // Visibility is checked too, since a row has places for two rooms: with one room the second
      // place must not count as shown.
      if (inTable(cell.get()) && cell->isVisible()) shown.push_back(cell.get());
    }
    return shown;
  }
  // Counts table rows, not rooms: five rooms give 3.
  static unsigned rows(HallBattleRoomsUI* screen) { return screen->getTable()->getNumOfCells(); }
  // Draws a frame first, so that a list delivered just before is laid out. The index is the room's
  // position in the list, not its id, and null is returned for a room whose row is out of view.
  HallBattleRoomsLiseCell* cellOfRoom(HallBattleRoomsUI* screen, int index) {
    harness_.frame();
    for (const auto& cell : screen->getTable()->getRoomCells()) {
      if (inTable(cell.get()) && cell->getInfoIndex() == index && cell->isVisible()) return cell.get();
    }
    return nullptr;
  }

  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

TEST_F(HallBattleRoomsTest, EnteringAsksForTheMatchServerConnectsAndAsksForTheRoomsAfterTheLogin) {
  // Capturing starts before the list opens, so that the address answer and the login, which both
  // handle the token, fall inside it.
  testsupport::LogCapture log;
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(harness_.hallServer().requestsWithId(MatchMessages::kRoomsAddress).size(), 1u);
  ASSERT_EQ(match().requestsWithId(MatchMessages::kMatchLogin).size(), 1u);
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchToken(), kToken);
  EXPECT_TRUE(screen->getConnected());
  // The list request is nothing but its message id, with no filter or page after it.
  EXPECT_EQ(match().requestsWithId(MatchMessages::kRoomList)[0].size(), MatchMessages::kIdOnlySize);
  EXPECT_FALSE(log.contains(kToken));

  ASSERT_TRUE(tap(screen->getCreateButton()));
  harness_.step(0.5);
  EXPECT_NE(harness_.top<HallBattleCreateRoomsUI>(), nullptr);
}

TEST_F(HallBattleRoomsTest, ARefusedMatchServerShowsTheSystemErrorAndClosesTheList) {
  // Replaces the granted address from SetUp: the leading 0 is the refusal. Host and port stay
  // usable, so the missing login checked below comes from the status and not from a server that
  // can't be reached.
  harness_.hallServer().answer(MatchMessages::kRoomsAddress,
                               {LoopbackGameServer::roomsAddress(0, LoopbackGameServer::host(), match().port(), "")});
  HallBattleRoomsUI* screen = HallBattleRoomsUI::showUI();
  ASSERT_NE(screen, nullptr);
  screen->pushSelfToViewStack();
  harness_.frame();
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<HallBattleRoomsUI>() == nullptr; }));
  // The whole toast list is compared, so a second toast for the same refusal would fail too. The
  // "E:" prefix marks an error toast in what the probe returns.
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("common_sysError")});
  EXPECT_TRUE(match().requestsWithId(MatchMessages::kMatchLogin).empty());
}

TEST_F(HallBattleRoomsTest, ARefusedMatchServerClosesTheListFromUnderTheRoomCreationItOpened) {
  // The hall's answer is held back until the room creation stands above the list.
  harness_.hallServer().setSilent(true);
  HallBattleRoomsUI* screen = HallBattleRoomsUI::showUI();
  ASSERT_NE(screen, nullptr);
  screen->pushSelfToViewStack();
  harness_.step(0.5);
  ASSERT_TRUE(tap(screen->getCreateButton()));
  harness_.step(0.5);
  ASSERT_NE(harness_.top<HallBattleCreateRoomsUI>(), nullptr);
  // The request must have reached the silent server before the refusal is handed in, otherwise the
  // refusal would not be the answer to anything.
  ASSERT_TRUE(harness_.pump(
      [&] { return harness_.hallServer().requestsWithId(MatchMessages::kRoomsAddress).size() == 1; }));
  clearToasts();
  const std::string refused = LoopbackGameServer::roomsAddress(0, LoopbackGameServer::host(), match().port(), "");
  // responseDistribute gets a writable buffer, so the message is copied out of the const string.
  // The call feeds the hall link directly, past the server that is still silent.
  std::vector<char> copy(refused.begin(), refused.end());
  g_SocketHall.responseDistribute(copy.data(), static_cast<unsigned>(copy.size()));
  harness_.step(0.5);
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  // Both views are looked up by id through the whole stack. Asking for the top view would miss a
  // list left lying under the creation screen.
  EXPECT_EQ(stack->getViewById(HallBattleRoomsUI::kViewId), nullptr) << "the list is left under the creation";
  EXPECT_EQ(stack->getViewById(HallBattleCreateRoomsUI::kViewId), nullptr) << "the creation is left";
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("common_sysError")});
}

TEST_F(HallBattleRoomsTest, RowsHoldTwoRoomsAndAnEmptyListShowsItsTip) {
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  // Rows are half the rooms rounded up: 1 room needs 1 row and 5 rooms need 3. The tip belongs to
  // the empty list alone.
  const struct {
    const char* name;
    int rooms;
    unsigned rows;
    bool tip;
  } cases[] = {{"no room", 0, 0, true}, {"one room", 1, 1, false}, {"five rooms", 5, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> records;
    for (int i = 0; i < c.rooms; ++i) records.push_back(room(100 + i, "R" + std::to_string(i), 1, 4));
    deliver(LoopbackGameServer::roomList(records));
    harness_.frame();
    harness_.frame();
    EXPECT_EQ(rows(screen), c.rows);
    EXPECT_EQ(testsupport::isShown(screen->getListNullTip()), c.tip);
    const std::vector<HallBattleRoomsLiseCell*> shown = shownCells(screen);
    // Two rows of 424 points fit the list's 720.
    const int inView = c.rooms < 4 ? c.rooms : 4;
    // Five rooms make three rows, but two rows of two cells are in view, so four cells are
    // expected and the fifth room has none yet.
    ASSERT_EQ(shown.size(), static_cast<size_t>(inView));
    for (int i = 0; i < inView; ++i) {
      HallBattleRoomsLiseCell* cell = cellOfRoom(screen, i);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->getRoomName()->getString(), "R" + std::to_string(i));
      // Even positions stand on the left and odd ones on the right: rooms 0 and 1 share the first
      // row, 2 and 3 the second.
      EXPECT_EQ(cell->getTag(), i % 2 == 0 ? HallBattleRoomsTableView::kLeftCellTag
                                           : HallBattleRoomsTableView::kRightCellTag);
    }
  }
}

TEST_F(HallBattleRoomsTest, ACellShowsItsRoomsMarksAndButtons) {
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  // The cases spell out the rules of a cell. Joining goes away when the room is full or in battle,
  // and the count turns red in both cases, even at 2/4 in battle. A closed room hides the watch
  // button although its record allows watching. A lock leaves the join button in place, since the
  // password is asked for after the tap.
  const struct {
    const char* name;
    std::string record;
    bool join, watch, lock, closed, inBattle, fog;
    engine::Color3B players;
    std::string people;
  } cases[] = {
      {"open and joinable", room(1, "A", 1, 4), true, true, false, false, false, false, {255, 255, 255}, "1/4"},
      {"full", room(2, "B", 4, 4), false, true, false, false, false, false, {255, 0, 0}, "4/4"},
      {"in battle", room(3, "C", 2, 4, 2), false, true, false, false, true, false, {255, 0, 0}, "2/4"},
      {"closed with watching allowed", room(4, "D", 1, 2, 1, false), true, false, false, true, false, false,
       {255, 255, 255}, "1/2"},
      {"locked with fog", room(5, "E", 1, 2, 1, true, true, false, true), true, false, true, false, false, true,
       {255, 255, 255}, "1/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each list holds one room, so every case is shown at position 0. Marks from the case before
    // have to be taken down as well as new ones put up: the battle mark of "C" must be gone for
    // "D".
    deliver(LoopbackGameServer::roomList({c.record}));
    HallBattleRoomsLiseCell* cell = cellOfRoom(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(testsupport::isShown(cell->getJoinButton()), c.join);
    EXPECT_EQ(testsupport::isShown(cell->getWatchingButton()), c.watch);
    EXPECT_EQ(testsupport::isShown(cell->getPasswordFlag()), c.lock);
    EXPECT_EQ(testsupport::isShown(cell->getUnOpenFlag()), c.closed);
    EXPECT_EQ(testsupport::isShown(cell->getInBattleFlag()), c.inBattle);
    EXPECT_EQ(testsupport::isShown(cell->getFog()), c.fog);
    EXPECT_EQ(cell->getPeopleValue()->getString(), c.people);
    const engine::Color4B colour = cell->getPeopleValue()->getTextColor();
    EXPECT_EQ(colour.r, c.players.r);
    // Green is what tells the two colours apart: 255 in white, 0 in red.
    EXPECT_EQ(colour.g, c.players.g);
    EXPECT_EQ(cell->getMapName()->getString(), text("mapName1"));
  }
}

TEST_F(HallBattleRoomsTest, TheListRefreshesEveryTenSecondsOnlyInFrontAndTouchesPutItOff) {
  // Replaces the empty list before the screen opens, so that the login's list and each refresh
  // bring one room, which gives the touch below a cell to land on.
  match().answer(MatchMessages::kRoomList, {LoopbackGameServer::roomList({room(1, "A", 1, 4)})});
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  // Half a second short of the refresh. The pump after it lets a request that was sent too early
  // reach the server, so that the count below would show it.
  harness_.step(9.5);
  harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
  EXPECT_EQ(listRequests(), 1u);
  // 9.5 + 0.6 = 10.1 s since the login's answer, just past the 10 s period.
  harness_.step(0.6);
  ASSERT_TRUE(harness_.pump([&] { return listRequests() == 2; }));

  // A touch on the list at 5 s puts the refresh off to 10 s after it.
  harness_.step(5.0);
  HallBattleRoomsLiseCell* cell = cellOfRoom(screen, 0);
  ASSERT_NE(cell, nullptr);
  // Makes sure that the countdown has really run down a little, otherwise finding it full after
  // the tap would prove nothing.
  EXPECT_LT(screen->getCountdown(), HallBattleRoomsUI::kRefreshSeconds);
  // The tap lands on the room's name and not on a button, so it selects the cell and restarts the
  // countdown without sending a join or watch request.
  ASSERT_TRUE(tap(cell->getRoomName()));
  EXPECT_EQ(screen->getCountdown(), HallBattleRoomsUI::kRefreshSeconds);
  EXPECT_TRUE(cell->getSelected());
  // This is about 14.5 s after the second request. Had the touch not restarted the countdown, the
  // third request would have gone out at 10 s, so a total of 2 shows the delay.
  harness_.step(9.5);
  harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
  EXPECT_EQ(listRequests(), 2u);
  harness_.step(0.6);
  ASSERT_TRUE(harness_.pump([&] { return listRequests() == 3; }));

  // Under another screen nothing is asked; back in front the list is asked at once.
  HallBattleRoomInformationUI* above = HallBattleRoomInformationUI::showUI();
  ASSERT_NE(above, nullptr);
  above->pushSelfToViewStack();
  // 25 s would hold two refreshes if the countdown still ran under the other screen.
  harness_.step(25.0);
  harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
  EXPECT_EQ(listRequests(), 3u);
  above->popSelfFromViewStack();
  // Half a second is far less than the period, so the fourth request comes from the return to the
  // front and not from a countdown that ran out.
  harness_.step(0.5);
  ASSERT_TRUE(harness_.pump([&] { return listRequests() == 4; }));
}

TEST_F(HallBattleRoomsTest, NoAutomaticRefreshBeforeTheConnectionIsReported) {
  // The rooms' match server never answers the address: no connection.
  harness_.hallServer().answer(MatchMessages::kRoomsAddress, std::vector<std::string>{});
  HallBattleRoomsUI* screen = HallBattleRoomsUI::showUI();
  ASSERT_NE(screen, nullptr);
  screen->pushSelfToViewStack();
  harness_.frame();
  harness_.step(25.0);
  EXPECT_FALSE(screen->getConnected());
  // The countdown is still full after 25 s: it does not merely hold back the request, it has not
  // started.
  EXPECT_EQ(screen->getCountdown(), HallBattleRoomsUI::kRefreshSeconds);
  EXPECT_EQ(listRequests(), 0u);
}

TEST_F(HallBattleRoomsTest, JoinAndWatchRefusalsShowTheirKeys) {
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  // The lists column is the running total of list requests, beginning at openList()'s 1. Each
  // refused join asks for the list again, giving 2 and then 3, while join 1 and watch -3 leave the
  // total as it is. For a join, 3 and -3 are the same refusal with the same text.
  const struct {
    const char* name;
    int32_t id;
    int16_t status;
    std::string toast;
    size_t lists;
  } cases[] = {
      {"join -3", MatchMessages::kJoinReply, -3, "E:" + text("joinRoom3"), 2},
      {"join 3", MatchMessages::kJoinReply, 3, "E:" + text("joinRoom3"), 3},
      {"join 1", MatchMessages::kJoinReply, 1, "", 3},
      {"watch -3", MatchMessages::kWatchReply, -3, "E:" + text("HallBattleRoomsUI_joinAudienceError-3"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearToasts();
    deliver(LoopbackGameServer::shortResult(c.id, c.status));
    harness_.frame();
    const std::vector<std::string> toasts = testsupport::toastTexts();
    if (c.toast.empty()) {
      EXPECT_TRUE(toasts.empty());
    } else {
      EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    }
    ASSERT_TRUE(harness_.pump([&] { return listRequests() == c.lists; }));
  }
  // Guards the comparisons above: without these entries in the language table, an expected toast
  // would be just "E:" with nothing after it.
  EXPECT_NE(text("joinRoom3"), "");
  EXPECT_NE(text("HallBattleRoomsUI_joinAudienceError-3"), "");
  // The sign matters for watching: -3 above is a refusal, while 3 opens the watching screen.
  deliver(LoopbackGameServer::shortResult(MatchMessages::kWatchReply, 3));
  harness_.frame();
  EXPECT_NE(harness_.top<SoldiersGroupObUI>(), nullptr);
}

TEST_F(HallBattleRoomsTest, AnOpenRoomIsJoinedAndWatchedWithAnEmptyPassword) {
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  deliver(LoopbackGameServer::roomList({room(77, "A", 1, 4)}));
  HallBattleRoomsLiseCell* cell = cellOfRoom(screen, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(tap(cell->getJoinButton()));
  ASSERT_TRUE(tap(cell->getWatchingButton()));
  // The join request was sent first on the same link, so once the watch request has arrived the
  // join request is there as well and can be checked without a wait of its own.
  ASSERT_TRUE(harness_.pump([&] { return !match().requestsWithId(MatchMessages::kWatchRoom).empty(); }));
  // An open room is entered with the same request as a locked one, its password field left empty,
  // and without the password box in between.
  const std::vector<uint8_t> join = MatchMessages::roomEntry(MatchMessages::kJoinRoom, 77, "");
  const std::vector<uint8_t> watch = MatchMessages::roomEntry(MatchMessages::kWatchRoom, 77, "");
  ASSERT_EQ(match().requestsWithId(MatchMessages::kJoinRoom).size(), 1u);
  EXPECT_EQ(match().requestsWithId(MatchMessages::kJoinRoom)[0], std::string(join.begin(), join.end()));
  EXPECT_EQ(match().requestsWithId(MatchMessages::kWatchRoom)[0], std::string(watch.begin(), watch.end()));
  // The join button waits for the list's next refresh.
  EXPECT_FALSE(cell->getJoinButton()->isEnabled());
  // Goes half a second past the 10 s countdown. The list request that follows shows that the
  // refresh took place, and with it the join button can be used again.
  harness_.step(HallBattleRoomsUI::kRefreshSeconds + 0.5);
  ASSERT_TRUE(harness_.pump([&] { return listRequests() == 2; }));
  EXPECT_TRUE(cell->getJoinButton()->isEnabled());
}

// --- The password box --------------------------------------------------------

TEST_F(HallBattleRoomsTest, ALockedRoomOpensThePasswordBoxWhichSendsTheHiddenDigits) {
  HallBattleRoomsUI* screen = openList();
  ASSERT_NE(screen, nullptr);
  // The last two flags are open and password: the room is open to all but locked. Watching stays
  // allowed by default, so both buttons can lead to the box.
  deliver(LoopbackGameServer::roomList({room(91, "L", 1, 4, 1, true, true)}));
  // Typed is what the player enters and kept is what the box holds and sends. The seventh digit is
  // dropped, not the whole entry, and "1.2.3" becomes "123".
  const struct {
    const char* name;
    bool join;
    std::string typed;
    std::string kept;
    int32_t id;
  } cases[] = {
      {"join, six digits", true, "123456", "123456", MatchMessages::kJoinRoom},
      {"watch, the seventh digit refused", false, "1234567", "123456", MatchMessages::kWatchRoom},
      {"join, points filtered", true, "1.2.3", "123", MatchMessages::kJoinRoom},
  };
  testsupport::LogCapture log;
  // Running totals of the requests, joins at index 0 and watches at index 1. The third case is the
  // second join, so it expects two join requests and not one.
  size_t sent[2] = {0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HallBattleRoomsLiseCell* cell = cellOfRoom(screen, 0);
    ASSERT_NE(cell, nullptr);
    // The same cell serves all cases, so the selection a touch may have left is taken off before
    // the next round.
    cell->setSelected(false);
    ASSERT_TRUE(tap(c.join ? cell->getJoinButton() : cell->getWatchingButton()));
    harness_.step(0.5);
    InputRoomPasswordUI* box = harness_.top<InputRoomPasswordUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getRoomId(), 91);
    EXPECT_EQ(box->getMode(), c.join ? InputRoomPasswordUI::kJoinMode : InputRoomPasswordUI::kWatchMode);
    // A locked room's button must open the box without sending anything, so the total is still
    // that of the earlier rounds.
    EXPECT_TRUE(match().requestsWithId(c.id).size() == sent[c.join ? 0 : 1]);

    // Confirming an empty box sends nothing and keeps it.
    clearToasts();
    ASSERT_TRUE(tap(box->getConfirmButton()));
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("InputRoomPasswordUI_Password")});
    // The very same box must still be on top, not a new one opened in its place.
    EXPECT_EQ(harness_.top<InputRoomPasswordUI>(), box);

    ASSERT_TRUE(testsupport::typeInto(box->getEditBox(), c.typed));
    EXPECT_EQ(box->getEditBox()->getText(), c.kept);
    EXPECT_TRUE(box->getEditBox()->isPassword());
    EXPECT_EQ(box->getEditBox()->getDisplayText().find(c.kept), std::string::npos);
    // Each kept password begins with 1, so looking for that one digit in the drawn label serves
    // all three cases.
    EXPECT_EQ(box->getEditBox()->getTextLabel()->getString().find('1'), std::string::npos);
    ASSERT_TRUE(tap(box->getConfirmButton()));
    harness_.step(0.5);
    EXPECT_EQ(harness_.top<InputRoomPasswordUI>(), nullptr);
    ++sent[c.join ? 0 : 1];
    ASSERT_TRUE(harness_.pump([&] { return match().requestsWithId(c.id).size() == sent[c.join ? 0 : 1]; }));
    // The last request is this round's, since earlier joins stay in the server's record.
    const std::string request = match().requestsWithId(c.id).back();
    ASSERT_EQ(request.size(), MatchMessages::kRoomEntrySize);
    // The password field is seven bytes, zero after the digits: "123" is followed by four zeros,
    // and six digits leave one.
    std::string field(7, '\0');
    std::memcpy(field.data(), c.kept.data(), c.kept.size());
    // The request is the message id in bytes 0 to 3, the room id in 4 to 7 and the password from 8
    // on. Taking all the rest of the request also checks that nothing follows the field.
    EXPECT_EQ(request.substr(8), field);
    uint32_t roomId = 0;
    std::memcpy(&roomId, request.data() + 4, 4);
    EXPECT_EQ(roomId, 91u);
  }
  EXPECT_FALSE(log.contains("123456"));
  // The shorter search also finds "123456" and covers the third case's password. Any logged number
  // containing 123 would fail here too, so the room's id has to avoid these digits.
  EXPECT_FALSE(log.contains("123"));
}

TEST(InputRoomPasswordTest, PointsAreRemovedAndOtherTextIsLeft) {
  // The last case matters to the box: text made of points alone becomes empty, just like a
  // password that was not typed.
  const struct {
    const char* name;
    std::string text;
    std::string cleaned;
  } cases[] = {{"points between digits", "1.2.3", "123"}, {"no point", "4567", "4567"}, {"only points", "..", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InputRoomPasswordUI::withoutPoints(c.text), c.cleaned);
  }
}

// --- The floating room indicator ---------------------------------------------

class HallDriftMatchingTest : public ::testing::Test {
 protected:
  // The indicator is shown without a room list in front of it, so the fixture opens the match link
  // itself; the room's pushes arrive over it.
  void SetUp() override {
    GameInstallation::install();
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    ASSERT_TRUE(harness_.connectMatchLink());
  }
  void TearDown() override { leaveHall(harness_); }
  // Looked up anew by its tag on each call, so it turns null once the indicator is taken off the
  // float layer. A pointer kept from show() would not tell.
  HallDriftMatchingUI* indicator() const {
    return dynamic_cast<HallDriftMatchingUI*>(hall_->getFloatLayer()->getChildByTag(HallScene::kDriftMatchingTag));
  }
  // Raises the indicator by the hall's own event. The info is a local passed by address, so it is
  // there for the listener during the dispatch and gone once this function returns.
  HallDriftMatchingUI* show(int count, int total, bool watching = false) {
    HallScene::DriftMatchingInfo info{count, total, "room-a", watching};
    harness_.director().getEventDispatcher()->dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
    harness_.frame();
    return indicator();
  }
  // The player's name comes from the last two digits of the id, so 33 enters as "P33". The team
  // decides whether a seat is taken: the tests use 1 and 2 for players, 999 for a spectator and 0
  // for no team.
  static std::string entered(int64_t id, int16_t team) {
    LoopbackGameServer::Seat seat;
    seat.playerId = id;
    seat.name = "P" + std::to_string(id % 100);
    seat.team = team;
    return LoopbackGameServer::playerEntered(LoopbackGameServer::seat(seat));
  }
  // A missing label gives a text that matches no count, so the test fails with a readable message
  // instead of going through a null pointer.
  static std::string countText(HallDriftMatchingUI* window) {
    auto* label = dynamic_cast<engine::Label*>(window->getChildByTag(HallDriftMatchingUI::kCountTag));
    return label ? label->getString() : "(no label)";
  }
  // Walks the whole tree below the node and counts the node itself as well. That finds boxes lying
  // under other views, which asking for the top view would miss.
  static size_t boxesIn(const engine::Node* node) {
    size_t boxes = dynamic_cast<const CommonRichLabelMessageBoxUI*>(node) ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) boxes += boxesIn(child);
    return boxes;
  }
  size_t fullBoxes() { return boxesIn(harness_.scene()); }
  // The ways the indicator goes without the player's tap.
  struct Ending {
    const char* name;
    std::string push;
  };
  static std::vector<Ending> endings() {
    // A kick is a message with nothing but its id. A disband travels as a player leaving whose
    // last argument is true; with false the same message is an ordinary departure.
    return {{"kicked", LoopbackGameServer::message(MatchMessages::kRemoved)},
            {"disbanded", LoopbackGameServer::playerLeft(9, 0, true)}};
  }
  // The indicator of a room with 3 of 4 seats taken and a player entering:
  // the full-room box on top, null when it did not open.
  CommonRichLabelMessageBoxUI* openFullRoomBox() {
    // A disband closes the match link, so a round that follows one has to connect again before any
    // push can arrive.
    if (!g_SocketMatch.isRunning() && !harness_.connectMatchLink()) return nullptr;
    if (!show(3, 4)) return nullptr;
    // The entering player takes the count from 3/4 to 4/4, and reaching the full room is what
    // opens the box.
    deliver(entered(33, 1));
    harness_.frame();
    return harness_.top<CommonRichLabelMessageBoxUI>();
  }

  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

TEST_F(HallDriftMatchingTest, ItShowsTheCountAndKeepsItFromTheRoomsPushes) {
  HallDriftMatchingUI* window = show(3, 4);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(countText(window), "3/4");
  // As long as the indicator stands, the controller is told to keep the match link although no
  // room screen is open. The tests below expect this to be withdrawn when the room ends.
  EXPECT_TRUE(GameController::instance(true)->getKeepConnectMatch());
  // The steps build on each other. Spectator 31 and the teamless 32 leave the count at 3. Player
  // 33 makes it 4 and opens the box, and 34 makes it 5 without a second one. When 31 leaves, the
  // indicator remembers a spectator and stays at 5; 34 leaving gives 4. Player 77 was seated
  // before the indicator came up, so that departure counts and gives 3. The box stays open as the
  // room empties.
  const struct {
    const char* name;
    std::string push;
    std::string count;
    size_t boxes;
  } steps[] = {
      {"a spectator enters", entered(31, 999), "3/4", 0},
      {"an empty team", entered(32, 0), "3/4", 0},
      {"a player enters: full", entered(33, 1), "4/4", 1},
      {"another player: no second box", entered(34, 2), "5/4", 1},
      {"the spectator leaves", LoopbackGameServer::playerLeft(31, 0, false), "5/4", 1},
      {"a player leaves", LoopbackGameServer::playerLeft(34, 0, false), "4/4", 1},
      {"one the indicator never saw leaves (counted as seated)", LoopbackGameServer::playerLeft(77, 0, false), "3/4", 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    deliver(step.push);
    harness_.frame();
    EXPECT_EQ(countText(window), step.count);
    EXPECT_EQ(fullBoxes(), step.boxes);
  }
  auto* box = harness_.top<CommonRichLabelMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getTitle(), text("HallBattleRoomsUI_numberIsFull"));
}

TEST_F(HallDriftMatchingTest, ADisbandClosesTheLinkAndAKickOnlyTakesTheIndicatorAway) {
  // Set by hand beforehand, so that the ReconnectFlagNone checked below is the work of the disband
  // and not just the state the test began with.
  PlayerInfo::instance(true)->setReconnectFlag(static_cast<PlayerInfo::ReconnectFlag>(5));
  ASSERT_NE(show(2, 4), nullptr);
  deliver(LoopbackGameServer::playerLeft(9, 0, true));
  harness_.frame();
  EXPECT_EQ(indicator(), nullptr);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("HallBattleRoomsUI_roomDisbandTip")});
  // A disbanded room can't be returned to, so the disband takes back all that would lead there:
  // the reconnect flag, the link and the wish to keep it.
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), PlayerInfo::ReconnectFlagNone);
  EXPECT_FALSE(g_SocketMatch.isRunning());
  EXPECT_FALSE(GameController::instance(true)->getKeepConnectMatch());

  // The disband closed the link, so the kick needs a new one. The toasts are cleared because the
  // check below compares the whole list.
  ASSERT_TRUE(harness_.connectMatchLink());
  clearToasts();
  ASSERT_NE(show(2, 4), nullptr);
  deliver(LoopbackGameServer::message(MatchMessages::kRemoved));
  harness_.frame();
  EXPECT_EQ(indicator(), nullptr);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("tickTip")});
  // After a kick the link stays up; the room has just lost this one player.
  EXPECT_TRUE(g_SocketMatch.isRunning());
}

TEST_F(HallDriftMatchingTest, AKickOrDisbandWithTheFullRoomBoxOpenTakesTheBoxAlongAndLeavesNoWayBack) {
  for (const Ending& ending : endings()) {
    SCOPED_TRACE(ending.name);
    ASSERT_NE(openFullRoomBox(), nullptr);
    // Counted after the box is open, since openFullRoomBox() may have connected again and added a
    // login of its own.
    const size_t logins = harness_.matchServer().requestsWithId(MatchMessages::kMatchLogin).size();
    deliver(ending.push);
    harness_.step(0.5);
    EXPECT_EQ(indicator(), nullptr);
    EXPECT_EQ(fullBoxes(), 0u) << "the full-room box outlives its indicator";
    // The indicator's handlers for the room's pushes must go with it. One left behind would be
    // called for a window that no longer exists.
    for (const int32_t id : {MatchMessages::kPlayerEntered, MatchMessages::kPlayerLeft, MatchMessages::kRemoved}) {
      EXPECT_EQ(g_SocketMatch.handlerCount(id), 0u) << "a handler of " << id << " is left";
    }
    EXPECT_FALSE(GameController::instance(true)->getKeepConnectMatch());
    // Were the box left, its button would lead back into the room.
    if (auto* left = harness_.top<CommonRichLabelMessageBoxUI>()) {
      tap(left->getOkButton());
    }
    harness_.step(0.5);
    // That something does not happen can't be waited for with a condition, so real time is given
    // to a login that might still be on its way.
    harness_.pumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(harness_.matchServer().requestsWithId(MatchMessages::kMatchLogin).size(), logins)
        << "a login into the room the player was taken from";
    clearToasts();
  }
}

// The player closes the full-room box by the frame's close button; the hall
// then shows a message box of the same kind (made where the closed box lay
// once it was freed). Leaving the indicator afterwards takes that other box
// along when the indicator still names the closed one by its address.
TEST_F(HallDriftMatchingTest, AFullRoomBoxClosedByItsCloseButtonTakesNoOtherViewAlongWhenTheIndicatorGoes) {
  for (const Ending& ending : endings()) {
    SCOPED_TRACE(ending.name);
    CommonRichLabelMessageBoxUI* box = openFullRoomBox();
    ASSERT_NE(box, nullptr);
    // The close button of the frame the box stands in.
    ASSERT_TRUE(tap(testsupport::find(PopUpViewManager::instance(true)->getPanels().back(), "m_closeBtn")));
    harness_.step(0.5);
    ASSERT_EQ(fullBoxes(), 0u) << "the close button left the box";
    // What the indicator names is still that box, off the stage: held, so no
    // later view can stand where it was.
    ASSERT_EQ(indicator()->getFullRoomBox(), box);
    // The call is possible because the indicator still holds the box: closing took it off the
    // stage but did not free it.
    EXPECT_FALSE(box->isRunning());

    // The new message uses the same class as the full-room box, so neither its type nor its place
    // on top tells the two apart; the indicator has to go by the object it holds.
    _MsgData data;
    data.content = "another message";
    data.okText = "OK";
    CommonRichLabelMessageBoxUI* other = PopUpViewManager::showRichTextMessage(data);
    harness_.step(0.5);
    ASSERT_EQ(harness_.top<CommonRichLabelMessageBoxUI>(), other);
    deliver(ending.push);
    harness_.step(0.5);
    EXPECT_EQ(indicator(), nullptr);
    EXPECT_EQ(harness_.top<CommonRichLabelMessageBoxUI>(), other) << "the indicator took another view along";
    // The other message is still open by design, so it is taken away before the next ending starts
    // its round.
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.step(0.5);
    clearToasts();
  }
}

TEST_F(HallDriftMatchingTest, ATapGoesBackToTheRoomWithAFreshMatchLogin) {
  HallDriftMatchingUI* window = show(3, 4);
  ASSERT_NE(window, nullptr);
  deliver(entered(33, 1));
  harness_.frame();
  ASSERT_EQ(fullBoxes(), 1u);
  const size_t logins = harness_.matchServer().requestsWithId(MatchMessages::kMatchLogin).size();
  // A finger that wanders by 5 points a step still taps.
  ASSERT_TRUE(testsupport::drag(window, engine::Vec2(15.0f, 15.0f), 3));
  harness_.step(0.5);
  EXPECT_EQ(indicator(), nullptr);
  // The full-room box goes with the indicator here too, so it does not stay above the room the
  // player returns to.
  EXPECT_EQ(fullBoxes(), 0u);
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), PlayerInfo::ReconnectFlagNone);
  // Exactly one login more: the link was already up, so going back asks for a fresh login instead
  // of using the old one.
  EXPECT_TRUE(harness_.pump([&] {
    return harness_.matchServer().requestsWithId(MatchMessages::kMatchLogin).size() == logins + 1;
  }));
}

TEST_F(HallDriftMatchingTest, ADragMovesItAndKeepsItOnTheScreen) {
  HallDriftMatchingUI* window = show(1, 2);
  ASSERT_NE(window, nullptr);
  const engine::Size screen = harness_.director().getWinSize();
  // Both drags overshoot on purpose. The first is held at 0, 0; the second starts from there and
  // stops where the window's right and top edges meet the screen's, so the largest position is the
  // screen's size less the window's.
  const struct {
    const char* name;
    engine::Vec2 delta;
    float x, y;
  } cases[] = {
      {"past the left and bottom", {-4000.0f, -4000.0f}, 0.0f, 0.0f},
      {"past the right and top", {8000.0f, 8000.0f}, screen.width - HallDriftMatchingUI::kWidth,
       screen.height - HallDriftMatchingUI::kHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(testsupport::drag(window, c.delta, 8));
    harness_.frame();
    ASSERT_EQ(indicator(), window) << "a drag is no tap";
    EXPECT_FLOAT_EQ(window->getPositionX(), c.x);
    EXPECT_FLOAT_EQ(window->getPositionY(), c.y);
  }
  // Starts from the top right corner and pulls inwards. A window held at an edge must come free
  // again, and x now lies strictly between both limits.
  ASSERT_TRUE(testsupport::drag(window, engine::Vec2(-300.0f, -200.0f), 8));
  harness_.frame();
  EXPECT_GT(window->getPositionX(), 0.0f);
  EXPECT_LT(window->getPositionX(), screen.width - HallDriftMatchingUI::kWidth);
}

// --- Room creation -----------------------------------------------------------

TEST(CreateRoomRulesTest, NamesAreMeasuredAndRefusedByTheirWidth) {
  const std::string cjk = "\xE6\x88\xBF";  // one three-byte character, width 2
  std::string six, ten;
  for (int i = 0; i < 6; ++i) six += cjk;
  for (int i = 0; i < 10; ++i) ten += cjk;
  // An ASCII character is 1 wide and a three-byte one 2; a name may be 6 to 18 wide. So six CJK
  // characters are 12 and pass, while ten are 20 and fail. The two-byte character counts as 2.
  // "abc def" is 7 wide, well within the limits, so its space is what gets reported, and an empty
  // name has a text of its own instead of the length guide.
  const struct {
    const char* name;
    std::string text;
    int width;
    const char* fault;
  } cases[] = {
      {"empty", "", 0, "CreateRoomsUI_EmptyRoomName"},
      {"five ASCII", "abcde", 5, "CreateRoomsUI_RoomNameLengthGuide"},
      {"six ASCII", "abcdef", 6, nullptr},
      {"eighteen ASCII", std::string(18, 'a'), 18, nullptr},
      {"nineteen ASCII", std::string(19, 'a'), 19, "CreateRoomsUI_RoomNameLengthGuide"},
      {"six CJK", six, 12, nullptr},
      {"ten CJK", ten, 20, "CreateRoomsUI_RoomNameLengthGuide"},
      {"a space", "abc def", 7, "CreateRoomsUI_RoomNameNoSpace"},
      {"two bytes of one character count as bytes", "\xC3\xA9", 2, "CreateRoomsUI_RoomNameLengthGuide"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HallBattleCreateRoomsUI::textWidth(c.text), c.width);
    const char* fault = HallBattleCreateRoomsUI::nameFault(c.text);
    // Null means no fault. Both sides are turned into strings, null becoming the empty one,
    // because comparing the char pointers would compare addresses, and a std::string can't be made
    // from null.
    EXPECT_EQ(fault ? std::string(fault) : "", c.fault ? std::string(c.fault) : "");
  }
}

TEST(CreateRoomRulesTest, PasswordsAreWholeNumbersOfAtMostSixCharacters) {
  // The limit counts characters, not digits: "-12345" has six with its minus and passes. "12a" is
  // refused although it begins with a number, so the whole text has to be one. A space has its own
  // text, apart from the one for letters.
  const struct {
    const char* name;
    std::string text;
    const char* fault;
  } cases[] = {
      {"empty: no password", "", nullptr},
      {"six digits", "123456", nullptr},
      {"a space", "12 3", "CreateRoomsUI_passwordErr3"},
      {"a letter after digits", "12a", "CreateRoomsUI_passwordErr2"},
      {"letters", "abc", "CreateRoomsUI_passwordErr2"},
      {"a minus and five digits", "-12345", nullptr},
      {"seven digits", "1234567", "CreateRoomsUI_passwordErr1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const char* fault = HallBattleCreateRoomsUI::passwordFault(c.text);
    EXPECT_EQ(fault ? std::string(fault) : "", c.fault ? std::string(c.fault) : "");
  }
}

// Builds on the indicator's fixture for its hall with a match link already connected, which the
// create request needs in order to go out.
class HallBattleCreateRoomsTest : public HallDriftMatchingTest {
 protected:
  // The nick is set before the screen is made, because the suggested room name is built from it.
  // The half second lets the screen finish sliding in, so that taps land where the buttons stand.
  HallBattleCreateRoomsUI* openCreate() {
    PlayerInfo::instance(true)->setNick("Ann");
    HallBattleCreateRoomsUI* screen = HallBattleCreateRoomsUI::showUI();
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    harness_.step(0.5);
    return screen;
  }
  std::vector<std::string> creates() { return harness_.matchServer().requestsWithId(MatchMessages::kCreateRoom); }
};

TEST_F(HallBattleCreateRoomsTest, AFreshScreenTicksEveryOptionAndChoosesTheFirstCustomRoomMap) {
  HallBattleCreateRoomsUI* screen = openCreate();
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < HallBattleCreateRoomsUI::kOptions; ++i) {
    ASSERT_NE(screen->getOption(i), nullptr);
    EXPECT_TRUE(screen->getOption(i)->getIsSelect()) << i;
  }
  // Maps 1, 2 and 3 (two, four and six seats) offer room type 201; the training ground does not.
  EXPECT_EQ(screen->getMapIds(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(screen->getSelectedMapId(), 1);
  ASSERT_NE(screen->getMapDrop(), nullptr);
  EXPECT_EQ(screen->getMapDrop()->getEntries().size(), 3u);
  // The suggestion is the nick with three CJK characters after it. For "Ann" that is 3 + 3 * 2 = 9
  // wide, so a player can create the room without touching the name.
  EXPECT_EQ(screen->getNameBox()->getText(), "Ann" + std::string("\xE7\x9A\x84\xE6\x88\xBF\xE9\x97\xB4"));
  EXPECT_TRUE(screen->getPasswordBox()->isPassword());
}

TEST_F(HallBattleCreateRoomsTest, CreateSendsTheRoomOnceAndARefusalEnablesTheButtonAgain) {
  HallBattleCreateRoomsUI* screen = openCreate();
  ASSERT_NE(screen, nullptr);
  testsupport::LogCapture log;
  // Eighteen letters, the widest name the rules let through. Typing replaces the suggested name,
  // as the request compared below holds these letters and nothing else.
  ASSERT_TRUE(testsupport::typeInto(screen->getNameBox(), "abcdefghijklmnopqr"));
  ASSERT_TRUE(testsupport::typeInto(screen->getPasswordBox(), "90.817"));
  // The point is filtered as in the box for joining, which leaves five digits.
  EXPECT_EQ(screen->getPasswordBox()->getText(), "90817");
  EXPECT_EQ(screen->getPasswordBox()->getDisplayText().find("908"), std::string::npos);
  ASSERT_TRUE(tap(screen->getOption(1)));  // option 2 off
  ASSERT_TRUE(tap(screen->getCreateButton()));
  // The first tap disables the button until the server answers, so a double tap can't create two
  // rooms.
  ASSERT_TRUE(tap(screen->getCreateButton()));  // disabled: nothing more
  ASSERT_TRUE(harness_.pump([&] { return creates().size() == 1; }));
  // A second request would follow within a moment.
  harness_.pumpFor(std::chrono::milliseconds(300));
  ASSERT_EQ(creates().size(), 1u);

  // The request laid out by hand: id, name without terminator, type 201,
  // map 1, options 1, 3, 2 at 40 to 42, the password, option 4 at 50.
  std::string expected(51, '\0');
  const int32_t id = MatchMessages::kCreateRoom;
  std::memcpy(&expected[0], &id, 4);
  const std::string name = "abcdefghijklmnopqr";
  std::memcpy(&expected[4], name.data(), name.size());
  const int16_t type = 201;
  std::memcpy(&expected[34], &type, 2);
  const int32_t map = 1;
  std::memcpy(&expected[36], &map, 4);
  expected[40] = 1;
  expected[41] = 1;
  // Option 2, the one ticked off above, stands after option 3 in the message, so its 0 is at 42
  // and not at 41.
  expected[42] = 0;
  std::memcpy(&expected[43], "90817", 5);
  expected[50] = 1;
  EXPECT_EQ(creates()[0], expected);
  EXPECT_FALSE(screen->getCreateButton()->isEnabled());
  EXPECT_FALSE(log.contains("90817"));

  clearToasts();
  // A refusal leaves the screen open with its entries and gives the button back, so the player can
  // try again.
  deliver(LoopbackGameServer::shortResult(MatchMessages::kCreateReply, -2));
  harness_.frame();
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("CreateRoomsUI_createErroe-2")});
  EXPECT_NE(text("CreateRoomsUI_createErroe-2"), "");
  EXPECT_TRUE(screen->getCreateButton()->isEnabled());
  EXPECT_EQ(harness_.top<HallBattleCreateRoomsUI>(), screen);

  // Status 1 grants the room, and the screen closes itself.
  deliver(LoopbackGameServer::shortResult(MatchMessages::kCreateReply, 1));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<HallBattleCreateRoomsUI>(), nullptr);
}

TEST_F(HallBattleCreateRoomsTest, AGrantedCreationTakesTheScreenAndItsMapListFromUnderTheNewRoom) {
  // The new room's screen may come up before the creation's own reply, and the map list is a view
  // of its own above the creation. In either case the creation is no longer on top when the reply
  // arrives, so it can't simply close the top view.
  const struct {
    const char* name;
    bool mapListOpen;
    bool roomAbove;
  } cases[] = {
      {"the new room's screen above", false, true},
      {"the map list open", true, false},
      {"the map list open and the new room's screen above", true, true},
  };
  PopUpViewManager* stack = PopUpViewManager::instance(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HallBattleCreateRoomsUI* screen = openCreate();
    ASSERT_NE(screen, nullptr);
    if (c.mapListOpen) {
      ASSERT_TRUE(tap(screen->getMapDrop()->getClickButton()));
      harness_.frame();
      ASSERT_NE(matchtest::openDropList(), nullptr);
    }
    if (c.roomAbove) {
      // The update names the local player as a member of room 77, which brings up that room's
      // screen above the creation.
      deliver(LoopbackGameServer::roomUpdate(77, 201, 1, HallHarness::kPlayerId, 2, true, "Room-A", 0,
                                             {LoopbackGameServer::roomPlayer(HallHarness::kPlayerId, "Ann", 1)}));
      harness_.step(0.5);
      ASSERT_NE(harness_.top<HallBattleRoomInformationUI>(), nullptr);
    }
    deliver(LoopbackGameServer::shortResult(MatchMessages::kCreateReply, 1));
    harness_.step(0.5);
    EXPECT_EQ(stack->getViewById(HallBattleCreateRoomsUI::kViewId), nullptr) << "the creation is left";
    EXPECT_EQ(stack->getViewById(TabTip::kViewId), nullptr) << "its map list is left";
    // The room's screen must be there exactly when it was opened: the granted creation takes
    // itself and its map list away but not the view above them.
    EXPECT_EQ(harness_.top<HallBattleRoomInformationUI>() != nullptr, c.roomAbove);
    // The room's screen from this round would otherwise lie under the next round's creation.
    stack->removeAllViews();
    harness_.frame();
  }
}

TEST_F(HallBattleCreateRoomsTest, ARefusedNameOrPasswordShowsItsTextAndSendsNothing) {
  HallBattleCreateRoomsUI* screen = openCreate();
  ASSERT_NE(screen, nullptr);
  const struct {
    const char* name;
    std::string roomName;
    std::string password;
    std::string toast;
  } cases[] = {
      {"short name", "abcde", "", LanguageManager::instance(true)->getLanguage("CreateRoomsUI_RoomNameLengthGuide", 3, 9, 6, 18)},
      {"empty name", "", "", text("CreateRoomsUI_EmptyRoomName")},
      {"a space in the name", "abc def", "", text("CreateRoomsUI_RoomNameNoSpace")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearToasts();
    ASSERT_TRUE(testsupport::typeInto(screen->getNameBox(), c.roomName));
    ASSERT_TRUE(testsupport::typeInto(screen->getPasswordBox(), c.password));
    ASSERT_TRUE(tap(screen->getCreateButton()));
    const std::vector<std::string> toasts = testsupport::toastTexts();
    ASSERT_EQ(toasts.size(), 1u);
    if (!c.toast.empty()) {
      EXPECT_EQ(toasts[0], "E:" + c.toast);
    }
    // Nothing was sent, so no reply would come to enable the button again; it has to stay usable
    // after the toast.
    EXPECT_TRUE(screen->getCreateButton()->isEnabled());
  }
  // Lets anything still pending on the match link finish first, so that a create request sent by
  // mistake would have reached the server's record.
  harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
  EXPECT_TRUE(creates().empty());
}

}  // namespace
