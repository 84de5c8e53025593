// The competition video screen driven through the shared screen harness
// against the loopback game server: the live list's paging and restart, the
// recorded list's request bodies by stage, zone, round and preset battle,
// the two watch roads into a battle scene (a live battle's server, a
// downloaded recording replayed with its room class), the addresses that are
// never fetched, and the list keeping its rows on screen when a page comes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/DropListButton.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "battle/scene/BattleScene.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "network/KHttpRequest.h"
#include "support/HttpTestServer.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoPages.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"

namespace {

// Name and SId both come from id, so a test can tell rows and requests apart: liveBattle(6) gives
// "Live 6" with SId 6. Side A holds four players on purpose, one more than a card shows.
std::string liveBattle(int id) {
  return R"({"N":"Live )" + std::to_string(id) + R"(","SId":)" + std::to_string(id) +
         R"(,"A":[{"PId":1,"NN":"a1"},{"PId":2,"NN":"a2"},{"PId":3,"NN":"a3"},{"PId":4,"NN":"a4"}],"B":[{"PId":5,"NN":"b1"}]})";
}

// Ids run from first to first + count - 1, so livePage(21, 3) holds 21, 22 and 23. A comma goes
// before each entry except the first, which keeps the JSON valid, and a count of zero gives an
// empty list.
std::string livePage(int first, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += (i ? "," : "") + liveBattle(first + i);
  return R"({"status":{"flag":0},"data":{"L":[)" + rows + "]}}";
}

// The url goes into the JSON unescaped, so it must hold no quotes or backslashes. MapId 2, Fog 1,
// RID 77 and BT 754 are read back from the replay scene by the download test; change them in both
// places.
std::string recorded(const std::string& url, int round, const char* win = "1") {
  return R"({"N":"Final","MapId":2,"Fog":1,"WIN":")" + std::string(win) + R"(","Url":")" + url +
         R"(","RID":77,"BT":754,"R":)" + std::to_string(round) + R"(,"A":[{"PId":1,"NN":"a"}],"B":[{"PId":2,"NN":"b"}]})";
}

class CompetitionVideoUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    scene_ = harness_.openScreenScene();
    // The responder captures the fixture and reads status_ and recording_ when a request comes in,
    // not when it is installed. A test can therefore change either one after SetUp, as the failed
    // download test does with status_.
    recordings_.setResponder([this](const testsupport::HttpTestServer::Request&) {
      testsupport::HttpTestServer::Reply reply;
      reply.status = status_;
      reply.body = recording_;
      reply.contentType = "application/octet-stream";
      return reply;
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test builds a url() on a
    // server that did not start.
    ASSERT_TRUE(recordings_.start());
  }
  // gtest runs this even when a test stopped at a failed ASSERT, so popups and shared requests do
  // not leak into the next test. The harness and the loopback server are members and are still
  // alive here.
  void TearDown() override {
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    KHttpRequest::purgeSharedHttpRequest();
  }
  void settle() { harness_.settle(); }
  // Replies must be scripted before this call, because settle() already lets the first page ask
  // and be answered. ASSERT macros need a void function, so a null screen is only recorded here
  // and returned; callers repeat the check with ASSERT_NE.
  CompetitionVideoUI* open() {
    CompetitionVideoUI* screen = CompetitionVideoUI::showUI();
    EXPECT_NE(screen, nullptr);
    settle();
    return screen;
  }
  // Gives null when the tab holds a page of another type, so callers assert the result before
  // using it. The screen itself must not be null.
  template <class Page>
  Page* page(CompetitionVideoUI* screen, int tab) {
    return dynamic_cast<Page*>(screen->getTabView()->getPage(tab));
  }
  // Collects the request bodies sent under one function code. Tests use back() for the latest
  // request and size() to prove that an action sent nothing.
  std::vector<std::string> bodies(const char* func) {
    std::vector<std::string> out;
    for (const auto& call : harness_.callsOf(func)) out.push_back(call.param);
    return out;
  }
  // Pulls the list 20 points past its end.
  void pull(CompetitionVideoPage* shown) {
    // Each call is a single scroll followed by settle(), so the page it asks for arrives before
    // the next pull. The long pull test uses a drag instead, to scroll repeatedly while the
    // request is still out.
    Qmx_TableView* table = shown->getList()->getMainTableView();
    table->setContentOffset(engine::Vec2(0.0f, 20.0f), false);
    settle();
  }
  std::string fileOf(const std::string& name) const { return harness_.writable().path() + "/" + name; }
  static bool exists(const std::string& path) { return std::ifstream(path).good(); }
  // A table row shows two battles, so battle i sits in row i / 2 on card i % 2. The result is null
  // when the table has no cell at that index or the cell's tagged child is not a list cell.
  CompetitionVideoListCell* row(CompetitionVideoPage* shown, int index) {
    engine::TableViewCell* cell = shown->getList()->getMainTableView()->cellAtIndex(index);
    return cell ? dynamic_cast<CompetitionVideoListCell*>(cell->getChildByTag(CompetitionVideoList::kRowTag)) : nullptr;
  }

  testsupport::ScreenHarness harness_;
  testsupport::HttpTestServer recordings_;
  int status_ = 200;
  // 604 bytes in all. The leading zero bytes need the count constructor, and they make the
  // comparison fail if any step of the download or copy treats the data as a C string.
  std::string recording_ = std::string(4, '\0') + std::string(600, 'r');
  engine::Scene* scene_ = nullptr;
};

