// The hall server's own messages in a real hall against the loopback
// servers: the common push (every kind, bad frames), the kick-off, the
// invitation pop-up with its go-room exchange, and the battle history of the
// player card.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "Common/viewCorrelation/CommonPanel.h"
#include "HallScreenTeardown.h"
#include "app/GameController.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/ReplayBattleServices.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "foundation/CFGMap.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "foundation/TimeUtils.h"
#include "support/NodeTaps.h"
#include "login/LoginManager.h"
#include "network/JavaBridge.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/HttpTestServer.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordCell.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordList.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomInformationUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatClubListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatWorldListener.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::HallHarness;
using testsupport::LoopbackGameServer;
using testsupport::tap;

// Expected wording is looked up at run time instead of being written out, so the expectations
// follow whichever language is loaded.
std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

// Frames the JSON under the id of the common push. An empty string is accepted and gives a frame
// with the id alone, which one of the bad-frame rows relies on.
std::string commonPush(const std::string& json) { return LoopbackGameServer::message(HallNetWork::kCommonPush, json); }

// Opens a real hall and records, in order of arrival, the names of the custom events that pushes
// raise. The battle history tests below derive from it, so whatever is changed in its set-up or
// tear-down touches them too.
class HallPushesTest : public ::testing::Test {
 protected:
  // The listeners are registered last, after the hall is open, so nothing raised while it opens
  // ends up in heard_.
  void SetUp() override {
    GameInstallation::install();
    // A fatal failure here skips the test body, but TearDown still runs. With listeners_ still
    // empty, its loop does not touch the null events_.
    ASSERT_NE(harness_.openHall(), nullptr);
    HallNetWork::instance(true);
    // Multiplayer battles open to the player.
    PlayerInfo::instance(true)->setClearanceCampaign(100000);
    events_ = harness_.director().getEventDispatcher();
    for (const char* name : {HallNetWork::kPlayerInfoEvent, HallNetWork::kJoinClubEvent, HallNetWork::kExitClubEvent,
                             HallNetWork::kLoginProgressStopEvent}) {
      // The name is captured by value, because the loop variable is gone by the time an event
      // fires.
      listeners_.push_back(
          events_->addCustomEventListener(name, [this, name](engine::CustomEvent*) { heard_.push_back(name); }));
    }
    listeners_.push_back(events_->addCustomEventListener(HallNetWork::kAllianceEvent, [this](engine::CustomEvent* event) {
      // The event carries its number as a boxed Integer behind an untyped pointer. A null box, or
      // an object of another type, is recorded as "alliance -1", so a wrong payload shows up in
      // the comparison; a joined alliance 77 gives "alliance 77".
      auto* boxed = dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData()));
      heard_.push_back("alliance " + std::to_string(boxed ? boxed->getValue() : -1));
    }));
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they are taken off the dispatcher before the hall is
    // left and the fixture destroyed.
    for (engine::EventListenerCustom* listener : listeners_) events_->removeEventListener(listener);
    leaveHall(harness_);
    // These singletons outlive the hall. Clearing them keeps an unfinished go-room exchange or
    // stored chat messages from reaching the next test.
    Singleton<InvateMeListener>::singletonClearFunc();
    Singleton<ChatClubListener>::singletonClearFunc();
    // The URL is a static that the accepted-invitation test points at its own loopback server, so
    // it is emptied before that server goes away.
    PlayerInfo::g_updateSeverUrl.clear();
  }
  // Pushes the frame, then a growth push as a marker, and waits for the
  // marker: everything the frame did has been done by then.
  void pushAndSettle(const std::string& frame, const std::function<bool()>& done = nullptr) {
    // With a condition of its own the frame is sent without a marker, and heard_ is left whole. A
    // failed ASSERT in this helper returns from the helper alone; the calling test carries on.
    if (done) {
      harness_.hallServer().push(frame);
      ASSERT_TRUE(harness_.pump(done));
      return;
    }
    // The counter is static and runs on through the tests of the process, so the level waited for
    // is a new one. A repeated value could already be the player's level and end the wait before
    // the frame was read.
    static int marker = 100;
    ++marker;
    harness_.hallServer().push(frame);
    // This works because both frames travel over the same hall link and are handled in the order
    // sent: once the second has taken effect, the first has been dealt with, even if it was
    // dropped without a trace.
    harness_.hallServer().push(commonPush("{\"PushId\":12,\"PushBody\":{\"LV\":" + std::to_string(marker) + "}}"));
    ASSERT_TRUE(harness_.pump([&] { return PlayerInfo::instance(true)->getGrowUpLv() == marker; }));
    // The marker's own event is not the frame's.
    ASSERT_FALSE(heard_.empty());
    // The growth push raises the player-info event itself, and as the later frame its entry is the
    // last. After a new rank heard_ holds that event twice, and the one that remains belongs to
    // the rank push.
    heard_.pop_back();
  }

  HallHarness harness_;
  // Borrowed from the director in SetUp and null until then.
  engine::EventDispatcher* events_ = nullptr;
  // Kept so that TearDown can remove exactly what SetUp added.
  std::vector<engine::EventListenerCustom*> listeners_;
  // Tests that compare this list clear it just before their push, since it otherwise grows through
  // the whole test.
  std::vector<std::string> heard_;
};

