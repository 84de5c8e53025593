// Owned soldiers with the real notification dots (their file in a temporary
// writable folder): which members of a reply replace what, dot 3 following
// the marked types, in-place updates, and the stage text that says where a
// soldier is won.
#include "info/HaveSoldierInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "foundation/TableTestFixture.h"
#include "info/PlayerInfo.h"
#include "info/RedPointInfo.h"
#include "support/TempDir.h"

namespace {

using tabletest::header;
using tabletest::zeros;

// A malformed fixture is reported with its text but does not stop the test, so later failures may
// only be consequences of it.
rapidjson::Document json(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// The dot that initInfo opens when the marked types have entries and closes when they have none.
constexpr int kDot = HaveSoldierInfo::kMarkedTypesPoint;

// Soldiers 21001 (two skins, the first with attributes 1 and 2) and 22001;
// marked types 21001 and 23001; drawings 40001 and 40002.
constexpr const char* kFullReply = R"({
  "PA": [21001, 23001],
  "L": [
    {"UT": 21001, "LT": 3, "USK": 7, "SK": [
      {"I": 1, "CF": 2, "AT": [{"I": 1, "S": 10, "A": 11, "IT1": 12, "IN1": 13, "IT2": 14, "IN2": 15}, {"I": 2, "S": 20}]},
      {"I": 5}]},
    {"UT": 22001}],
  "DI": [{"I": 40001}, {"I": 40002}]})";

// One stage row: id, chapter figure, award text (column 39).
std::string stage(int id, int chapter, const std::string& awards) {
  // Id, chapter and 37 zeros fill columns 0 to 38, which puts the award text at index 39 and makes
  // 40 cells, as header(40) expects. The award cell is quoted, so callers must double each quote
  // inside it, as in ""T"".
  return std::to_string(id) + "," + std::to_string(chapter) + zeros(37) + ",\"" + awards + "\"\n";
}

// Gives every test its own writable folder, because the notification dots keep a file there, and
// builds the soldier, dot, language and player stores anew.
class HaveSoldierInfoTest : public tabletest::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Must be read before the path is replaced, or TearDown would put the temporary folder back as
    // the process-wide path.
    savedWritablePath_ = engine::FileUtils::getInstance().getWritablePath();
    engine::FileUtils::getInstance().setWritablePath(writable_.path());
    // Comes after the path change, so the next dot store is built with the temporary folder
    // already in place.
    forgetStores();
    PlayerInfo::instance(true)->setPlayerId(1001);
    // {S0} is the slot for the place. The chapter names are numbered one below the chapter figure
    // of a stage row: a stage of chapter 2 is shown as "Coast", the text of HallCampaign_Name_1.
    LanguageManager::instance(true)->loadPackText(
        "SoldierUI_tip,won in {S0},\nHallCampaign_Name_1,Coast,\nHallCampaign_Name_2,Desert,\n"
        "HallCampaignPoint_Name_3001,Harbour,\nHallCampaignPoint_Name_3002,Dunes,\n");
  }
  void TearDown() override {
    // The stores go while the path still points to the temporary folder, so none built on it lives
    // on once the old path is back.
    forgetStores();
    engine::FileUtils::getInstance().setWritablePath(savedWritablePath_);
    TableTest::TearDown();
  }
  static void forgetStores() {
    Singleton<HaveSoldierInfo>::singletonClearFunc();
    Singleton<RedPointInfo>::singletonClearFunc();
    Singleton<LanguageManager>::singletonClearFunc();
    Singleton<PlayerInfo>::singletonClearFunc();
  }

  // Asks for the instance on every call instead of keeping a reference, since some tests clear the
  // store midway and a kept reference would then dangle.
  static HaveSoldierInfo& owned() { return *HaveSoldierInfo::instance(true); }
  static int dot() { return RedPointInfo::instance(true)->getInfo(kDot); }
  static std::vector<int32_t> soldierTypes() {
    std::vector<int32_t> types;
    for (const HaveSoldierInfo::HaveSoldierItem& item : owned().getHaveSoldierList()) types.push_back(item.unitType);
    return types;
  }
  // Returns the candidates that are marked, in the order given. A marked type that is not among
  // the candidates goes unnoticed, so callers list every type that the replies use.
  static std::vector<int32_t> marked(const std::vector<int32_t>& candidates) {
    std::vector<int32_t> found;
    for (const int32_t type : candidates) {
      if (owned().isAssemblyByType(type)) found.push_back(type);
    }
    return found;
  }

  // A member, so the folder outlives TearDown and is removed only when the fixture object is
  // destroyed.
  testsupport::TempDir writable_;

 private:
  std::string savedWritablePath_;
};