TEST_F(CompetitionVideoUITest, TheLivePageAsksPageAfterPageUntilAShortOneAndStartsOverWhenShownAgain) {
  harness_.replyBodies("40107", {livePage(1, 10), livePage(11, 10), livePage(21, 3)});
  // The recorded tab is shown later only to leave the live one, so this reply needs no battle
  // list.
  harness_.replyBodies("40108", {R"({"status":{"flag":0},"data":{"MaxZId":2,"T":3}})"});
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getViewID(), CompetitionVideoUI::kViewId);
  auto* live = page<CompetitionVideoLiveUI>(screen, CompetitionVideoUI::kLiveTab);
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->getBattles().size(), 10u);
  // A side of four shows three; a live battle shows no result mark.
  CompetitionVideoListCell* first = row(live, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getBattles().size(), 2u);
  EXPECT_FALSE(first->getCard(0)->getChildByTag(CompetitionVideoListCell::kMarkTag)->isVisible());
  pull(live);
  pull(live);
  // This third pull must send nothing. Opening asked for P 0, the first two pulls for P 1 and P 2,
  // and the last page held 3 battles, fewer than the 10 asked for. That leaves 10 + 10 + 3 = 23
  // battles and three requests.
  pull(live);
  EXPECT_EQ(live->getBattles().size(), 23u);
  EXPECT_TRUE(live->getNoMorePage());
  EXPECT_EQ(bodies("40107"), (std::vector<std::string>{R"({"P":0,"PC":10})", R"({"P":1,"PC":10})",
                                                       R"({"P":2,"PC":10})"}));
  EXPECT_FALSE(live->getNullTip()->isVisible());

  // Scripted before the tabs change, because coming back to the live tab sends its request at
  // once.
  harness_.replyBodies("40107", {R"({"status":{"flag":0},"data":{"L":[]}})"});
  screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, nullptr);
  settle();
  screen->selectMenuWithTabs({CompetitionVideoUI::kLiveTab}, nullptr);
  settle();
  EXPECT_EQ(bodies("40107").back(), R"({"P":0,"PC":10})") << "shown again, the page starts over";
  EXPECT_TRUE(live->getBattles().empty());
  EXPECT_TRUE(live->getNullTip()->isVisible());
  pull(live);
  // Four is the three requests of the first run plus the restart; the pull just made adds none.
  EXPECT_EQ(bodies("40107").size(), 4u) << "an empty first page ends the paging";
}

