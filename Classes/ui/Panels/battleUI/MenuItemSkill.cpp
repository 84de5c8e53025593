/*
 * Supplies the tap, countdown and drag behaviour that concrete skill items build on. A derived
 * item calls initSkill once its size is known; from then on a repeating action calls its refresh,
 * which is expected to report the wait through showWait. For drags, movePreview creates the
 * preview lazily and dropPreview ends it, while the static helpers lead from a battle logic to its
 * scene, map and network link.
 */
#include "ui/Panels/battleUI/MenuItemSkill.h"

#include <string>

#include "Common/component/CharacterNode.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattleNetwork.h"
#include "battle/scene/BattleScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/widgets/ScrollView.h"
#include "ui/Panels/battleUI/HudItemPictures.h"

// Must run before refresh, setWaiting or showWait, which use the parts made here without testing
// them for null.
void MenuItemSkill::initSkill() {
  const engine::Vec2 centre = middle();
  progressBg_ = engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/processBG.png");
  progressBg_->setPosition(centre);
  addChild(progressBg_);
  progress_ = engine::ProgressTimer::create(
      engine::Sprite::createWithSpriteFrameName("battleUI/createNode/item/process.png"));
  progress_->setType(engine::ProgressTimer::Type::Radial);
  progress_->setPosition(centre);
  addChild(progress_);
  secondsLabel_ = CharacterNode::create("");
  secondsLabel_->setFontSize(24.0f);
  secondsLabel_->setTextColor(engine::Color4B(117, 195, 255, 255));
  secondsLabel_->setPosition(centre);
  addChild(secondsLabel_, 1);
  setWaiting(false);
  // The action runs on the item itself, so the captured pointer is used while the item is its
  // target. The delay comes first: refresh is first called 0.2 s later, when the derived item has
  // finished its own set-up.
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(kRefreshSeconds), engine::CallFunc::create([this] { refresh(); })})));
}

engine::Vec2 MenuItemSkill::middle() const {
  return engine::Vec2(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
}

void MenuItemSkill::setGrey(bool grey) {
  for (engine::Sprite* picture : {getNormal(), getSelected()}) {
    if (picture != nullptr) picture->setGrey(grey);
  }
}

void MenuItemSkill::setWaiting(bool waiting) {
  progressBg_->setVisible(waiting);
  progress_->setVisible(waiting);
  secondsLabel_->setVisible(waiting);
}

// With 4500 ms left of 6000, the label reads 4 and the overlay stands at 100 − 75 = 25. In the
// last second, say 700 ms, the label reads 0 while the item is still grey.
void MenuItemSkill::showWait(int32_t left, int32_t full) {
  if (left < 1) {
    setGrey(false);
    setWaiting(false);
    return;
  }
  secondsLabel_->setString(std::to_string(left / 1000));
  // A full wait of 0 would divide by zero, so the overlay then keeps its last value. The sum is
  // done in floats, which also keeps left × 100 from overflowing an integer.
  if (full > 0) progress_->setPercentage(100.0f - static_cast<float>(left) * 100.0f / static_cast<float>(full));
  setGrey(true);
  setWaiting(true);
}

void MenuItemSkill::activate() {
  // Holds the item until the end of the method, since the tap may run code that takes it out of
  // its menu and drops the last other reference.
  engine::RefPtr<MenuItemSkill> keep(this);
  setChecked(!isChecked());
  if (engine::Node* parent = getParent()) {
    for (engine::Node* sibling : parent->getChildren()) {
      auto* radio = dynamic_cast<MenuItemRadio*>(sibling);
      // The other radios are unticked before tap(), so whatever the tap runs finds at most this
      // item checked among them.
      if (radio != nullptr && radio != this) radio->setChecked(false);
    }
  }
  tap();
}

void MenuItemSkill::movePreview(const engine::Touch* touch, const char* name,
                                const std::function<void(engine::Node&)>& fill) {
  if (touch == nullptr) return;
  // fill runs once per drag, when no preview exists yet; later moves merely place the node. A
  // caller's changed values therefore show up with the next drag.
  if (preview_ == nullptr) {
    preview_ = engine::Node::create();
    preview_->setName(name);
    fill(*preview_);
    preview_->setVisible(false);
    // The preview is a child of the item, so the item's own coordinates place it. Order 2 puts it
    // above the seconds label, which has order 1.
    addChild(preview_, 2);
  }
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  preview_->setPosition(point);
  preview_->setVisible(huditems::isBeyond(point, middle(), kDropDistance));
}

bool MenuItemSkill::dropPreview() {
  if (preview_ == nullptr) return false;
  preview_->removeFromParent();
  // The parent held the node, so the pointer must not be kept after removal. Null also lets the
  // next drag build a new preview.
  preview_ = nullptr;
  return true;
}

bool MenuItemSkill::isBeyondDrop(const engine::Touch* touch) const {
  return touch != nullptr && huditems::isBeyond(convertToNodeSpace(touch->getLocation()), middle(), kDropDistance);
}

BattleScene* MenuItemSkill::sceneOf(const BattleLogic* logic) {
  return logic != nullptr ? dynamic_cast<BattleScene*>(logic->getScene()) : nullptr;
}

// On false mapPoint is left as it was, so callers must test the answer before using it.
bool MenuItemSkill::mapPointOf(BattleScene* scene, const engine::Touch* touch, engine::Vec2& mapPoint) {
  engine::ScrollView* view = scene != nullptr ? scene->getMapView() : nullptr;
  if (view == nullptr || view->getContainer() == nullptr || touch == nullptr) return false;
  mapPoint = view->getContainer()->convertToNodeSpace(touch->getLocation());
  return true;
}

bool MenuItemSkill::visibleMapCentre(BattleScene& scene, engine::Vec2& mapPoint) {
  engine::ScrollView* view = scene.getMapView();
  if (view == nullptr || view->getContainer() == nullptr) return false;
  const float zoom = view->getZoomScale();
  const engine::Vec2 origin = view->getContainer()->convertToNodeSpace(engine::Vec2(0.0f, 0.0f));
  const engine::Size size = view->getViewSize();
  // The view size is in screen units and the container's space is zoomed, hence the division. A
  // view of 1000 by 600 at zoom 2 shows 500 by 300 of the map, so the middle lies (250, 150) from
  // the corner.
  mapPoint = origin + engine::Vec2(size.width / 2.0f / zoom, size.height / 2.0f / zoom);
  return true;
}

void MenuItemSkill::sendToBattle(const BattleLogic* logic, const std::vector<uint8_t>& request) {
  BattleScene* scene = sceneOf(logic);
  // Without a battle scene or link the request is dropped silently, and the caller is not told.
  if (scene != nullptr && scene->getBattleNetwork() != nullptr) {
    scene->getBattleNetwork()->sendToBattleServer(request.data(), request.size());
  }
}