TEST_F(HallPushesTest, EachKindOfCommonPushChangesWhatItNamesAndNothingElse) {
  // One push with the state it starts from and the state it must leave. The events are compared as
  // a whole list, so an extra, missing or reordered one fails the row.
  struct Case {
    const char* name;
    std::function<void(PlayerInfo&)> before;
    std::string json;
    std::function<void(PlayerInfo&)> check;
    std::vector<std::string> events;
  };
  const auto money = [](int diamond, int crystal, int gold) {
    // Captures by value, because the returned function runs long after the arguments of the call
    // are gone.
    return [=](PlayerInfo& p) {
      p.setDiamond(diamond);
      p.setCrystal(crystal);
      p.setGold(gold);
    };
  };
  const auto hasMoney = [](int diamond, int crystal, int gold) {
    return [=](PlayerInfo& p) {
      EXPECT_EQ(p.getDiamond(), diamond);
      EXPECT_EQ(p.getCrystal(), crystal);
      EXPECT_EQ(p.getGold(), gold);
    };
  };
  const auto nothing = [](PlayerInfo&) {};
  // Keys "1", "2" and "3" stand for diamonds, crystals and gold. Push 10 adds: 1+5, 2+10 and 3+100
  // give 6, 12 and 103. Push 11 overwrites: with gold alone given, 1, 2, 3 become 0, 0, 500. The
  // rows that must be ignored mostly carry a gold of 500, so a push handled by mistake would show
  // in the balance.
  const Case cases[] = {
      {"red point without a range", nothing, R"({"PushId":1,"PushBody":{"Type":3}})",
       [](PlayerInfo&) { EXPECT_EQ(RedPointInfo::instance(true)->getInfo(3), RedPointInfo::kOpen); }, {}},
      {"red point outside the rank range", [](PlayerInfo& p) { p.setMilitaryRank(1000); },
       R"({"PushId":1,"PushBody":{"Type":4,"MinPhase":5000,"MaxPhase":6000}})",
       [](PlayerInfo&) { EXPECT_NE(RedPointInfo::instance(true)->getInfo(4), RedPointInfo::kOpen); }, {}},
      {"alliance joined", [](PlayerInfo& p) { p.setCbIdJ(9); }, R"({"PushId":6,"PushBody":{"CID":77,"CJ":2}})",
       [](PlayerInfo& p) {
         // CJ is given, so the 9 set beforehand is replaced by 2.
         EXPECT_EQ(p.getCbId(), 77);
         EXPECT_EQ(p.getCbIdJ(), 2);
       },
       {"alliance 77", HallNetWork::kJoinClubEvent}},
      {"alliance left keeps the job", [](PlayerInfo& p) { p.setCbIdJ(3); }, R"({"PushId":6,"PushBody":{"CID":0}})",
       [](PlayerInfo& p) {
         // This push has no CJ, so the 3 set beforehand must survive while the alliance id goes to
         // 0. An id of 0 also selects the exit event in place of the join event.
         EXPECT_EQ(p.getCbId(), 0);
         EXPECT_EQ(p.getCbIdJ(), 3);
       },
       {"alliance 0", HallNetWork::kExitClubEvent}},
      {"equal rank fires nothing", [](PlayerInfo& p) { p.setMilitaryRank(2004); },
       R"({"PushId":7,"PushBody":{"PP":2004}})", [](PlayerInfo& p) { EXPECT_EQ(p.getMilitaryRank(), 2004); }, {}},
      {"new rank", [](PlayerInfo& p) { p.setMilitaryRank(2004); }, R"({"PushId":7,"PushBody":{"PP":2100}})",
       [](PlayerInfo& p) { EXPECT_EQ(p.getMilitaryRank(), 2100); }, {HallNetWork::kPlayerInfoEvent}},
      {"currencies added", money(1, 2, 3), R"({"PushId":10,"PushBody":{"1":5,"2":10,"3":100}})",
       hasMoney(6, 12, 103), {HallNetWork::kPlayerInfoEvent}},
      {"nothing added still announces", money(1, 2, 3), R"({"PushId":10,"PushBody":{}})", hasMoney(1, 2, 3),
       {HallNetWork::kPlayerInfoEvent}},
      {"currencies set, missing ones to 0", money(1, 2, 3), R"({"PushId":11,"PushBody":{"3":500}})",
       hasMoney(0, 0, 500), {HallNetWork::kPlayerInfoEvent}},
      {"growth level", nothing, R"({"PushId":12,"PushBody":{"LV":5,"LVEXP":40}})",
       [](PlayerInfo& p) {
         EXPECT_EQ(p.getGrowUpLv(), 5);
         EXPECT_EQ(p.getExp(), 40);
       },
       {HallNetWork::kPlayerInfoEvent}},
      {"kind 8 is ignored", money(1, 2, 3), R"({"PushId":8,"PushBody":{"3":500}})", hasMoney(1, 2, 3), {}},
      {"no kind is ignored", money(1, 2, 3), R"({"PushBody":{"3":500}})", hasMoney(1, 2, 3), {}},
      {"a wrongly typed kind is ignored", money(1, 2, 3), R"({"PushId":"11","PushBody":{"3":500}})",
       hasMoney(1, 2, 3), {}},
      {"not JSON", money(1, 2, 3), "{\"PushId\":11,", hasMoney(1, 2, 3), {}},
      {"an array root", money(1, 2, 3), "[11]", hasMoney(1, 2, 3), {}},
      {"the id alone", money(1, 2, 3), "", hasMoney(1, 2, 3), {}},
  };
  // The rows share this one player and run in order, so a row must set in its before step whatever
  // its check depends on.
  PlayerInfo& player = *PlayerInfo::instance(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(player);
    // Emptied after the before step, so neither the previous row nor the preparation counts as an
    // event of this push.
    heard_.clear();
    // A marker after the growth row would overwrite its level of 5 before the check could see it.
    // The row is recognised by its literal JSON text, so "PushId":12 has to be written without
    // spaces, and its experience must differ from the value the player already has for the wait to
    // mean anything.
    if (c.json.find("\"PushId\":12") != std::string::npos) {
      // The growth push is the marker's own kind: waited for by its effect.
      pushAndSettle(commonPush(c.json), [&] { return player.getExp() == 40; });
    } else {
      pushAndSettle(commonPush(c.json));
    }
    c.check(player);
    EXPECT_EQ(heard_, c.events);
  }
}

// Type 5 is the red point that sends the client back to the server. The other red-point rows are
// checked by their dot alone.
TEST_F(HallPushesTest, ANewMailDotAsksTheMailBoxForItsUnreadCount) {
  pushAndSettle(commonPush(R"({"PushId":1,"PushBody":{"Type":5}})"));
  const std::string page = HallMailList::requestsOf(HallMailList::MailType_Mail).page;
  // The marker covers the hall link alone. The mail request goes out over HTTP, so its arrival
  // needs a wait of its own.
  ASSERT_TRUE(harness_.pump([&] { return !harness_.callsOf(page).empty(); }));
  EXPECT_EQ(harness_.callsOf(page).front().param, R"({"PG":1,"PC":20,"CK":1})") << "the unread check";
}

