// The custom room screen in a real hall against the loopback match and game
// servers: seats from the map table, the owner's and the members' controls,
// the room's pushes (enter, leave, side, robot level, ready), the open switch
// that follows the server, the escaped chat, leaving, being removed, the
// disband and the minimised room; its seat rows' entries and requests; the
// invitation list's cells, waits and fullness; and the share box's cool-downs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EffectsLayer.h"
#include "Common/component/TabTip.h"
#include "Common/component/TabTipDropList.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "app/GameController.h"
#include "app/HallScene.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/TableView.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "HallScreenTeardown.h"
#include "MatchDelivery.h"
#include "support/LogCapture.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationList.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationCell.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/MatchOverlays.h"
#include "ui/Panels/hallUI/SoldiersGroup/MatchChatList.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;

constexpr int64_t kSelf = HallHarness::kPlayerId;
constexpr int kTwoSeats = 1;   // map 1 seats two
constexpr int kFourSeats = 2;  // map 2 seats four
constexpr int kSixSeats = 3;   // map 3 seats six

// Looks the text up through the language manager, so expectations hold for the wording the
// installation has loaded.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

using matchtest::clearToasts;
using matchtest::deliver;

// Builds one seat record in the server's encoding. Without a name the seat is called "P" plus the
// last two digits of the id, so id 12 becomes "P12". Only the fields a test varies are parameters;
// the sex is fixed to 1.
std::string seat(int64_t id, int16_t team, bool robot = false, int16_t level = 0, int16_t ready = 0,
                 const std::string& name = "") {
  LoopbackGameServer::Seat record;
  record.playerId = id;
  record.name = name.empty() ? "P" + std::to_string(id % 100) : name;
  record.team = team;
  record.robot = robot;
  record.robotLevel = level;
  record.ready = ready;
  record.sex = 1;
  return LoopbackGameServer::seat(record);
}

// Gives the ids in seat order, with 0 for an empty seat, so one comparison checks occupants, order
// and number of seats together.
std::vector<int64_t> seatIds(const HallBattleRoomInformationUI* room) {
  std::vector<int64_t> ids;
  for (const MatchRoomPlayer& player : room->getSeats()) ids.push_back(player.playerId);
  return ids;
}

// The loopback server records requests as strings while MatchMessages builds byte vectors; this
// makes the two comparable byte for byte.
std::string bytes(const std::vector<uint8_t>& message) { return std::string(message.begin(), message.end()); }

// An invitation-list element with every key.
std::string invitee(int64_t id, const std::string& name, int online, int activity, int activityTime, int wait) {
  // The name is inserted as it is, so it must not contain quotes or backslashes. The fixed "SId"
  // of 7 comes back in the invitation request that one of the tests compares.
  return "{\"PId\":" + std::to_string(id) + ",\"NN\":\"" + name + "\",\"SX\":1,\"HP\":2,\"PF\":3,\"PP\":100,\"ON\":" +
         std::to_string(online) + ",\"BS\":" + std::to_string(activity) + ",\"BT\":" + std::to_string(activityTime) +
         ",\"SId\":7,\"IT\":" + std::to_string(wait) + "}";
}

// Fixture with an open hall and a connected match link. Tests play the match server by delivering
// pushes, and read back what the client sent from the loopback server. The helpers keep the two
// directions apart: enter() and deliver() feed the client, requests() and sent() look at its
// output.
class HallBattleRoomInformationTest : public ::testing::Test {
 protected:
  // The hall must be open before the match link is connected. Battle server id 12 and club socket
  // id 0 are set to known values because they reappear in the request parameters the invitation
  // tests compare as "MSId" and "CSID".
  void SetUp() override {
    GameInstallation::install();
    hall_ = harness_.openHall();
    ASSERT_NE(hall_, nullptr);
    ASSERT_TRUE(harness_.connectMatchLink());
    PlayerInfo::instance(true)->setBattleServerId(12);
    PlayerInfo::instance(true)->setClubSocketId(0);
  }
  void TearDown() override { leaveHall(harness_); }
  LoopbackGameServer& match() { return harness_.matchServer(); }

  // The room push of a custom room, as the match server sends it on entering.
  HallBattleRoomInformationUI* enter(int64_t owner, int mapId, const std::vector<std::string>& seats, bool open = true,
                                     uint16_t spectators = 0) {
    // Room 77 and type 201 are the same for every room here; the invitation requests are expected
    // to carry them as "MRId" and "MRT". The steps that follow give the screen time to open. The
    // result is null when the room screen is not the top view, so callers check it.
    deliver(LoopbackGameServer::roomUpdate(77, 201, 1, owner, mapId, open, "Room-A", spectators, seats));
    harness_.step(0.5);
    return harness_.top<HallBattleRoomInformationUI>();
  }
  // The requests of `id` once the client has sent `count` of them.
  std::vector<std::string> requests(int32_t id, size_t count) {
    // Waits for a request that should arrive. The pump's result is not looked at, so callers
    // assert the size themselves. The server's record covers the whole test, so `count` is a total
    // and not the number since the last call.
    harness_.pump([&] { return match().requestsWithId(id).size() >= count; });
    return match().requestsWithId(id);
  }
  // The counterpart for requests that should not arrive: it waits until the client's queue is
  // empty, so a count of 0 means nothing was sent and not merely that nothing was sent yet.
  size_t sent(int32_t id) {
    harness_.pump([] { return g_SocketMatch.pendingRequestCount() == 0; });
    return match().requestsWithId(id).size();
  }
  static TabTipDropList* openDropList() { return matchtest::openDropList(); }
  bool choose(DropListButton* drop, const std::string& entry) { return matchtest::choose(harness_, drop, entry); }
  static ControlButtonBase* returnButton(HallTopBar* bar) { return matchtest::returnButton(bar); }
  static size_t chatLines(const HallBattleRoomInformationUI* room) { return room->getChatList()->getRecords().size(); }

