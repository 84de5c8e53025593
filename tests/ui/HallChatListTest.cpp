// The hall chat list: time lines before player messages, the last 50 rows,
// sizes measured once per (type, message) and the bound of that cache, the
// scroll rule when lines arrive, and the walk over exchange requests.
#include <gtest/gtest.h>

#include <cstdint>

#include "Common/component/Qmx_TableView.h"
#include "support/ScreenHarness.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatList.h"

namespace {

using ChatInfo = HallChatList::ChatInfo;

// Builds a player's line. The sender defaults to 7, so a test names another only when the sender
// matters.
ChatInfo message(int32_t time, const std::string& text, int64_t player = 7) {
  ChatInfo line;
  line.type = ChatInfo::kPlayerMessage;
  line.playerId = player;
  line.name = "Ann";
  line.time = time;
  line.message = text;
  return line;
}

// A line of another type, with sender 0. It reuses message() and then replaces the type.
ChatInfo ofType(int32_t type, int32_t time, const std::string& text) {
  ChatInfo line = message(time, text, 0);
  line.type = type;
  return line;
}

// Reduces lines to their types, so that the placing of time lines can be compared as a short list:
// 0 player message, 1 time line, 2 notice, 3 exchange request.
std::vector<int32_t> types(const std::vector<ChatInfo>& lines) {
  std::vector<int32_t> out;
  for (const ChatInfo& line : lines) out.push_back(line.type);
  return out;
}

// Fixture with a real list in a view 620 points high. The scroll tests work with that height, so
// changing it here means changing the 620 in their expectations too.
class HallChatListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    ui_.openScreenScene();
    list_ = HallChatList::create();
    list_->initTableView(engine::Size(600.0f, 620.0f), engine::ScrollView::Direction::Vertical,
                         engine::TableView::VerticalFillOrder::TopDown, nullptr);
    list_->setDefaultCellSize(engine::Size(600.0f, 124.0f));
    // 620 / 124 is 5 default cells to a view. Real rows take their measured heights instead.
    list_->setNumOfCellsToShow(620.0f / 124.0f);
    list_->setIgnoreAnchorPointForPosition(false);
    list_->setParentMode(HallChatList::ParentMode_Club);
    list_->commitSettings();
    ui_.scene()->addChild(list_);
  }
  // The vertical scroll position. With content taller than the view it is 0 at the newest row and
  // goes negative towards older ones.
  float offset() const { return list_->getMainTableView()->getContentOffset().y; }
  void setOffset(float y) { list_->getMainTableView()->setContentOffset(engine::Vec2(0.0f, y), false); }

  testsupport::ScreenHarness ui_;
  HallChatList* list_ = nullptr;
};

TEST_F(HallChatListTest, APlayerMessageMoreThan900SecondsAfterThePreviousOneGetsATimeLine) {
  // The first message gets a time line as there is nothing before it. 1900 - 1000 = 900 is not
  // enough; 2801 - 1900 = 901 is, although the lines between carry times of 5000 and 5001.
  list_->setData({message(1000, "a"), message(1900, "b"), ofType(ChatInfo::kNotice, 5000, "n"),
                  ofType(ChatInfo::kExchangeRequest, 5001, "x"), message(2801, "c")});
  EXPECT_EQ(types(list_->getStoredLines()), (std::vector<int32_t>{1, 0, 0, 2, 3, 1, 0}))
      << "900 s: none; 901 s after the last player message (notices do not count): one";
  // A time line carries the time of the message it stands before.
  EXPECT_EQ(list_->getStoredLines()[5].time, 2801);
  list_->setData({ofType(ChatInfo::kNotice, 1, "n")});
  EXPECT_EQ(types(list_->getStoredLines()), std::vector<int32_t>{2}) << "setData starts again";
}

// The gap has to be computed in more than 32 bits. From INT32_MIN to 1000 it is 2147484648,
// already past INT32_MAX; wrapped, it would turn negative and the time line would be lost.
TEST_F(HallChatListTest, TheGapBetweenTimesAtTheEndsOfTheirRangeIsMeasuredWithoutOverflow) {
  struct Case {
    const char* name;
    int32_t previous;
    int32_t next;
    bool timeLine;
  };
  const Case cases[] = {
      {"from the earliest time to a late one", INT32_MIN, 1000, true},
      {"from the earliest time to the latest", INT32_MIN, INT32_MAX, true},
      {"from the latest time back to the earliest", INT32_MAX, INT32_MIN, false},
      {"900 s after the earliest time", INT32_MIN, INT32_MIN + 900, false},
  };
  for (const Case& c : cases) {
    list_->setData({message(c.previous, "a"), message(c.next, "b")});
    // Both lists open with a time line, so even a first message at INT32_MIN gets one. Only the
    // second message depends on the gap.
    const std::vector<int32_t> expected = c.timeLine ? std::vector<int32_t>{1, 0, 1, 0} : std::vector<int32_t>{1, 0, 0};
    EXPECT_EQ(types(list_->getStoredLines()), expected) << c.name;
  }
}