// Push 2 stores a message under its text id, and push 4 later finds it by that id. The two
// malformed messages in between must leave no entry, which the count of one proves.
TEST_F(HallPushesTest, SystemMessagesGoToTheWorldChannelAndExpireByTheirId) {
  ChatWorldListener& world = *ChatWorldListener::instance(true);
  pushAndSettle(commonPush(
      R"({"PushId":2,"PushBody":{"MsgTime":1735600000,"MsgId":"m1","MsgType":2,"MsgData":{"Text":"hi"}}})"));
  // Without its content object, or with an id that is not text: dropped.
  pushAndSettle(commonPush(R"({"PushId":2,"PushBody":{"MsgTime":1,"MsgId":"m2","MsgType":2}})"));
  pushAndSettle(commonPush(R"({"PushId":2,"PushBody":{"MsgTime":1,"MsgId":3,"MsgType":2,"MsgData":{}}})"));
  // A copy of room 0's list: it does not follow later pushes and has to be fetched again after the
  // expiry.
  std::vector<ChatWorldListener::DiffInfo> stored = world.getRoomInfo(0).diffInfos;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].msgId, "m1");
  // The stored text is the client's own JSON, not the push: MsgType 2 is found again as worldType
  // 2, next to the Text of the content object.
  EXPECT_NE(stored[0].info.message.find("\"worldType\":2"), std::string::npos) << stored[0].info.message;
  EXPECT_NE(stored[0].info.message.find("\"Text\":\"hi\""), std::string::npos);
  pushAndSettle(commonPush(R"({"PushId":4,"PushBody":{"MsgId":"m1"}})"));
  stored = world.getRoomInfo(0).diffInfos;
  // Expiry keeps the entry and marks it inside its message, so the count stays at one.
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0].info.message.find("\"Expire\":\"1\""), std::string::npos) << stored[0].info.message;
}

TEST_F(HallPushesTest, TheKickOffClosesBothLinksAndOnlyItsButtonSignsOut) {
  struct Case {
    const char* name;
    std::string frame;
    std::string content;
  };
  // The reason is a 32-bit integer, so the two-byte body cannot hold one. Such a frame must still
  // act as a kick-off: the box opens and both links close, with the same empty content as for the
  // unknown reason 5.
  const Case cases[] = {
      {"reason 1", LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(1)),
       text("login_disconnect_somewhere")},
      {"unknown reason 5", LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(5)), ""},
      {"a frame too short for its reason", LoopbackGameServer::message(HallNetWork::kKickOffPush, std::string(2, '\1')),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kick-off of the previous row closed the hall link, so from the second row on it has to
    // be made again before anything can be pushed.
    if (!g_SocketHall.isRunning()) {
      // Connected again once the new link's login reached the server.
      const size_t logins = harness_.hallServer().requestsWithId(10101).size();
      // The logins are counted before connecting, so the wait is for one more than before and
      // cannot be satisfied by the login of an earlier link.
      harness_.controller().toHallSocketConnect();
      ASSERT_TRUE(harness_.pump([&] { return harness_.hallServer().requestsWithId(10101).size() > logins; }));
    }
    // Made anew for each row, because the check that the match link was closed says nothing unless
    // it was open beforehand.
    ASSERT_TRUE(harness_.connectMatchLink());
    heard_.clear();
    harness_.hallServer().push(c.frame);
    ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; }));
    CommonMessageBoxUI* box = harness_.top<CommonMessageBoxUI>();
    ASSERT_NE(box->getContentLabel(), nullptr);
    EXPECT_EQ(box->getContentLabel()->getString(), c.content);
    // The whole list is compared: one stop event and nothing else, such as a player-info event.
    EXPECT_EQ(heard_, std::vector<std::string>{HallNetWork::kLoginProgressStopEvent});
    EXPECT_FALSE(g_SocketHall.isRunning());
    EXPECT_FALSE(g_SocketMatch.isRunning());
    // The back key leaves the box.
    harness_.java().sendToNative(PopUpViewManager::kBackKeyMessage, "");
    harness_.frame();
    EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), box);
    // The button signs the player out, which would end the run of rows. The earlier rows therefore
    // take the box off the stack directly, and the last one alone presses it. The address
    // comparison works because c refers to the array element itself.
    if (&c != &cases[std::size(cases) - 1]) {
      box->popSelfFromViewStack();
      harness_.frame();
      continue;
    }
    tap(box->getOkButton());
    EXPECT_EQ(LoginManager::current()->getLoginState(), LoginManager::LOGOUT);
  }
}

TEST_F(HallPushesTest, TheKickOffLeavesAMatchLinkThatTheRoomIndicatorKeeps) {
  // The kick-off closes the match link without force: a link kept by the
  // floating room indicator survives it until the sign-out. Recorded here.
  ASSERT_TRUE(harness_.connectMatchLink());
  // This mark is what separates the test from the previous one, where the same push closes both
  // links.
  harness_.controller().setKeepConnectMatch(true);
  harness_.hallServer().push(LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(2)));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; }));
  EXPECT_FALSE(g_SocketHall.isRunning());
  EXPECT_TRUE(g_SocketMatch.isRunning()) << "the kept link outlives the kick-off";
  tap(harness_.top<CommonMessageBoxUI>()->getOkButton());
  harness_.frame();
  // Fails just when the link is both running and still marked as kept. A link that is still on its
  // way down passes once the mark is gone.
  EXPECT_FALSE(g_SocketMatch.isRunning() && harness_.controller().getKeepConnectMatch())
      << "after the sign-out the link is no longer kept";
}

// The name is pasted into the JSON as it is, so it must not hold quotes or backslashes. Room 1001,
// type 201, invite type 1 and the 2 of 6 players are the values that the accepting test looks for
// in the pop-up and in the request.
std::string invitation(const std::string& name = "Peer") {
  return commonPush(R"({"PushId":3,"PushBody":{"RoomId":1001,"RoomType":201,"MatchServerId":1,"Photo":3,)"
                    R"("PhotoFrame":1,"Phase":2003,"NickName":")" +
                    name + R"(","InviteType":1,"PlayerNum":2,"MaxPlayerNum":6,"MapId":5001}})");
}

// Counts the requests since the server started, not since the last look, so callers compare it
// with a running total.
size_t goRoomRequests(HallHarness& harness) {
  return harness.hallServer().requestsWithId(MatchMessages::kGoRoom).size();
}

