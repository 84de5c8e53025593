// The hall scene against the loopback game, hall and match servers, with the
// upper modules' answers recorded: the steps of entering in order, leaving
// and the destructor, the hall-data and battle-information replies, the
// network change, the replay-log clean-up and the slow-request report, and
// the three match replies and their short forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "HallSceneTestSupport.h"
#include "foundation/CFGPublic.h"
#include "foundation/TimeLog.h"
#include "info/RedPointInfo.h"
#include "network/GVoiceManager.h"
#include "network/TeamVoiceEngine.h"
#include "platform/desktop/DesktopTeamVoice.h"
#include "network/SoundManager.h"
#include "support/LogCapture.h"

namespace {

using namespace apptest;
using testsupport::LoopbackGameServer;

// Follows a hall scene from its making to its destruction. A test scripts the game server's
// replies on game_, enters the hall, and reads the outcome from journal_, where the recorded
// upper-module calls stand in order, from the counted events and from the requests the loopback
// servers received. The small search helpers look through that journal for a whole line or for a
// line's beginning. Battle and match messages come either over the links or straight into the
// scene's handlers. The journal grows through a test, so a check on a later step clears it or
// takes a count beforehand.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Gives the position of the first line that starts with the prefix, or lines.size() if there is
// none. A missing line thus sorts behind every real one, and comparing the result with the size
// tells whether it is there. rfind with position 0 looks at the start of the line only.
size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return i;
  }
  return lines.size();
}

TEST_F(HallSceneTest, EnteringRunsItsStepsInOrder) {
  HallScene* hall = nullptr;
  // What the scene had done when each upper-module call came.
  hallLinks_.probe = [&]() -> std::string {
    // hall stays null until switchScene() has returned, so a call made while the scene is being
    // built would report 0 listeners and no counting.
    const bool counting = hall && hall->isScheduled(&HallScene::countTime);
    return "handlers " + std::to_string(g_SocketMatch.handlerCount(ShellReplies::kGameStart)) + " listeners " +
           std::to_string(hall ? hall->getListenerCount() : 0) + (counting ? " counting" : "") + " requests " +
           std::to_string(engine::HttpClient::getInstance()->getPendingRequestCount()) +
           (g_SocketHall.isRunning() ? " connecting" : "");
  };
  hall = dynamic_cast<HallScene*>(controller().switchScene(GameController::SceneType_Hall, 0));
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(controller().getCurrentHall(), hall);
  // switchScene() only hands over the new scene; it becomes the running one in this frame. The 8
  // listeners in the journal lines below show that those calls came after hall was assigned.
  frame();
  ASSERT_EQ(director().getRunningScene(), hall);
  // The probe refers to a local variable of this test, so it must not stay installed beyond it.
  hallLinks_.probe = nullptr;

  ASSERT_GE(journal_.size(), 3u);
  // The order matters: the game-start handler, the listeners and the clock are in place while no
  // request is out yet. By the time of the resource loading one request is pending and the hall
  // link is connecting, so no reply can find the scene half set up.
  EXPECT_EQ(journal_[0], "battleEnd 4 | handlers 1 listeners 8 counting requests 0");
  EXPECT_EQ(journal_[1], "view 4");
  EXPECT_EQ(journal_[2], "asyncLoadRes hall | handlers 1 listeners 8 counting requests 1 connecting");
  EXPECT_TRUE(g_SocketMatch.isCheckingTimeout());
  EXPECT_TRUE(answered(HallScene::kHallDataRequest));
  EXPECT_EQ(game_.callsOf(HallScene::kHallDataRequest)[0].param, "{}");
  ASSERT_TRUE(pump([&] { return hallConnectedEvents_ > 0 || hallRequests(10101) > 0; }));

  // The hall music 0.5 s after entering: the old music stops first.
  runFor(0.46);
  // At 0.46 s the 0.5 s delay is still running; the next 0.06 s makes 0.52 s and passes it.
  EXPECT_TRUE(audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayMusic).empty());
  runFor(0.06);
  const auto plays = audio_.recordsOf(engine::RecordingAudioEngine::Call::PlayMusic);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_NE(plays[0].path.find("hallBackgroundMusic"), std::string::npos) << plays[0].path;
  // The play call is the last record, so any stopping of old music came before it and cannot
  // silence the new one.
  EXPECT_TRUE(audio_.records().back().call == engine::RecordingAudioEngine::Call::PlayMusic);

  // The server clock runs on between replies, one second a tick.
  SettingInfo::instance(true)->setServerTime(1000.0);
  // Two seconds are two ticks, which take the clock from 1000 to 1002 without a reply from the
  // server.
  runFor(2.0);
  EXPECT_DOUBLE_EQ(SettingInfo::instance(true)->getServerTime(), 1002.0);
  EXPECT_TRUE(SettingInfo::instance(true)->getEffectsOpen());
}

