// Names and texts from servers and other players far longer than any screen
// shows: each reader keeps the longest run of whole characters within its
// field's bound, and the first cut of a source logs one line however many
// follow. The table reads a 600 KB value through each reader; the hall tests
// open the alliance's member list and a member's card as a player does,
// against the loopback servers, and read what the screens show.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Common/PopUpViewManager.h"
#include "app/ControllerLinks.h"
#include "app/GameController.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/Label.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/TableViewCell.h"
#include "foundation/LanguageManager.h"
#include "foundation/TextBound.h"
#include "guide/GameInstallation.h"
#include "HallScreenTeardown.h"
#include "info/BattleLuckDrawInfo.h"
#include "info/BattleUnionInfo.h"
#include "info/BattleUnionJoinInfo.h"
#include "info/PlayerCardUIInfo.h"
#include "info/PlayerInfo.h"
#include "info/RechargeInfo.h"
#include "recharge/RechargeReplies.h"
#include "support/AllianceServer.h"
#include "support/HallHarness.h"
#include "support/LogCapture.h"
#include "support/PlayerCard.h"
#include "support/ToastProbe.h"
#include "ui/Panels/battleResult/BattleResultData.h"
#include "ui/Panels/hallUI/CreateRole/CreateRoleUI.h"
#include "ui/Panels/hallUI/FloatMenu/FloatMenu.h"
#include "ui/Panels/hallUI/HallBackPackUI/BoxOpeningReplies.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionReplies.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionVideoList.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/InvitationReplies.h"
#include "ui/Panels/hallUI/HallBattleUI/HallSelectBattleUI/HallSingleBattleRankCellUI.h"
#include "ui/Panels/hallUI/HallBattleUI/LeaderboardUI/LeaderboardCellData.h"
#include "ui/Panels/hallUI/HallBattleUI/TrainingCampUI/TrainingCampRequests.h"
#include "ui/Panels/hallUI/HallEvent/EventReplies.h"
#include "ui/Panels/hallUI/HallMainUI/HallInvateBattleUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallNetWork.h"
#include "ui/Panels/hallUI/HallMainUI/InvateMeListener.h"
#include "ui/Panels/hallUI/HallMainUI/HallPushReaders.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionArmsRecordUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionCell.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionList.h"
#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatNoticeJson.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/ChatPlayerListener.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallChatUI/HallChatPlayerUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/HallSocialContactUI.h"
#include "ui/Panels/hallUI/HallSocialContactUI/SocialFriendReplies.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUI.h"
#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"
#include "ui/Panels/hallUI/PlayerCardUI/changeRelated/ChangeTitleUI.h"

namespace {

// "邮" (three bytes) over and over, 600 KB: no bound holds it whole, and a
// bound that is no multiple of three cuts inside a character.
const std::string& longText() {
  // Built on the first call and then shared by reference, so the 600 KB are made once per process.
  // The size 614400 is a multiple of three, so the loop stops at exactly 204800 characters and
  // 614400 bytes. The expected log lines below spell out that number and must change with this
  // size.
  static const std::string text = [] {
    std::string made;
    while (made.size() < 600 * 1024) made += "\xE9\x82\xAE";
    return made;
  }();
  return text;
}

// What a bound keeps of longText(): whole characters within its bytes and
// its characters (0: no character bound).
size_t keptOfLongText(size_t maxCharacters, size_t maxBytes) {
  // Integer division drops the character that the byte bound would split: 50 bytes give 16
  // characters and 48 bytes, 100 give 33 and 99, and 48 give 16 with nothing left over.
  size_t characters = maxBytes / 3;
  // The smaller of the two bounds decides. With 100 characters and 400 bytes, the bytes would
  // allow 133 characters, so the result is 100 characters, or 300 bytes.
  if (maxCharacters > 0) characters = std::min(characters, maxCharacters);
  return characters * 3;
}

// Not a multiple of three either: 16384 bytes hold 5461 whole characters, which is 16383 bytes.
constexpr size_t kSixteenKilobytes = 16 * 1024;

// Wraps data in a reply whose status flag is 1. The data is spliced in as it stands, so it must
// already be valid JSON; nothing is escaped here.
std::string ok(const std::string& data) { return R"({"status":{"flag":1},"data":)" + data + "}"; }

// For readers that take the parsed data instead of a reply's text. This form of Parse copies the
// strings into the document, so json may be a temporary. Parse errors are not reported here; a
// malformed text would show up as a reader that returns nothing.
rapidjson::Document parsed(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str(), json.size());
  return document;
}

