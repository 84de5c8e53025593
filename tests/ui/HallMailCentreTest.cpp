// The mail centre driven through the shared screen harness against the
// loopback game server: the opening tab from the hall's mail button, the
// notices and their web view, the mail list's paging, order and unread
// count, the message texts, reading, taking and deleting by taps, and the
// take-all award boxes on the virtual clock.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/_MsgData.h"
#include "Common/component/BaseButton.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/EfRichText.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "Common/viewCorrelation/CommonMessageBoxUI.h"
#include "engine/base/Director.h"
#include "engine/base/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/WebView.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "info/ItemData.h"
#include "info/RedPointInfo.h"
#include "login/LoginManager.h"
#include "support/MailScenario.h"
#include "support/RichTextShown.h"
#include "support/ScreenHarness.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallMailUI/HallInfoUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailInfoUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailList.h"
#include "ui/Panels/hallUI/HallMailUI/HallMailUI.h"
#include "ui/Panels/hallUI/HallMailUI/HallSysNoticeUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallPlayInfoBar.h"
#include "ui/Panels/hallUI/HallMallUI/HallMallUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionWarehousList.h"

namespace {

// Looks a key up without parameters. Expected texts come from the same language tables as the
// shown ones, so rewording a text does not break the tests.
std::string text(const char* key) {
  return LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{});
}

// A page reply of these (state, mid) rows.
std::string pageOf(const std::vector<std::pair<int, int>>& rows, const char* unread = "") {
  // The unread argument is pasted in front of the list as it is, so it must be empty or a complete
  // field with its trailing comma, such as "URC":20, with the comma included. No rows give an
  // empty list, which is still a valid page.
  std::string list;
  for (const auto& [state, mid] : rows) {
    if (!list.empty()) list += ",";
    // A row (1, 7) becomes MID 7, title "mail 7", state 1, an age of 3600 seconds and nothing to
    // take.
    list += R"({"MID":)" + std::to_string(mid) + R"(,"TT":"mail )" + std::to_string(mid) + R"(","ST":)" +
            std::to_string(state) + R"(,"T":3600,"CanTK":0})";
  }
  return std::string(R"({"status":{"flag":0},"data":{)") + unread + R"("L":[)" + list + "]}}";
}

// The ids count down from the first: (100, 20) gives 100 to 81, all unread. That is already the
// order the list sorts into, so the sorting does not move them.
std::vector<std::pair<int, int>> unreadRows(int first, int count) {
  std::vector<std::pair<int, int>> rows;
  for (int mid = first; mid > first - count; --mid) rows.emplace_back(1, mid);
  return rows;
}

// The ids in the order the list holds them, so one comparison checks both content and sorting.
std::vector<int> mids(const HallMailList* list) {
  std::vector<int> out;
  for (const auto& row : list->getRows()) out.push_back(row.mid);
  return out;
}

class HallMailCentreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The red dots live in a singleton, so they are cleared before and after each test. A dot left
    // open would change the tab the centre opens with.
    Singleton<RedPointInfo>::singletonClearFunc();
    HallTopBar::installLoader();
    HallPlayInfoBar::installLoader();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    harness_.openScreenScene();
    harness_.serveGame();
    // The payload is copied at once, because the event only carries a pointer to the sender's
    // data. An event without a payload is not recorded.
    mailEvents_ = dispatcher().addCustomEventListener(HallMailList::kMailEvent, [this](engine::CustomEvent* event) {
      const auto* payload = static_cast<const HallMailList::MailEvent*>(event->getUserData());
      if (payload) events_.push_back(*payload);
    });
    readEvents_ = dispatcher().addCustomEventListener(HallMailList::kReadMailEvent,
                                                      [this](engine::CustomEvent*) { ++reads_; });
  }
  void TearDown() override {
    // The listeners capture this fixture, so they go first. Events sent while the views close are
    // then no longer recorded.
    dispatcher().removeEventListener(mailEvents_);
    dispatcher().removeEventListener(readEvents_);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    // The dots are cleared last, after the views are gone and a frame has run, so closing views
    // still find the state they worked with.
    Singleton<RedPointInfo>::singletonClearFunc();
  }
  static engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

  // Runs the clock and the requests in two rounds. The first lets a window open and its requests
  // be answered, the second answers what the handling of those replies has asked for. The last
  // frame lets the final replies reach the screen. A request that does not settle is reported but
  // does not stop the test.
  void settle() {
    harness_.step(0.5);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.step(0.1);
    EXPECT_TRUE(harness_.settleHttp());
    harness_.frame();
  }
  // The mail centre opened by the mail button of a hall bar (the mall's top bar).
  HallInfoUI* openFromMailButton() {
    // A new mall is pushed at each call, so a test that opens the centre a second time removes all
    // views first. The later null results stand for failures already recorded, and callers assert
    // on them.
    HallMallUI* menu = HallMallUI::showUI();
    EXPECT_NE(menu, nullptr);
    if (!menu) return nullptr;
    menu->pushSelfToViewStack();
    settle();
    auto* mailButton = dynamic_cast<BaseButton*>(testsupport::find(menu->getTopBar(), "m_pMailBtn"));
    EXPECT_NE(mailButton, nullptr);
    if (!mailButton) return nullptr;
    EXPECT_TRUE(testsupport::tap(mailButton->getControlButton()));
    settle();
    return harness_.top<HallInfoUI>();
  }
  // The assertions end only this helper, not the test that called it, so after a failed tap the
  // caller runs on and its own checks fail as well.
  void tapTab(HallInfoUI* window, int tab) {
    ASSERT_NE(window->getTabButton(tab), nullptr);
    ASSERT_TRUE(testsupport::tap(window->getTabButton(tab)->getControlButton()));
    settle();
  }
  template <typename Page>
  static Page* page(HallInfoUI* window, int tab) {
    // Gives null when the page is of another type, which is why most callers assert before they
    // use it.
    return dynamic_cast<Page*>(window->getTabView()->getPage(tab));
  }
  // Scrolls the list to its last rows, so the reused cells show them.
  void scrollToEnd(HallMailList* list) {
    // Offset 0 puts the lower edge of the content at the lower edge of the view, which is the end
    // of a list filled from the top. Settling afterwards answers a page request that the scrolling
    // may have caused.
    list->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    settle();
  }

  testsupport::ScreenHarness harness_;
  testsupport::mail::Boxes boxes_;
  // The payloads in order of arrival. Tests that count events clear this just before the act they
  // look at, since opening the centre may already have sent some.
  std::vector<HallMailList::MailEvent> events_;
  // Counts the read events of both families, because the listener does not look at the payload.
  int reads_ = 0;

 private:
  engine::EventListenerCustom* mailEvents_ = nullptr;
  engine::EventListenerCustom* readEvents_ = nullptr;
};