TEST_F(HallSceneTest, AWeakDeviceLoadsNothingAheadAndSwitchesEffectsOff) {
  // A higher score means a weaker device here: one above the threshold is the smallest score that
  // counts as weak.
  engine::SettingsStore::getInstance().setIntegerForKey(ClientInfo::kMeasurePointKey, ClientInfo::kLowEndScoreAbove + 1);
  enterHall();
  EXPECT_FALSE(contains(journal_, "asyncLoadRes hall"));
  EXPECT_FALSE(SettingInfo::instance(true)->getEffectsOpen());
}

TEST_F(HallSceneTest, LeavingClosesTheMatchLinkEvenWhenHeldAndForgetsTheHall) {
  desktop::DesktopTeamVoice voice;
  // The engine is given a pointer to a local object, so the users of the voice chat have to be
  // gone before this test returns; the last two lines see to that.
  TeamVoiceEngine::install(&voice);
  HallScene* hall = enteredHall();
  EXPECT_TRUE(voice.isInitialised()) << "the hall sets up the voice chat";
  matchConnected();
  // Asks for the match link to be kept, which leaving the hall has to override.
  controller().setKeepConnectMatch(true);
  journal_.clear();
  // Started directly, so there is music for leaving to stop without waiting out the 0.5 s delay.
  SoundManager::instance(true)->playSystemSound("hallBackgroundMusic", kSoundTypeHallMusic, 0, false);

  controller().switchScene(GameController::SceneType_Loading, 0);
  frame();
  EXPECT_NE(director().getRunningScene(), hall);
  EXPECT_EQ(controller().getCurrentHall(), nullptr);
  EXPECT_FALSE(controller().getKeepConnectMatch());
  EXPECT_FALSE(controller().getMatchConnecting());
  EXPECT_FALSE(g_SocketMatch.isRunning());
  EXPECT_FALSE(g_SocketMatch.isCheckingTimeout());
  EXPECT_EQ(g_SocketMatch.getHost(), "");
  // With its handlers removed, a late match reply cannot reach a scene that no longer exists.
  EXPECT_EQ(g_SocketMatch.handlerCount(ShellReplies::kSelectList), 0u);
  EXPECT_EQ(g_SocketMatch.handlerCount(ShellReplies::kRoomUpdate), 0u);
  EXPECT_TRUE(g_SocketHall.isRunning()) << "the hall socket stays";
  // Compares the whole journal, so an additional call on leaving would fail as well as a missing
  // one.
  EXPECT_EQ(journal_, (std::vector<std::string>{"clearChatClub 1", "releaseRes hall"}));
  EXPECT_EQ(audio_.records().back().call, engine::RecordingAudioEngine::Call::StopMusic);
  const auto quits = voice.callsOf("quitRoom");
  ASSERT_EQ(quits.size(), 1u);
  EXPECT_EQ(quits[0].arguments.at(0), "r1");

  // Once it has left, a new hall can be made.
  EXPECT_NE(enterHall(), nullptr);
  // Ends the second hall and then the voice manager while the local voice engine still exists.
  director().reset();
  Singleton<GVoiceManager>::singletonClearFunc();
}

TEST_F(HallSceneTest, OnlyOneHallIsHeldAndNoneIsMadeOverARunningOne) {
  HallScene* hall = enterHall();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(controller().switchScene(GameController::SceneType_Hall, 0), nullptr) << "a hall is held";
  // Makes the controller forget the hall although the scene goes on running, so the next refusal
  // can come only from the running scene and not from the held one.
  controller().clearHallScene(hall);
  EXPECT_EQ(controller().switchScene(GameController::SceneType_Hall, GameController::SceneType_Battle), nullptr)
      << "a hall runs";
  frame();
  EXPECT_EQ(director().getRunningScene(), hall);
}

TEST_F(HallSceneTest, TheDestructorResetsTheRewardLimitsOnceTheirTimeHasPassed) {
  struct Case {
    const char* name;
    const char* row;  // the "BattleReward" value; null for no row
    double serverTime;
    int32_t coins;
    int32_t exp;
  };
  // A reset takes the limits from the row and falls back to 2500 and 1000 where the row or its
  // members are missing. The server time must be greater than the limit time of 1500: at exactly
  // 1500 the old 7 and 8 stay.
  const Case cases[] = {
      {"row", R"({"MaxCCoin":3000,"MaxExp":1200})", 2000.0, 3000, 1200},
      {"no row", nullptr, 2000.0, 2500, 1000},
      {"row without members", "{}", 2000.0, 2500, 1000},
      {"limit time not passed", R"({"MaxCCoin":3000,"MaxExp":1200})", 1500.0, 7, 8},
  };
  // Loaded before the copy is taken, so that the copy holds the full table to go back to.
  CFGPublic::load(false);
  const std::vector<CFGPublic> saved = CFGPublic::array;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the loaded table, so the row put in by the case before is gone.
    CFGPublic::array = saved;
    if (c.row) {
      CFGPublic row;
      row.name = "BattleReward";
      row.value = c.row;
      CFGPublic::array.insert(CFGPublic::array.begin(), row);
    }
    PlayerInfo* player = PlayerInfo::instance(true);
    player->setAwardCoinLimit(7);
    player->setAwardExpLimit(8);
    player->setAwardCoinLimitTime(1500);
    SettingInfo::instance(true)->setServerTime(c.serverTime);
    HallScene::create();  // never entered: the frame's pool destroys it
    // A step of zero seconds empties the frame's pool without moving any timer on.
    director().step(0.0f);
    EXPECT_EQ(player->getAwardCoinLimit(), c.coins);
    EXPECT_EQ(player->getAwardExpLimit(), c.exp);
  }
  // The table is static and would carry the last case's row into other tests.
  CFGPublic::array = saved;
}

