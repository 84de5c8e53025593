/*
 * Builds one node of the growth line and paints it from the level's data. The layout loader
 * creates the node through the loader class and binds its sprites and labels, and the loaded hook
 * then sets the anchor and base text styles. After that, setData can be called whenever the level
 * changes; it only overwrites frames, texts and visibility on the bound nodes, and it skips icons
 * and bubbles the layout did not supply.
 */
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUICell.h"

#include <string>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/layout/LayoutMemberBinding.h"
#include "engine/sprite/Sprite.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowUpStyle.h"
#include "ui/Panels/hallUI/HallBattleUI/GrowUpUI/GrowthExperienceUI/GrowthExperienceUI.h"

namespace {

constexpr engine::Color3B kBubbleText{165, 188, 228};
constexpr engine::Color3B kDoingText{139, 196, 40};
constexpr engine::Color3B kLevelShadow{72, 148, 220};

}  // namespace

GrowthExperienceUICell* GrowthExperienceUICell::showUI() {
  // The cast gives null when loading yields no node of this type, so the result needs a test
  // before use.
  return dynamic_cast<GrowthExperienceUICell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new GrowthExperienceUICellLoader(), engine::Director::getInstance()->getWinSize()));
}

bool GrowthExperienceUICell::onAssignCCBMemberVariable(engine::Object* target, const char* memberName,
                                                       engine::Node* node) {
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_iconSp", engine::Sprite, iconSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_lvLabel", engine::Label, lvLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downSp", engine::Sprite, downSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_downLabel", engine::Label, downLabel_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upSp", engine::Sprite, upSp_);
  IV_LAYOUT_ASSIGN_MEMBER(this, "m_upLabel", engine::Label, upLabel_);
  return false;
}

void GrowthExperienceUICell::onNodeLoaded(engine::Node*, const engine::NodeLoader*) {
  // The anchor has to count for positioning, so that with the centre anchor below a position given
  // to the node means its middle.
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  growupstyle::style(upLabel_, 26, kBubbleText, false);
  growupstyle::style(downLabel_, 26, kBubbleText, false);
  growupstyle::style(lvLabel_, 36, growupstyle::kWhite, false, true, kLevelShadow, 1);
}

void GrowthExperienceUICell::setData(const GrowthExperienceCellInfo& info) {
  if (lvLabel_) lvLabel_->setString(growupstyle::text("growUp_mission_progres", {std::to_string(info.level)}));
  // Parity picks the side: level 7 leaves remainder 1 and uses the upper bubble, level 8 leaves 0
  // and uses the lower one.
  const bool upper = info.level % 2 != 0;
  engine::Sprite* bubble = upper ? upSp_ : downSp_;
  engine::Label* label = upper ? upLabel_ : downLabel_;
  if (upSp_) upSp_->setVisible(upper);
  if (downSp_) downSp_->setVisible(!upper);
  switch (info.state) {
    case GrowthExperienceUI::kLevelLocked:
      if (iconSp_) iconSp_->setSpriteFrame("growUpUI_state_lock.png");
      // Overrides the visibility set just above, so a locked level shows no bubble on either side.
      if (upSp_) upSp_->setVisible(false);
      if (downSp_) downSp_->setVisible(false);
      break;
    case GrowthExperienceUI::kLevelInProgress:
      if (iconSp_) iconSp_->setSpriteFrame("growUpUI_state_unlock.png");
      if (label) label->setString(growupstyle::text("growUp_mission_doing"));
      growupstyle::style(upLabel_, 26, kDoingText, false);
      growupstyle::style(downLabel_, 26, kDoingText, false);
      if (bubble) {
        bubble->setSpriteFrame("growUpUI_title_doing.png");
        // The two bubble frames are flipped on opposite sides: this one for odd levels, the
        // finished one for even levels.
        bubble->setFlippedY(upper);
      }
      break;
    case GrowthExperienceUI::kLevelFinished:
      if (iconSp_) iconSp_->setSpriteFrame("growUpUI_state_unlock.png");
      if (label) label->setString(growupstyle::text("growUp_mission_done"));
      if (bubble) {
        bubble->setSpriteFrame("growUpUI_title_finish.png");
        bubble->setFlippedY(!upper);
      }
      break;
    // An unknown state keeps the previous icon frame and bubble text, though the side has already
    // been switched.
    default:
      break;
  }
  // Comes after the switch because selection replaces the icon of whichever state was drawn, even
  // a locked one.
  if (info.selected && iconSp_) iconSp_->setSpriteFrame("growUpUI_state_select.png");
  if (iconSp_) iconSp_->setVisible(true);
}

engine::Node* GrowthExperienceUICellLoader::createNode() const {
  return engine::createAutoreleased<GrowthExperienceUICell>();
}
