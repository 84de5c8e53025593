// What the match screens make of the server's input, in a real hall against
// the loopback servers: a player-left push (40323) finds only a seat holding
// its player, so a leaver id of 0 takes no empty seat and lowers no count;
// a player-entered push (40322) whose seated record names no player takes
// no seat and counts no one, in the room, the team lobby, the robot battle,
// the ready check and the room indicator; and a delivery without a message reaches every screen that handles the
// match messages, and the hall's match-server address, and changes nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "Common/viewCorrelation/CommonRichLabelMessageBoxUI.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "foundation/CFGMap.h"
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
#include "ui/Panels/hallUI/BattlePrepare/PrepareUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/PersonalMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchUI.h"
#include "ui/Panels/hallUI/MatchOverlays.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"
#include "ui/Panels/hallUI/SoldiersGroup/PlayerList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

namespace {

using testsupport::HallHarness;
using testsupport::mapRow;
using testsupport::LoopbackGameServer;
using matchtest::deliver;

// The harness's own player: roomPush makes it the owner of its rooms, and idsOf prints it as "me",
// so expected strings don't depend on the id's digits.
constexpr int64_t kSelf = HallHarness::kPlayerId;
constexpr int64_t kMate = 12;
// The value is a map id, not a seat count: SetUp gives row 2 four seats and row 3 six. A room
// screen that gets three seat records on this map therefore shows a fourth, empty seat.
constexpr int kFourSeats = 2;  // a custom-room map of four seats
constexpr int kSixSeats = 3;   // a robot-battle map of six seats

// Id 0 makes a wholly blank record: name, team and sex are cleared whatever team is passed.
// Otherwise the name is "P" and the id modulo 100, so seat(12, 2) is "P12" on team 2.
std::string seat(int64_t id, int16_t team) {
  LoopbackGameServer::Seat record;
  record.playerId = id;
  record.name = id == 0 ? "" : "P" + std::to_string(id % 100);
  record.team = id == 0 ? 0 : team;
  record.sex = id == 0 ? 0 : 1;
  return LoopbackGameServer::seat(record);
}
// The player's own seat, an empty one, and the mate's.
std::vector<std::string> seatsWithAGap() { return {seat(kSelf, 1), seat(0, 0), seat(kMate, 2)}; }
// An entered push (40322) whose record names no player yet stands on side 1.
std::string nobodyEntered() {
  // seat(0, 1) would not do here, as it clears the team. With a side and a sex set, the record
  // would leave a trace if a screen took it: the gap in "1 0 2" would read 1.
  LoopbackGameServer::Seat record;
  record.team = 1;
  record.sex = 1;
  return LoopbackGameServer::playerEntered(LoopbackGameServer::seat(record));
}

// The room type and map id have to suit each other and the screen under test: 201 goes with the
// four-seat map, 41 with the six-seat map, and the team lobby's 301 with map id 0. Spectators are
// 0 unless the caller asks for some.
std::string roomPush(int16_t roomType, int mapId, const std::vector<std::string>& seats, uint16_t spectators = 0) {
  LoopbackGameServer::RoomHeader header;
  header.roomId = 31;
  header.roomType = roomType;
  header.teamState = 4;
  header.ownerId = kSelf;
  header.mapId = mapId;
  header.open = true;
  header.name = "Room-A";
  header.spectators = spectators;
  return LoopbackGameServer::roomState(header, seats);
}

// Seats keep their order and an empty one prints as 0, so a vacated seat and a removed one read
// differently: "me,0,0" against "me,0".
std::string idsOf(const std::vector<MatchRoomPlayer>& seats) {
  std::string text;
  for (const MatchRoomPlayer& one : seats) {
    text += (text.empty() ? "" : ",") + (one.playerId == kSelf ? std::string("me") : std::to_string(one.playerId));
  }
  return text;
}

// googletest builds a new fixture for each test, so the hall and the match link are shared by the
// screens within one test but not between tests. Within a test, clear() has to separate one screen
// from the next.
class MatchServerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // The maps must be in place before the hall opens and before a room push names one. The last
    // column matches the room types pushed later: 201 for custom rooms, 41 for the robot battle.
    CFGMap::array = {mapRow(1, 2, "201"), mapRow(kFourSeats, 4, "201"), mapRow(kSixSeats, 6, "41")};
    CFGMap::loaded = true;
    hall_ = harness_.openHall();
    // A fatal failure in SetUp makes googletest skip the test body but still run TearDown, so
    // leaveHall can be reached without a hall or a match link.
    ASSERT_NE(hall_, nullptr);
    ASSERT_TRUE(harness_.connectMatchLink());
  }
  void TearDown() override { leaveHall(harness_); }

  // A clean stack and no overlay before the next screen opens.
  void clear() {
    // Views sit on the pop-up stack while the indicator and the float window hang on the hall's
    // float layer, so emptying the stack is not enough: each overlay has its own removal event.
    // Toasts are cleared last, which also drops any raised while the screens close or during the
    // step.
    PopUpViewManager::instance(true)->removeAllViews();
    engine::EventDispatcher* events = harness_.director().getEventDispatcher();
    events->dispatchCustomEvent(GameController::kRemoveDriftMatchingEvent);
    events->dispatchCustomEvent(GameController::kRemoveMatchingFloatEvent);
    harness_.step(0.1);
    matchtest::clearToasts();
  }
  // Takes the result of a showUI call, null included, and passes null on. What it returns is read
  // back from the harness after half a second of stepping, not copied from the argument, so
  // callers test what really ended up on top.
  template <typename T>
  T* pushed(T* screen) {
    if (!screen) return nullptr;
    screen->pushSelfToViewStack();
    harness_.step(0.5);
    return harness_.top<T>();
  }
  // The node is looked up by tag on each call instead of being kept, because a push may replace or
  // remove it. The result is null when no child has the tag or the child is of another type.
  HallDriftMatchingUI* indicator() const {
    return dynamic_cast<HallDriftMatchingUI*>(hall_->getFloatLayer()->getChildByTag(HallScene::kDriftMatchingTag));
  }
  bool showIndicator(int count, int total) {
    // The event carries a pointer to this local, which is gone once the method returns. A handler
    // that needs the data later has to copy it during the dispatch.
    HallScene::DriftMatchingInfo info{count, total, "Room-A", false};
    harness_.director().getEventDispatcher()->dispatchCustomEvent(HallScene::kShowDriftMatchingEvent, &info);
    harness_.frame();
    return indicator() != nullptr;
  }
  bool showFloat() {
    char owner[64] = {};
    // The event takes the owner's id as decimal text. The cast makes the argument match %lld on
    // platforms where int64_t is a plain long, and 64 bytes leave ample room for the 20 characters
    // a 64-bit id can need.
    std::snprintf(owner, sizeof owner, "%lld", static_cast<long long>(kSelf));
    harness_.director().getEventDispatcher()->dispatchCustomEvent(GameController::kShowMatchingFloatEvent, owner);
    harness_.frame();
    return hall_->getFloatLayer()->getChildByTag(HallScene::kMatchingFloatTag) != nullptr;
  }
  // The push itself opens the screen. True means only that some view is on top, not which one, so
  // callers add a top<...>() check for the class they expect.
  bool pushRoom(int16_t roomType, int mapId, const std::vector<std::string>& seats, uint16_t spectators = 0) {
    deliver(roomPush(roomType, mapId, seats, spectators));
    harness_.step(0.5);
    return PopUpViewManager::instance(true)->getTopView() != nullptr;
  }

  // Members are destroyed in reverse order, so the harness goes before maps_. Keep the table
  // holder declared first, so that it outlives the hall that was opened with these maps.
  testsupport::HeldTable<CFGMap> maps_;
  HallHarness harness_;
  HallScene* hall_ = nullptr;
};

