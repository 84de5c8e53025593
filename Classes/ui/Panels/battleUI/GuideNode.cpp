/*
 * Runs step-by-step hints in battle by placing an animated pointer over a HUD control, a card or a
 * unit. Starting a hint puts the node into the running scene, stores the list index and a
 * parameter block, and schedules the update. Each update takes the first step whose conditions
 * hold, creates its pointer when the step changes and moves it to the rectangle the step reports.
 * A rectangle of all zeros, an unknown list or a touch on the target of the last step ends the
 * hint.
 */
#include "ui/Panels/battleUI/GuideNode.h"

#include <algorithm>
#include <cstring>

#include "Common/component/MenuItemCheckBox.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/Unit.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "ui/Panels/battleUI/BattleUI.h"
#include "ui/Panels/battleUI/CreateNode.h"
#include "ui/Panels/battleUI/MenuItemBattleCard.h"

namespace {

// Null whenever the running scene is not a battle; conditions then fail and rectangles come back
// empty.
BattleScene* runningBattle() {
  return dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
}

BattleUI* runningHud() {
  BattleScene* scene = runningBattle();
  return scene != nullptr ? dynamic_cast<BattleUI*>(scene->getBattleUI()) : nullptr;
}

// A node's bounding box with both corners taken into world space through its parent.
engine::Rect worldBox(const engine::Node* node) {
  // The empty rectangle stands for "no target", which makes update end the hint.
  if (node == nullptr || node->getParent() == nullptr) return engine::Rect();
  const engine::Rect box = node->getBoundingBox();
  const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
  const engine::Vec2 high =
      node->getParent()->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
  return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool isZero(const engine::Rect& rect) {
  return rect.origin.x == 0.0f && rect.origin.y == 0.0f && rect.size.width == 0.0f && rect.size.height == 0.0f;
}

}  // namespace

GuideNode::GuideNode() {
  Node::init();
  // The scene that adopts the hint keeps it alive.
  autorelease();
  reset();
  buildLists();
  engine::TouchListener* listener = engine::TouchListener::create();
  // Swallowing takes effect only for touches where onTouchBegan returns true, so all others still
  // reach the controls below.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) { return onTouchBegan(touch, event); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(listener, this);
}

// The rectangles given here are placeholders that the getter replaces before the pointer is
// placed. The two steps of the first list exclude each other by their conditions, so the hint goes
// back to the tab if the panel closes. currentStep_ points into these lists, so they must not be
// rebuilt while a hint runs.
void GuideNode::buildLists() {
  const auto step = [](float x, std::function<engine::Rect()> getter, std::function<void()> enter,
                       std::vector<std::function<bool()>> conditions) {
    StepData data;
    data.rect = engine::Rect(x, 300.0f, 100.0f, 100.0f);
    data.rectGetter = std::move(getter);
    data.enterAction = std::move(enter);
    data.conditions = std::move(conditions);
    return data;
  };
  hintLists_.clear();
  hintLists_.push_back({step(800.0f, [this] { return rectTabBuilding(); }, [this] { tipNodeBuildListEffect(); },
                             {[this] { return conditionBuildingListNodeClose(); }}),
                        step(900.0f, [this] { return rectItemCard(); }, [this] { tipNodeCardItemEffect(); },
                             {[this] { return conditionBuildingListNodeOpen(); }})});
  hintLists_.push_back({step(800.0f, [this] { return rectBattleUnit(); }, [this] { tipNodeBuildEffect(); },
                             {[] { return true; }})});
}

// Only forgets the pointer node without removing it, so stop has to take it out of the tree first.
void GuideNode::reset() {
  listIndex_ = 0;
  pointerNode_ = nullptr;
  std::memset(params_, 0, sizeof params_);
  paramsLength_ = 0;
  currentStep_ = nullptr;
  started_ = false;
}

void GuideNode::adoptBy(engine::Node* scene) {
  engine::Node* current = scene->getChildByTag(kSceneTag);
  if (current == this) return;
  // The tag allows one hint per scene: another node holding it is removed with cleanup before this
  // one moves in.
  if (current != nullptr) current->removeFromParentAndCleanup(true);
  retain();  // leaving an earlier parent must not end the hint
  // No cleanup here, so the scheduled update survives the move; start would not schedule it again
  // while started_ is set.
  if (getParent() != nullptr) removeFromParentAndCleanup(false);
  setTag(kSceneTag);
  scene->addChild(this, kSceneZOrder);
  release();
}

void GuideNode::start(unsigned index, const void* data, unsigned length) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  adoptBy(scene);
  listIndex_ = index;
  // Zeroed first, so a start without data leaves an id of 0, for which the card and unit getters
  // return the empty rectangle.
  std::memset(params_, 0, sizeof params_);
  paramsLength_ = 0;
  if (data != nullptr && length > 0) {
    // Longer parameters are cut to the block.
    paramsLength_ = std::min<unsigned>(length, kParamsSize);
    std::memcpy(params_, data, paramsLength_);
  }
  // A start during a running hint only swaps the list and parameters; the next update picks the
  // step and replaces the pointer if the step differs.
  if (!started_) {
    started_ = true;
    scheduleUpdate();
  }
}

