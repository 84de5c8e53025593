/*
 * Fills an information box for one unit type from the configuration tables and one player's
 * upgrades and technologies, then sizes the box around its texts. Loading binds the layout's nodes
 * by name; each request to show a type looks up the unit and its two weapons, folds the upgrades
 * into the base figures and sums the technology bonuses separately. Layout comes last because its
 * positions follow from the widths of the new texts. The player must be set beforehand, or the box
 * appears without being filled.
 */
#include "ui/Panels/battleUI/SoldierInfoBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/PopUpViewManager.h"
#include "battle/logic/BattlePlayer.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGTechnologyEffect.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"

namespace {

// A missing bullet row counts as 0 damage, which lineText then shows as "-".
int damageOf(int bulletId) {
  const CFGBullet* bullet = CFGBullet::getConfig(bulletId);
  return bullet != nullptr ? bullet->damage : 0;
}

bool hitsAnArea(int bulletId) {
  const CFGBullet* bullet = CFGBullet::getConfig(bulletId);
  return bullet != nullptr && (bullet->multipleRange > 0 || bullet->bombRange > 0);
}

// "-" for nothing to show.
std::string lineText(const char* key, int value) {
  return LanguageManager::instance(true)->getLanguage(key, value > 0 ? std::to_string(value) : std::string("-"));
}

std::string bonusText(int value) { return value > 0 ? "+" + std::to_string(value) : std::string(); }

engine::Label* typeLabelOf(engine::Sprite* sprite) {
  return sprite != nullptr ? dynamic_cast<engine::Label*>(sprite->getChildByTag(SoldierInfoBox::kTypeLabelTag)) : nullptr;
}

// Right for a node whose anchor is at its left edge and which is not scaled. A missing node gives
// 0, which drops out of the maximum taken in layoutBox.
float rightEdge(const engine::Node* node) {
  return node != nullptr ? node->getPositionX() + node->getContentSize().width : 0.0f;
}

void placeX(engine::Node* node, float x) {
  if (node != nullptr) node->setPositionX(x);
}

}  // namespace

SoldierInfoBox* SoldierInfoBox::showUI() {
  return dynamic_cast<SoldierInfoBox*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new SoldierInfoBoxLoader(), engine::Director::getInstance()->getWinSize()));
}

bool SoldierInfoBox::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_boxNode", engine::Node, boxNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_topNode", engine::Node, topNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_infoBoxBg", engine::NineSliceSprite, infoBoxBg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_infoArrow", engine::Sprite, infoArrow_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_nameLabel", engine::Label, nameLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_type1", engine::Sprite, type1_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_type2", engine::Sprite, type2_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tipLabel", engine::Label, tipLabel_);
  // Layout names count from 1 and the arrays from 0: m_infoLabel3 lands in infoLabels_[2]. The one
  // buffer is refilled for each name, so each assignment must come before the next snprintf.
  for (int line = 1; line <= kLines; ++line) {
    const size_t index = static_cast<size_t>(line - 1);
    char name[24];
    std::snprintf(name, sizeof name, "m_infoLabel%d", line);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Label, infoLabels_[index]);
    std::snprintf(name, sizeof name, "m_addLabel%d", line);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Label, addLabels_[index]);
    std::snprintf(name, sizeof name, "m_infoIcon%d", line);
    IV_LAYOUT_ASSIGN_MEMBER(this, name, engine::Sprite, infoIcons_[index]);
  }
  return false;
}

// The splash text is the same for every unit type, so it is set once here; the armour text depends
// on the type and is set in showInfo.
void SoldierInfoBox::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  if (engine::Label* splash = typeLabelOf(type2_)) splash->setString(LanguageManager::instance(true)->getLanguage("BombRange"));
}