TEST_F(HallPushesTest, AnAcceptedInvitationAsksWhereTheRoomIsAndConnectsTheMatchLink) {
  // The resource check finds nothing to download.
  PlayerInfo::g_updateSeverUrl = harness_.http().url("/game");
  // Together with the URL and the empty reply below, this lets the check that runs before joining
  // come to its end, so that the go-room request can follow.
  PlayerInfo::instance(true)->setUpdateKey("up-key-1");
  harness_.reply("101001", "{}");
  harness_.hallServer().answer(MatchMessages::kGoRoom, {LoopbackGameServer::goRoomReply(
                                                           1, 0, LoopbackGameServer::host(),
                                                           harness_.matchServer().port(), "invite-token-77")});
  harness_.hallServer().push(invitation("Ann"));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<HallInvateBattleUI>() != nullptr; }));
  HallInvateBattleUI* popUp = harness_.top<HallInvateBattleUI>();
  EXPECT_EQ(popUp->getViewID(), HallInvateBattleUI::kViewId);
  EXPECT_EQ(testsupport::find<engine::Label>(harness_.top<HallInvateBattleUI>(), "m_pNameLabel")->getString(), "Ann");
  // The expected line is built from the pushed values: the name of room type 201, then 2 and 6
  // players. If the language has no such text, the label must be empty as well.
  EXPECT_EQ(testsupport::find<engine::Label>(popUp, "m_pInfoLabel")->getString(),
            text("invate_info_text").empty()
                ? ""
                : LanguageManager::instance(true)->getLanguage(
                      "invate_info_text", LanguageManager::instance(true)->getRoomTypeNameByRoomType(201, false), "2",
                      "6"));
  // A newer invitation shows in the open pop-up.
  harness_.hallServer().push(invitation("Bo"));
  ASSERT_TRUE(harness_.pump([&] { return testsupport::find<engine::Label>(harness_.top<HallInvateBattleUI>(), "m_pNameLabel")->getString() == "Bo"; }));
  // The same pointer as before shows that the open pop-up was refilled and no second one stacked
  // above it.
  EXPECT_EQ(harness_.top<HallInvateBattleUI>(), popUp);

  // The go-room answer was registered before this tap, so it is ready when the request arrives.
  tap(testsupport::find(popUp, "m_okBtn"));
  ASSERT_TRUE(harness_.pump([&] { return goRoomRequests(harness_) == 1; }));
  const std::string request = harness_.hallServer().requestsWithId(MatchMessages::kGoRoom).front();
  // Checked with ASSERT, because the copies below read at fixed offsets and need the whole request
  // to be there.
  ASSERT_EQ(request.size(), MatchMessages::kGoRoomSize);
  int16_t inviteType = 0;
  int32_t roomId = 0;
  // The invite type occupies bytes 4 and 5, the room id bytes 6 to 9. They are copied out because
  // a 32-bit value at offset 6 may not be aligned for a direct read. The values expected are the
  // invitation's 1 and 1001.
  std::memcpy(&inviteType, request.data() + 4, 2);
  std::memcpy(&roomId, request.data() + 6, 4);
  EXPECT_EQ(inviteType, 1);
  EXPECT_EQ(roomId, 1001);
  // The address of the match server reached the client through the go-room reply, so a login
  // arriving there shows that the reply's host and port were used.
  ASSERT_TRUE(harness_.pump(
      [&] { return !harness_.matchServer().requestsWithId(MatchMessages::kMatchLogin).empty(); }));
  // The token comes from the same reply and must be in place for the login to the match server.
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchToken(), "invite-token-77");
  EXPECT_EQ(InvateMeListener::instance(true)->getState(), InvateMeListener::kIdle);
  EXPECT_EQ(harness_.top<HallInvateBattleUI>(), nullptr) << "accepting closes the pop-up";
  // The match server seats the player in the inviter's room: the room screen.
  harness_.matchServer().push(LoopbackGameServer::roomUpdate(
      1001, 201, 1, 8000000002LL, 1, true, "Ann's room", 0,
      {LoopbackGameServer::roomPlayer(8000000002LL, "Ann", 1), LoopbackGameServer::roomPlayer(HallHarness::kPlayerId, "desktop", 2)}));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<HallBattleRoomInformationUI>() != nullptr; }));
}

TEST_F(HallPushesTest, AHallReconnectionRepeatsAGoRoomExchangeItCut) {
  // The hall server takes the request and never answers; the link is made again.
  harness_.hallServer().answer(MatchMessages::kGoRoom, std::vector<std::string>{});
  // The exchange is started on the listener directly, without the pop-up, since the point here is
  // what becomes of it when the link is cut.
  InvateMeListener& listener = *InvateMeListener::instance(true);
  InvateMeListener::GoRoomInfo room;
  room.inviteType = InvateMeListener::kAllianceChatInvite;
  room.roomId = 42;
  room.matchServerId = 2;
  room.roomType = 201;
  listener.goRoom(room);
  // The first request must have arrived before the link is closed. Otherwise the second count
  // could not tell a repeated request from a delayed one.
  ASSERT_TRUE(harness_.pump([&] { return goRoomRequests(harness_) == 1; }));
  harness_.controller().closeHallSocket();
  harness_.controller().toHallSocketConnect();
  ASSERT_TRUE(harness_.pump([&] { return goRoomRequests(harness_) == 2; })) << "asked again on the new link";
  // The new link gets no answer either, so the exchange is still open and has not fallen back to
  // idle.
  EXPECT_EQ(listener.getState(), InvateMeListener::kWaitingReply);
}