// Each battle gets its own RID so that repeats show up. The Url is only a filler, since no watch
// button is tapped in the test that uses it. Later tests have a local variable of the same name,
// which hides this function there.
std::string recordedPage(int first, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) {
    rows += (i ? "," : "") + std::string(R"({"N":"Final","RID":)") + std::to_string(first + i) + R"(,"Url":"http://h/r"})";
  }
  return R"({"status":{"flag":0},"data":{"L":[)" + rows + "]}}";
}

TEST_F(CompetitionVideoUITest, OneLongPullAsksForTheNextPageOnceAndShowsEachBattleOnce) {
  // A finger that goes on moving past the end scrolls the list many times
  // before the page it asked for has come back.
  struct Case {
    int tab;
    const char* func;
    std::vector<std::string> replies;
    // The least number of requests expected before the drag. The live page needs one; the recorded
    // page needs two, the first to learn stage and zones and the second for the battles.
    size_t requestsBefore;
  };
  const std::vector<Case> cases = {
      {CompetitionVideoUI::kLiveTab, "40107", {livePage(1, 10), livePage(11, 10), livePage(21, 3)}, 1},
      {CompetitionVideoUI::kRecordedTab, "40108",
       {R"({"status":{"flag":0},"data":{"MaxZId":2,"T":3}})", recordedPage(1, 10), recordedPage(11, 10),
        recordedPage(21, 3)},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.func);
    // Both codes get a default first, since the screen opens on the live tab even in the recorded
    // case. The case's own replies must be set last so that they are the ones its page receives.
    harness_.replyBodies("40107", {livePage(1, 10)});
    harness_.replyBodies("40108", {R"({"status":{"flag":0},"data":{}})"});
    harness_.replyBodies(c.func, c.replies);
    CompetitionVideoUI* screen = open();
    ASSERT_NE(screen, nullptr);
    if (c.tab != CompetitionVideoUI::kLiveTab) {
      ASSERT_NE(screen->getTabButton(c.tab), nullptr);
      ASSERT_TRUE(testsupport::tap(screen->getTabButton(c.tab)->getControlButton()));
      settle();
    }
    auto* shown = page<CompetitionVideoPage>(screen, c.tab);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getBattles().size(), 10u);
    // The count is taken just before the drag and compared as a difference, so requests from
    // opening the screen or from an earlier case do not matter.
    const size_t before = bodies(c.func).size();
    ASSERT_GE(before, c.requestsBefore);
    Qmx_TableView* table = shown->getList()->getMainTableView();
    // The list starts 5 points short of its end, so the drag of 120 crosses the end early and
    // keeps moving well past it.
    table->setContentOffset(engine::Vec2(0.0f, -5.0f), false);
    testsupport::drag(table, engine::Vec2(0.0f, 120.0f), 12);
    settle();
    EXPECT_EQ(bodies(c.func).size(), before + 1) << "one pull, one request";
    std::vector<int32_t> ids;
    for (const CompetitionVideoData& battle : shown->getBattles()) {
      // The id is read from the field each helper fills: SId arrives as matchId for live battles,
      // RID as roomId for recorded ones.
      ids.push_back(c.tab == CompetitionVideoUI::kLiveTab ? battle.matchId : battle.roomId);
    }
    std::vector<int32_t> expected;
    // Two pages of ten give 1 to 20. A third page with 21 to 23 is scripted as well, so a surplus
    // request would bring extra ids and fail here too.
    for (int32_t id = 1; id <= 20; ++id) expected.push_back(id);
    EXPECT_EQ(ids, expected) << "each battle shown once";
    // The screen is closed so that the next case opens a new one with its own paging state.
    screen->popSelfFromViewStack();
    settle();
  }
}