TEST_F(HallSceneTest, TheHallDataFillsThePlayerRenewsTheLinksAndAsksForTheBattle) {
  listen(HallScene::kBattleBoxAwardEvent);
  listen(Model::kPlayerInfoEvent);
  PlayerInfo* player = PlayerInfo::instance(true);
  // The stored token has to differ from the "gpk-new" of the reply, since only a changed token
  // leads to the message server login awaited further down.
  player->setMsgServerToken("gpk-old");
  player->setMilitaryRank(3);
  game_.answer("10002", std::string(R"({"TODO":{"5":1},"PP":6,"LV":12,"LVEXP":340,"PVE":1010,)") +
                            R"("Socket":{"host":"127.0.0.1:77","port":)" + std::to_string(hall_.port()) +
                            R"(},"SPK":"key-9","GPK":"gpk-new","Time":1767225700,)"
                            R"("BBOX":{"MCL":9,"UCL":2,"NCL":5},"BRN":2000,"BRNT":1767300000,"BRE":800,)"
                            R"("DRW":{"ID":41,"TM":90},)"
                            R"("MI":[{"MC":"10010","ST":"1"},{"MC":"20001","ST":"0"},{"MC":"20001","ST":"1"}]})");
  enterHall();
  // The battle request follows the handling of the hall data, so once it is answered all the
  // fields below have been stored.
  ASSERT_TRUE(answered(HallScene::kBattleInfoRequest));
  EXPECT_EQ(player->getMilitaryRank(), 6);
  EXPECT_EQ(player->getGrowUpLv(), 12);
  EXPECT_EQ(player->getExp(), 340);
  EXPECT_EQ(player->getClearanceCampaign(), 1010);
  EXPECT_EQ(player->getSocketHost(), "127.0.0.1");
  EXPECT_EQ(player->getSPK(), "key-9");
  EXPECT_EQ(player->getMsgServerToken(), "gpk-new");
  EXPECT_DOUBLE_EQ(SettingInfo::instance(true)->getServerTime(), 1767225700.0);
  EXPECT_EQ(player->getBattleBoxLimit(), 9);
  EXPECT_EQ(player->getBattleBoxOpenSum(), 2);
  EXPECT_EQ(player->getBattleBoxCanOpenSum(), 5);
  EXPECT_EQ(player->getAwardCoinLimit(), 2000);
  EXPECT_EQ(player->getAwardCoinLimitTime(), 1767300000);
  EXPECT_EQ(player->getAwardExpLimit(), 800);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(RedPointInfo::kMailPoint), RedPointInfo::kOpen);
  EXPECT_EQ(count(HallScene::kBattleBoxAwardEvent), 1u);
  EXPECT_EQ(count(Model::kPlayerInfoEvent), 1u);
  const size_t novice = indexOf(journal_, "novice 0");
  ASSERT_LT(novice, journal_.size());
  // Also proves that the design line exists, because a missing line would give the journal's size,
  // which is not below novice.
  EXPECT_LT(indexOf(journal_, "design 41 90"), novice);
  EXPECT_EQ(std::vector<std::string>(journal_.begin() + static_cast<long>(novice) + 1, journal_.begin() + static_cast<long>(novice) + 3),
            (std::vector<std::string>{"addHallGuide 10010", "addHallGuide 20001"}));
  // The new token logs in to the message server.
  ASSERT_TRUE(answered("101"));

  // The new hall key: the link closes and logs in with it 0.1 s later.
  const size_t logins = hallRequests(10101);
  // Slightly over the 0.1 s delay. The logins were counted before it, since the first login with
  // the old key may or may not have arrived by then.
  runFor(0.12);
  ASSERT_TRUE(pump([&] { return hallRequests(10101) > logins; }));
  // The newest login is the one that matters; an earlier one may have used the former key.
  EXPECT_EQ(hall_.requestsWithId(10101).back(), LoopbackGameServer::message(10101, std::string("key-9") + '\0'));
}

TEST_F(HallSceneTest, AHallDataReplyWithoutDataStillAsksForTheBattle) {
  // answerBody() sends the text as the entire reply, so there is no "data" member at all, unlike
  // an empty one.
  game_.answerBody("10002", R"({"status":{"flag":0}})");
  listen(Model::kPlayerInfoEvent);
  enteredHall();
  EXPECT_EQ(game_.callsOf(HallScene::kBattleInfoRequest).size(), 1u);
  // No event, because nothing about the player was changed; the battle request above must go out
  // all the same, or the entering would stop there.
  EXPECT_EQ(count(Model::kPlayerInfoEvent), 0u);
}

