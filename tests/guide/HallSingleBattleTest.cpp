// The battle against robots in a real hall against the loopback hall, match
// and game servers: the maps offered for room type 41, the seats from the
// room push, the local robot edits under the side rule (adding, side
// changes, removals, levels), the start request's bytes, the replies to the
// start and the map's record list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/FilterDropList.h"
#include "Common/component/FilterListCell.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipDropList.h"
#include "Common/component/TableView_FilterList.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "battle/scene/BattleScene.h"
#include "engine/label/Label.h"
#include "engine/widgets/TableView.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "support/ScenarioTables.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleCellUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleRankCellUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

namespace {

using testsupport::HallHarness;
using testsupport::mapRow;
using testsupport::LoopbackGameServer;
using testsupport::tap;
using matchtest::clearToasts;
using matchtest::deliver;

// Works the robot battle screen as a player would, through its drop-downs and buttons, and
// compares seats, toasts, record rows and sent bytes. The fixture fills the map table, opens a
// hall on the loopback servers and offers two ways in: openScreen for the bare screen and seated
// for one that has had its room push. Seats exist only after that push, so robots can be added
// only then. The robot edits stay on the screen, and the match server first hears of them in the
// start request. Expected texts come from the language table by key.
constexpr int64_t kSelf = HallHarness::kPlayerId;
// These ids must agree with the rows SetUp puts in the map table, as the expected seat lists
// depend on 2 and 6 seats. Map 1 comes first among those offering 41 and is therefore the one a
// new screen has selected.
constexpr int kTwoSeatMap = 1;
constexpr int kSixSeatMap = 3;

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string ownSeat() {
  LoopbackGameServer::Seat record;
  record.playerId = kSelf;
  record.name = "me";
  // The expected seats throughout have the player on side 1, which is why a first robot lands on
  // side 2.
  record.team = 1;
  record.sex = 1;
  record.head = 2;
  return LoopbackGameServer::seat(record);
}

// The room push of the robot battle with the player's own seat.
std::string ownRoom() {
  LoopbackGameServer::RoomHeader header;
  header.roomId = 9;
  header.roomType = 41;
  header.ownerId = kSelf;
  header.mapId = kTwoSeatMap;
  return LoopbackGameServer::roomState(header, {ownSeat()});
}

// A seat cut down to what the side rule is about, with equality and a printer so that gtest can
// compare whole lists and show them on failure. An empty seat reads {0, 0}.
struct SeatView {
  int64_t id;
  int16_t team;
  bool operator==(const SeatView& other) const { return id == other.id && team == other.team; }
};
std::ostream& operator<<(std::ostream& out, const SeatView& seat) { return out << seat.id << "/" << seat.team; }

// Copies the values in seat order, so the result does not follow later edits; take it again after
// each step.
std::vector<SeatView> seatsOf(const HallSingleBattleUI* screen) {
  std::vector<SeatView> out;
  for (const MatchRoomPlayer& seat : screen->getSeats()) out.push_back({seat.playerId, seat.team});
  return out;
}

// Built from the range and not from a C string, so zero bytes inside the message are kept.
std::string bytes(const std::vector<uint8_t>& message) { return std::string(message.begin(), message.end()); }

class HallSingleBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // Filled before the hall opens. Maps 1 and 3 offer room type 41; the row "141,410" contains
    // the digits 41 without offering it, so a plain text search in the list would wrongly take map
    // 4.
    CFGMap::array = {mapRow(kTwoSeatMap, 2, "201,41"), mapRow(2, 4, "201"), mapRow(kSixSeatMap, 6, "41"),
                     mapRow(4, 8, "141,410")};
    CFGMap::loaded = true;
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
  }
  // The harness is still whole here, as members are destroyed only after TearDown, so leaveHall
  // can clear the views and the scene through it.
  void TearDown() override { leaveHall(harness_); }
  LoopbackGameServer& match() { return harness_.matchServer(); }

  // The screen opened as the battle-mode menu opens it, the record list answered.
  HallSingleBattleUI* openScreen() {
    HallSingleBattleUI* screen = HallSingleBattleUI::showUI();
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    // The order matters: the pushed screen gets time to open, then the outstanding HTTP replies
    // are settled, and one more frame lets the screen take them in. Only after that are the record
    // rows there to be read.
    harness_.step(0.5);
    harness_.settleHttp();
    harness_.frame();
    return harness_.top<HallSingleBattleUI>();
  }
  // The screen with the player seated.
  HallSingleBattleUI* seated() {
    // Null is passed on unseated, so callers assert on the result. The push is handed over
    // directly, which lets a test have seats without connecting the match link.
    HallSingleBattleUI* screen = openScreen();
    if (screen) deliver(ownRoom());
    return screen;
  }
  bool choose(DropListButton* drop, const std::string& entry) { return matchtest::choose(harness_, drop, entry); }
  // Opens a robot's level list and taps the row of `level`.
  bool chooseLevel(HallSingleBattleCellUI* cell, int level) {
    // A missing cell ends in false instead of a crash. The list has to be opened and given a frame
    // before its rows can be searched.
    FilterDropList* list = cell ? cell->getRobotList() : nullptr;
    if (!list || !tap(list->getFaceButton())) return false;
    harness_.frame();
    for (engine::Node* node : testsupport::findAll(list->getTable(), "rowLabel")) {
      auto* label = dynamic_cast<engine::Label*>(node);
      // Rows are told apart by their shown text, and the tap goes to the node two levels above the
      // label. The function returns right after the next frame, because the nodes found may not
      // survive the list's closing.
      if (label && label->getString() == text("HallSingleBattleUI_robotName" + std::to_string(level))) {
        const bool tapped = tap(label->getParent()->getParent());
        harness_.frame();
        return tapped;
      }
    }
    return false;
  }
  // Seats move up when a robot is removed, so a robot is looked up by id each time and not by a
  // remembered index. Null if it has no seat; id 0 would find the first empty seat.
  static HallSingleBattleCellUI* cellOf(HallSingleBattleUI* screen, int64_t id) {
    for (size_t i = 0; i < screen->getSeats().size(); ++i) {
      if (screen->getSeats()[i].playerId == id) return screen->getSeatCell(i);
    }
    return nullptr;
  }
  // Taps the add-robot row of the first empty seat.
  bool addRobot(HallSingleBattleUI* screen) {
    // Goes by the row being visible, which on a full map or before the room push is the case
    // nowhere; the result is then false.
    for (size_t i = 0; i < screen->getSeats().size(); ++i) {
      HallSingleBattleCellUI* cell = screen->getSeatCell(i);
      if (cell && testsupport::isShown(cell->getAddRobotNode())) return tap(cell->getAddRobotButton());
    }
    return false;
  }
  // The count covers the whole test and not just the last tap: a second start is waited for with
  // 2. The list is returned even if the wait ends short, so callers check its size.
  std::vector<std::string> sent(int32_t id, size_t count) {
    harness_.pump([&] { return match().requestsWithId(id).size() >= count; });
    return match().requestsWithId(id);
  }

  // Declared before the harness, so it is constructed first and destroyed last, after everything
  // that may still read the map table.
  testsupport::HeldTable<CFGMap> maps_;
  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

