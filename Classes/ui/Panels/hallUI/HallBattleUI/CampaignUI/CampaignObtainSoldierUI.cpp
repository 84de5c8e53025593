/*
 * Presents a single unit with its picture, name and an animated background. Loading the layout
 * sets up what is the same for every unit: label styles, the hint, the animations and the close
 * button. `setUnitType` then fills in the name and picture, so it has to be called after `showUI`.
 * Closing is left to the owner, because the button only runs the callback given to
 * `setReturnCallBack`.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignObtainSoldierUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/RepeatForever.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNameShadow{25, 121, 202};
constexpr engine::Color3B kTipColour{112, 126, 158};

}  // namespace

CampaignObtainSoldierUI* CampaignObtainSoldierUI::showUI() {
  // The result is null when the loaded view is missing or of another type, so callers must check
  // it before setting a unit.
  return dynamic_cast<CampaignObtainSoldierUI*>(PopUpViewManager::instance(true)->LoadBaseViewWithOptions(
      kClassName, kLayout, new CampaignObtainSoldierUILoader(), BaseViewOption::FullScreen(kViewId)));
}

bool CampaignObtainSoldierUI::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                        engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_pSoldierImg", engine::Sprite, soldierImg_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_circleSprite", engine::Sprite, circleSprite_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_dragonBonesNode", engine::Node, dragonBonesNode_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_soldierName", engine::Label, soldierName_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_tip", engine::Label, tip_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_closeBtn", engine::ControlButton, closeBtn_);
  return false;
}

void CampaignObtainSoldierUI::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  if (soldierName_) {
    engine::FontDefinition style = createStrokeByArgs(34, kWhite, false, kWhite, true);
    setLabelStyle(soldierName_, style, true, kNameShadow, 0);
  }
  if (tip_) {
    engine::FontDefinition style = createStrokeByArgs(24, kTipColour, false, kWhite, false);
    setLabelStyle(tip_, style, false, kWhite, 0);
    // The hint doesn't depend on the unit, so it is set once here rather than in `setUnitType`.
    tip_->setString(LanguageManager::instance(true)->getLanguage("CampaignObtainSoldierUI_tip", {}));
  }
  if (dragonBonesNode_) {
    // The armature is added only if it could be created; the screen works without it.
    if (DragonBonesSprite* armature =
            DragonBonesSprite::create("panel/DragonBonesResources/CampaignUI/huode_ske.json",
                                      "panel/DragonBonesResources/CampaignUI/huode_tex.json", "MovieClip", "huode",
                                      "huode")) {
      dragonBonesNode_->addChild(armature);
    }
  }
  if (closeBtn_) {
    closeBtn_->addTargetWithActionForControlEvents(
        this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
        engine::Control::kEventTouchUpInside);
  }
  if (circleSprite_) {
    if (engine::RepeatForever* turn = ActionFactory::createRepeatForever(
            "panel/CampaignObtainSoldierUI.plist", "CampaignObtainSoldierUIEffect/%d.png", 0.08f, 0.0f)) {
      circleSprite_->runAction(turn);
    }
  }
}

void CampaignObtainSoldierUI::setUnitType(int unitType) {
  unitType_ = unitType;
  if (soldierName_) soldierName_->setString(LanguageManager::instance(true)->getSoldiersLanguageByUnitType(unitType));
  // The sheets must be loaded before the picture is set, because the frame is looked up by name:
  // unit type 12 uses "soldierShow_icon_12.png".
  campaign::loadNumberedSheets("panel/soldierShow_icon%d.plist");
  if (soldierImg_) {
    char frame[64];
    // The longest int needs 11 characters, so the name always fits the buffer.
    std::snprintf(frame, sizeof frame, "soldierShow_icon_%d.png", unitType);
    soldierImg_->setSpriteFrame(std::string(frame));
    soldierImg_->setVisible(true);
  }
}

void CampaignObtainSoldierUI::onReturnClicked(engine::Object*, int) {
  // The callback may remove this screen from its parent, so it has to stay the last thing done
  // here: no member may be used after it. Without a callback the press has no effect and the
  // screen stays open.
  if (returnCallBack_) returnCallBack_();
}

engine::Node* CampaignObtainSoldierUILoader::createNode() const {
  return engine::createAutoreleased<CampaignObtainSoldierUI>();
}
