/*
 * Builds one entry of the skin strip from its layout and fills it with the unit's icon and the
 * skin's name. The nodes are bound first and the name is styled once after loading; setCellData
 * can then run any number of times, as it overwrites the name, icon and selection a former entry
 * left.
 */
#include "ui/Panels/hallUI/HallSoldier/ModifiedSkinCell.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallSoldier/SoldierMaterials.h"

using soldiermaterials::numbered;

ModifiedSkinCell* ModifiedSkinCell::showUI() {
  return dynamic_cast<ModifiedSkinCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new ModifiedSkinCellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool ModifiedSkinCell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSelect", engine::Sprite, select_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pIcon", engine::Sprite, icon_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pName", engine::Label, name_);
  return false;
}

void ModifiedSkinCell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (!name_) return;
  soldiermaterials::styleLabel(name_, 26, engine::Color3B{165, 188, 228});
}

void ModifiedSkinCell::setCellData(const ModifiedSkinCellInfo& info) {
  if (name_) name_->setString(soldiermaterials::language(numbered("ModifiedSkinName_%d", info.skinId)));
  isSelectCell(info.selected);
  if (icon_) icon_->setSpriteFrame(numbered("soldierIcon_%d.png", info.unitType));
}

// The height is set outright and not added to, so a second call with true still leaves the entry
// at 25, and false brings it back to 0.
void ModifiedSkinCell::isSelectCell(bool selected) {
  if (select_) select_->setVisible(selected);
  setPositionY(selected ? kRaisedY : 0.0f);
}

engine::Node* ModifiedSkinCellLoader::createNode() const { return engine::createAutoreleased<ModifiedSkinCell>(); }