TEST_F(HallSceneTest, ABattleInformationReplyWithoutDataStartsTheFirstGuideOrTheCallbackOnce) {
  // An empty array counts as having no battle information, just like missing data.
  game_.answer("10004", "[]");
  hallLinks_.firstGuide = true;
  enteredHall();
  ASSERT_TRUE(answered("10305"));
  // The flag is used up by the first guide, which is why the two later replies send no second
  // "10305".
  EXPECT_FALSE(hallLinks_.firstGuide);
  EXPECT_EQ(game_.callsOf("10305")[0].param, "");

  int callbacks = 0;
  HallScene* hall = controller().getCurrentHall();
  hall->setBackToHallCallBack([&callbacks] { ++callbacks; });
  hall->toGetBatttleInfo();
  // Waits for the second reply before asking again, so the callback gets two separate chances to
  // run and the count of 1 shows that the first run used it up.
  ASSERT_TRUE(answered("10004", 2));
  hall->toGetBatttleInfo();
  ASSERT_TRUE(answered("10004", 3));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(game_.callsOf("10305").size(), 1u);
}

TEST_F(HallSceneTest, TheBattleInformationRejoinsWatchesOrReconnects) {
  struct Case {
    const char* name;
    const char* data;
    const char* made;          // the journal line of the scene made; "" for none
    const char* request;       // the one further request; "" for none
    const char* requestParam;
  };
  // The room type picks the way back: 4 makes a battle and 31 a training camp, both from the host,
  // port and map given, with " fog" added to the line when fog is 1. Type 11 makes no scene but
  // asks with "11704", where roomId 77 becomes RID, battleTime 120 becomes CT and serverId 4
  // becomes SID.
  const Case cases[] = {
      {"battle", R"({"Battle":{"host":"b1","port":9001,"map":3,"fog":1,"roomType":4}})", "battle b1:9001 map 3 fog", "",
       ""},
      {"training camp", R"({"Battle":{"host":"b2","port":9002,"map":5,"fog":0,"roomType":31}})", "camp b2:9002 map 5",
       "", ""},
      {"competition", R"({"Battle":{"host":"b3","port":1,"map":1,"roomType":11,"serverId":4,"roomId":77,"battleTime":120}})",
       "", "11704", R"({"RID":77,"CT":120,"SID":4})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    game_.answer("10004", c.data);
    HallScene* hall = enteredHall();
    if (*c.request) {
      ASSERT_TRUE(answered(c.request));
      EXPECT_EQ(game_.callsOf(c.request).back().param, c.requestParam);
    }
    const bool made = std::any_of(journal_.begin(), journal_.end(),
                                  [](const std::string& line) { return line.rfind("battle ", 0) == 0 || line.rfind("camp ", 0) == 0; });
    EXPECT_EQ(made, *c.made != 0);
    if (*c.made) {
      EXPECT_TRUE(contains(journal_, c.made));
    }
    // Only a scene that was made marks the hall as having entered a battle; the competition's
    // request leaves the mark unset.
    EXPECT_EQ(hall->getBattleEntered(), *c.made != 0);
    // A later battle reply of the same hall starts nothing.
    journal_.clear();
    hall->onGetBatttleInfo(R"({"data":{"Battle":{"host":"b9","port":1,"map":1,"roomType":4}}})");
    // The mark decides: after the battle and the camp the reply for "b9" is ignored, while the
    // competition's hall, still unmarked, makes that battle.
    EXPECT_EQ(contains(journal_, "battle b9:1 map 1"), *c.made == 0);
    // Leaves the hall, because the controller makes no new one for the next case while this one is
    // held.
    controller().switchScene(GameController::SceneType_Loading, 0);
    frame();
  }
}

TEST_F(HallSceneTest, AWatchedBattleAsksOnceAndCancelSendsOnlyTheStop) {
  const char* watched = R"({"Battle":{"host":"b1","port":9001,"map":3,"fog":0,"roomType":4,"audience":true}})";
  game_.answer("10004", watched);
  HallScene* hall = enteredHall();
  // The "audience" member turns the rejoining into a question, so a box appears and no scene is
  // made yet.
  ASSERT_EQ(boxes().size(), 1u);
  CommonMessageBoxUI* box = boxes()[0];
  EXPECT_EQ(box->getContentLabel()->getString(), text("ContinueWatchTip"));
  EXPECT_EQ(box->getOkButton()->getTitleForState(1), text("HallBattleRoomsUI_watchingBtn"));
  EXPECT_EQ(box->getCancelButton()->getTitleForState(1), text("common_cancelBtn"));
  // Counts the requests of every code, so the check after the press shows that "10308" was the
  // only one sent.
  const size_t calls = game_.calls().size();
  press(box, box->getCancelButton());
  ASSERT_TRUE(answered("10308"));
  EXPECT_EQ(game_.calls().size(), calls + 1);
  EXPECT_EQ(game_.callsOf("10308")[0].param, "");
  EXPECT_FALSE(hall->getBattleEntered());
  EXPECT_EQ(indexOf(journal_, "battle "), journal_.size());
  EXPECT_TRUE(boxes().empty());

  // Watching: the scene is made, and a later watch reply asks nothing more.
  hall->onGetBatttleInfo(std::string(R"({"data":)") + watched + "}");
  // The handler takes the whole reply, so the text was wrapped in "data" by hand, which
  // game_.answer() does by itself for a scripted reply.
  ASSERT_EQ(boxes().size(), 1u);
  press(boxes()[0], boxes()[0]->getOkButton());
  EXPECT_TRUE(hall->getBattleEntered());
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "battle b1:9001 map 3"), 1);
  hall->onGetBatttleInfo(std::string(R"({"data":)") + watched + "}");
  // The hall is marked as entered by now, so the same reply brings up no second box.
  EXPECT_TRUE(boxes().empty());
}

