// Display records of every kind of reward with each icon flag, the sheets they
// load (with a numbered item sheet missing), award lists from JSON texts, icon
// names, job colours, room seats and the two splitters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TableTestFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CommonAwardInfo.h"
#include "foundation/IconNames.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "foundation/RoomTypes.h"
#include "foundation/StrUtils.h"
#include "support/LogCapture.h"

namespace {

using tabletest::header;

// The item icons are spread over numbered sheets, and the fixture leaves number 1 out on purpose.
const char* const kGeneral = "panel/generalPurpose.plist";
const char* const kItems0 = "panel/itemIcon0.plist";
const char* const kItems1 = "panel/itemIcon1.plist";
const char* const kItems2 = "panel/itemIcon2.plist";
const char* const kLogos = "panel/teamlogo_icon.plist";
const char* const kSoldiers = "panel/soldierIcon.plist";
const char* const kRanks = "panel/armyrank_icon.plist";

// Builds the smallest sheet the tests need: one frame of 8 by 8 under the given name.
std::string sheet(const std::string& frame) {
  return "{\"format\":\"ironvale-sheet\",\"version\":1,\"frames\":{\"" + frame + "\":{\"rect\":[0,0,8,8]}}}";
}

// Sets up the sheets, the language texts and the phase table that item records are built from. The
// frame cache and the language manager are shared by the process, so both are cleared before and
// after each test.
class ItemInfoTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, because the files written below rely
    // on it.
    TableTest::SetUp();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    // Every sheet but the second item sheet is there.
    for (const char* path : {kGeneral, kItems0, kItems2, kLogos, kSoldiers, kRanks}) {
      // The frame is named after its sheet, so no two sheets define the same frame.
      resources_.write(path, sheet(std::string(path) + ".frame"));
    }
    Singleton<LanguageManager>::singletonClearFunc();
    // Each key is given itself in brackets as its text, so an expected name such as [commonCoin_3]
    // shows which key was looked up. Keys left out, such as Unit_Name_1001, make the name come out
    // empty.
    std::string pack;
    for (const char* key : {"commonCoin_1", "commonCoin_2", "commonCoin_3", "itemName_30001", "activityName",
                            "common_exp", "headName_4", "headWindowName_5", "titleName_100", "Unit_Name_21002",
                            "Unit_Name_1002", "MilitaryRank_2", "MilitaryRankGrade_0"}) {
      pack += std::string(key) + ",[" + key + "],\n";
    }
    // The award format takes the name as {S0} and the count as {S1}; the slash joins several
    // awards in one text.
    pack += "awardFormat,{S0} x{S1},\nitemConnectionSymbol,/,\n";
    LanguageManager::instance(true)->loadPackText(pack);
    // Needed by the army rank cases, whose id of 60 is a number of points and comes out as rank 2,
    // grade 0.
    writeTable("CFGPhase", header(6) + "6,60,70,,0,\n", true);
  }
  void TearDown() override {
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    // Lets go of autoreleased objects now, so that they do not live on into the next test.
    engine::AutoreleasePool::getInstance().drain();
    Singleton<LanguageManager>::singletonClearFunc();
    TableTest::TearDown();
  }

  // Asks about every sheet, including the missing one, and returns a set. Comparing it whole
  // catches a sheet loaded without need as well as one not loaded.
  static std::set<std::string> loadedSheets() {
    std::set<std::string> loaded;
    for (const char* path : {kGeneral, kItems0, kItems1, kItems2, kLogos, kSoldiers, kRanks}) {
      if (engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(path)) loaded.insert(path);
    }
    return loaded;
  }
};

// Equals neither 0 nor 1, so it cannot be mistaken for a flag value.
constexpr int kAny = -1;
const engine::Color3B kWhite(255, 255, 255), kBlack(0, 0, 0), kBlueBlack(3, 9, 20);