TEST_F(HaveSoldierInfoTest, AReplyFillsSoldiersModificationsMarksAndDrawings) {
  owned().initInfo(json(kFullReply), 0);
  EXPECT_EQ(soldierTypes(), (std::vector<int32_t>{21001, 22001}));
  const HaveSoldierInfo::HaveSoldierItem rifle = owned().getSoldierItem(21001);
  EXPECT_EQ(rifle.valueLT, 3);
  EXPECT_EQ(rifle.valueUSK, 7);
  ASSERT_EQ(rifle.modifications.size(), 2u);
  EXPECT_EQ(rifle.modifications[0].valueCF, 2);
  ASSERT_EQ(rifle.modifications[0].attributes.size(), 2u);
  // Refers into the local copy "rifle", so it stays valid whatever later calls do to the store.
  const HaveSoldierInfo::ModifiedAttribute& first = rifle.modifications[0].attributes[0];
  EXPECT_EQ((std::vector<int32_t>{first.id, first.valueS, first.valueA, first.valueIT1, first.valueIN1, first.valueIT2,
                                  first.valueIN2}),
            (std::vector<int32_t>{1, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(rifle.modifications[0].attributes[1].valueA, 0) << "a missing key reads 0";
  EXPECT_TRUE(rifle.modifications[1].attributes.empty());
  EXPECT_EQ(owned().getModifiedInfo(21001, 5).id, 5);
  // Type 23001 is marked without being owned, and 22001 is owned without being marked: marks are
  // kept apart from the soldier list.
  EXPECT_EQ(marked({21001, 22001, 23001}), (std::vector<int32_t>{21001, 23001}));
  EXPECT_EQ(owned().getRawingList(), (std::vector<int32_t>{40001, 40002}));
  EXPECT_EQ(dot(), RedPointInfo::kOpen);
}

// Each case starts from the full reply and applies a second one.
TEST_F(HaveSoldierInfoTest, MembersReplaceOnlyWhatTheyHold) {
  struct ReplyCase {
    const char* name;
    const char* reply;
    std::vector<int32_t> soldiers;
    std::vector<int32_t> marked;
    std::vector<int32_t> drawings;
    int dot;
  };
  const ReplyCase cases[] = {
      {"an empty soldier list keeps the rest and the dot", R"({"L": []})", {}, {21001, 23001}, {40001, 40002}, 1},
      {"an empty marked list closes the dot", R"({"PA": []})", {21001, 22001}, {}, {40001, 40002}, 0},
      {"marked types replaced", R"({"PA": [22001]})", {21001, 22001}, {22001}, {40001, 40002}, 1},
      {"drawings replaced", R"({"DI": [{"I": 7}, {}]})", {21001, 22001}, {21001, 23001}, {7, 0}, 1},
      {"nothing known", R"({"X": []})", {21001, 22001}, {21001, 23001}, {40001, 40002}, 1},
      {"not an object", R"([{"PA": []}])", {21001, 22001}, {21001, 23001}, {40001, 40002}, 1},
  };
  for (const ReplyCase& row : cases) {
    // Only the soldier store is cleared between cases; the dot store lives on. After the case that
    // closes the dot, the full reply has to open it again for the next one.
    Singleton<HaveSoldierInfo>::singletonClearFunc();
    owned().initInfo(json(kFullReply), 0);
    owned().initInfo(json(row.reply), 0);
    EXPECT_EQ(soldierTypes(), row.soldiers) << row.name;
    EXPECT_EQ(marked({21001, 22001, 23001}), row.marked) << row.name;
    EXPECT_EQ(owned().getRawingList(), row.drawings) << row.name;
    EXPECT_EQ(dot(), row.dot) << row.name;
  }
}

// Lookups answer a missing soldier or skin with an item whose id is 0, and updates change only
// entries that already exist.
TEST_F(HaveSoldierInfoTest, MissingTypesGiveEmptyItemsAndUpdatesNeverAdd) {
  owned().initInfo(json(kFullReply), 0);
  const HaveSoldierInfo::HaveSoldierItem none = owned().getSoldierItem(29999);
  EXPECT_EQ(none.unitType, 0);
  EXPECT_TRUE(none.modifications.empty());
  EXPECT_EQ(owned().getModifiedInfo(21001, 99).id, 0);
  EXPECT_EQ(owned().getModifiedInfo(29999, 1).id, 0);

  // Aimed at attribute 2 of skin 1, which has S 20 and nothing else in the full reply, so the 21
  // and 26 read back below can only come from this update.
  HaveSoldierInfo::ModifiedAttribute changed{2, 21, 22, 23, 24, 25, 26};
  owned().updateModifiedAttributeInfo(21001, 1, changed);
  // Each row misses at a different step: attribute 3 is not in skin 1, skin 5 has no attributes,
  // skin 9 does not exist, and soldier 29999 is not owned.
  for (const auto& [type, id, attribute] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{
           {21001, 1, 3}, {21001, 5, 2}, {21001, 9, 2}, {29999, 1, 2}}) {
    changed.id = attribute;
    owned().updateModifiedAttributeInfo(type, id, changed);  // no such soldier, skin or attribute
  }
  const std::vector<HaveSoldierInfo::ModifiedAttribute> attributes = owned().getModifiedInfo(21001, 1).attributes;
  ASSERT_EQ(attributes.size(), 2u) << "nothing was added";
  EXPECT_EQ(attributes[0].valueS, 10);
  EXPECT_EQ((std::vector<int32_t>{attributes[1].id, attributes[1].valueS, attributes[1].valueIN2}),
            (std::vector<int32_t>{2, 21, 26}));
  EXPECT_TRUE(owned().getModifiedInfo(21001, 5).attributes.empty());

  HaveSoldierInfo::HaveSoldierItem replacement;
  replacement.unitType = 22001;
  replacement.valueLT = 9;
  // The whole item for 22001 is replaced. The next call names a type that is not owned and must
  // not append the item, which the unchanged list of two types confirms.
  owned().updateHaveSoldierItem(22001, replacement);
  owned().updateHaveSoldierItem(29999, replacement);
  EXPECT_EQ(soldierTypes(), (std::vector<int32_t>{21001, 22001}));
  EXPECT_EQ(owned().getSoldierItem(22001).valueLT, 9);
}

// Only awards with T 4 naming the soldier count, and the last such row wins. For 21001 that is
// 3003, not 3001, so the text is "[Coast]" without "[Harbour]"; for 22001 it is 3002, in chapter
// 3. Award texts that are broken or empty are passed over, and a soldier that no stage awards
// gives an empty text instead of a tip with a gap.
TEST_F(HaveSoldierInfoTest, TheLastAwardingStageNamesWhereASoldierIsWon) {
  writeTable("CFGPve", header(40) +
                           stage(3001, 2, R"([{""T"":4,""ID"":21001,""N"":1}])") +
                           stage(3002, 3, R"([{""T"":1,""ID"":21001},{""T"":4,""ID"":22001}])") +
                           stage(3003, 2, R"([{""T"":4,""ID"":21001}])") +  // no stage name: the chapter alone
                           stage(3004, 2, "not json") + stage(3005, 2, ""),
             true);
  struct SourceCase {
    int32_t type;
    std::string text;
  };
  const SourceCase cases[] = {
      {21001, "won in [Coast]"},
      {22001, "won in [Desert][Dunes]"},
      {23001, ""},
  };
  for (const SourceCase& row : cases) EXPECT_EQ(owned().getSoldierSourceStr(row.type), row.text) << row.type;
}

// The soldier screens show this text alone: with the pack the game ships, it
// must still say where the soldier is won.
TEST_F(HaveSoldierInfoTest, TheShippedTipNamesTheChapterAndStage) {
  // The test's table folder is listed ahead of the shipped resources, which are needed here for
  // the real language pack.
  engine::FileUtils::getInstance().setSearchPaths({resources_.path(), testsupport::sourceDir() + "/Resources/"});
  // SetUp has already loaded the short test texts, so the language store is built again to hold
  // the shipped ones.
  Singleton<LanguageManager>::singletonClearFunc();
  LanguageManager& language = *LanguageManager::instance(true);
  language.initLanguage(LanguageManager::kChineseLanguage);
  writeTable("CFGPve", header(40) + stage(2001, 1, R"([{""T"":4,""ID"":21001,""N"":1}])"), true);

  // The stage row below chapter figure 1 is looked up as chapter id 0, the same shift by one as in
  // the fixture's texts.
  const std::string place = "[" + language.getChapterNameByChapterId(0) + "][" + language.getStageNameByStageId(2001) + "]";
  // Fixes the expected names first. If both lookups came back empty, the search below would look
  // for "[][]" and prove nothing about the pack.
  ASSERT_EQ(place, "[第一章 登陆][前哨阵地]");
  const std::string text = owned().getSoldierSourceStr(21001);
  // Looks for the place within the text instead of comparing the whole, so the wording around it
  // may change as long as the place is still filled in.
  EXPECT_NE(text.find(place), std::string::npos) << text;
}

}  // namespace
