// The result screen of a battle as a player sees it: the rows of both sides,
// the timeline chain on the stepped clock, the rewards, the right-hand buttons
// and their row buttons, reporting a player over the loopback game server,
// and the replay that downloads its recording from a loopback server.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Common/component/BaseButton.h"
#include "Common/component/CheckBox.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/CurrencyLabel.h"
#include "Common/component/UIAnimationNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"
#include "network/KHttpRequest.h"
#include "support/HttpTestServer.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleResult/BattleResultCell.h"
#include "ui/Panels/battleResult/BattleResultUI.h"
#include "ui/Panels/battleResult/ReportPlayerUI.h"

namespace {

using testsupport::ScreenHarness;

constexpr int64_t kSelf = 101;
// 8589934593 is 2^33 + 1, so an id cut to 32 bits anywhere between the reply, the row and the
// request would come out as 1 and fail the comparisons.
constexpr int64_t kWide = 8589934593LL;  // above 2^32

// A stored result: the signed-in player (team 1) and a team-mate against two others.
std::string stored(const std::string& extra, int robotKind = 0) {
  // extra goes in as raw JSON members right before the list, so a non-empty one must end with a
  // comma. robotKind becomes the RB of the three other players, while the signed-in player keeps
  // 0.
  std::ostringstream text;
  text << R"({"status":{"flag":0},"data":{"R":1,"RID":55,"RCT":1700,"T":1,"L":754,)" << extra
       << R"("List":[{"PID":"101","SID":3,"E":"me","T":1,"C":1,"F":500,"M":1,"RB":0},)"
       << R"({"PID":"102","SID":3,"E":"mate","T":1,"C":2,"F":300,"RB":)" << robotKind << R"(},)"
       << R"({"PID":")" << kWide << R"(","SID":4,"E":"far","T":2,"C":3,"F":400,"RB":)" << robotKind << R"(},)"
       << R"({"PID":"202","SID":4,"E":"near","T":2,"C":4,"F":100,"RB":)" << robotKind << R"(}]}})";
  return text.str();
}

// Writes the value's bytes in the machine's own order. memcpy is used because report fields sit at
// offsets such as 22, which are not aligned for a 32-bit value; the caller must have sized the
// vector so that at + sizeof value still fits.
template <typename T>
void put(std::vector<uint8_t>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Shared ground of the result screen tests. show() feeds a screen a JSON text and lets the
// timeline come to rest, while showLive() feeds it a binary report plus a BattleLogic and leaves
// the clock alone, so a test can walk the timeline with settle().
class BattleResultUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.openScreenScene();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    PlayerInfo::instance(true)->setPlayerId(kSelf);
    PlayerInfo::instance(true)->setTeam(1);
    PlayerInfo::instance(true)->setAwardCoinLimit(250);
    PlayerInfo::instance(true)->setAwardExpLimit(1000);
  }

  // A screen in the scene below its popup layer, as the battle scene shows one.
  BattleResultUI* show(int mode, int battleClass, bool canPlayBack, const std::string& reply) {
    // EXPECT with an early return stands in for ASSERT, which returns without a value and so does
    // not compile in a helper that returns a pointer.
    BattleResultUI* screen = BattleResultUI::showUI(mode);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->setBattleType(battleClass);
    screen->setCanPlayBack(canPlayBack);
    screen->setData(reply);
    harness_.scene()->addChild(screen, -1);
    // The rows have slid in once the timeline rests.
    harness_.step(1.5);
    return screen;
  }