TEST_F(HallSceneTest, AMatchToRejoinReconnectsTheMatchLink) {
  game_.answer("10004", std::string(R"({"Match":{"host":"127.0.0.1","port":)") + std::to_string(match_.port()) +
                            R"(,"id":12,"key":"mk-1"}})");
  enteredHall();
  // Both requests have to arrive on the match link; either one alone would not show that the
  // reconnect ran through.
  ASSERT_TRUE(pump([&] { return !match_.requestsWithId(30301).empty() && !match_.requestsWithId(30501).empty(); }));
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchServerId(), 12);
  EXPECT_EQ(PlayerInfo::instance(true)->getMatchToken(), "mk-1");
  EXPECT_TRUE(controller().getMatchConnecting());
}

TEST_F(HallSceneTest, ANetworkChangeDropsTheAllianceChatAndReconnectsTheHall) {
  listen(HallScene::kJoinClubEvent);
  listen(HallScene::kMatchDisconnectEvent);
  countHallConnected();
  enteredHall();
  ASSERT_TRUE(pump([&] { return hallConnectedEvents_ == 1; }));
  // Gives the alliance link a host without connecting it, so that the clearing of the host can be
  // seen.
  g_SocketClub.setServer("127.0.0.1", 9);
  const int connections = hall_.connectionsAccepted();
  // Stops the hall link first, so that the network change has a lost connection to restore and the
  // server counts exactly one more.
  g_SocketHall.stop();
  director().getEventDispatcher()->dispatchCustomEvent(ClientInfo::kNetworkChangeEvent);
  // The event is dispatched synchronously, so these results can be checked without pumping; only
  // the new connection takes time.
  EXPECT_EQ(g_SocketClub.getHost(), "");
  EXPECT_FALSE(g_SocketClub.isRunning());
  EXPECT_EQ(count(HallScene::kJoinClubEvent), 1u);
  EXPECT_EQ(count(HallScene::kMatchDisconnectEvent), 1u);
  ASSERT_TRUE(pump([&] { return hall_.connectionsAccepted() == connections + 1; }));
}

TEST_F(HallSceneTest, OldReplayLogsGoWhenTheHallIsEntered) {
  struct Case {
    const char* name;
    int64_t age;   // seconds before now in the third piece; < 0: the name has two pieces
    bool kept;
  };
  // The limit is three days, 3 * 86400 = 259200 seconds: a log of exactly that age stays and one
  // second more removes it. A name without a third piece has no age to judge and stays too.
  const Case cases[] = {
      {"three days old", 259200, true},
      {"a second older", 259201, false},
      {"two pieces", -1, true},
      {"fresh", 10, true},
  };
  const std::string folder = files().getWritablePath() + "debug/";
  files().createDirectory(folder);
  const int64_t now = TimeUtils::time();
  std::vector<std::string> names;
  for (const Case& c : cases) {
    // The pieces are split at the underscores. "replaylog_0_<time>_0_1" has its time in the third
    // place, while "replaylog_two pieces" has two pieces only.
    const std::string name = c.age < 0 ? std::string("replaylog_") + c.name
                                       : "replaylog_0_" + std::to_string(now - c.age) + "_0_1";
    files().writeStringToFile("log", folder + name);
    names.push_back(name);
  }
  // Its third piece, 1, would make it very old, but the clean-up goes by the "replaylog" beginning
  // and must leave other files alone.
  files().writeStringToFile("other", folder + "notes_0_1");
  // The clean-up depends on this switch, so it has to be on before the hall is entered; it is
  // static and is turned off again right after.
  TimeLog::logOpen = true;
  TimeLog::tempLogVector = {"a"};
  TimeLog::tempLogVectorSys = {"b"};
  enterHall();
  TimeLog::logOpen = false;
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(files().isFileExist(folder + names[i]), cases[i].kept) << cases[i].name;
  }
  EXPECT_TRUE(files().isFileExist(folder + "notes_0_1"));
  // Entering also empties both of the log's buffers, which were filled above to make that visible.
  EXPECT_TRUE(TimeLog::tempLogVector.empty());
  EXPECT_TRUE(TimeLog::tempLogVectorSys.empty());
}

