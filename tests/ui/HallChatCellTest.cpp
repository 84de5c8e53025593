// The chat row's texts: the notice markup of every notice kind (what shows,
// in which style, which characters follow event 2), the player's typed text
// made literal but for emoticons, exchange requests read from their JSON,
// time lines by date in the server's zone, and the invitation throttle.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "Common/component/EfRichTextMarkup.h"
#include "support/RichTextShown.h"
#include "foundation/TimeUtils.h"
#include "info/SettingInfo.h"
#include "support/ScreenScene.h"
#include "support/ToastProbe.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatCell.h"

namespace {

using Shown = testsupport::RichTextShown;
using testsupport::show;

// Fixture for the row texts. HallChatCell's functions are called without an object here, so what
// ties the tests together is shared state: the language, the running scene, the time of the last
// invitation click and SettingInfo's time zone.
class HallChatCellTextTest : public apptest::AppTest {
 protected:
  // The expected sentences are Chinese, so the language is chosen before a text is built. The
  // scene is run and stepped once so that a toast has a running scene to appear in.
  void SetUp() override {
    AppTest::SetUp();
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
    director().runWithScene(testsupport::ScreenScene::create());
    director().step(0.0f);
    // The time of the last accepted invitation click outlives a test. Without this reset, a click
    // taken by an earlier test could refuse the first one here.
    HallChatCell::resetInvitationClick();
  }
  // The time zone set by the time line test lives in SettingInfo. Clearing the singleton keeps it
  // from reaching the next test.
  void TearDown() override {
    Singleton<SettingInfo>::singletonClearFunc();
    AppTest::TearDown();
  }
};

// Each message goes through transMessageJson with its tab, then its markup is rendered by show(),
// so the test judges what a player would see instead of the tags.
TEST_F(HallChatCellTextTest, NoticesShowTheirSentenceInTheNoticeStyleAndOnlyInvitationsAreTouchable) {
  struct Case {
    const char* name;
    std::string message;
    // The tab the message arrived on: 1 world, 2 alliance, 3 private. The same object can give a
    // sentence on one tab and nothing on another, as {"Type":1} does.
    int32_t mode;
    // False when the message yields no notice at all. That differs from a notice with an empty
    // sentence, which alliance type 9 gives with set still true.
    bool set;
    HallChatCell::NoticeText::Link link;
    bool club;
    // Is 1 in every row but the lapsed invitation, which gives 2.
    int32_t labelType;
    std::string shown;
  };
  using Link = HallChatCell::NoticeText;
  // Two items, to show the separator: each becomes name*count, joined by "、", so Num 2 and 5 give
  // 钢板*2、电路板*5.
  const std::string items = R"([{"Id":30001,"Num":2},{"Id":30002,"Num":5}])";
  const Case cases[] = {
      {"not JSON, raw", "a#fdc=2#b", 2, true, Link::Link_None, false, 1, "a#fdc=2#b"},
      {"JSON array, raw", "[1,2]", 1, true, Link::Link_None, false, 1, "[1,2]"},
      {"alliance join", R"({"Type":1,"Data":{"Name":"Bo"}})", 2, true, Link::Link_None, false, 1, "Bo加入了联盟"},
      {"alliance items handed out", R"({"Type":2,"Data":{"GroupId":1,"Name":"Bo","Item":)" + items + "}}", 2, true,
       Link::Link_None, false, 1, "盟主Bo分配了物品：钢板*2、电路板*5"},
      {"alliance box, one item", R"({"Type":3,"Data":{"Name":"Bo","Item":[{"Id":30001,"Num":1}]}})", 2, true,
       Link::Link_None, false, 1, "Bo打开联盟宝箱获得了：钢板*1"},
      {"alliance invite", R"({"Type":4,"Data":{"Name":"Bo","GroupId":1,"InviteName":"Cy"}})", 2, true,
       Link::Link_None, false, 1, "Bo被盟主Cy邀请加入了联盟"},
      {"alliance notice of another type", R"({"Type":9})", 2, true, Link::Link_None, false, 1, ""},
      {"object on the world tab sets nothing", R"({"Type":1})", 1, false, Link::Link_None, false, 1, ""},
      {"object on the private tab sets nothing", R"({"Type":1})", 3, false, Link::Link_None, false, 1, ""},
      {"world push text", R"({"worldType":1,"Msg":"news"})", 1, true, Link::Link_None, false, 1, "news"},
      {"world push of another kind", R"({"worldType":7})", 1, false, Link::Link_None, false, 1, ""},
      {"world invitation", R"({"worldType":2,"NickName":"Ann","RoomId":7,"RoomType":2,"MatchServerId":3})", 1,
       true, Link::Link_Invitation, false, 1, "Ann邀请大家一起战斗"},
      {"lapsed invitation", R"({"worldType":2,"NickName":"Ann","Expire":1})", 1, true, Link::Link_Lapsed, false, 2,
       "Ann的战斗邀请已失效"},
      {"alliance push invitation", R"({"clubType":2,"NickName":"Ann"})", 2, true, Link::Link_Invitation, true, 1,
       "Ann邀请大家一起战斗"},
      {"invitation from a name with markup", R"({"worldType":2,"NickName":"#/fdc##evet=2#x"})", 1, true,
       Link::Link_Invitation, false, 1, "#/fdc##evet=2#x邀请大家一起战斗"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HallChatCell::NoticeText notice = HallChatCell::transMessageJson(c.message, c.mode);
    EXPECT_EQ(notice.set, c.set);
    EXPECT_EQ(notice.link, c.link);
    EXPECT_EQ(notice.clubNotice, c.club);
    EXPECT_EQ(notice.labelType, c.labelType);
    // A message that sets nothing must still report no link, no club flag and label type 1. Only
    // its markup is left unchecked.
    if (!c.set) continue;
    const Shown shown = show(notice.markup);
    EXPECT_EQ(shown.text, c.shown);
    EXPECT_TRUE(shown.pictures.empty());
    // Both live and lapsed invitations are touchable over the whole sentence. Comparing with the
    // full text also catches a name whose typed tags end the link early.
    EXPECT_EQ(shown.hot, c.link == Link::Link_None ? "" : c.shown) << "the sentence is the link, and only it";
    if (!shown.text.empty()) {
      // Searched for, not compared, because an invitation carries the link style as well. An empty
      // sentence has no characters to carry a style, hence the guard.
      EXPECT_NE(std::find(shown.styles.begin(), shown.styles.end(), HallChatCell::kNoticeStyle), shown.styles.end());
    }
  }
  // The ids needed to join the room travel in the notice beside the markup, so they are read from
  // the result and not from the rendered text.
  const HallChatCell::NoticeText invitation = HallChatCell::transMessageJson(
      R"({"worldType":2,"NickName":"Ann","RoomId":7,"RoomType":2,"MatchServerId":3})", 1);
  EXPECT_EQ(invitation.roomId, 7);
  EXPECT_EQ(invitation.roomType, 2);
  EXPECT_EQ(invitation.matchServerId, 3);
  std::vector<int32_t> styles = show(invitation.markup).styles;
  // Sorting makes the check independent of the order in which the styles appear. The expected list
  // is in ascending order, so it relies on kLinkStyle not being greater than kNoticeStyle.
  std::sort(styles.begin(), styles.end());
  EXPECT_EQ(styles, (std::vector<int32_t>{HallChatCell::kLinkStyle, HallChatCell::kNoticeStyle}))
      << "the name in the link style";
  // The one check of the exact markup: escaped text between an opening tag for style 113 and its
  // closing tag.
  EXPECT_EQ(HallChatCell::transMessageJson("raw", 1).markup, "#fdc=113#" + EfRichTextMarkup::escapePlayerText("raw") + "#/fdc#");
}

// Emoticon tags are #img=100# to #img=166#, 67 in all. Any other tag a player types has to come
// out as plain characters, or players could restyle their lines or insert other pictures.
TEST_F(HallChatCellTextTest, APlayersLineShowsAsTypedWithOnlyTheGamesEmoticonsAsPictures) {
  struct Case {
    const char* name;
    std::string message;
    std::string shown;
    std::vector<int32_t> pictures;
  };
  // The third row sits just outside both ends of the range, 99 and 167. The last one tries to
  // leave the message style and open another, and must stay text.
  const Case cases[] = {
      {"style and picture tags typed", "#fdc=1#x#img=4#", "#fdc=1#x#img=4#", {}},
      {"emoticons", "hi#img=100##img=166#", "hi", {100, 166}},
      {"outside the emoticons", "#img=99##img=167#", "#img=99##img=167#", {}},
      {"closing the style run", "a#/fdc##fdc=2#b", "a#/fdc##fdc=2#b", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown shown = show(HallChatCell::messageMarkup(c.message));
    EXPECT_EQ(shown.text, c.shown);
    EXPECT_EQ(shown.pictures, c.pictures);
    // Exactly one style is allowed, so a typed #fdc=1# that took effect would fail here even if
    // the visible text happened to match.
    if (!shown.text.empty()) { EXPECT_EQ(shown.styles, std::vector<int32_t>{HallChatCell::kMessageStyle}); }
    EXPECT_TRUE(shown.hot.empty());
  }
}

TEST_F(HallChatCellTextTest, ExchangeRequestsAreReadFromTheirDataObject) {
  // The TradeId is 2^53 + 1, which a double cannot hold: read as one it would become
  // 9007199254740992. It is therefore kept as a string of digits.
  const HallChatCell::ExchangeRequest full = HallChatCell::transExchangeJson(
      R"({"Type":5,"Data":{"TradeId":9007199254740993,"EndTime":1700000000,"AppItemId":30001,"AccItemId":30002,)"
      R"("Name":"Bo","PlayerId":"123456789012"}})");
  EXPECT_EQ(full.tradeId, "9007199254740993");
  EXPECT_EQ(full.endTime, 1700000000);
  EXPECT_EQ(full.appItemId, 30001);
  EXPECT_EQ(full.accItemId, 30002);
  EXPECT_EQ(full.name, "Bo");
  // PlayerId comes as a quoted string and is too large for 32 bits, so it is parsed into a 64-bit
  // integer.
  EXPECT_EQ(full.playerId, 123456789012LL);

  // With a Data object present, absent fields read as zero, and the trade id as "0". The id "12x"
  // gives 0 and not 12, so a partly numeric text is not accepted.
  const HallChatCell::ExchangeRequest missing = HallChatCell::transExchangeJson(R"({"Data":{"PlayerId":"12x"}})");
  EXPECT_EQ(missing.tradeId, "0");
  EXPECT_EQ(missing.endTime, 0);
  EXPECT_EQ(missing.playerId, 0) << "an id that is no decimal reads 0";

  // Without a Data object the result is told apart by an empty trade id and an end time of -1,
  // where a readable request with missing fields has "0" and 0.
  for (const char* bad : {"not json", "[]", R"({"Data":3})"}) {
    SCOPED_TRACE(bad);
    const HallChatCell::ExchangeRequest none = HallChatCell::transExchangeJson(bad);
    EXPECT_EQ(none.tradeId, "");
    EXPECT_EQ(none.endTime, -1);
    EXPECT_EQ(none.appItemId, 0);
    EXPECT_EQ(none.playerId, 0);
  }
}

TEST_F(HallChatCellTextTest, TimeLinesNameTodayYesterdayAndOtherDatesInTheServerZone) {
  // The device clock: 2026-01-01 12:00:00 UTC.
  const int32_t now = 1767268800;
  // The cast comes before the multiplication because 1767268800 * 1000000 does not fit in 32 bits.
  clock_.setMicroseconds(static_cast<int64_t>(now) * 1000000);
  struct Case {
    const char* name;
    // Offset from UTC in seconds: 28800 is eight hours ahead.
    int32_t zone;
    int32_t time;  // UTC seconds of the line
    std::string shown;
  };
  // The day is decided after shifting to the zone. Thirteen hours before noon is 23:00 on 31
  // December in UTC but 07:00 on 1 January at UTC+8; five hours after noon is 17:00 in UTC but
  // 01:00 the next day there.
  const Case cases[] = {
      {"UTC, today", 0, now - 60, "2026/01/01 11:59"},
      {"UTC, yesterday", 0, now - 86400, "昨天 2025/12/31 12:00"},
      {"UTC, two days ago", 0, now - 2 * 86400, "12月30日 12:00"},
      {"UTC, a later date", 0, now + 86400, "01月02日 12:00"},
      {"UTC+8, today", 28800, now - 60, "2026/01/01 19:59"},
      {"UTC+8, yesterday in UTC is today", 28800, now - 13 * 3600, "2026/01/01 07:00"},
      {"UTC+8, today in UTC is tomorrow", 28800, now + 5 * 3600, "01月02日 01:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Singleton<SettingInfo>::instance(true)->setTimeZone(c.zone);
    // timeStringTrans is given a time already moved into the server's zone, so the zone has to be
    // set before the conversion on this line.
    EXPECT_EQ(HallChatCell::timeStringTrans(TimeUtils::getTimeByServerTimeZone(c.time)), c.shown);
  }
}

// The window runs from the last accepted click and counts in both directions. At 998 the distance
// to 1000 is 2, so it is refused; measured from the refused click at 1002 it would be 4 and pass.
TEST_F(HallChatCellTextTest, ASecondInvitationLinkWithinThreeSecondsIsRefused) {
  EXPECT_TRUE(HallChatCell::takeInvitationClick(1000));
  EXPECT_FALSE(HallChatCell::takeInvitationClick(1002));
  EXPECT_EQ(testsupport::toastTexts(), std::vector<std::string>{"E:点击过快，请稍后再试"});
  EXPECT_FALSE(HallChatCell::takeInvitationClick(998)) << "a clock set back is within the window too";
  EXPECT_TRUE(HallChatCell::takeInvitationClick(1003));
  // The click at 1003 was accepted and moved the window, so 1000 is now exactly three seconds
  // away.
  EXPECT_TRUE(HallChatCell::takeInvitationClick(1000)) << "three seconds back is outside the window";
}

}  // namespace