  // The live battle's screen over a battle of four players (101 and 102 in team 1).
  BattleResultUI* showLive(int battleClass, int16_t winTeam, const std::vector<int32_t>& scores) {
    const int64_t ids[] = {101, 102, 201, 202};
    // The logic's players and the report's records share the ids array, so record k belongs to
    // player k. scores has to bring four values in that order.
    for (int k = 0; k < 4; ++k) {
      BattlePlayer player;
      player.setPlayerId(ids[k]);
      player.setTeam(k < 2 ? 1 : 2);
      player.setColor(k + 1);
      player.setName("p" + std::to_string(ids[k]));
      player.setRecordValue(7);
      logic_.addPlayer(player);
    }
    // Layout of the binary report: a header of 36 bytes, then 38 bytes for each player, 188 in all
    // for four. Fields not written stay zero. Within a record the id is at 0 and the score at 18,
    // so the last score starts at 36 + 38 * 3 + 18 = 168.
    std::vector<uint8_t> report(36 + 38 * 4, 0);
    put<int32_t>(report, 0, 80026);
    put<int16_t>(report, 20, winTeam);
    put<int32_t>(report, 22, 75);
    put<int32_t>(report, 28, 9);
    put<int32_t>(report, 32, 1234);
    for (size_t k = 0; k < 4; ++k) {
      put<int64_t>(report, 36 + 38 * k, ids[k]);
      put<int32_t>(report, 36 + 38 * k + 18, scores[k]);
    }
    BattleResultUI* screen = BattleResultUI::showUI(0);
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    screen->setBattleLogic(&logic_);
    screen->setBattleType(battleClass);
    screen->setCanPlayBack(false);
    screen->setData(report.data(), static_cast<unsigned>(report.size()));
    harness_.scene()->addChild(screen, -1);
    return screen;
  }

  // Steps until the timeline rests (waits for a tap or shows "result").
  void settle(BattleResultUI* screen) {
    // At most 1000 frames of 0.05 s, 50 s on the stepped clock. A timeline that rests at neither
    // place just ends the loop, and the caller's check of the played sequences reports it.
    for (int i = 0; i < 1000 && !screen->isWaitingForTap(); ++i) {
      if (!screen->getPlayedSequences().empty() && screen->getPlayedSequences().back() == "result") break;
      harness_.frame(0.05);
    }
  }

  // Names the visible right-hand buttons in tag order: 0 replay, 1 add friend, 2 report. A button
  // that does not exist counts as hidden, so one list comparison covers both cases.
  std::vector<std::string> shownButtons(BattleResultUI* screen) {
    static const char* const kNames[] = {"replay", "add friend", "report"};
    std::vector<std::string> shown;
    for (int tag = 0; tag < 3; ++tag) {
      if (screen->getRightButton(tag) && screen->getRightButton(tag)->isVisible()) shown.push_back(kNames[tag]);
    }
    return shown;
  }

  engine::Node* tapTarget(BaseButton* button) { return button ? button->getControlButton() : nullptr; }

  ScreenHarness harness_;
  BattleLogic logic_;
};