TEST_F(CompetitionVideoUITest, RecordedRequestsCarryTheStageZoneRoundOrThePresetBattle) {
  harness_.replyBody("40108", R"({"status":{"flag":0},"data":{"MaxZId":3,"MaxRId":2,"NowZId":2,"T":3,"L":[]}})");
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, nullptr);
  settle();
  auto* recordedPage = page<CompetitionVideoOffLiveUI>(screen, CompetitionVideoUI::kRecordedTab);
  ASSERT_NE(recordedPage, nullptr);
  ASSERT_EQ(bodies("40108").size(), 2u);
  // The first request carries neither stage nor zone, because the page learns both from the reply:
  // T 3 and NowZId 2 then appear in the second request.
  EXPECT_EQ(bodies("40108")[0], R"({"P":0,"PC":10})");
  EXPECT_EQ(bodies("40108")[1], R"({"P":0,"PC":10,"T":3,"Z":2})") << "the server's current zone";
  // Type, value and match form the three-number preset. The value never reaches the body: {3, 2,
  // 41} asks with T 3 and SId 41 and sends no zone 2.
  const struct {
    const char* name;
    int type, value, match;
    const char* body;
  } cases[] = {
      {"group-stage battle", 3, 2, 41, R"({"P":0,"PC":10,"T":3,"SId":41})"},
      {"finals battle", 4, 0, 42, R"({"P":0,"PC":10,"T":4,"SId":42})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t preset[3] = {c.type, c.value, c.match};
    // The call takes a non-const pointer, hence the cast. The array stays in scope until settle()
    // has returned.
    screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, const_cast<int32_t*>(preset));
    settle();
    EXPECT_EQ(bodies("40108").back(), c.body);
  }
  // A zone chosen drops the preset; the final stage asks by round; custom by type alone.
  recordedPage->dropListSelect1({3});
  settle();
  // The last preset left the page on stage 4, so the chosen 3 is sent as round R and not as zone
  // Z.
  EXPECT_EQ(bodies("40108").back(), R"({"P":0,"PC":10,"T":4,"R":3})");
  recordedPage->getTypeList()->select(0, true);
  settle();
  // Back on stage 3, the request returns to the server's current zone 2, not to the 3 chosen a
  // moment ago.
  EXPECT_EQ(bodies("40108").back(), R"({"P":0,"PC":10,"T":3,"Z":2})");
  recordedPage->getTypeList()->select(2, true);
  settle();
  EXPECT_EQ(bodies("40108").back(), R"({"P":0,"PC":10,"T":99})");
  EXPECT_FALSE(recordedPage->getZoneList()->isVisible());

  // No zones: one entry of id 0, whose choice empties the list without asking.
  harness_.replyBody("40108", R"({"status":{"flag":0},"data":{"MaxZId":0,"T":3,"L":[]}})");
  // Leaving the recorded tab and returning makes it ask again, which is how it gets the reply
  // without zones.
  screen->selectMenuWithTabs({CompetitionVideoUI::kLiveTab}, nullptr);
  settle();
  screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, nullptr);
  settle();
  // Counted after the tab has reloaded, so only a request caused by the choice itself could change
  // it.
  const size_t asked = bodies("40108").size();
  recordedPage->dropListSelect1({0});
  settle();
  EXPECT_EQ(bodies("40108").size(), asked);
  EXPECT_TRUE(recordedPage->getBattles().empty());
}