// One reader: `read` puts the value where the reader finds it (every other
// text short) and gives back what the reader kept of it; the bound it must
// keep to (characters, 0 for none, and bytes) and the source its log line names.
struct ReaderRow {
  // Also used as the suffix of the generated test's name, so it must be unique in the table and
  // made of letters, digits and underscores.
  const char* name;
  // Several rows share a source, "nickname" above all. TextBound counts cuts by this text, so the
  // rows that share it also share one log line per process.
  const char* source;
  size_t maxCharacters;
  size_t maxBytes;
  // A plain function pointer, so the lambdas in the table cannot capture anything; what they need
  // comes in through value or from a singleton.
  std::string (*read)(const std::string& value);
};

// gtest finds this by argument-dependent lookup and prints the row's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const ReaderRow& row, std::ostream* out) { *out << row.name; }

// The rows for the loading screen of a campaign battle: the controller hands
// them over before it asks for the scene, which no test module makes.
class LoadingRowsLinks : public ControllerLinks {
 public:
  // The rows are copied because the vector belongs to the controller, while the test looks at them
  // after the call has returned.
  void setLoadingRows(std::vector<LoadingRow>& rows) override { rows_ = rows; }
  std::vector<LoadingRow> rows_;
};

std::string campaignLoadingRowName(const std::string& value) {
  LoadingRowsLinks links;
  // links lives on this function's stack but is installed globally, so it is taken out again
  // before the function returns. The rows have to arrive while createGuideBattle is running, since
  // nothing is pumped afterwards.
  ControllerLinks::install(&links);
  GameController::instance(true)->createGuideBattle(
      ok(R"({"State":1,"Player":[{"PlayerId":9,"TeamId":1,"NickName":")" + value + R"("}],"Host":"h","Port":1})"));
  ControllerLinks::install(nullptr);
  // The test calls this function twice, and clearing the controller lets the second call start
  // from a new one. Draining the pool then releases the autoreleased objects, as no frame loop
  // runs here to do it.
  Singleton<GameController>::singletonClearFunc();
  engine::AutoreleasePool::getInstance().drain();
  // Without a row the result is empty, so the test fails on the size comparison instead of reading
  // past the end of the vector.
  return links.rows_.empty() ? std::string() : links.rows_[0].nickname;
}

