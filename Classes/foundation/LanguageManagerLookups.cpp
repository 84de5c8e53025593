// The named lookups of LanguageManager: a key pattern and a number, or the
// composed names of ranks, titles, room types, seasons and rewards.
#include <cstdint>
#include <cstdlib>

#include "foundation/CFGPublic.h"
#include "foundation/CFGUnitPack.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"

namespace {

// Key of the CFGPublic row whose value, a text, holds the points from which rank titles are given.
constexpr const char* kPlayerTitleSetting = "PlayerTitle";
constexpr int kFirstRankTitle = 1000;
constexpr int kLastRankTitle = 1999;
constexpr int kOwnTitleLimit = 99;

// Both enums and plain ints arrive here as int, and a negative number keeps its sign in the key:
// ("titleName_", -100) gives "titleName_-100".
std::string numbered(const char* pattern, int number) { return pattern + std::to_string(number); }

// The text's leading decimal integer as atoi reads it, saturated; 0 when none.
int leadingInteger(const std::string& text) {
  // Parsing in 64 bits lets the range checks see values an int cannot hold: "3000000000" becomes
  // INT32_MAX instead of wrapping to a negative threshold. Text after the digits is ignored, so
  // "120 points" gives 120.
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

// Drops the thousands from the level the points map to, so a level of 2005 counts as 5. The rank
// and title names both go through here and therefore agree on the level.
int levelInThousand(int militaryPoints) {
  return getMilitaryRankLvByMilitary(static_cast<unsigned int>(militaryPoints)) % 1000;
}

}  // namespace

// With no argument after the key, the variadic getLanguage builds an empty list, so a "{S0}" in
// one of these texts would stay visible. This holds for the plain numbered lookups that follow as
// well.
std::string LanguageManager::getSoldiersLanguageByUnitType(int unitType) const {
  return getLanguage(numbered("Unit_Name_", unitType));
}
std::string LanguageManager::getCoinLanguageByCoinType(CoinType coinType) const {
  return getLanguage(numbered("commonCoin_", coinType));
}
std::string LanguageManager::getItemLanguageByItemType(int itemType) const {
  return getLanguage(numbered("itemName_", itemType));
}
std::string LanguageManager::getHeadLanguageByHeadType(int headType) const {
  return getLanguage(numbered("headName_", headType));
}
std::string LanguageManager::getHeadWindowLanguageByHeadWindowType(int frameType) const {
  return getLanguage(numbered("headWindowName_", frameType));
}
std::string LanguageManager::getSoldiersRecommendBySoldiersType(int unitType) const {
  return getLanguage(numbered("SoldiersInfo_", unitType));
}
std::string LanguageManager::getSoldiersStoryBySoldiersType(int unitType) const {
  return getLanguage(numbered("SoldiersStory_", unitType));
}
std::string LanguageManager::getCoinRecommendByCoinType(int coinType) const {
  return getLanguage(numbered("coindec_", coinType));
}
std::string LanguageManager::getHeadRecommendByHeadType(int headType) const {
  return getLanguage(numbered("headdec_", headType));
}
std::string LanguageManager::getHeadWindowRecommendByHeadWindowType(int frameType) const {
  return getLanguage(numbered("headWindowdec_", frameType));
}
std::string LanguageManager::getTitleRecommendByTitleType(int titleType) const {
  return getLanguage(numbered("titleNamedec_", titleType));
}
// The key uses the enumerator's integer value, so renumbering E_ROOM_CLASS would also need new
// keys in the language pack.
std::string LanguageManager::getRoomTypeNameByRoomClass(E_ROOM_CLASS roomClass) const {
  return getLanguage(numbered("RoomType", roomClass));
}
std::string LanguageManager::getStageNameByStageId(int stageId) const {
  return getLanguage(numbered("HallCampaignPoint_Name_", stageId));
}
std::string LanguageManager::getMailTitleByType(int mailType) const {
  return getLanguage(numbered("MessageCenterUI_titleType", mailType));
}
std::string LanguageManager::getChapterNameByChapterId(int chapterId) const {
  return getLanguage(numbered("HallCampaign_Name_", chapterId));
}
std::string LanguageManager::getLuckDrawNameByType(int luckDrawType) const {
  return getLanguage(numbered("missionType_luckdraw_", luckDrawType));
}
std::string LanguageManager::getClubJobNameByJob(int job) const {
  return getLanguage(numbered("BattleUnionJobTitle_", job));
}

std::string LanguageManager::getItemRecommendByItemType(int itemType) const {
  // The load has to come before CFGUnitPack::array is read, because the list of unit names is
  // built by scanning that table. If no pack uses the item, the description stands alone.
  CFGUnitPack::load(false);
  return getLanguage(numbered("itemdec_", itemType)) + getUsedSoldierName(itemType, CFGUnitPack::array);
}

std::string LanguageManager::getMilitaryRankNameByLv(int militaryPoints, bool withGrade) const {
  // The argument is a points figure, despite the "Lv" in the method's name; the level is derived
  // from it here.
  const int level = levelInThousand(militaryPoints);
  if (level < kMilitaryFirstGroupedLevel) return getLanguage(numbered("MilitaryRank_1_", level));
  if (level < kMilitaryLastGroupedLevel) {
    std::string name = getLanguage(numbered("MilitaryRank_", militaryRankGroup(level)));
    // Three successive levels differ only by this suffix: level 4 takes grade 1, level 5 grade 2
    // and level 6 grade 0. The grade is appended without a separator, so any space must be in the
    // texts themselves.
    if (withGrade) name += getLanguage(numbered("MilitaryRankGrade_", level % 3));
    return name;
  }
  // The last grouped level is kept out of the branch above so that it gets no grade even when
  // withGrade is set.
  if (level == kMilitaryLastGroupedLevel) return getLanguage(numbered("MilitaryRank_", militaryRankGroup(level)));
  return std::string();
}

std::string LanguageManager::getTitleNameLanguageByTitleId(int titleId, int militaryPoints,
                                                           std::string titleText) const {
  // The player's own text is returned before any lookup, so ids from -99 to 99 never form a
  // "titleName_" key. The rank groups further down use that same prefix with their group number.
  if (titleId >= -kOwnTitleLimit && titleId <= kOwnTitleLimit) return titleText;
  if (titleId < kFirstRankTitle || titleId > kLastRankTitle) return getLanguage(numbered("titleName_", titleId));
  // The rank title needs its threshold: without the setting nobody has reached it.
  const CFGPublic* threshold = CFGPublic::getConfig(kPlayerTitleSetting);
  // The null test must stay first, since the second operand dereferences the row. Points equal to
  // the threshold already earn the title.
  if (threshold == nullptr || militaryPoints < leadingInteger(threshold->value)) return std::string();
  const int level = levelInThousand(militaryPoints);
  if (level < kMilitaryFirstGroupedLevel) return getLanguage(numbered("titleName_1_", level));
  // Unlike the rank name, a title has no grade, so the last grouped level needs no branch of its
  // own and the bound is inclusive.
  if (level <= kMilitaryLastGroupedLevel) return getLanguage(numbered("titleName_", militaryRankGroup(level)));
  return std::string();
}

std::string LanguageManager::getRoomTypeNameByRoomType(int roomType, bool precise) const {
  const E_ROOM_CLASS roomClass = getRoomClassByRoomType(roomType);
  // The precise key carries the room type itself, not its class: type 103 gives
  // "RoomType_Accurate_103". For any other class the precise flag has no effect and the class name
  // is used.
  if (precise && (roomClass == E_ROOM_CLASS_10 || roomClass == E_ROOM_CLASS_40)) {
    return getLanguage(numbered("RoomType_Accurate_", roomType));
  }
  return getRoomTypeNameByRoomClass(roomClass);
}

std::string LanguageManager::getCompetitionSeasonNameById(int seasonId) const {
  if (seasonId == 0) return getLanguage("CompetitionSeason_name_0");
  // The number becomes argument 0, so season 7 puts "7" wherever the shared text has "{S0}".
  return getLanguage("CompetitionSeason_name_other", seasonId);
}

// Chooses the lookup by reward kind and hands it the id. Activity and experience rewards have one
// text each and ignore the id; the item case also loads the unit packs through its lookup.
std::string LanguageManager::getRecommendByType(ItemType type, int id) const {
  switch (type) {
    case ItemTypeCoin:
      return getCoinRecommendByCoinType(id);
    case ItemTypeItem:
      return getItemRecommendByItemType(id);
    case ItemTypeActivity:
      return getLanguage("activity_dec");
    case ItemTypeExp:
      return getLanguage("exp_dec");
    case ItemTypeHead:
      return getHeadRecommendByHeadType(id);
    case ItemTypeHeadWindow:
      return getHeadWindowRecommendByHeadWindowType(id);
    case ItemTypeTitle:
      return getTitleRecommendByTitleType(id);
    case ItemTypeSoldier:
      return getSoldiersRecommendBySoldiersType(id);
    default:
      return std::string();
  }
}

std::string LanguageManager::getUsedSoldierName(int itemId, const std::vector<CFGUnitPack>& packs) const {
  const std::string separator = getLanguage("itemConnectionSymbol");
  std::string names;
  bool anyUses = false;
  for (const CFGUnitPack& pack : packs) {
    // The four slots are joined with "or", so a pack that lists the item in two slots still names
    // its unit once.
    const bool uses = pack.material1Id == itemId || pack.material2Id == itemId || pack.material3Id == itemId ||
                      pack.material4Id == itemId;
    if (!uses) continue;
    // A separator follows every name, including the last: units A and B with ", " give "A, B, ".
    names += getSoldiersLanguageByUnitType(pack.unitType) + separator;
    anyUses = true;
  }
  // A flag is used instead of testing names for emptiness, because a matching unit with a missing
  // name and a missing separator text would leave names empty too.
  if (!anyUses) return std::string();
  // After a match the text ends with the separator, so rfind below always finds it: "A, B, " is
  // cut to "A, B". With an empty separator rfind returns the text's length and nothing is cut.
  std::string text = getLanguage("usedsoldier") + names;
  // Cut at the separator that ends the list.
  text.resize(text.rfind(separator));
  return text;
}