  HallHarness harness_;
  // Borrowed from the harness, which opens the hall and is asked to leave it in TearDown.
  HallScene* hall_ = nullptr;
};

// --- Seats ---------------------------------------------------------------------

TEST_F(HallBattleRoomInformationTest, SeatsComeFromTheMapTableAndTheOwnerGetsTheRobotEntryOnTheFirstEmptySeat) {
  // Expected seats always have the map's full length, padded with 0. The robot entry belongs to
  // the first empty seat and only for the owner: with seats {self, 12, 0, 0} it is on index 2. The
  // start button needs a seated local player or member view, so the first case, with no records at
  // all, expects it hidden.
  const struct {
    const char* name;
    int64_t owner;
    int mapId;
    std::vector<std::string> records;
    std::vector<int64_t> seats;
    int robotSeat;  // -1: none
    bool start;
  } cases[] = {
      {"owner alone in no records", kSelf, kFourSeats, {}, {0, 0, 0, 0}, 0, false},
      {"owner seated", kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 2)}, {kSelf, 12, 0, 0}, 2, true},
      {"a member sees no robot entry", 12, kFourSeats, {seat(12, 1), seat(kSelf, 2)}, {12, kSelf, 0, 0}, -1, true},
      {"records beyond the seats are dropped", kSelf, kTwoSeats, {seat(kSelf, 1), seat(12, 2), seat(13, 1)},
       {kSelf, 12}, -1, true},
      {"six seats, three taken", kSelf, kSixSeats, {seat(kSelf, 1), seat(12, 2), seat(13, 1)},
       {kSelf, 12, 13, 0, 0, 0}, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HallBattleRoomInformationUI* room = enter(c.owner, c.mapId, c.records);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(seatIds(room), c.seats);
    for (size_t i = 0; i < c.seats.size(); ++i) {
      HallBattleRoomInformationCell* cell = room->getSeatCell(i);
      ASSERT_NE(cell, nullptr);
      // Comparing with robotSeat on every seat also proves that no second empty seat shows the
      // entry; -1 matches no index, so then all must hide it.
      EXPECT_EQ(testsupport::isShown(cell->getAddRobotNode()), static_cast<int>(i) == c.robotSeat) << "seat " << i;
      EXPECT_EQ(testsupport::isShown(cell->getPlayerNode()), c.seats[i] != 0) << "seat " << i;
    }
    EXPECT_EQ(testsupport::isShown(room->getStartButton()), c.start);
    EXPECT_TRUE(testsupport::isShown(room->getExitButton()));
    EXPECT_EQ(testsupport::isShown(room->getOpenRow()), c.owner == kSelf);
    EXPECT_EQ(testsupport::isShown(room->getInvitationButton()), c.owner == kSelf);
    EXPECT_EQ(room->getRoomName(), "Room-A");
    // Each case opens its own room, so the screen is taken off without animation and a frame is
    // run before the next push.
    room->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
}

// An unknown map still opens the screen, but without seats: the seated record is not shown, and
// asking for a seat cell gives null instead of reading past the end.
TEST_F(HallBattleRoomInformationTest, AMapWithoutARowGivesNoSeatsAndOneLogLine) {
  // The capture has to exist before the room is entered, because the line is logged while the push
  // is handled.
  testsupport::LogCapture log;
  HallBattleRoomInformationUI* room = enter(kSelf, 4321, {seat(kSelf, 1)});
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->getSeats().empty());
  EXPECT_EQ(room->getSeatCell(0), nullptr);
  EXPECT_EQ(log.count("map 4321 is not in the map table"), 1u);
}

TEST_F(HallBattleRoomInformationTest, ThePushesOfTheRoomChangeItsSeatsSpectatorsAndChat) {
  // The room starts full and with one spectator, so the first steps can show what a further
  // player, a spectator and a repeated entry do when no seat is free.
  HallBattleRoomInformationUI* room =
      enter(kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 2), seat(13, 1), seat(14, 2)}, true, 1);
  ASSERT_NE(room, nullptr);
  // The steps build on one another: each expectation includes what the earlier pushes left behind,
  // so they cannot be reordered or removed singly. The chat count, for example, goes 1 for the
  // repeated entry, 2 when player 12 leaves and 3 when player 16 enters, while robots, spectators
  // and the player who finds no seat add nothing. Team 999 marks a spectator, who raises the count
  // from 1 to 2 and takes no seat.
  const struct {
    const char* name;
    std::string push;
    std::vector<int64_t> seats;
    int spectators;
    size_t chat;
    int robotSeat;
  } steps[] = {
      {"a seated player enters again: a chat line only", LoopbackGameServer::playerEntered(seat(12, 2)),
       {kSelf, 12, 13, 14}, 1, 1, -1},
      {"a spectator enters", LoopbackGameServer::playerEntered(seat(30, 999)), {kSelf, 12, 13, 14}, 2, 1, -1},
      {"the room is full: nothing changes", LoopbackGameServer::playerEntered(seat(15, 1)), {kSelf, 12, 13, 14}, 2,
       1, -1},
      {"seat 2 of 4 leaves: 3 and 4 move up", LoopbackGameServer::playerLeft(12, 0, false), {kSelf, 13, 14, 0}, 2, 2,
       3},
      {"a robot takes the empty seat, no chat line", LoopbackGameServer::playerEntered(seat(40, 2, true, 1)),
       {kSelf, 13, 14, 40}, 2, 2, -1},
      {"the robot leaves, no chat line", LoopbackGameServer::playerLeft(40, 0, false), {kSelf, 13, 14, 0}, 2, 2, 3},
      {"a spectator leaves", LoopbackGameServer::playerLeft(30, 0, false), {kSelf, 13, 14, 0}, 1, 2, 3},
      {"a player enters the empty seat", LoopbackGameServer::playerEntered(seat(16, 2)), {kSelf, 13, 14, 16}, 1, 3,
       -1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    deliver(step.push);
    harness_.frame();
    EXPECT_EQ(seatIds(room), step.seats);
    EXPECT_EQ(room->getSpectators(), step.spectators);
    EXPECT_EQ(room->getWatchingLabel()->getString(),
              LanguageManager::instance(true)->getLanguage("HallBattleRoomInformationUI_WatchingNum", step.spectators));
    EXPECT_EQ(chatLines(room), step.chat);
    for (size_t i = 0; i < step.seats.size(); ++i) {
      // The robot entry moves with the seats: it appears on index 3 as soon as the last seat falls
      // free and disappears when a robot or player fills it.
      EXPECT_EQ(testsupport::isShown(room->getSeatCell(i)->getAddRobotNode()), static_cast<int>(i) == step.robotSeat)
          << "seat " << i;
    }
  }
  // The invitation list keeps its own member count, which must follow the same pushes; after the
  // last step all four seats are taken again.
  EXPECT_EQ(room->getInvitationList()->getMemberCount(), 4);
}

