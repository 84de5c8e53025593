/*
 * Shows one unit or technology as a card with picture, cost and state. The layout assigns the
 * child nodes, `onNodeLoaded` styles the labels, and `setCellData` then fills them and ends in
 * `setNormalState`, so selection or grey has to be set after the data. Child nodes are checked for
 * null before use. A card can be filled again with the other kind, since both branches set the
 * visibility of the name and of the cost and population rows.
 */
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupCell.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/LayoutHelpers.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kNameFill{219, 111, 44};

std::string framed(const char* pattern, int id) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, id);
  return name;
}

void styleLabel(engine::Label* label, int size, engine::Color3B fill) {
  if (!label) return;
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, kBlack, false);
  setLabelStyle(label, style, false, kBlack, 0);
}

void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void grey(engine::Sprite* sprite, bool on) {
  if (sprite) sprite->setGrey(on);
}

}  // namespace

engine::Node* SoldiersGroupCellLoader::createNode() const {
  auto* cell = new SoldiersGroupCell();
  if (!cell->init()) {
    delete cell;
    return nullptr;
  }
  cell->autorelease();
  return cell;
}

void SoldiersGroupCell::installLoader() {
  PopUpViewManager::installNodeClass(kClassName, [] { return std::make_unique<SoldiersGroupCellLoader>(); });
}

SoldiersGroupCell* SoldiersGroupCell::showUI(const engine::Size& size) {
  return dynamic_cast<SoldiersGroupCell*>(
      PopUpViewManager::instance(true)->LoadNodeFromCcbi(kClassName, kLayout, new SoldiersGroupCellLoader(), size));
}

bool SoldiersGroupCell::onAssignCCBMenuItemSelector(engine::Object* /*target*/, const char* /*selectorName*/) {
  return false;
}

bool SoldiersGroupCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pImg", engine::Sprite, m_pImg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, m_pName);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pThroughput", engine::Label, m_pThroughput);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pThrIcon", engine::Sprite, m_pThrIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGold", engine::Label, m_pGold);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pGoldIcon", engine::Sprite, m_pGoldIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCrystal", engine::Label, m_pCrystal);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pCrystalIcon", engine::Sprite, m_pCrystalIcon);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_offsetNode", engine::Node, m_offsetNode);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBg", engine::NineSliceSprite, m_pBg);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelect", engine::NineSliceSprite, m_pSelect);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pMask", engine::NineSliceSprite, m_pMask);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_infoNode", engine::Node, m_infoNode);
  return false;
}

void SoldiersGroupCell::onNodeLoaded(engine::Node* /*node*/, const engine::NodeLoader* /*loader*/) {
  styleLabel(m_pThroughput, 15, kWhite);
  styleLabel(m_pGold, 12, kWhite);
  styleLabel(m_pCrystal, 12, kWhite);
  styleLabel(m_pName, 16, kNameFill);
}

void SoldiersGroupCell::setCellData(SoldiersGroupInfo info) {
  // An id below 1 changes nothing: the card keeps its former content.
  if (info.id < 1) return;
  kind_ = info.kind;
  id_ = info.id;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kIconSheet);
  // The rows are reached as the parents of their labels, so a whole row can be shown or hidden at
  // once.
  engine::Node* costRow = m_pGold ? m_pGold->getParent() : nullptr;
  engine::Node* populationRow = m_pThroughput ? m_pThroughput->getParent() : nullptr;
  if (info.kind != kTechnology) {
    show(m_pName, false);
    show(costRow, true);
    show(populationRow, true);
    const CFGUnit* unit = info.unit;
    // Without a unit record the costs count as 0 and their icons hide, while the picture still
    // comes from the id.
    const int gold = unit ? unit->gold : 0;
    const int crystal = unit ? unit->crystal : 0;
    if (m_pThroughput) m_pThroughput->setString(std::to_string(unit ? unit->population : 0));
    if (m_pImg) m_pImg->setSpriteFrame(framed("soldierIcon_%d.png", info.id));
    show(m_pGold, gold > 0);
    show(m_pGoldIcon, gold > 0);
    if (m_pGold) m_pGold->setString(std::to_string(gold));
    show(m_pCrystal, crystal > 0);
    show(m_pCrystalIcon, crystal > 0);
    if (m_pCrystal) m_pCrystal->setString(std::to_string(crystal));
    show(m_offsetNode, false);
    // With gold 50 and crystal 20 the row is gold icon, gold, `m_offsetNode`, crystal icon,
    // crystal; with gold 0 it is just crystal icon and crystal. With both 0 it stays empty and no
    // layout runs.
    std::vector<engine::Node*> row;
    if (gold > 0) row.insert(row.end(), {m_pGoldIcon, m_pGold});
    if (gold > 0 && crystal > 0) row.push_back(m_offsetNode);
    if (crystal > 0) row.insert(row.end(), {m_pCrystalIcon, m_pCrystal});
    row.erase(std::remove(row.begin(), row.end(), nullptr), row.end());
    if (costRow && !row.empty()) gComponentHorizontalLayoutByVector(costRow, 0.0f, row);
  } else {
    if (m_pImg) m_pImg->setSpriteFrame(framed("missileIcon_%d.png", info.id));
    if (m_pName) {
      // The name is looked up under a key made from the id, such as `Unit_Name_12` for 12.
      m_pName->setString(LanguageManager::instance(true)->getLanguage(framed("Unit_Name_%d", info.id)));
      m_pName->setVisible(true);
    }
    show(costRow, false);
    show(populationRow, false);
  }
  // A picture without width would lead to a division by zero in the scale.
  if (m_pImg && m_pImg->getContentSize().width > 0.0f) {
    const engine::Size card = getContentSize();
    // Leaves 14 of the card's width free: a card 114 wide with a picture 200 wide gives (114 - 14)
    // / 200 = 0.5.
    const float scale = (card.width - 14.0f) / m_pImg->getContentSize().width;
    m_pImg->setScale(scale);
    // For a picture anchored at its middle, the top edge comes 7 below the card's: card height 150
    // and picture height 160 at scale 0.5 give 150 - 7 - 40 = 103.
    m_pImg->setPositionY(card.height - 7.0f - m_pImg->getContentSize().height * scale / 2.0f);
  }
  setNormalState();
}

// Frame and mask exclude each other here; `setNormalState` gives the state with neither.
void SoldiersGroupCell::setSelectState(bool selected) {
  show(m_pSelect, selected);
  show(m_pMask, !selected);
}

void SoldiersGroupCell::setGrayState(bool greyed) {
  grey_ = greyed;
  grey(m_pBg, greyed);
  grey(m_pImg, greyed);
  grey(m_pGoldIcon, greyed);
  grey(m_pCrystalIcon, greyed);
  grey(m_pThrIcon, greyed);
  // A greyed card takes no touches; turning grey off enables them again.
  setLayerTouchEnabled(!greyed);
  // Both directions also set the card upright and stop its running actions.
  setRotation(0.0f);
  stopAllActions();
}

void SoldiersGroupCell::setNormalState() {
  setGrayState(false);
  show(m_pSelect, false);
  show(m_pMask, false);
}

void SoldiersGroupCell::setCoinLabelFontDefinition(engine::FontDefinition definition) {
  // Replaces the size 12 style that `onNodeLoaded` gave the two cost labels; the population and
  // name labels keep theirs.
  for (engine::Label* label : {m_pGold, m_pCrystal}) {
    if (label) setLabelStyle(label, definition, false, kBlack, 0);
  }
}