TEST_F(HallMailCentreTest, TheMailButtonOpensTheTabOfTheUnreadDots) {
  boxes_.answer(harness_.game());
  const struct {
    // Dot 5 belongs to the mail and dot 12 to the messages. With both open the mail tab wins, and
    // with none the notices come up.
    const char* name;
    std::vector<int> dots;
    int opening;
  } cases[] = {{"no dot", {}, HallInfoUI::kNoticeTab},
               {"messages only", {12}, HallInfoUI::kMessageTab},
               {"mail only", {5}, HallInfoUI::kMailTab},
               {"mail and messages", {5, 12}, HallInfoUI::kMailTab}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both dots are closed before the case opens its own, otherwise a dot of the case before would
    // decide the tab.
    for (int dot : {5, 12}) RedPointInfo::instance(true)->closeRedPoint(dot);
    for (int dot : c.dots) RedPointInfo::instance(true)->openRedPoint(dot);
    HallInfoUI* window = openFromMailButton();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getViewID(), HallInfoUI::kViewId);
    EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), c.opening);
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.step(0.5);
  }
}

TEST_F(HallMailCentreTest, ARouteSelectsItsFirstTabAndAnEmptyOneNothing) {
  boxes_.answer(harness_.game());
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  // No dot is open, so the window stands on the notices, and an empty route must leave it there.
  window->selectMenuWithTabs({}, nullptr);
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallInfoUI::kNoticeTab);
  // The first entry alone picks the tab of this window. The 4 behind it must not change the
  // choice.
  window->selectMenuWithTabs({HallInfoUI::kMessageTab, 4}, nullptr);
  settle();
  EXPECT_EQ(window->getTabView()->getCurrTabSeleteId(), HallInfoUI::kMessageTab);
}

TEST_F(HallMailCentreTest, AVeryTallScreenReadsTheWideLayout) {
  boxes_.answer(harness_.game());
  // The view is replaced before the window opens, because the layout is chosen when it is loaded.
  // The assertion on the next line makes sure that this size really counts as tall, as the
  // position check would mean nothing otherwise.
  harness_.director().setView(engine::View::create("tall", engine::Size(2080, 960)));
  ASSERT_TRUE(PopUpViewManager::useIphoneXCCBI());
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  EXPECT_FLOAT_EQ(window->getTabView()->getPositionX(), 80.0f) << "the wide layout moves the tab bar";
}

TEST_F(HallMailCentreTest, RowsReadTheirKeysAndShowTheirAge) {
  LanguageManager& language = *LanguageManager::instance(true);
  // The ages lie around one day: 86399 seconds still give the first text, 86400 the second with
  // the number 1, and a negative age reads like 0. A title by type goes before the row's own, and
  // a row with neither has an empty title. Awards and parameters are read for messages and passed
  // over for mail.
  const struct {
    const char* name;
    HallMailList::MailType type;
    const char* row;
    std::string title;
    std::string time;
    size_t awards;
    bool hasText;
  } cases[] = {
      {"a title of its type", HallMailList::MailType_Mail, R"({"MID":1,"MT":4,"TT":"x","ST":1,"T":86399,"CanTK":1})",
       language.getMailTitleByType(4), text("MailTime1"), 0, false},
      {"its own title, one day", HallMailList::MailType_Mail, R"({"MID":2,"TT":"x","ST":2,"T":86400,"CanTK":0})", "x",
       language.getLanguage("MailTime2", std::vector<std::string>{"1"}), 0, false},
      {"mail carries no awards", HallMailList::MailType_Mail,
       R"({"MID":3,"ST":1,"T":-5,"CanTK":1,"A":[{"T":1,"ID":3,"N":2}],"P":[{"1":"a"}]})", "", text("MailTime1"), 0,
       false},
      {"a message carries its awards and its text", HallMailList::MailType_Message,
       R"({"MID":5,"MT":1,"ST":1,"T":0,"CanTK":1,"A":[{"T":1,"ID":3,"N":2}],"P":[{"1":"a"}]})",
       language.getMailTitleByType(1), text("MailTime1"), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is wrapped into a whole reply and read directly, so the parsing is checked without a
    // window or a request.
    const HallMailList::PageReply page =
        HallMailList::readPage(std::string(R"({"data":{"L":[)") + c.row + "]}}", c.type);
    ASSERT_EQ(page.rows.size(), 1u);
    const HallMailCell::HallMailCellInfo& row = page.rows[0];
    EXPECT_EQ(row.title, c.title);
    EXPECT_EQ(HallMailCell::timeText(row.timeSec), c.time);
    EXPECT_EQ(row.awards.size(), c.awards);
    // Here it matters only whether a text was read at all. What the text says is checked in the
    // test of the message parameters.
    EXPECT_EQ(!row.content.empty(), c.hasText);
  }
}

TEST_F(HallMailCentreTest, StateChangesSortAgainAndTheReadCountStopsAtZero) {
  RedPointInfo::instance(true)->openRedPoint(5);
  // One unread and one read mail with a server count of 1, so a single read event must bring the
  // count to 0.
  harness_.replyBodies("10801", {R"({"data":{"URC":1,"L":[{"MID":1,"ST":1,"T":0,"CanTK":1},)"
                                 R"({"MID":2,"ST":2,"T":0,"CanTK":1}]}})"});
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  HallMailList* list = page<HallMailUI>(window, HallInfoUI::kMailTab)->getMailList();
  ASSERT_EQ(mids(list), (std::vector<int>{1, 2}));
  // State 3 sorts behind state 2, so mail 1 moves from the first place to the last. The next check
  // therefore looks for it at index 1.
  list->udateItemByMid(1, 3);
  EXPECT_EQ(mids(list), (std::vector<int>{2, 1}));
  EXPECT_EQ(list->getRows()[1].canTake, 0) << "taken: no marker";
  list->udateItemByMid(77, 1);
  EXPECT_EQ(mids(list), (std::vector<int>{2, 1})) << "an unknown id only sorts";
  // A read event names the family it belongs to through a pointer. The list of that family takes
  // one off its own count.
  HallMailList::MailType family = HallMailList::MailType_Mail;
  dispatcher().dispatchCustomEvent(HallMailList::kReadMailEvent, &family);
  EXPECT_EQ(list->getUnReadMailNum(), 0);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(5), 0);
  // The dot is opened by hand while the count is already 0. The second event must leave the count
  // alone and still close the dot.
  RedPointInfo::instance(true)->openRedPoint(5);
  dispatcher().dispatchCustomEvent(HallMailList::kReadMailEvent, &family);
  EXPECT_EQ(list->getUnReadMailNum(), 0) << "never below 0";
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(5), 0) << "and the dot closes again";
}