// The leave push does two things here: it frees seat 0 and names the next owner in its second
// argument. The local player moves from index 1 to index 0, which is why its ready state and owner
// mark are checked there and the robot entry on index 1.
TEST_F(HallBattleRoomInformationTest, ANewOwnerNamingTheLocalPlayerGivesTheOwnersControlsAndMarksItReady) {
  HallBattleRoomInformationUI* room = enter(12, kFourSeats, {seat(12, 1), seat(kSelf, 2)});
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(testsupport::isShown(room->getOpenRow()));
  // The same button serves both roles; its title tells whether it will send a ready request or
  // start the game.
  EXPECT_EQ(room->getStartButton()->getCurrentTitle(), text("createRoomsPrepareBtn"));
  deliver(LoopbackGameServer::playerLeft(12, kSelf, false));
  harness_.frame();
  EXPECT_EQ(room->getOwnerId(), kSelf);
  EXPECT_TRUE(testsupport::isShown(room->getOpenRow()));
  EXPECT_TRUE(testsupport::isShown(room->getInvitationButton()));
  EXPECT_EQ(room->getStartButton()->getCurrentTitle(), text("createRoomsStartBtn"));
  ASSERT_EQ(seatIds(room), (std::vector<int64_t>{kSelf, 0, 0, 0}));
  EXPECT_EQ(room->getSeats()[0].readyState, 1);
  EXPECT_TRUE(testsupport::isShown(room->getSeatCell(0)->getOwnerMark()));
  EXPECT_TRUE(testsupport::isShown(room->getSeatCell(1)->getAddRobotNode()));
}

// --- Buttons -------------------------------------------------------------------

TEST_F(HallBattleRoomInformationTest, TheOwnerStartsOnlyWithEqualSidesAndAMemberTogglesReady) {
  // Two players on side 1 against one on side 2, so the start must be refused by the client
  // itself.
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 1), seat(13, 2)});
  ASSERT_NE(room, nullptr);
  clearToasts();
  ASSERT_TRUE(tap(room->getStartButton()));
  harness_.frame();
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("RoomsStartTip")});
  // The refusal has to happen before anything is sent, hence the wait for an empty queue and not
  // only the toast.
  EXPECT_EQ(sent(MatchMessages::kStartRoomGame), 0u);
  // Moving player 12 gives one against two, still unequal; only when player 13 leaves is it one
  // against one and the start request goes out.
  deliver(LoopbackGameServer::sideChanged(12, 2));
  harness_.frame();
  deliver(LoopbackGameServer::playerLeft(13, 0, false));
  harness_.frame();
  ASSERT_TRUE(tap(room->getStartButton()));
  ASSERT_EQ(requests(MatchMessages::kStartRoomGame, 1).size(), 1u);
  clearToasts();
  // A failed start is reported by its code: -3 selects the text with key startTip3.
  deliver(LoopbackGameServer::startReply(-3));
  harness_.frame();
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("startTip3")});

  // A member: ready, the push, then cancel.
  room = enter(12, kFourSeats, {seat(12, 1), seat(kSelf, 2)});
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(tap(room->getStartButton()));
  ASSERT_EQ(requests(MatchMessages::kReady, 1).size(), 1u);
  EXPECT_EQ(room->getStartButton()->getCurrentTitle(), text("createRoomsPrepareBtn")) << "only the push changes it";
  // Only this push turns the title to cancel, and the next tap then sends the cancel request.
  // Without the push the second tap could not be told from a repeated ready.
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kPlayerReady, kSelf));
  harness_.frame();
  EXPECT_EQ(room->getStartButton()->getCurrentTitle(), text("common_cancelBtn"));
  EXPECT_TRUE(testsupport::isShown(room->getSeatCell(1)->getStatusNode()));
  ASSERT_TRUE(tap(room->getStartButton()));
  ASSERT_EQ(requests(MatchMessages::kCancelReady, 1).size(), 1u);
  deliver(LoopbackGameServer::playerMessage(MatchMessages::kReadyCancelled, kSelf));
  harness_.frame();
  EXPECT_EQ(room->getStartButton()->getCurrentTitle(), text("createRoomsPrepareBtn"));
  EXPECT_FALSE(testsupport::isShown(room->getSeatCell(1)->getStatusNode()));
}