// Rows with the same source have the same bound: 50 bytes for nicknames, 100 for own titles, 48
// for alliance names and 16 KB for the longer texts. Where a lambda finds an empty list it returns
// an empty string, so a reader that dropped the entry fails on the length. A new reader needs only
// a new row here, with the source text exactly as TextBound receives it.
const ReaderRow kReaderRows[] = {
    {"card_nickname", "nickname", 0, 50,
     [](const std::string& v) {
       // readCard returns nothing that is used here; it fills the PlayerCardUIInfo singleton, from
       // which the kept text is then taken.
       PlayerCardUI::readCard(ok(R"({"IFO":{"PID":"9","NN":")" + v + R"("}})"));
       return PlayerCardUIInfo::instance(true)->getNick();
     }},
    {"card_own_title", "own title", 0, 100,
     [](const std::string& v) {
       PlayerCardUI::readCard(ok(R"({"IFO":{"PID":"9","TD":1,"TS":")" + v + R"("}})"));
       return PlayerCardUIInfo::instance(true)->getTitleText();
     }},
    {"card_alliance_name", "alliance name", 0, 48,
     [](const std::string& v) {
       PlayerCardUI::readCard(ok(R"({"CLUB":{"CID":3,"NN":")" + v + R"("}})"));
       return PlayerCardUIInfo::instance(true)->getClubName();
     }},
    {"alliance_member_nickname", "nickname", 0, 50,
     [](const std::string& v) {
       // Cleared before the reading, so that members[0] comes from this reply and not from the
       // list that the first of the two readings left behind.
       Singleton<BattleUnionInfo>::singletonClearFunc();
       BattleUnionInfo::instance(true)->initInfo(parsed(R"({"LS":[{"PID":"9","MJ":4,"PNN":")" + v + R"("}]})"));
       const auto members = BattleUnionInfo::instance(true)->getBattleUnionList();
       return members.empty() ? std::string() : members[0].nickname;
     }},
    {"alliance_own_name", "alliance name", 0, 48,
     [](const std::string& v) {
       Singleton<BattleUnionInfo>::singletonClearFunc();
       BattleUnionInfo::instance(true)->initInfo(parsed(R"({"CJA":{"CID":3,"NN":")" + v + R"("}})"));
       return BattleUnionInfo::instance(true)->getName();
     }},
    {"alliance_search_result", "alliance name", 0, 48,
     [](const std::string& v) {
       BattleUnionJoinInfo::instance(true)->initInfo(parsed(R"({"LS":[{"CID":3,"CNN":")" + v + R"("}]})"));
       const auto found = BattleUnionJoinInfo::instance(true)->getBattleUnionJoinList();
       return found.empty() ? std::string() : found[0].name;
     }},
    {"alliance_arms_record", "nickname", 0, 50,
     [](const std::string& v) {
       std::vector<BattleUnionArmsRecordList::Entry> entries;
       BattleUnionArmsRecordList::readEntries(parsed(R"({"LS":[{"RT":1,"PNN":")" + v + R"("}]})"), entries);
       return entries.empty() ? std::string() : entries[0].playerName;
     }},
    {"alliance_notice_member", "nickname", 0, 50,
     [](const std::string& v) {
       int32_t type = 0;
       std::vector<std::string> args;
       chatnotice::clubNoticeArgs(parsed(R"({"Type":1,"Data":{"Name":")" + v + R"("}})"), type, args);
       // Less the escape byte that opens a player's text in rich text.
       return args.empty() ? std::string() : args[0].substr(1);
     }},
    {"invitation_list", "nickname", 0, 50,
     [](const std::string& v) {
       // The reader fills both the document and read, so the document is declared here and stays
       // alive while the entries are used.
       rapidjson::Document document;
       invitationreplies::LoadReply read;
       invitationreplies::readLoadReply(ok(R"({"FL":[{"PId":9,"NN":")" + v +
                                           R"(","SX":1,"HP":1,"PF":1,"PP":1,"ON":1,"BS":0,"BT":0,"SId":1,"IT":0}]})"),
                                        document, read);
       return read.entries.empty() ? std::string() : read.entries[0].nickname;
     }},
    {"hall_invitation_push", "nickname", 0, 50,
     [](const std::string& v) {
       const auto invitation = hallpush::readInvitation(parsed(R"({"RoomId":5,"NickName":")" + v + R"("})"));
       return invitation ? invitation->nickName : std::string();
     }},
    {"competition_top_ten", "nickname", 0, 50,
     [](const std::string& v) {
       const auto season = competition::readSeason(ok(R"({"RK":{"First":[{"NN":")" + v + R"("}]}})"));
       return season.first.empty() ? std::string() : season.first[0];
     }},
    {"competition_contact", "competition text", 0, kSixteenKilobytes,
     [](const std::string& v) { return competition::readSeason(ok(R"({"Contact":{"QQ":")" + v + R"("}})")).qq; }},
    {"race_course_side", "nickname", 0, 50,
     [](const std::string& v) {
       // The flag goes with the part of the page that is read: true with the battles in BL here,
       // false with the entrants in PL in the next row.
       const auto page = competition::readRacePage(ok(R"({"BL":[{"A":[{"NN":")" + v + R"("}]}]})"), true, "-");
       return page.rows.empty() ? std::string() : page.rows[0].teamANames[0];
     }},
    {"race_course_entrant", "nickname", 0, 50,
     [](const std::string& v) {
       const auto page = competition::readRacePage(ok(R"({"PL":[{"NN":")" + v + R"("}]})"), false, "-");
       return page.entrants.empty() ? std::string() : page.entrants[0];
     }},
    {"race_course_score", "competition text", 0, kSixteenKilobytes,
     [](const std::string& v) {
       const auto page = competition::readRacePage(ok(R"({"BL":[{"P":")" + v + R"("}]})"), true, "-");
       return page.rows.empty() ? std::string() : page.rows[0].score;
     }},
    {"competition_waiting_list", "nickname", 0, 50,
     [](const std::string& v) {
       return competition::readWaitingList(ok(R"({"L":[{"NN":")" + v + R"("}]})"), "-")[0].name;
     }},
    {"competition_video_player", "nickname", 0, 50,
     [](const std::string& v) {
       std::vector<CompetitionVideoList::CompetitionVideoData> battles;
       size_t count = 0;
       competitionvideo::readBattles(ok(R"({"L":[{"A":[{"PId":1,"NN":")" + v + R"("}]}]})"), 1, battles, count);
       return battles.empty() || battles[0].teamA.empty() ? std::string() : battles[0].teamA[0].nickName;
     }},
    {"competition_video_title", "video title", 0, kSixteenKilobytes,
     [](const std::string& v) {
       std::vector<CompetitionVideoList::CompetitionVideoData> battles;
       size_t count = 0;
       competitionvideo::readBattles(ok(R"({"L":[{"N":")" + v + R"("}]})"), 0, battles, count);
       return battles.empty() ? std::string() : battles[0].name;
     }},
    {"training_camp_loading_row", "nickname", 0, 50,
     [](const std::string& v) {
       const auto reply = trainingcamp::readBattleReply(
           ok(R"({"State":1,"Player":[{"PlayerId":9,"TeamId":1,"NickName":")" + v + R"("}]})"), 9);
       return reply.rows.empty() ? std::string() : reply.rows[0].nickName;
     }},
    {"campaign_loading_row", "nickname", 0, 50, campaignLoadingRowName},
    {"single_battle_record", "nickname", 0, 50,
     [](const std::string& v) {
       const auto rows = singlebattlerecords::readRecords(ok(R"({"L":[{"PId":9,"NN":")" + v + R"("}]})"));
       return rows.empty() ? std::string() : rows[0].name;
     }},
    {"stored_battle_result", "nickname", 0, 50,
     [](const std::string& v) {
       const auto result = battleresult::readStoredResult(ok(R"({"List":[{"PID":"9","E":")" + v + R"("}]})"));
       return result.rows.empty() ? std::string() : result.rows[0].name;
     }},
    {"leaderboard_player_alliance", "alliance name", 0, 48,
     [](const std::string& v) {
       return leaderboarddata::readMilitaryRow(parsed(R"({"CID":3,"CNN":")" + v + R"("})")).unionName;
     }},
    {"leaderboard_alliance", "alliance name", 0, 48,
     [](const std::string& v) {
       return leaderboarddata::readUnionRow(parsed(R"({"CID":3,"CNN":")" + v + R"("})")).unionName;
     }},
    {"friend_alliance", "alliance name", 0, 48,
     [](const std::string& v) {
       const auto list = friendreplies::readFriendList(ok(R"({"LS":[{"T":1,"PID":"9","CNN":")" + v + R"("}]})"));
       return list.entries.empty() ? std::string() : list.entries[0].allianceName;
     }},
    {"chat_profile_name", "nickname", 0, 50,
     [](const std::string& v) {
       std::vector<HallChatPlayerUI::Profile> profiles;
       HallChatPlayerUI::readProfiles(ok(R"({"L":[{"PID":"9","N":")" + v + R"("}]})"), profiles);
       return profiles.empty() ? std::string() : profiles[0].name;
     }},
    {"chat_profile_title", "own title", 0, 100,
     [](const std::string& v) {
       std::vector<HallChatPlayerUI::Profile> profiles;
       HallChatPlayerUI::readProfiles(ok(R"({"L":[{"PID":"9","TS":")" + v + R"("}]})"), profiles);
       return profiles.empty() ? std::string() : profiles[0].titleText;
     }},
    {"private_line_kept_while_away", "chat line", 100, 400,
     [](const std::string& v) {
       // The one row with a character bound besides the byte bound. The characters run out first
       // for three-byte text, so 300 bytes are kept although 400 would be allowed.
       const auto lines = ChatPlayerListener::readOffLineLines(
           ok(R"({"Msg":[{"I":"9","SID":1,"L":[{"T":5,"M":")" + v + R"("}]}]})"));
       return lines.empty() ? std::string() : lines[0].message;
     }},
    {"custom_title", "own title", 0, 100,
     [](const std::string& v) {
       const auto titles = ChangeTitleUI::readTitles(ok(R"({"TL":[{"ID":1,"N":")" + v + R"("}]})"), 0, 0);
       return titles.empty() ? std::string() : titles[0].name;
     }},
    {"random_role_name", "nickname", 0, 50,
     [](const std::string& v) {
       const auto names = CreateRoleUI::readRandomNames(ok(R"({"L":[")" + v + R"("]})"));
       return names.empty() ? std::string() : names[0];
     }},
    {"event_name", "event text", 0, kSixteenKilobytes,
     [](const std::string& v) {
       const auto events = hallevent::readEventList(ok(R"({"L":[{"TP":1,"T":")" + v + R"("}]})"));
       return events.empty() ? std::string() : events[0].info.name;
     }},
    {"event_description", "event text", 0, kSixteenKilobytes,
     [](const std::string& v) { return hallevent::readRewardList(ok(R"({"C":")" + v + R"("})")).description; }},
    {"offer_name", "product name", 0, kSixteenKilobytes,
     [](const std::string& v) {
       // The offers come as a bare array, not as an object with a list in it. The other fields are
       // short, valid values, so that the product name is the one text that meets its bound.
       RechargeInfo::instance(true)->initInfo(parsed(R"([{"PD":"p","PN":")" + v +
                                                     R"(","CL":1,"CS":6,"CT":1,"CC":60,"LT":0}])"));
       const RechargeInfo::RechargeItemInfo* offer = RechargeInfo::instance(true)->getRechargeItemInfoByIndex(0);
       return offer ? offer->productName : std::string();
     }},
    {"draw_count_list", "draw count text", 0, kSixteenKilobytes,
     [](const std::string& v) {
       BattleLuckDrawInfo::instance(true)->initInfo(parsed(R"([{"I":1,"EN":")" + v + R"("}])"));
       return BattleLuckDrawInfo::instance(true)->getInfoByIndex(0).countText;
     }},
    {"draw_count_reply", "draw count text", 0, kSixteenKilobytes,
     [](const std::string& v) { return boxreplies::readLuckDraw(ok(R"({"I":1,"EN":")" + v + R"("})")).countText; }},
    {"supply_box_status", "status text", 0, kSixteenKilobytes,
     [](const std::string& v) {
       // The text sits in the status and not in the data, so the reply is written out in full
       // instead of going through ok().
       return boxreplies::readSupplyBox(R"({"status":{"flag":2,"content":")" + v + R"("}})").content;
     }},
    {"purchase_receipt_status", "status text", 0, kSixteenKilobytes,
     [](const std::string& v) {
       return readReceiptReply(R"({"status":{"flag":2,"content":")" + v + R"("}})").content;
     }},
};