TEST_F(CompetitionVideoUITest, ARecordingIsDownloadedInstalledAndReplayedWithItsRoomClass) {
  // The values sit on both sides of the limits: 49 gives class 4 while 50 gives class 20, and 499
  // gives class 40 while 500 falls back to class 20, as does the negative round.
  const struct {
    int round;
    E_ROOM_CLASS room;
  } rounds[] = {{10, E_ROOM_CLASS_1}, {19, E_ROOM_CLASS_1}, {25, E_ROOM_CLASS_2}, {49, E_ROOM_CLASS_4},
                {50, E_ROOM_CLASS_20}, {150, E_ROOM_CLASS_10}, {499, E_ROOM_CLASS_40}, {500, E_ROOM_CLASS_20},
                {-1, E_ROOM_CLASS_20}};
  for (const auto& c : rounds) EXPECT_EQ(competitionvideo::roomClassOfRound(c.round), c.room) << c.round;

  const std::string url = recordings_.url("/rec/abc.data");
  // Two replies, because the page asks twice when first shown: the first gives the zones, the
  // second the single recorded battle of round 25.
  harness_.replyBodies("40108", {R"({"status":{"flag":0},"data":{"MaxZId":1,"T":3}})",
                                 R"({"status":{"flag":0},"data":{"L":[)" + recorded(url, 25) + "]}}"});
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, nullptr);
  settle();
  auto* recordedPage = page<CompetitionVideoOffLiveUI>(screen, CompetitionVideoUI::kRecordedTab);
  ASSERT_NE(recordedPage, nullptr);
  CompetitionVideoListCell* first = row(recordedPage, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->getCard(0)->getChildByTag(CompetitionVideoListCell::kMarkTag)->isVisible());
  EXPECT_FALSE(first->getCard(1)->isVisible());
  ASSERT_TRUE(testsupport::tap(first->getWatchButton(0)));
  // Waits for the real download from the loopback server to finish; one more frame is then run
  // before files and scene are checked.
  ASSERT_TRUE(harness_.pump([] { return KHttpRequest::pendingCount() == 0; }));
  harness_.frame();
  std::ifstream copied(fileOf("BattleMessage.data"), std::ios::binary);
  // The extra parentheses around the first iterator keep the compiler from reading this line as a
  // function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, recording_);
  // The download is stored under the last part of its address, and that file must be gone once its
  // content is installed.
  EXPECT_FALSE(exists(fileOf("zipPack/abc.data")));
  auto* replay = dynamic_cast<BattleScene*>(harness_.scene());
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(replay->isReplay());
  EXPECT_EQ(replay->getMapId(), 2);
  EXPECT_TRUE(replay->getFog());
  // The class follows from the recorded round: 25 maps to class 2, as in the table above.
  EXPECT_EQ(replay->getBattleRoomType(), E_ROOM_CLASS_2);
  EXPECT_EQ(replay->getRoomId(), 77);
  EXPECT_EQ(replay->getReplayLength(), 754);
}