TEST_F(HallMailCentreTest, NoticesShowTheirAddressOrTheirTextAndHideWhileCovered) {
  boxes_.answer(harness_.game());
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* notices = page<HallSysNoticeUI>(window, HallInfoUI::kNoticeTab);
  ASSERT_NE(notices, nullptr);
  ASSERT_EQ(harness_.callsOf("11807").size(), 1u);
  // The expected parameter is built from the login manager's own value, so the comparison covers
  // the exact text sent without fixing that value here.
  EXPECT_EQ(harness_.callsOf("11807")[0].param,
            R"({"UserFrom":")" + LoginManager::instance(false)->getUserForm() + R"("})");
  ASSERT_EQ(notices->getWebInfos().size(), 3u);
  // The three names are counted together, so both a missing and a doubled tab button change the
  // sum.
  EXPECT_EQ(testsupport::findAll(notices, "noticeTab0").size() + testsupport::findAll(notices, "noticeTab1").size() +
                testsupport::findAll(notices, "noticeTab2").size(),
            3u);
  engine::WebView* web = notices->getWebView();
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(notices->getSelectIndex(), 0);
  // The web view keeps a log of what it was asked to load. One entry without any tap means that
  // the first notice is loaded on opening, and once only.
  ASSERT_EQ(web->getRequests().size(), 1u);
  EXPECT_EQ(web->getRequests()[0].kind, engine::WebView::Request::Kind::Url);
  EXPECT_EQ(web->getRequests()[0].content, "http://127.0.0.1/notice/1");
  EXPECT_TRUE(testsupport::isShown(web));

  ASSERT_TRUE(testsupport::tap(testsupport::find(notices, "noticeTab1")));
  settle();
  ASSERT_EQ(web->getRequests().size(), 2u);
  // The second notice holds a text and no address, so it must go in as markup, with an empty base
  // address.
  EXPECT_EQ(web->getRequests()[1].kind, engine::WebView::Request::Kind::Html);
  EXPECT_EQ(web->getRequests()[1].content, "<p>Servers rest on Sunday.</p>");
  EXPECT_EQ(web->getRequests()[1].baseUrl, "");
  // The page answers yes to an address that is none of the notices, so following a link is not
  // held back.
  EXPECT_TRUE(notices->onWebViewShouldStartLoading(web, "http://elsewhere.example/"));

  // A box over the mail centre hides the page; closing it shows the page again.
  _MsgData box;
  box.content = "covering";
  PopUpViewManager::showMessage(box);
  harness_.step(0.5);
  EXPECT_FALSE(web->isVisible());
  harness_.top<BaseView>()->popSelfFromViewStack();
  harness_.step(0.5);
  EXPECT_TRUE(web->isVisible());

  // On another tab the page stays hidden, covered or not.
  tapTab(window, HallInfoUI::kMailTab);
  EXPECT_FALSE(web->isVisible());
  PopUpViewManager::showMessage(box);
  harness_.step(0.5);
  harness_.top<BaseView>()->popSelfFromViewStack();
  harness_.step(0.5);
  EXPECT_FALSE(web->isVisible());
  // The number is taken before going back, so the last check shows that the notices already held
  // are used again.
  const size_t asked = harness_.callsOf("11807").size();
  tapTab(window, HallInfoUI::kNoticeTab);
  EXPECT_TRUE(web->isVisible());
  EXPECT_EQ(harness_.callsOf("11807").size(), asked) << "the notices are not asked again";
}

TEST_F(HallMailCentreTest, NoNoticesShowTheEmptyTip) {
  // The text given here is just the inner object, while the bodies given to replyBodies carry
  // their own data object.
  harness_.reply("11807", R"({"SNT":[]})");
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* notices = page<HallSysNoticeUI>(window, HallInfoUI::kNoticeTab);
  ASSERT_NE(notices, nullptr);
  // An empty list swaps the two halves of the page: the tip is shown, and the content and the web
  // view are hidden.
  EXPECT_TRUE(notices->getEmptyTip()->isVisible());
  EXPECT_FALSE(notices->getBaseNode()->isVisible());
  EXPECT_FALSE(notices->getWebView()->isVisible());
}

TEST_F(HallMailCentreTest, AFullPageAsksTheNextWhenTheLastRowComesBack) {
  const struct {
    const char* name;
    // The page size in the request is 20. A full page may have more behind it, so its last row
    // asks for page 2. A page of 19 is short and must end the paging after one request.
    int rows;
    size_t pages;
  } cases[] = {{"20 rows: the next page", 20, 2}, {"19 rows: the last page", 19, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScreenHarness& h = harness_;
    h.replyBodies("10801", {pageOf(unreadRows(100, c.rows)), pageOf({})});
    RedPointInfo::instance(true)->openRedPoint(5);
    // The harness and its log of requests serve both cases, so each case counts from where it
    // began. calls[before] is its own first request.
    const size_t before = h.callsOf("10801").size();
    HallInfoUI* window = openFromMailButton();
    ASSERT_NE(window, nullptr);
    auto* tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->getMailList()->getListDataNum(), static_cast<size_t>(c.rows));
    scrollToEnd(tab->getMailList());
    const auto calls = h.callsOf("10801");
    ASSERT_EQ(calls.size() - before, c.pages);
    EXPECT_EQ(calls[before].param, R"({"PG":1,"PC":20,"CK":0})");
    if (c.pages == 2) {
      EXPECT_EQ(calls[before + 1].param, R"({"PG":2,"PC":20,"CK":0})");
    }
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.step(0.5);
  }
}

TEST_F(HallMailCentreTest, RowsSortByStateThenNewestAndMergeByIdAfterARemoval) {
  RedPointInfo::instance(true)->openRedPoint(5);
  // State 1 comes first, then 2, then 3, and the higher id goes first within a state. So 9, 3, 10,
  // 7 with states 2, 1, 3, 1 become 7, 3, 9, 10.
  harness_.replyBodies("10801", {pageOf({{2, 9}, {1, 3}, {3, 10}, {1, 7}})});
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(mids(tab->getMailList()), (std::vector<int>{7, 3, 9, 10}));

  // Two full pages: the next asks page 3; one row gone, page 2 again, its rows merged.
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.step(0.5);
  const size_t before = harness_.callsOf("10801").size();
  // The server's page 2 after the removal holds the 19 mails left of it.
  harness_.replyBodies("10801", {pageOf(unreadRows(100, 20)), pageOf(unreadRows(80, 20)), pageOf(unreadRows(80, 19))});
  RedPointInfo::instance(true)->openRedPoint(5);
  window = openFromMailButton();
  tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
  ASSERT_NE(tab, nullptr);
  HallMailList* list = tab->getMailList();
  // Reaching the end of the first 20 rows brings in 80 to 61, which makes the 40 rows checked
  // next.
  scrollToEnd(list);
  ASSERT_EQ(list->getListDataNum(), 40u);
  // Type "2" removes a row, here 100, and family "0" is the mail, so the list of the messages is
  // not concerned.
  HallMailList::MailEvent removed{{"type", "2"}, {"mid", "100"}, {HallMailList::kMailEventFamilyKey, "0"}};
  dispatcher().dispatchCustomEvent(HallMailList::kMailEvent, &removed);
  ASSERT_EQ(list->getListDataNum(), 39u);
  scrollToEnd(list);
  const auto calls = harness_.callsOf("10801");
  // The next page follows from the rows held. 39 rows make one full page of 20, so page 2 is due,
  // while 40 would have given page 3. The reply holds 80 to 62, which are all in the list already,
  // so the number stays at 39.
  ASSERT_EQ(calls.size() - before, 3u);
  EXPECT_EQ(calls[before + 1].param, R"({"PG":2,"PC":20,"CK":0})");
  EXPECT_EQ(calls[before + 2].param, R"({"PG":2,"PC":20,"CK":0})") << "39 rows: page 2 again";
  EXPECT_EQ(list->getListDataNum(), 39u) << "rows that came again are merged, not doubled";
}