// The node stays a child of the scene. Since reset clears started_, a later start schedules the
// update again.
void GuideNode::stop() {
  unscheduleUpdate();
  if (pointerNode_ != nullptr) pointerNode_->removeFromParent();
  reset();
}

int32_t GuideNode::paramId() const {
  int32_t id = 0;
  // Copying the bytes avoids reading the raw block through a pointer of another type.
  std::memcpy(&id, params_, sizeof id);
  return id;
}

void GuideNode::update(float /*dt*/) {
  if (listIndex_ >= hintLists_.size()) {
    stop();
    return;
  }
  StepData* previous = currentStep_;
  currentStep_ = nullptr;
  for (StepData& step : hintLists_[listIndex_]) {
    bool eligible = true;
    // Every condition is asked, none skipped.
    for (const std::function<bool()>& condition : step.conditions) eligible = condition() && eligible;
    if (eligible) {
      currentStep_ = &step;
      break;
    }
  }
  // No eligible step only takes the pointer away; the update keeps running and the hint returns
  // once a condition holds again.
  if (currentStep_ == previous) {
    if (currentStep_ == nullptr) {
      if (pointerNode_ != nullptr) pointerNode_->removeFromParent();
      pointerNode_ = nullptr;
      return;
    }
  } else {
    if (pointerNode_ != nullptr) pointerNode_->removeFromParent();
    pointerNode_ = nullptr;
    if (currentStep_ == nullptr) return;
  }
  // The node must exist before the enter action runs, because addPointer does nothing without it.
  if (pointerNode_ == nullptr) {
    pointerNode_ = engine::Node::create();
    addChild(pointerNode_);
    if (currentStep_->enterAction) currentStep_->enterAction();
  }
  if (currentStep_->rectGetter) {
    // Asked on every update, so the pointer follows a target that moves, such as a unit on a
    // scrolled map.
    const engine::Rect rect = currentStep_->rectGetter();
    if (isZero(rect)) {
      // stop clears currentStep_, so nothing below may run after it.
      stop();
      return;
    }
    currentStep_->rect = rect;
  }
  const engine::Rect& rect = currentStep_->rect;
  // A rectangle at 800, 300 of 100 by 100 puts the pointer at 850, 350.
  pointerNode_->setPosition(rect.origin.x + rect.size.width / 2.0f, rect.origin.y + rect.size.height / 2.0f);
}

bool GuideNode::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!isVisible() || currentStep_ == nullptr || touch == nullptr) return false;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  if (currentStep_->rect.containsPoint(point)) {
    // Pressing the tab in the first list does not end the hint, since the card step is still to
    // come; pressing the card does. The touch is passed on either way, so the target still reacts.
    if (listIndex_ < hintLists_.size() && currentStep_ == &hintLists_[listIndex_].back()) stop();
    return false;
  }
  // Swallowing is checked first, so a step with both flags set blocks outside touches and keeps
  // running.
  if (currentStep_->swallowOutside) return true;
  if (currentStep_->stopOnOutside) stop();
  return false;
}

