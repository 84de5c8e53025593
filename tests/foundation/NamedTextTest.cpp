// The named lookups of the language pack on a pack whose texts show their own
// keys: key patterns, rank names with grades, titles by id and rank, room
// types, seasons and reward descriptions, and missing keys dropping their part.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TableTestFixture.h"
#include "foundation/LanguageManager.h"

namespace {

using tabletest::header;

// Every key below reads "[key]"; MilitaryRank_11 and itemdec_30009's units are left out.
std::string echoPack() {
  // Absent keys are test input as well: itemdec_30002 and BattleUnionJobTitle_9 are not listed, so
  // their texts must come out empty. RoomType_Accurate_250 is listed although type 250 is expected
  // to show its class text, which proves that the precise key is not used for it.
  std::vector<std::string> keys = {
      "MilitaryRank_1_1", "MilitaryRank_1_2", "MilitaryRank_1_3", "MilitaryRankGrade_0", "MilitaryRankGrade_1",
      "MilitaryRankGrade_2", "titleName_1_1", "titleName_1_3", "titleName_3", "titleName_12", "titleName_100",
      "titleName_-100", "titleName_2000", "RoomType1", "RoomType2", "RoomType3", "RoomType4", "RoomType10",
      "RoomType20", "RoomType30", "RoomType40", "RoomType_Accurate_150", "RoomType_Accurate_199",
      "RoomType_Accurate_450", "RoomType_Accurate_250", "CompetitionSeason_name_0", "activity_dec", "exp_dec",
      "coindec_3", "headdec_4", "headWindowdec_5", "titleNamedec_6", "SoldiersInfo_21002", "itemdec_30001",
      "itemdec_30009", "usedsoldier", "Unit_Name_21002", "Unit_Name_23002", "commonCoin_2", "itemName_30001",
      "headName_4", "headWindowName_5", "SoldiersStory_21002", "HallCampaignPoint_Name_2001", "MessageCenterUI_titleType1",
      "HallCampaign_Name_2", "missionType_luckdraw_1", "BattleUnionJobTitle_3"};
  for (int group = 2; group <= 12; ++group) {
    // Level 32 belongs to group 11; its name must drop out while its grade still shows.
    if (group != 11) keys.push_back("MilitaryRank_" + std::to_string(group));
  }
  std::string pack;
  // The bracketed key as text lets an expected value show exactly which key was looked up.
  for (const std::string& key : keys) pack += key + ",[" + key + "],\n";
  pack += "CompetitionSeason_name_other,season {S0},\n";
  pack += "itemConnectionSymbol,+,\n";
  return pack;
}

class NamedTextTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Clearing before creating puts the pack into a fresh manager, so no text of an earlier test
    // can answer.
    Singleton<LanguageManager>::singletonClearFunc();
    language_ = LanguageManager::instance(true);
    language_->loadPackText(echoPack());
    // Level L begins at L x 10 points.
    writeTable("CFGPhase", header(6) +
                               "3,30,60,,0,\n6,60,70,,0,\n7,70,80,,0,\n32,320,330,,0,\n34,340,350,,0,\n"
                               "35,350,360,,0,\n1003,10030,10040,,0,\n",
               true);
    // The setting is a text but works as the number 25: the title cases turn between 24 and 25
    // points.
    writeTable("CFGPublic", header(3) + "PlayerTitle,25 points,\n", true);
  }
  void TearDown() override {
    Singleton<LanguageManager>::singletonClearFunc();
    TableTest::TearDown();
  }

  // Borrowed from the singleton and set anew for each test; it must not be used once TearDown has
  // cleared the singleton.
  LanguageManager* language_ = nullptr;
};