// One kind of reward and the record expected for it. The flags are ints because they need a third
// state: kAny states that the flag makes no difference, and the case is then run with both values.
struct KindCase {
  const char* name;
  int type;
  int id;
  int small;  // 0, 1 or kAny
  int big;    // 0, 1 or kAny
  const char* icon;
  engine::Color3B light;
  engine::Color3B dark;
  const char* text;
  std::set<std::string> sheets;
};

TEST_F(ItemInfoTest, EveryKindWithEachFlagGivesItsIconColoursNameAndSheets) {
  const std::set<std::string> general = {kGeneral};
  const std::set<std::string> items = {kItems0};
  const std::set<std::string> generalAndItems = {kGeneral, kItems0};
  // The small flag mostly selects the general sheet and its absence the item sheets, but a
  // currency picture needs both sheets. Ids 1001 to 1003 use missile icons whatever the flags, and
  // 1004 is back to a soldier icon. Team logo 0 shows logo 1. An unknown currency still loads the
  // general sheet, while an unknown kind loads nothing, and both give an empty icon and black
  // colours.
  const std::vector<KindCase> cases = {
      {"gold, small", 1, 3, 1, kAny, "iconRelated/generalPurpose_icon_Gold.png", {226, 229, 156}, kBlack,
       "[commonCoin_3]", general},
      {"crystal, small", 1, 2, 1, kAny, "iconRelated/generalPurpose_icon_Crystal.png", {243, 186, 239}, kBlack,
       "[commonCoin_2]", general},
      {"diamond, small", 1, 1, 1, kAny, "iconRelated/generalPurpose_icon_Diamond.png", {126, 206, 244}, kBlack,
       "[commonCoin_1]", general},
      {"unknown currency, small", 1, 4, 1, kAny, "", kBlack, kBlack, "", general},
      {"gold, big picture", 1, 3, 0, 1, "itemicon_b3.png", kWhite, kBlack, "[commonCoin_3]", generalAndItems},
      {"gold, plain picture", 1, 3, 0, 0, "itemicon_3.png", kWhite, kBlack, "[commonCoin_3]", generalAndItems},
      {"item, big", 2, 30001, kAny, 1, "itemicon_b30001.png", kWhite, kBlack, "[itemName_30001]", items},
      {"item", 2, 30001, kAny, 0, "itemicon_30001.png", kWhite, kBlack, "[itemName_30001]", items},
      {"activity, small", 6, 9, 1, kAny, "iconRelated/generalPurpose_icon_activity.png", kWhite, kBlack,
       "[activityName]", general},
      {"activity", 6, 9, 0, kAny, "itemicon_6.png", kWhite, kBlack, "[activityName]", items},
      {"experience, small", 7, 9, 1, kAny, "iconRelated/generalPurpose_icon_Exp.png", kWhite, kBlueBlack,
       "[common_exp]", general},
      {"experience", 7, 9, 0, kAny, "itemicon_7.png", kWhite, kBlueBlack, "[common_exp]", items},
      {"head", 8, 4, kAny, kAny, "head_Related/headSmall/commonHaed_4.png", kWhite, kBlueBlack, "[headName_4]",
       general},
      {"head frame", 9, 5, kAny, kAny, "head_Related/headFrameSmall/commonHaedFrame_5.png", kWhite, kBlueBlack,
       "[headWindowName_5]", general},
      {"title", 10, 100, kAny, kAny, "iconRelated/generalPurpose_icon_activity.png", kWhite, kBlueBlack,
       "[titleName_100]", general},
      {"title of the player's own text", 10, 5, kAny, kAny, "iconRelated/generalPurpose_icon_activity.png", kWhite,
       kBlueBlack, "", general},
      {"team logo, small", 50, 3, 1, kAny, "teamLogo_small_3.png", kWhite, kBlack, "", {kLogos}},
      {"team logo", 50, 0, 0, kAny, "teamLogo_big_1.png", kWhite, kBlack, "", {kLogos}},
      {"soldier, small", 51, 21002, 1, kAny, "soldierIcon_small_21002.png", kWhite, kBlueBlack, "[Unit_Name_21002]",
       {kSoldiers}},
      {"soldier", 51, 21002, 0, kAny, "soldierIcon_21002.png", kWhite, kBlueBlack, "[Unit_Name_21002]",
       {kSoldiers}},
      {"missile 1001", 51, 1001, kAny, kAny, "missileIcon_1001.png", kWhite, kBlueBlack, "", {kSoldiers}},
      {"missile 1002", 51, 1002, kAny, kAny, "missileIcon_1002.png", kWhite, kBlueBlack, "[Unit_Name_1002]",
       {kSoldiers}},
      {"missile 1003", 51, 1003, kAny, kAny, "missileIcon_1003.png", kWhite, kBlueBlack, "", {kSoldiers}},
      {"after the missiles", 51, 1004, 0, kAny, "soldierIcon_1004.png", kWhite, kBlueBlack, "", {kSoldiers}},
      {"army rank from points, small", 100, 60, 1, kAny, "armyRank_icon_small_2.png", kWhite, kBlueBlack,
       "[MilitaryRank_2][MilitaryRankGrade_0]", {kRanks}},
      {"army rank from points", 100, 60, 0, kAny, "armyRank_icon_big_2.png", kWhite, kBlueBlack,
       "[MilitaryRank_2][MilitaryRankGrade_0]", {kRanks}},
      {"unknown kind", 3, 5, kAny, kAny, "", kBlack, kBlack, "", {}},
  };
  for (const KindCase& row : cases) {
    for (const bool small : {false, true}) {
      for (const bool big : {false, true}) {
        // Skips the flag pairs that a case does not describe. With small 1 and big kAny two of the
        // four pairs run, with kAny twice all four, and with 0 and 1 just one.
        if ((row.small != kAny && row.small != small) || (row.big != kAny && row.big != big)) continue;
        SCOPED_TRACE(std::string(row.name) + (small ? ", small" : "") + (big ? ", big" : ""));
        // Emptied for every pair, so the set compared below holds only what this one call loaded.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        // The cast lets the table pass a number such as 3 that is no known kind.
        const ItemInfo info = getItemInfoByType(static_cast<ItemType>(row.type), row.id, small, big);
        EXPECT_EQ(info.icon, row.icon);
        EXPECT_EQ(info.lightColor, row.light);
        EXPECT_EQ(info.darkColor, row.dark);
        EXPECT_EQ(info.name, row.text);
        // The second item sheet is missing, so the third is never read.
        EXPECT_EQ(loadedSheets(), row.sheets);
      }
    }
  }
}

