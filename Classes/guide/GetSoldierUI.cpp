/*
 * Builds the layer's fixed parts once in init, then plays the show as a chain of actions. The
 * burst on the light ends in a callback that starts the halo, the title and the name plate and
 * fades the icon in; the plate's own sequence ends by showing the return button. A tap on that
 * button goes to stopAnimation, which resets the parts and runs the callback. The unit type must
 * be set before the show plays, because the name label is made from it on the way.
 */
#include "guide/GetSoldierUI.h"

#include <cstdio>
#include <string>

#include "Common/LabelStyle.h"
#include "Common/component/ActionFactory.h"
#include "Common/viewCorrelation/BaseView.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/widgets/ControlButton.h"
#include "foundation/LanguageManager.h"
#include "guide/GuideArt.h"

namespace {

// Loads "<pattern>" numbered from 0 until a sheet fails to load.
void loadNumberedSheets(const char* pattern) {
  // The first number that fails ends the loop, so the sheets must be numbered without gaps: with
  // 0, 1 and 3 present, 3 is not loaded.
  for (int i = 0;; ++i) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, i);
    if (!engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name)) return;
  }
}

// The result can be null, so callers test it before putting it in a sequence.
engine::FiniteTimeAction* frames(const char* pattern) {
  return ActionFactory::createAnimate("", pattern, GetSoldierUI::kFrameDelay, 0.0f);
}

}  // namespace

bool GetSoldierUI::init() {
  if (!GuideElementBase::init()) return false;
  loadNumberedSheets("panel/soldierShow_icon%d.plist");
  loadNumberedSheets("panel/soldierAssembleUIEffect%d.plist");
  guideart::loadSheet("panel/hallSoldier.plist");
  guideart::loadSheet("panel/bg/hallSoldierInfoBg.plist");
  background_ = guideart::sprite("hallSoldier_soldierInfo_bg.png");
  background_->setScale(1.2f);
  background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  addChild(background_);
  icon_ = engine::Sprite::create();
  // The icon stays unseen until the callback after the burst fades it in.
  icon_->setOpacity(0);
  addChild(icon_);
  light_ = engine::Sprite::create();
  light_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  light_->setScale(1.2f);
  addChild(light_);
  // A transparent picture stretched to the window size, so the tap need not hit anything visible.
  // It stays hidden until endAnimation.
  returnButton_ = engine::ControlButton::create(guideart::nineSlice("transparent_1x1.png", engine::Rect(1, 1, 1, 1)));
  returnButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  returnButton_->setPreferredSize(engine::Director::getInstance()->getWinSize());
  returnButton_->setVisible(false);
  returnButton_->addTargetWithActionForControlEvents(
      this, [this](engine::Object* sender, int event) { onReturnClicked(sender, event); },
      engine::Control::kEventTouchUpInside);
  addChild(returnButton_);
  return true;
}

void GetSoldierUI::setUnitType(int32_t type) {
  unitType_ = type;
  char frame[64];
  // Type 7 gives "soldierShow_icon_7.png". When the sheets lack that frame, setFrame leaves the
  // icon's earlier picture in place.
  std::snprintf(frame, sizeof frame, "soldierShow_icon_%d.png", type);
  guideart::setFrame(icon_, frame);
  icon_->setVisible(true);
}

void GetSoldierUI::playAnimation() {
  // Closing a running show also calls the return callback. The flag is cleared after this call
  // because stopAnimation sets it.
  if (!ended_) stopAnimation();
  ended_ = false;
  technologyLightEffect();
}

void GetSoldierUI::technologyLightEffect() {
  // The halo repeats forever, so it has to be stopped before the burst uses the same sprite.
  light_->stopAllActions();
  light_->setVisible(true);
  light_->setScale(2.0f);
  std::vector<engine::FiniteTimeAction*> steps;
  // Without burst frames the sequence holds only the callback, and the rest of the show starts at
  // once.
  if (engine::FiniteTimeAction* burst = frames("technology/technology_%d.png")) steps.push_back(burst);
  steps.push_back(engine::CallFunc::create([this] {
    cycleLightEffect();
    getSoldierEffect();
    icon_->runAction(engine::FadeIn::create(0.1f));
  }));
  light_->runAction(engine::Sequence::create(steps));
}

