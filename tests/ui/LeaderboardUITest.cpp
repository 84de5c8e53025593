// The leaderboards driven through the shared screen harness against the
// loopback message server: page sizes from the frame, paging one request at
// a time until an empty page or a refusal ends the list, the restart when a
// tab is chosen again, the rows' places, changes and alliances, and a
// player's row opening that player's card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ListNullTip.h"
#include "Common/component/TabView.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCell.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallTopBar.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

namespace {

// One row of the server's reply. The alliance name "Iron" is sent even when `unionId` is 0, so a
// row that shows no alliance proves that the id decides and not the name. "PID" is a JSON string,
// while place, change and alliance id are numbers.
std::string player(int place, int change, long long unionId, const std::string& id = "7000000001") {
  return R"({"PID":")" + id + R"(","SID":3,"SX":1,"PT":2,"PF":1,"NN":"p)" + std::to_string(place) + R"(","CID":)" +
         std::to_string(unionId) + R"(,"CNN":"Iron","PE":1500,"RK":)" + std::to_string(place) + R"(,"CP":)" +
         std::to_string(change) + "}";
}

// A page of `count` players placed from `first` on.
const char* const kEmptyPage = R"({"status":{"flag":1},"data":[]})";

// Places run upwards from `first`: page(11, 10) gives 11 to 20. The players share the default id,
// so the rows differ only in name and place. A page may hold fewer players than were asked for,
// which the board has to cope with.
std::string page(int first, int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += (i ? "," : "") + player(first + i, 0, 1);
  return R"({"status":{"flag":1},"data":[)" + rows + "]}";
}

class LeaderboardUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    HallTopBar::installLoader();
    scene_ = harness_.openScreenScene();
  }
  void TearDown() override {
    // exists() is asked first, so a test that opened no window does not create the manager just to
    // empty it.
    if (PopUpViewManager::exists()) PopUpViewManager::instance(true)->removeAllViews();
  }
  // Replies must be set before this call, because settle() runs the first requests to their end.
  // Tab 0 is not selected explicitly; the window opens on it. The result is null if the window was
  // not created or the page has another type, so callers check it.
  LeaderboardUI_MilitaryRank* open(int tab = 0) {
    window_ = LeaderboardUI::showUI();
    EXPECT_NE(window_, nullptr);
    if (!window_) return nullptr;
    window_->pushSelfToViewStack();
    if (tab != 0) window_->selectMenuWithTabs({tab}, nullptr);
    settle();
    return dynamic_cast<LeaderboardUI_MilitaryRank*>(window_->getTabView()->getPage(tab));
  }
  void settle() { harness_.settle(); }
  // Scrolls the page's list to its end, where it asks for the next page.
  void scrollToEnd(LeaderboardUI_MilitaryRank* page) {
    // An offset of 0 is the bottom of the list; while rows remain below, y is negative. The jump
    // is not animated, so the end is reached within this call.
    page->getTableView()->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
  }
  // The request bodies in the order they were sent, counted from the start of the test and not
  // from the last replyBodies().
  std::vector<std::string> pagesAsked(const char* func) {
    std::vector<std::string> bodies;
    for (const auto& call : harness_.callsOf(func)) bodies.push_back(call.param);
    return bodies;
  }

  testsupport::ScreenHarness harness_;
  engine::Scene* scene_ = nullptr;
  LeaderboardUI* window_ = nullptr;
};