TEST_F(BattleResultUITest, AStoredResultListsTheReferenceSideFirstWithItsMvpAndTheOwnRowMarked) {
  BattleResultUI* screen = show(1, 30, true, stored(R"("VL":"http://x/r.data","FOG":1,"MID":0,)"));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getName(), "guide_battleResult_ui");
  ASSERT_EQ(screen->getRows().size(), 4u);
  const std::vector<int64_t> order = {101, 102, kWide, 202};
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(screen->getRows()[i]->getPlayerId(), order[i]) << i;
  EXPECT_EQ(screen->getRows()[0]->getNameLabel()->getString(), "me");
  EXPECT_EQ(screen->getRows()[0]->getScoreLabel()->getString(), "500");
  EXPECT_TRUE(screen->getRows()[0]->getOwnMark()->isVisible());
  EXPECT_TRUE(screen->getRows()[0]->getMvpBadge()->isVisible());
  // The reply sets M only for player 101. The badge here goes with the other side's better score,
  // 400 against 100.
  EXPECT_TRUE(screen->getRows()[2]->getMvpBadge()->isVisible());
  EXPECT_FALSE(screen->getRows()[1]->getMvpBadge()->isVisible());
  // Rows stack from the list's top, 5 points apart.
  const float top = screen->getRows()[0]->getPositionY() + screen->getRows()[0]->getContentSize().height;
  EXPECT_FLOAT_EQ(top, 610.0f);
  // Positions are the rows' bottom edges, so the distance between two neighbours is the lower
  // row's height plus the gap of 5.
  EXPECT_FLOAT_EQ(screen->getRows()[0]->getPositionY() - screen->getRows()[1]->getPositionY(),
                  screen->getRows()[1]->getContentSize().height + 5.0f);
  EXPECT_EQ(screen->getBattleTimeLabel()->getString(), "12:34");
  EXPECT_EQ(screen->getReplayMapId(), 0);
  EXPECT_EQ(screen->getReplayLength(), 754);
  EXPECT_TRUE(screen->isMyMvp());
  // The history's screen rests at "result" and knows no start rank: no change shown.
  EXPECT_EQ(screen->getPlayedSequences(), std::vector<std::string>{"result"});
  EXPECT_EQ(screen->getRankStep(), -1);
  EXPECT_EQ(screen->getRankTitleLabel()->getString(), "");
  EXPECT_EQ(screen->getHeadAnimation()->getParent() != nullptr, true);
}

// Each case ends a live win of team 1 and compares the whole list of sequences. In class 30 the
// own 500 points are the best score, which brings showmvp and the rank steps; a start rank of 2480
// reaches a new badge and adds showlvup, while 1500 stays within its badge. Class 10, with 100
// points against a mate's 500, runs straight to the result.
TEST_F(BattleResultUITest, TheLiveTimelineChainsItsStepsAndWaitsForATapBeforeTheResult) {
  struct Case {
    const char* name;
    int battleClass;
    std::vector<int32_t> scores;
    int32_t startRank;
    std::vector<std::string> chain;
  };
  const Case cases[] = {
      {"ranked own mvp, same badge", 30, {500, 100, 50, 40}, 1500,
       {"showhead", "uphead", "showmvp", "showuprank", "showrankpoint"}},
      {"ranked own mvp, new badge", 30, {500, 100, 50, 40}, 2480,
       {"showhead", "uphead", "showmvp", "showuprank", "showlvup", "showrankpoint"}},
      {"another class, no mvp", 10, {100, 500, 50, 40}, 1500, {"showhead", "uphead", "result"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start rank belongs to the class, not to one screen, so it is set before showLive()
    // builds the screen.
    BattleResultUI::setGameStartRankLv(c.startRank);
    BattleResultUI* screen = showLive(c.battleClass, 1, c.scores);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getOutcome(), 1);
    EXPECT_EQ(screen->getRoomId(), 9);
    settle(screen);
    EXPECT_EQ(screen->getPlayedSequences(), c.chain);
    if (c.battleClass == 30) {
      EXPECT_GT(screen->getEndRank(), c.startRank);
      EXPECT_TRUE(screen->isWaitingForTap());
      testsupport::tap(screen);
      EXPECT_EQ(screen->getPlayedSequences().back(), "result");
    }
    // The screen points at logic_, so it leaves the scene before the players do. Emptying the list
    // lets the next case add its four players to a fresh battle.
    screen->removeFromParent();
    logic_.getPlayers().clear();
  }
}

TEST_F(BattleResultUITest, RewardsAreCappedAtTheAwardLimitsAndAZeroAmountIsHidden) {
  // Class 10, a win: 300 coins (capped at 250) and 60 experience; a loss gives no experience.
  BattleResultUI* win = show(1, 10, false, stored(""));
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->getCoinLabel()->isVisible());
  EXPECT_EQ(win->getCoinLabel()->getAmount(), 250);
  ASSERT_TRUE(win->getExpLabel()->isVisible());
  EXPECT_EQ(win->getExpLabel()->getAmount(), 60);
  // With both amounts shown, the experience stands 164 points to the right of the coins. Hidden,
  // as on the loss below, it shares the coins' x.
  EXPECT_FLOAT_EQ(win->getExpLabel()->getPositionX() - win->getCoinLabel()->getPositionX(), 164.0f);
  std::string lost = stored("");
  // Turns the win into a loss in the text itself, five characters for five. The search cannot hit
  // RID or RCT, as a closing quote must follow the R.
  lost.replace(lost.find("\"R\":1"), 5, "\"R\":2");
  BattleResultUI* loss = show(1, 10, false, lost);
  EXPECT_TRUE(loss->getCoinLabel()->isVisible());
  EXPECT_FALSE(loss->getExpLabel()->isVisible());
  EXPECT_FLOAT_EQ(loss->getExpLabel()->getPositionX(), loss->getCoinLabel()->getPositionX());
}

// What the table pins down: replay is there in all cases because playback is allowed throughout;
// add friend is missing for class 4 and when the others are robots of kind 2; report needs mode 0
// and class 10 or 30, so class 20 goes without it.
TEST_F(BattleResultUITest, TheRightButtonsFollowTheClassTheOpeningAndWhoPlayed) {
  struct Case {
    const char* name;
    int mode;
    int battleClass;
    int robotKind;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"class 4", 0, 4, 0, {"replay"}},
      {"class 20", 0, 20, 0, {"replay", "add friend"}},
      {"class 10 live", 0, 10, 0, {"replay", "add friend", "report"}},
      {"class 30 live", 0, 30, 0, {"replay", "add friend", "report"}},
      {"class 30 from the history", 1, 30, 0, {"replay", "add friend"}},
      {"class 10 after a replay", 2, 10, 0, {"replay", "add friend"}},
      {"robots of kind 2 only", 0, 10, 2, {"replay"}},
  };
  for (const Case& c : cases) {
    BattleResultUI* screen = show(c.mode, c.battleClass, true, stored("", c.robotKind));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownButtons(screen), c.shown) << c.name;
    screen->removeFromParent();
  }
  // From the holder's right edge leftwards, 33 points apart.
  BattleResultUI* screen = show(0, 10, true, stored(""));
  const float width = screen->getRightButtonHolder()->getContentSize().width;
  BaseButton* report = screen->getRightButton(2);
  BaseButton* friends = screen->getRightButton(1);
  BaseButton* replay = screen->getRightButton(0);
  // x is a button's left edge. The report button therefore ends flush with the holder, and each
  // button further left ends 33 points before the next one starts.
  EXPECT_FLOAT_EQ(report->getPositionX(), width - report->getContentSize().width);
  EXPECT_FLOAT_EQ(report->getPositionX() - 33.0f, friends->getPositionX() + friends->getContentSize().width);
  EXPECT_FLOAT_EQ(friends->getPositionX() - 33.0f, replay->getPositionX() + replay->getContentSize().width);
}

