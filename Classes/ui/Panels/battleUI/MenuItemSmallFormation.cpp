/*
 * Shows one unit type with a count and lets the player drag it away. The item changes no selection
 * itself: releaseTouch dispatches kRemoveEvent with the type and leaves the rest to the listeners.
 * Since they may remove the item during that call, the code after the dispatch looks up the parent
 * afresh. The farewell flash is added two levels up, outside the item.
 */
#include "ui/Panels/battleUI/MenuItemSmallFormation.h"

#include <cstdio>
#include <string>

#include "Common/BattleEffectSounds.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CharacterNode.h"
#include "engine/actions/MoveTo.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "ui/Panels/battleUI/HudItemPictures.h"

namespace {

constexpr const char* kSoldierFrames = "battleUI/formation/soldier/";

}  // namespace

MenuItemSmallFormation* MenuItemSmallFormation::create(int unitType, int count) {
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  MenuItemSmallFormation* item = createItem<MenuItemSmallFormation>(
      engine::Sprite::createWithSpriteFrameName(huditems::typedFrame(kSoldierFrames, unitType, false)),
      engine::Sprite::createWithSpriteFrameName(huditems::typedFrame(kSoldierFrames, unitType, true)), nullptr);
  if (item != nullptr) item->initFormation(unitType, count);
  return item;
}

void MenuItemSmallFormation::initFormation(int unitType, int count) {
  unitType_ = unitType;
  count_ = count;
  setSelectedActionOpen(true);
  background_ = engine::Sprite::createWithSpriteFrameName("battleUI/soldierSelected/itemBG.png");
  const engine::Size size = background_->getContentSize();
  background_->setPosition(size.width / 2.0f, size.height / 2.0f);
  addChild(background_, -1);
  // The item takes the background's size in place of its picture's. centre() depends on it, so
  // this comes before anything is placed in the middle.
  setContentSize(size);
  const float pictureWidth = getNormal()->getContentSize().width;
  const float scale = size.width > 0.0f ? 0.8f * pictureWidth / size.width : 1.0f;
  for (engine::Sprite* picture : {getNormal(), getSelected()}) {
    // Centre anchors make setPosition mean the middle of the picture, which the drag and the slide
    // back rely on.
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(centre());
    picture->setScale(scale);
  }
  engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("battleUI/soldierSelected/numBG.png");
  badge->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
  // Anchored at its right edge and moved right by its own width, the badge ends up with its left
  // edge at the item's left edge.
  badge->setPosition(badge->getContentSize().width, 0.0f);
  addChild(badge);
  countLabel_ = CharacterNode::create("");
  countLabel_->setFontSize(18.0f);
  countLabel_->setTextColor(engine::Color4B(211, 225, 242, 255));
  countLabel_->setPosition(52.0f, 15.0f);
  addChild(countLabel_, 1);
  // Writes the label, so it has to follow the label's creation. A count of 12 reads x12.
  setNum(count);
  deleteFlash_ = engine::Sprite::createWithSpriteFrameName("battleUI/formation/delItem/0.png");
  deleteFlash_->setPosition(centre());
  deleteFlash_->setVisible(false);
  addChild(deleteFlash_);
}

engine::Vec2 MenuItemSmallFormation::centre() const {
  return engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
}

void MenuItemSmallFormation::setNum(int count) {
  count_ = count;
  countLabel_->setString("x" + std::to_string(count));
}

void MenuItemSmallFormation::onTouchMoved(engine::Touch* touch) {
  if (touch == nullptr) return;
  dragging_ = true;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  // Both pictures move together, so the one shown follows the finger whether the item is checked
  // or not, and a change of state during the drag causes no jump.
  for (engine::Sprite* picture : {getNormal(), getSelected()}) {
    picture->setPosition(point + engine::Vec2(0.0f, kIconLift));
  }
  const bool away = huditems::isBeyond(point, centre(), kDeleteDistance);
  // Either picture would do here, as both have just been given the same position.
  if (away) deleteFlash_->setPosition(getNormal()->getPosition());
  deleteFlash_->setVisible(away);
}

void MenuItemSmallFormation::onTouchCancelled(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemSmallFormation::onTouchEnded(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemSmallFormation::releaseTouch(engine::Touch* touch) {
  const bool dragged = dragging_;
  dragging_ = false;
  if (!dragged || touch == nullptr) return;
  // A listener of the remove event may rebuild the menu and release this item, and the code below
  // still uses its members.
  engine::RefPtr<MenuItemSmallFormation> keep(this);
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  deleteFlash_->setVisible(false);
  if (!huditems::isBeyond(point, centre(), kDeleteDistance)) {
    for (engine::Sprite* picture : {getNormal(), getSelected()}) {
      // An action drives a single target, so each picture gets its own slide.
      picture->runAction(engine::MoveTo::create(0.2f, centre()));
    }
    return;
  }
  // Listeners get a pointer to this local, which ends with the method, so they must copy the type
  // during the dispatch.
  int32_t type = unitType_;
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRemoveEvent, &type);
  // Read after the dispatch on purpose: if a listener has already taken the item out of its menu,
  // this is null and neither flash nor sound follows.
  engine::Node* parent = getParent();
  if (parent == nullptr) return;
  if (engine::Node* holder = parent->getParent()) {
    // Hides the item at once, even when no listener has removed it yet. The flash hangs on the
    // parent's parent, so it can play on if the item goes.
    setVisible(false);
    engine::Sprite* flash = engine::Sprite::create();
    flash->setName("battle_small_formation_delete_flash");
    // The touch is converted again because the flash lives in the holder's space, while point
    // above is in the item's.
    flash->setPosition(holder->convertToNodeSpace(touch->getLocation()) + engine::Vec2(0.0f, kIconLift));
    holder->addChild(flash, 1);
    if (engine::FiniteTimeAction* frames =
            ActionFactory::createAnimateWithRemoveSelf(kSheet, "battleUI/formation/delItem/%d.png", 0.02f)) {
      flash->runAction(frames);
    }
  }
  BattleEffectSounds::current().playEffect(kTapSound, 100, 0.0f, 1.0f);
}
