// The friends page of the social window driven through the shared screen
// harness against the loopback message and game servers: the list read page
// by page, row touches (applications answered, entries selected, the quick
// menu by the invitation rule), the answers to item requests and the
// notification dots, a deletion whose reply comes late, and the item request
// and gift dialogs reporting back to the page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/CollectionViewCommonItem.h"
#include "Common/component/ControlButtonBase.h"
#include "Common/component/DropListButton.h"
#include "Common/component/EfRichText.h"
#include "Common/component/EfRichTextMarkup.h"
#include "Common/component/PlayerHeadUI.h"
#include "Common/component/TabView.h"
#include "engine/http/HttpClient.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/CFGItem.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"
#include "info/PlayerInfo.h"
#include "network/Model.h"
#include "info/RedPointInfo.h"
#include "info/SocialFriendInfo.h"
#include "support/FriendScenario.h"
#include "support/ScreenHarness.h"
#include "support/SocialWindow.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendSeekUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendTradeUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendUI.h"
#include "info/FriendChatInfo.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

using testsupport::friends::listReply;
using testsupport::friends::Row;
using testsupport::tap;

// Larger than 32 bits can hold, so an id cut short on its way into a request would show in the
// compared bodies.
constexpr int64_t kOwnPlayerId = 7000000001LL;

// A server row with the nickname "p" and the id. An item id brings a count of 1 with it, and no
// item means a count of 0; operationId is what the answers to a request send back as "AID".
Row row(int type, const std::string& id, int operationId = 0, int itemId = 0, int intimacy = 20) {
  Row r;
  r.type = type;
  r.playerId = id;
  r.nickname = "p" + id;
  r.operationId = operationId;
  r.itemId = itemId;
  r.itemCount = itemId ? 1 : 0;
  r.intimacy = intimacy;
  return r;
}

// Friends with consecutive ids: friendsFrom(119, 20) gives "119" to "138". Tests overlap two
// ranges to repeat a friend on purpose.
std::vector<Row> friendsFrom(int first, int count) {
  std::vector<Row> rows;
  for (int i = 0; i < count; ++i) rows.push_back(row(4, std::to_string(first + i)));
  return rows;
}

// tradeIntimacy is what giving or requesting the item costs; 0 means it is free. Whether the item
// may be traded at all does not follow from the cost: 39999 has a cost of 5 and is still left out.
CFGItem item(int id, int kind, int intimacy) {
  CFGItem r;
  r.id = id;
  r.itemText = "item " + std::to_string(id);
  r.kind = kind;
  r.tradeIntimacy = intimacy;
  return r;
}

// The material counts are fixed, as the tests look only at which materials a unit has. A second
// material of 0 stands for none.
CFGUnitPack pack(int unitType, int first, int second, int building = unittype::kBarrack) {
  CFGUnitPack r;
  r.unitType = unitType;
  r.material1Id = first;
  r.material1Count = 2;
  r.material2Id = second;
  r.material2Count = 3;
  r.packTab = building;
  return r;
}

// Reads the dot's state from the shared store, so it shows what the page wrote there and not what
// is drawn.
bool isOpen(RedPointInfo::PointType dot) { return RedPointInfo::instance(true)->getInfo(dot) == RedPointInfo::kOpen; }

std::string text(const char* key, std::vector<std::string> args = {}) {
  return LanguageManager::instance(true)->getLanguage(key, args);
}

// Opens the page against the loopback servers with canned replies. The config tables and info
// singletons are shared by the whole process, so SetUp fills them before a window opens and
// TearDown empties them again.
class SocialFriendUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    PlayerInfo* player = PlayerInfo::instance(true);
    // The player's values are written anew for every test, because TearDown does not reset
    // PlayerInfo and the invitation test changes the alliance and the job.
    player->setPlayerId(kOwnPlayerId);
    player->setCbId(5);
    player->setCbIdJ(1);
    // Items 40001 (cost 10) and 40002 (no cost) may be traded, 39999 and 30001 not.
    CFGItem::array = {item(30001, 3, 0), item(39999, 2, 5), item(40001, 2, 10), item(40002, 2, 0)};
    // The flag belongs to the rows set above, and TearDown clears both together.
    CFGItem::loaded = true;
    harness_.openScreenScene();
    harness_.serveGame();
    // The items the player holds: three of 40001, five of 30001 and one of 40002. The tests that
    // read the held count "3" or the two gifts build on this reply.
    harness_.reply("10603", R"({"LS":[{"IId":40001,"IN":3},{"IId":30001,"IN":5},{"IId":40002,"IN":1}]})");
    // These calls need no data in their replies. They agree to or refuse an application, delete a
    // friend, invite, give an item, and agree to, refuse or cancel an item request.
    for (const char* func : {"1503", "1504", "1505", "1301", "1601", "1603", "1604", "1605"}) harness_.reply(func, "{}");
    // The id of a sent item request; the page must store 41 as the entry's operation id.
    harness_.reply("1602", R"({"AID":41})");
    // 90000 seconds are one day and one hour, which the record view shows as 1 day.
    harness_.reply("1606", R"([{"Type":2,"ItemId":40001,"ItemNum":1,"Time":90000}])");
  }
  void TearDown() override {
    // The views go first, while the tables and singletons they were built on still hold their
    // data. The check avoids creating a manager only to empty it.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
    for (RedPointInfo::PointType dot : {SocialFriendUI::kFriendDot, SocialFriendUI::kFriendTradeDot}) {
      // Both dots are closed before the store itself is cleared, so an open dot cannot reach the
      // next test.
      RedPointInfo::instance(true)->closeRedPoint(dot);
    }
    // The next test starts with fresh stores instead of the friends and dots of this one.
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<SocialFriendInfo>::singletonClearFunc();
    // Both tables are static; rows left here would be found by other tests of the process.
    CFGItem::array.clear();
    CFGItem::loaded = false;
    CFGUnitPack::array.clear();
    CFGUnitPack::loaded = false;
  }

  // The social window opened on its friends tab with the list the server gives.
  SocialFriendUI* open(const std::string& list) {
    // replyBody takes the whole reply with its status, while reply() above takes only what goes
    // under "data".
    harness_.replyBody("1501", list);
    return open();
  }
  // Fills page_ and window_. Calling it again in a loop opens the page anew with the reply set
  // last, so pointers to rows from before must not be used after it. Callers check the returned
  // page for nullptr.
  SocialFriendUI* open() {
    page_ = testsupport::openSocialTab<SocialFriendUI>(harness_, HallSocialContactUI::kFriendTab, window_);
    return page_;
  }
  // Lets requests and frames come to rest; the checks on sent bodies and on the list rely on it
  // after a tap.
  void settle() { harness_.settle(); }
  // The bodies sent for one function, oldest first. They add up over the whole test, so loops look
  // at the last one or compare the size from before.
  std::vector<std::string> bodiesOf(const char* func) const { return harness_.paramsOf(func); }
  // The row that shows entry `index` (scrolled into view first).
  SocialFriendCell* rowAt(int index) {
    // Only a cell the table has at the moment can be returned. Without a table, a cell or a row
    // child the result is nullptr.
    Qmx_TableView* table = page_->getList()->getMainTableView();
    engine::TableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return cell ? dynamic_cast<SocialFriendCell*>(cell->getChildByTag(SocialFriendList::kRowTag)) : nullptr;
  }
  SocialFriendList::Entry entry(int index) const {
    // An index past the end gives a default entry, so a wrong index fails a comparison instead of
    // stopping the run on an empty optional.
    return page_->getList()->getCellInfoByIdx(static_cast<size_t>(index)).value_or(SocialFriendList::Entry{});
  }
  // Touching a row away from its buttons and its head.
  void select(int index) {
    // A failed ASSERT in a helper leaves only the helper, and the test goes on after it.
    ASSERT_NE(rowAt(index), nullptr);
    // The name lies outside the buttons and the head, so the touch selects the entry and opens no
    // menu.
    tap(testsupport::find(rowAt(index), "m_pUserName"));
    settle();
  }
  // Looks below the page only; dialogs are asked through testsupport::isShown with their own
  // pointer.
  bool shown(const char* member) const { return testsupport::isShown(testsupport::find(page_, member)); }
  template <class T>
  T* member(const char* name) const {
    return testsupport::find<T>(page_, name);
  }
  // The name is searched below the given view, so the window finds the buttons of the page inside
  // it.
  void pressButton(BaseView* view, const char* name) {
    tap(testsupport::find(view, name));
    settle();
  }

  testsupport::ScreenHarness harness_;
  HallSocialContactUI* window_ = nullptr;
  SocialFriendUI* page_ = nullptr;
};