TEST_F(HallBattleRoomInformationTest, TheOpenSwitchSendsTheInvertedFlagAndItsPictureFollowsOnlyTheServer) {
  // The two taps have no server answer between them. The first asks for closed and the second for
  // open, so each tap inverts the last requested state and not the one last confirmed, which is
  // still open. The picture stays on through both.
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1)}, true);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->getOpenButton()->getBackgroundSpriteName(), HallBattleRoomInformationUI::kCheckBoxOn);
  ASSERT_TRUE(tap(room->getOpenButton()));
  ASSERT_TRUE(tap(room->getOpenButton()));
  const std::vector<std::string> sentStates = requests(MatchMessages::kOpenRoom, 2);
  ASSERT_EQ(sentStates.size(), 2u);
  EXPECT_EQ(sentStates[0], bytes(MatchMessages::openRoom(false)));
  EXPECT_EQ(sentStates[1], bytes(MatchMessages::openRoom(true)));
  EXPECT_EQ(room->getOpenButton()->getBackgroundSpriteName(), HallBattleRoomInformationUI::kCheckBoxOn);
  // The server's word counts even though the last request asked for open: both the picture and the
  // room's state turn to closed.
  deliver(LoopbackGameServer::openState(false));
  harness_.frame();
  EXPECT_EQ(room->getOpenButton()->getBackgroundSpriteName(), HallBattleRoomInformationUI::kCheckBoxOff);
  EXPECT_FALSE(room->getOpen());
}

TEST_F(HallBattleRoomInformationTest, PeerNamesAndTextsAreEscapedInTheChat) {
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1)});
  ASSERT_NE(room, nullptr);
  // Both strings carry the rich text's own markup, an image, a colour and below an event tag,
  // which would be acted on if a peer's text reached the chat unescaped.
  const std::string name = "#img=x.png#Bob";
  const std::string said = "hi #fdc=1#red#/fdc#";
  deliver(LoopbackGameServer::chatLine(name, said));
  deliver(LoopbackGameServer::playerEntered(seat(12, 2, false, 0, 0, "#evet=1#Eve#/evet#")));
  harness_.frame();
  const std::vector<MatchChatList::ChatInfo>& lines = room->getChatList()->getRecords();
  ASSERT_EQ(lines.size(), 2u);
  // This alone would also pass if playerLine did not escape, since the expectation is built with
  // it; the two searches that follow look for the escaped forms themselves.
  EXPECT_EQ(lines[0].text, MatchChatList::playerLine(HallBattleRoomInformationUI::kChatFormat, name, said));
  EXPECT_NE(lines[0].text.find(EfRichText::escapePlayerText(name)), std::string::npos);
  EXPECT_NE(lines[0].text.find(EfRichText::escapePlayerText(said)), std::string::npos);
  EXPECT_EQ(lines[1].text, LanguageManager::instance(true)->getLanguage(
                               "roomsChatTip1", EfRichText::escapePlayerText("#evet=1#Eve#/evet#")));

  // The own line goes out as 30401 of the room's scope; an empty one is refused.
  clearToasts();
  // Types a line as a player would: tap, insert, return. It gives false when the tap fails or the
  // box being edited is not the room's chat box, so a line is never typed into another field.
  const auto say = [&](const std::string& line) {
    if (!tap(room->getChatButton())) return false;
    engine::EditBox* editing = engine::EditBox::getEditingBox();
    if (editing != room->getChatBox()) return false;
    editing->insertText(line);
    editing->pressReturn();
    return true;
  };
  ASSERT_TRUE(say(""));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("common_input_null")});
  ASSERT_TRUE(say("hello"));
  // One request in all also shows that the empty line before it was not sent.
  const std::vector<std::string> chat = requests(MatchMessages::kChat, 1);
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(chat[0], bytes(MatchMessages::chatLine(HallBattleRoomInformationUI::kRoomChatScope, "hello")));
}

// First the leave the player asks for, refused and then granted, then the two endings that come
// from outside and must explain themselves with a toast.
TEST_F(HallBattleRoomInformationTest, LeavingIsConfirmedByTheServerAndRemovalOrDisbandCloseTheScreen) {
  PlayerInfo* player = PlayerInfo::instance(true);
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1)});
  ASSERT_NE(room, nullptr);
  // Set beforehand so that its clearing can be seen. The flag and the kept connection are given up
  // on the tap, before the server has answered.
  player->setReconnectFlag(PlayerInfo::ReconnectFlagCustomRoom);
  ASSERT_TRUE(tap(room->getExitButton()));
  ASSERT_EQ(requests(MatchMessages::kLeaveRoom, 1).size(), 1u);
  EXPECT_EQ(player->getReconnectFlag(), PlayerInfo::ReconnectFlagNone);
  EXPECT_FALSE(GameController::instance(true)->getKeepConnectMatch());
  // Result 0 is a refusal and 1 a grant; only the grant closes the screen.
  deliver(LoopbackGameServer::shortResult(MatchMessages::kLeaveReply, 0));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<HallBattleRoomInformationUI>(), room) << "a refused leave keeps the screen";
  deliver(LoopbackGameServer::shortResult(MatchMessages::kLeaveReply, 1));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<HallBattleRoomInformationUI>(), nullptr);

  // Disbanding arrives as a leave push whose last argument is true, not as a message of its own.
  // The local player is a member in both cases and player 12 the owner.
  const struct {
    const char* name;
    std::string push;
    std::string toast;
  } endings[] = {
      {"removed by the owner", LoopbackGameServer::message(MatchMessages::kRemoved), "tickTip"},
      {"disbanded", LoopbackGameServer::playerLeft(12, 0, true), "HallBattleRoomInformationUI_roomDisband"},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    ASSERT_NE(enter(12, kFourSeats, {seat(12, 1), seat(kSelf, 2)}), nullptr);
    clearToasts();
    deliver(ending.push);
    harness_.step(0.5);
    EXPECT_EQ(harness_.top<HallBattleRoomInformationUI>(), nullptr);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text(ending.toast)});
  }
}