// --- A player left -------------------------------------------------------------

TEST_F(MatchServerInputTest, APlayerLeftFindsOnlyASeatHoldingItsPlayer) {
  struct Screen {
    const char* name;
    std::function<bool()> open;
    // What the screen holds of the room.
    std::function<std::string()> shown;
    // After a leaver id of 0, an id no seat holds, and the mate's id.
    std::string zero, absent, present;
  };
  // A leaver id of 0 must change nothing anywhere. For id 99 the screens differ: the room screen
  // takes an unseated leaver for a spectator, so watching drops from 1 to 0; the team lobby and
  // the robot battle stay as they are; the indicator holds a count but no ids, so it falls from
  // 2/4 to 1/4 as it does for the mate.
  const Screen screens[] = {
      {"the room screen",
       [&] { return pushRoom(201, kFourSeats, seatsWithAGap(), 1) && harness_.top<HallBattleRoomInformationUI>(); },
       [&] {
         const auto* room = harness_.top<HallBattleRoomInformationUI>();
         // The member count starts at 3 though only two players are seated, which matches the
         // three records pushed, the empty one included. It falls to 2 when the mate leaves but
         // stays 3 when a spectator does.
         return idsOf(room->getSeats()) + " watching " + std::to_string(room->getSpectators()) + " members " +
                std::to_string(room->getInvitationList()->getMemberCount());
       },
       "me,0,12,0 watching 1 members 3", "me,0,12,0 watching 0 members 3", "me,0,0,0 watching 1 members 2"},
      {"the team lobby",
       [&] { return pushRoom(301, 0, seatsWithAGap()) && harness_.top<TeamMatchUI>(); },
       [&] {
         const auto* team = harness_.top<TeamMatchUI>();
         return idsOf(team->getSeats()) + " members " + std::to_string(team->getInvitationList()->getMemberCount());
       },
       "me,0,12 members 3", "me,0,12 members 3", "me,0,0 members 2"},
      {"the robot battle",
       [&] {
         // Here the screen is opened first and the room push then fills it, unlike the two screens
         // above, which the push opens. The comma expression gives the && a true to end on once
         // the delivery is made.
         return pushed(HallSingleBattleUI::showUI()) && (deliver(roomPush(41, kSixSeats, seatsWithAGap())), true);
       },
       [&] { return idsOf(harness_.top<HallSingleBattleUI>()->getSeats()); },
       "me,0,12,0,0,0", "me,0,12,0,0,0", "me,0,0,0,0,0"},
      {"the room indicator", [&] { return showIndicator(2, 4); },
       [&] { return std::to_string(indicator()->getCount()) + "/" + std::to_string(indicator()->getTotal()); },
       "2/4", "1/4", "1/4"},
  };
  for (const Screen& screen : screens) {
    // The table is rebuilt for each screen because the expected texts are that screen's own. The
    // references point into screens, which outlives the loop.
    const struct {
      const char* name;
      int64_t leaver;
      const std::string& after;
    } leavers[] = {{"leaver 0", 0, screen.zero}, {"a leaver no seat holds", 99, screen.absent},
                   {"the seated mate", kMate, screen.present}};
    for (const auto& leaver : leavers) {
      SCOPED_TRACE(std::string(screen.name) + ", " + leaver.name);
      // Each leaver gets a freshly opened screen, since a push that did change the room would
      // spoil the starting seats for the next one.
      clear();
      // Must be fatal: shown() uses the screen's pointers without a check. The comparison below is
      // an EXPECT, so one wrong result doesn't hide those of the remaining screens.
      ASSERT_TRUE(screen.open());
      deliver(LoopbackGameServer::playerLeft(leaver.leaver, 0, false));
      harness_.frame();
      EXPECT_EQ(screen.shown(), leaver.after);
    }
  }
}