TEST_F(SocialFriendUITest, TheListIsReadPageByPageWhileAPageHoldsTwentyFriends) {
  Row named = row(4, "2", 0, 0);
  named.nickname = "#fdc=1#Bob";
  // 19 friends and the one put in front make 20, a full page. Index 0 is the friend with markup in
  // the nickname.
  std::vector<Row> first = friendsFrom(100, 19);
  first.insert(first.begin(), named);
  const std::string records = R"({"IT":1,"NN":"#fdc=1#Bob","IID":40001,"RT":1},{"IT":2,"NN":"Cy","IID":40002,"RT":0})";
  // The bodies are served in this order, one per request: a full page first, then seven friends.
  harness_.replyBodies("1501", {listReply(first, records), listReply(friendsFrom(200, 7))});
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(page_->getList()->getDataCount(), 20);
  EXPECT_TRUE(shown("m_haveDataNode"));
  EXPECT_FALSE(shown("m_listNullTip"));
  // Another player's nickname shows as typed, markup and all.
  EXPECT_EQ(member<engine::Label>("m_pUserName")->getString(), "#fdc=1#Bob");
  // With nothing selected the record view shows the system records, the
  // game's picture after the first; the nickname stays literal in it.
  ASSERT_EQ(page_->getSystemRecords().size(), 2u);
  // "#img=4#" is seven characters long, so the last seven must be exactly that.
  EXPECT_EQ(page_->getSystemRecords()[0].substr(page_->getSystemRecords()[0].size() - 7), "#img=4#");
  EXPECT_EQ(page_->getSystemRecords()[1].find("#img="), std::string::npos);
  ASSERT_EQ(page_->getRecordList()->getItems().size(), 2u);
  // Each line of the record view has its rich text as first child.
  auto* line = dynamic_cast<EfRichText*>(page_->getRecordList()->getItems()[0]->getChildren().front());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->getString(), page_->getSystemRecords()[0]);
  EXPECT_NE(line->getString().find(EfRichTextMarkup::escapePlayerText("#fdc=1#Bob")), std::string::npos)
      << "the nickname cannot open a run of the markup";

  // The last row comes into view: page 2 is asked for and appended.
  page_->getList()->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  settle();
  // 20 from the first page and 7 from the second.
  EXPECT_EQ(page_->getList()->getDataCount(), 27);
  // A page of seven friends ends the paging, however often the end is reached.
  page_->getList()->getMainTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  settle();
  // The whole list is compared, so a third request after the short page would fail here.
  EXPECT_EQ(bodiesOf("1501"), (std::vector<std::string>{R"({"Sort":1,"PG":1,"PC":20})", R"({"Sort":1,"PG":2,"PC":20})"}));

  // Coming back to the front (a friend's card opened above it closes) starts over at page 1.
  harness_.replyBodies("1501", {listReply({})});
  // The table is scrolled to its end, so the last entry is the one sure to have a cell.
  SocialFriendCell* last = rowAt(page_->getList()->getDataCount() - 1);
  ASSERT_NE(last, nullptr);
  tap(last->getHeadSp());
  settle();
  // The menu's buttons carry the entry id as their tag, so the card entry is found without relying
  // on its place.
  for (engine::ControlButton* button : page_->getMenu()->getMenuBtns()) {
    if (button->getTag() == SocialFriendUI::kMenuCard) tap(button);
  }
  settle();
  PlayerCardUIMenu* card = harness_.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  // Closing the card brings the page back to the front, which is what starts the new read.
  card->popSelfFromViewStack();
  settle();
  // The page number is 1 again and not 3, and the empty reply replaces the 27 entries instead of
  // adding to them.
  EXPECT_EQ(bodiesOf("1501").back(), R"({"Sort":1,"PG":1,"PC":20})");
  EXPECT_EQ(page_->getList()->getDataCount(), 0);
  EXPECT_TRUE(shown("m_listNullTip"));
  EXPECT_FALSE(shown("m_haveDataNode"));
}