// Runs all nine pairs of three things standing above the room and three endings. The room is then
// not always the top view, so closing only the top one would leave a screen behind.
TEST_F(HallBattleRoomInformationTest, RemovalDisbandAndLeaveTakeTheScreenAndWhatItOpenedWhereverItStands) {
  enum class Above { Nothing, ShareBox, DropListTip };
  const struct {
    const char* name;
    Above above;
  } aboves[] = {{"nothing above", Above::Nothing},
                {"the share box open", Above::ShareBox},
                {"a seat's drop-list tip open", Above::DropListTip}};
  const struct {
    const char* name;
    std::string push;
  } endings[] = {
      {"removed by the owner", LoopbackGameServer::message(MatchMessages::kRemoved)},
      {"disbanded", LoopbackGameServer::playerLeft(12, 0, true)},
      {"left", LoopbackGameServer::shortResult(MatchMessages::kLeaveReply, 1)},
  };
  // Searches the whole stack, not only its top, because a view left underneath is just what would
  // be missed. The callers' casts give a pointer, and a non-null one counts as found.
  const auto onStack = [](const auto& is) {
    for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
      if (is(panel->getBaseView())) return true;
    }
    return false;
  };
  // The leave result is delivered without a tap on the exit button, so the screen must close on
  // the reply alone.
  for (const auto& above : aboves) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(std::string(above.name) + ", " + ending.name);
      HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 2)});
      ASSERT_NE(room, nullptr);
      if (above.above == Above::ShareBox) {
        ASSERT_TRUE(tap(room->getInvitationButton()));
        harness_.step(0.5);
        ASSERT_NE(room->getShareBox(), nullptr);
        ASSERT_NE(harness_.top<CommonMessageBoxUI>(), nullptr);
      } else if (above.above == Above::DropListTip) {
        // The tip comes from the seat of another player; a drop list is a view of its own and has
        // to go together with the room that opened it.
        ASSERT_TRUE(tap(room->getSeatCell(1)->getTeamDrop()->getClickButton()));
        harness_.frame();
        ASSERT_NE(openDropList(), nullptr);
      }
      deliver(ending.push);
      harness_.step(0.5);
      EXPECT_FALSE(onStack([](const BaseView* view) { return dynamic_cast<const HallBattleRoomInformationUI*>(view); }))
          << "a room screen is left on the stack";
      EXPECT_FALSE(onStack([](const BaseView* view) { return dynamic_cast<const CommonMessageBoxUI*>(view); }))
          << "the share box is left";
      EXPECT_FALSE(onStack([](const BaseView* view) { return dynamic_cast<const TabTip*>(view); }))
          << "the drop-list tip is left";
      // The open-state message stands for the room's handlers. None may stay registered, or a
      // later push would still be handed to a screen that has closed.
      EXPECT_EQ(g_SocketMatch.handlerCount(MatchMessages::kOpenState), 0u) << "the room's handlers are left";
      // Toasts of this ending are dropped so that they do not add up over the nine rounds.
      clearToasts();
    }
  }
}

// Unlike the exit button, which clears the reconnect flag and gives up the connection, going back
// only minimises the room: the flag is set to the custom room, the match link keeps running and an
// indicator in the hall takes the screen's place.
TEST_F(HallBattleRoomInformationTest, BackKeepsTheRoomAndTheIndicatorShowsItsCount) {
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 2), seat(40, 1, true, 2)});
  ASSERT_NE(room, nullptr);
  ControlButtonBase* back = returnButton(room->getTopBar());
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(tap(back));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<HallBattleRoomInformationUI>(), nullptr);
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), PlayerInfo::ReconnectFlagCustomRoom);
  EXPECT_TRUE(GameController::instance(true)->getKeepConnectMatch());
  // The indicator is found by its tag in the hall's float layer, as it is not a view on the pop-up
  // stack.
  auto* indicator =
      dynamic_cast<HallDriftMatchingUI*>(hall_->getFloatLayer()->getChildByTag(HallScene::kDriftMatchingTag));
  ASSERT_NE(indicator, nullptr);
  // Three of four: the robot counts like a player, and the total comes from the map and not from
  // the seats taken.
  EXPECT_EQ(indicator->getCount(), 3);
  EXPECT_EQ(indicator->getTotal(), 4);
  EXPECT_EQ(indicator->getDriftTitle(), "Room-A");
  EXPECT_FALSE(indicator->getDriftLabel());
  EXPECT_TRUE(g_SocketMatch.isRunning());
}

// --- Seat rows -----------------------------------------------------------------

