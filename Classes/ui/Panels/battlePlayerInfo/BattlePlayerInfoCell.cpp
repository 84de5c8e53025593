/*
 * Fills one row of the player list from a plain data record. Loading the layout binds the labels
 * and sprites and styles the figures; updateCellData then stores the record and writes it into
 * whatever parts were bound, skipping those that are null. The local player's id and team, read
 * from PlayerInfo, decide the background, the name's style and whether the economy is shown. The
 * row keeps no link to the battle, so it changes only when updateCellData is called again.
 */
#include "ui/Panels/battlePlayerInfo/BattlePlayerInfoCell.h"

#include <cstdio>
#include <utility>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/PlayerHeadUI.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/ItemInfo.h"
#include "foundation/LanguageManager.h"
#include "info/PlayerInfo.h"

namespace {

const engine::Color3B kFigureColour(135, 151, 180);
const engine::Color3B kOwnNameColour(88, 225, 73);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kTeamShadow(72, 148, 220);
const engine::Color3B kEnemyShadow(220, 72, 72);
constexpr const char* kTeamBg = "playerBattleInfo_info_other_bg_blue.png";
constexpr const char* kEnemyBg = "playerBattleInfo_info_other_bg_red.png";

// A null label is ignored here, so callers can pass members that the layout did not assign.
void style(engine::Label* label, int size, engine::Color3B colour, bool shadow, engine::Color3B shadowColour) {
  if (label == nullptr) return;
  engine::FontDefinition definition = createStrokeByArgs(size, colour, false, kBlack, shadow);
  setLabelStyle(label, definition, shadow, shadowColour, 0);
}

// The icon fills its parent's width but 12 points.
void fitIcon(engine::Sprite* icon) {
  // Measures the frame the icon has now, so it is called after setSpriteFrame. With a parent 72
  // wide and a frame 120 wide the scale is (72 - 12) / 120 = 0.5, for the height too. The width
  // test prevents a division by zero.
  const float width = icon->getContentSize().width;
  if (icon->getParent() == nullptr || width <= 0.0f) return;
  icon->setScale((icon->getParent()->getContentSize().width - 12.0f) / width);
}

}  // namespace

BattlePlayerInfoCell* BattlePlayerInfoCell::create() {
  auto* cell = new BattlePlayerInfoCell();
  if (!cell->init()) {
    cell->release();
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

BattlePlayerInfoCell* BattlePlayerInfoCell::showUI() {
  return dynamic_cast<BattlePlayerInfoCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new BattlePlayerInfoCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool BattlePlayerInfoCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                     engine::Node* node) {
  // Layout names count from 1 and the array from 0: "m_pIco1" goes to icons_[0] and "m_pIco10" to
  // icons_[9], the missile.
  for (int n = 1; n <= kUnitSlots; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "m_pIco%d", n);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Sprite, icons_[static_cast<size_t>(n - 1)]);
  }
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHead", PlayerHeadUI, m_pHead);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pHeadColorBg", engine::Sprite, m_pHeadColorBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pOccupyLabel", engine::Label, m_pOccupyLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCellBg", engine::Sprite, m_pCellBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pNameLabel", engine::Label, m_pNameLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pEconomyLabel", engine::Label, m_pEconomyLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pKillLabel", engine::Label, m_pKillLabel);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pDieLabel", engine::Label, m_pDieLabel);
  return false;
}

// The name label is left out because its style depends on whose row this is, which is known only
// in updateCellData.
void BattlePlayerInfoCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  for (engine::Label* label : {m_pKillLabel, m_pDieLabel, m_pEconomyLabel, m_pOccupyLabel}) {
    style(label, 24, kFigureColour, false, kBlack);
  }
}

// The record is taken by value and moved into info_, so the caller's copy stays independent of the
// row. The bound members must be in place first, so this is called after the layout is loaded. It
// can be called again with new data, since each part it sets is written anew.
void BattlePlayerInfoCell::updateCellData(BattlePlayerInfoCellInfo info) {
  info_ = std::move(info);
  const PlayerInfo* own = PlayerInfo::instance(true);
  if (m_pNameLabel != nullptr) m_pNameLabel->setString(info_.name);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/generalPurpose.plist");
  if (m_pHead != nullptr) {
    m_pHead->setHeadWithHeadId(info_.headId, true);
    m_pHead->setHeadFrameWithHeadFrameId(info_.headFrameId, true);
  }
  if (m_pHeadColorBg != nullptr) m_pHeadColorBg->setColor(Unit::getColorByColorId(info_.colorId));
  if (m_pOccupyLabel != nullptr) m_pOccupyLabel->setString(std::to_string(info_.occupy));
  if (m_pEconomyLabel != nullptr) {
    // Only the text is withheld for the other team; the figure itself remains in info_ and can be
    // read through getInfo.
    m_pEconomyLabel->setString(info_.team == own->getTeam()
                                   ? std::to_string(info_.economy)
                                   : LanguageManager::instance(true)->getLanguage("BattleUI_economy_unknow"));
  }
  if (m_pKillLabel != nullptr) m_pKillLabel->setString(std::to_string(info_.kills));
  if (m_pDieLabel != nullptr) m_pDieLabel->setString(std::to_string(info_.losses));
  // Stops at nine because the last icon belongs to the missile. A type of 0 or less hides its
  // icon, and a filled slot turns it visible again, which matters when a row is updated after its
  // slot was empty.
  for (int n = 0; n < kShownUnits; ++n) {
    engine::Sprite* icon = icons_[static_cast<size_t>(n)];
    if (icon == nullptr) continue;
    const int32_t type = info_.unitTypes[static_cast<size_t>(n)];
    if (type <= 0) {
      icon->setVisible(false);
      continue;
    }
    icon->setVisible(true);
    icon->setSpriteFrame(getItemInfoByType(ItemTypeSoldier, type, true, false).icon);
    fitIcon(icon);
  }
  // The frame name is built from the number, so type 3 asks for "missile_icon_3.png". Unlike the
  // unit icons, this one is not hidden for 0.
  if (engine::Sprite* missile = icons_[kUnitSlots - 1]) {
    char frameName[32];
    std::snprintf(frameName, sizeof frameName, "missile_icon_%d.png", static_cast<int>(info_.missileType));
    missile->setSpriteFrame(frameName);
    fitIcon(missile);
  }
  // The local player's row takes the team background whatever the team numbers say. For the name,
  // ownRow is tested first, since that row normally matches the team as well: own name green
  // without shadow, a teammate's white with a blue shadow, any other white with a red one.
  const bool ownRow = info_.playerId == own->getPlayerId();
  const bool teamRow = info_.team == own->getTeam();
  if (m_pCellBg != nullptr) m_pCellBg->setSpriteFrame(ownRow || teamRow ? kTeamBg : kEnemyBg);
  if (ownRow) {
    style(m_pNameLabel, 22, kOwnNameColour, false, kBlack);
  } else {
    style(m_pNameLabel, 22, kWhite, true, teamRow ? kTeamShadow : kEnemyShadow);
  }
}
