/*
 * Turns a kind and an id into a display record through one switch. Each listed kind first asks for
 * the sprite sheets it uses, then takes a name from the language manager where it has one, picks
 * an icon name and passes these with two colours to record(). Nothing is remembered here between
 * calls: the frames live in the engine's shared cache, and the sheets are asked for again on every
 * call for a listed kind.
 */
#include "foundation/ItemInfo.h"

#include "engine/textures/SpriteFrameCache.h"
#include "foundation/IconNames.h"
#include "foundation/LanguageManager.h"
#include "foundation/MilitaryRankUtils.h"

namespace {

constexpr const char* kGeneralSheet = "panel/generalPurpose.plist";
constexpr int kItemSheets = 3;
constexpr int kFirstMissile = 1001;
constexpr int kLastMissile = 1003;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kBlueBlack(3, 9, 20);

engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::getInstance(); }
const LanguageManager& language() { return *LanguageManager::instance(true); }

void loadSheet(const char* sheet) { frames().addSpriteFramesWithFile(sheet); }

// "panel/itemIcon0.plist", 1 and 2, up to the first that is not there.
void loadItemSheets() {
  // The check follows the request because it reports that request's result. With sheet 1 absent,
  // sheets 0 and 1 are requested and 2 is not, so the sheets have to be numbered without a gap.
  for (int index = 0; index < kItemSheets; ++index) {
    const std::string sheet = "panel/itemIcon" + std::to_string(index) + ".plist";
    frames().addSpriteFramesWithFile(sheet);
    if (!frames().isSpriteFramesWithFileLoaded(sheet)) return;
  }
}

// The large form has no underscore before the number: id 12 gives "itemicon_b12.png" when big and
// "itemicon_12.png" otherwise.
std::string itemIcon(int id, bool big) { return (big ? "itemicon_b" : "itemicon_") + std::to_string(id) + ".png"; }

ItemInfo record(std::string name, std::string icon, engine::Color3B light, engine::Color3B dark) {
  ItemInfo info;
  info.name = std::move(name);
  info.icon = std::move(icon);
  info.lightColor = light;
  info.darkColor = dark;
  return info;
}

// The small currency pictures and their tints; other ids have neither.
ItemInfo smallCoin(int id) {
  // Looked up before the switch, so an id without a picture, such as CoinTypeNone, still carries
  // whatever name the language manager returns.
  const std::string name = language().getCoinLanguageByCoinType(static_cast<CoinType>(id));
  switch (id) {
    case CoinTypeGold:
      return record(name, "iconRelated/generalPurpose_icon_Gold.png", engine::Color3B(226, 229, 156), kBlack);
    case CoinTypeCrystal:
      return record(name, "iconRelated/generalPurpose_icon_Crystal.png", engine::Color3B(243, 186, 239), kBlack);
    case CoinTypeDiamond:
      return record(name, "iconRelated/generalPurpose_icon_Diamond.png", engine::Color3B(126, 206, 244), kBlack);
    default:
      return record(name, std::string(), kBlack, kBlack);
  }
}

std::string soldierIcon(int id, bool small) {
  // The range includes both ends and ignores `small`: 1002 always gives "missileIcon_1002.png",
  // while a small 1004 gives "soldierIcon_small_1004.png".
  if (id >= kFirstMissile && id <= kLastMissile) return "missileIcon_" + std::to_string(id) + ".png";
  return (small ? "soldierIcon_small_" : "soldierIcon_") + std::to_string(id) + ".png";
}

}  // namespace

ItemInfo getItemInfoByType(ItemType type, int id, bool small, bool big) {
  switch (type) {
    case ItemTypeCoin:
      loadSheet(kGeneralSheet);
      // `small` wins over `big`, and returning here skips the item sheets, which only the
      // "itemicon_" pictures need.
      if (small) return smallCoin(id);
      loadItemSheets();
      return record(language().getCoinLanguageByCoinType(static_cast<CoinType>(id)), itemIcon(id, big), kWhite,
                    kBlack);
    case ItemTypeItem:
      loadItemSheets();
      return record(language().getItemLanguageByItemType(id), itemIcon(id, big), kWhite, kBlack);
    case ItemTypeActivity:
    case ItemTypeExp: {
      const bool activity = type == ItemTypeActivity;
      std::string icon;
      if (small) {
        loadSheet(kGeneralSheet);
        icon = activity ? "iconRelated/generalPurpose_icon_activity.png" : "iconRelated/generalPurpose_icon_Exp.png";
      } else {
        loadItemSheets();
        // The kind's own number serves as the picture id, giving "itemicon_6.png" for activity and
        // "itemicon_7.png" for experience; `id` and `big` play no part.
        icon = itemIcon(type, false);
      }
      return record(language().getLanguage(activity ? "activityName" : "common_exp"), icon, kWhite,
                    activity ? kBlack : kBlueBlack);
    }
    case ItemTypeHead:
      loadSheet(kGeneralSheet);
      // The small head picture is used whatever `small` says; head frames do the same.
      return record(language().getHeadLanguageByHeadType(id), getHeadIconStr(id, true), kWhite, kBlueBlack);
    case ItemTypeHeadWindow:
      loadSheet(kGeneralSheet);
      return record(language().getHeadWindowLanguageByHeadWindowType(id), getHeadWindowStr(id, true), kWhite,
                    kBlueBlack);
    case ItemTypeTitle:
      loadSheet(kGeneralSheet);
      return record(language().getTitleNameLanguageByTitleId(id, 0, std::string()),
                    "iconRelated/generalPurpose_icon_activity.png", kWhite, kBlueBlack);
    case ItemTypeTeamLogo:
      loadSheet("panel/teamlogo_icon.plist");
      // An emblem has no name, so callers get an empty string here.
      return record(std::string(), getClubIconStr(id, small), kWhite, kBlack);
    case ItemTypeSoldier:
      loadSheet("panel/soldierIcon.plist");
      return record(language().getSoldiersLanguageByUnitType(id), soldierIcon(id, small), kWhite, kBlueBlack);
    case ItemTypeArmyRank:
      loadSheet("panel/armyrank_icon.plist");
      return record(language().getMilitaryRankNameByLv(id, true),
                    getMilitaryRankSpriteNameByLv(static_cast<unsigned int>(id), small), kWhite, kBlueBlack);
    default:
      return ItemInfo();
  }
}