TEST_F(NamedTextTest, SingleKeysAreThePatternWithTheNumber) {
  struct KeyCase {
    const char* name;
    std::function<std::string(const LanguageManager&)> lookup;
    const char* text;
  };
  // Each text checks both the prefix and the number of the key; CoinTypeCrystal, for one, has to
  // come out as 2. The last row asks for a job the pack lacks and gets an empty string.
  const std::vector<KeyCase> cases = {
      {"unit", [](const LanguageManager& l) { return l.getSoldiersLanguageByUnitType(21002); }, "[Unit_Name_21002]"},
      {"coin", [](const LanguageManager& l) { return l.getCoinLanguageByCoinType(CoinTypeCrystal); },
       "[commonCoin_2]"},
      {"item", [](const LanguageManager& l) { return l.getItemLanguageByItemType(30001); }, "[itemName_30001]"},
      {"head", [](const LanguageManager& l) { return l.getHeadLanguageByHeadType(4); }, "[headName_4]"},
      {"frame", [](const LanguageManager& l) { return l.getHeadWindowLanguageByHeadWindowType(5); },
       "[headWindowName_5]"},
      {"unit text", [](const LanguageManager& l) { return l.getSoldiersRecommendBySoldiersType(21002); },
       "[SoldiersInfo_21002]"},
      {"story", [](const LanguageManager& l) { return l.getSoldiersStoryBySoldiersType(21002); },
       "[SoldiersStory_21002]"},
      {"stage", [](const LanguageManager& l) { return l.getStageNameByStageId(2001); },
       "[HallCampaignPoint_Name_2001]"},
      {"mail", [](const LanguageManager& l) { return l.getMailTitleByType(1); }, "[MessageCenterUI_titleType1]"},
      {"chapter", [](const LanguageManager& l) { return l.getChapterNameByChapterId(2); }, "[HallCampaign_Name_2]"},
      {"luck draw", [](const LanguageManager& l) { return l.getLuckDrawNameByType(1); },
       "[missionType_luckdraw_1]"},
      {"job", [](const LanguageManager& l) { return l.getClubJobNameByJob(3); }, "[BattleUnionJobTitle_3]"},
      {"room class", [](const LanguageManager& l) { return l.getRoomTypeNameByRoomClass(E_ROOM_CLASS_30); },
       "[RoomType30]"},
      {"missing key", [](const LanguageManager& l) { return l.getClubJobNameByJob(9); }, ""},
  };
  for (const KeyCase& row : cases) EXPECT_EQ(row.lookup(*language_), row.text) << row.name;
}

struct RankNameCase {
  const char* name;
  int points;
  bool withGrade;
  const char* text;
};

TEST_F(NamedTextTest, RankNamesGroupLevelsAndAddTheirGrade) {
  // The names fit group (level - 4) / 3 + 2 and grade level modulo 3: level 7 gives 3 and 1, level
  // 32 gives 11 and 2. Levels 3 and 34 show no grade although MilitaryRankGrade_0 and
  // MilitaryRankGrade_1 are in the pack, so that is a rule and not a missing key. 0 points lie
  // below the lowest beginning, 30, and reach no level.
  const std::vector<RankNameCase> cases = {
      {"level 3", 30, false, "[MilitaryRank_1_3]"},
      {"level 3 has no grade", 30, true, "[MilitaryRank_1_3]"},
      {"level 6", 60, false, "[MilitaryRank_2]"},
      {"level 6 with its grade", 60, true, "[MilitaryRank_2][MilitaryRankGrade_0]"},
      {"level 7 with its grade", 70, true, "[MilitaryRank_3][MilitaryRankGrade_1]"},
      {"level 34 is the last group, without a grade", 340, true, "[MilitaryRank_12]"},
      {"level 35 has no name", 350, true, ""},
      {"level 1003 reads as 3", 10030, false, "[MilitaryRank_1_3]"},
      {"a missing group name drops its part", 320, true, "[MilitaryRankGrade_2]"},
      {"no level at all", 0, true, ""},
  };
  for (const RankNameCase& row : cases) {
    EXPECT_EQ(language_->getMilitaryRankNameByLv(row.points, row.withGrade), row.text) << row.name;
  }
}

struct TitleCase {
  const char* name;
  int titleId;
  int points;
  const char* text;
};

TEST_F(NamedTextTest, TitlesAreOwnTextsKeysOrRankTitles) {
  // Rank titles use the groups of the rank names without a grade: 70 points are level 7, hence
  // titleName_3. The range is tried at both ends, 1000 and 1999; at 2000 the points no longer
  // matter and the id itself forms the key.
  const std::vector<TitleCase> cases = {
      {"below -99 is a key", -100, 0, "[titleName_-100]"},
      {"-99 is the player's text", -99, 0, "own"},
      {"0 is the player's text", 0, 0, "own"},
      {"99 is the player's text", 99, 0, "own"},
      {"100 is a key", 100, 0, "[titleName_100]"},
      {"rank title below the threshold", 1000, 24, ""},
      {"rank title at the threshold", 1000, 25, "[titleName_1_1]"},
      {"rank title of level 3", 1500, 30, "[titleName_1_3]"},
      {"rank title of level 7", 1999, 70, "[titleName_3]"},
      {"rank title of level 34", 1000, 340, "[titleName_12]"},
      {"rank title beyond the groups", 1000, 350, ""},
      {"2000 is a key again", 2000, 340, "[titleName_2000]"},
  };
  // Level 1 for the threshold case: a row that begins at 25 points.
  writeTable("CFGPhase", header(6) + "1,25,30,,0,\n3,30,60,,0,\n7,70,80,,0,\n34,340,350,,0,\n35,350,360,,0,\n",
             true);
  // Makes the lookups read the rows just written, in which level 1 begins exactly at the 25 points
  // of the setting.
  tabletest::resetTables();
  for (const TitleCase& row : cases) {
    EXPECT_EQ(language_->getTitleNameLanguageByTitleId(row.titleId, row.points, "own"), row.text) << row.name;
  }
  // Without the "PlayerTitle" setting nobody reaches a rank title.
  writeTable("CFGPublic", header(3) + "ChatColdTime,10,\n", true);
  tabletest::resetTables();
  // The same id and points gave titleName_12 while the setting existed.
  EXPECT_EQ(language_->getTitleNameLanguageByTitleId(1000, 340, "own"), "");
  EXPECT_EQ(language_->getTitleNameLanguageByTitleId(5, 340, "own"), "own");
}