TEST_F(HallMailCentreTest, ThePageCountClosesTheDotButNeverOpensIt) {
  const struct {
    const char* name;
    // The count comes from the reply and not from the rows. The one row served is unread in all
    // three cases, yet URC 0 gives the count 0.
    const char* unread;
    int before;
    int after;
    int count;
  } cases[] = {{"count 0 closes", R"("URC":0,)", 1, 0, 0},
               {"a positive count opens nothing", R"("URC":3,)", 0, 0, 3},
               {"a positive count keeps it open", R"("URC":3,)", 1, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RedPointInfo::instance(true)->updateInfo(12, c.before);
    harness_.replyBodies("11801", {pageOf({{1, 4}}, c.unread)});
    HallInfoUI* window = openFromMailButton();
    ASSERT_NE(window, nullptr);
    // With the dot closed the centre opens on the notices, so the tab is tapped here to load the
    // page in that case as well.
    tapTab(window, HallInfoUI::kMessageTab);
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(12), c.after);
    EXPECT_EQ(page<HallMailUI>(window, HallInfoUI::kMessageTab)->getMailList()->getUnReadMailNum(), c.count);
    PopUpViewManager::instance(true)->removeAllViews();
    harness_.step(0.5);
  }
}

TEST_F(HallMailCentreTest, AfterAResetTheOldCellsShowNothingUntilTheNextPage) {
  RedPointInfo::instance(true)->openRedPoint(5);
  harness_.replyBodies("10801", {pageOf(unreadRows(100, 20))});
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  HallMailList* list = page<HallMailUI>(window, HallInfoUI::kMailTab)->getMailList();
  // The reset empties the rows but leaves the table's own count at 20. The reload and the scroll
  // then ask for cells that have no row behind them, and these must come back hidden.
  list->reset();
  // The table still counts 20 rows: it asks for them again while none is held.
  list->getMainTableView()->reloadData(false);
  list->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  harness_.frame();
  // Counting the cells keeps the test honest: without any cell the loop would check nothing and
  // still pass.
  int cells = 0;
  for (engine::Node* node : testsupport::findAllTagged(list, HallMailList::kCellTag)) {
    ++cells;
    EXPECT_FALSE(node->isVisible());
  }
  EXPECT_GT(cells, 0);
}