void GetSoldierUI::cycleLightEffect() {
  light_->setScale(1.6f);
  // RepeatForever needs an interval action. The cast also gives null for a null result, so missing
  // frames just mean no halo.
  if (auto* halo = dynamic_cast<engine::IntervalAction*>(frames("lightCycle/lightCycle_%d.png"))) {
    light_->runAction(engine::RepeatForever::create(halo));
  }
}

void GetSoldierUI::getSoldierEffect() {
  BaseView::addLanguageImage();
  engine::Sprite* title = guideart::sprite("hallSoldier/hallSoldier_getSoldier.png");
  title->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
  title->setPosition(engine::Vec2(0.0f, 500.0f));
  // No pointer to the title or the plate is kept; stopAnimation finds both by their tags.
  title->setTag(kTitleTag);
  addChild(title);
  title->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f),
       engine::Spawn::create({engine::MoveTo::create(0.15f, engine::Vec2(0.0f, 300.0f)), engine::FadeIn::create(0.15f)}),
       engine::CallFunc::create([this, title] {
         // Runs as the title's own action after its move, so the title already stands at (0, 300)
         // and the flash appears there.
         engine::Sprite* flash = engine::Sprite::create();
         flash->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
         flash->setScale(2.0f);
         flash->setPosition(title->getPosition());
         addChild(flash);
         if (engine::FiniteTimeAction* shine = frames("soldier/soldier_%d.png")) {
           flash->runAction(engine::Sequence::create({shine, engine::RemoveSelf::create()}));
         }
       })}));

  engine::Sprite* plate = guideart::sprite("hallSoldier_assemble_nameBg.png");
  plate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  plate->setPosition(engine::Vec2(0.0f, -500.0f));
  plate->setOpacity(0);
  plate->setTag(kPlateTag);
  addChild(plate);
  // This sequence sets the length of the show: 0.1 + 0.2 + 1.0, so the return button appears 1.3
  // seconds after the plate is added.
  plate->runAction(engine::Sequence::create(
      {engine::DelayTime::create(0.1f),
       engine::Spawn::create({engine::MoveTo::create(0.2f, engine::Vec2(0.0f, -300.0f)), engine::FadeIn::create(0.2f)}),
       engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { endAnimation(); })}));

  const engine::Size plateSize = plate->getContentSize();
  engine::Label* name = engine::Label::createWithSystemFont(
      LanguageManager::instance(true)->getLanguage("Unit_Name_" + std::to_string(unitType_)), guideart::kFont, 30);
  name->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The position is relative to the plate, so the name travels with it; its own fade below uses
  // the plate's timing, 0.1 then 0.2 seconds.
  name->setPosition(engine::Vec2(plateSize.width * 0.5f, plateSize.height * 0.5f - 13.0f));
  name->setOpacity(0);
  engine::FontDefinition style = createStrokeByArgs(50, engine::Color3B(255, 255, 255), false, engine::Color3B(), false);
  setLabelStyle(name, style, true, engine::Color3B(3, 9, 20), 1);
  plate->addChild(name);
  name->runAction(engine::Sequence::create({engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f)}));
}

void GetSoldierUI::endAnimation() { returnButton_->setVisible(true); }

void GetSoldierUI::stopAnimation() {
  icon_->stopAllActions();
  icon_->setOpacity(0);
  returnButton_->setVisible(false);
  light_->stopAllActions();
  light_->setVisible(false);
  for (const int tag : {kTitleTag, kPlateTag}) {
    if (engine::Node* part = getChildByTag(tag)) part->removeFromParent();
  }
  // Set before the callback, so a callback that plays the show again does not enter stopAnimation
  // a second time.
  ended_ = true;
  if (returnCallback_) {
    // A copy is called, so the callback may set a new return callback without destroying the
    // function that is still running.
    const std::function<void()> callback = returnCallback_;
    callback();
  }
}

void GetSoldierUI::onReturnClicked(engine::Object*, int) { stopAnimation(); }