TEST_F(MatchServerInputTest, OtherPushesNamingPlayer0ChangeNoEmptySeat) {
  // One digit per seat with no separator, so "0000" means four seats, none of them ready.
  const auto readyStates = [](const std::vector<MatchRoomPlayer>& seats) {
    std::string text;
    for (const MatchRoomPlayer& one : seats) text += std::to_string(one.readyState);
    return text;
  };
  // Each number is followed by a space, the last one too. That is why the robot battle's expected
  // text ends in a space and "members" follows the teams directly.
  const auto teams = [](const std::vector<MatchRoomPlayer>& seats) {
    std::string text;
    for (const MatchRoomPlayer& one : seats) text += std::to_string(one.team) + " ";
    return text;
  };
  // Walks the whole stack, not just the top view, and counts every message box of this class,
  // whatever its text. A panel without a base view adds 0, as dynamic_cast of null gives null.
  const auto fullBoxes = [] {
    size_t boxes = 0;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      boxes += dynamic_cast<const CommonRichLabelMessageBoxUI*>(panel->getBaseView()) != nullptr;
    }
    return std::to_string(boxes);
  };
  // The pushes and expected texts are built with the table, before any screen opens; open and
  // shown run later, in the loop. The expected text describes the screen after the push and equals
  // its state before it.
  const struct {
    const char* name;
    std::function<bool()> open;
    std::string push;
    std::function<std::string()> shown;
    std::string expected;
  } cases[] = {
      {"an entry in the room screen",
       [&] { return pushRoom(201, kFourSeats, seatsWithAGap()) && harness_.top<HallBattleRoomInformationUI>(); },
       nobodyEntered(),
       [&] {
         const auto* room = harness_.top<HallBattleRoomInformationUI>();
         // Three signs of an entry are read together: a side in the gap, a higher member count and
         // a new chat record. The fourth team value is the seat the map adds to the three records.
         return teams(room->getSeats()) + "members " + std::to_string(room->getInvitationList()->getMemberCount()) +
                " chat " + std::to_string(room->getChatList()->getRecords().size());
       },
       "1 0 2 0 members 3 chat 0"},
      {"an entry in the team lobby", [&] { return pushRoom(301, 0, seatsWithAGap()) && harness_.top<TeamMatchUI>(); },
       nobodyEntered(),
       [&] {
         const auto* team = harness_.top<TeamMatchUI>();
         return teams(team->getSeats()) + "members " + std::to_string(team->getInvitationList()->getMemberCount());
       },
       "1 0 2 members 3"},
      {"an entry in the robot battle",
       [&] {
         return pushed(HallSingleBattleUI::showUI()) && (deliver(roomPush(41, kSixSeats, seatsWithAGap())), true);
       },
       nobodyEntered(), [&] { return teams(harness_.top<HallSingleBattleUI>()->getSeats()); }, "1 0 2 0 0 0 "},
      {"an entry in the ready check",
       [&] {
         PrepareUI* check = PrepareUI::showUI();
         // The room has to be initialised before the view is pushed. A null view skips this and is
         // then turned into a failed open by pushed().
         if (check) check->initRoom(101);
         return pushed(check) != nullptr;
       },
       nobodyEntered(),
       [&] {
         const auto* check = harness_.top<PrepareUI>();
         // The list must still hold one record, so an entry wrongly taken would make it two. The
         // label is compared with the language table's own text for 0 and 1, so the check doesn't
         // depend on the wording.
         return std::to_string(check->getRoomPlayers().size()) + " records: " +
                testsupport::describe(harness_.find("m_readText"));
       },
       "1 records: " + LanguageManager::instance(true)->getLanguage("Prepare_readyLabel",
                                                                      std::vector<std::string>{"0", "1"})},
      {"an entry by the room indicator", [&] { return showIndicator(3, 4); }, nobodyEntered(),
       [&] {
         // The indicator starts at 3 of 4 on purpose: one more entry would fill the room, so a
         // miscounted push would show in the count and could also bring up the full-room box.
         return std::to_string(indicator()->getCount()) + "/" + std::to_string(indicator()->getTotal()) + ", " +
                fullBoxes() + " full-room box";
       },
       "3/4, 0 full-room box"},
      {"a ready in the room screen",
       [&] { return pushRoom(201, kFourSeats, seatsWithAGap()) && harness_.top<HallBattleRoomInformationUI>(); },
       LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, 0),
       [&] {
         // Empty seats carry player id 0, so a search by id alone would stop at the gap in the
         // second seat. The second digit would then change and a chat record might appear.
         const auto* room = harness_.top<HallBattleRoomInformationUI>();
         return readyStates(room->getSeats()) + " chat " + std::to_string(room->getChatList()->getRecords().size());
       },
       "0000 chat 0"},
      {"a side in the robot battle",
       [&] {
         // Were player 0 looked up among the seats, the gap would be found and moved to side 2,
         // giving "1 2 2 0 0 0 ".
         return pushed(HallSingleBattleUI::showUI()) && (deliver(roomPush(41, kSixSeats, seatsWithAGap())), true);
       },
       LoopbackGameServer::sideChanged(0, 2), [&] { return teams(harness_.top<HallSingleBattleUI>()->getSeats()); },
       "1 0 2 0 0 0 "},
      {"a confirmation in the unit selection's player list",
       [&] {
         deliver(LoopbackGameServer::selectList(
             30,
             {LoopbackGameServer::selectPlayer(7000000003LL, "foe", 1, 1001, 1, 1, {41001}),
              LoopbackGameServer::selectPlayer(kSelf, "me", 3, 1001, 3, 2, {41003}),
              LoopbackGameServer::selectPlayer(kMate, "mate", 2, 1001, 2, 2, {41002})},
             {1001}, {41001, 41002, 41003}));
         harness_.step(0.6);
         auto* selection = harness_.top<SoldiersGroupUI>();
         // Checking for exactly three rows also guards shown(), which reads cell 2 without testing
         // that it exists.
         return selection && selection->getPlayerList() && selection->getPlayerList()->getRows().size() == 3;
       },
       LoopbackGameServer::playerMessage(MatchMessages::kSelectConfirmed, 0),
       [&] {
         const PlayerList* list = harness_.top<SoldiersGroupUI>()->getPlayerList();
         std::string text;
         // The row data and the drawn mark are checked apart: the digits come from the records,
         // while the suffix appears only if the pad's confirm mark is visible.
         for (const ResMatchSelectList::MatchPlayer& row : list->getRows()) text += std::to_string(row.confirmState);
         // The third row pads the list: no one sits in it.
         return text + (testsupport::isShown(list->getCell(2)->getConfirmMark()) ? " the pad confirmed" : "");
       },
       "000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    ASSERT_TRUE(c.open());
    deliver(c.push);
    harness_.frame();
    EXPECT_EQ(c.shown(), c.expected);
  }
}