TEST_F(HallMailCentreTest, MessageParametersKeepTheirPlacesAndShowTheirTextLiterally) {
  LanguageManager& language = *LanguageManager::instance(true);
  // The template has one marked place for each of eight parameters, so a value that slips to a
  // neighbour shows up in the comparison.
  language.setLanguage("MessageCenterUI_messageType7", "{S0}|{S1}|{S2}|{S3}|{S4}|{S5}|{S6}|{S7}");
  rapidjson::Document row;
  // The key of a parameter tells its kind, and its position in the array tells its place. Kind 9
  // is unknown at position 6, so {S6} becomes empty and the next value still goes to {S7}. That is
  // why the expected text has two bars in a row.
  row.Parse(R"({"MT":7,"P":[{"1":"Ann"},{"2":[{"T":1,"ID":3,"N":300}]},{"3":2},{"4":0},{"5":1200},)"
            R"({"6":101},{"9":"lost"},{"1":"#fdc=1#"}]})");
  const std::string awards = getAwardItemText(std::string(R"([{"T":1,"ID":3,"N":300}])"));
  const std::string expected = EfRichText::escapePlayerText("Ann") + "|" + awards + "|" +
                               language.getClubJobNameByJob(2) + "|" +
                               language.getCompetitionSeasonNameById(0) + "|" +
                               language.getMilitaryRankNameByLv(1200, true) + "|" +
                               language.getRoomTypeNameByRoomType(101, false) + "||" +
                               EfRichText::escapePlayerText("#fdc=1#");
  EXPECT_EQ(HallMailList::getMessageContent(row), expected);
  // Both sides of the comparison use the same lookup, so it would also hold if the lookup gave
  // nothing. This makes sure that there is a name to show.
  EXPECT_FALSE(language.getClubJobNameByJob(2).empty());

  // A mail's "CT": a text as it is, or the parameters (kinds 3 to 6 as decimal texts) of "TT"'s template.
  const struct {
    const char* name;
    const char* data;
    std::string text;
  } cases[] = {{"text", R"({"CT":"Plain #fdc=2#words"})", EfRichText::escapePlayerText("Plain #fdc=2#words")},
               {"template 7", R"({"TT":"7","CT":[{"1":"Ann"},{"3":"2"},{"9":"x"}]})",
                EfRichText::escapePlayerText("Ann") + "|" + language.getClubJobNameByJob(2) +
                    "||{S3}|{S4}|{S5}|{S6}|{S7}"},
               {"no text", R"({"TT":"7"})", ""},
               {"another kind", R"({"CT":5})", ""}};
  for (const auto& c : cases) {
    rapidjson::Document data;
    data.Parse(c.data);
    EXPECT_EQ(HallMailInfoUI::getSystemMessageContent(data), c.text) << c.name;
  }
}

TEST_F(HallMailCentreTest, ReadingTakingAndDeletingAMessageByTaps) {
  LanguageManager::instance(true)->setLanguage("MessageCenterUI_messageType2", "Gift: {S0}");
  testsupport::mail::Boxes boxes;
  // A single unread message, id 12 and type 2, with one attachment. Its parameter looks like
  // markup, to be shown as plain characters later on.
  boxes.messages.reset({{12, 2, "", 1, 600, R"([{"T":1,"ID":1,"N":1}])", R"([{"1":"#fdc=1#"}])"}});
  boxes.answer(harness_.game());
  // The open dot makes the centre start on the messages, so no tab has to be tapped before the
  // list is read.
  RedPointInfo::instance(true)->openRedPoint(12);
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* tab = page<HallMailUI>(window, HallInfoUI::kMessageTab);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->getMailList()->getListDataNum(), 1u);
  EXPECT_EQ(tab->getMailList()->getUnReadMailNum(), 1);

  engine::TableViewCell* cell = tab->getMailList()->getMainTableView()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  events_.clear();
  // The tap goes to the tagged child inside the table cell, as that is the row the list reacts to.
  ASSERT_TRUE(testsupport::tap(cell->getChildByTag(HallMailList::kCellTag)));
  settle();
  auto* reading = harness_.top<HallMailInfoUI>();
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->getViewID(), HallMailInfoUI::kViewId);
  ASSERT_EQ(harness_.callsOf("11802").size(), 1u);
  // Reading messages sends a list of ids, even for one, while the taking below sends a single id.
  EXPECT_EQ(harness_.callsOf("11802")[0].param, R"({"MID":[12]})");
  ASSERT_EQ(events_.size(), 1u);
  // Type "1" reports a new state: message 12 is now 2, which is read. The mailType entry names the
  // family, so that only the list of the messages takes it over.
  EXPECT_EQ(events_[0], (HallMailList::MailEvent{{"type", "1"}, {"mid", "12"}, {"st", "2"}, {"mailType", "1"}}));
  EXPECT_EQ(reads_, 1);
  EXPECT_EQ(RedPointInfo::instance(true)->getInfo(12), 0) << "the last unread row was read";
  EXPECT_EQ(reading->getDeleteButton()->getTitleLabel()->getString(), text("ReceiveReward"));
  EXPECT_EQ(testsupport::shownText(reading->getRichText()), "Gift: #fdc=1#") << "a player's text makes no markup";
  ASSERT_NE(reading->getListNode(), nullptr);

  // Take: the toast, state 3, and the button deletes next.
  ASSERT_TRUE(testsupport::tap(reading->getDeleteButton()));
  settle();
  ASSERT_EQ(harness_.callsOf("11803").size(), 1u);
  EXPECT_EQ(harness_.callsOf("11803")[0].param, R"({"MID":12})");
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("MailSuccessfulTip"));
  EXPECT_EQ(reading->getMailInfo().state, 3);
  EXPECT_EQ(reading->getDeleteButton()->getTitleLabel()->getString(), text("DeleteMail"));
  EXPECT_EQ(events_.back(), (HallMailList::MailEvent{{"type", "1"}, {"mid", "12"}, {"st", "3"}, {"mailType", "1"}}));
  EXPECT_EQ(tab->getMailList()->getRows()[0].state, 3);

  // Delete: the window closes, the row goes and the empty tip shows.
  ASSERT_TRUE(testsupport::tap(reading->getDeleteButton()));
  settle();
  ASSERT_EQ(harness_.callsOf("11805").size(), 1u);
  EXPECT_EQ(harness_.top<HallInfoUI>(), window);
  // The deletion has to reach the list through its event, as the window underneath was never
  // closed or loaded again.
  EXPECT_EQ(tab->getMailList()->getListDataNum(), 0u);
  EXPECT_TRUE(tab->getEmptyTip()->isVisible());
  EXPECT_FALSE(tab->getDeleteButton()->isVisible());
  // Taking and deleting came after the reading, so neither may count as another read and lower the
  // unread number twice.
  EXPECT_EQ(reads_, 1);
}

// Mail and messages are separate families on the server whose ids can be
// the same: reading, taking or deleting in one changes that family's row,
// count and dot only.
TEST_F(HallMailCentreTest, AnActOnOneFamilyLeavesTheOtherFamilysRowWithTheSameIdCountAndDot) {
  enum Act { kRead, kTake, kDelete };
  struct Case {
    const char* name;
    HallMailList::MailType family;
    Act act;
  };
  const Case cases[] = {
      {"a mail read", HallMailList::MailType_Mail, kRead},
      {"a mail's attachment taken", HallMailList::MailType_Mail, kTake},
      {"a mail deleted", HallMailList::MailType_Mail, kDelete},
      {"a message read", HallMailList::MailType_Message, kRead},
      {"a message's attachment taken", HallMailList::MailType_Message, kTake},
      {"a message deleted", HallMailList::MailType_Message, kDelete},
  };
  // The same attachment goes to every row, so the first press on the button takes in both families
  // and the second deletes.
  const char* award = R"([{"T":1,"ID":3,"N":50}])";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    // A frame runs after the views are removed, so nothing of the last case is left when the new
    // server content is set.
    harness_.frame();
    // Three unread mails and one unread message, a mail and the message both with id 7.
    testsupport::mail::Boxes boxes;
    boxes.mail.reset({{9, 0, "m9", 1, 60, award, R"("nine")"},
                      {8, 0, "m8", 1, 60, award, R"("eight")"},
                      {7, 0, "m7", 1, 60, award, R"("seven")"}});
    boxes.messages.reset({{7, 2, "", 1, 60, award, R"([{"1":"seven"}])"}});
    boxes.answer(harness_.game());
    RedPointInfo::instance(true)->openRedPoint(RedPointInfo::kMailPoint);
    RedPointInfo::instance(true)->openRedPoint(HallMailList::requestsOf(HallMailList::MailType_Message).dot);
    HallInfoUI* window = openFromMailButton();
    ASSERT_NE(window, nullptr);
    // Both tabs are visited before anything is done, so both lists have their rows and counts. An
    // unvisited list would be empty and could not show that it was left alone.
    tapTab(window, HallInfoUI::kMailTab);
    tapTab(window, HallInfoUI::kMessageTab);
    HallMailList* lists[2] = {page<HallMailUI>(window, HallInfoUI::kMailTab)->getMailList(),
                              page<HallMailUI>(window, HallInfoUI::kMessageTab)->getMailList()};
    ASSERT_EQ(lists[0]->getUnReadMailNum(), 3);
    ASSERT_EQ(lists[1]->getUnReadMailNum(), 1);

    // The family values serve as indexes into lists: 0 is the mail and 1 the messages, so 1 -
    // acted is the other family.
    const int acted = c.family;
    const int other = 1 - acted;
    tapTab(window, acted == HallMailList::MailType_Mail ? HallInfoUI::kMailTab : HallInfoUI::kMessageTab);
    // Finds the row by its id each time, because a changed state sorts the list again and a
    // deletion shortens it. A result of -1 means that the row is gone.
    auto indexOfSeven = [](const HallMailList* list) {
      for (size_t i = 0; i < list->getRows().size(); ++i) {
        if (list->getRows()[i].mid == 7) return static_cast<ssize_t>(i);
      }
      return static_cast<ssize_t>(-1);
    };
    const ssize_t at = indexOfSeven(lists[acted]);
    ASSERT_GE(at, 0);
    ASSERT_TRUE(testsupport::tap(lists[acted]->getMainTableView()->cellAtIndex(at)->getChildByTag(
        HallMailList::kCellTag)));
    settle();
    auto* reading = harness_.top<HallMailInfoUI>();
    ASSERT_NE(reading, nullptr);
    // The acts build on each other. Opening the row reads it, one press on the button takes the
    // attachment, and a second press, on what is by then the delete button, deletes.
    const int presses = c.act == kRead ? 0 : c.act == kTake ? 1 : 2;
    for (int press = 0; press < presses; ++press) {
      ASSERT_TRUE(testsupport::tap(reading->getDeleteButton()));
      settle();
    }

    // The acted family: its row 7 read, taken or gone, its count one lower.
    const ssize_t after = indexOfSeven(lists[acted]);
    if (c.act == kDelete) {
      EXPECT_EQ(after, -1);
    } else {
      ASSERT_GE(after, 0);
      EXPECT_EQ(lists[acted]->getRows()[static_cast<size_t>(after)].state, c.act == kRead ? 2 : 3);
    }
    // The mail goes from 3 unread to 2 and the messages from 1 to 0. Taking and deleting lower the
    // count no further, since the reading has already done so.
    EXPECT_EQ(lists[acted]->getUnReadMailNum(), acted == HallMailList::MailType_Mail ? 2 : 0);
    const RedPointInfo::PointType actedDot = HallMailList::requestsOf(c.family).dot;
    // The expected value depends on the family: two unread mails are left, so that dot stays open,
    // while the messages have none left.
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(actedDot) == RedPointInfo::kOpen,
              acted == HallMailList::MailType_Mail) << "the messages dot closes with its last unread row";
    // The other family: as it was.
    const ssize_t untouched = indexOfSeven(lists[other]);
    ASSERT_GE(untouched, 0) << "the other family's row 7 is still there";
    // State 1 is the unread state it was served with, so an event that matched by id alone would
    // be caught here.
    EXPECT_EQ(lists[other]->getRows()[static_cast<size_t>(untouched)].state, 1);
    EXPECT_EQ(lists[other]->getUnReadMailNum(), other == HallMailList::MailType_Mail ? 3 : 1);
    const RedPointInfo::PointType otherDot = HallMailList::requestsOf(static_cast<HallMailList::MailType>(other)).dot;
    EXPECT_EQ(RedPointInfo::instance(true)->getInfo(otherDot), RedPointInfo::kOpen);
  }
}

