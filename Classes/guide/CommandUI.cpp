#include "guide/CommandUI.h"

#include "engine/base/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

CommandUI* CommandUI::showUI() { return engine::createAutoreleased<CommandUI>(); }

bool CommandUI::init() {
  if (!engine::Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackground)) {
    background->setName("m_bgSprite");
    background->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
    addChild(background);
  }
  return true;
}
