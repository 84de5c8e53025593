/*
 * Keeps a retained list of soldiers and derives from it what the item shows. addUnit and
 * clearUnits change the list without touching the sprites, so a refresh must follow before the
 * picture, count and add icon are right again. refresh decides which parts are visible, and
 * updateUIStatus then gives the visible ones their checked or plain look. The touch handlers move
 * the soldier picture with the finger, and releaseTouch either slides it back or empties the
 * formation and saves that.
 */
#include "ui/Panels/battleUI/MenuItemFormation.h"

#include <cstdio>
#include <map>

#include "Common/BattleEffectSounds.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/CharacterNode.h"
#include "battle/unit/Unit.h"
#include "engine/actions/MoveTo.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "ui/Panels/battleUI/HudItemPictures.h"

namespace {

const engine::Color4B kCountColour(163, 170, 196, 255);
const engine::Color4B kCountCheckedColour(169, 237, 255, 255);
constexpr const char* kSoldierFrames = "battleUI/formation/soldier/";

}  // namespace

MenuItemFormation* MenuItemFormation::create(int id) {
  auto* item = new MenuItemFormation();
  // On failure the new object still holds its first reference, so release destroys it. On success
  // autorelease hands that reference to the pool, and the caller must add the item to a parent or
  // retain it.
  if (!item->initWithCallback(nullptr)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  item->initMenuItem(id);
  return item;
}

// Gives back the references addUnit took. clearUnits touches no child sprite, so it does not
// matter here which children still exist.
MenuItemFormation::~MenuItemFormation() { clearUnits(); }

bool MenuItemFormation::initMenuItem(int id) {
  formationId_ = id;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(MenuItemBase::kSheet);
  background_ = engine::Sprite::createWithSpriteFrameName("battleUI/formation/item/bg.png");
  checkedBackground_ = engine::Sprite::createWithSpriteFrameName("battleUI/formation/item/bg2.png");
  for (engine::Sprite* bg : {background_, checkedBackground_}) {
    // With the anchor at the lower left corner both backgrounds cover the item from its origin, so
    // showing one in place of the other shifts nothing.
    bg->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(bg);
  }
  checkedBackground_->setVisible(false);
  // Must come before centre() is asked, which halves this size. The size also has to be set before
  // the first touch, since drag distances are measured from that middle.
  setContentSize(background_->getContentSize());
  const engine::Vec2 middle = centre();
  addIcon_ = engine::Sprite::createWithSpriteFrameName("battleUI/formation/add.png");
  soldierIcon_ = engine::Sprite::create();
  deleteFlash_ = engine::Sprite::createWithSpriteFrameName("battleUI/formation/delItem/0.png");
  for (engine::Sprite* sprite : {addIcon_, soldierIcon_, deleteFlash_}) {
    sprite->setPosition(middle);
    // All three start hidden, and the count is an empty text. The first refresh picks between the
    // add icon and the soldier picture with its count.
    sprite->setVisible(false);
    addChild(sprite);
  }
  countLabel_ = CharacterNode::create("");
  countLabel_->setFontSize(24.0f);
  countLabel_->setTextColor(kCountColour);
  countLabel_->setPosition(76.0f, 30.0f);
  addChild(countLabel_);
  return true;
}

engine::Vec2 MenuItemFormation::centre() const {
  return engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
}

// The base keeps the checked flag. The look is brought in line here, so each change of state
// through this method also swaps backgrounds, frames and text colour.
void MenuItemFormation::setChecked(bool checked) {
  MenuItemCheckBox::setChecked(checked);
  updateUIStatus(checked);
}

// Swaps frames just for parts that are visible now, so a part that is shown later needs another
// call to catch up. refresh therefore sets visibility first and calls this last.
void MenuItemFormation::updateUIStatus(bool checked) {
  // The base's sprites are not used: the backgrounds show the state.
  background_->setVisible(!checked);
  checkedBackground_->setVisible(checked);
  if (addIcon_->isVisible()) {
    addIcon_->setSpriteFrame(checked ? "battleUI/formation/add2.png" : "battleUI/formation/add.png");
  }
  // shownType_ is 0 until a refresh has found a type, and there is no picture to ask for before
  // that.
  if (soldierIcon_->isVisible() && shownType_ != 0) {
    soldierIcon_->setSpriteFrame(huditems::typedFrame(kSoldierFrames, shownType_, checked));
  }
  if (countLabel_->isVisible()) countLabel_->setTextColor(checked ? kCountCheckedColour : kCountColour);
}

// Refuses null, other unit classes, units with less than 1 hit point and units already listed. The
// duplicate test matters for ownership as well as for the count: one entry stands for one retain
// and gets one release.
bool MenuItemFormation::addUnit(Unit* unit) {
  if (unit == nullptr || unit->getUnitClass() != kUnitClassSoldier || unit->getHp() < 1) return false;
  for (const Unit* listed : units_) {
    if (listed == unit) return false;
  }
  unit->retain();
  units_.push_back(unit);
  return true;
}

int MenuItemFormation::addUnits(const std::vector<Unit*>& units) {
  int added = 0;
  for (Unit* unit : units) {
    if (addUnit(unit)) ++added;
  }
  refresh(-1);
  return added;
}

void MenuItemFormation::clearUnits() {
  // The list is emptied before any unit is told or released, so code reached from those calls that
  // looks at getUnits() finds an empty formation, not units about to go.
  std::vector<Unit*> listed;
  listed.swap(units_);
  for (Unit* unit : listed) {
    unit->showTeamId(0);
    unit->release();
  }
}

// Works in three steps: release the dead, count the living by type and by selection, then set the
// parts. Counting after the dead are gone keeps them out of both the number shown and the
// comparison with the selection.
void MenuItemFormation::refresh(int selectedCount) {
  std::vector<Unit*> alive;
  for (Unit* unit : units_) {
    if (unit->getHp() > 0) {
      alive.push_back(unit);
    } else {
      unit->release();
    }
  }
  units_.swap(alive);
  std::map<int32_t, int> perType;
  int selected = 0;
  for (const Unit* unit : units_) {
    ++perType[unit->getType()];
    if (unit->isSelected()) ++selected;
  }
  auto* addItem = dynamic_cast<engine::Node*>(getUserObject());
  if (units_.empty()) {
    soldierIcon_->setVisible(false);
    countLabel_->setVisible(false);
    // The add icon is made visible before setChecked(false), because updateUIStatus skips hidden
    // parts and would otherwise leave the checked frame on it.
    addIcon_->setVisible(true);
    if (addItem != nullptr) addItem->setVisible(false);
    setChecked(false);
    return;
  }
  // The most units; on a tie the smallest type id (the map runs in type order).
  int most = 0;
  // With two units of type 3, two of type 5 and one of type 8, type 3 sets most to 2, type 5 does
  // not exceed it, and the picture shown is type 3.
  for (const auto& [type, count] : perType) {
    if (count > most) {
      most = count;
      shownType_ = type;
    }
  }
  const std::string picture = huditems::typedFrame(kSoldierFrames, shownType_, isChecked());
  if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(picture) != nullptr) {
    soldierIcon_->setSpriteFrame(picture);
  }
  countLabel_->setString(std::to_string(units_.size()));
  addIcon_->setVisible(false);
  soldierIcon_->setVisible(true);
  countLabel_->setVisible(true);
  if (addItem != nullptr) addItem->setVisible(true);
  if (selectedCount == -1) {
    // The checked flag stays, but the parts have just been made visible and may still carry the
    // look of another state, so it is applied again.
    updateUIStatus(isChecked());
    return;
  }
  const int total = static_cast<int>(units_.size());
  // All three numbers must agree. With 5 listed units, all selected, a selection of 5 checks the
  // item; a selection of 6 holds a stranger and unchecks it, as does a selection of 4. Zero never
  // checks it.
  setChecked(selectedCount != 0 && selected == selectedCount && selected == total);
}