void SoldierInfoBox::showInfo(int unitType) {
  setVisible(true);
  const CFGUnit* row = CFGUnit::getConfig(unitType);
  if (player_ == nullptr || row == nullptr) return;
  int air = damageOf(row->airBulletId);
  int ground = damageOf(row->groundBulletId);
  int hp = row->hp;
  const int population = row->population;
  // An upgrade adds to a weapon the unit has: without one it stays "-".
  const bool airWeapon = CFGBullet::getConfig(row->airBulletId) != nullptr;
  const bool groundWeapon = CFGBullet::getConfig(row->groundBulletId) != nullptr;
  for (const BattlePlayer::UnitUpgrade& brought : player_->getUpgrades()) {
    if (brought.type != unitType) continue;
    // The sum is cut to a whole number after each upgrade, not at the end: 25 with two bonuses of
    // 2.5 goes to 27 and then 29, not 30.
    if (airWeapon) air = static_cast<int>(static_cast<float>(air) + brought.effect.airAttackBonus());
    if (groundWeapon) ground = static_cast<int>(static_cast<float>(ground) + brought.effect.groundAttackBonus());
    hp = static_cast<int>(static_cast<float>(hp) + brought.effect.hpMax);
  }
  int hpSum = 0;
  int groundSum = 0;
  int airSum = 0;
  for (const int32_t technology : player_->getTechnologies()) {
    // The first effect row of the technology for this type; later ones are not shown.
    const CFGTechnologyEffect* effect = CFGTechnologyEffect::getConfig(technology, unitType);
    if (effect == nullptr) continue;
    hpSum += effect->hp;
    // The generic columns get their meaning here: value10 is added to the ground bonus and value11
    // to the air bonus.
    groundSum += effect->value10;
    airSum += effect->value11;
  }
  const LanguageManager* language = LanguageManager::instance(true);
  char key[32];
  std::snprintf(key, sizeof key, "Unit_Name_%d", unitType);
  if (nameLabel_ != nullptr) nameLabel_->setString(language->getLanguage(key));
  // The order must match the numbering of the layout's lines and of the SoldierInfo_label texts: 1
  // ground, 2 air, 3 HP, 4 population. Both arrays share it. Population has no bonus, and its 0
  // becomes an empty text.
  const int values[kLines] = {ground, air, hp, population};
  const int bonuses[kLines] = {groundSum, airSum, hpSum, 0};
  for (int line = 1; line <= kLines; ++line) {
    const size_t index = static_cast<size_t>(line - 1);
    std::snprintf(key, sizeof key, "SoldierInfo_label_%d", line);
    if (infoLabels_[index] != nullptr) infoLabels_[index]->setString(lineText(key, values[index]));
    if (addLabels_[index] != nullptr) addLabels_[index]->setString(bonusText(bonuses[index]));
  }
  std::snprintf(key, sizeof key, "ArmorTy%d", row->armourType);
  if (engine::Label* armour = typeLabelOf(type1_)) armour->setString(language->getLanguage(key));
  if (tipLabel_ != nullptr) tipLabel_->setString(language->getSoldiersRecommendBySoldiersType(unitType));
  // One weapon that hits an area is enough for the mark, be it the ground or the air one.
  if (type2_ != nullptr) type2_->setVisible(hitsAnArea(row->groundBulletId) || hitsAnArea(row->airBulletId));
  layoutBox();
}

// Places the two columns from left to right, each from the widths before it. If the wider of the
// first two lines has its text at x 10 with width 100, its bonus goes to 115; a bonus 20 wide ends
// at 135, so the icons go to 165. An icon 40 wide puts its text at 185; 60 wide, that ends at 245
// and its empty bonus sits at 250. The box is then 285 wide and the arrow is at 142.5.
void SoldierInfoBox::layoutBox() {
  for (size_t i = 0; i < 2; ++i) {
    if (infoLabels_[i] != nullptr) placeX(addLabels_[i], rightEdge(infoLabels_[i]) + 5.0f);
  }
  const float firstColumn = std::max({0.0f, rightEdge(addLabels_[0]), rightEdge(addLabels_[1])});
  for (size_t i = 2; i < kLines; ++i) {
    placeX(infoIcons_[i], firstColumn + 30.0f);
    if (infoIcons_[i] != nullptr) placeX(infoLabels_[i], infoIcons_[i]->getPositionX() + infoIcons_[i]->getContentSize().width / 2.0f);
    if (infoLabels_[i] != nullptr) placeX(addLabels_[i], rightEdge(infoLabels_[i]) + 5.0f);
  }
  const float width = std::max({0.0f, rightEdge(addLabels_[2]), rightEdge(addLabels_[3])});
  // The width has to be set before the height is read below, since the tip wraps to it and grows
  // downwards in lines.
  if (tipLabel_ != nullptr) tipLabel_->setDimensions(width, 0.0f);
  if (boxNode_ == nullptr) return;
  // A tip at y -70 that is 40 high gives 110, and so a box 140 high.
  const float tipHeight = tipLabel_ != nullptr ? tipLabel_->getContentSize().height - tipLabel_->getPositionY() : 0.0f;
  const engine::Size box(width + 35.0f, tipHeight + 30.0f);
  boxNode_->setContentSize(box);
  placeX(type1_, width - 10.0f);
  placeX(type2_, width - 70.0f);
  if (topNode_ != nullptr) topNode_->setPositionY(box.height);
  if (infoBoxBg_ != nullptr) infoBoxBg_->setContentSize(box);
  placeX(infoArrow_, box.width / 2.0f);
}

engine::Node* SoldierInfoBoxLoader::createNode() const { return engine::createAutoreleased<SoldierInfoBox>(); }