// A quick second press on the reading window's button sends nothing while
// its first request is on its way.
TEST_F(HallMailCentreTest, ADoublePressTakesOrDeletesOnce) {
  struct Case {
    const char* name;
    const char* request;
    int mailsLeft;
  };
  // The request number tells the two acts apart. Taking keeps the mail in the list, and deleting
  // leaves none.
  const Case cases[] = {{"take", "10803", 1}, {"delete", "10804", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    harness_.frame();
    testsupport::mail::Boxes boxes;
    const bool take = std::string(c.name) == "take";
    // The mail is already read, so opening it adds no event. Whether it has an attachment decides
    // if the button takes or deletes.
    boxes.mail.reset({{4, 0, "m4", 2, 60, take ? R"([{"T":1,"ID":3,"N":50}])" : "[]", R"("four")"}});
    boxes.answer(harness_.game());
    HallInfoUI* window = openFromMailButton();
    ASSERT_NE(window, nullptr);
    tapTab(window, HallInfoUI::kMailTab);
    HallMailList* list = page<HallMailUI>(window, HallInfoUI::kMailTab)->getMailList();
    ASSERT_EQ(list->getListDataNum(), 1u);
    ASSERT_TRUE(testsupport::tap(list->getMainTableView()->cellAtIndex(0)->getChildByTag(HallMailList::kCellTag)));
    settle();
    auto* reading = harness_.top<HallMailInfoUI>();
    ASSERT_NE(reading, nullptr);
    const size_t sent = harness_.callsOf(c.request).size();
    events_.clear();
    // Toasts of the opening, or of the case before, are cleared so that the number at the end
    // belongs to this press.
    MessageTip::instance(true)->clearCurTip();
    ASSERT_TRUE(testsupport::tap(reading->getDeleteButton()));
    // No step and no settling lies between the two taps, so the first reply cannot have been
    // handled when the second press comes.
    ASSERT_TRUE(testsupport::tap(reading->getDeleteButton()));
    settle();
    EXPECT_EQ(harness_.callsOf(c.request).size(), sent + 1);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(testsupport::toastTexts().size(), 1u);
    EXPECT_EQ(list->getListDataNum(), static_cast<size_t>(c.mailsLeft));
  }
}

TEST_F(HallMailCentreTest, AMailIsReadAtEveryOpeningAndCentresItsAttachments) {
  testsupport::mail::Boxes boxes;
  // The newer mail is unread and has three attachments. The older one has been read and has none,
  // so the two openings below take different ways.
  boxes.mail.reset({{3, 0, "Supplies", 1, 3600, R"([{"T":1,"ID":3,"N":300},{"T":1,"ID":1,"N":5},{"T":1,"ID":2,"N":9}])",
               R"("Your supplies.")"},
              {2, 0, "Old", 2, 86400, "[]", R"("Read before.")"}});
  boxes.answer(harness_.game());
  RedPointInfo::instance(true)->openRedPoint(5);
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(mids(tab->getMailList()), (std::vector<int>{3, 2}));

  ASSERT_TRUE(testsupport::tap(tab->getMailList()->getMainTableView()->cellAtIndex(0)->getChildByTag(
      HallMailList::kCellTag)));
  settle();
  auto* reading = harness_.top<HallMailInfoUI>();
  ASSERT_NE(reading, nullptr);
  ASSERT_EQ(harness_.callsOf("10802").size(), 1u);
  EXPECT_EQ(harness_.callsOf("10802")[0].param, R"({"MID":3})");
  EXPECT_TRUE(reading->hasAward());
  // The position is cut to a whole number, so the expectation uses the same cast. A window 1281
  // wide would give 640.5 - 285 = 355.5, and the list would stand at 355.
  EXPECT_EQ(reading->getListNode()->getPositionX(),
            static_cast<float>(static_cast<int>(reading->getContentSize().width / 2.0f - 285.0f)));
  EXPECT_EQ(reading->getDeleteButton()->getTitleLabel()->getString(), text("ReceiveReward"));
  EXPECT_EQ(reads_, 1);
  reading->popSelfFromViewStack();
  settle();

  // A read mail opened again asks again and tells nobody.
  events_.clear();
  // Mail 3 has state 2 by now, the same as mail 2, and the higher id keeps the first place. Index
  // 1 is therefore still mail 2.
  ASSERT_TRUE(testsupport::tap(tab->getMailList()->getMainTableView()->cellAtIndex(1)->getChildByTag(
      HallMailList::kCellTag)));
  settle();
  reading = harness_.top<HallMailInfoUI>();
  ASSERT_NE(reading, nullptr);
  // The text is fetched at every opening, so the request goes out again although the mail was read
  // before. The event and the read count are kept for a real change from unread.
  EXPECT_EQ(harness_.callsOf("10802").size(), 2u);
  EXPECT_FALSE(reading->hasAward());
  EXPECT_EQ(reading->getDeleteButton()->getTitleLabel()->getString(), text("DeleteMail"));
  EXPECT_EQ(testsupport::shownText(reading->getRichText()), "Read before.");
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(reads_, 1);
}

// A title and a body of 600 KB each come in cut to 16 KB at a character
// boundary, before the list or the reading window lays them out.
TEST_F(HallMailCentreTest, AVeryLongTitleAndBodyShowTheirFirstSixteenKilobytes) {
  std::string title;
  std::string body;
  while (title.size() < 600 * 1024) title += "ab\xE9\x82\xAE";  // "ab邮": a cut could split the three bytes
  while (body.size() < 600 * 1024) body += "word ";
  testsupport::mail::Boxes boxes;
  // The body is passed as a piece of JSON, so it needs its own quotation marks, while the title is
  // given as plain text.
  boxes.mail.reset({{3, 0, title, 1, 3600, "[]", "\"" + body + "\""}});
  // The numbers of cuts are noted before the reply comes in. The checks at the end ask only for
  // growth, so cuts made earlier do no harm.
  const size_t titleCuts = TextBound::cutsOf("mail title");
  const size_t textCuts = TextBound::cutsOf("mail text");
  boxes.answer(harness_.game());
  RedPointInfo::instance(true)->openRedPoint(5);
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
  ASSERT_NE(tab, nullptr);
  engine::TableViewCell* cell = tab->getMailList()->getMainTableView()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  auto* row = dynamic_cast<HallMailCell*>(cell->getChildByTag(HallMailList::kCellTag));
  ASSERT_NE(row, nullptr);
  const std::string shownTitle = row->getTitleLabel()->getString();
  // 16,384 bytes hold 3,276 whole pieces of five bytes and the "ab" of the next, not its "邮".
  EXPECT_EQ(shownTitle.size(), 16382u);
  // The comparison is made first and only its result is tested, so a failure does not print two
  // texts of 16 KB.
  EXPECT_TRUE(shownTitle == title.substr(0, 16382));

  ASSERT_TRUE(testsupport::tap(row));
  settle();
  auto* reading = harness_.top<HallMailInfoUI>();
  ASSERT_NE(reading, nullptr);
  const std::string shownBody = testsupport::shownText(reading->getRichText());
  // All characters of the body take one byte, so the cut falls exactly on the limit: 3,276 pieces
  // of five bytes make 16,380, and the last four are "word" without its space.
  EXPECT_EQ(shownBody.size(), 16384u);
  EXPECT_TRUE(shownBody == body.substr(0, 16384));
  EXPECT_GT(TextBound::cutsOf("mail title"), titleCuts);
  EXPECT_GT(TextBound::cutsOf("mail text"), textCuts);
}

TEST_F(HallMailCentreTest, DeleteAllAsksFirstThenReloadsWhatTheServerKept) {
  boxes_.answer(harness_.game());
  RedPointInfo::instance(true)->openRedPoint(5);
  HallInfoUI* window = openFromMailButton();
  ASSERT_NE(window, nullptr);
  auto* tab = page<HallMailUI>(window, HallInfoUI::kMailTab);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(mids(tab->getMailList()), (std::vector<int>{3, 2, 1}));
  // This button belongs to the tab and asks for the whole list, unlike the one in the reading
  // window, which handles a single mail.
  ASSERT_TRUE(testsupport::tap(tab->getDeleteButton()));
  settle();
  auto* box = harness_.top<CommonMessageBoxUI>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getMsgType(), 1);
  EXPECT_TRUE(harness_.callsOf("10805").empty()) << "nothing goes before the confirmation";
  ASSERT_TRUE(testsupport::tap(box->getOkButton()));
  settle();
  ASSERT_EQ(harness_.callsOf("10805").size(), 1u);
  EXPECT_EQ(harness_.callsOf("10805")[0].param, "{}");
  EXPECT_EQ(harness_.top<HallInfoUI>(), window);
  // The remaining row comes from the server's answer after the deletion. The list may not simply
  // empty itself, or mail 3 would be missing.
  EXPECT_EQ(mids(tab->getMailList()), (std::vector<int>{3})) << "the mail whose attachment waits stays";
}