bool GuideNode::conditionBuildingListNodeOpen() const {
  BattleUI* hud = runningHud();
  return hud != nullptr && hud->getBuildingCardPanel() != nullptr && hud->getBuildingCardPanel()->isOpened();
}

// A hidden panel counts as closed here, because isOpened is true only for the open state. Without
// a HUD both conditions are false, so the hint waits instead of ending.
bool GuideNode::conditionBuildingListNodeClose() const {
  BattleUI* hud = runningHud();
  return hud != nullptr && (hud->getBuildingCardPanel() == nullptr || !hud->getBuildingCardPanel()->isOpened());
}

engine::Rect GuideNode::rectTabBuilding() const {
  BattleUI* hud = runningHud();
  return hud != nullptr ? worldBox(hud->getBuildingTab()) : engine::Rect();
}

engine::Rect GuideNode::rectItemCard() const {
  BattleUI* hud = runningHud();
  const int32_t id = paramId();
  CreateNode* panel = hud != nullptr ? hud->getBuildingCardPanel() : nullptr;
  if (id <= 0 || panel == nullptr || !panel->isOpened() || panel->getMenu() == nullptr) return engine::Rect();
  for (engine::Node* child : panel->getMenu()->getChildren()) {
    auto* card = dynamic_cast<MenuItemBattleCard*>(child);
    // The parameter is a card id here; if the open panel has no such card, the hint ends.
    if (card != nullptr && card->getCardID() == id) return worldBox(card);
  }
  return engine::Rect();
}

engine::Rect GuideNode::rectBattleUnit() const {
  BattleScene* scene = runningBattle();
  const int32_t id = paramId();
  if (id <= 0 || scene == nullptr || scene->getBattleLogic() == nullptr || scene->getMapView() == nullptr) {
    return engine::Rect();
  }
  for (LogicUnit* listed : scene->getBattleLogic()->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getUnitId() != id) continue;
    const engine::Rect box = unit->getBoundingBox();
    // The unit's box is in the coordinates of the map container, so the middle of its left edge is
    // converted to world space. The 200 by 200 target starts there whatever the size of the unit.
    const engine::Vec2 corner = scene->getMapView()->getContainer()->convertToWorldSpace(
        engine::Vec2(box.origin.x, box.origin.y + box.size.height / 2.0f));
    return engine::Rect(corner.x, corner.y, 200.0f, 200.0f);
  }
  return engine::Rect();
}

void GuideNode::addPointer(const char* frame, const engine::Vec2& position, bool fades) {
  if (pointerNode_ == nullptr) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(BattleUI::kSheet);
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
  picture->setPosition(position);
  picture->setOpacity(255);
  if (fades) {
    picture->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(kFadeSeconds), engine::FadeIn::create(kFadeSeconds)})));
  } else {
    // Down 30 and up 30 add up to zero, so the picture does not drift as the sequence repeats.
    picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kFadeSeconds, engine::Vec2(0.0f, -30.0f)),
         engine::MoveBy::create(kFadeSeconds, engine::Vec2(0.0f, 30.0f))})));
  }
  pointerNode_->addChild(picture);
}

void GuideNode::tipNodeBuildListEffect() { addPointer("battleUI/tips/buildListNode.png", engine::Vec2(-5.0f, -12.0f), true); }

void GuideNode::tipNodeCardItemEffect() { addPointer("battleUI/tips/cardItemNode.png", engine::Vec2(-1.0f, -6.0f), true); }

// The offset counts from the centre of the target: in a 200 by 200 rectangle, 100 + 50 puts the
// picture 150 points right of and above its corner.
void GuideNode::tipNodeBuildEffect() { addPointer("battleUI/tips/buildNode.png", engine::Vec2(50.0f, 50.0f), false); }