// --- Seats and the side rule -----------------------------------------------------------

TEST_F(HallSingleBattleTest, TheMapsOfferingRobotBattlesFillTheDropDownAndTheRoomPushSeatsThePlayer) {
  HallSingleBattleUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getMapIds(), (std::vector<int32_t>{kTwoSeatMap, kSixSeatMap})) << "141 and 410 are not 41";
  EXPECT_EQ(screen->getSelectedMapId(), kTwoSeatMap);
  EXPECT_TRUE(screen->getSeats().empty()) << "no seats before the room push";

  deliver(ownRoom());
  // The push names one seat and the map has two, so the second is filled up as an empty one.
  EXPECT_EQ(seatsOf(screen), (std::vector<SeatView>{{kSelf, 1}, {0, 0}}));
  HallSingleBattleCellUI* own = screen->getSeatCell(0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->getNameLabel()->getString(), "me");
  EXPECT_TRUE(testsupport::isShown(own->getOwnerMark()));
  EXPECT_FALSE(testsupport::isShown(own->getRobotList()->getFaceButton())) << "the player has no level list";
  EXPECT_FALSE(own->getTeamDrop()->getClickButton()->isEnabled()) << "the player's side is fixed";
  EXPECT_TRUE(testsupport::isShown(screen->getSeatCell(1)->getAddRobotNode()));

  ASSERT_TRUE(addRobot(screen));
  // The first robot gets id 1 and the side opposite the player.
  EXPECT_EQ(seatsOf(screen), (std::vector<SeatView>{{kSelf, 1}, {1, 2}}));
  HallSingleBattleCellUI* robot = screen->getSeatCell(1);
  EXPECT_TRUE(testsupport::isShown(robot->getRobotList()->getFaceButton()));
  EXPECT_FALSE(testsupport::isShown(robot->getNameRow()));
  EXPECT_FALSE(testsupport::isShown(robot->getOwnerMark()));
  EXPECT_FALSE(testsupport::isShown(robot->getAddRobotNode())) << "a full map offers no add-robot row";
  EXPECT_TRUE(match().requestsWithId(MatchMessages::kAddRobot).empty()) << "robots are added locally";
}