class TakeAllTest : public HallMailCentreTest {
 protected:
  // Sets up the replies before the centre opens, with three unread mails and the given groups for
  // the take-all request. The dot makes the centre start on the mail tab. The result is null if
  // the window did not open.
  HallMailUI* openMailTab(const char* takeAll) {
    harness_.replyBodies("10801", {pageOf({{1, 3}, {1, 2}, {1, 1}})});
    harness_.reply("10806", takeAll);
    RedPointInfo::instance(true)->openRedPoint(5);
    window_ = openFromMailButton();
    return window_ ? page<HallMailUI>(window_, HallInfoUI::kMailTab) : nullptr;
  }
  bool boxShown() const {
    return PopUpViewManager::instance(true)->getViewById(HallMailUI::kAwardBoxViewId) != nullptr;
  }
  // Looks for the layer by name across the scene, so it is also found, or missed, after the tab
  // itself has gone.
  bool swallowing() { return harness_.find("mailSwallowLayer") != nullptr; }

  HallInfoUI* window_ = nullptr;
};

TEST_F(TakeAllTest, BoxesFollowEachOtherAndTouchesAreSwallowedMeanwhile) {
  HallMailUI* tab = openMailTab(R"({"L":[[{"T":1,"ID":3,"N":1}],[{"T":1,"ID":3,"N":2}],[{"T":1,"ID":3,"N":3}]]})");
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->getReceiveButton()->isVisible());
  ASSERT_TRUE(testsupport::tap(tab->getReceiveButton()));
  // The requests are settled without a step, so the clock has not moved when the reply arrives and
  // the times below count from there.
  ASSERT_TRUE(harness_.settleHttp());
  ASSERT_EQ(harness_.callsOf("10806").size(), 1u);
  EXPECT_EQ(harness_.callsOf("10806")[0].param, "{}");
  // From the reply on: (time, a box shown, touches swallowed).
  const struct {
    double at;
    bool box;
    bool swallow;
  } timeline[] = {{0.05, true, true},  {1.45, true, true},  {1.55, false, true}, {1.65, true, true},
                  {3.05, true, true},  {3.15, false, true}, {3.25, true, true},  {4.65, true, true},
                  {4.75, false, false}};
  // The moments lie close on both sides of each change. A box closes between 1.45 and 1.55 s and
  // the next opens between 1.55 and 1.65 s, so a new one comes about every 1.6 s. The touches stay
  // swallowed in the gaps and are released with the last box.
  double now = 0.0;
  for (const auto& moment : timeline) {
    // The clock moves by the difference to the moment before, for example 0.1 s from 1.45 to 1.55.
    harness_.step(moment.at - now);
    now = moment.at;
    EXPECT_EQ(boxShown(), moment.box) << "at " << moment.at << " s";
    EXPECT_EQ(swallowing(), moment.swallow) << "at " << moment.at << " s";
  }
}