// A JSON text with the awards it yields and the display text made from it. Awards and text are
// separate expectations because an element can count as an award and still add nothing to the
// text.
struct AwardCase {
  const char* name;
  const char* json;
  std::vector<std::vector<int>> awards;  // type, id, num
  const char* text;
  const char* logLine;  // null: nothing is logged; "": something is
};

class AwardListTest : public ItemInfoTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(AwardListTest, AwardsAndTheirTextFromAJsonText) {
  const AwardCase& row = GetParam();
  testsupport::LogCapture log;
  std::vector<CommonAwardInfo> awards = {{9, 9, 9}};  // the list is appended to, not cleared
  getCommonAwardInfoByJson(row.json, awards);
  // One more than the case lists, for the entry already there. It ends the test on a mismatch,
  // because the loop below indexes the list.
  ASSERT_EQ(awards.size(), row.awards.size() + 1);
  EXPECT_EQ(awards[0].type, 9);
  for (size_t i = 0; i < row.awards.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(awards[i + 1].type, row.awards[i][0]);
    EXPECT_EQ(awards[i + 1].id, row.awards[i][1]);
    EXPECT_EQ(awards[i + 1].num, row.awards[i][2]);
  }
  // Reads the same JSON a second time, so a bad text is reported twice; the check below looks at
  // the first message only.
  EXPECT_EQ(getAwardItemText(row.json), row.text);
  // What the award readers said (the fixture sheets have no pictures, which the texture cache notes).
  std::vector<std::string> warnings;
  // Keeps only the messages of the two readers by their tag, so notes from other parts do not fail
  // a case that should be silent.
  for (const auto& line : log.lines()) {
    if (line.tag == "CommonAwardInfo" || line.tag == "JsonSafeGetUtil") warnings.push_back(line.message);
  }
  if (row.logLine == nullptr) {
    // The streamed message is evaluated only when the check fails, so front is never called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  } else {
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find(row.logLine), std::string::npos) << warnings.front();
  }
}

