/*
 * Loads the tree node and the four-place technology group from their layouts and fills them on
 * request. A cell starts blank, with its arrows, name and production label hidden; setCellData
 * then shows a picture and name, or setProduction shows the production label instead, and setArrow
 * adds arrows. The group makes its own cells in setCellData and finds them again by tag, so its
 * setCellClicked has an effect only after setCellData.
 */
#include "ui/Panels/hallUI/HallSoldier/TecTreeCell.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/EffectsLayer.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::showParent;
using soldiermaterials::styleLabel;

namespace {

const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kProductionColour{112, 210, 73};
constexpr int16_t kTechnology = 3;
// Shared by the group's setCellData, which sets it, and cellAt, which searches for it; the two
// must agree.
constexpr int kCellTag = 1;

}  // namespace

TecTreeCell* TecTreeCell::showUI() {
  return dynamic_cast<TecTreeCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new TecTreeCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool TecTreeCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIconNode", EffectsLayer, iconNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTypeMark", engine::Sprite, typeMark_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIcon", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, name_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pUnderArrow", engine::Sprite, underArrow_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pLeftArrow", engine::Sprite, leftArrow_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRightArrow", engine::Sprite, rightArrow_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pProduction", engine::Label, production_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pProductionBg", engine::Sprite, productionBg_);
  return false;
}

void TecTreeCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(name_, 20, kWhite);
  styleLabel(production_, 32, kProductionColour);
  if (production_) production_->setString(language("TechnologyTreeUI_production"));
  // Layout arrows start hidden because setArrow can only show them; nothing in the cell hides one
  // again.
  for (engine::Sprite* arrow : {underArrow_, leftArrow_, rightArrow_}) {
    if (arrow) arrow->setVisible(false);
  }
  // The label's parent is hidden, not the label, because setProduction and productionShown work on
  // that same parent.
  showParent(production_, false);
  showParent(name_, false);
}

// Kind 3 takes its picture and name from the technology set; any other kind takes them from the
// building set. With id 12 and kind 1 the cell uses building/12.png and the text Unit_Name_12.
void TecTreeCell::setCellData(TecTreeCellInfo info) {
  info_ = info;
  showParent(name_, true);
  // The frames have to be in the cache before the lookups by name below.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/battleUI.plist");
  if (info.kind == kTechnology) {
    if (icon_) icon_->setSpriteFrame(numbered("battleUI/createNode/technology/%d.png", info.id));
    if (name_) name_->setString(language(numbered("Tech_Name_%d", info.id)));
  } else {
    if (icon_) icon_->setSpriteFrame(numbered("battleUI/createNode/building/%d.png", info.id));
    if (name_) name_->setString(language(numbered("Unit_Name_%d", info.id)));
  }
  if (!typeMark_) return;
  // The mark appears only on the producing building itself: with typeMarkId 11, the cell of id 11
  // is marked and the cell of id 10 is not. A typeMarkId of 0 never gives a mark.
  if (info.typeMarkId > 0 && info.typeMarkId == info.id) {
    typeMark_->setSpriteFrame(numbered("hallSoldier_typeMark_%d.png", info.typeMarkId));
    typeMark_->setVisible(true);
  } else {
    typeMark_->setVisible(false);
  }
}

// Arrows add up: a second call with another direction leaves the first arrow visible, which the
// tree uses for a building with two successors.
void TecTreeCell::setArrow(ArrowType arrow) {
  engine::Sprite* shown = arrow == ArrowType::Under ? underArrow_ : arrow == ArrowType::Left ? leftArrow_ : rightArrow_;
  if (shown) shown->setVisible(true);
}

bool TecTreeCell::arrowShown(ArrowType arrow) const {
  const engine::Sprite* sprite =
      arrow == ArrowType::Under ? underArrow_ : arrow == ArrowType::Left ? leftArrow_ : rightArrow_;
  return sprite && sprite->isVisible();
}

void TecTreeCell::setProduction(ArrowType arrow) {
  engine::Node* holder = production_ ? production_->getParent() : nullptr;
  if (!holder) return;
  holder->setVisible(true);
  // Scaling x by -1 mirrors the background for the right-hand form. The holder is anchored at its
  // left edge there and at its right edge otherwise, so it extends away from the anchored side.
  if (arrow == ArrowType::Right) {
    if (productionBg_) productionBg_->setScale(-1.0f, 1.0f);
    production_->setPositionX(130.0f);
    holder->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    holder->setPositionX(0.0f);
  } else {
    if (productionBg_) productionBg_->setScale(1.0f, 1.0f);
    production_->setPositionX(201.0f);
    holder->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    holder->setPositionX(arrow == ArrowType::Left ? 185.0f : 245.0f);
  }
}

bool TecTreeCell::productionShown() const {
  return production_ && production_->getParent() && production_->getParent()->isVisible();
}

// The callback sits on the icon layer, so the sender is that layer and not the cell;
// TechnologyTreeUI::onCellClicked casts it accordingly.
void TecTreeCell::setCellClicked(Callback callback) {
  if (iconNode_) iconNode_->setCallback(std::move(callback));
}

engine::Node* TecTreeCellLoader::createNode() const { return engine::createAutoreleased<TecTreeCell>(); }

TecTreeEffectCell* TecTreeEffectCell::showUI() {
  return dynamic_cast<TecTreeEffectCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new TecTreeEffectCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool TecTreeEffectCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                  engine::Node* node) {
  for (int i = 0; i < kSlots; ++i) {
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pArrow" + std::to_string(i)).c_str(), engine::Node, arrows_[i]);
    IV_LAYOUT_ASSIGN_MEMBER(this, ("m_pNode" + std::to_string(i)).c_str(), engine::Node, nodes_[i]);
  }
  return false;
}

// Shows one arrow and adds one cell per id; ids past the fourth are ignored. Earlier cells are not
// removed, so call it once per group.
void TecTreeEffectCell::setCellData(const std::vector<int>& ids) {
  for (engine::Node* arrow : arrows_) {
    if (arrow) arrow->setVisible(false);
  }
  for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(kSlots); ++i) {
    if (arrows_[i]) arrows_[i]->setVisible(true);
    if (!nodes_[i]) continue;
    TecTreeCell* cell = TecTreeCell::showUI();
    if (!cell) continue;
    // A layer ignores its anchor point by default; with that switched off, the cell's middle lies
    // on the slot's middle.
    cell->setIgnoreAnchorPointForPosition(false);
    cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = nodes_[i]->getContentSize();
    cell->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    cell->setTag(kCellTag);
    nodes_[i]->addChild(cell);
    TecTreeCell::TecTreeCellInfo info;
    info.id = ids[i];
    info.kind = kTechnology;
    info.typeMarkId = 0;
    // Row 3 tells the tree's touch handler to use the tip offsets meant for this group.
    info.row = 3;
    cell->setCellData(info);
  }
}

// Gives null for a slot outside 0 to 3, for a slot the layout did not bind and for a slot without
// a cell.
TecTreeCell* TecTreeEffectCell::cellAt(int slot) const {
  if (slot < 0 || slot >= kSlots || !nodes_[slot]) return nullptr;
  return dynamic_cast<TecTreeCell*>(nodes_[slot]->getChildByTag(kCellTag));
}

void TecTreeEffectCell::setCellClicked(TecTreeCell::Callback callback) {
  for (int i = 0; i < kSlots; ++i) {
    if (TecTreeCell* cell = cellAt(i)) cell->setCellClicked(callback);
  }
}

engine::Node* TecTreeEffectCellLoader::createNode() const { return engine::createAutoreleased<TecTreeEffectCell>(); }