// An edit is refused when it would leave the player's side larger. With the player and robot 1
// against 2 and 3, removing 2 would make two against one and is refused, while removing 1 leaves
// one against two and passes. The exception is the player alone with one robot: it may be removed,
// and the start is refused instead.
TEST_F(HallSingleBattleTest, RobotEditsKeepThePlayersSideFromOutnumberingTheOtherSide) {
  struct Step {
    const char* op;  // "add", "side", "remove", "start"
    // Ids count from 1 in the order of adding. It is 0 for steps that name no robot; a "side" or
    // "remove" step must name one that is seated at that moment, since its cell is used unchecked.
    int64_t robot;
    int16_t side;
  };
  const struct {
    const char* name;
    int map;
    std::vector<Step> steps;
    std::vector<SeatView> seats;
    std::vector<std::string> toasts;
  } cases[] = {
      {"alone against one robot: moving it to the player's side is refused", kTwoSeatMap,
       {{"add", 0, 0}, {"side", 1, 1}},
       {{kSelf, 1}, {1, 2}},
       {"E:" + text("HallSingleBattleUI_changeTeamError")}},
      {"alone against one robot: removing it leaves the other side empty, and the start is refused", kTwoSeatMap,
       {{"add", 0, 0}, {"remove", 1, 0}, {"start", 0, 0}},
       {{kSelf, 1}, {0, 0}},
       {"E:" + text("HallSingleBattleUI_startError")}},
      {"player and ally against two: removing one of the two is refused, the ally may go", kSixSeatMap,
       {{"add", 0, 0}, {"add", 0, 0}, {"add", 0, 0}, {"side", 1, 1}, {"remove", 2, 0}, {"remove", 1, 0}},
       {{kSelf, 1}, {2, 2}, {3, 2}, {0, 0}, {0, 0}, {0, 0}},
       {"E:" + text("HallSingleBattleUI_changeTeamError")}},
      {"one of two robots moved to the player's side would make two against one: sent back", kSixSeatMap,
       {{"add", 0, 0}, {"add", 0, 0}, {"side", 2, 1}},
       {{kSelf, 1}, {1, 2}, {2, 2}, {0, 0}, {0, 0}, {0, 0}},
       {"E:" + text("HallSingleBattleUI_changeTeamError")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens a screen of its own, so the robot ids begin at 1 again; the pop at the end
    // of the loop makes room for the next.
    HallSingleBattleUI* screen = seated();
    ASSERT_NE(screen, nullptr);
    if (c.map != kTwoSeatMap) {
      ASSERT_TRUE(choose(screen->getMapDrop(), text("mapName_" + std::to_string(c.map))));
    }
    // Cleared after the map choice, so that the toasts compared below come from the steps alone.
    clearToasts();
    for (const Step& step : c.steps) {
      const std::string op = step.op;
      if (op == "add") {
        ASSERT_TRUE(addRobot(screen));
      } else if (op == "side") {
        // Sides count from 1 and the entries from 0: side 1 is chooseCamp0 and side 2 is
        // chooseCamp1.
        ASSERT_TRUE(choose(cellOf(screen, step.robot)->getTeamDrop(), text("chooseCamp" + std::to_string(step.side - 1))));
      } else if (op == "remove") {
        // Removal is the third entry of the same side list, not a button of its own.
        ASSERT_TRUE(choose(cellOf(screen, step.robot)->getTeamDrop(), text("chooseCamp2")));
      } else {
        ASSERT_TRUE(tap(screen->getStartButton()));
      }
    }
    EXPECT_EQ(seatsOf(screen), c.seats);
    EXPECT_EQ(testsupport::toastTexts(), c.toasts);
    for (size_t i = 0; i < c.seats.size(); ++i) {
      // Empty seats always follow the taken ones, so the first empty one is at index 0 or right
      // after a taken seat. In the third case seats 0 to 2 are taken, seat 3 shows the row and
      // seats 4 and 5 do not.
      const bool firstEmpty = c.seats[i].id == 0 && (i == 0 || c.seats[i - 1].id != 0);
      EXPECT_EQ(testsupport::isShown(screen->getSeatCell(i)->getAddRobotNode()), firstEmpty) << "seat " << i;
    }
    screen->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
  EXPECT_TRUE(match().requestsWithId(MatchMessages::kChangeSide).empty());
  EXPECT_TRUE(match().requestsWithId(MatchMessages::kRemovePlayer).empty());
}

TEST_F(HallSingleBattleTest, AMapChangeDropsTheRobotsIdsAreNeverReusedAndANewRobotTakesTheLastLevel) {
  HallSingleBattleUI* screen = seated();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(choose(screen->getMapDrop(), text("mapName_3")));
  EXPECT_EQ(screen->getSeatCount(), 6);
  ASSERT_TRUE(addRobot(screen));
  ASSERT_TRUE(addRobot(screen));
  // Seat 2 holds robot 2, as the player sits in seat 0. This choice is also what a robot added
  // later starts with.
  ASSERT_TRUE(chooseLevel(screen->getSeatCell(2), 3));
  EXPECT_EQ(screen->getSeats()[2].robotLevel, 3);
  EXPECT_EQ(screen->getSeats()[1].robotLevel, 1) << "only the chosen robot changes";
  // Robot 1 leaves and robot 2 moves up to seat 1, so the robot added next, with id 3, takes seat
  // 2.
  ASSERT_TRUE(choose(cellOf(screen, 1)->getTeamDrop(), text("chooseCamp2")));
  ASSERT_TRUE(addRobot(screen));
  EXPECT_EQ(seatsOf(screen), (std::vector<SeatView>{{kSelf, 1}, {2, 2}, {3, 2}, {0, 0}, {0, 0}, {0, 0}}))
      << "the removed robot's id 1 is not given again";
  EXPECT_EQ(screen->getSeats()[2].robotLevel, 3) << "the new robot takes the level chosen last";
  EXPECT_EQ(harness_.callsOf(HallSingleBattleUI::kRecordsRequest).size(), 2u) << "one record request per map chosen";

  ASSERT_TRUE(choose(screen->getMapDrop(), text("mapName_1")));
  EXPECT_EQ(seatsOf(screen), (std::vector<SeatView>{{kSelf, 1}, {0, 0}})) << "every robot goes with the map";
  ASSERT_TRUE(addRobot(screen));
  // Ids 1 to 3 were given on the six-seat map, and the count goes on across the map change.
  EXPECT_EQ(screen->getSeats()[1].playerId, 4);
}

// --- The start ---------------------------------------------------------------------

TEST_F(HallSingleBattleTest, TheStartSendsOneRecordPerSeatAfterThePlayersWithEmptyOnesZero) {
  // The start request has to reach the loopback match server to be compared, so this test needs
  // the link as well as the seats.
  ASSERT_TRUE(harness_.connectMatchLink());
  // The request of `map` with the robots (level, side) of seats 1 to 5.
  auto fixture = [](int32_t map, std::vector<std::pair<int16_t, int16_t>> robots) {
    // Two 4-byte numbers and five records of 54 bytes make 8 + 270 = 278 bytes, whatever the map's
    // seat count. In a record the level is at byte 0, the side at 2 and the name from 4, which
    // leaves the name 50 bytes. A robot not given leaves its record zero.
    std::string out = LoopbackGameServer::int32(30332) + LoopbackGameServer::int32(map);
    for (size_t k = 0; k < 5; ++k) {
      std::string record(54, '\0');
      if (k < robots.size() && robots[k].first > 0) {
        std::memcpy(&record[0], &robots[k].first, 2);
        std::memcpy(&record[2], &robots[k].second, 2);
        const std::string name = text("HallSingleBattleUI_robotName" + std::to_string(robots[k].first));
        std::memcpy(&record[4], name.data(), name.size());
      }
      out += record;
    }
    return out;
  };
  HallSingleBattleUI* screen = seated();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(addRobot(screen));
  ASSERT_TRUE(chooseLevel(screen->getSeatCell(1), 2));
  ASSERT_TRUE(tap(screen->getStartButton()));
  std::vector<std::string> starts = sent(MatchMessages::kRobotBattle, 1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].size(), 278u);
  EXPECT_EQ(starts[0], fixture(kTwoSeatMap, {{2, 2}})) << "a two-seat map: one record, the other four zero";

  ASSERT_TRUE(choose(screen->getMapDrop(), text("mapName_3")));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(addRobot(screen));
  // The map change dropped robot 1, so the three new ones are 2, 3 and 4, each at level 2, the
  // last one chosen. Moving 4 over makes two against two, which the side rule allows, and only the
  // third record has side 1.
  ASSERT_TRUE(choose(cellOf(screen, 4)->getTeamDrop(), text("chooseCamp0")));
  ASSERT_TRUE(tap(screen->getStartButton()));
  starts = sent(MatchMessages::kRobotBattle, 2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1], fixture(kSixSeatMap, {{2, 2}, {2, 2}, {2, 1}})) << "five records: three robots, two empty seats";
  EXPECT_TRUE(match().misSizedRequests().empty());
}

TEST_F(HallSingleBattleTest, FromTheSceneEntryToTheBattleOverTheLoopbackServers) {
  // Both servers get their answers before the screen opens, because opening it starts the chain:
  // the hall is asked for a match address, its reply points to the loopback match server, and the
  // login there is answered with the login result and the room push.
  harness_.hallServer().answer(MatchMessages::kTeamMatchAddress, {LoopbackGameServer::matchAddress(
                                                                    20302, 1, 0, LoopbackGameServer::host(),
                                                                    match().port(), 5, "tok-41")});
  match().answer(MatchMessages::kMatchLogin, {LoopbackGameServer::matchLoginResult(41, 1, 9), ownRoom()});
  HallSingleBattleUI* screen = openScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(harness_.pump([&] { return !harness_.hallServer().requestsWithId(10302).empty(); }));
  EXPECT_EQ(harness_.hallServer().requestsWithId(10302)[0], bytes(MatchMessages::matchAddress(10302, 41)));
  ASSERT_TRUE(harness_.pump([&] { return screen->getSeats().size() == 2; })) << "the room push seats the player";
  EXPECT_EQ(seatsOf(screen)[0], (SeatView{kSelf, 1}));
  size_t robotScreens = 0;
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    robotScreens += panel->getBaseView() && panel->getBaseView()->getViewID() == HallSingleBattleUI::kViewId;
  }
  EXPECT_EQ(robotScreens, 1u) << "login state 9 opens no second screen";

  ASSERT_TRUE(addRobot(screen));
  // The first start is turned down with result 0 to see the failure toast. The seats stay, so the
  // same screen can start again once the answer for this request is replaced below by result 1
  // followed by the selection list.
  match().answer(MatchMessages::kRobotBattle, {LoopbackGameServer::shortResult(40332, 0)});
  clearToasts();
  ASSERT_TRUE(tap(screen->getStartButton()));
  ASSERT_TRUE(harness_.pump([] { return !testsupport::toastTexts().empty(); }));
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:" + text("HallSingleBattleUI_createBattleFail")}));

  const std::string selection = LoopbackGameServer::selectList(
      30, {LoopbackGameServer::selectPlayer(kSelf, "me", 1, 1, 1, 1), LoopbackGameServer::selectPlayer(1, "", 2, 1, 1, 2)},
      {4}, {11001});
  match().answer(MatchMessages::kRobotBattle, {LoopbackGameServer::shortResult(40332, 1), selection});
  clearToasts();
  ASSERT_TRUE(tap(screen->getStartButton()));
  ASSERT_TRUE(harness_.pump([] { return PopUpViewManager::instance(true)->getViewById(SoldiersGroupUI::kViewId); }))
      << "the selection list opens the unit selection";
  EXPECT_TRUE(testsupport::toastTexts().empty()) << "a granted start shows nothing";
  // Pushed by the server without a request, as the step that takes the client from the unit
  // selection into the battle.
  match().push(LoopbackGameServer::gameStart(1, LoopbackGameServer::host(), 1, kTwoSeatMap, false));
  ASSERT_TRUE(harness_.pump([&] { return dynamic_cast<BattleScene*>(harness_.scene()) != nullptr; }))
      << "the game start enters the battle";
  // The battle scene has taken the hall's place, so the pointer must not be used any more.
  hall_ = nullptr;
}