// --- No message ------------------------------------------------------------------

// Everything a delivery could change that a player would see or the links hold.
struct Snapshot {
  // View ids in stack order, with -1 for a panel that has no base view, so an opened, closed or
  // reordered screen makes a difference.
  std::vector<int> views;
  std::string shown;
  std::vector<std::string> toasts;
  int reconnectFlag = 0;
  bool keepConnect = false;
  bool matchRunning = false;
  int32_t lastHeartbeat = 0;
  size_t overlays = 0;
  // EXPECT_EQ relies on this. A field added to Snapshot has to be added here and filled in the
  // snapshot lambda, or a change in it goes unnoticed.
  bool operator==(const Snapshot& other) const {
    return views == other.views && shown == other.shown && toasts == other.toasts &&
           reconnectFlag == other.reconnectFlag && keepConnect == other.keepConnect &&
           matchRunning == other.matchRunning && lastHeartbeat == other.lastHeartbeat && overlays == other.overlays;
  }
};
// googletest prints a failed comparison with this operator. Toasts appear as a count only, while
// the comparison above goes by their texts.
std::ostream& operator<<(std::ostream& out, const Snapshot& snapshot) {
  out << "views";
  for (int id : snapshot.views) out << " " << id;
  out << "; flag " << snapshot.reconnectFlag << "; keep " << snapshot.keepConnect << "; link "
      << snapshot.matchRunning << "; heartbeat at " << snapshot.lastHeartbeat << "; overlays " << snapshot.overlays
      << "; toasts " << snapshot.toasts.size() << "; shows \"" << snapshot.shown << "\"";
  return out;
}

