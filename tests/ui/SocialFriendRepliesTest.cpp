// The friends screens' reply readers: the friend list with its entries and
// system records, the trade history, the held counts and a sent request,
// each against malformed replies too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/component/EfRichTextMarkup.h"
#include "app/AppTestSupport.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"

namespace {

// The language is loaded because the text of a system record is built from a language entry and an
// item name.
class SocialFriendRepliesTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  }
};

TEST_F(SocialFriendRepliesTest, TheFriendListReadsEveryFieldInReplyOrderAndCountsTheFriends) {
  // The first entry carries every field, the second and third only a few, so the reader also meets
  // rows with keys left out. "LS" holds the entries and "IT" the system records.
  const friendreplies::FriendList list = friendreplies::readFriendList(
      R"({"status":{"flag":0},"data":{"LS":[)"
      R"({"T":4,"PID":"700","SID":3,"NN":"Ann","PT":2,"PF":5,"SX":1,"PE":1200,"CID":9,"CNN":"Iron","OT":59,"FCL":10,"IID":40001,"IN":2,"OPID":77},)"
      R"({"T":1,"PID":"701","OPID":78},{"T":4,"PID":"702"}],)"
      R"("IT":[{"IT":1,"NN":"#fdc=1#Bob","IID":40001,"RT":1},{"IT":2,"NN":"Cy","IID":40002}]}})");
  ASSERT_TRUE(list.hasData);
  ASSERT_EQ(list.entries.size(), 3u);
  const auto& first = list.entries[0];
  EXPECT_EQ(first.type, 4);
  EXPECT_EQ(first.playerId, "700");
  EXPECT_EQ(first.serverId, 3);
  EXPECT_EQ(first.nickname, "Ann");
  EXPECT_EQ(first.headId, 2);
  EXPECT_EQ(first.headFrameId, 5);
  EXPECT_EQ(first.sex, 1);
  EXPECT_EQ(first.rankLevel, 1200);
  EXPECT_EQ(first.allianceId, 9);
  EXPECT_EQ(first.allianceName, "Iron");
  EXPECT_EQ(first.offlineTime, 59);
  EXPECT_EQ(first.intimacy, 10);
  EXPECT_EQ(first.itemId, 40001);
  EXPECT_EQ(first.itemCount, 2);
  EXPECT_EQ(first.operationId, 77);
  EXPECT_FALSE(first.selected);
  EXPECT_EQ(list.entries[1].operationId, 78);
  // Only type 4 counts as a friend: "700" and "702" make 2, the application of "701" does not.
  EXPECT_EQ(list.friends, 2);

  ASSERT_EQ(list.records.size(), 2u);
  // "RT" 1 asks for the picture; the second record has no "RT" and gets none.
  EXPECT_TRUE(list.records[0].withPicture);
  EXPECT_FALSE(list.records[1].withPicture);
  LanguageManager* language = LanguageManager::instance(true);
  const std::string item = language->getItemLanguageByItemType(40001);
  // The expected text is built the same way: the escaped nickname and the item name go into the
  // language entry, and the picture's markup is added after it, outside the escaping.
  EXPECT_EQ(friendreplies::systemRecordText(list.records[0]),
            language->getLanguage("FriendRecord_1",
                                  std::vector<std::string>{EfRichTextMarkup::escapePlayerText("#fdc=1#Bob"), item}) +
                "#img=4#");
  // The game's picture stays a picture.
  EfRichTextMarkup::Result shown;
  // Reads the text back as the rich text label would. Exactly one picture must come out, the one
  // with id 4.
  EfRichTextMarkup::read(friendreplies::systemRecordText(list.records[0]), shown);
  ASSERT_EQ(shown.pictures.size(), 1u);
  EXPECT_EQ(shown.pictures[0].imageId, 4);
  // The nickname arrives escaped: its "#" open no run of the markup.
  EXPECT_NE(friendreplies::systemRecordText(list.records[0]).find(EfRichTextMarkup::escapePlayerText("#fdc=1#Bob")),
            std::string::npos);
}

// Every reader gets every text. The flags say which of the four finds its data, so a shape meant
// for one reader is also checked against the others.
TEST_F(SocialFriendRepliesTest, MalformedRepliesReadAsAbsent) {
  const struct {
    const char* name;
    const char* text;
    bool list;
    bool trades;
    bool counts;
    bool sent;
  } cases[] = {
      {"not JSON", "{", false, false, false, false},
      {"an array", "[1]", false, false, false, false},
      {"no data", R"({"status":{"flag":0}})", false, false, false, false},
      {"data a string", R"({"data":"x"})", false, false, false, false},
      {"data an array", R"({"data":[{"Type":2,"ItemId":40001,"ItemNum":1,"Time":90000}]})", false, true, false, false},
      {"data an object", R"({"data":{"AID":12,"LS":[{"IId":40001,"IN":3}]}})", true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The friend list reports missing data through hasData; the other three readers return an
    // empty optional.
    EXPECT_EQ(friendreplies::readFriendList(c.text).hasData, c.list);
    EXPECT_EQ(friendreplies::readTradeRecords(c.text).has_value(), c.trades);
    EXPECT_EQ(friendreplies::readItemCounts(c.text).has_value(), c.counts);
    EXPECT_EQ(friendreplies::readSentRequest(c.text).has_value(), c.sent);
  }
  // The history is the one reply whose "data" is an array. The same text is in the table above,
  // where it must give a value.
  const auto trades = friendreplies::readTradeRecords(R"({"data":[{"Type":2,"ItemId":40001,"ItemNum":1,"Time":90000}]})");
  ASSERT_EQ(trades->size(), 1u);
  EXPECT_EQ((*trades)[0].type, 2);
  EXPECT_EQ((*trades)[0].time, 90000);
  const auto counts = friendreplies::readItemCounts(R"({"data":{"LS":[{"IId":40001,"IN":3}]}})");
  // Each row becomes a pair of item id and count, here 40001 and 3.
  EXPECT_EQ(*counts, (std::vector<friendreplies::ItemCount>{{40001, 3}}));
  // Comparing the optional itself with 12 also fails when nothing was read.
  EXPECT_EQ(friendreplies::readSentRequest(R"({"data":{"AID":12}})"), 12);
  // A list whose rows are not objects reads them as empty entries without failing.
  EXPECT_EQ(friendreplies::readFriendList(R"({"data":{"LS":[1,"x",null]}})").entries.size(), 3u);
}

}  // namespace
