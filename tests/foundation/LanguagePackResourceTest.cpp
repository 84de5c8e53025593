// The shipped Chinese pack holds every text the client looks up by a fixed
// key, with the placeholders its callers fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "foundation/LanguageManager.h"
#include "support/TempDir.h"

namespace {

// The count is checked from both sides: an entry with 2 needs {S0} and {S1} and must not hold
// {S2}, and a count of 0 forbids {S0}.
struct PackKey {
  std::string key;
  int placeholders;  // {S0} .. {S<n-1>} must all be there
};

class ShippedLanguagePack : public ::testing::Test {
 protected:
  // The pack is read from the source tree through the global search paths, so those are saved
  // first. These tests write no files, so the writable path stays as it is. The manager is
  // replaced before the load, which keeps texts set by another test out of the checks.
  void SetUp() override {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({testsupport::sourceDir() + "/Resources/"});
    Singleton<LanguageManager>::singletonClearFunc();
    language_ = Singleton<LanguageManager>::instance(false);
    language_->initLanguage(LanguageManager::kChineseLanguage);
  }
  // Drops the shipped texts together with the manager so that later tests in the same process do
  // not see them.
  void TearDown() override {
    Singleton<LanguageManager>::singletonClearFunc();
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
  }

  LanguageManager* language_ = nullptr;

 private:
  std::vector<std::string> savedSearchPaths_;
};

TEST_F(ShippedLanguagePack, HoldsEveryFixedKeyWithItsPlaceholders) {
  std::vector<PackKey> keys = {
      {"procure_timedh", 2}, {"procure_timehm", 2}, {"procure_timem", 1}, {"procure_times", 1},
      {"common_time4", 1}, {"EfRich_procure_timedh", 2}, {"EfRich_procure_timehm", 2},
      {"EfRich_procure_timem", 1}, {"EfRich_procure_times", 1}, {"FrinedOfflineTImeDay", 1},
      {"FrinedOfflineTImeHour", 1}, {"FrinedOfflineTImeMin", 1}, {"awardFormat", 2},
      {"CompetitionSeason_name_other", 1}, {"CompetitionMatchUI_openTip", 1},
      {"itemConnectionSymbol", 0}, {"usedsoldier", 0}, {"activityName", 0}, {"activity_dec", 0},
      {"common_exp", 0}, {"exp_dec", 0}, {"SoldierUI_tip", 1}, {"CompetitionSeason_name_0", 0},
      {"networkTimeOut", 1}, {"messageBoxTip", 0}, {"login_disconnect_somewhere", 0},
      {"login_disconnect_maintain", 0}, {"login_disconnect_locked", 0}, {"login_disconnect_tickDown", 0},
      {"common_reLoginGame", 0}, {"MatchUI_rankMatchTip", 0}, {"MatchUI_matchTip", 0},
      {"MatchUI_competitionMatchTip", 0}, {"Rechange_code0", 0}, {"Rechange_code1", 0},
      {"WeiXinShareResult_0", 0}, {"WeiXinShareResult_-2", 0}, {"messageBox_Reconnection", 0},
      {"common_insufficientDiamonds", 0}, {"common_gotoBtn", 0}, {"goldNotEnoughTitle", 0},
      {"goldNotEnoughTip", 1}, {"common_insufficientCrystal", 0}, {"BattleUnion_NotEnoughDiamond", 0},
      {"earnRewardsLabel", 0}, {"mymaterial_have_lab", 0}, {"hallBackPack_material_nullTip", 0},
      {"itemsellprice", 0}, {"hallBackPack_sellErrorTip1", 0}, {"hallBackPack_sellErrorTip2", 0},
      {"sellitemsuccess", 3}, {"BuildTips001", 0}, {"BuildError005", 0}, {"BattleNoSoldier", 0},
      {"BattleNoSoldierInScreen", 0},
  };
  for (int coin = 1; coin <= 3; ++coin) keys.push_back({"commonCoin_" + std::to_string(coin), 0});
  // Room classes are not consecutive, so they are listed; a counting loop would demand keys such
  // as RoomType5.
  for (int roomClass : {1, 2, 3, 4, 10, 20, 30, 40}) keys.push_back({"RoomType" + std::to_string(roomClass), 0});
  // Rank 1 has its texts under three keys, MilitaryRank_1_1 to MilitaryRank_1_3, which is why the
  // plain numbering below starts at 2.
  for (int rank = 1; rank <= 3; ++rank) keys.push_back({"MilitaryRank_1_" + std::to_string(rank), 0});
  for (int rank = 2; rank <= 12; ++rank) keys.push_back({"MilitaryRank_" + std::to_string(rank), 0});
  for (int grade = 0; grade <= 2; ++grade) keys.push_back({"MilitaryRankGrade_" + std::to_string(grade), 0});
  for (int job = 1; job <= 4; ++job) keys.push_back({"BattleUnionJobTitle_" + std::to_string(job), 0});
  for (int armour = 1; armour <= 5; ++armour) keys.push_back({"ArmorTy" + std::to_string(armour), 0});
  for (int pattern = 1; pattern <= 6; ++pattern) keys.push_back({"time_format_" + std::to_string(pattern), 0});

  for (const PackKey& entry : keys) {
    SCOPED_TRACE(entry.key);
    // An unknown key gives "", so the check for empty text also catches a key that is missing from
    // the pack. The checks are non-fatal, so one run reports all the failing keys, each named by
    // the trace.
    const std::string text = language_->getLanguage(entry.key);
    EXPECT_FALSE(text.empty());
    for (int index = 0; index < entry.placeholders; ++index) {
      EXPECT_NE(text.find("{S" + std::to_string(index) + "}"), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("{S" + std::to_string(entry.placeholders) + "}"), std::string::npos) << text;
  }
}

TEST_F(ShippedLanguagePack, DatePatternsUseOnlyTheCalendarFields) {
  const std::vector<std::string> fields = {"{y}", "{m}", "{d}", "{h}", "{min}", "{s}"};
  // The key test above covers the same six patterns, which matters because a missing text would be
  // "" and pass the brace check here.
  for (int pattern = 1; pattern <= 6; ++pattern) {
    std::string text = language_->getLanguage("time_format_" + std::to_string(pattern));
    SCOPED_TRACE(text);
    // Known fields are removed one after another, so an opening brace that is left belongs to
    // something else: "{y}/{q}" would become "/{q}" and fail.
    for (const std::string& field : fields) text = LanguageManager::replaceString(text, field, "");
    EXPECT_EQ(text.find('{'), std::string::npos);
  }
}

}  // namespace