TEST_F(MatchServerInputTest, ADeliveryWithoutAMessageChangesNothingOnAnyScreenThatHandlesIt) {
  // The replies and pushes of the match socket, and the hall's match-server addresses.
  const std::vector<int32_t> matchIds = {40301, 40306, 40308, 40309, 40312, 40313, 40315, 40316, 40317, 40318,
                                         40320, 40321, 40322, 40323, 40325, 40326, 40328, 40329, 40330, 40331,
                                         40332, 40333, 40401, 40402, 40403, 40405, 40406, 40407, 40408, 40501};
  const std::vector<int32_t> hallIds = {MatchMessages::kRoomsAddressReply, 20301, 20302};
  // Whether the player is in the list decides which screen the same push opens: with kSelf it is
  // the unit selection, view 13; without, the spectator's view, 14.
  const auto selection = [](bool playing) {
    std::vector<std::string> players = {LoopbackGameServer::selectPlayer(7000000003LL, "foe", 1, 1001, 1, 1, {41001}),
                                        LoopbackGameServer::selectPlayer(kMate, "mate", 2, 1001, 2, 2, {41002})};
    if (playing) players.push_back(LoopbackGameServer::selectPlayer(kSelf, "me", 3, 1001, 3, 2, {41003}));
    return LoopbackGameServer::selectList(30, players, {1001}, {41001, 41002, 41003});
  };
  const struct {
    const char* name;
    std::function<bool()> open;
  } screens[] = {
      {"the hall and the game controller", [] { return true; }},
      {"the room list", [&] { return pushed(HallBattleRoomsUI::showUI()) != nullptr; }},
      {"the room creation", [&] { return pushed(HallBattleCreateRoomsUI::showUI()) != nullptr; }},
      {"the room screen",
       [&] { return pushRoom(201, kFourSeats, seatsWithAGap()) && harness_.top<HallBattleRoomInformationUI>(); }},
      {"the room indicator", [&] { return showIndicator(2, 4); }},
      {"the team lobby", [&] { return pushRoom(301, 0, seatsWithAGap()) && harness_.top<TeamMatchUI>(); }},
      {"the matching float window", [&] { return showFloat(); }},
      {"the personal ranked matching", [&] { return pushed(PersonalMatchUI::showUI()) != nullptr; }},
      {"the robot battle", [&] { return pushed(HallSingleBattleUI::showUI()) != nullptr; }},
      {"the ready check",
       [&] {
         PrepareUI* check = PrepareUI::showUI();
         if (check) check->initRoom(101);
         return pushed(check) != nullptr;
       }},
      {"the unit selection and its player list",
       [&] {
         deliver(selection(true));
         harness_.step(0.6);
         // top<BaseView> accepts any view, so the id is what tells the two screens opened by a
         // select list apart.
         return harness_.top<BaseView>() && harness_.top<BaseView>()->getViewID() == 13;
       }},
      {"the spectator's view",
       [&] {
         deliver(selection(false));
         harness_.step(0.6);
         return harness_.top<BaseView>() && harness_.top<BaseView>()->getViewID() == 14;
       }},
  };
  const auto snapshot = [&] {
    Snapshot now;
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      now.views.push_back(panel->getBaseView() ? panel->getBaseView()->getViewID() : -1);
    }
    now.shown = testsupport::describe(harness_.scene());
    now.toasts = testsupport::toastTexts();
    now.reconnectFlag = PlayerInfo::instance(true)->getReconnectFlag();
    now.keepConnect = harness_.controller().getKeepConnectMatch();
    now.matchRunning = g_SocketMatch.isRunning();
    now.lastHeartbeat = harness_.controller().getLastMatchHeartbeat();
    // Covers the indicator and the float window, which are not on the pop-up stack and so are
    // missing from views.
    now.overlays = hall_->getFloatLayer()->getChildrenCount();
    return now;
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    clear();
    // The link must be running before the first snapshot. If it were already down, a handler that
    // stops it would make no difference between the two.
    if (!g_SocketMatch.isRunning()) {
      ASSERT_TRUE(harness_.connectMatchLink());
    }
    ASSERT_TRUE(screen.open());
    // The clock moves on (no frame is drawn), so a handler that notes the time shows.
    harness_.clock().advanceMicroseconds(2000000);
    // No step or frame runs between the two snapshots, so animations and timers can't cause a
    // difference: what is compared is what the handlers do at once.
    const Snapshot before = snapshot();
    // All the ids go out between one pair of snapshots, so a failure names the screen but not the
    // message. The hall's ids go through the other socket, as its handlers are reached there.
    for (const int32_t id : matchIds) g_SocketMatch.dispatch(id, nullptr, 0);
    for (const int32_t id : hallIds) g_SocketHall.dispatch(id, nullptr, 0);
    EXPECT_EQ(snapshot(), before);
  }
}

}  // namespace
