#pragma once
// The texts shown to the player, looked up by key from the language pack of the
// current language. Texts may hold numbered placeholders "{S0}", "{S1}", ...
// that a lookup fills with its arguments in order.
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/ItemTypes.h"
#include "foundation/RoomTypes.h"
#include "foundation/Singleton.h"

class CFGUnitPack;

class LanguageManager : public Singleton<LanguageManager> {
 public:
  // The engine's device-language value that has a pack (Chinese, "zh").
  static constexpr int kChineseLanguage = 1;

  // Empties the table, then loads the pack of that language; only
  // kChineseLanguage has one, every other value leaves the table empty.
  void initLanguage(int languageValue);

  // The text of `key` with "{S<i>}" replaced by args[i]; "" when the key is missing.
  std::string getLanguage(const std::string& key, const std::vector<std::string>& args) const;

  template <typename... Args>
  std::string getLanguage(const std::string& key, Args... args) const {
    std::vector<std::string> list;
    getNR(list, args...);
    return getLanguage(key, list);
  }

  // Appends the value's text to `list` unless that text is empty, so an empty
  // argument takes no placeholder number.
  template <typename T>
  static void getNR(std::vector<std::string>& list, T value) {
    std::ostringstream text;
    text << value;
    appendUnlessEmpty(list, text.str());
  }
  static void getNR(std::vector<std::string>& list, const char* value) {
    if (value != nullptr) appendUnlessEmpty(list, value);
  }
  static void getNR(std::vector<std::string>& list, char* value) {
    getNR(list, static_cast<const char*>(value));
  }
  static void getNR(std::vector<std::string>&) {}
  template <typename First, typename Second, typename... Rest>
  static void getNR(std::vector<std::string>& list, First first, Second second, Rest... rest) {
    getNR(list, first);
    getNR(list, second, rest...);
  }

  // Every occurrence of `placeholder` replaced, left to right; inserted text is
  // not searched again for the same placeholder.
  static std::string replaceString(std::string text, const std::string& placeholder, const std::string& replacement);
  // Without leading and trailing " ", "\n", "\r", "\t".
  static std::string trimString(const std::string& text);

  // Names of numbered things: the text of a key made from a pattern and the
  // number in signed decimal, with no placeholder filled; "" when missing.
  std::string getSoldiersLanguageByUnitType(int unitType) const;          // "Unit_Name_%d"
  std::string getCoinLanguageByCoinType(CoinType coinType) const;         // "commonCoin_%d"
  std::string getItemLanguageByItemType(int itemType) const;              // "itemName_%d"
  std::string getHeadLanguageByHeadType(int headType) const;              // "headName_%d"
  std::string getHeadWindowLanguageByHeadWindowType(int frameType) const; // "headWindowName_%d"
  std::string getSoldiersRecommendBySoldiersType(int unitType) const;     // "SoldiersInfo_%d"
  std::string getSoldiersStoryBySoldiersType(int unitType) const;         // "SoldiersStory_%d"
  std::string getCoinRecommendByCoinType(int coinType) const;             // "coindec_%d"
  std::string getHeadRecommendByHeadType(int headType) const;             // "headdec_%d"
  std::string getHeadWindowRecommendByHeadWindowType(int frameType) const;  // "headWindowdec_%d"
  std::string getTitleRecommendByTitleType(int titleType) const;          // "titleNamedec_%d"
  std::string getRoomTypeNameByRoomClass(E_ROOM_CLASS roomClass) const;   // "RoomType%d"
  std::string getStageNameByStageId(int stageId) const;                   // "HallCampaignPoint_Name_%d"
  std::string getMailTitleByType(int mailType) const;                     // "MessageCenterUI_titleType%d"
  std::string getChapterNameByChapterId(int chapterId) const;             // "HallCampaign_Name_%d"
  std::string getLuckDrawNameByType(int luckDrawType) const;              // "missionType_luckdraw_%d"
  std::string getClubJobNameByJob(int job) const;                         // "BattleUnionJobTitle_%d"

  // The item's description ("itemdec_%d") followed by the names of the units
  // whose drawing designs use it (from the unit-pack table).
  std::string getItemRecommendByItemType(int itemType) const;
  // The rank name of a military points figure: levels up to 3 by their own
  // name, 4 to 33 by their group with the grade within it (1, 2, 0) when
  // asked, 34 as the last group without a grade, others "".
  std::string getMilitaryRankNameByLv(int militaryPoints, bool withGrade) const;
  // Title ids -99 to 99 are the player's own text; 1000 to 1999 the rank
  // title, given from the "PlayerTitle" points of the public table on ("" below
  // them, and "" when the table has no such row); others "titleName_%d".
  std::string getTitleNameLanguageByTitleId(int titleId, int militaryPoints, std::string titleText) const;
  // The name of the room type's class; with `precise`, types 100 to 199 and
  // 400 to 499 have their own text ("RoomType_Accurate_%d").
  std::string getRoomTypeNameByRoomType(int roomType, bool precise) const;
  // Season 0 has its own name; others fill their number into a shared one.
  std::string getCompetitionSeasonNameById(int seasonId) const;
  // The description of a reward; "" for kinds without one.
  std::string getRecommendByType(ItemType type, int id) const;

  // "usedsoldier" followed by the names of the units whose packs use the item
  // as a material, joined by "itemConnectionSymbol"; "" when none does.
  std::string getUsedSoldierName(int itemId, const std::vector<CFGUnitPack>& packs) const;

  // Inserts or overwrites one entry; a later load discards it.
  void setLanguage(const char* key, const char* text);
  // Debug dump of the table: "lang.csv" in the writable folder, "key,text\n" per entry.
  void writeText() const;

  // Reads a pack text as stored in a file (exposed for the loader's tests and fuzzing).
  void loadPackText(const std::string& packText);
  size_t size() const { return texts_.size(); }

 private:
  static void appendUnlessEmpty(std::vector<std::string>& list, const std::string& text) {
    if (!text.empty()) list.push_back(text);
  }
  void parseLine(const std::string& rawLine);

  std::unordered_map<std::string, std::string> texts_;
};