TEST_F(HallPushesTest, RefusedGoRoomRepliesShowTheirToastAndEndTheExchange) {
  struct Case {
    const char* name;
    int16_t status;
    int32_t wait;
    std::string toast;
  };
  // Status -2 and 11 have texts of their own; 3 stands for the refusals that share the general
  // one. The wait matters for status 11, whose text contains it as a duration: 3700 seconds is 1
  // hour, 1 minute and 40 seconds.
  const Case cases[] = {
      {"the room is gone", -2, 0, "E:" + text("battle_invate_error2")},
      {"any other refusal", 3, 0, "E:" + text("battle_invate_error")},
      {"refused for a time", 11, 3700,
       "E:" + LanguageManager::instance(true)->getLanguage("matchErrorStatus_11",
                                                           TimeUtils::Util_getTimeToDayHourMinSec(3700))},
  };
  InvateMeListener& listener = *InvateMeListener::instance(true);
  InvateMeListener::GoRoomInfo room;
  room.inviteType = InvateMeListener::kWorldChatInvite;
  room.roomId = 1001;
  room.matchServerId = 1;
  room.roomType = 201;
  // The go-room requests expected so far. It grows by one per row although each row calls goRoom
  // twice.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the tip on screen and those queued behind it are dropped, so the list read at the end
    // of the row holds this row's toast alone.
    MessageTip::instance(true)->clearCurTip();
    MessageTip::clearTipQueue();
    harness_.hallServer().answer(MatchMessages::kGoRoom,
                                 {LoopbackGameServer::goRoomReply(c.status, c.wait, "", 0, "")});
    listener.goRoom(room);
    // Checked with no frame in between: goRoom itself enters the waiting state, and that is what
    // makes the second call below do nothing.
    EXPECT_EQ(listener.getState(), InvateMeListener::kWaitingReply);
    // A second call while waiting sends nothing.
    listener.goRoom(room);
    ASSERT_TRUE(harness_.pump([&] { return listener.getState() == InvateMeListener::kIdle; }));
    ++sent;
    EXPECT_EQ(goRoomRequests(harness_), sent);
    EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{c.toast});
  }
  // A match link that cannot connect ends the exchange: the next link is heard.
  harness_.matchServer().setRefusing(true);
  // This reply grants the room and names a port that refuses connections, so the exchange gets
  // past the hall server and fails at the match link.
  harness_.hallServer().answer(MatchMessages::kGoRoom, {LoopbackGameServer::goRoomReply(
                                                           1, 0, LoopbackGameServer::host(),
                                                           harness_.matchServer().port(), "t")});
  listener.goRoom(room);
  // Seeing the connecting state first proves that the return to idle comes from the failed
  // connection and not from a refused reply.
  ASSERT_TRUE(harness_.pump([&] { return listener.getState() == InvateMeListener::kConnecting; }));
  ASSERT_TRUE(harness_.pump([&] { return listener.getState() == InvateMeListener::kIdle; }));
  listener.goRoom(room);
  EXPECT_EQ(listener.getState(), InvateMeListener::kWaitingReply);
  // Two more than the rows sent: the request whose connection failed and the one made just now.
  // After three rows that is 5 in total.
  ASSERT_TRUE(harness_.pump([&] { return goRoomRequests(harness_) == sent + 2; }));
  harness_.matchServer().setRefusing(false);
}

TEST_F(HallPushesTest, AnInvitationOutsideTheHallIsDropped) {
  harness_.openScreenScene();
  harness_.frame();
  // The marker inside this call must still take effect, so the hall link is being read in this
  // scene. The missing pop-up therefore means that the invitation was dropped, not that it had yet
  // to arrive.
  pushAndSettle(invitation());
  EXPECT_EQ(PopUpViewManager::instance(true)->getViewById(HallInvateBattleUI::kViewId), nullptr);
}

// --- The battle history ------------------------------------------------------------------------

std::string recordJson(long long id, int type, long long end, int pairs = 2) {
  // Unit ids count up from 21001, each paired with a 3: two pairs give [21001,3],[21002,3], and
  // nine run up to 21009.
  std::string units;
  for (int i = 0; i < pairs; ++i) units += (i ? "," : "") + std::string("[") + std::to_string(21001 + i) + ",3]";
  return "{\"I\":" + std::to_string(id) + ",\"R\":1,\"T\":" + std::to_string(type) +
         ",\"M\":1,\"N\":120,\"E\":" + std::to_string(end) + ",\"L\":[" + units + "],\"S\":2}";
}

// Ids rise by one while end times fall by one second, so the last row is the oldest. Twenty rows
// from 1735600000 end at 1735599981, the cursor the next request must carry.
std::string page(long long firstId, int count, long long firstEnd) {
  std::string list;
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + recordJson(firstId + i, 101, firstEnd - i);
  return "{\"List\":[" + list + "]}";
}

// Adds the player card to the hall fixture. The history's requests go over HTTP, so its tests wait
// with settleHttp where the push tests wait for a marker.
class BattleHistoryTest : public HallPushesTest {
 protected:
  // Returns the history tab with the replies to its first requests already in, or null if the card
  // could not be shown. It returns a value, so its checks are EXPECT, as ASSERT works in void
  // functions alone.
  BattleRecordUI* openCard(long long playerId, int serverId) {
    PlayerCardUIMenu* card = PlayerCardUIMenu::showUI(playerId, serverId, PlayerCardUIMenu::kBattleRecordTab);
    if (!card) return nullptr;
    card->pushSelfToViewStack();
    // The card slides in.
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    return card->getBattleRecords();
  }
  // The bodies are in the order sent, which lets tests address the first and second page by index.
  std::vector<std::string> listBodies() {
    std::vector<std::string> bodies;
    for (const auto& call : harness_.callsOf(BattleRecordUI::kListRequest)) bodies.push_back(call.param);
    return bodies;
  }
  // Scrolls the list to its end, a frame at a time, until nothing moves.
  void scrollToEnd(BattleRecordList* list) {
    // A fixed number of drags, not a test for the end: forty of 400 units, each with 0.3 seconds
    // to run on, are meant to be more than twenty rows need.
    for (int i = 0; i < 40; ++i) {
      testsupport::drag(list, engine::Vec2(0.0f, 400.0f));
      harness_.step(0.3);
    }
    EXPECT_TRUE(harness_.settleHttp());
  }
  // Defined further down, after the helpers that build its answers.
  std::vector<long long> scrollWhileThePageIsOnItsWay(bool changeFilter);
};

TEST_F(BattleHistoryTest, TheOwnCardPagesByTheLastEndTimeUntilAnEmptyPage) {
  harness_.replyBodies(BattleRecordUI::kListRequest,
                       {"{\"status\":1,\"data\":" + page(1, 20, 1735600000) + "}",
                        "{\"status\":1,\"data\":{\"List\":[]}}"});
  BattleRecordUI* history = openCard(HallHarness::kPlayerId, 7);
  ASSERT_NE(history, nullptr);
  ASSERT_EQ(listBodies().size(), 1u);
  // The player's own history is asked for with player and server 0, although the card was opened
  // with the real id and server 7. E is 0 because there is no row to continue from.
  EXPECT_EQ(listBodies()[0], R"({"PID":0,"SID":0,"E":0,"T":0})");
  ASSERT_EQ(history->getList()->getDataCount(), 20);
  EXPECT_FALSE(history->getNullTip()->isVisible());
  scrollToEnd(history->getList());
  ASSERT_GE(listBodies().size(), 2u);
  // The cursor is the end time of the twentieth row: 1735600000 - 19 = 1735599981.
  EXPECT_EQ(listBodies()[1], R"({"PID":0,"SID":0,"E":1735599981,"T":0})");
  EXPECT_TRUE(history->getEndOfList());
  EXPECT_EQ(history->getList()->getDataCount(), 20) << "an empty later page changes nothing";
  scrollToEnd(history->getList());
  EXPECT_EQ(listBodies().size(), 2u) << "no page after an empty one";
  // Another filter is a new list.
  ASSERT_TRUE(harness_.chooseInDropList(history->getFilter(), history->getFilter()->getEntries().at(2)));
  EXPECT_TRUE(harness_.settleHttp());
  ASSERT_EQ(listBodies().size(), 3u);
  // The cursor is back at 0, since the end time of the old list means nothing in the new one. The
  // third entry of the filter is sent as 10.
  EXPECT_EQ(listBodies()[2], R"({"PID":0,"SID":0,"E":0,"T":10})");
}