class LongServerTextReaders : public ::testing::TestWithParam<ReaderRow> {
 protected:
  // Clears the singletons that some readers fill, whichever row ran, so no row starts with another
  // row's text. TextBound's counts are not reset, which is why the test compares against the count
  // at its start.
  void TearDown() override {
    Singleton<PlayerCardUIInfo>::singletonClearFunc();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    Singleton<BattleUnionJoinInfo>::singletonClearFunc();
    Singleton<RechargeInfo>::singletonClearFunc();
    Singleton<BattleLuckDrawInfo>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
  }
};

// Read twice: both keep the same whole characters within the bound, both
// count as cuts of the source, and the log holds one line for it (none when
// an earlier test of this process cut a text of that source first).
TEST_P(LongServerTextReaders, KeepWholeCharactersWithinTheBoundAndLogOncePerSource) {
  const ReaderRow& row = GetParam();
  // The count belongs to the process and to the source, not to the row. If card_nickname runs
  // first, the count goes from 0 to 2 and one line is logged; alliance_member_nickname then starts
  // at 2, ends at 4 and expects no line.
  const size_t cutsBefore = TextBound::cutsOf(row.source);
  // Created before the first reading, because that is the one that may write the line.
  testsupport::LogCapture log;
  const std::string first = row.read(longText());
  const std::string again = row.read(longText());
  const size_t kept = keptOfLongText(row.maxCharacters, row.maxBytes);
  EXPECT_EQ(first.size(), kept);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on failure, which could
  // be up to 600 KB each.
  EXPECT_TRUE(first == longText().substr(0, kept)) << "a prefix of whole characters";
  EXPECT_TRUE(again == first);
  EXPECT_EQ(TextBound::cutsOf(row.source), cutsBefore + 2);
  std::vector<std::string> cutLines;
  // Readers may log on their own account as well, so lines with other tags are left out of the
  // count.
  for (const testsupport::LogCapture::Line& line : log.lines()) {
    if (line.tag == "TextBound") cutLines.push_back(line.message);
  }
  ASSERT_EQ(cutLines.size(), cutsBefore == 0 ? 1u : 0u) << "one line for the source";
  if (!cutLines.empty()) {
    // The number is the size of the whole value before the cut, 600 times 1024. Only the opening
    // is compared; the size after the cut is left to the length check above.
    const std::string opening = std::string("a ") + row.source + " of 614400 bytes is cut to ";
    EXPECT_EQ(cutLines[0].compare(0, opening.size(), opening), 0) << cutLines[0];
  }
}