TEST_F(CompetitionVideoUITest, AFailedDownloadKeepsTheOldRecordingAndBadAddressesAreNeverFetched) {
  { std::ofstream(fileOf("BattleMessage.data"), std::ios::binary) << "old"; }
  status_ = 404;
  // Only the first address is well formed, and its download fails with the 404. The others have no
  // file name, a name of two dots, and a scheme other than HTTP.
  const std::vector<std::string> urls = {recordings_.url("/rec/abc.data"), recordings_.url("/rec/"),
                                         recordings_.url("/rec/.."), "ftp://127.0.0.1/rec/abc.data"};
  std::string list;
  for (size_t i = 0; i < urls.size(); ++i) list += (i ? "," : "") + recorded(urls[i], 10);
  harness_.replyBodies("40108", {R"({"status":{"flag":0},"data":{"MaxZId":1,"T":3}})",
                                 R"({"status":{"flag":0},"data":{"L":[)" + list + "]}}"});
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  screen->selectMenuWithTabs({CompetitionVideoUI::kRecordedTab}, nullptr);
  settle();
  auto* recordedPage = page<CompetitionVideoOffLiveUI>(screen, CompetitionVideoUI::kRecordedTab);
  ASSERT_NE(recordedPage, nullptr);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(urls[static_cast<size_t>(i)]);
    // Four battles fill two rows: i = 3, the ftp address, is row 1, card 1.
    CompetitionVideoListCell* cards = row(recordedPage, i / 2);
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(testsupport::tap(cards->getWatchButton(i % 2)));
    // An address that sends no request leaves the count at zero, so the same wait serves both
    // kinds of address.
    ASSERT_TRUE(harness_.pump([] { return KHttpRequest::pendingCount() == 0; }));
    harness_.frame();
    EXPECT_EQ(dynamic_cast<BattleScene*>(harness_.scene()), nullptr);
    std::ifstream kept(fileOf("BattleMessage.data"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // Checked after each tap, so a failure names the address that replaced the old recording.
    EXPECT_EQ(bytes, "old");
  }
  const std::vector<std::string> toasts = testsupport::toastTexts();
  ASSERT_FALSE(toasts.empty()) << "a refused address says so";
  // Each toast must carry the same error text, but their number is not checked.
  for (const std::string& toast : toasts) EXPECT_EQ(toast, "E:" + LanguageManager::instance(true)->getLanguage("PlayBack_Overdue"));
}

TEST_F(CompetitionVideoUITest, ALiveBattleIsJoinedOnItsServerOrItsRefusalShown) {
  harness_.replyBodies("40107", {livePage(5, 2)});
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  auto* live = page<CompetitionVideoLiveUI>(screen, CompetitionVideoUI::kLiveTab);
  ASSERT_NE(live, nullptr);
  CompetitionVideoListCell* first = row(live, 0);
  ASSERT_NE(first, nullptr);
  // The refusal is tried first because a successful join replaces the scene, and with it the
  // buttons this test taps.
  harness_.reply("40109", R"({"State":2})");
  ASSERT_TRUE(testsupport::tap(first->getWatchButton(1)));
  settle();
  // The page starts at id 5, so the second card's button asks for battle 6.
  EXPECT_EQ(harness_.callsOf("40109").back().param, R"({"SId":6})");
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"N:争霸战观看直播失败 2"});
  harness_.reply("40109", R"({"State":1,"MapId":2,"Host":"127.0.0.1","Port":1,"Fog":1})");
  ASSERT_TRUE(testsupport::tap(first->getWatchButton(0)));
  settle();
  auto* battle = dynamic_cast<BattleScene*>(harness_.scene());
  ASSERT_NE(battle, nullptr);
  EXPECT_FALSE(battle->isReplay());
  EXPECT_EQ(battle->getHost(), "127.0.0.1");
  EXPECT_EQ(battle->getPort(), 1);
  EXPECT_EQ(battle->getMapId(), 2);
  EXPECT_TRUE(battle->getFog());
}

TEST_F(CompetitionVideoUITest, AnAppendedPageKeepsTheRowsOnScreenAndAShorterListGoesToTheTop) {
  harness_.replyBodies("40107", {livePage(1, 10), livePage(11, 10)});
  CompetitionVideoUI* screen = open();
  ASSERT_NE(screen, nullptr);
  auto* live = page<CompetitionVideoLiveUI>(screen, CompetitionVideoUI::kLiveTab);
  ASSERT_NE(live, nullptr);
  Qmx_TableView* table = live->getList()->getMainTableView();
  table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  // The offset is read back instead of assumed to be 0, so the later comparison holds whatever
  // position the table settled on.
  const float before = table->getContentOffset().y;
  std::vector<CompetitionVideoData> more = live->getBattles();
  more.insert(more.end(), more.begin(), more.end());
  // The data is handed straight to the list, so only its own placing of rows is tested, without
  // paging or requests.
  live->getList()->setData(more);
  // Ten battles fill five rows and twenty fill ten. The five new rows go below the old ones, so
  // the offset must drop by five row heights for the same rows to stay in view.
  EXPECT_FLOAT_EQ(table->getContentOffset().y, before - 5 * CompetitionVideoList::kRowHeight);
  // Four battles make two rows, fewer than were shown before, so there is no old position to keep
  // and the list returns to its smallest offset, the top.
  live->getList()->setData(std::vector<CompetitionVideoData>(more.begin(), more.begin() + 4));
  EXPECT_FLOAT_EQ(table->getContentOffset().y, table->minContainerOffset().y) << "back at the top";
}

}  // namespace