TEST_F(HallBattleRoomInformationTest, SeatRowsOfferTheRemoveEntryOnlyToTheOwnerOnOthersSeats) {
  // Two entries are the two sides; the third is the removal, offered only to the owner and not on
  // the owner's own seat. A member can change only its own side and no robot level, so its other
  // drop lists are disabled.
  const struct {
    const char* name;
    int64_t owner;
    size_t seatIndex;
    size_t entries;
    bool sideEnabled;
    bool robotEnabled;
  } cases[] = {
      {"owner, own seat", kSelf, 0, 2, true, true},
      {"owner, another's seat", kSelf, 1, 3, true, true},
      {"owner, a robot's seat", kSelf, 2, 3, true, true},
      {"member, own seat", 12, 0, 2, true, false},
      {"member, another's seat", 12, 1, 2, false, false},
      {"member, a robot's seat", 12, 2, 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t other = c.owner == kSelf ? 12 : 13;
    // The order of the records fixes the meaning of the seat index in both roles: 0 is the local
    // player, 1 is player 12, who is the owner in the member cases, and 2 is the robot. Player 13
    // joins only in the member cases, on the last seat.
    std::vector<std::string> records = {seat(kSelf, 1), seat(c.owner == kSelf ? 12 : c.owner, 2),
                                        seat(40, 1, true, 2)};
    if (c.owner != kSelf) records.push_back(seat(other, 2));
    HallBattleRoomInformationUI* room = enter(c.owner, kFourSeats, records);
    ASSERT_NE(room, nullptr);
    HallBattleRoomInformationCell* cell = room->getSeatCell(c.seatIndex);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTeamDrop()->getEntries().size(), c.entries);
    EXPECT_EQ(cell->getTeamDrop()->getClickButton()->isEnabled(), c.sideEnabled);
    EXPECT_EQ(cell->getRobotDrop()->getClickButton()->isEnabled(), c.robotEnabled);
    const bool robot = c.seatIndex == 2;
    EXPECT_EQ(testsupport::isShown(cell->getRobotNameListNode()), robot);
    EXPECT_EQ(testsupport::isShown(cell->getPlayerNameNode()), !robot);
    // A robot is named after its level and not by its record: level 2 gives the text robotName2.
    if (robot) {
      EXPECT_EQ(cell->getNameLabel()->getString(), text("HallSingleBattleUI_robotName2"));
    }
    room->popSelfFromViewStack(PopUpAnimate_None);
    harness_.frame();
  }
}

TEST_F(HallBattleRoomInformationTest, SeatRowsSendRemoveSideAndRobotLevelAndTheOwnerAddsRobots) {
  // Player 12 is on side 2 and the robot starts at level 1, so the side and level chosen below
  // differ from the current ones where a request is expected.
  HallBattleRoomInformationUI* room = enter(kSelf, kFourSeats, {seat(kSelf, 1), seat(12, 2), seat(40, 1, true, 1)});
  ASSERT_NE(room, nullptr);
  HallBattleRoomInformationCell* other = room->getSeatCell(1);
  // The side already shown sends nothing; the other side and the remove entry do.
  ASSERT_TRUE(choose(other->getTeamDrop(), text("chooseCamp1")));
  EXPECT_EQ(sent(MatchMessages::kChangeSide), 0u);
  ASSERT_TRUE(choose(other->getTeamDrop(), text("chooseCamp0")));
  ASSERT_EQ(requests(MatchMessages::kChangeSide, 1).size(), 1u);
  EXPECT_EQ(match().requestsWithId(MatchMessages::kChangeSide)[0], bytes(MatchMessages::changeSide(12, 1)));
  ASSERT_TRUE(choose(other->getTeamDrop(), text("chooseCamp2")));
  ASSERT_EQ(requests(MatchMessages::kRemovePlayer, 1).size(), 1u);
  EXPECT_EQ(match().requestsWithId(MatchMessages::kRemovePlayer)[0], bytes(MatchMessages::removePlayer(12)));
  // The request carries the level together with the localised name of that level, so both have to
  // match in the comparison.
  ASSERT_TRUE(choose(room->getSeatCell(2)->getRobotDrop(), text("HallSingleBattleUI_robotName3")));
  ASSERT_EQ(requests(MatchMessages::kRobotLevel, 1).size(), 1u);
  EXPECT_EQ(match().requestsWithId(MatchMessages::kRobotLevel)[0],
            bytes(MatchMessages::robotLevel(40, 3, text("HallSingleBattleUI_robotName3"))));
  EXPECT_EQ(room->getSeats()[1].team, 2) << "nothing changes before the server answers";

  // The pushes apply the side and the level asked for above. The removal stays unanswered, so
  // player 12 keeps seat 1 until the end of the test.
  deliver(LoopbackGameServer::sideChanged(12, 1));
  deliver(LoopbackGameServer::robotLevelChanged(40, 3));
  harness_.frame();
  EXPECT_EQ(room->getSeats()[1].team, 1);
  EXPECT_EQ(room->getSeats()[2].robotLevel, 3);
  EXPECT_EQ(room->getSeatCell(2)->getNameLabel()->getString(), text("HallSingleBattleUI_robotName3"));

  // The add-robot row of the first empty seat: the next robot takes the last level answered.
  HallBattleRoomInformationCell* empty = room->getSeatCell(3);
  ASSERT_TRUE(testsupport::isShown(empty->getAddRobotNode()));
  // The new robot is asked for with level 3 because that was the level last confirmed for robot
  // 40; its first level was 1.
  ASSERT_TRUE(tap(empty->getAddRobotButton()));
  ASSERT_EQ(requests(MatchMessages::kAddRobot, 1).size(), 1u);
  EXPECT_EQ(match().requestsWithId(MatchMessages::kAddRobot)[0],
            bytes(MatchMessages::addRobot(3, text("HallSingleBattleUI_robotName3"))));
  // The tap itself seats nobody; the robot appears on the empty seat only with this push.
  deliver(LoopbackGameServer::playerEntered(seat(41, 2, true, 3)));
  harness_.frame();
  EXPECT_EQ(seatIds(room), (std::vector<int64_t>{kSelf, 12, 40, 41}));
  EXPECT_TRUE(testsupport::isShown(room->getSeatCell(3)->getRobotNameListNode()));
}

// --- Invitations -----------------------------------------------------------------