// A string holds what its length says, a U+0000 too: each reader keeps the
// text past an escaped zero, as JsonSafeGetUtil reads a string.
TEST_P(LongServerTextReaders, KeepTheCharactersAfterAnEscapedZero) {
  // The doubled backslash puts the six characters of a JSON escape into the reply, and the JSON
  // parser turns them into a single zero byte. The resulting five bytes are within every row's
  // bound, so nothing is cut here.
  const std::string kept = GetParam().read("ab\\u0000cd");
  // The length is given because a string built from the literal alone would end at the zero and
  // hold just "ab".
  EXPECT_EQ(kept, std::string("ab\0cd", 5));
}

INSTANTIATE_TEST_SUITE_P(Readers, LongServerTextReaders, ::testing::ValuesIn(kReaderRows),
                         [](const ::testing::TestParamInfo<ReaderRow>& info) { return info.param.name; });

// --- In the hall -------------------------------------------------------------

using testsupport::HallHarness;
using testsupport::tap;
using testsupport::alliance::AllianceServer;

// Larger than 32 bits can hold, so an id narrowed on its way through the list or the card would no
// longer match.
constexpr int64_t kMemberId = 7000000004LL;
const std::string kMemberIdText = std::to_string(kMemberId);

// Builds the expected label from the same language table as the game, so the tests depend on the
// inserted text and not on the wording around it.
std::string language(const char* key, const std::string& argument) {
  return LanguageManager::instance(true)->getLanguage(key, argument);
}

