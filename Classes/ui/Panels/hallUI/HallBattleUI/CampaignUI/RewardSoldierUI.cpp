/*
 * Plays a queue of unit presentations, each one driven by the armature's frame event and not by a
 * timer. init() builds the stack back to front, from the background up to a transparent button
 * that covers the window. showSoldierAni() resets the picture, name plate and hint for one unit,
 * onSoldierFrame() fades them in and ends by setting canClose_, and onReturnClicked() refuses taps
 * until then. queue_ holds only the units still to come, so the one on show is in shownUnit_
 * alone.
 */
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/RewardSoldierUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/DragonBonesSprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/skeleton/ArmatureDisplay.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "ui/Panels/hallUI/HallBattleUI/CampaignUI/CampaignStages.h"

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kNameShadow{25, 121, 202};
constexpr engine::Color3B kHintColour{112, 126, 148};
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";

// Loads the sheet first, because a frame name resolves only once its sheet is in the cache. An
// unknown frame gives an empty sprite instead of null, so callers position and add the result
// without a check.
engine::Sprite* frameSprite(const char* sheet, const char* frame) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

RewardSoldierUI* RewardSoldierUI::create() { return engine::createAutoreleased<RewardSoldierUI>(); }

bool RewardSoldierUI::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre(window.width / 2.0f, window.height / 2.0f);
  campaign::loadNumberedSheets("panel/soldierShow_icon%d.plist");
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("panel/CampaignUI.plist");

  engine::Sprite* background = frameSprite("panel/bg/hallSoldierAssembleBg.plist", "hallSoldier_assemble_bg.png");
  background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  background->setPosition(centre);
  addChild(background);

  engine::Sprite* bottom =
      frameSprite("panel/CampaignSoldierGetAni/getSoldierBottomAni.plist", "getSoldierBottomAni/0.png");
  bottom->setPosition(centre + engine::Vec2(0.0f, -150.0f));
  // These frames come from the sheet that frameSprite() has just loaded for the bottom sprite, so
  // this has to follow it.
  if (engine::RepeatForever* light = ActionFactory::createRepeatForever("", "getSoldierBottomAni/%d.png", 0.06f, 0.0f)) {
    bottom->runAction(light);
  }
  addChild(bottom);

  unitSprite_ = engine::Sprite::create();
  unitSprite_->setName("rewardUnit");
  unitSprite_->setPosition(centre);
  addChild(unitSprite_);

  // May be null; every later use of armature_ checks for that.
  armature_ = DragonBonesSprite::create(kSkeleton, kTexture, "MovieClip", "huode", "");
  if (armature_) {
    armature_->setPosition(centre);
    addChild(armature_);
    if (engine::ArmatureDisplay* display = armature_->getArmatureDisplay()) {
      // Other frame events of the same armature are ignored; only the one named "soldier" reveals
      // the unit.
      display->addEventListener(engine::ArmatureDisplay::kFrameEvent, [this](const engine::ArmatureEvent& event) {
        if (event.eventName == "soldier") onSoldierFrame();
      });
    }
  }

  nameBg_ = frameSprite("panel/CampaignUI.plist", "CampaignUI/get_soldierName_bg.png");
  nameBg_->setPosition(centre + engine::Vec2(0.0f, -220.0f));
  addChild(nameBg_);

  nameLabel_ = engine::Label::createWithTTF("", kFont, 36.0f);
  nameLabel_->setName("rewardUnitName");
  engine::FontDefinition nameStyle = createStrokeByArgs(36, kWhite, false, kWhite, true);
  setLabelStyle(nameLabel_, nameStyle, true, kNameShadow, 0);
  nameLabel_->setPosition(nameBg_->getPosition());
  addChild(nameLabel_);

  hintLabel_ = engine::Label::createWithSystemFont(
      LanguageManager::instance(true)->getLanguage("GuideCommandLabel_2", {}), "", 36.0f);
  engine::FontDefinition hintStyle = createStrokeByArgs(24, kHintColour, false, kWhite, false);
  setLabelStyle(hintLabel_, hintStyle, false, kWhite, 0);
  hintLabel_->setPosition(engine::Vec2(centre.x, 60.0f));
  addChild(hintLabel_);

  // Added last and as large as the window, so a tap anywhere reaches onReturnClicked().
  button_ = engine::ControlButton::create(engine::NineSliceSprite::create("transparent_1x1.png"));
  button_->setName("rewardSoldierButton");
  button_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button_->setPreferredSize(window);
  button_->setPosition(centre);
  button_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
      engine::Control::kEventTouchUpInside);
  addChild(button_);
  return true;
}

// Replaces whatever was still queued. With {3, 7} unit 3 is shown at once and {7} stays queued for
// the next accepted tap. An empty list clears the queue and leaves the layer as it is.
void RewardSoldierUI::showSoldierAni(const std::vector<int>& unitTypes) {
  queue_ = unitTypes;
  if (queue_.empty()) return;
  const int first = queue_.front();
  queue_.erase(queue_.begin());
  showSoldierAni(first);
}

// Common start for the first unit and for each queued one. It puts everything back to the hidden
// state that onSoldierFrame() fades in from.
void RewardSoldierUI::showSoldierAni(int unitType) {
  shownUnit_ = unitType;
  setVisible(true);
  if (armature_) armature_->playAni(kAnimation);
  char frame[64];
  std::snprintf(frame, sizeof frame, "soldierShow_icon_%d.png", unitType);
  // Fades left from the previous unit must stop before the opacity is set, or they would go on
  // changing it.
  unitSprite_->stopAllActions();
  unitSprite_->setOpacity(0);
  unitSprite_->setSpriteFrame(std::string(frame));
  unitSprite_->setVisible(true);
  nameLabel_->setString(LanguageManager::instance(true)->getLanguage("Unit_Name_" + std::to_string(unitType), {}));
  nameBg_->stopAllActions();
  nameBg_->setOpacity(0);
  hintLabel_->setVisible(false);
  // The hint blinks in an endless action, so it has to be stopped here for each new unit.
  hintLabel_->stopAllActions();
  hintLabel_->setOpacity(0);
  canClose_ = false;
  soldierShown_ = false;
}

// Runs once per unit: later loops of the armature are stopped by soldierShown_, and events that
// arrive while the layer is hidden by the visibility test.
void RewardSoldierUI::onSoldierFrame() {
  if (soldierShown_ || !isVisible()) return;
  soldierShown_ = true;
  unitSprite_->runAction(engine::FadeIn::create(0.1f));
  // Taps count only after the delay and the fade, 1.0 + 0.2 = 1.2 seconds after the frame event.
  // The hint appears in the same callback, so it never invites a tap that would be refused.
  nameBg_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(1.0f), engine::FadeIn::create(0.2f), engine::CallFunc::create([this] {
         canClose_ = true;
         hintLabel_->setVisible(true);
         hintLabel_->runAction(engine::RepeatForever::create(
             engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeTo::create(0.3f, 255)})));
       })}));
}

// The armature is stopped only after the last unit; between units showSoldierAni() simply plays it
// again.
void RewardSoldierUI::onReturnClicked(engine::Object*, int) {
  if (!canClose_) return;
  if (queue_.empty()) {
    if (armature_) armature_->stopAni(kAnimation);
    setVisible(false);
    return;
  }
  const int next = queue_.front();
  queue_.erase(queue_.begin());
  showSoldierAni(next);
}