TEST_F(BattleResultUITest, RowButtonsKeepTheOwnRowGreyAndAReportedRowGreyOnlyInReportForm) {
  BattleResultUI* screen = show(0, 10, true, stored(""));
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(1))));
  for (BattleResultCell* row : screen->getRows()) {
    EXPECT_EQ(row->getBtnType(), 1);
    EXPECT_EQ(row->getButton()->isEnabled(), row->getPlayerId() != kSelf) << row->getPlayerId();
  }
  int64_t reported = kWide;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_report_player", &reported);
  // Reported in add-friend form changes nothing; the report form greys that row.
  EXPECT_TRUE(screen->getRows()[2]->getButton()->isEnabled());
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(2))));
  // Sent again now that the rows are in report form. The row turns grey without a frame in
  // between, so the event is handled during the dispatch.
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_report_player", &reported);
  EXPECT_FALSE(screen->getRows()[0]->getButton()->isEnabled());
  EXPECT_FALSE(screen->getRows()[2]->getButton()->isEnabled());
  EXPECT_TRUE(screen->getRows()[3]->getButton()->isEnabled());
  // Switching forms there and back shows that the mark stays with the row: add friend ignores it,
  // and the report form finds it again without a new event.
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(1))));
  EXPECT_TRUE(screen->getRows()[2]->getButton()->isEnabled());
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(2))));
  EXPECT_FALSE(screen->getRows()[2]->getButton()->isEnabled());
}

TEST_F(BattleResultUITest, AddingAFriendSendsTheWholeIdAndShowsTheServersText) {
  harness_.replyBody("1502", R"({"status":{"flag":0,"content":"request sent"}})");
  BattleResultUI* screen = show(0, 10, true, stored(""));
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(1))));
  ASSERT_TRUE(testsupport::tap(screen->getRows()[2]->getButton()));
  ASSERT_TRUE(harness_.settleHttp());
  const auto calls = harness_.callsOf("1502");
  ASSERT_EQ(calls.size(), 1u);
  // The id goes out as a bare JSON number with all its digits, next to SID 4 from the same entry
  // of the list.
  EXPECT_EQ(calls[0].param, R"({"PId":8589934593,"SId":4})");
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:request sent"});
}