// The log lines of TextBound, by source, between its making and `take`.
class CutLines {
 public:
  // Takes the counts as they are now, with before_[i] belonging to sources_[i]. An object must
  // therefore be made before the step whose cuts it is to see; earlier cuts only decide whether a
  // log line is still due.
  explicit CutLines(std::vector<const char*> sources) : sources_(std::move(sources)) {
    for (const char* source : sources_) before_.push_back(TextBound::cutsOf(source));
  }
  // For each source: whether the cuts since came with one line (or with none,
  // when the process had cut that source before).
  void expectOneLineEach(const char* where) const {
    for (size_t i = 0; i < sources_.size(); ++i) {
      const std::string opening = std::string("a ") + sources_[i] + " of 614400 bytes is cut";
      // Asks for at least one cut and not an exact number, since a screen may read several texts
      // of one source, or the same text more than once.
      EXPECT_GT(TextBound::cutsOf(sources_[i]), before_[i]) << where << ": " << sources_[i] << " cut";
      // If the list has already cut a nickname, an object made afterwards starts above 0 for
      // "nickname" and expects no line, while a source not yet cut in the process still owes
      // exactly one.
      EXPECT_EQ(log_.count(opening), before_[i] == 0 ? 1u : 0u) << where << ": " << sources_[i];
    }
  }

 private:
  std::vector<const char*> sources_;
  std::vector<size_t> before_;
  testsupport::LogCapture log_;
};

class LongServerTextsInTheHall : public ::testing::Test {
 protected:
  void SetUp() override {
    GameInstallation::install();
    // An id other than 0 makes the player a member, so the alliance tab builds the member page and
    // not the join screen.
    PlayerInfo::instance(true)->setCbId(77);
  }
  void TearDown() override {
    // The hall is left before the data behind its screens is cleared. PlayerInfo is kept and just
    // gets its alliance id back to 0.
    leaveHall(harness_);
    Singleton<InvateMeListener>::singletonClearFunc();
    Singleton<BattleUnionInfo>::singletonClearFunc();
    Singleton<PlayerCardUIInfo>::singletonClearFunc();
    PlayerInfo::instance(true)->setCbId(0);
  }

