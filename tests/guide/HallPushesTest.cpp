// The hall server's own messages in a real hall against the loopback
// servers: the common push (every kind, bad frames), the kick-off, the
// invitation pop-up with its go-room exchange, and the battle history of the
// player card.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "HallScreenTeardown.h"
#include "app/GameController.h"
#include "engine/base/Integer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "foundation/LanguageManager.h"
#include "guide/GameInstallation.h"
#include "info/MatchMessages.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "login/LoginManager.h"
#include "network/JavaBridge.h"
#include "network/NetManager.h"
#include "support/HallHarness.h"
#include "support/LoopbackGameServer.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordCell.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordList.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"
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

std::string text(const std::string& key) { return LanguageManager::instance(true)->getLanguage(key); }

std::string commonPush(const std::string& json) { return LoopbackGameServer::message(HallNetWork::kCommonPush, json); }

class HallPushesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    ASSERT_NE(harness_.openHall(), nullptr);
    HallNetWork::instance(true);
    events_ = harness_.director().getEventDispatcher();
    for (const char* name : {HallNetWork::kPlayerInfoEvent, HallNetWork::kJoinClubEvent, HallNetWork::kExitClubEvent,
                             HallNetWork::kLoginProgressStopEvent}) {
      listeners_.push_back(
          events_->addCustomEventListener(name, [this, name](engine::CustomEvent*) { heard_.push_back(name); }));
    }
    listeners_.push_back(events_->addCustomEventListener(HallNetWork::kAllianceEvent, [this](engine::CustomEvent* event) {
      auto* boxed = dynamic_cast<engine::Integer*>(static_cast<engine::Object*>(event->getUserData()));
      heard_.push_back("alliance " + std::to_string(boxed ? boxed->getValue() : -1));
    }));
  }
  void TearDown() override {
    for (engine::EventListenerCustom* listener : listeners_) events_->removeEventListener(listener);
    leaveHall(harness_);
    Singleton<InvateMeListener>::singletonClearFunc();
    Singleton<ChatClubListener>::singletonClearFunc();
  }
  // Pushes the frame, then a growth push as a marker, and waits for the
  // marker: everything the frame did has been done by then.
  void pushAndSettle(const std::string& frame, const std::function<bool()>& done = nullptr) {
    if (done) {
      harness_.hallServer().push(frame);
      ASSERT_TRUE(harness_.pump(done));
      return;
    }
    static int marker = 100;
    ++marker;
    harness_.hallServer().push(frame);
    harness_.hallServer().push(commonPush("{\"PushId\":12,\"PushBody\":{\"LV\":" + std::to_string(marker) + "}}"));
    ASSERT_TRUE(harness_.pump([&] { return PlayerInfo::instance(true)->getGrowUpLv() == marker; }));
    // The marker's own event is not the frame's.
    ASSERT_FALSE(heard_.empty());
    heard_.pop_back();
  }

  HallHarness harness_;
  engine::EventDispatcher* events_ = nullptr;
  std::vector<engine::EventListenerCustom*> listeners_;
  std::vector<std::string> heard_;
};