// Runs two attempts through one box: the first answer refuses with flag 2, the second accepts. Row
// 2 may turn grey only after the second, so its button is checked after both.
TEST_F(BattleResultUITest, AnAcceptedReportGreysTheRowAndARefusedOneKeepsTheBox) {
  BattleResultUI* screen = show(0, 10, true, stored(""));
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(2))));
  ASSERT_TRUE(testsupport::tap(screen->getRows()[2]->getButton()));
  ReportPlayerUI* box = harness_.top<ReportPlayerUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getReportPlayerId(), kWide);
  EXPECT_TRUE(box->getReasonBox(1)->isVisible());
  EXPECT_FALSE(box->getReasonBox(2)->isVisible());

  harness_.replyBody("10309", R"({"status":{"flag":2,"content":"too many reports"}})");
  ASSERT_TRUE(testsupport::tap(box->getReportButton()));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.1);
  EXPECT_EQ(harness_.top<ReportPlayerUI>(), box);
  EXPECT_TRUE(screen->getRows()[2]->getButton()->isEnabled());

  harness_.reply("10309", "{}");
  // The player takes the offered reason away: the hidden two still go as 1.
  ASSERT_TRUE(testsupport::tap(box->getReasonBox(1)));
  ASSERT_TRUE(testsupport::tap(box->getReportButton()));
  ASSERT_TRUE(harness_.settleHttp());
  harness_.step(0.5);
  const auto calls = harness_.callsOf("10309");
  ASSERT_EQ(calls.size(), 2u);
  // BID and BT are the RID and RCT of the stored reply. callsOf() lists the refused attempt too,
  // so index 0 has all three reasons set and index 1 was sent after the tap on reason 1.
  EXPECT_EQ(calls[0].param, R"({"PID":8589934593,"BID":55,"BT":1700,"T1":1,"T2":1,"T3":1})");
  EXPECT_EQ(calls[1].param, R"({"PID":8589934593,"BID":55,"BT":1700,"T1":0,"T2":1,"T3":1})");
  EXPECT_NE(harness_.top<ReportPlayerUI>(), box);
  EXPECT_FALSE(screen->getRows()[2]->getButton()->isEnabled());
  EXPECT_TRUE(screen->getRows()[3]->getButton()->isEnabled());
}

TEST_F(BattleResultUITest, TheBackButtonOfTheHistorysScreenTakesItOffTheStack) {
  // Built by hand because show() would add the screen as a plain child of the scene; here
  // pushSelfToViewStack() places it, so the back button has a stack to take it off.
  BattleResultUI* screen = BattleResultUI::showUI(1);
  ASSERT_NE(screen, nullptr);
  screen->setBattleType(10);
  screen->setCanPlayBack(true);
  screen->setData(stored(""));
  screen->pushSelfToViewStack();
  harness_.step(1.5);
  ASSERT_EQ(harness_.top<BattleResultUI>(), screen);
  ASSERT_TRUE(testsupport::tap(harness_.find("guide_battleResult_colose")));
  harness_.step(0.5);
  EXPECT_EQ(harness_.top<BattleResultUI>(), nullptr);
}

class ReplayDownloadTest : public BattleResultUITest {
 protected:
  void SetUp() override {
    BattleResultUITest::SetUp();
    // The same answer goes to whatever path is asked for. status_ and recording_ are read when a
    // request arrives, not when the lambda is installed, which lets a test switch from 404 to 200
    // without a new responder.
    recordings_.setResponder([this](const testsupport::HttpTestServer::Request&) {
      testsupport::HttpTestServer::Reply reply;
      reply.status = status_;
      reply.body = recording_;
      reply.contentType = "application/octet-stream";
      return reply;
    });
    ASSERT_TRUE(recordings_.start());
    harness_.watchTraffic([this] { return recordings_.traffic(); });
  }
  // Runs before the fixture's members are destroyed, so the shared request is purged while the
  // server and the harness still exist.
  void TearDown() override { KHttpRequest::purgeSharedHttpRequest(); }