  // The alliance page of the social window, as the hall's third bottom
  // button opens it and its tab is chosen.
  BattleUnionUI* openAlliancePage() {
    auto* main = harness_.top<HallMainUI>();
    EXPECT_NE(main, nullptr);
    // The function has a result, so it cannot use ASSERT; every failed step returns null and the
    // test asserts on the page it gets.
    if (!main || !tap(main->getBottomButton(2))) return nullptr;
    harness_.settle();
    auto* window = harness_.top<HallSocialContactUI>();
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    window->getTabView()->selectTab(HallSocialContactUI::kAllianceTab);
    harness_.settle();
    // The cast gives null if the tab shows another page, such as the join screen.
    return dynamic_cast<BattleUnionUI*>(window->getTabView()->getPage(HallSocialContactUI::kAllianceTab));
  }
  // The member's row of the list.
  BattleUnionCell* rowOf(BattleUnionUI* page, const std::string& playerId) {
    // Relies on the table showing the records in the order of BattleUnionInfo's list, so a
    // record's index is also its cell's index. A member not in the list and a cell that the table
    // does not have both give null.
    const auto records = BattleUnionInfo::instance(true)->getBattleUnionList();
    for (size_t i = 0; i < records.size(); ++i) {
      if (records[i].playerId != playerId) continue;
      engine::TableViewCell* cell = page->getList()->getMainTableView()->cellAtIndex(static_cast<ssize_t>(i));
      // The table's cell is just a container; the row itself is its child with kRowTag.
      return cell ? dynamic_cast<BattleUnionCell*>(cell->getChildByTag(BattleUnionList::kRowTag)) : nullptr;
    }
    return nullptr;
  }

  HallHarness harness_;
};

// The alliance's own name and a member's 600 KB nickname come through the
// member data; the header and the member's row show them cut. The member's
// card, opened from the row's menu, shows the card's nickname, own title and
// alliance name cut; its add-friend button meets a 600 KB refusal, whose
// toast shows 16 KB, then a confirmation that opens with an escaped zero.
TEST_F(LongServerTextsInTheHall, TheMemberListAndAMembersCardShowTheirTextsCut) {
  testsupport::alliance::State state;
  state.ownId = std::to_string(HallHarness::kPlayerId);
  state.name = longText();
  // The player's own name is short, so the long nickname in the list can come only from the other
  // member.
  state.members = {{state.ownId, 4, 50, "me"}, {kMemberIdText, 4, 10, longText()}};
  AllianceServer alliance(state);
  alliance.install(harness_.game());
  testsupport::serveCardPages(harness_);
  // One reply carries three long texts with different bounds: the nickname and own title in IFO
  // and the alliance name in CLUB. This and the other replies are set before the hall opens, so
  // they are ready for whatever it requests.
  harness_.reply(PlayerCardUI::kCardRequest, R"({"IFO":{"PID":")" + kMemberIdText + R"(","SID":3,"NN":")" +
                                                 longText() + R"(","TD":1,"TS":")" + longText() +
                                                 R"(","RN":0,"FM":0},"CLUB":{"CID":77,"GID":4,"NN":")" +
                                                 longText() + R"("}})");
  // replyBody sets the whole body, which is needed to give a status of its own; reply, used for
  // the card, is given just the data.
  harness_.replyBody(PlayerCardUI::kFriendRequest, R"({"status":{"flag":2,"content":")" + longText() + R"("}})");
  ASSERT_NE(harness_.openHall(), nullptr);
  // Set again now that the hall has opened, so that 77 is the id in force when openAlliancePage
  // selects the tab.
  PlayerInfo::instance(true)->setCbId(77);

  // Made after the hall has opened and before the page is requested, so the cuts counted are those
  // that come with the page.
  CutLines lines({"alliance name", "nickname"});
  BattleUnionUI* page = openAlliancePage();
  ASSERT_NE(page, nullptr);
  // Serves for both kinds of name: it is the full bound of an alliance name, and for a nickname a
  // 17th character would need 51 bytes where 50 are allowed.
  const std::string fortyEightBytes = longText().substr(0, 48);
  auto* header = testsupport::find<engine::Label>(page, "m_pName");
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->getString() == fortyEightBytes) << header->getString().size() << " bytes shown";
  BattleUnionCell* row = rowOf(page, kMemberIdText);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->getName()->getString() == fortyEightBytes) << "16 whole characters of the 50 bytes";
  lines.expectOneLineEach("the member list");

  // The member list has cut the first two sources by now, so for them the card must add cuts
  // without a new line. The own title has not been part of this test before.
  CutLines cardLines({"alliance name", "nickname", "own title"});
  ASSERT_TRUE(tap(row));
  harness_.settle();
  engine::ControlButton* cardEntry = nullptr;
  // The entry is found by its tag and not by its place, so the order of the menu's buttons does
  // not matter.
  for (engine::ControlButton* button : page->getMenu()->getMenuBtns()) {
    if (button->getTag() == BattleUnionUI::kMenuCard) cardEntry = button;
  }
  ASSERT_NE(cardEntry, nullptr);
  ASSERT_TRUE(tap(cardEntry));
  harness_.settle();
  auto* card = harness_.top<PlayerCardUIMenu>();
  ASSERT_NE(card, nullptr);
  PlayerCardUI* cardPage = card->getCardPage();
  ASSERT_NE(cardPage, nullptr);
  auto* name = testsupport::find<engine::Label>(cardPage, "name_label");
  auto* title = testsupport::find<engine::Label>(cardPage, "title_label");
  auto* club = testsupport::find<engine::Label>(cardPage, "teamname_label");
  ASSERT_TRUE(name && title && club);
  EXPECT_TRUE(name->getString() == fortyEightBytes) << name->getString().size() << " bytes shown";
  // The title is cut before it goes into the format, so the words around it do not count towards
  // the 100 bytes. A 34th character would need 102.
  EXPECT_TRUE(title->getString() == language("playercard_card_title_format", longText().substr(0, 99)))
      << "33 whole characters of the 100 bytes";
  EXPECT_TRUE(club->getString() == language("playercard_card_club_format", fortyEightBytes));
  cardLines.expectOneLineEach("the card");

  CutLines refusalLines({"status text"});
  ASSERT_TRUE(tap(cardPage->getFriendButton()->getControlButton()));
  harness_.settle();
  const std::vector<std::string> toasts = testsupport::toastTexts();
  ASSERT_FALSE(toasts.empty());
  // The "E:" in front comes from the toast probe's text and is not part of the bound; the message
  // itself is 5461 characters of three bytes.
  EXPECT_TRUE(toasts[0] == "E:" + longText().substr(0, 16383)) << toasts[0].size() << " bytes shown";
  refusalLines.expectOneLineEach("the refusal");

  // The card reads a confirmation's text for its own toast whole as well,
  // past an escaped zero at its start: its 600 KB are cut.
  harness_.replyBody(PlayerCardUI::kFriendRequest,
                     R"({"status":{"flag":1,"content":"\u0000)" + longText() + R"("}})");
  // Read after the refusal, which has already cut this source, so the check below is on exactly
  // one more cut. A reader that stopped at the zero would see an empty text, cut nothing and leave
  // the count as it is.
  const size_t statusCuts = TextBound::cutsOf("status text");
  ASSERT_TRUE(tap(cardPage->getFriendButton()->getControlButton()));
  harness_.settle();
  EXPECT_EQ(TextBound::cutsOf("status text"), statusCuts + 1) << "the whole text read";
}