TEST_F(HallSceneTest, WithTheReplayLogOffNothingIsCleanedUp) {
  const std::string folder = files().getWritablePath() + "debug/";
  files().createDirectory(folder);
  // The time piece is 1, by far older than three days, so only the switch being off can save this
  // file.
  files().writeStringToFile("log", folder + "replaylog_0_1_0_1");
  TimeLog::logOpen = false;
  enterHall();
  EXPECT_TRUE(files().isFileExist(folder + "replaylog_0_1_0_1"));
}

TEST_F(HallSceneTest, ASlowRequestIsReportedWithTheWholePlayerId) {
  enteredHall();
  _TimeOutInfo slow;
  slow.msgId = 30010;
  // The times are in milliseconds and the report gives whole seconds: 1767225600123 becomes
  // 1767225600. The duration in the text stays in milliseconds, 6000 here.
  slow.startTime = 1767225600123LL;
  slow.endTime = 1767225606123LL;
  director().getEventDispatcher()->dispatchCustomEvent(NetManager::kTimeoutEvent, &slow);
  // One at a time: two requests in flight may reach the server in either order.
  ASSERT_TRUE(answered(HallScene::kSlowRequestReport, 1));
  // An error text of its own replaces the one built from the message id and the duration.
  slow.errorText = "read failed";
  director().getEventDispatcher()->dispatchCustomEvent(NetManager::kTimeoutEvent, &slow);
  ASSERT_TRUE(answered(HallScene::kSlowRequestReport, 2));
  const auto reports = game_.callsOf(HallScene::kSlowRequestReport);
  // The player id 7000000001 does not fit into 32 bits, so a narrower type on the way would change
  // the number in the report.
  EXPECT_EQ(reports[0].param, R"j({"StartTime":1767225600,"EndTime":1767225606,)j"
                              R"j("ErrorContent":"Protocol:(30010) use time(6000)","PlayerId":7000000001})j");
  EXPECT_EQ(reports[1].param, R"j({"StartTime":1767225600,"EndTime":1767225606,)j"
                              R"j("ErrorContent":"read failed","PlayerId":7000000001})j");
}

// --- Match replies ---

std::string seat(int64_t id, int16_t team) { return LoopbackGameServer::roomPlayer(id, "p" + std::to_string(id), team); }