TEST_F(TakeAllTest, OnlyGroupsWithAwardsGetABox) {
  HallMailUI* tab = openMailTab(R"({"L":[[],[{"T":1,"ID":3,"N":2}],[]]})");
  ASSERT_NE(tab, nullptr);
  const size_t pages = harness_.callsOf("10801").size();
  ASSERT_TRUE(testsupport::tap(tab->getReceiveButton()));
  ASSERT_TRUE(harness_.settleHttp());
  // The first group is empty, yet a box is up after 0.05 s: a group without awards is passed over
  // without costing its share of the time.
  harness_.step(0.05);
  EXPECT_TRUE(boxShown());
  EXPECT_TRUE(swallowing());
  // This brings the clock to 1.55 s, when the only box has closed. The empty group behind it must
  // neither open one nor keep the touches swallowed.
  harness_.step(1.5);
  EXPECT_FALSE(boxShown());
  EXPECT_FALSE(swallowing());
  harness_.step(2.0);
  EXPECT_FALSE(boxShown()) << "one group, one box";
  EXPECT_TRUE(harness_.settleHttp());
  EXPECT_EQ(harness_.callsOf("10801").size(), pages + 1) << "the list reloads from page 1";
}

TEST_F(TakeAllTest, ATabClosedMidSeriesLeavesNothingSwallowingTouches) {
  HallMailUI* tab = openMailTab(R"({"L":[[{"T":1,"ID":3,"N":1}],[{"T":1,"ID":3,"N":2}],[{"T":1,"ID":3,"N":3}]]})");
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(testsupport::tap(tab->getReceiveButton()));
  ASSERT_TRUE(harness_.settleHttp());
  // At 2.0 s the second box is up and the third still waits, so the series is cut off in the
  // middle.
  harness_.step(2.0);
  ASSERT_TRUE(swallowing());
  PopUpViewManager::instance(true)->removeAllViews();
  harness_.step(0.5);
  EXPECT_FALSE(swallowing());
  // Four more seconds go well past the moment the third box was due at about 3.2 s, so a timer
  // that outlived the tab would show itself here.
  harness_.step(4.0);
  EXPECT_FALSE(swallowing());
  EXPECT_FALSE(boxShown());
}

}  // namespace

namespace {

// The lists' refill that keeps the rows on screen in place, and the icon
// grid of the attachments, on a scene of their own.
class KeptRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    harness_.openScreenScene();
  }
  void TearDown() override { Singleton<RedPointInfo>::singletonClearFunc(); }
  testsupport::ScreenHarness harness_;
};

TEST_F(KeptRowsTest, ANewPageLeavesTheRowsInViewWhereTheyWere) {
  HallMailList* list = HallMailList::create();
  list->initTableView(engine::Size(1000, 720), engine::ScrollView::Direction::Vertical,
                      engine::TableView::VerticalFillOrder::TopDown, nullptr);
  // 4.5 rows fit into the view, so the 20 rows of the first page already overflow and the list can
  // scroll.
  list->setNumOfCellsToShow(720.0f / 160.0f);
  list->setDefaultCellSize(engine::Size(1000, 160));
  harness_.scene()->addChild(list);
  // The reply is handed to the list directly, so neither a server nor a window takes part.
  list->onPageReplied(pageOf(unreadRows(100, 20), R"("URC":20,)"));
  Qmx_TableView* table = list->getMainTableView();
  EXPECT_FLOAT_EQ(table->getContentOffset().y, table->minContainerOffset().y) << "the first fill opens at the top";
  // Scrolled down by five rows: the sixth row is at the top of the view.
  table->setContentOffset(engine::Vec2(0.0f, table->minContainerOffset().y + 5 * 160.0f), false);
  // Offset plus content height gives the upper edge of the content measured from the bottom of the
  // view, here -1680 + 3200 = 1520. The offset alone would not do, as it has to change when the
  // content grows: with 40 rows the same place needs 1520 - 6400 = -4880.
  const float topBefore = table->getContentOffset().y + table->getContainer()->getContentSize().height;
  list->onPageReplied(pageOf(unreadRows(80, 20), R"("URC":40,)"));
  ASSERT_EQ(list->getListDataNum(), 40u);
  const float topAfter = table->getContentOffset().y + table->getContainer()->getContentSize().height;
  EXPECT_FLOAT_EQ(topAfter, topBefore) << "the rows in view stay put";
  // Rows gone: still in place while the content overflows.
  for (int mid = 61; mid <= 70; ++mid) list->removeItemByMid(mid);
  list->assignmentList();
  EXPECT_FLOAT_EQ(table->getContentOffset().y + table->getContainer()->getContentSize().height, topBefore);
}

TEST_F(KeptRowsTest, TheIconGridFillsRowsOfColumnsAndHidesTheRest) {
  // The rows are the items divided by three, rounded up: 7 items need 3 rows with 1 icon in the
  // last, 6 fill 2 rows exactly, and none give no row.
  const struct {
    const char* name;
    int items;
    unsigned rows;
    int shownInLast;
  } cases[] = {{"seven in three columns", 7, 3, 1}, {"six fill two rows", 6, 2, 3}, {"none", 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleUnionWarehousList* grid = BattleUnionWarehousList::create();
    grid->initTableView(engine::Size(428, 600), engine::ScrollView::Direction::Vertical,
                        engine::TableView::VerticalFillOrder::TopDown, nullptr);
    grid->setNumOfCellsToShow(600.0f / 143.0f);
    grid->setDefaultCellSize(engine::Size(428, 143));
    grid->setColumnsSpacing(1.0f);
    grid->commitSettings();
    harness_.scene()->addChild(grid);
    std::vector<std::pair<ItemData, int>> items;
    for (int i = 0; i < c.items; ++i) items.emplace_back(itemDataOfAward({1, 3, i + 1}), 0);
    grid->setListData(items);
    EXPECT_EQ(grid->getNumOfCells(), c.rows);
    EXPECT_TRUE(grid->isVisible());
    // Without rows there is no last cell to look at, so this case ends after the row number and
    // the visibility.
    if (c.rows == 0) continue;
    engine::TableViewCell* last = grid->getMainTableView()->cellAtIndex(static_cast<ssize_t>(c.rows) - 1);
    ASSERT_NE(last, nullptr);
    engine::Node* holder = last->getChildByTag(BattleUnionWarehousList::kHolderTag);
    ASSERT_NE(holder, nullptr);
    EXPECT_FLOAT_EQ(holder->getContentSize().width, 428.0f);
    std::vector<float> centres;
    int shown = 0;
    for (engine::Node* icon : holder->getChildren()) {
      // The positions of hidden icons are collected too, so a row that is not full still has to
      // hold three icons in their places.
      centres.push_back(icon->getPositionX());
      shown += icon->isVisible() ? 1 : 0;
    }
    // Two gaps of 1 leave 426 of the 428 for three columns of 142. The centres are 71, then 71 +
    // 143 = 214, then 357, and the last column ends at 428.
    EXPECT_EQ(centres, (std::vector<float>{71.0f, 214.0f, 357.0f}));
    EXPECT_EQ(shown, c.shownInLast);
  }
}

}  // namespace