TEST_F(SocialFriendUITest, AFullPageThatRepeatsAListedFriendStillLeadsToTheNextPageAndAsksEachPageOnce) {
  // A server whose pages follow its "PG": a friend who came online between
  // the requests moved from page 1 to page 2, so page 2 lists the last
  // friend of page 1 again and holds 19 new ones; page 3 ends the list.
  harness_.game().answerWith("1501", [](const std::string& param) {
    // The searched text is five characters long with its quotes and colon, so the number starts at
    // + 5, and atoi stops at the comma after it. From "PG":2,"PC":20 it reads 2.
    const size_t at = param.find(R"("PG":)");
    const int pageNumber = at == std::string::npos ? 0 : std::atoi(param.c_str() + at + 5);
    // Page 1 holds "100" to "119", page 2 "119" to "138" and page 3 "139" to "141". Friend "119"
    // is on two pages.
    switch (pageNumber) {
      case 1: return listReply(friendsFrom(100, 20));
      case 2: return listReply(friendsFrom(119, 20));
      case 3: return listReply(friendsFrom(139, 3));
      default: return listReply({});
    }
  });
  ASSERT_NE(open(), nullptr);
  Qmx_TableView* table = page_->getList()->getMainTableView();
  ASSERT_NE(table, nullptr);
  // The last row comes into view after each page, and once more after the last.
  for (int end = 0; end < 3; ++end) {
    // The first round brings page 2, the second page 3, and the third must bring nothing, as page
    // 3 held only three friends.
    table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    harness_.step(0.5);
    // Fails when requests do not come to rest, as they would if the end of the list kept asking
    // for another page.
    ASSERT_TRUE(harness_.settleHttp()) << "the list keeps asking after the end " << end;
    harness_.frame();
  }
  EXPECT_EQ(bodiesOf("1501"), (std::vector<std::string>{R"({"Sort":1,"PG":1,"PC":20})", R"({"Sort":1,"PG":2,"PC":20})",
                                                        R"({"Sort":1,"PG":3,"PC":20})"}));
  // 20 + 19 + 3: the repeated friend is kept once. Page 2 still counts as full, since its reply
  // held 20 rows although the list grew by 19.
  EXPECT_EQ(page_->getList()->getDataCount(), 42);
}

// How the request for the second page ends the first time it is sent: with
// no page (refused, timed out, its link cut), or with a reply whose "data"
// is no page, which ends the list as a page that is not full does.
enum class PageEnd { kRefused, kTimedOut, kCutLink, kNoPageData };

// One way for the second page to end, with the requests and rows it must lead to.
struct FailedPageCase {
  const char* name;
  PageEnd end;
  // The pages "1501" asked for, from 1, and the rows shown at the end.
  std::vector<int> pagesAsked;
  // 25 when the page asked again brings its five friends, 20 when no further page is asked for.
  int rows;
};
// GoogleTest finds this by its name and prints the case's name in messages; without it the value
// would be shown as raw bytes.
void PrintTo(const FailedPageCase& row, std::ostream* out) { *out << row.name; }

// Keeps the set-up and helpers of the page's fixture and adds the parameter to them.
class SocialFriendFailedPageTest : public SocialFriendUITest, public ::testing::WithParamInterface<FailedPageCase> {
 protected:
  // The list scrolled away from its end and back, as a player drags it: the
  // last row comes into view anew.
  void scrollToEndAgain() {
    Qmx_TableView* table = page_->getList()->getMainTableView();
    ASSERT_NE(table, nullptr);
    // The far end from the last row. The frame after it lets the table take the last row out of
    // view; without it the move back would not make the row come in anew.
    table->setContentOffset(table->minContainerOffset(), false);
    harness_.frame();
    table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    harness_.frame();
  }
};

// The page is opened on a full first page, the request for page 2 ends in the way of the case, and
// a second scroll to the end shows whether page 2 is asked for again.
TEST_P(SocialFriendFailedPageTest, ThePageAfterAFullOneIsAskedAgainUntilAReplyEndsTheList) {
  const FailedPageCase& row = GetParam();
  // A reply with flag 0 whose "data" is an array is accepted but holds no page. The other body is
  // a refusal with flag 2.
  const std::string second = row.end == PageEnd::kNoPageData ? R"({"status":{"flag":0},"data":[]})"
                                                             : R"({"status":{"flag":2,"content":"busy"},"data":{}})";
  // One body per request. The third answers the repeated request for page 2 and stays unused when
  // the list has ended.
  harness_.replyBodies("1501", {listReply(friendsFrom(100, 20)), second, listReply(friendsFrom(200, 5))});
  ASSERT_NE(open(), nullptr);
  ASSERT_EQ(page_->getList()->getDataCount(), 20);
  if (row.end == PageEnd::kTimedOut || row.end == PageEnd::kCutLink) {
    // The loopback server keeps its answer: the read time-out ends the
    // request, or the link is cut while the answer comes.
    const auto how = row.end == PageEnd::kTimedOut ? testsupport::ScreenHarness::Unanswered::TimedOut
                                                   : testsupport::ScreenHarness::Unanswered::CutLink;
    // The scroll is handed over as the action that sends the request, so the helper can prepare
    // the silence before page 2 is asked for.
    ASSERT_TRUE(harness_.endUnanswered("1501", how, [this] { scrollToEndAgain(); })) << "page 2 is not asked for";
  } else {
    scrollToEndAgain();
    // Waits until the second call has arrived; settling alone could return before the request is
    // sent at all.
    ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1501").size() == 2; })) << "page 2 is not asked for";
    ASSERT_TRUE(harness_.settleHttp());
  }
  harness_.frame();
  EXPECT_EQ(page_->getList()->getDataCount(), 20) << "the page that did not come adds nothing";

  // The same gesture again: a failed page is asked for a second time, an ended list stays quiet.
  scrollToEndAgain();
  settle();
  std::vector<std::string> asked;
  // Builds the body each request must have; the sort order and the page size of 20 never change.
  for (int pageNumber : row.pagesAsked) asked.push_back(R"({"Sort":1,"PG":)" + std::to_string(pageNumber) + R"(,"PC":20})");
  EXPECT_EQ(bodiesOf("1501"), asked);
  // 20 rows of the first page, plus the five of the repeated page where there was one.
  EXPECT_EQ(page_->getList()->getDataCount(), row.rows);
}