TEST_F(BattleHistoryTest, AnotherPlayersRecordsKeepEightUnitsAndOpenTheirDetailWhole) {
  // Above the 32-bit range: cut to its low 32 bits it would become 705032704, so a narrow variable
  // on the way shows in the checks.
  const long long bigId = 5000000000LL;
  harness_.replyBodies(BattleRecordUI::kListRequest,
                       {"{\"status\":1,\"data\":{\"List\":[" + recordJson(bigId, 150, 1735600000, 9) + "]}}",
                        "{\"status\":1,\"data\":{\"List\":[]}}"});
  harness_.reply(BattleRecordUI::kDetailRequest, "{}");
  BattleRecordUI* history = openCard(8000000002LL, 3);
  ASSERT_NE(history, nullptr);
  // A list shorter than its view shows its last row at once: the next page
  // is asked for, and it is empty.
  ASSERT_EQ(listBodies().size(), 2u);
  // For another player the real id and server are sent, unlike the zeros of the own card.
  EXPECT_EQ(listBodies()[0], R"({"PID":8000000002,"SID":3,"E":0,"T":0})");
  ASSERT_EQ(history->getList()->getDataCount(), 1);
  const BattleRecordCell::BattleRecordCellInfo& record = history->getList()->getRecords()[0];
  EXPECT_EQ(record.recordId, bigId);
  // Nine pairs were sent. Index 7 is the eighth, 21001 + 7 = 21008, and the ninth, 21009, has no
  // place.
  EXPECT_EQ(record.unitIds[7], 21008) << "the first eight pairs are kept";
  harness_.frame();
  engine::Node* detail = testsupport::find(history, "m_pDetailedBtn");
  ASSERT_NE(detail, nullptr);
  // The button is found by name, and its parent is the row it belongs to.
  auto* row = dynamic_cast<BattleRecordCell*>(detail->getParent());
  ASSERT_NE(row, nullptr);
  // The record was sent with type 150, which the row puts into class 10.
  EXPECT_EQ(row->getRoomClass(), 10);
  tap(row->getDetailButton());
  EXPECT_TRUE(harness_.settleHttp());
  const auto details = harness_.callsOf(BattleRecordUI::kDetailRequest);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0].param, R"({"I":5000000000,"ID":8000000002})");
  harness_.frame();
  EXPECT_NE(harness_.top<BattleResultUI>(), nullptr);
}

TEST_F(BattleHistoryTest, ARecordIdAbove32BitsTravelsWholeFromTheDetailThroughThePlaybackToTheStoredResult) {
  const long long bigId = 5000000000LL;
  const long long shown = 8000000002LL;
  // The test runs a real battle scene further on, so the battle tables and the map configuration
  // have to be loaded first.
  ASSERT_TRUE(ReplayBattleServices::loadBattleTables());
  CFGMap::load(false);
  // The packaged two-second recording, made on map 1.
  testsupport::HttpTestServer downloads;
  testsupport::HttpTestServer::Reply file;
  file.body = engine::FileUtils::getInstance().getStringFromFile(testsupport::sourceDir() +
                                                                 "/Resources/replay/BattleMessage.data");
  // Guards against a missing resource, which would otherwise show up much later as a replay that
  // does not start.
  ASSERT_FALSE(file.body.empty());
  file.contentType = "application/octet-stream";
  // Being the default reply, the recording is served for whatever path is asked, so the path in
  // the detail reply can be freely chosen.
  downloads.setDefaultReply(file);
  ASSERT_TRUE(downloads.start());
  harness_.replyBodies(BattleRecordUI::kListRequest,
                       {"{\"status\":1,\"data\":{\"List\":[" + recordJson(bigId, 150, 1735600000) + "]}}",
                        "{\"status\":1,\"data\":{\"List\":[]}}"});
  // The detail and, after the playback, the stored result are both "10303".
  harness_.reply(BattleRecordUI::kDetailRequest, "{\"R\":1,\"RID\":0,\"T\":1,\"L\":2,\"VL\":\"" +
                                                     downloads.url("/records/big.data") +
                                                     "\",\"FOG\":0,\"MID\":1,\"List\":[]}");
  BattleRecordUI* history = openCard(shown, 3);
  ASSERT_NE(history, nullptr);
  harness_.frame();
  engine::Node* detail = testsupport::find(history, "m_pDetailedBtn");
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(tap(dynamic_cast<BattleRecordCell*>(detail->getParent())->getDetailButton()));
  EXPECT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  BattleResultUI* result = harness_.top<BattleResultUI>();
  ASSERT_NE(result, nullptr);
  // The id has now passed through the list reply, the row and the detail request without losing
  // its upper bits.
  EXPECT_EQ(result->recordIndex, bigId);

  // The replay button: the recording downloaded and played to its end.
  ASSERT_TRUE(tap(result->getRightButton(0)->getControlButton()));
  ASSERT_TRUE(harness_.pump([&] { return dynamic_cast<BattleScene*>(harness_.scene()) != nullptr; }));
  auto* replay = dynamic_cast<BattleScene*>(harness_.scene());
  ASSERT_TRUE(replay->getBattleLogic() && replay->isReplay());
  // The limit makes a replay that does not end fail at the next line instead of hanging the run.
  for (int frame = 0; frame < 400 && !replay->getBattleLogic()->isEnded(); ++frame) harness_.frame();
  ASSERT_TRUE(replay->getBattleLogic()->isEnded());
  ASSERT_TRUE(harness_.pump([&] { return harness_.callsOf(BattleRecordUI::kDetailRequest).size() == 2; }));
  EXPECT_TRUE(harness_.settleHttp());
  harness_.frame();
  const auto calls = harness_.callsOf(BattleRecordUI::kDetailRequest);
  EXPECT_EQ(calls[0].param, R"({"I":5000000000,"ID":8000000002})");
  // The same request as for the detail, with the RID of the detail reply added. The record id and
  // its owner must have been carried through the whole playback.
  EXPECT_EQ(calls[1].param, R"({"I":5000000000,"ID":8000000002,"RID":0})");
  BattleResultUI* stored = nullptr;
  // The stored result is attached to the battle scene itself, so it is looked for among the
  // scene's children.
  for (engine::Node* child : replay->getChildren()) {
    if (auto* screen = dynamic_cast<BattleResultUI*>(child)) stored = screen;
  }
  ASSERT_NE(stored, nullptr) << "the stored result after the playback";
  EXPECT_EQ(stored->recordIndex, bigId);
  downloads.stop();
  // The playback used this singleton, and the fixture's TearDown does not clear it.
  Singleton<BattleUnitManager>::singletonClearFunc();
}