TEST_F(LeaderboardUITest, PagesFillTheFrameOneRequestAtATimeUntilAnEmptyPage) {
  // 1540 gives 10 and 1541 gives 11, so a partly visible row counts as a whole one. A height of
  // 1000 still gives 10, which keeps a small frame from asking for tiny pages.
  const struct {
    float height;
    int size;
  } sizes[] = {{1000.0f, 10}, {2000.0f, 13}, {1540.0f, 10}, {1541.0f, 11}};
  for (const auto& c : sizes) EXPECT_EQ(LeaderboardUI_MilitaryRank::pageSizeFor(c.height), c.size) << c.height;

  harness_.replyBodies("2101", {page(1, 10), page(11, 10), kEmptyPage});
  LeaderboardUI_MilitaryRank* board = open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  // Depends on the frame the harness opens, so it is read from the board and put into the expected
  // bodies. The replies hold ten rows whatever it is.
  const int size = board->getPageSize();
  EXPECT_EQ(board->getRowCount(), 10u);
  // At the end of the list: one request, however often the list is moved there.
  scrollToEnd(board);
  scrollToEnd(board);
  // Read before settle(), while the request for page 2 is still out; the second scroll above must
  // not have added another.
  EXPECT_FALSE(board->isRequestIdle());
  settle();
  EXPECT_EQ(board->getRowCount(), 20u);
  // Ten rows were added below a list that stood at offset 0, so the offset has to move by ten row
  // heights for the same rows to stay in view.
  EXPECT_FLOAT_EQ(board->getTableView()->getContentOffset().y, -10 * LeaderboardUI_MilitaryRank::kRowHeight)
      << "the rows on screen stay where they were";
  scrollToEnd(board);
  settle();
  // The scroll before this one fetched the empty page 3. This one must ask for nothing, which the
  // list of exactly three bodies below confirms.
  scrollToEnd(board);
  settle();
  const std::string pc = ",\"PC\":" + std::to_string(size) + "}";
  EXPECT_EQ(pagesAsked("2101"),
            (std::vector<std::string>{"{\"PG\":1" + pc, "{\"PG\":2" + pc, "{\"PG\":3" + pc}));
  EXPECT_FALSE(board->getHasMore());
  EXPECT_TRUE(board->getTableView()->isVisible());
  // An empty page after 20 rows ends the list only; the tip belongs to a board with no rows at
  // all.
  EXPECT_FALSE(board->getEmptyTip()->isVisible());

  // The tab chosen again starts over at page 1 (a short page fills the
  // screen, so the next one is asked for at once and ends the list).
  harness_.replyBodies("2101", {page(1, 3), kEmptyPage});
  harness_.replyBody("2102", R"({"status":{"flag":2,"content":"busy"}})");
  // Tab 1 is visited so that choosing tab 0 is a real change. Its "2102" request gets a refusal,
  // which must not disturb the first board.
  window_->selectMenuWithTabs({1}, nullptr);
  settle();
  window_->selectMenuWithTabs({0}, nullptr);
  settle();
  const std::vector<std::string> asked = pagesAsked("2101");
  // Three calls from the first part plus two new ones, hence the indices 3 and 4 below.
  ASSERT_EQ(asked.size(), 5u);
  EXPECT_EQ(asked[3], "{\"PG\":1" + pc);
  EXPECT_EQ(asked[4], "{\"PG\":2" + pc);
  // 3 and not 23: the rows of the earlier visit are replaced, not added to.
  EXPECT_EQ(board->getRowCount(), 3u);
}

TEST_F(LeaderboardUITest, AnEmptyFirstPageOrARefusalEndsTheListWithThePageShown) {
  harness_.replyBody("2101", R"({"status":{"flag":1},"data":[]})");
  LeaderboardUI_MilitaryRank* board = open();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_TRUE(board->getEmptyTip()->isVisible());
  EXPECT_FALSE(board->getTableView()->isVisible());
  EXPECT_FALSE(board->getHasMore());
  // With the end already known, reaching the bottom must not send a second "2101".
  scrollToEnd(board);
  settle();
  EXPECT_EQ(harness_.callsOf("2101").size(), 1u);

  harness_.replyBody("2102", R"({"status":{"flag":2,"content":"busy"}})");
  LeaderboardUI_MilitaryRank* alliances = open(1);
  ASSERT_NE(alliances, nullptr);
  EXPECT_TRUE(alliances->isVisible());
  // The refusal has to release the request flag as well as end the list; a flag left set would
  // leave the board waiting for a reply that has already come.
  EXPECT_TRUE(alliances->isRequestIdle());
  EXPECT_FALSE(alliances->getHasMore());
}