TEST_F(NamedTextTest, RoomTypesNameTheirClassOrTheirOwnPreciseText) {
  struct RoomCase {
    int roomType;
    const char* plain;
    const char* precise;
  };
  // Two digits give the class by their tens, so 39 is 3; three digits by their hundreds times ten,
  // so 199 is 10. Both 5 and 500 lie outside and take class 20. Type 250 keeps its class text
  // although a precise key for it exists, while 350 has no such key in the pack.
  const RoomCase cases[] = {
      {15, "[RoomType1]", "[RoomType1]"},
      {25, "[RoomType2]", "[RoomType2]"},
      {39, "[RoomType3]", "[RoomType3]"},
      {40, "[RoomType4]", "[RoomType4]"},
      {150, "[RoomType10]", "[RoomType_Accurate_150]"},
      {199, "[RoomType10]", "[RoomType_Accurate_199]"},
      {250, "[RoomType20]", "[RoomType20]"},
      {350, "[RoomType30]", "[RoomType30]"},
      {450, "[RoomType40]", "[RoomType_Accurate_450]"},
      {5, "[RoomType20]", "[RoomType20]"},
      {500, "[RoomType20]", "[RoomType20]"},
  };
  for (const RoomCase& row : cases) {
    EXPECT_EQ(language_->getRoomTypeNameByRoomType(row.roomType, false), row.plain) << row.roomType;
    EXPECT_EQ(language_->getRoomTypeNameByRoomType(row.roomType, true), row.precise) << row.roomType;
  }
}

TEST_F(NamedTextTest, SeasonZeroHasItsOwnNameOthersFillTheirNumber) {
  EXPECT_EQ(language_->getCompetitionSeasonNameById(0), "[CompetitionSeason_name_0]");
  EXPECT_EQ(language_->getCompetitionSeasonNameById(3), "season 3");
  // A negative id is no special case: it fills the same text, sign included.
  EXPECT_EQ(language_->getCompetitionSeasonNameById(-1), "season -1");
}

TEST_F(NamedTextTest, RewardDescriptionsByKindNameTheUnitsThatUseAnItem) {
  // 30001 fills two slots of one pack (named once) and one slot of another.
  writeTable("CFGUnitPack",
             header(20) + "21002,,40001,10,3600,3,500,,30001,5,,30002,2,,30001,1,,0,0,11003\n" +
                 "23002,,40002,10,3600,3,500,,30002,5,,30001,2,,0,0,,0,0,11005\n",
             true);
  struct RewardCase {
    ItemType type;
    int id;
    const char* text;
  };
  // Item 30001 sits in slots of units 21002 and 23002, so both names follow its description,
  // joined by itemConnectionSymbol. Item 30009 is in no slot, and the whole part about its users
  // is left out. The keys for activity and experience carry no id.
  const RewardCase cases[] = {
      {ItemTypeCoin, 3, "[coindec_3]"},
      {ItemTypeItem, 30001, "[itemdec_30001][usedsoldier][Unit_Name_21002]+[Unit_Name_23002]"},
      {ItemTypeItem, 30009, "[itemdec_30009]"},
      {ItemTypeActivity, 1, "[activity_dec]"},
      {ItemTypeExp, 1, "[exp_dec]"},
      {ItemTypeHead, 4, "[headdec_4]"},
      {ItemTypeHeadWindow, 5, "[headWindowdec_5]"},
      {ItemTypeTitle, 6, "[titleNamedec_6]"},
      {ItemTypeSoldier, 21002, "[SoldiersInfo_21002]"},
      {ItemTypeTeamLogo, 1, ""},
      {ItemTypeArmyRank, 30, ""},
      {static_cast<ItemType>(3), 1, ""},
  };
  for (const RewardCase& row : cases) {
    EXPECT_EQ(language_->getRecommendByType(row.type, row.id), row.text) << row.type << "/" << row.id;
  }
  // Both units have 30002 in a slot, but the language pack has no itemdec_30002, so the text
  // starts with the users.
  EXPECT_EQ(language_->getItemRecommendByItemType(30002),
            "[usedsoldier][Unit_Name_21002]+[Unit_Name_23002]") << "a missing description drops its part";
}

}  // namespace