TEST_F(HallSceneTest, ARoomUpdateReadsItsWholeSeatsAndFillsTheScreenOfItsClass) {
  enteredHall();
  matchConnected();
  listen(HallScene::kRankMatchingInfoEvent);
  struct Case {
    const char* name;
    int16_t roomClass;
    int16_t state;
    size_t extra;  // bytes after the two seats
    const char* line;
    bool rankEvent;
  };
  // Class 201 fills the room screen in the state given. Class 301 goes to lobby 47, and 410 and
  // 420 to lobby 85, where state 4 gives 0, state 12 gives 1 and another state gives -1. Only
  // state 12 there raises the rank event, and class 101 fills no screen.
  const Case cases[] = {
      {"custom room", 201, 1, 0, "room 201", false},
      {"custom room, a part seat more", 201, 1, 100, "room 201", false},
      {"team match filled", 301, 4, 0, "lobby 47 0", false},
      {"team match matching", 301, 12, 0, "lobby 47 1", true},
      {"team match other state", 301, 2, 0, "lobby 47 -1", false},
      {"competition", 410, 4, 0, "lobby 85 0", false},
      {"competition 420", 420, 12, 0, "lobby 85 1", true},
      {"other class", 101, 4, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    events_.clear();
    // Emptied for each case, so that the entry at index 0 is the update of the present one.
    hallLinks_.rooms.clear();
    std::string message = LoopbackGameServer::roomUpdate(5, c.roomClass, c.state, 9000000001LL, 33, true, "room-a",
                                                         7, {seat(9000000001LL, 1), seat(9000000002LL, 2)});
    message += std::string(c.extra, '\x7f');
    // 65 bytes come before the seats and each seat takes 131, so two seats make 327 bytes. The 100
    // extra bytes are less than a seat and must not be read as a third one.
    ASSERT_EQ(message.size(), 65 + 2 * 131 + c.extra);
    match_.push(message);
    match_.push(LoopbackGameServer::message(40501));
    // An update that fills no screen leaves nothing in the journal to wait for, so that case waits
    // on the match heartbeat instead, and settle() follows before the journal has to be empty.
    ASSERT_TRUE(pump([&] { return !journal_.empty() || (*c.line == 0 && controller().getLastMatchHeartbeat() > 0); }));
    settle();
    if (*c.line == 0) {
      EXPECT_TRUE(journal_.empty());
      continue;
    }
    ASSERT_EQ(journal_, (std::vector<std::string>{c.line}));
    const ShellReplies::RoomUpdate& room = hallLinks_.rooms.at(0);
    EXPECT_EQ(room.value, 5);
    EXPECT_EQ(room.ownerId, 9000000001LL);
    EXPECT_EQ(room.value2, 33);
    EXPECT_TRUE(room.flag);
    EXPECT_EQ(room.roomName, "room-a");
    EXPECT_EQ(room.number, 7);
    ASSERT_EQ(room.players.size(), 2u);
    EXPECT_EQ(room.players[1].playerId, 9000000002LL);
    EXPECT_EQ(room.players[1].name, "p9000000002");
    EXPECT_EQ(room.players[1].team, 2);
    EXPECT_EQ(count(HallScene::kRankMatchingInfoEvent), c.rankEvent ? 1u : 0u);
  }
}

TEST_F(HallSceneTest, TheSelectionListOpensTheChoiceOrTheWatchAndFillsEveryLoadingRow) {
  HallScene* hall = enteredHall();
  listen(HallScene::kCloseFilterDropListEvent);
  const int64_t self = PlayerInfo::instance(true)->getPlayerId();
  // Four slots: 101 and the player on team 1, 102 on team 2, and one with id 0, which counts as
  // unused whatever else it holds.
  const std::vector<std::string> players = {
      LoopbackGameServer::selectPlayer(101, "a", 9, 201, 11, 1),
      LoopbackGameServer::selectPlayer(0, "empty", 1, 1, 1, 1),
      LoopbackGameServer::selectPlayer(102, "b", -3, 202, 12, 2),
      LoopbackGameServer::selectPlayer(self, "me", 2, 203, 13, 1),
  };
  const std::string playing = LoopbackGameServer::selectList(30, players, {7, 0, 8}, {11001, 11002});
  // The handler takes a plain pointer and a length, hence the cast; the string stays alive for the
  // length of the call.
  hall->recvMatchSelectList(const_cast<char*>(playing.data()), static_cast<unsigned>(playing.size()));
  EXPECT_EQ(journal_.back(), "selection 30");
  ASSERT_EQ(hallLinks_.selected.size(), 2u) << "the teammates only";
  EXPECT_EQ(hallLinks_.selected[0].playerId, 101);
  EXPECT_EQ(hallLinks_.selected[1].playerId, self);
  ASSERT_EQ(hallLinks_.selectedSkills.size(), 2u);
  // The list sent is 7, 0, 8; the 0 is an empty place and is skipped, so 8 moves up to index 1.
  EXPECT_EQ(hallLinks_.selectedSkills[1].skillId, 8);
  ASSERT_EQ(hallLinks_.selectedUnits.size(), 2u);
  EXPECT_EQ(hallLinks_.selectedUnits[1].unitType, 11002);
  EXPECT_EQ(count(HallScene::kCloseFilterDropListEvent), 1u);
  ASSERT_EQ(journalLinks_.rows.size(), 1u);
  const auto& rows = journalLinks_.rows[0];
  // There are always ten rows, five for each team: team one from row 0 and the other from row 5.
  // Places without a player are filled with -1.
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0].playerId, 101);
  EXPECT_EQ(rows[0].color, 1) << "9 modulo 8";
  EXPECT_EQ(rows[0].photo, 11);
  EXPECT_EQ(rows[0].skillId, 201);
  EXPECT_TRUE(rows[0].teamOne);
  EXPECT_EQ(rows[1].playerId, self);
  EXPECT_EQ(rows[1].nickname, "me");
  EXPECT_EQ(rows[5].playerId, 102);
  EXPECT_EQ(rows[5].color, -3) << "the remainder keeps the sign";
  EXPECT_FALSE(rows[5].teamOne);
  EXPECT_EQ(rows[2].playerId, -1);
  EXPECT_EQ(rows[2].photo, -1);
  for (const auto& row : rows) {
    EXPECT_GE(row.percent, 0);
    // The starting percentage has no fixed value to compare with, so only its range from 0 to 39
    // is checked.
    EXPECT_LT(row.percent, 40);
    EXPECT_EQ(row.state, 1);
  }

  // Without the player: the watch with every used slot; exactly 762 bytes hold no units.
  const std::string watching = LoopbackGameServer::selectList(31, {players[0], players[1], players[2]}, {}, {});
  ASSERT_EQ(watching.size(), 762u);
  hall->recvMatchSelectList(const_cast<char*>(watching.data()), static_cast<unsigned>(watching.size()));
  EXPECT_EQ(journal_.back(), "watch 31");
  // A watcher belongs to neither team, so both 101 and 102 are listed and only the slot with id 0
  // is left out.
  ASSERT_EQ(hallLinks_.selected.size(), 2u);
  EXPECT_EQ(hallLinks_.selected[1].playerId, 102);
  EXPECT_EQ(journalLinks_.rows.size(), 2u);
}