TEST_F(LeaderboardUITest, RowsShowPlacesChangesAndAlliancesAndAPlayerRowOpensTheCard) {
  // Four rows chosen for their branches: a medal with a fall, a medal without alliance, a
  // two-digit place with a rise, and place 1000, whose digits node stays empty. The list is short,
  // so an empty page is ready for a further request.
  harness_.replyBodies("2101", {R"({"status":{"flag":1},"data":[)" + player(1, -5, 9, "7000000001") + "," +
                                    player(3, 0, 0) + "," + player(45, 7, 9) + "," + player(1000, 0, 9) + "]}",
                                kEmptyPage});
  LeaderboardUI_MilitaryRank* board = open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->getRowCount(), 4u);
  // Looks the cell up anew on each call and gives null for a row the table has not built, which
  // the loop below checks.
  auto cell = [&](int index) {
    return dynamic_cast<LeaderboardCell_MilitaryRank*>(board->getTableView()->cellAtIndex(index));
  };
  // The sign of the change picks the icon and the label shows the amount without it: -5 becomes a
  // down arrow with "5", and 0 a line with the label hidden.
  const struct {
    int index;
    const char* medal;  // empty: the digits show
    size_t digits;
    const char* change;
    const char* changeText;  // empty: hidden
    const char* alliance;
  } rows[] = {
      {0, "leaderboard_goldMedal.png", 0, "leaderboard_downArrow.png", "5", "Iron"},
      {1, "leaderboard_bronzeMedal.png", 0, "leaderboard_holdLine.png", "", "暂无联盟"},
      {2, "", 2, "leaderboard_upArrow.png", "7", "Iron"},
      {3, "", 0, "leaderboard_holdLine.png", "", "Iron"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    LeaderboardCell_MilitaryRank* row = cell(r.index);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getMedal()->isVisible(), *r.medal != '\0');
    if (*r.medal) {
      EXPECT_EQ(row->getMedal()->getSourceName(), r.medal);
    } else {
      // The digits node is expected visible for place 1000 too, although it then has no children.
      EXPECT_TRUE(row->getDigits()->isVisible());
      EXPECT_EQ(row->getDigits()->getChildrenCount(), r.digits);
    }
    EXPECT_EQ(row->getChangeIcon()->getSourceName(), r.change);
    EXPECT_EQ(row->getChangeLabel()->isVisible(), *r.changeText != '\0');
    if (*r.changeText) {
      EXPECT_EQ(row->getChangeLabel()->getString(), r.changeText);
    }
    EXPECT_EQ(testsupport::find<engine::Label>(row, "m_unionNameLabel")->getString(), r.alliance);
  }
  // Two digits of 24 points with the 3-point gap between them.
  EXPECT_FLOAT_EQ(cell(2)->getDigits()->getContentSize().width, 2 * 24.0f + 3.0f);
  // Row 0 fell by 5, so this is the colour of a fall. Alpha is left out of the comparison.
  const engine::Color4B down = cell(0)->getChangeLabel()->getTextColor();
  EXPECT_EQ((std::vector<int>{down.r, down.g, down.b}), (std::vector<int>{224, 123, 56}));

  // The touch lands on the nickname inside the row, and the row has to react to it.
  ASSERT_TRUE(testsupport::tap(testsupport::find(cell(0), "m_nickNameLabel")));
  harness_.frame();
  auto* card = harness_.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  // The id is larger than a 32-bit integer can hold, so it must be carried as 64 bits from the
  // "PID" string to the card.
  EXPECT_EQ(card->getPlayerId(), 7000000001LL);
  EXPECT_EQ(card->getServerId(), 3);
  EXPECT_EQ(card->getTab(), 0);
}

}  // namespace

namespace {

// Covers the way from real touch events to the paging, where the other tests set the offset
// directly. Two calls are expected, page 1 on opening and page 2 after the drag: once the new rows
// are in below, the list no longer stands at its end, so the third reply stays unused.
TEST_F(LeaderboardUITest, DrawingTheListToItsEndWithAFingerAsksForTheNextPage) {
  harness_.replyBodies("2101", {page(1, 10), page(11, 10), kEmptyPage});
  LeaderboardUI_MilitaryRank* board = open();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->getRowCount(), 10u);
  ASSERT_TRUE(testsupport::drag(board->getTableView(), engine::Vec2(0.0f, 900.0f), 8));
  settle();
  EXPECT_EQ(harness_.callsOf("2101").size(), 2u);
}

}  // namespace