TEST_F(HallChatListTest, TheLast50RowsShowAndEachTypeAndTextIsMeasuredOnce) {
  std::vector<ChatInfo> lines;
  // Messages 1000 seconds apart each get a time line, so 50 messages become 100 stored lines, and
  // the last 50 rows hold messages 25 to 49.
  for (int i = 0; i < 50; ++i) lines.push_back(message(i * 1000, "line " + std::to_string(i)));
  list_->setData(lines);
  list_->refresh(true);
  ASSERT_EQ(list_->getRows().size(), 50u);
  EXPECT_EQ(list_->getRows().front().type, ChatInfo::kTimeLine);
  EXPECT_EQ(list_->getRows().back().message, "line 49");
  EXPECT_EQ(list_->getRows()[1].message, "line 25") << "time lines count: 25 messages show";
  for (const ChatInfo& row : list_->getRows()) EXPECT_GT(row.size.height, 0.0f);
  // Time lines share (1, "") and so one measurement.
  EXPECT_EQ(list_->getMeasureCount(), 26);

  list_->insertData(message(60000, "line 49", 99));
  list_->refresh(true);
  EXPECT_EQ(list_->getMeasureCount(), 26) << "the same type and text from another sender is not measured again";

  ChatInfo longLine = message(70000, std::string(400, 'w'));
  list_->insertData(longLine);
  list_->refresh(true);
  EXPECT_GT(list_->getRows().back().size.height, list_->getRows()[list_->getRows().size() - 2].size.height)
      << "a text that wraps makes a higher row";
}

// 40 rounds of 50 different texts make 2000 pairs, well past the limit, so older entries have to
// be dropped while the count stays at it.
TEST_F(HallChatListTest, TheSizeCacheKeepsTheNewest500Pairs) {
  for (int round = 0; round < 40; ++round) {
    std::vector<ChatInfo> lines;
    for (int i = 0; i < 50; ++i) lines.push_back(ofType(ChatInfo::kNotice, round * 50 + i, std::to_string(round * 50 + i)));
    list_->insertData(lines);
    // Refreshing after each round matters: rows are measured when they are shown, and only the
    // last 50 are, so a single refresh at the end would measure just 50.
    list_->refresh(true);
  }
  EXPECT_EQ(list_->getMeasureCount(), 2000);
  EXPECT_EQ(list_->getSizeCacheCount(), HallChatList::kSizeCacheLimit);
  list_->refresh(true);
  EXPECT_EQ(list_->getMeasureCount(), 2000) << "the newest rows are still cached";
}

TEST_F(HallChatListTest, NewLinesAreFollowedWithin5PointsOfTheEndAndOtherwiseKeepTheReadingPlace) {
  std::vector<ChatInfo> lines;
  for (int i = 0; i < 20; ++i) lines.push_back(ofType(ChatInfo::kNotice, i, "n" + std::to_string(i)));
  list_->setData(lines);
  list_->refresh(true);
  // After the first fill the view stands at the newest line, so this offset serves as the end in
  // the checks below.
  const float end = offset();
  // The content has to fill the view, or there would be no room to scroll and the two rules could
  // not be told apart.
  ASSERT_GE(list_->rowsHeight(), 620.0f);

  setOffset(end - 5.0f);
  list_->insertData(ofType(ChatInfo::kNotice, 100, "new 1"));
  list_->refresh(true);
  EXPECT_FLOAT_EQ(offset(), end) << "at -5 the view follows";

  const float before = list_->rowsHeight();
  setOffset(end - 6.0f);
  list_->insertData(ofType(ChatInfo::kNotice, 101, "new 2"));
  list_->refresh(true);
  // With 22 lines no row falls out of the 50 shown, so the growth is just the new line. Offsets
  // are measured from the bottom, so the view must move down by that amount for the same lines to
  // stay visible.
  const float growth = list_->rowsHeight() - before;
  EXPECT_FLOAT_EQ(offset(), end - 6.0f - growth) << "at -6 the lines read stay in place";

  list_->setData({ofType(ChatInfo::kNotice, 1, "short")});
  list_->refresh(true);
  // The offset is positive here: it lifts content shorter than the view so that its first row
  // meets the top edge.
  EXPECT_FLOAT_EQ(offset(), 620.0f - list_->rowsHeight()) << "short content starts at the beginning";
}

TEST_F(HallChatListTest, FindWalksTheExchangeRequestsNewestFirstAndWraps) {
  list_->switchNextExchange();  // no rows: nothing
  std::vector<ChatInfo> lines;
  for (int i = 0; i < 12; ++i) {
    // i % 4 == 1 holds for 1, 5 and 9, which leaves ordinary notices before, between and after the
    // requests.
    lines.push_back(ofType(i % 4 == 1 ? ChatInfo::kExchangeRequest : ChatInfo::kNotice, i, "r" + std::to_string(i)));
  }
  list_->setData(lines);  // exchange rows at 1, 5 and 9
  list_->refresh(true);
  const std::vector<ChatInfo>& rows = list_->getRows();
  // The offset that puts a row at the bottom of the view: minus the height of all rows after it,
  // each with its gap. It cannot go below 620 - rowsHeight, where the first row is at the top.
  auto below = [&](size_t row) {
    float height = 0.0f;
    for (size_t i = row + 1; i < rows.size(); ++i) height += rows[i].size.height + HallChatList::kRowGap;
    return std::max(-height, 620.0f - list_->rowsHeight());
  };
  // Each press moves to the next older request. After row 1 there is none left, so the fourth
  // press returns to row 9.
  for (size_t expected : {9u, 5u, 1u, 9u}) {
    SCOPED_TRACE(expected);
    list_->switchNextExchange();
    EXPECT_FLOAT_EQ(offset(), below(expected));
  }
  // The single request is the last row, so nothing lies below it and the offset is 0, or the short
  // content position when the two rows do not fill the view.
  list_->setData({ofType(ChatInfo::kNotice, 1, "a"), ofType(ChatInfo::kExchangeRequest, 2, "only")});
  list_->refresh(true);
  for (int press = 0; press < 2; ++press) {
    list_->switchNextExchange();
    EXPECT_FLOAT_EQ(offset(), std::max(0.0f, 620.0f - list_->rowsHeight())) << "the one request every time";
  }
}

}  // namespace