TEST_F(HallSceneTest, OneHallStartsOneBattleAndARefusedStartOffersTheWayBack) {
  HallScene* hall = enteredHall();
  matchConnected();
  pushMatch(LoopbackGameServer::gameStart(1, "battle-1", 9100, 4, true),
            [&] { return indexOf(journal_, "battle ") < journal_.size(); });
  // The second start should leave no trace to wait for, so the condition is true at once and
  // settle() gives the message its time.
  pushMatch(LoopbackGameServer::gameStart(1, "battle-2", 9200, 4, true), [&] { return true; });
  settle();
  EXPECT_EQ(std::count_if(journal_.begin(), journal_.end(), [](const std::string& line) { return line.rfind("battle ", 0) == 0; }),
            1);
  EXPECT_TRUE(contains(journal_, "battle battle-1:9100 map 4 fog"));
  EXPECT_TRUE(hall->getBattleEntered());

  // A refused start closes the match link and shows the box back to the hall.
  pushMatch(LoopbackGameServer::gameStart(3, "", 0, 0, false), [&] { return !boxes().empty(); });
  // The first value of the start message is its result: 1 starts the battle, while 3 is refused
  // and appears as the number in the box's text. The refusal is handled even though this hall has
  // already entered a battle.
  EXPECT_FALSE(controller().getMatchConnecting());
  CommonMessageBoxUI* box = boxes().back();
  EXPECT_EQ(box->getContentLabel()->getString(), "创建战斗失败, 错误提示: 3");
  EXPECT_EQ(box->getOkButton()->getTitleForState(1), "返回大厅");
  EXPECT_FALSE(box->getCancelButton()->isVisible());
  // Set beforehand, so that the button's clearing of the flag can be seen.
  PlayerInfo::instance(true)->setReconnectFlag(PlayerInfo::ReconnectFlagMatch);
  press(box, box->getOkButton());
  EXPECT_EQ(PlayerInfo::instance(true)->getReconnectFlag(), 0);
}

TEST_F(HallSceneTest, ARejoinedBattleKeepsALaterStartOut) {
  game_.answer("10004", R"({"Battle":{"host":"b1","port":9001,"map":3,"fog":0,"roomType":4}})");
  HallScene* hall = enteredHall();
  ASSERT_TRUE(hall->getBattleEntered());
  const std::string start = LoopbackGameServer::gameStart(1, "battle-1", 9100, 4, true);
  // Called directly, as this test connects no match link; the battle rejoined while entering has
  // already marked the hall.
  hall->recvGameStart(const_cast<char*>(start.data()), static_cast<unsigned>(start.size()));
  EXPECT_FALSE(contains(journal_, "battle battle-1:9100 map 4 fog"));
}

TEST_F(HallSceneTest, ShortMatchRepliesAreRefusedWithALogLine) {
  HallScene* hall = enteredHall();
  struct Case {
    const char* name;
    // The three handlers share one signature, so a pointer to member lets a single loop run them
    // all.
    void (HallScene::*handler)(void*, unsigned);
    std::string whole;
    // The smallest size that is accepted. The test cuts the message to one byte less, for example
    // 168 bytes for the game start.
    size_t refusedBelow;
  };
  const Case cases[] = {
      {"room update", &HallScene::recvLoginInRoom,
       LoopbackGameServer::roomUpdate(1, 201, 1, 1, 1, false, "r", 1, {}), 57},
      {"selection list", &HallScene::recvMatchSelectList, LoopbackGameServer::selectList(1, {}, {}, {}), 762},
      {"game start", &HallScene::recvGameStart, LoopbackGameServer::gameStart(1, "h", 1, 1, false), 169},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    // Made anew for each case, so the log line found must come from this handler.
    testsupport::LogCapture log;
    // An exact-size heap copy, so the sanitizer sees any read past the end.
    std::vector<char> shorter(c.whole.begin(), c.whole.begin() + static_cast<long>(c.refusedBelow - 1));
    (hall->*c.handler)(shorter.data(), static_cast<unsigned>(shorter.size()));
    (hall->*c.handler)(nullptr, 0);
    // Covers both calls, the one with the message cut short and the one with a null pointer and no
    // bytes; neither may reach the upper modules.
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(log.contains("bytes;"));
  }
  // 40309 of its fixed fields alone, short of any seat, is read without seats.
  const std::string fixed = LoopbackGameServer::roomUpdate(1, 201, 1, 1, 1, false, "r", 1, {}).substr(0, 57);
  // The copy holds exactly 57 bytes, 8 fewer than the 65 that precede the seats in a full message,
  // so the count of seats must come out as none and not as a negative number.
  std::vector<char> copy(fixed.begin(), fixed.end());
  hall->recvLoginInRoom(copy.data(), static_cast<unsigned>(copy.size()));
  // The single entry also shows that the refused room update in the loop above passed nothing on.
  ASSERT_EQ(hallLinks_.rooms.size(), 1u);
  EXPECT_TRUE(hallLinks_.rooms[0].players.empty());
}

}  // namespace