// The records the game server keeps for the history: "10301" answered by the
// filter and the cursor of the call, so that each page is the one asked for.
// The "all" filter has two full pages (ids 1..20, then 101..120) and an empty
// third; the matches filter ("T":10) has one short page (ids 501, 502).
std::string pagesByCall(const std::string& param) {
  // Reads a number straight out of the request text: the skip covers the name, its two quotes and
  // the colon, and stoll stops at the next comma or brace. A missing member gives -1, which
  // matches no cursor below and so ends in an empty list.
  const auto member = [&param](const std::string& name) {
    const size_t at = param.find("\"" + name + "\":");
    return at == std::string::npos ? -1LL : std::stoll(param.substr(at + name.size() + 3));
  };
  const long long filter = member("T");
  const long long cursor = member("E");
  std::string data;
  if (filter == 10) {
    data = cursor == 0 ? page(501, 2, 1735500000) : "{\"List\":[]}";
  } else if (cursor == 0) {
    data = page(1, 20, 1735600000);
  } else if (cursor == 1735599981) {
    data = page(101, 20, 1735599000);
  } else {
    data = "{\"List\":[]}";
  }
  return "{\"status\":1,\"data\":" + data + "}";
}

std::vector<long long> recordIds(const BattleRecordUI* history) {
  std::vector<long long> ids;
  for (const BattleRecordCell::BattleRecordCellInfo& record : history->getList()->getRecords()) {
    ids.push_back(record.recordId);
  }
  return ids;
}

std::vector<long long> idRange(long long first, int count) {
  std::vector<long long> ids;
  for (int i = 0; i < count; ++i) ids.push_back(first + i);
  return ids;
}

// The own card's first page shown, then the next page asked for by
// scrolling to the end, its reply held back while the player goes on
// scrolling; with `changeFilter`, the filter is then changed and the new
// list answered at once, before the former list's page. The ids the list
// shows once every reply has come.
std::vector<long long> BattleHistoryTest::scrollWhileThePageIsOnItsWay(bool changeFilter) {
  harness_.game().answerWith(BattleRecordUI::kListRequest, pagesByCall);
  BattleRecordUI* history = openCard(HallHarness::kPlayerId, 7);
  // The function returns a value, so ASSERT cannot be used. The empty result also makes the
  // caller's comparison fail.
  if (!history || history->getList()->getDataCount() != 20) {
    ADD_FAILURE() << "the first page is not shown";
    return {};
  }
  // A minute is far longer than the scrolling takes, so the reply stays out until it is released
  // by hand below.
  harness_.game().holdAnswers(BattleRecordUI::kListRequest, std::chrono::milliseconds(60000));
  // scrollToEnd is not used here, because it finishes by waiting for HTTP to settle, while this
  // reply has to stay outstanding.
  for (int i = 0; i < 12; ++i) {
    testsupport::drag(history->getList(), engine::Vec2(0.0f, 400.0f));
    harness_.step(0.3);
  }
  EXPECT_TRUE(harness_.pump([&] { return listBodies().size() >= 2; })) << "no next page asked for";
  // Back up a few rows and down to the end again: the last row is shown anew.
  for (float push : {-400.0f, -400.0f, -400.0f, 400.0f, 400.0f, 400.0f, 400.0f, 400.0f}) {
    testsupport::drag(history->getList(), engine::Vec2(0.0f, push));
    harness_.step(0.3);
  }
  if (changeFilter) {
    // The new setting is for answers still to come. The page already held back stays held, which
    // puts the replies in the wrong order on purpose.
    harness_.game().holdAnswers(BattleRecordUI::kListRequest, std::chrono::milliseconds(0));
    EXPECT_TRUE(harness_.chooseInDropList(history->getFilter(), history->getFilter()->getEntries().at(2)));
    // The new list must be on screen before the old page is let go; otherwise the late arrival
    // would not be tested.
    EXPECT_TRUE(harness_.pump([&] { return history->getList()->getDataCount() == 2; }));
  }
  harness_.http().releaseHeld();
  EXPECT_TRUE(harness_.settleHttp());
  harness_.frame();
  const std::vector<std::string> bodies = listBodies();
  // Counted over the whole test, so a repeat request is caught whether it was sent during the
  // extra scrolling or after the release.
  EXPECT_EQ(std::count(bodies.begin(), bodies.end(), R"({"PID":0,"SID":0,"E":1735599981,"T":0})"), 1)
      << "the page on its way is asked for once";
  return recordIds(history);
}

TEST_F(BattleHistoryTest, ScrollingOnWhileTheNextPageIsOnItsWayAddsThatPageOnce) {
  // Forty ids in order, 1 to 20 and then 101 to 120. A page added twice would repeat the second
  // group.
  std::vector<long long> twoPages = idRange(1, 20);
  for (long long id : idRange(101, 20)) twoPages.push_back(id);
  EXPECT_EQ(scrollWhileThePageIsOnItsWay(false), twoPages);
}

TEST_F(BattleHistoryTest, APageOfTheFormerFilterThatComesLateIsNotShownUnderTheNewOne) {
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(scrollWhileThePageIsOnItsWay(true), (std::vector<long long>{501, 502}));
}