class HallBattleInvitationTest : public HallBattleRoomInformationTest {
 protected:
  // The reply is set before the room is entered, because entering loads the list. `fl` needs at
  // least one element the list accepts, as the wait is for a single call and a list that is no
  // longer empty. Settling HTTP and running a frame then lets the cells take the entries. Gives
  // null when the room did not open.
  HallBattleInvitationList* openList(const std::string& fl, int seats = kFourSeats) {
    harness_.reply("11301", "{\"FL\":[" + fl + "],\"S\":{\"Season\":3}}");
    HallBattleRoomInformationUI* room = enter(kSelf, seats, {seat(kSelf, 1)});
    if (!room) return nullptr;
    HallBattleInvitationList* list = room->getInvitationList();
    harness_.pump([&] { return harness_.callsOf("11301").size() == 1 && !list->getEntries().empty(); });
    harness_.settleHttp();
    harness_.frame();
    return list;
  }
  // Finds the cell that shows a given entry. A cell without a parent is not in the table, even if
  // its index still matches, so it is passed over. The result is null when the entry has no
  // visible cell, and the pointer stays owned by the list.
  static HallBattleInvitationCell* cellOf(HallBattleInvitationList* list, int index) {
    for (const auto& cell : list->getCellNodes()) {
      if (cell->getIndex() == index && cell->getParent()) return cell.get();
    }
    return nullptr;
  }
};

// One element is shown at a time, so each case is read from cell 0. The button needs all three:
// online, no activity and no running wait.
TEST_F(HallBattleInvitationTest, CellsShowTheButtonAndTextsByOnlineStateActivityAndWait) {
  HallBattleInvitationList* list = openList(invitee(1, "first", 1, 0, 0, 0));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(harness_.callsOf("11301")[0].param, "{\"RT\":201}");
  HallBattleRoomInformationUI* room = harness_.top<HallBattleRoomInformationUI>();
  ASSERT_NE(room, nullptr);
  // Being offline outranks a wait: with 30 s left the offline friend shows the offline text and no
  // wait. An activity hides the button in every case, but only 1 and 2 have a text of their own;
  // state 4 keeps the plain online text. A battle of 61 s is shown as 1 minute.
  const struct {
    const char* name;
    std::string element;
    bool button;
    bool wait;
    std::string online;
  } cases[] = {
      {"online and free", invitee(1, "a", 1, 0, 0, 0), true, false, text("chat_player_online")},
      {"offline", invitee(2, "b", 0, 0, 0, 0), false, false, text("chat_player_offline")},
      {"online and waiting", invitee(3, "c", 1, 0, 0, 30), false, true, text("chat_player_online")},
      {"offline and waiting", invitee(4, "d", 0, 0, 0, 30), false, false, text("chat_player_offline")},
      {"in a battle of 61 s", invitee(5, "e", 1, 2, 61, 0), false, false,
       LanguageManager::instance(true)->getLanguage("startInvitationTip2", 1)},
      {"teaming", invitee(6, "f", 1, 1, 0, 0), false, false, text("startInvitationTip1")},
      {"state 4", invitee(7, "g", 1, 4, 0, 0), false, false, text("chat_player_online")},
  };
  // Starts at 1 for the load made on opening and goes up by one per tap. The 11302 calls are
  // therefore loads - 1: after the first tap loads is 2 and one call is expected.
  size_t loads = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An element lacking "PId" is skipped, never read as a player.
    harness_.reply("11302", "{\"FL\":[{\"NN\":\"no id\",\"ON\":1}," + c.element + "]}");
    // The tab is tapped again in each round, also when it is already the current one, and each tap
    // is expected to load the list anew.
    ASSERT_TRUE(tap(room->getTabButton(2)));
    ++loads;
    ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf("11302").size() == loads - 1; }));
    harness_.settleHttp();
    harness_.frame();
    // Two elements were sent and one entry is left, so the one without an id has been dropped.
    ASSERT_EQ(list->getEntries().size(), 1u);
    EXPECT_EQ(list->getCurrentType(), 2);
    HallBattleInvitationCell* cell = cellOf(list, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(testsupport::isShown(cell->getInvitationButton()), c.button);
    EXPECT_EQ(testsupport::isShown(cell->getWaitLabel()), c.wait);
    // The wait and the online text take turns: exactly one of them is shown in each case.
    EXPECT_EQ(testsupport::isShown(cell->getOnlineLabel()), !c.wait);
    EXPECT_EQ(cell->getOnlineLabel()->getString(), c.online);
  }
}

TEST(HallBattleInvitationMinutesTest, ABattlesSecondsShowAsMinutes) {
  // Up to the first minute anything above 0 counts as 1, so 1 s and 59 s both give 1. After that
  // whole minutes count, 61 s being still 1 and 1500 s being 25. For 3700 s, more than an hour,
  // the expected value is 1 and not 61.
  const struct {
    const char* name;
    int32_t seconds;
    int minutes;
  } cases[] = {{"none", 0, 0}, {"one second", 1, 1}, {"59 s", 59, 1}, {"61 s", 61, 1}, {"3700 s", 3700, 1},
               {"25 min", 1500, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HallBattleInvitationCell::battleMinutes(c.seconds), c.minutes);
  }
}