// A member that is absent reads as 0, so {"ID":9} is the award {0, 9, 0}. Kind 0 adds no text, and
// the separator is written only between pieces that have some: a first element without a kind
// leaves no leading slash. An object in place of the array is valid JSON and yields nothing
// without a message, whereas broken JSON is logged with its length, 8 bytes here.
INSTANTIATE_TEST_SUITE_P(
    Lists, AwardListTest,
    ::testing::Values(
        AwardCase{"element_without_kind_is_an_award_but_no_text",
                  R"([{"T":2,"ID":30001,"N":3},{"ID":9}])", {{2, 30001, 3}, {0, 9, 0}}, "[itemName_30001] x3", nullptr},
        AwardCase{"pieces_joined_by_the_separator", R"([{"T":1,"ID":3,"N":100},{"T":7,"N":50},{"T":8,"ID":4}])",
                  {{1, 3, 100}, {7, 0, 50}, {8, 4, 0}}, "[commonCoin_3] x100/[common_exp] x50/[headName_4] x0",
                  nullptr},
        AwardCase{"first_without_kind_adds_no_separator", R"([{"N":1},{"T":6,"N":2}])", {{0, 0, 1}, {6, 0, 2}},
                  "[activityName] x2", nullptr},
        AwardCase{"empty_text", "", {}, "", nullptr},
        AwardCase{"empty_array", "[]", {}, "", nullptr},
        AwardCase{"not_json", R"([{"T":1,)", {}, "", "award list (8 bytes) is not JSON"},
        AwardCase{"object_instead_of_array", R"({"T":1,"ID":3})", {}, "", nullptr},
        AwardCase{"elements_that_are_not_objects", R"([5,"x",[1]])", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, "", nullptr},
        // The nameless piece shifts the count into the first placeholder (empty arguments take none).
        AwardCase{"member_of_the_wrong_kind_reads_0", R"([{"T":1,"ID":"3","N":2}])", {{1, 0, 2}}, "2 x{S1}", ""}),
    [](const ::testing::TestParamInfo<AwardCase>& info) { return std::string(info.param.name); });

TEST_F(ItemInfoTest, ADeeplyNestedAwardTextNeverStopsTheReader) {
  // 300,000 levels of nesting: refused with its reason, never a crash.
  const std::string nested = std::string(300000, '[') + std::string(300000, ']');
  testsupport::LogCapture log;
  std::vector<CommonAwardInfo> awards;
  getCommonAwardInfoByJson(nested, awards);
  EXPECT_TRUE(awards.empty());
  EXPECT_EQ(getAwardItemText(nested), "");
  // Both functions parse the text themselves, hence two messages. The length is 300,000 opening
  // and 300,000 closing brackets.
  EXPECT_EQ(log.count("award list (600000 bytes) is not JSON: nested deeper than"), 2u);
}

