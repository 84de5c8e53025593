/*
 * Fills one unit card from a SoldierCellData. The layout's named nodes are bound to members first,
 * then onNodeLoaded styles them and creates the rich text for the description, and after that
 * setCellData can run again for each unit the card is to show. setCellData keeps the data in
 * data_, from which setContentText later takes the unit type. Nodes the layout does not provide
 * stay null and are skipped.
 */
#include "ui/Panels/hallUI/HallSoldier/SoldierCell.h"

#include "Common/PopUpViewManager.h"
#include "Common/component/EfRichText.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGBullet.h"
#include "foundation/CFGUnit.h"
#include "foundation/NodeHelpers.h"
#include "info/HaveSoldierInfo.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierTexts.h"

using soldiermaterials::language;
using soldiermaterials::numbered;
using soldiermaterials::showParent;
using soldiermaterials::styleLabel;

namespace {

constexpr const char* kTag = "SoldierCell";
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kGrey{192, 192, 192};
const engine::Color3B kBlack{0, 0, 0};

}  // namespace

SoldierCell* SoldierCell::showUI() {
  return dynamic_cast<SoldierCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new SoldierCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool SoldierCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pBg", engine::NineSliceSprite, bg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIcon", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTitle", engine::Label, title_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pRedDot", engine::Sprite, redDot_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pTypeImg", engine::Sprite, typeImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pContentNode", engine::Node, contentNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tip", engine::Label, tip_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute1", engine::Label, attributes_[0]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute2", engine::Label, attributes_[1]);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pAttribute3", engine::Label, attributes_[2]);
  return false;
}

void SoldierCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  styleLabel(title_, 28, kWhite);
  setRedDot(false);
  styleLabel(tip_, 24, kGrey, true, kBlack);
  // The description is created in code and takes its width from the content node. Without that
  // node contentText_ stays null and setContentText does nothing.
  if (contentNode_) {
    const engine::Size size = contentNode_->getContentSize();
    contentText_ = EfRichText::create();
    contentText_->setVerticalAlignment(engine::TextVAlignment::Top);
    contentText_->setContentSize(size);
    contentText_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    contentText_->setDimension(engine::Size(size.width, 0.0f));
    contentText_->setString("");
    contentNode_->addChild(contentText_);
  }
  for (engine::Label* label : attributes_) styleLabel(label, 23, kWhite);
  setLayerTouchEnabled(true);
}

void SoldierCell::setCellData(SoldierCellData data) {
  // Stored before anything else, because setGreyState and setContentText below read the unit type
  // from data_ and would otherwise show the previous unit's description.
  data_ = data;
  // The sheet has to be in the cache before the icon is looked up by its frame name.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/soldierIcon.plist");
  if (icon_) icon_->setSpriteFrame(numbered("soldierIcon_%d.png", data.unitType));
  if (title_) title_->setString(language(numbered("Unit_Name_%d", data.unitType)));
  showParent(tip_, data.fromCampaign);
  if (tip_) tip_->setString(HaveSoldierInfo::instance(true)->getSoldierSourceStr(data.unitType));
  setRedDot(data.canAssemble);
  setGreyState(!data.owned);
  setContentText(false);
  // Set on each call, also to the empty name, so a card that moves on to another unit no longer
  // answers to the tutorial's name.
  setName(data.unitType == kTutorialUnitType ? kTutorialName : "");

  const CFGUnit* row = CFGUnit::getConfig(data.unitType);
  // The picture, name, source tip and description need only the type number and are already set
  // here; the building and attribute lines need the row.
  if (!row) {
    IV_LOGW(kTag, "unit type %d has no unit row: its card shows no building or attributes", data.unitType);
    return;
  }
  if (typeImg_) typeImg_->setSpriteFrame(numbered("iconRelated/soldierCell_type_%d.png", row->buildingType));
  if (attributes_[0]) attributes_[0]->setString(language(soldiertexts::prerequisiteKey(*row)));
  if (attributes_[1]) attributes_[1]->setString(language(numbered("ArmorTy%d", row->armourType)));
  // Hidden first and shown again only for a bullet that splashes, so the line does not stay from
  // the unit shown before.
  showParent(attributes_[2], false);
  const CFGBullet* bullet = soldiertexts::shownBullet(*row);
  if (bullet && soldiertexts::splashes(*bullet)) {
    if (attributes_[2]) attributes_[2]->setString(language("BombRange"));
    showParent(attributes_[2], true);
  }
}

// Greying takes two steps: the sprites under the card are switched as a whole, while the labels
// get a new text colour. The red dot is reset after the whole card, since the first call would
// undo it in the other order.
void SoldierCell::setGreyState(bool grey) {
  setNodeSpriteGray(this, grey);
  const engine::Color3B colour = grey ? kGrey : kWhite;
  styleLabel(title_, 28, colour);
  for (engine::Label* label : attributes_) styleLabel(label, 23, colour);
  // The red dot keeps its colour on a grey card.
  if (redDot_) setNodeSpriteGray(redDot_, false);
  setContentText(grey);
}

void SoldierCell::setContentText(bool grey) {
  if (!contentText_) return;
  const std::string text = language(numbered("SoldiersInfo_%d", data_.unitType));
  contentText_->setString((grey ? "#fdc=181#" : "#fdc=180#") + text + "#/fdc#");
  contentText_->commitSetting();
}

void SoldierCell::setRedDot(bool shown) {
  if (redDot_) redDot_->setVisible(shown);
}

engine::Node* SoldierCellLoader::createNode() const { return engine::createAutoreleased<SoldierCell>(); }