TEST_F(HallBattleInvitationTest, AnInvitationStartsTheWaitWhichCountsDownToTheButtonAgain) {
  HallBattleInvitationList* list = openList(invitee(91, "friend", 1, 0, 0, 0));
  ASSERT_NE(list, nullptr);
  HallBattleInvitationCell* cell = cellOf(list, 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(testsupport::isShown(cell->getInvitationButton()));
  // The wait comes from the server's answer to the invitation, here 3 seconds, and not from a
  // value in the client.
  harness_.reply("11304", "{\"PId\":91,\"Time\":3}");
  ASSERT_TRUE(tap(cell->getInvitationButton()));
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf("11304").size() == 1; }));
  harness_.settleHttp();
  harness_.frame();
  // The request gathers values from several places: "PId" and "SId" from the list element, "MRId"
  // and "MRT" from the room push, "MSId" from the battle server id set in SetUp, "MPN" and "MapId"
  // from map 2 with its four seats. The comparison is on the whole text, so the order of the keys
  // matters too.
  EXPECT_EQ(harness_.callsOf("11304")[0].param,
            "{\"PId\":91,\"SId\":7,\"MRId\":77,\"MRT\":201,\"PN\":1,\"MSId\":12,\"Type\":1,\"MPN\":4,\"MapId\":2}");
  EXPECT_FALSE(testsupport::isShown(cell->getInvitationButton()));
  EXPECT_TRUE(testsupport::isShown(cell->getWaitLabel()));
  // A little more than the 3 seconds, so the last tick has surely run. The button returns by the
  // countdown alone, without loading the list again.
  harness_.step(3.2);
  EXPECT_EQ(list->getEntries()[0].inviteWait, 0);
  EXPECT_TRUE(testsupport::isShown(cell->getInvitationButton()));
  EXPECT_FALSE(testsupport::isShown(cell->getWaitLabel()));
}

TEST_F(HallBattleInvitationTest, AFullRoomHidesEveryButtonAndTheMatchingEventsFollowTheOwnerView) {
  // On the map with two seats the local player leaves one free, so a single entry is enough to
  // fill the room and a single leave to open it again.
  HallBattleInvitationList* list = openList(invitee(91, "a", 1, 0, 0, 0) + "," + invitee(92, "b", 1, 0, 0, 0),
                                            kTwoSeats);
  ASSERT_NE(list, nullptr);
  HallBattleInvitationCell* cell = cellOf(list, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(testsupport::isShown(cell->getInvitationButton()));
  deliver(LoopbackGameServer::playerEntered(seat(12, 2)));
  harness_.frame();
  EXPECT_TRUE(list->isRoomFull());
  EXPECT_FALSE(testsupport::isShown(cell->getInvitationButton()));
  deliver(LoopbackGameServer::playerLeft(12, 0, false));
  harness_.frame();
  EXPECT_TRUE(testsupport::isShown(cell->getInvitationButton()));

  engine::EventDispatcher* events = harness_.director().getEventDispatcher();
  // View 85 is deliberately not the list's owner view, 47, which the cells take over with
  // updateList. The event's data is passed by address, so the struct is changed between the two
  // dispatches and has to outlive them.
  HallBattleInvitationCell::ButtonEnabled off{85, false};
  list->setOwnerViewId(47);
  list->updateList();
  events->dispatchCustomEvent(HallBattleInvitationCell::kButtonEnabledEvent, &off);
  EXPECT_TRUE(cell->getInvitationButton()->getLayerTouchEnabled()) << "another view's event";
  off.viewId = 47;
  // With the ids equal the button stops taking touches, but this lasts only until the next refresh
  // of the list.
  events->dispatchCustomEvent(HallBattleInvitationCell::kButtonEnabledEvent, &off);
  EXPECT_FALSE(cell->getInvitationButton()->getLayerTouchEnabled());
  list->updateList();
  EXPECT_TRUE(cell->getInvitationButton()->getLayerTouchEnabled()) << "a refresh takes the list's state again";
}

TEST_F(HallBattleInvitationTest, SharingStartsACoolDownShownInTheBoxTitles) {
  HallBattleInvitationList* list = openList(invitee(91, "a", 1, 0, 0, 0));
  ASSERT_NE(list, nullptr);
  HallBattleRoomInformationUI* room = harness_.top<HallBattleRoomInformationUI>();
  ASSERT_NE(room, nullptr);
  // The length of the cool-down comes from this answer: 60 seconds, from which the titles below
  // count down.
  harness_.reply("11305", "{\"Time\":60}");
  ASSERT_TRUE(tap(room->getInvitationButton()));
  harness_.step(0.5);
  CommonMessageBoxUI* box = room->getShareBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), text("chat_item_0"));
  // The box has one button per place to share to; without an alliance only the one for the world
  // chat remains.
  EXPECT_FALSE(testsupport::isShown(box->getCancelButton())) << "no alliance: no alliance button";
  ASSERT_TRUE(tap(box->getOkButton()));
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf("11305").size() == 1; }));
  harness_.settleHttp();
  harness_.frame();
  EXPECT_EQ(harness_.callsOf("11305")[0].param, "{\"MRId\":77,\"MRT\":201,\"MSId\":12,\"Type\":1,\"CSID\":0}");
  // The title while cooling down is the plain one followed by the seconds left, so title(59) is
  // what one second after title(60) must show.
  const auto title = [](int seconds) {
    return text("chat_item_0") + LanguageManager::instance(true)->getLanguage("invitationTip5", seconds);
  };
  EXPECT_EQ(room->getWorldCoolDown(), 60);
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), title(60));
  harness_.step(1.0);
  EXPECT_EQ(box->getOkButton()->getCurrentTitle(), title(59));
  clearToasts();
  // During the cool-down the tap is answered with a toast. HTTP is settled before counting, so a
  // second request would be seen if the tap had sent one.
  ASSERT_TRUE(tap(box->getOkButton()));
  harness_.settleHttp();
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:" + text("invitationTip4")});
  EXPECT_EQ(harness_.callsOf("11305").size(), 1u);
}

}  // namespace