  std::string fileOf(const std::string& name) const { return harness_.writable().path() + "/" + name; }
  static bool exists(const std::string& path) { return std::ifstream(path).good(); }
  bool waitForDownload(BattleResultUI* shown) {
    // A replay that starts replaces the scene the screen hangs in. The reference, copied into the
    // lambda, keeps the screen alive so that its cover can still be asked for. The wait ends only
    // when the cover is gone and no request is pending.
    engine::RefPtr<BattleResultUI> screen(shown);
    return harness_.pump([screen] { return screen->getDownloadCover() == nullptr && KHttpRequest::pendingCount() == 0; });
  }

  testsupport::HttpTestServer recordings_;
  int status_ = 200;
  // Bytes of no meaning to the copy; the replay reads what it can.
  std::string recording_ = std::string(4, '\0') + std::string(600, 'r');
};

TEST_F(ReplayDownloadTest, TheRecordingIsCopiedToTheReplayFileAndTheReplayStartsOnMap133) {
  const std::string url = recordings_.url("/records/abc.data");
  BattleResultUI* screen = show(1, 20, true, stored(R"("VL":")" + url + R"(","FOG":1,"MID":0,)"));
  screen->recordIndex = 3;
  screen->recordOwnerId = kWide;
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(0))));
  EXPECT_NE(screen->getDownloadCover(), nullptr);
  ASSERT_TRUE(waitForDownload(screen));
  harness_.frame();
  std::ifstream copied(fileOf("BattleMessage.data"), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. Binary mode and
  // istreambuf_iterator bring the bytes over unchanged, the four leading zeros included.
  const std::string bytes((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, recording_);
  EXPECT_FALSE(exists(fileOf("zipPack/abc.data")));
  auto* replay = dynamic_cast<BattleScene*>(harness_.scene());
  ASSERT_NE(replay, nullptr);
  // The reply gave MID 0, yet the scene runs on map 133; the length below is the reply's L
  // unchanged.
  EXPECT_EQ(replay->getMapId(), 133);
  EXPECT_TRUE(replay->isReplay());
  EXPECT_EQ(replay->getReplayLength(), 754);
}

TEST_F(ReplayDownloadTest, AFailedDownloadOrARefusedNameOnlyRemovesTheCoverAndNoAddressShowsTheOverdueTip) {
  status_ = 404;
  BattleResultUI* screen = show(1, 20, true, stored(R"("VL":")" + recordings_.url("/records/abc.data") + R"(",)"));
  ASSERT_TRUE(testsupport::tap(tapTarget(screen->getRightButton(0))));
  ASSERT_TRUE(waitForDownload(screen));
  EXPECT_EQ(harness_.scene()->getChildren().empty(), false);
  EXPECT_EQ(dynamic_cast<BattleScene*>(harness_.scene()), nullptr);
  EXPECT_FALSE(exists(fileOf("BattleMessage.data")));

  // With the status back at 200, only the name can stop the replay: the last part of this address
  // is two dots, not a file name.
  status_ = 200;
  BattleResultUI* dotted = show(1, 20, true, stored(R"("VL":")" + recordings_.url("/records/..") + R"(",)"));
  ASSERT_TRUE(testsupport::tap(tapTarget(dotted->getRightButton(0))));
  ASSERT_TRUE(waitForDownload(dotted));
  harness_.frame();
  EXPECT_EQ(dynamic_cast<BattleScene*>(harness_.scene()), nullptr);
  EXPECT_FALSE(exists(fileOf("BattleMessage.data")));

  BattleResultUI* none = show(1, 20, true, stored(""));
  // Without VL there is nothing to fetch: no cover goes up, and the tap is answered by the tip.
  ASSERT_TRUE(testsupport::tap(tapTarget(none->getRightButton(0))));
  EXPECT_EQ(none->getDownloadCover(), nullptr);
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:回放已过期"});
}

}  // namespace
