/*
 * Covers the screen with black, a caption and a sliding sprite until the battle is running. init
 * builds the nodes and then calls loading, whose repeating action drives updateProcess. That
 * method raises loadPercent, places the sprite from it and finally hides the layer, which stays in
 * its parent.
 */
#include "guide/CommandLoadingUI.h"

#include <algorithm>

#include "Common/LabelStyle.h"
#include "battle/logic/BattleLogic.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/draw/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "guide/GuideArt.h"

namespace {
constexpr float kSpriteLeft = 200.0f;
constexpr float kSpriteDrop = 100.0f;
constexpr float kLabelRise = 100.0f;
constexpr int kLabelFontSize = 36;
}  // namespace

CommandLoadingUI* CommandLoadingUI::create() { return engine::createAutoreleased<CommandLoadingUI>(); }

bool CommandLoadingUI::init() {
  if (!engine::Layer::init()) return false;
  screenSize = engine::Director::getInstance()->getWinSize();
  setContentSize(screenSize);
  engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), screenSize.width, screenSize.height);
  // Added first so that the sprite and the label draw above it.
  addChild(black);
  guideart::loadSheet();
  moveSprite = guideart::sprite(kFrame);
  moveSprite->setPosition(engine::Vec2(screenSize.width * 0.5f - kSpriteLeft, screenSize.height * 0.5f - kSpriteDrop));
  addChild(moveSprite);
  engine::Label* label = engine::Label::createWithSystemFont(
      LanguageManager::instance(true)->getLanguage("GuideCommandLabel_4"), kGameFontFile, kLabelFontSize);
  engine::FontDefinition style = createStrokeByArgs(kLabelFontSize, engine::Color3B(255, 255, 255), false,
                                                    engine::Color3B(), false);
  setLabelStyle(label, style, false, engine::Color3B(), 0);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setPosition(engine::Vec2(screenSize.width * 0.5f, screenSize.height * 0.5f + kLabelRise));
  addChild(label);
  loading();
  return true;
}

void CommandLoadingUI::loading() {
  loadPercent = 0;
  // The action runs on the layer itself, so stopAllActions in updateProcess ends it. Call this
  // only when no run is active, since a second action would double the pace.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kUpdateSeconds), engine::CallFunc::create([this] { updateProcess(); })})));
}

void CommandLoadingUI::updateProcess() {
  loadPercent = std::min(loadPercent + kPercentStep, 100);
  moveSprite->setPositionX(screenSize.width * 0.5f - kSpriteLeft + kSlide * static_cast<float>(loadPercent));
  // A full bar is not enough: the capped percent holds the sprite still at 100 while ticks go on,
  // until the battle clock has passed 0.
  if (battleLogic != nullptr && loadPercent == 100 && battleLogic->getBattleTime() > 0) {
    stopAllActions();
    setVisible(false);
  }
}
