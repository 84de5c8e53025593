// The hall mini chat's messages: the display line of each kind of message
// (as the rich text reads it: what shows, in which colours, which pictures),
// other players' texts shown as typed, and the store of the two latest.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "Common/component/EfRichTextMarkup.h"
#include "support/RichTextShown.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatInfo.h"
#include "ui/Panels/hallUI/HallMiniChat/HallMiniChatListData.h"

namespace {

using Shown = testsupport::RichTextShown;
using testsupport::show;

// Builds a message in one expression so that the tables below can list messages as values.
HallMiniChatInfo::Info info(int32_t channel, const std::string& name, const std::string& message, int32_t time,
                            bool system) {
  HallMiniChatInfo::Info made;
  made.channel = channel;
  made.name = name;
  made.message = message;
  made.time = time;
  made.system = system;
  return made;
}

// The base class is set up first and torn down last, so the store of messages is cleared while the
// test application still stands.
class HallMiniChatTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The expected lines are written out in Chinese, so they hold only with this language loaded.
    LanguageManager::instance(true)->initLanguage(LanguageManager::kChineseLanguage);
  }
  void TearDown() override {
    Singleton<HallMiniChatListData>::singletonClearFunc();
    AppTest::TearDown();
  }
};

TEST_F(HallMiniChatTest, EachKindOfMessageShowsAsItsLineInTheLineColour) {
  struct Case {
    const char* name;
    HallMiniChatInfo::Info message;
    std::string shown;
  };
  // Kept in variables because several expectations repeat the raw text: a push that is expired, or
  // whose type is absent or not handled, has to show its JSON unchanged.
  const std::string invite = R"({"worldType":2,"NickName":"Ann"})";
  const std::string expired = R"({"worldType":2,"NickName":"Ann","Expire":"1"})";
  const std::string type5 = R"({"Type":5,"Data":{"Name":"Bo"}})";
  const std::string noType = R"({"Data":{"Name":"Bo"}})";
  // Three rules meet in these rows. The channel picks the prefix (1 世界, 2 联盟, 3 私聊). The system
  // flag puts 系统 in place of the name, so "whoever" does not show. JSON is turned into a sentence
  // only for a known kind; everything else, even text that does not parse, appears as it came. In
  // notice 2 each item becomes its name, "*" and "Num", joined by 、, as in 加速卡*2、钢板*5.
  const Case cases[] = {
      {"plain world line", info(1, "Ann", "hello", 1, false), "[世界] Ann：hello"},
      {"system line", info(1, "whoever", "maintenance", 1, true), "[世界] 系统：maintenance"},
      {"world push, plain", info(1, "", R"({"worldType":1,"Msg":"server news"})", 1, true), "[世界] 系统：server news"},
      {"world push, invitation", info(1, "", invite, 1, true), "[世界] 系统：Ann邀请大家一起战斗"},
      {"world push, expired invitation", info(1, "", expired, 1, true), "[世界] 系统：" + expired},
      {"world JSON without a kind", info(1, "Ann", R"({"a":1})", 1, false), R"([世界] Ann：{"a":1})"},
      {"alliance push, invitation", info(2, "", R"({"clubType":2,"NickName":"Cy"})", 1, true),
       "[联盟] 系统：Cy邀请大家一起战斗"},
      {"notice 1", info(2, "", R"({"Type":1,"Data":{"Name":"Bo"}})", 1, true), "[联盟] 系统：Bo加入了联盟"},
      {"notice 2", info(2, "", R"({"Type":2,"Data":{"Name":"Bo","GroupId":1,"Item":[{"Id":10001,"Num":2},{"Id":30001,"Num":5}]}})", 1, true),
       "[联盟] 系统：盟主Bo向联盟分配了加速卡*2、钢板*5"},
      {"notice 3, one item", info(2, "", R"({"Type":3,"Data":{"Name":"Bo","Item":[{"Id":30002,"Num":1}]}})", 1, true),
       "[联盟] 系统：Bo为联盟开启了宝箱，获得电路板*1"},
      {"notice 4", info(2, "", R"({"Type":4,"Data":{"Name":"Bo","GroupId":2,"InviteName":"Di"}})", 1, true),
       "[联盟] 系统：Bo被任命为副盟主，任命人Di"},
      {"notice type 5", info(2, "", type5, 1, true), "[联盟] 系统：" + type5},
      {"notice without a type", info(2, "", noType, 1, true), "[联盟] 系统：" + noType},
      {"unparsable", info(2, "Ann", "{not json", 1, false), "[联盟] Ann：{not json"},
      {"private line", info(3, "Bo", "hi there", 1, false), "[私聊] Bo：hi there"},
      {"name with a picture", info(3, "#img=4#x", "t", 1, false), "[私聊] #img=4#x：t"},
      {"text closing the colour", info(1, "Ann", "#/fdc##fdc=1#", 1, false), "[世界] Ann：#/fdc##fdc=1#"},
      {"invitation with a lying name", info(1, "", R"({"worldType":2,"NickName":"#/fdc#X"})", 1, true),
       "[世界] 系统：#/fdc#X邀请大家一起战斗"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // getMsgString() returns markup, and show() reads it as the rich text would. Comparing the
    // result instead of the raw string tests what a player sees: a typed "#/fdc#" has to appear as
    // characters and not end the colour.
    const std::string line = HallMiniChatInfo(c.message).getMsgString();
    const Shown shown = show(line);
    EXPECT_EQ(shown.text, c.shown) << line;
    EXPECT_TRUE(shown.pictures.empty());
    // Exactly one, because a tag smuggled in through a name or a text could otherwise close the
    // line's colour or open another without changing the visible text.
    EXPECT_EQ(std::count(shown.styles.begin(), shown.styles.end(), HallMiniChatInfo::kLineColour), 1);
  }
  // The pack's invitation colours the nickname with 107.
  const Shown invitation = show(HallMiniChatInfo(info(1, "", invite, 1, true)).getMsgString());
  // The whole list is compared, so the nickname's colour must follow the line's and no further
  // colour may appear.
  EXPECT_EQ(invitation.styles, (std::vector<int32_t>{HallMiniChatInfo::kLineColour, HallMiniChatInfo::kNameColour}));
}

TEST_F(HallMiniChatTest, TypedEmoticonsStayPicturesAndEveryOtherTagShowsAsTyped) {
  // 100 and 166 are the outermost numbers that become pictures here; 99 and 167 lie one step
  // outside and stay text. Pictures leave nothing in the text, so the space after "hi" and the one
  // after the second picture end up side by side.
  const Shown shown = show(HallMiniChatInfo(info(1, "Ann", "hi #img=100##img=166# #img=167# #img=99#", 1, false))
                               .getMsgString());
  EXPECT_EQ(shown.pictures, (std::vector<int32_t>{100, 166}));
  EXPECT_EQ(shown.text, "[世界] Ann：hi  #img=167# #img=99#");
}

// Age is judged by the time field and not by arrival: a message of time 10 added after 20 and 30
// is dropped. With equal times the order of adding stands. The channel does not make a message
// distinct, so the same name, text and time in channels 1 and 2 is stored once.
TEST_F(HallMiniChatTest, TheStoreKeepsTheTwoLatestDistinctMessagesOlderFirst) {
  struct Case {
    const char* name;
    std::vector<HallMiniChatInfo::Info> added;
    std::vector<std::string> kept;  // the texts, row 0 first
  };
  const Case cases[] = {
      {"first message", {info(1, "a", "one", 10, false)}, {"one"}},
      {"third message", {info(1, "a", "one", 10, false), info(1, "a", "two", 20, false), info(3, "b", "three", 30, false)},
       {"two", "three"}},
      {"older than both", {info(1, "a", "two", 20, false), info(1, "a", "three", 30, false), info(1, "a", "one", 10, false)},
       {"two", "three"}},
      {"twice the same", {info(1, "a", "one", 10, false), info(1, "a", "one", 10, false)}, {"one"}},
      {"differing only in channel", {info(1, "a", "one", 10, false), info(2, "a", "one", 10, false)}, {"one"}},
      {"equal times keep their order", {info(1, "a", "one", 10, false), info(1, "a", "two", 10, false)},
       {"one", "two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is a singleton, so each case would otherwise start with the messages of the one
    // before. The pointer is fetched after the clearing because the old object is gone by then.
    Singleton<HallMiniChatListData>::singletonClearFunc();
    HallMiniChatListData* store = HallMiniChatListData::instance(true);
    for (const HallMiniChatInfo::Info& message : c.added) store->add(HallMiniChatInfo(message));
    std::vector<std::string> kept;
    // Reads the store from row 0 on and keeps just the texts, which is enough here since every
    // case uses different texts for different messages.
    for (const HallMiniChatInfo& message : store->messages()) kept.push_back(message.getInfo().message);
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