// {1, 2, 2} means a failure does not advance the page number, so no friends are skipped. The names
// use letters only, as GoogleTest makes them part of the test's name.
INSTANTIATE_TEST_SUITE_P(Ends, SocialFriendFailedPageTest,
                         ::testing::Values(FailedPageCase{"refused", PageEnd::kRefused, {1, 2, 2}, 25},
                                           FailedPageCase{"timedOut", PageEnd::kTimedOut, {1, 2, 2}, 25},
                                           FailedPageCase{"cutLink", PageEnd::kCutLink, {1, 2, 2}, 25},
                                           FailedPageCase{"noPageData", PageEnd::kNoPageData, {1, 2}, 20}),
                         [](const ::testing::TestParamInfo<FailedPageCase>& info) { return std::string(info.param.name); });

// Answers two applications first and then touches the rows that are left, so the indices in the
// cases are those after the refusal.
TEST_F(SocialFriendUITest, RowTouchesAnswerApplicationsSelectEntriesAndFillTheRightPanel) {
  // Opened before the list is read, so the check below shows that the page leaves it open for the
  // application of "16".
  RedPointInfo::instance(true)->openRedPoint(SocialFriendUI::kFriendDot);
  ASSERT_NE(open(listReply({row(1, "11", 31), row(1, "12", 32), row(4, "13"), row(2, "14", 51, 40001),
                            row(3, "15", 61, 40002), row(1, "16", 33)})),
            nullptr);
  // Agree and refuse send the application's operation id and leave the selection.
  tap(rowAt(0)->getOkBtn());
  settle();
  tap(rowAt(1)->getRefuseBtn());
  settle();
  // 31 and 32 are the operation ids of the rows, not the player ids "11" and "12".
  EXPECT_EQ(bodiesOf("1503"), (std::vector<std::string>{R"({"AID":31})"}));
  EXPECT_EQ(bodiesOf("1504"), (std::vector<std::string>{R"({"AID":32})"}));
  EXPECT_EQ(page_->getSelectedIndex(), -1);
  // The accepted application stays in its place and becomes a friend, while the refused one leaves
  // the list.
  EXPECT_EQ(entry(0).type, SocialFriendCell::kFriend);
  EXPECT_EQ(page_->getList()->getDataCount(), 5) << "the refused application is gone";
  EXPECT_TRUE(isOpen(SocialFriendUI::kFriendDot)) << "an application is left";

  // The order is now "11", "13", "14", "15", "16". A friend or an application asks for the trade
  // history, an item request for the held count of its item. "11" comes last because the checks
  // after the loop read its record view.
  const struct {
    const char* name;
    int index;
    const char* part;
    bool menu;
    bool seekView;
    const char* request;
    std::string body;
  } cases[] = {
      {"an application's head", 4, "m_pHeadSp", false, false, "1606", R"({"FPID":"16"})"},
      {"a friend's head", 1, "m_pHeadSp", true, false, "1606", R"({"FPID":"13"})"},
      {"a received request", 2, "m_pUserName", false, true, "10603", R"({"PId":7000000001,"IId":[40001]})"},
      {"a sent request", 3, "m_pUserName", false, true, "10603", R"({"PId":7000000001,"IId":[40002]})"},
      {"a friend elsewhere", 0, "m_pUserName", false, false, "1606", R"({"FPID":"11"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A menu left open by the case before would make the check of isShown() wrong.
    page_->getMenu()->hideMenu();
    tap(testsupport::find(rowAt(c.index), c.part));
    settle();
    EXPECT_EQ(page_->getSelectedIndex(), c.index);
    // The flag is read from the row on screen, so it shows that the selection reached the row and
    // not only the page.
    EXPECT_TRUE(rowAt(c.index)->getInfo().selected);
    EXPECT_EQ(page_->getMenu()->isShown(), c.menu);
    EXPECT_EQ(shown("m_pSeekNode"), c.seekView);
    EXPECT_EQ(shown("m_pNormalNode"), !c.seekView);
    // Earlier cases have sent the same function, so only the newest body belongs to this touch.
    EXPECT_EQ(bodiesOf(c.request).back(), c.body);
  }
  // The record view of the friend: the trade a day ago, in green.
  ASSERT_EQ(page_->getRecordList()->getItems().size(), 1u);
  const engine::Node* record = page_->getRecordList()->getItems()[0].get();
  const auto* what = dynamic_cast<const engine::Label*>(record->getChildren()[0]);
  const auto* age = dynamic_cast<const engine::Label*>(record->getChildren()[1]);
  ASSERT_NE(what, nullptr);
  ASSERT_NE(age, nullptr);
  // The record of type 2 uses the text "FriendTrade_2" with the item's name.
  EXPECT_EQ(what->getString(), text("FriendTrade_2", {LanguageManager::instance(true)->getItemLanguageByItemType(40001)}));
  // 90000 / 86400 gives one whole day; the remaining hour is dropped.
  EXPECT_EQ(age->getString(), text("MailTime2", {"1"}));
  EXPECT_EQ(what->getTextColor().g, 232);
  EXPECT_TRUE(shown("m_pGivingBtn"));
  // The request views: agree and refuse for a received one, with the held count; cancel for the player's own.
  harness_.reply("10603", R"({"LS":[{"IId":40001,"IN":3}]})");
  // Index 2 is "14", who asks for 40001: three are held and the item costs 10.
  select(2);
  EXPECT_TRUE(shown("m_pRBtnOk"));
  EXPECT_FALSE(shown("m_pCancelBtn"));
  EXPECT_EQ(member<engine::Label>("m_pWarehouse")->getString(), text("FriendWarehouse", {"3"}));
  EXPECT_EQ(member<engine::Label>("m_pRNeedIntimacy")->getString(), "10");
  // Index 3 is the request the player sent to "15"; the player can take it back but not answer it.
  select(3);
  EXPECT_FALSE(shown("m_pRBtnOk"));
  EXPECT_TRUE(shown("m_pCancelBtn"));
  EXPECT_FALSE(testsupport::isShown(member<engine::Label>("m_pRNeedIntimacy")->getParent())) << "40002 costs nothing";
}

// Each case selects an entry, refuses the application at index 0 and then uses a button of the
// right panel, which must act on the selected player and not on whoever now has the old index.
TEST_F(SocialFriendUITest, RefusingAnApplicationKeepsTheSelectionOnTheEntryThePlayerChose) {
  // The refused application goes from the list; the rows after it move up
  // one place, and the right panel's buttons still act on the entry the
  // player selected (or on none when that was the application itself).
  const struct {
    const char* name;
    // The index before the refusal; selectedAfter is one lower, or -1 when the selected entry
    // itself goes.
    int select;
    int selectedAfter;
    const char* button;
    // nullptr where the button opens a dialog instead of sending; then dialogFor names the friend
    // the dialog must be for.
    const char* request;
    std::string body;
    std::string dialogFor;
  } cases[] = {
      {"a friend after it, given an item", 2, 1, "m_pGivingBtn", nullptr, "", "14"},
      {"a received request after it, agreed", 3, 2, "m_pRBtnOk", "1603", R"({"AID":51})", ""},
      {"the application itself", 0, -1, nullptr, nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(open(listReply({row(1, "11", 31), row(4, "13"), row(4, "14"), row(2, "16", 51, 40001), row(4, "15")})),
              nullptr);
    select(c.select);
    // The id is kept before the refusal, because the same index names another entry afterwards.
    const std::string chosen = entry(c.select).playerId;
    tap(rowAt(0)->getRefuseBtn());
    settle();
    ASSERT_EQ(bodiesOf("1504").back(), R"({"AID":31})");
    ASSERT_EQ(page_->getList()->getDataCount(), 4);
    EXPECT_EQ(page_->getSelectedIndex(), c.selectedAfter);
    for (int index = 0; index < page_->getList()->getDataCount(); ++index) {
      // The selected flag must be on the chosen player alone, and on nobody when the chosen entry
      // was removed.
      EXPECT_EQ(entry(index).selected, entry(index).playerId == chosen && c.selectedAfter >= 0) << index;
    }
    if (!c.button) continue;
    // Counts the earlier requests, so the check after the button proves that exactly one more was
    // sent.
    const size_t sentBefore = c.request ? bodiesOf(c.request).size() : 0;
    pressButton(page_, c.button);
    if (c.request) {
      // Agreeing must send 51, the operation id of "16", although that entry has moved from index
      // 3 to 2.
      ASSERT_EQ(bodiesOf(c.request).size(), sentBefore + 1);
      EXPECT_EQ(bodiesOf(c.request).back(), c.body);
    }
    if (!c.dialogFor.empty()) {
      SocialFriendTradeUI* dialog = harness_.top<SocialFriendTradeUI>();
      ASSERT_NE(dialog, nullptr);
      // "14" moved from index 2 to 1. A dialog for "15" would mean that the old index was not
      // corrected.
      EXPECT_EQ(dialog->getFPid(), c.dialogFor);
    }
  }
}

// The first case meets every condition, and each of the others breaks one: the player is in an
// alliance with job 1 or 2, and the friend has no alliance and a rank of at least 1001.
TEST_F(SocialFriendUITest, TheQuickMenuOffersAnInvitationOnlyWhereThePlayerMayInvite) {
  const struct {
    const char* name;
    int32_t alliance;
    int32_t job;
    int friendAlliance;
    int friendRank;
    // The menu's entry ids in order; 1 is the invitation, the one entry that comes and goes.
    std::vector<int> entries;
  } cases[] = {
      {"may invite", 5, 2, 0, 1001, {0, 1, 2, 3}},
      {"in no alliance", 0, 1, 0, 1500, {0, 2, 3}},
      {"job above 2", 5, 3, 0, 1500, {0, 2, 3}},
      {"friend in an alliance", 5, 1, 9, 1500, {0, 2, 3}},
      {"friend's rank below 1001", 5, 1, 0, 1000, {0, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the head is touched, since the touch builds the menu from the player's alliance
    // and job.
    PlayerInfo::instance(true)->setCbId(c.alliance);
    PlayerInfo::instance(true)->setCbIdJ(c.job);
    Row friendRow = row(4, "21");
    friendRow.allianceId = c.friendAlliance;
    friendRow.rank = c.friendRank;
    ASSERT_NE(open(listReply({friendRow})), nullptr);
    tap(rowAt(0)->getHeadSp());
    settle();
    ASSERT_TRUE(page_->getMenu()->isShown());
    std::vector<int> ids;
    // Compares the ids the menu was filled with, so the order of the entries is checked too.
    for (const FloatMenu::MenuItem& entry : page_->getMenu()->getMenus()) ids.push_back(entry.id);
    EXPECT_EQ(ids, c.entries);
  }
  // The invitation, the chat and the player's card act on the friend touched last.
  PlayerInfo::instance(true)->setCbId(5);
  PlayerInfo::instance(true)->setCbIdJ(1);
  ASSERT_NE(open(listReply({row(4, "22")})), nullptr);
  // Opens the menu through the row's head and taps the entry with the given tag. If no button has
  // that tag nothing is tapped, the menu stays open and the last check reports it.
  const auto choose = [this](int entry) {
    tap(rowAt(0)->getHeadSp());
    settle();
    for (engine::ControlButton* button : page_->getMenu()->getMenuBtns()) {
      if (button->getTag() == entry) tap(button);
    }
    settle();
    EXPECT_FALSE(page_->getMenu()->isShown());
  };
  choose(SocialFriendUI::kMenuInvite);
  EXPECT_EQ(bodiesOf("1301"), (std::vector<std::string>{R"({"PID":"22","SID":1})"}));
  // toastTexts() marks a notice with "N:" and an error with "E:" in front of the text.
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("FriendInviteClubJoin"));
  choose(SocialFriendUI::kMenuCard);
  PlayerCardUIMenu* card = harness_.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  // The card must be gone before the next choice, which touches the row below it.
  card->popSelfFromViewStack();
  settle();
  // The chat entry starts a conversation with the row's player (the chat
  // window opens from the hall's main view, which this test has not).
  choose(SocialFriendUI::kMenuChat);
  bool recorded = false;
  for (const auto& partner : FriendChatInfo::instance(true)->getChatedPlayerIds()) {
    // The store keeps the id as a number, and noMessage marks a conversation that was started
    // without any message.
    recorded = recorded || (partner.playerId == 22 && partner.noMessage);
  }
  EXPECT_TRUE(recorded) << "the row's player is in the chat store";
  // TearDown does not clear this store, so the partner added here is removed by the test itself.
  Singleton<FriendChatInfo>::singletonClearFunc();
}

// Two received requests and one sent by the player are ended one by one. The trade dot follows the
// received ones alone, so it must stay open until the second of them is answered.
TEST_F(SocialFriendUITest, AnsweredItemRequestsMakeFriendsAgainAndCloseTheTradeDotWithTheLastReceivedRequest) {
  RedPointInfo* dots = RedPointInfo::instance(true);
  // Both dots start open, so each closing seen below is the page's doing.
  dots->openRedPoint(SocialFriendUI::kFriendDot);
  dots->openRedPoint(SocialFriendUI::kFriendTradeDot);
  ASSERT_NE(open(listReply({row(2, "31", 51, 40001, 25), row(2, "32", 52, 40002), row(3, "33", 61, 40001)})),
            nullptr);
  EXPECT_FALSE(isOpen(SocialFriendUI::kFriendDot)) << "no application in the list";

  select(0);
  pressButton(window_, "m_pRBtnOk");
  EXPECT_EQ(bodiesOf("1603"), (std::vector<std::string>{R"({"AID":51})"}));
  EXPECT_EQ(entry(0).type, SocialFriendCell::kFriend);
  // 25 minus the cost of 10 for item 40001.
  EXPECT_EQ(entry(0).intimacy, 15) << "the item's intimacy cost is spent";
  EXPECT_TRUE(isOpen(SocialFriendUI::kFriendTradeDot)) << "a received request is left";

  // Cancelling the player's own request does not touch the dot, as "32" still waits for an answer.
  select(2);
  pressButton(window_, "m_pCancelBtn");
  EXPECT_EQ(bodiesOf("1605"), (std::vector<std::string>{R"({"AID":61})"}));
  EXPECT_EQ(entry(2).type, SocialFriendCell::kFriend);
  EXPECT_TRUE(isOpen(SocialFriendUI::kFriendTradeDot));

  // The last received request: after it no entry of type 2 is left and the dot closes.
  select(1);
  pressButton(window_, "m_pRBtnNo");
  EXPECT_EQ(bodiesOf("1604"), (std::vector<std::string>{R"({"AID":52})"}));
  EXPECT_EQ(entry(1).type, SocialFriendCell::kFriend);
  EXPECT_EQ(entry(1).intimacy, 20) << "refusing costs nothing";
  EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("FriendNotSeek"));
  EXPECT_FALSE(isOpen(SocialFriendUI::kFriendTradeDot));
}

// The reply to the deletion of "41" is held back until "42" is selected. The page has to remember
// whom the request was for instead of reading the selection when the reply comes.
TEST_F(SocialFriendUITest, ALateDeletionRemovesTheFriendItWasSentForNotTheOneSelectedSince) {
  ASSERT_NE(open(listReply({row(4, "41"), row(4, "42")})), nullptr);
  tap(rowAt(0)->getHeadSp());
  settle();
  for (engine::ControlButton* button : page_->getMenu()->getMenuBtns()) {
    if (button->getTag() == SocialFriendUI::kMenuDelete) tap(button);
  }
  settle();
  BaseView* box = harness_.top<BaseView>();
  // The delete entry opens a box that asks first; nothing may be deleted from the menu directly.
  ASSERT_NE(box, window_);
  // The hold is set before the button is pressed and is far longer than the connect time-out, so
  // the reply comes when the test releases it.
  harness_.game().holdAnswers("1505", std::chrono::milliseconds(20000));
  tap(testsupport::find(box, "m_okBtn"));
  // settle() is not used here, since the request stays open while its answer is held.
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1505").size() == 1; }));
  EXPECT_EQ(bodiesOf("1505"), (std::vector<std::string>{R"({"FPId":"41","BL":0})"}));
  // The cover gives way after the connect time-out; the player selects the other friend.
  harness_.step(Model::kConnectTimeoutSeconds + 0.5);
  tap(testsupport::find(rowAt(1), "m_pUserName"));
  // The first history was asked for when the head of "41" was touched, the second belongs to "42".
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1606").size() == 2; }));
  EXPECT_EQ(page_->getSelectedIndex(), 1);
  // Only now does the reply to the deletion reach the page, with another friend selected.
  harness_.http().releaseHeld();
  settle();
  // "42" moves to index 0. Unlike a refused application, a deletion leaves no entry selected.
  ASSERT_EQ(page_->getList()->getDataCount(), 1);
  EXPECT_EQ(entry(0).playerId, "42") << "the friend selected since stays";
  EXPECT_FALSE(entry(0).selected);
  EXPECT_EQ(page_->getSelectedIndex(), -1);
  EXPECT_FALSE(shown("m_pGivingBtn")) << "the record view of no one";
}

// Two histories are asked for and the first arrives last. The view must go by the friend a reply
// belongs to and not by the order of arrival.
TEST_F(SocialFriendUITest, ALateTradeHistoryIsNotShownForTheFriendSelectedSince) {
  // Each friend's history names its own item: 40001 for "41", 40002 for "42".
  harness_.game().answerWith("1606", [](const std::string& param) {
    // The request's body names the friend, so the item in a reply tells whose history it is.
    const int item = param.find(R"("41")") != std::string::npos ? 40001 : 40002;
    return R"({"status":{"flag":0},"data":[{"Type":1,"ItemId":)" + std::to_string(item) +
           R"(,"ItemNum":1,"Time":10}]})";
  });
  ASSERT_NE(open(listReply({row(4, "41"), row(4, "42")})), nullptr);
  // Holds the history of "41"; only calls sent after the hold is lifted below are answered at
  // once.
  harness_.game().holdAnswers("1606", std::chrono::milliseconds(20000));
  tap(testsupport::find(rowAt(0), "m_pUserName"));
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1606").size() == 1; }));
  // The cover gives way after the connect time-out; the player selects the
  // other friend, whose history comes at once.
  harness_.step(Model::kConnectTimeoutSeconds + 0.5);
  harness_.game().holdAnswers("1606", std::chrono::milliseconds(0));
  tap(testsupport::find(rowAt(1), "m_pUserName"));
  ASSERT_TRUE(harness_.pump([this] { return harness_.callsOf("1606").size() == 2; }));
  // The history of "42" must be in place before the held one is released, or the late reply would
  // not be late.
  ASSERT_TRUE(harness_.pump([this] {
    return !page_->getTradeRecords().empty() && page_->getTradeRecords().front().itemId == 40002;
  }));
  // Delivers the history with 40001, which must change neither the records nor the lines.
  harness_.http().releaseHeld();
  settle();
  EXPECT_EQ(page_->getSelectedIndex(), 1);
  ASSERT_EQ(page_->getTradeRecords().size(), 1u);
  EXPECT_EQ(page_->getTradeRecords().front().itemId, 40002) << "the history of the friend shown";
  ASSERT_NE(page_->getRecordList(), nullptr);
  ASSERT_EQ(page_->getRecordList()->getItems().size(), 1u);
  // The drawn line is checked besides the data, as the view could be rebuilt from the wrong reply.
  const std::string line = testsupport::labelTexts(page_->getRecordList()).front();
  EXPECT_NE(line.find(LanguageManager::instance(true)->getItemLanguageByItemType(40002)), std::string::npos) << line;
}

TEST_F(SocialFriendUITest, TheRequestDialogOffersTheTradeableItemsOfAUnitsPackAndReportsTheSentRequest) {
  // Barrack units by menu order: Rifleman (no tradeable item), Tesla Trooper
  // (two), Mind Controller (only its second: 39999 is never traded).
  CFGUnitPack::array = {pack(unittype::kMindController, 39999, 40001), pack(unittype::kTeslaTrooper, 40001, 40002),
                        pack(unittype::kAmericanSoldier, 30001, 0),
                        pack(unittype::kGrizzlyTank, 40001, 0, unittype::kChariotFactory)};
  // Set together with the rows above. They stand in another order than the menu, so the expected
  // list shows that the dialog sorts the units.
  CFGUnitPack::loaded = true;
  // 40001 costs 10, so 9 is the highest intimacy that is too low and 10 the lowest that is enough.
  for (int intimacy : {9, 10}) {
    SCOPED_TRACE(intimacy);
    ASSERT_NE(open(listReply({row(4, "51", 0, 0, intimacy)})), nullptr);
    select(0);
    pressButton(window_, "m_pSeekBtn");
    auto* dialog = harness_.top<SocialFriendSeekUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewID(), SocialFriendSeekUI::kViewId);
    // The Grizzly Tank is missing here because its pack belongs to the Chariot Factory, the other
    // category.
    EXPECT_EQ(dialog->getUnits(),
              (std::vector<int32_t>{unittype::kAmericanSoldier, unittype::kTeslaTrooper, unittype::kMindController}));
    // The drop list's vehicles, then its infantry again.
    const auto pickCategory = [&](const char* key) {
      ASSERT_TRUE(harness_.chooseInDropList(dialog->getDropList(), text(key)));
      harness_.step(0.5);
    };
    // Changing the category fills the grid anew; back at the infantry the first unit is selected
    // again.
    pickCategory("BtnSoldier_2");
    EXPECT_EQ(dialog->getCategory(), 1);
    EXPECT_EQ(dialog->getUnits(), (std::vector<int32_t>{unittype::kGrizzlyTank}));
    pickCategory("BtnSoldier_1");
    ASSERT_EQ(harness_.top<SocialFriendSeekUI>(), dialog);
    EXPECT_EQ(dialog->getCategory(), 0);
    EXPECT_EQ(dialog->getSelectedUnitIndex(), 0);
    // Unit 1 comes last because it has two targets and stays selected for the requests that
    // follow.
    const struct {
      int unit;
      bool slot1;
      bool slot2;
      bool nullTip;
    } slots[] = {{0, false, false, true}, {2, true, false, false}, {1, true, true, false}};
    for (const auto& s : slots) {
      // The unit selected already is not tapped again, as the dialog starts with it.
      if (s.unit != dialog->getSelectedUnitIndex()) tap(dialog->getGrid()->itemAtIndex(s.unit));
      harness_.frame();
      EXPECT_EQ(testsupport::isShown(dialog->getTargetSlot(1)), s.slot1) << s.unit;
      EXPECT_EQ(testsupport::isShown(dialog->getTargetSlot(2)), s.slot2) << s.unit;
      EXPECT_EQ(testsupport::isShown(testsupport::find(dialog, "m_listNullTip")), s.nullTip) << s.unit;
      // The request button and the tip for an empty unit exclude each other.
      EXPECT_EQ(testsupport::isShown(testsupport::find(dialog, "m_pRequestBtn")), !s.nullTip) << s.unit;
      if (s.unit == 2) {
        EXPECT_FLOAT_EQ(dialog->getTargetSlot(1)->getPositionX(), 235.0f) << "one target, centred";
      }
    }
    // No target chosen yet: nothing is sent.
    pressButton(dialog, "m_pRequestBtn");
    EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("FriendSeekSelectTip2"));
    // The first slot of the Tesla Trooper is 40001, of which SetUp's reply holds three.
    auto* held = dynamic_cast<engine::Label*>(dialog->getTargetSlot(1)->getChildByTag(SocialFriendSeekUI::kSlotCountTag));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getString(), text("FriendWarehouse", {"3"}));
    tap(dialog->getTargetSlot(1)->getChildByTag(SocialFriendSeekUI::kSlotIconTag)->getChildren().front());
    settle();
    // Touching the icon also opens the item's tip. It is closed when it is on top, or the request
    // button below could not be tapped.
    if (harness_.top<BaseView>() != dialog) PopUpViewManager::instance(true)->getTopView()->popSelfFromViewStack();
    harness_.step(0.5);
    ASSERT_EQ(harness_.top<SocialFriendSeekUI>(), dialog) << "the item tip closed";
    EXPECT_EQ(dialog->getSelectedTargetId(), 40001);
    pressButton(dialog, "m_pRequestBtn");
    if (intimacy < 10) {
      EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("FriendIntimacy2"));
      // The dialog itself stops the request, so the server is never asked.
      EXPECT_TRUE(bodiesOf("1602").empty());
      // Another unit clears the chosen target.
      tap(dialog->getGrid()->itemAtIndex(2));
      harness_.frame();
      // 0 means that no target is chosen; a target kept from the unit before could be requested
      // for the wrong one.
      EXPECT_EQ(dialog->getSelectedTargetId(), 0);
      pressButton(dialog, "m_pRequestBtn");
      EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("FriendSeekSelectTip2"));
      continue;
    }
    // The only body of the test, as the round with intimacy 9 sent none.
    EXPECT_EQ(bodiesOf("1602"), (std::vector<std::string>{R"({"FPId":"51","IId":40001,"IN":1})"}));
    EXPECT_EQ(harness_.top<HallSocialContactUI>(), window_) << "the dialog closed";
    EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("FriendSeekSendSuccessTip"));
    // The friend's entry turns into a sent request on the page without a new read of the list; 41
    // is the id from the canned reply.
    const SocialFriendList::Entry sent = entry(0);
    EXPECT_EQ(sent.type, SocialFriendCell::kRequestSent);
    EXPECT_EQ(sent.operationId, 41);
    EXPECT_EQ(sent.itemId, 40001);
    EXPECT_EQ(sent.itemCount, 1);
    EXPECT_TRUE(shown("m_pCancelBtn")) << "the request view of the player's own request";
  }
}