// A battle invitation pushed on the hall link with a 600 KB inviter's name:
// the pop-up shows the name's first 50 bytes of whole characters.
TEST_F(LongServerTextsInTheHall, ABattleInvitationShowsItsInvitersNameCut) {
  ASSERT_NE(harness_.openHall(), nullptr);
  // The result is not used; the call is there so that the hall's network singleton exists before
  // the push arrives.
  HallNetWork::instance(true);
  // Multiplayer battles open to the player.
  PlayerInfo::instance(true)->setClearanceCampaign(100000);
  // Made before the push, since the name is cut when the message is read and not when the label is
  // drawn.
  CutLines lines({"nickname"});
  harness_.hallServer().push(testsupport::LoopbackGameServer::message(
      HallNetWork::kCommonPush, R"({"PushId":3,"PushBody":{"RoomId":1001,"RoomType":201,"MatchServerId":1,)"
                                R"("Photo":3,"PhotoFrame":1,"Phase":2003,"NickName":")" +
                                    longText() +
                                    R"(","InviteType":1,"PlayerNum":2,"MaxPlayerNum":6,"MapId":5001}})"));
  // The push travels over the loopback link and arrives some frames later, so the test pumps until
  // the pop-up is on top instead of stepping a fixed time.
  ASSERT_TRUE(harness_.pump([&] { return harness_.top<HallInvateBattleUI>() != nullptr; }));
  auto* name = testsupport::find<engine::Label>(harness_.top<HallInvateBattleUI>(), "m_pNameLabel");
  ASSERT_NE(name, nullptr);
  // The bound is 50 bytes, but 48 is the last length that ends between two characters.
  EXPECT_TRUE(name->getString() == longText().substr(0, 48)) << name->getString().size() << " bytes shown";
  lines.expectOneLineEach("the invitation");
}

}  // namespace
