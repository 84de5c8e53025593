// The order feedback of the battle scene: what the map shows of the player's
// orders. A move order flashes where it points and leaves a looping marker
// there for a while; the selected units get guide lines to where they go or
// to what they attack, with markers on the attacked targets, redrawn by the
// scene's step while the unit manager's guide-line timer runs. Presentation
// only: the logic reads nothing of it, and a battle shown by no scene (the
// headless host) has none of it.
//
// Every unit a line follows is held by the line's entry and let go exactly
// once: when the line goes (its unit stopped, died, the timer ran out, the
// selection changed) or when the scene leaves the stage. Move lines are kept
// hidden in the unit layer for the next order, with their arrows; attack
// bands and target markers are made anew each time.
#include <cstdio>
#include <iterator>
#include <string>

#include "Common/component/ActionFactory.h"
#include "battle/scene/AttackNavigationLine.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MoveNavigationLine.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitTypes.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/GeometryUtils.h"

namespace {

constexpr const char* kMoveFlash = "navLine/cursorGreen/%d.png";
constexpr const char* kAttackMoveFlash = "navLine/cursorYellow/%d.png";
constexpr const char* kMoveMarker = "navTarget/targetGreen/%d.png";
constexpr const char* kAttackMoveMarker = "navTarget/targetYellow/%d.png";
constexpr const char* kAttackFlash = "navLine/cursorRed/%d.png";
constexpr const char* kSoldierTargetMarker = "navTarget/targetRed/%d.png";
constexpr float kOrderFlashFrameSeconds = 0.03f;
constexpr float kOrderMarkerFrameSeconds = 0.05f;
constexpr float kAttackFlashFrameSeconds = 0.04f;
constexpr float kTargetMarkerFrameSeconds = 0.08f;
constexpr float kTargetMarkerScale = 0.76f;
constexpr int kAttackFlashZOrder = 10;
constexpr int kTargetMarkerZOrder = -10;
// The flash over an attacked soldier: 5 points left of its foot, 50 points
// above its health bar at 0.85 of its picture's height.
constexpr float kAttackFlashX = -5.0f;
constexpr float kAttackFlashHeightShare = 0.85f;
constexpr float kAttackFlashRaise = 50.0f;
// A unit shares the line of a group's first unit when it stands less than the
// first distance from it and goes to a place less than the second from its place.
constexpr float kSharedLineStart = 600.0f;
constexpr float kSharedLineEnd = 400.0f;
// With this many units or more, only every (count / 10)-th gets an attack band.
constexpr size_t kAttackLinesShare = 10;

// Where a unit goes: the point of its order; (0, 0) when none.
engine::Vec2 destinationOf(const Unit* unit) { return unit->getComeBackPoint(); }

// How far above its foot a soldier shows its body and its health bar.
float displayRaiseOf(const Unit* unit) {
  auto* soldier = dynamic_cast<const Soldier*>(unit);
  const float bar = soldier != nullptr ? static_cast<float>(soldier->getHpBarOffset()) : 0.0f;
  return static_cast<float>(unit->getHeight()) + bar;
}

bool hasLivingTarget(const Unit* unit) {
  const Unit* target = unit->getTarget(0);
  return target != nullptr && target->getHp() > 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The order marker

void BattleScene::moveNavEffect(const engine::Vec2& point, int kind) {
  if (unitLayer_ == nullptr) return;
  const bool move = kind == 0;
  // The flash plays once where the order points, then goes.
  engine::Sprite* flash = engine::Sprite::create();
  flash->setPosition(point);
  addNode(flash, kUnitLayer5);
  flash->runAction(
      ActionFactory::createAnimateWithRemoveSelf(kFeedbackSheet, move ? kMoveFlash : kAttackMoveFlash,
                                                 kOrderFlashFrameSeconds));

  engine::RepeatForever* loop = ActionFactory::createRepeatForever(
      kFeedbackSheet, move ? kMoveMarker : kAttackMoveMarker, kOrderMarkerFrameSeconds, 0.0f);
  if (loop == nullptr) return;
  // One marker at a time: the previous order's goes at once.
  removeMoveTargetMarker();
  engine::Sprite* marker = engine::Sprite::create();
  moveTargetMarker_ = marker;
  marker->setVisible(false);
  marker->setPosition(point);
  addNode(marker, kUnitLayer0);
  marker->runAction(loop);
  marker->runAction(engine::Sequence::create({engine::DelayTime::create(kMarkerDelaySeconds), engine::Show::create(),
                                              engine::DelayTime::create(kMarkerShownSeconds),
                                              engine::CallFunc::create([this, marker] {
                                                if (moveTargetMarker_ == marker) {
                                                  removeMoveTargetMarker();
                                                } else {
                                                  marker->removeFromParent();
                                                }
                                              })}));
}

void BattleScene::removeMoveTargetMarker() {
  if (moveTargetMarker_ == nullptr) return;
  // Removed with its actions, so its own end cannot run later.
  moveTargetMarker_->removeFromParent();
  moveTargetMarker_ = nullptr;
}

// ---------------------------------------------------------------------------
// Guide lines

void BattleScene::showGuideLine() {
  if (unitLayer_ == nullptr) return;
  // The selection holds its units, so the lists may point at them while the
  // old lines let theirs go.
  std::list<Unit*> moving;
  std::list<Unit*> attackMoving;
  std::list<Unit*> attacking;
  for (Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    if (unit->getHp() <= 0 || !unit->canOperating()) continue;
    switch (unit->getFightStatus()) {
      case kFightMoveWithAttack:
        attackMoving.push_back(unit);
        break;
      case kFightAttack:
        // An attack whose target is gone shows where the unit goes instead.
        (hasLivingTarget(unit) ? attacking : moving).push_back(unit);
        break;
      case kFightMove:
        moving.push_back(unit);
        break;
      default:
        break;
    }
  }
  clearNavEndEffList();
  if (!moving.empty()) createMoveNavLine(moving);
  if (!attackMoving.empty()) createAttackMoveNavLine(attackMoving);
  if (!attacking.empty()) createAttackNavLine(attacking);
}

void BattleScene::createMoveNavLine(std::list<Unit*>& units) { addMoveNavLines(units, kMoveArrowFrame); }

void BattleScene::createAttackMoveNavLine(std::list<Unit*>& units) { addMoveNavLines(units, kAttackMoveArrowFrame); }

void BattleScene::addMoveNavLines(std::list<Unit*>& units, const char* arrowFrame) {
  if (units.empty() || unitLayer_ == nullptr) {
    units.clear();
    return;
  }
  // The first group is the one that goes nearest the point of the last move
  // order (the first of equals); the others follow in list order.
  auto next = units.begin();
  float nearest = squaredDistance(destinationOf(*next), lastMoveTarget_);
  for (auto it = std::next(units.begin()); it != units.end(); ++it) {
    const float distance = squaredDistance(destinationOf(*it), lastMoveTarget_);
    if (distance < nearest) {
      nearest = distance;
      next = it;
    }
  }
  int number = 0;
  while (!units.empty()) {
    Unit* representative = *next;
    units.erase(next);
    next = units.begin();
    const engine::Vec2 destination = destinationOf(representative);
    if (destination == engine::Vec2()) continue;
    // Those that stand and go with it share its line.
    const engine::Vec2 from = representative->getPosition();
    for (auto it = units.begin(); it != units.end();) {
      const bool shares = squaredDistance((*it)->getPosition(), from) < kSharedLineStart * kSharedLineStart &&
                          squaredDistance(destinationOf(*it), destination) < kSharedLineEnd * kSharedLineEnd;
      it = shares ? units.erase(it) : std::next(it);
    }
    next = units.begin();

    engine::RefPtr<MoveNavigationLine> line;
    if (!pooledMoveLines_.empty()) {
      line = pooledMoveLines_.front();
      pooledMoveLines_.erase(pooledMoveLines_.begin());
      if (line->getArrowFrameName() != arrowFrame) line->setArrowFrameName(arrowFrame);
      line->setVisible(true);
    } else {
      line = MoveNavigationLine::create(arrowFrame);
      if (line == nullptr) continue;  // no arrow picture: no line
      addNode(line.get(), kUnitLayer5);
    }
    line->updateLine(representative->getBodyCenterPosition(), destination);
    line->setName(std::to_string(++number));
    moveGuideLines_.push_back({line, representative});
  }
}

void BattleScene::createAttackNavLine(std::list<Unit*>& units) {
  if (units.empty() || unitLayer_ == nullptr) {
    units.clear();
    return;
  }
  // A flash over the first unit's target when it is a soldier.
  Unit* firstTarget = units.front()->getTarget(0);
  if (firstTarget != nullptr && firstTarget->getUnitClass() == kUnitClassSoldier) {
    engine::Sprite* flash = engine::Sprite::create();
    flash->setPosition(engine::Vec2(kAttackFlashX, displayRaiseOf(firstTarget) +
                                                       kAttackFlashHeightShare * firstTarget->getBoundingBox().size.height +
                                                       kAttackFlashRaise));
    flash->setScale(2.0f - firstTarget->getScale());
    firstTarget->addChild(flash, kAttackFlashZOrder);
    flash->runAction(ActionFactory::createAnimateWithRemoveSelf(kFeedbackSheet, kAttackFlash, kAttackFlashFrameSeconds));
  }

  // One marker on every target, in the order the units name them.
  std::list<Unit*> unmarked(units);
  while (!unmarked.empty()) {
    Unit* target = unmarked.front()->getTarget(0);
    unmarked.remove_if([target](const Unit* unit) { return unit->getTarget(0) == target; });
    if (target == nullptr) continue;
    if (target->getUnitClass() == kUnitClassSoldier) {
      engine::RepeatForever* loop =
          ActionFactory::createRepeatForever(kFeedbackSheet, kSoldierTargetMarker, kTargetMarkerFrameSeconds, 0.0f);
      if (loop == nullptr) continue;
      engine::Sprite* marker = engine::Sprite::create();
      marker->setPosition(engine::Vec2(0.0f, 5.0f));
      marker->setScale(kTargetMarkerScale);
      target->addChild(marker, kTargetMarkerZOrder);
      marker->runAction(loop);
      targetMarkers_.emplace_back(marker);
    } else if (target->getUnitClass() == kUnitClassBuilding) {
      char frameName[64];
      std::snprintf(frameName, sizeof frameName, kBuildingTargetFrame, target->getUnitType());
      engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
      cache.addSpriteFramesWithFile(kFeedbackSheet);
      // A building type without a marker picture gets its bands all the same.
      if (cache.getSpriteFrameByName(frameName) == nullptr) continue;
      engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(frameName);
      if (marker == nullptr) continue;
      marker->setScale(kTargetMarkerScale);
      marker->setPosition(target->getPosition());
      addNode(marker, kUnitLayer0);
      targetMarkers_.emplace_back(marker);
    }
  }

  // Bands: every unit's below 20 units, about ten in all above.
  const size_t share = units.size() / kAttackLinesShare;
  size_t counter = share;
  for (Unit* unit : units) {
    if (++counter < share) continue;
    counter = 0;
    Unit* target = unit->getTarget(0);
    if (target == nullptr) continue;
    engine::RefPtr<AttackNavigationLine> line = AttackNavigationLine::create();
    if (line == nullptr) break;  // no band picture: no band at all
    line->updateLine(unit->getBodyCenterPosition(), target->getBodyCenterPosition());
    addNode(line.get(), kUnitLayer5);
    attackGuideLines_.push_back({line, unit});
  }
  units.clear();
}

void BattleScene::updateGuideLines(float dt) {
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  if (manager->getGuideLineTime() > 0.0f) {
    manager->setGuideLineTime(manager->getGuideLineTime() - dt);
    for (auto it = moveGuideLines_.begin(); it != moveGuideLines_.end();) {
      const Unit* unit = it->unit.get();
      const int32_t status = unit->getFightStatus();
      if (unit->getHp() > 0 && (status == kFightMove || status == kFightMoveWithAttack || status == kFightAttack)) {
        it->line->updateLine(unit->getBodyCenterPosition(), destinationOf(unit));
        ++it;
      } else {
        it->line->setVisible(false);
        pooledMoveLines_.push_back(it->line);
        it = moveGuideLines_.erase(it);
      }
    }
    bool bandGone = false;
    for (auto it = attackGuideLines_.begin(); it != attackGuideLines_.end();) {
      const Unit* unit = it->unit.get();
      const Unit* target = unit->getTarget(0);
      if (unit->getHp() > 0 && unit->getFightStatus() == kFightAttack && target != nullptr) {
        it->line->updateLine(unit->getBodyCenterPosition(), target->getBodyCenterPosition());
        ++it;
      } else {
        it->line->removeFromParent();
        it = attackGuideLines_.erase(it);
        bandGone = true;
      }
    }
    if (bandGone) clearTargetMarkers();
  }
  if (manager->getGuideLineTime() <= 0.0f) clearNavEndEffList();
}

void BattleScene::clearNavEndEffList() {
  for (MoveGuideLine& entry : moveGuideLines_) {
    entry.line->setVisible(false);
    pooledMoveLines_.push_back(entry.line);
  }
  moveGuideLines_.clear();
  for (AttackGuideLine& entry : attackGuideLines_) entry.line->removeFromParent();
  attackGuideLines_.clear();
  clearTargetMarkers();
}

void BattleScene::clearTargetMarkers() {
  // A marker on a target that has gone has no parent any more.
  for (const engine::RefPtr<engine::Node>& marker : targetMarkers_) {
    if (marker->getParent() != nullptr) marker->removeFromParent();
  }
  targetMarkers_.clear();
}

// ---------------------------------------------------------------------------
// The single tap's waiting move, and leaving

void BattleScene::resetMoveWithAttackData() {
  if (pendingUnits_.empty()) return;
  stopActionByTag(kPendingTapActionTag);
  for (Unit* unit : pendingUnits_) unit->release();
  pendingUnits_.clear();
  pendingPoint_ = engine::Vec2();
}

void BattleScene::dropOrderFeedback() {
  resetMoveWithAttackData();
  clearNavEndEffList();
  removeMoveTargetMarker();
}