TEST_F(SocialFriendUITest, TheGiftDialogGivesOneTradeableItemAndLowersTheFriendsIntimacyByItsCost) {
  // 9 is below the cost of 10, and 12 leaves 2 after the gift.
  for (int intimacy : {9, 12}) {
    SCOPED_TRACE(intimacy);
    ASSERT_NE(open(listReply({row(4, "61", 0, 0, intimacy)})), nullptr);
    select(0);
    pressButton(window_, "m_pGivingBtn");
    auto* dialog = harness_.top<SocialFriendTradeUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getViewID(), SocialFriendTradeUI::kViewId);
    // Of the three held items 40001 and 40002 are left, in the order of the reply.
    ASSERT_EQ(dialog->getGifts().size(), 2u) << "30001 is not traded";
    EXPECT_EQ(dialog->getGifts()[0].itemId, 40001);
    EXPECT_EQ(dialog->getGifts()[0].count, 3);
    EXPECT_EQ(dialog->getSelectedIndex(), 0);
    EXPECT_EQ(harness_.top<SocialFriendTradeUI>(), dialog) << "the first item is shown without a tip";
    auto* cost = testsupport::find<engine::Label>(dialog, "m_pIntimacy");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->getString(), "10");
    // Both sides are truth values: the label must be red at 9 and must not be red at 12.
    EXPECT_EQ(cost->getTextColor().r == 255 && cost->getTextColor().g == 0, intimacy < 10) << "red while too low";
    pressButton(dialog, "m_pRequestBtn");
    if (intimacy < 10) {
      EXPECT_EQ(testsupport::toastTexts().back(), "E:" + text("FriendIntimacy1"));
      // Too little intimacy ends in an error text and no request, and the dialog is left open.
      EXPECT_TRUE(bodiesOf("1601").empty());
      continue;
    }
    // One item is given, whatever the number held.
    EXPECT_EQ(bodiesOf("1601"), (std::vector<std::string>{R"({"FPId":"61","IId":40001,"IN":1})"}));
    EXPECT_EQ(harness_.top<HallSocialContactUI>(), window_);
    EXPECT_EQ(testsupport::toastTexts().back(), "N:" + text("FriendTradeSendSuccessTip"));
    // 12 minus 10, worked out on the page, since the canned reply carries no intimacy.
    EXPECT_EQ(entry(0).intimacy, 2);
    EXPECT_EQ(entry(0).type, SocialFriendCell::kFriend);
  }
}

}  // namespace