void MenuItemFormation::onTouchMoved(engine::Touch* touch) {
  if (units_.empty() || touch == nullptr) return;
  dragging_ = true;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  // The picture floats above the finger, while the distance is measured from the finger itself. A
  // finger 60 points above the middle lifts the picture to 160, yet that is still no delete.
  soldierIcon_->setPosition(point + engine::Vec2(0.0f, kIconLift));
  const bool away = huditems::isBeyond(point, centre(), kDeleteDistance);
  if (away) deleteFlash_->setPosition(soldierIcon_->getPosition());
  deleteFlash_->setVisible(away);
}

void MenuItemFormation::onTouchCancelled(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemFormation::onTouchEnded(engine::Touch* touch) { releaseTouch(touch); }

void MenuItemFormation::releaseTouch(engine::Touch* touch) {
  // The flag is read and cleared before any early return, so a touch that ends without effect
  // cannot make the next tap count as a drag.
  const bool dragged = dragging_;
  dragging_ = false;
  if (!dragged || units_.empty() || touch == nullptr) return;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  deleteFlash_->setVisible(false);
  if (!huditems::isBeyond(point, centre(), kDeleteDistance)) {
    soldierIcon_->runAction(engine::MoveTo::create(kSlideBackSeconds, centre()));
    return;
  }
  // The list has to be empty before refresh runs, which then takes its empty branch: add icon
  // shown, user object hidden, item unchecked.
  clearUnits();
  refresh(-1);
  // A slide back from an earlier short drag may still be running and would go on moving the
  // picture after it is put in the middle.
  soldierIcon_->stopAllActions();
  soldierIcon_->setPosition(centre());
  // A sprite of its own plays the animation, since the action removes its target at the end and
  // deleteFlash_ is needed for later drags.
  engine::Sprite* flash = engine::Sprite::create();
  flash->setName("battle_formation_delete_flash");
  flash->setPosition(point + engine::Vec2(0.0f, kIconLift));
  addChild(flash, 1);
  if (engine::FiniteTimeAction* frames = ActionFactory::createAnimateWithRemoveSelf(kSheet, kDeleteFrames, 0.02f)) {
    flash->runAction(frames);
  }
  BattleEffectSounds::current().playEffect(kTapSound, 100, 0.0f, 1.0f);
  // Called after the list is empty, so a callback that reads the item back sees the same state as
  // the text it is given.
  if (save_) save_(getTag(), "");
}