TEST_F(BattleHistoryTest, ADetailPressedTwiceBeforeItsReplyOpensOneResult) {
  harness_.reply(BattleRecordUI::kListRequest, "{\"List\":[" + recordJson(31, 101, 1735600000) + "]}");
  harness_.reply(BattleRecordUI::kDetailRequest, "{}");
  BattleRecordUI* history = openCard(8000000002LL, 3);
  ASSERT_NE(history, nullptr);
  harness_.frame();
  engine::Node* detail = testsupport::find(history, "m_pDetailedBtn");
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(tap(detail));
  // No frame runs between the two taps, so the second one comes before the reply to the first can
  // be handled.
  ASSERT_TRUE(tap(detail));
  EXPECT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  EXPECT_EQ(harness_.callsOf(BattleRecordUI::kDetailRequest).size(), 1u);
  size_t results = 0;
  // Walks through the open panels instead of looking at the top one, since a second result would
  // lie above the first and go unnoticed.
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    results += dynamic_cast<BattleResultUI*>(panel->getBaseView()) != nullptr;
  }
  EXPECT_EQ(results, 1u);
}

// Two players' records: a full first page each (ids from 1 for the lower
// card's player, from 201 for the upper one's) and an empty second page.
constexpr long long kLowerCardPlayer = 8000000002LL;
constexpr long long kUpperCardPlayer = 8000000003LL;

std::string pagesOfTwoPlayers(const std::string& param) {
  // The comma in the search text ends the number, so a longer id that starts with the same digits
  // does not match.
  const bool upper = param.find("\"PID\":" + std::to_string(kUpperCardPlayer) + ",") != std::string::npos;
  const bool first = param.find("\"E\":0,") != std::string::npos;
  // The upper player's ids run from 201 to 220, with end times 1735700000 down to 1735699981. Both
  // differ from the lower player's, so rows or cursors mixed up between the cards can be told
  // apart.
  const std::string data = first ? page(upper ? 201 : 1, 20, upper ? 1735700000 : 1735600000) : "{\"List\":[]}";
  return "{\"status\":1,\"data\":" + data + "}";
}

TEST_F(BattleHistoryTest, WithTwoCardsOpenTheUpperHistoryAloneAnswersItsRowsNextPageAndDetail) {
  harness_.game().answerWith(BattleRecordUI::kListRequest, pagesOfTwoPlayers);
  harness_.reply(BattleRecordUI::kDetailRequest, "{}");
  // A card stays under the one opened above it, its history tab hidden but on the stage.
  BattleRecordUI* lower = openCard(kLowerCardPlayer, 3);
  ASSERT_NE(lower, nullptr);
  BattleRecordUI* upper = openCard(kUpperCardPlayer, 4);
  ASSERT_NE(upper, nullptr);
  // Opening the second card must not have emptied or extended the first one's list.
  ASSERT_EQ(lower->getList()->getDataCount(), 20);
  ASSERT_EQ(upper->getList()->getDataCount(), 20);
  // Opening the cards has already sent requests, so those are counted here and cut off the list
  // below, leaving what the scrolling caused.
  const size_t pagesBefore = listBodies().size();

  scrollToEnd(upper->getList());
  std::vector<std::string> pages = listBodies();
  pages.erase(pages.begin(), pages.begin() + static_cast<std::ptrdiff_t>(pagesBefore));
  EXPECT_EQ(pages, (std::vector<std::string>{R"({"PID":8000000003,"SID":4,"E":1735699981,"T":0})"}))
      << "one page request, for the upper card's player";
  // The second page is empty for either player, so this flag would be set if the lower history had
  // asked for one too.
  EXPECT_FALSE(lower->getEndOfList()) << "the lower history asked for no page";

  engine::Node* detail = testsupport::find(upper, "m_pDetailedBtn");
  ASSERT_NE(detail, nullptr);
  auto* row = dynamic_cast<BattleRecordCell*>(detail->getParent());
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(tap(row->getDetailButton()));
  EXPECT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  const auto details = harness_.callsOf(BattleRecordUI::kDetailRequest);
  ASSERT_EQ(details.size(), 1u);
  // The expected record id is read from the row that was pressed, as the test does not fix which
  // of the rows the search finds. The owner must be the upper card's player.
  EXPECT_EQ(details[0].param, "{\"I\":" + std::to_string(row->getRecord().recordId) + ",\"ID\":8000000003}");
  size_t results = 0;
  for (const CommonPanel* panel : PopUpViewManager::instance(true)->getPanels()) {
    const auto* result = dynamic_cast<const BattleResultUI*>(panel->getBaseView());
    if (!result) continue;
    ++results;
    // Checked on the screen as well as in the request, because the result keeps the owner for
    // itself.
    EXPECT_EQ(result->recordOwnerId, kUpperCardPlayer);
  }
  EXPECT_EQ(results, 1u);
}

TEST_F(BattleHistoryTest, AnEmptyFirstPageShowsTheEmptyTip) {
  harness_.reply(BattleRecordUI::kListRequest, R"({"List":[]})");
  BattleRecordUI* history = openCard(HallHarness::kPlayerId, 7);
  ASSERT_NE(history, nullptr);
  // The tip takes the list's place: one is shown and the other hidden, the reverse of a card with
  // records.
  EXPECT_TRUE(history->getNullTip()->isVisible());
  EXPECT_FALSE(history->getList()->isVisible());
}

TEST(BattleRecordCellTime, TodayShowsTheDayWordAndEarlierDaysTheDate) {
  // This test has no fixture and opens no hall, so it loads a language itself before any text is
  // looked up.
  LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  const int32_t now = TimeUtils::getNativeTime();
  // Rounds down to a multiple of 86400 seconds: 1735600000 leaves 83200, which gives 1735516800.
  const int32_t startOfToday = now - now % 86400;
  EXPECT_EQ(BattleRecordCell::timeText(startOfToday),
            LanguageManager::instance(true)->getLanguage("BattleRecordCell_Time_1",
                                                         TimeUtils::Util_getFormatTime(startOfToday, 5, false)));
  // One minute before the boundary already belongs to the day before, so the text is the plain
  // date format without the word for today. The check above takes the first second of the day, so
  // the two hold the boundary from both sides.
  EXPECT_EQ(BattleRecordCell::timeText(startOfToday - 60), TimeUtils::Util_getFormatTime(startOfToday - 60, 6, false));
}

}  // namespace