namespace {

// The held items decide what the dialog shows: with nothing to give, the tip replaces the right
// side and the button.
TEST_F(SocialFriendUITest, AGiftDialogWithoutTradeableItemsShowsItsEmptyTipAndAnItemWithoutCostGivesForNothing) {
  const struct {
    const char* name;
    const char* held;
    bool empty;
    bool costLine;
  } cases[] = {
      {"nothing tradeable", R"({"LS":[{"IId":30001,"IN":5},{"IId":39999,"IN":2}]})", true, false},
      {"an item without cost", R"({"LS":[{"IId":40002,"IN":1}]})", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the held items of SetUp and has to come before the dialog is opened, which reads
    // them.
    harness_.reply("10603", c.held);
    ASSERT_NE(open(listReply({row(4, "71", 0, 0, 0)})), nullptr);
    select(0);
    pressButton(window_, "m_pGivingBtn");
    auto* dialog = harness_.top<SocialFriendTradeUI>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getGifts().empty(), c.empty);
    EXPECT_EQ(testsupport::isShown(testsupport::find(dialog, "m_listNullTip")), c.empty);
    EXPECT_EQ(testsupport::isShown(testsupport::find(dialog, "m_rightNode")), !c.empty);
    EXPECT_EQ(testsupport::isShown(testsupport::find(dialog, "m_pRequestBtn")), !c.empty);
    // Without a gift there is no button to press, so the rest is for the free item alone.
    if (c.empty) continue;
    // The whole line around the cost is hidden, so no 0 is shown.
    EXPECT_FALSE(testsupport::isShown(testsupport::find(dialog, "m_pIntimacy")->getParent()));
    // A friend of intimacy 0 may still be given it; the intimacy stays.
    pressButton(dialog, "m_pRequestBtn");
    // An intimacy of 0 covers a cost of 0, so the gift is sent without an error.
    EXPECT_EQ(bodiesOf("1601").back(), R"({"FPId":"71","IId":40002,"IN":1})");
    EXPECT_EQ(harness_.top<HallSocialContactUI>(), window_);
    EXPECT_EQ(entry(0).intimacy, 0);
  }
}

}  // namespace