TEST_F(HallPushesTest, EachKindOfCommonPushChangesWhatItNamesAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void(PlayerInfo&)> before;
    std::string json;
    std::function<void(PlayerInfo&)> check;
    std::vector<std::string> events;
  };
  const auto money = [](int diamond, int crystal, int gold) {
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
  const Case cases[] = {
      {"red point without a range", nothing, R"({"PushId":1,"PushBody":{"Type":3}})",
       [](PlayerInfo&) { EXPECT_EQ(RedPointInfo::instance(true)->getInfo(3), RedPointInfo::kOpen); }, {}},
      {"red point outside the rank range", [](PlayerInfo& p) { p.setMilitaryRank(1000); },
       R"({"PushId":1,"PushBody":{"Type":4,"MinPhase":5000,"MaxPhase":6000}})",
       [](PlayerInfo&) { EXPECT_NE(RedPointInfo::instance(true)->getInfo(4), RedPointInfo::kOpen); }, {}},
      {"alliance joined", [](PlayerInfo& p) { p.setCbIdJ(9); }, R"({"PushId":6,"PushBody":{"CID":77,"CJ":2}})",
       [](PlayerInfo& p) {
         EXPECT_EQ(p.getCbId(), 77);
         EXPECT_EQ(p.getCbIdJ(), 2);
       },
       {"alliance 77", HallNetWork::kJoinClubEvent}},
      {"alliance left keeps the job", [](PlayerInfo& p) { p.setCbIdJ(3); }, R"({"PushId":6,"PushBody":{"CID":0}})",
       [](PlayerInfo& p) {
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
  PlayerInfo& player = *PlayerInfo::instance(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(player);
    heard_.clear();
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

TEST_F(HallPushesTest, SystemMessagesGoToTheWorldChannelAndExpireByTheirId) {
  ChatWorldListener& world = *ChatWorldListener::instance(true);
  pushAndSettle(commonPush(
      R"({"PushId":2,"PushBody":{"MsgTime":1735600000,"MsgId":"m1","MsgType":2,"MsgData":{"Text":"hi"}}})"));
  // Without its content object, or with an id that is not text: dropped.
  pushAndSettle(commonPush(R"({"PushId":2,"PushBody":{"MsgTime":1,"MsgId":"m2","MsgType":2}})"));
  pushAndSettle(commonPush(R"({"PushId":2,"PushBody":{"MsgTime":1,"MsgId":3,"MsgType":2,"MsgData":{}}})"));
  std::vector<ChatWorldListener::DiffInfo> stored = world.getRoomInfo(0).diffInfos;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].msgId, "m1");
  EXPECT_NE(stored[0].info.message.find("\"worldType\":2"), std::string::npos) << stored[0].info.message;
  EXPECT_NE(stored[0].info.message.find("\"Text\":\"hi\""), std::string::npos);
  pushAndSettle(commonPush(R"({"PushId":4,"PushBody":{"MsgId":"m1"}})"));
  stored = world.getRoomInfo(0).diffInfos;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0].info.message.find("\"Expire\":\"1\""), std::string::npos) << stored[0].info.message;
}

TEST_F(HallPushesTest, TheKickOffClosesBothLinksAndOnlyItsButtonSignsOut) {
  struct Case {
    const char* name;
    std::string frame;
    std::string content;
  };
  const Case cases[] = {
      {"reason 1", LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(1)),
       text("login_disconnect_somewhere")},
      {"unknown reason 5", LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(5)), ""},
      {"a frame too short for its reason", LoopbackGameServer::message(HallNetWork::kKickOffPush, std::string(2, '\1')),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!g_SocketHall.isRunning()) {
      harness_.controller().toHallSocketConnect();
      ASSERT_TRUE(harness_.pump([&] { return harness_.hallServer().connected(); }));
    }
    ASSERT_TRUE(harness_.connectMatchLink());
    heard_.clear();
    harness_.hallServer().push(c.frame);
    ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; }));
    CommonMessageBoxUI* box = harness_.top<CommonMessageBoxUI>();
    ASSERT_NE(box->getContentLabel(), nullptr);
    EXPECT_EQ(box->getContentLabel()->getString(), c.content);
    EXPECT_EQ(heard_, std::vector<std::string>{HallNetWork::kLoginProgressStopEvent});
    EXPECT_FALSE(g_SocketHall.isRunning());
    EXPECT_FALSE(g_SocketMatch.isRunning());
    // The back key leaves the box.
    harness_.java().sendToNative(PopUpViewManager::kBackKeyMessage, "");
    harness_.frame();
    EXPECT_EQ(harness_.top<CommonMessageBoxUI>(), box);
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
  harness_.controller().setKeepConnectMatch(true);
  harness_.hallServer().push(LoopbackGameServer::message(HallNetWork::kKickOffPush, LoopbackGameServer::int32(2)));
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<CommonMessageBoxUI>() != nullptr; }));
  EXPECT_FALSE(g_SocketHall.isRunning());
  EXPECT_TRUE(g_SocketMatch.isRunning()) << "the kept link outlives the kick-off";
  tap(harness_.top<CommonMessageBoxUI>()->getOkButton());
  harness_.frame();
  EXPECT_FALSE(g_SocketMatch.isRunning() && harness_.controller().getKeepConnectMatch())
      << "after the sign-out the link is no longer kept";
}

}  // namespace