TEST_F(HallSingleBattleTest, ARefusedUnitSelectionShowsItsStartTip) {
  HallSingleBattleUI* screen = seated();
  ASSERT_NE(screen, nullptr);
  clearToasts();
  // The text key takes the code without its sign: -2 shows startTip2. A reply of 1 shows no toast.
  deliver(LoopbackGameServer::startReply(-2));
  EXPECT_EQ(testsupport::toastTexts(), (std::vector<std::string>{"E:" + text("startTip2")}));
  clearToasts();
  deliver(LoopbackGameServer::startReply(1));
  EXPECT_TRUE(testsupport::toastTexts().empty());
}

// --- The record list -------------------------------------------------------------------

TEST_F(HallSingleBattleTest, TheRecordListShowsTheRepliesRowsAndTheEmptyTipForAnythingElse) {
  // The text keys count from 0 and the levels in the replies from 1, so level 3 is robotAI2 and
  // level 1 is robotAI0.
  const std::string ai3 = text("HallSingleBattleUI_robotAI2");
  const std::string ai1 = text("HallSingleBattleUI_robotAI0");
  const struct {
    const char* name;
    std::string body;
    // Equal levels are counted together, so [3,3,1] reads as 2 of level 3 and 1 of level 1. In
    // [2,7,"x"] only the 2 is shown, and a record without the list has an empty text. Times gain
    // an hour part when they reach one: 59 is 00:59, 61 is 01:01 and 3600 is 01:00:00.
    std::vector<std::vector<std::string>> rows;  // name, robots, time
  } cases[] = {
      {"a list", R"({"status":{"flag":0},"data":{"L":[{"PId":5,"NN":"Ace","UT":59,"D":[3,3,1]},{"PId":6,"NN":"Bo","UT":3600},{"NN":"Cy","UT":61,"D":[2,7,"x"]}]}})",
       {{"Ace", "2" + ai3 + "1" + ai1, "00:59"}, {"Bo", "", "01:00:00"}, {"Cy", "1" + text("HallSingleBattleUI_robotAI1"), "01:01"}}},
      {"an empty list", R"({"status":{"flag":0},"data":{"L":[]}})", {}},
      {"no data", R"({"status":{"flag":0}})", {}},
      {"data not an object", R"({"status":{"flag":0},"data":[1]})", {}},
      {"L not an array", R"({"status":{"flag":0},"data":{"L":{"PId":5}}})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the screen opens, since opening is what sends the record request.
    harness_.replyBody(HallSingleBattleUI::kRecordsRequest, c.body);
    HallSingleBattleUI* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    std::vector<std::vector<std::string>> shown;
    // Runs until there is no further cell, so a row too many shows up in the comparison just as a
    // missing one does.
    for (size_t i = 0; HallSingleBattleRankCellUI* cell = screen->getRecordCell(i); ++i) {
      shown.push_back({cell->label(1)->getString(), cell->label(2)->getString(), cell->label(3)->getString()});
    }
    EXPECT_EQ(shown, c.rows);
    EXPECT_EQ(testsupport::isShown(screen->getNullTip()), c.rows.empty());
    if (!c.rows.empty()) {
      EXPECT_EQ(screen->getRecordCell(0)->getPlayerId(), 5);
      // The first row is white and the second has a colour of its own, so the colour depends on
      // the row's place.
      EXPECT_EQ(screen->getRecordCell(0)->label(1)->getTextColor(), engine::Color4B(255, 255, 255, 255));
      EXPECT_EQ(screen->getRecordCell(1)->label(1)->getTextColor(), engine::Color4B(135, 151, 180, 255));
    }
    screen->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
  const auto calls = harness_.callsOf(HallSingleBattleUI::kRecordsRequest);
  ASSERT_FALSE(calls.empty());
  // No map was chosen in this test, so the request carries the map selected on opening.
  EXPECT_NE(calls.back().param.find("\"MapId\":1"), std::string::npos);
}

}  // namespace