// Needs no fixture, since these functions are checked only for the strings they return. Heads keep
// id 0 as it is; frames, frame colours and club logos replace an id below 1 with 1, so 0, -4 and 1
// all give the same name.
TEST(IconNames, IdsBelowOneStandForOneExceptForHeads) {
  EXPECT_EQ(getHeadIconStr(0, true), "head_Related/headSmall/commonHaed_0.png");
  EXPECT_EQ(getHeadIconStr(12, false), "head_Related/headBig/commonHaed_12.png");
  for (const int id : {0, -4, 1}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(getHeadWindowStr(id, true), "head_Related/headFrameSmall/commonHaedFrame_1.png");
    EXPECT_EQ(getHeadWindowStr(id, false), "head_Related/headFrameBig/commonHaedFrame_1.png");
    // The first entry is the colour and the second its background, and callers depend on that
    // order.
    EXPECT_EQ(getHeadWindowColorStr(id),
              (std::vector<std::string>{"head_Related/commonHaedColor_1.png", "head_Related/commonHaedColorBg_1.png"}));
    EXPECT_EQ(getClubIconStr(id, true), "teamLogo_small_1.png");
    EXPECT_EQ(getClubIconStr(id, false), "teamLogo_big_1.png");
  }
  EXPECT_EQ(getHeadWindowStr(7, true), "head_Related/headFrameSmall/commonHaedFrame_7.png");
  EXPECT_EQ(getHeadWindowColorStr(7)[1], "head_Related/commonHaedColorBg_7.png");
  EXPECT_EQ(getClubIconStr(7, false), "teamLogo_big_7.png");
}

TEST(IconNames, JobColoursAndRoomSeats) {
  // Indexed by job. Jobs 1 to 4 have a colour of their own, while 0 and 5 lie just outside and
  // give black.
  const engine::Color3B colours[] = {{0, 0, 0}, {231, 92, 92}, {231, 174, 92}, {54, 160, 210}, {224, 227, 229},
                                     {0, 0, 0}};
  for (int job = 0; job <= 5; ++job) EXPECT_EQ(getClubJobColorByJob(job), colours[job]) << job;
  struct Seats {
    int roomType;
    int players;
  };
  // Several room types share a seat count, and a type that is not known, including 0 and negative
  // ones, has 0 seats.
  const Seats seats[] = {{21, 2},  {31, 2},  {101, 2}, {102, 4}, {11, 6},  {41, 6},  {103, 6},
                         {201, 6}, {301, 6}, {410, 6}, {420, 6}, {22, 0},  {0, 0},   {-1, 0}};
  for (const Seats& row : seats) EXPECT_EQ(getRoomHumNumByRoomType(row.roomType), row.players) << row.roomType;
}

// Both keep empty pieces at the start and in the middle. SplitEx drops an empty last piece, so ""
// gives nothing, while Util_String_Split keeps it, so "" gives one empty piece. Swapping one for
// the other changes the number of pieces for any text that ends in a separator.
TEST(Splitters, TrailingPiecesDifferBetweenTheTwo) {
  struct SplitCase {
    const char* text;
    std::vector<std::string> splitEx;
    std::vector<std::string> split;
  };
  const SplitCase cases[] = {
      {"a,,b,", {"a", "", "b"}, {"a", "", "b", ""}},
      {"", {}, {""}},
      {"a", {"a"}, {"a"}},
      {",a", {"", "a"}, {"", "a"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE(row.text);
    // The entry already in the list shows that both functions append to it and do not clear it.
    std::vector<std::string> first = {"kept"};
    SplitEx(row.text, ",", first);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), row.splitEx.begin(), row.splitEx.end());
    EXPECT_EQ(first, expected);
    std::vector<std::string> second = {"kept"};
    // The order of arguments differs too: the list comes first here and the separator is a single
    // character.
    Util_String_Split(second, row.text, ',');
    expected = {"kept"};
    expected.insert(expected.end(), row.split.begin(), row.split.end());
    EXPECT_EQ(second, expected);
  }
  std::vector<std::string> pieces;
  // The separator is matched as a whole; splitting at each colon would put an empty piece between
  // a and b.
  SplitEx("a::b::", "::", pieces);
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
