// The battle scene's touches on the map, the selection they make and the
// camera jumps: a tap selects a unit or gives the selected units an order, a
// drag pans (the map view itself does that), two fingers frame a selection.
#include <algorithm>
#include <cmath>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSetting.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/MapBuildingPlan.h"
#include "battle/scene/BattleScreens.h"
#include "battle/scene/UnitLayer.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Harvester.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/GeometryUtils.h"
#include "foundation/MergeSort.h"
#include "foundation/TimeUtils.h"

namespace {

// Units smaller than this on screen are touched in a box this wide and high.
constexpr float kSmallestTouchBox = 100.0f;
// The part of the screen a shown building is kept in: this far from the left
// and bottom edges, and the window less these widths and heights.
constexpr float kFreeAreaLeft = 150.0f;
constexpr float kFreeAreaBottom = 200.0f;
// The left margin is part of this loss, so 450 less 150 leaves 300 free on the right: in a window
// 1280 wide the area runs from 150 to 980.
constexpr float kFreeAreaWidthLoss = 450.0f;
constexpr float kFreeAreaHeightLoss = 150.0f;
// A building's box grows this much upward for its health bar and name.
constexpr float kBuildingBoxHeadroom = 100.0f;

engine::Vec2 centreOf(const engine::Rect& rect) {
  return {rect.origin.x + rect.size.width / 2.0f, rect.origin.y + rect.size.height / 2.0f};
}

// getUnitForTouch relies on the parent test, since it converts the unit's box through the parent
// without checking again. Units of other classes are ignored, so a tap on them counts for whatever
// else lies there.
bool isTouchable(const Unit* unit) {
  const int32_t unitClass = unit->getUnitClass();
  return unit->getHp() > 0 && unit->getParent() != nullptr && unit->isVisible() &&
         (unitClass == kUnitClassSoldier || unitClass == kUnitClassBuilding || unitClass == kUnitClassMineral);
}

// A harvester that constructs a building is not framed into a selection.
bool isBusyHarvester(Unit* unit) {
  if (unit->getType() != unittype::kHarvester) return false;
  const LogicHarvester* harvester = unit->asHarvester();
  return harvester != nullptr && harvester->getBuildingMaking() != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The four handlers

bool BattleScene::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  // A touch refused here is not added to touches_.
  if (battleUI_ == nullptr || !isVisible() || ownPlayer_ == nullptr) return false;
  // The list holds references in order of arrival. Entries 0 and 1 span the frame, so a third
  // finger does not change its corners.
  touches_.emplace_back(touch);
  if (touches_.size() == 1) {
    battleUI_->hideUnitSelectBox();
    return true;
  }
  // From here on no finger of this gesture can count as a tap; the flag falls only when the last
  // one has gone.
  gesture_ = true;
  // The frame hangs from where the first finger was at its last event.
  battleUI_->showUnitSelectBox(touches_[0]->getPreviousLocation(), touches_[1]->getLocation());
  // The old selection goes as soon as the second finger lands. The call after it, without commit,
  // only previews the frame through the health bars.
  BattleUnitManager::instance(true)->unSelectAllUnits();
  getSelectUnitByTouchs(touches_[0].get(), touches_[1].get(), false);
  return true;
}

void BattleScene::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (ownPlayer_ == nullptr || battleUI_ == nullptr) return;
  if (touches_.size() == 1) {
    // The distance is taken from the start of the touch and the flag stays set, so a finger that
    // wanders off and comes back is still a drag.
    if (squaredDistance(touch->getLocation(), touch->getStartLocation()) > kTapSlopSquared) gesture_ = true;
  } else if (touches_.size() >= 2) {
    battleUI_->showUnitSelectBox(touches_[0]->getPreviousLocation(), touches_[1]->getLocation());
    getSelectUnitByTouchs(touches_[0].get(), touches_[1].get(), false);
  }
}

// A cancelled touch neither commits the frame nor taps; a selection cleared when the frame opened
// stays cleared. The gesture flag survives while another finger is down.
void BattleScene::onTouchCancelled(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  removeTouch(touch);
  if (touches_.size() < 2 && battleUI_ != nullptr) battleUI_->hideUnitSelectBox();
  if (touches_.empty()) gesture_ = false;
}

void BattleScene::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (ownPlayer_ == nullptr || battleUI_ == nullptr) return;
  // This has to run before removeTouch, because the frame needs both fingers still in the list.
  if (touches_.size() >= 2) {
    // Lifting one of two fingers commits the frame.
    BattleUnitManager::instance(true)->unSelectAllUnits();
    getSelectUnitByTouchs(touches_[0].get(), touches_[1].get(), true);
  }
  removeTouch(touch);
  if (touches_.size() < 2) battleUI_->hideUnitSelectBox();
  // With two fingers, the first lift commits the frame and returns here with one touch left; the
  // second empties the list, clears the flag and returns as well, so no tap follows.
  if (gesture_) {
    // A drag or a frame: no tap, also for the finger that is lifted last.
    if (touches_.empty()) gesture_ = false;
    return;
  }
  tapAt(touch);
}

void BattleScene::removeTouch(const engine::Touch* touch) {
  // Touches are matched by identity, and one that is not held leaves the list as it is. Erasing
  // keeps the order, so the next finger moves up to entry 0.
  const auto found = std::find_if(touches_.begin(), touches_.end(),
                                  [touch](const engine::RefPtr<engine::Touch>& held) { return held.get() == touch; });
  if (found != touches_.end()) touches_.erase(found);
}

// ---------------------------------------------------------------------------
// A tap

void BattleScene::tapAt(const engine::Touch* touch) {
  // A tap is used once, by the first taker in this order: radar, missile, rally point, orders to
  // the selected units, and last the selection itself. Changing the order changes what a tap means
  // while a mode is on.
  if (battleLogic_ == nullptr || mapView_ == nullptr) return;
  const engine::Vec2 point = screenToMap(touch->getLocation());
  const engine::Vec2 tile = battleLogic_->getMapManager().pointToTile(point);

  if (battleUI_->isRadarOn()) {
    // The mode is switched off with the tap, so each radar scan has to be armed again.
    battleUI_->setRadarOn(false);
    sendRadar(tile);
    return;
  }
  LogicUnit* missileBuilding = battleUI_->getMissileBuilding();
  LogicMissileCenter* missileCentre = missileBuilding != nullptr ? missileBuilding->asMissileCenter() : nullptr;
  // All three conditions are needed: a missile centre in the UI, its charge complete and the mode
  // on. Otherwise the tap goes on to the steps below and the missile mode is left as it is.
  if (missileCentre != nullptr && missileCentre->getChargeCountdown() <= 0 && battleUI_->isMissileOn()) {
    // The building in the UI only opens this branch; toMissileOperating looks for a charged centre
    // itself, so another own centre may be the one that fires. The mode ends even if nothing was
    // sent.
    toMissileOperating(tile);
    battleUI_->setMissileOn(false);
    return;
  }
  Unit* tapped = getUnitForTouch(touch);
  if (battleUI_->isRallyChecked()) {
    sendRallyPoints(tile, tapped);
    battleUI_->cancelRallyChecked();
    return;
  }
  // Once an order has gone out the selection stays as it is, so the same units can be ordered
  // again.
  if (tapOrders(tapped, point)) return;
  tapSelection(tapped);
}

// Sorts the own selected units into attack, pick-up, boarding and move lists
// and sends them; false when every list stayed empty.
bool BattleScene::tapOrders(Unit* tapped, const engine::Vec2& point) {
  std::vector<Unit*> attack;
  std::vector<Unit*> pickUp;
  std::vector<Unit*> boarding;
  std::vector<Unit*> move;
  const bool loadOn = battleUI_->isLoadOn();
  for (Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    // tapSelection can select units of other players too; they take no orders.
    if (unit->getPlayer() != ownPlayer_) continue;
    // Without a tapped unit all of this is skipped, and each own selected unit that can move joins
    // the move list.
    if (tapped != nullptr) {
      bool canAttack = false;
      if (unit->getType() == unittype::kHarvester) {
        const auto* harvester = dynamic_cast<const Harvester*>(unit);
        // A harvester has its own target test in place of the general one; if the cast fails it
        // cannot attack.
        canAttack = unit->canAttack() && harvester != nullptr && harvester->canAttackForHarvester(tapped, true);
      } else {
        // The first call asks whether the unit can attack at all, the second whether it can attack
        // this target.
        canAttack = unit->canAttack() && unit->canAttack(tapped);
      }
      if (loadOn) {
        Soldier* soldier = unit->asSoldier();
        Soldier* tappedSoldier = tapped->asSoldier();
        // The carrier is the object canLoad is called on. Here the selected plane is the carrier
        // and the tapped soldier the cargo; the next test swaps the roles.
        const bool planeFacingSoldier = unit->getType() == unittype::kTransportPlane &&
                                        tapped->getUnitClass() == kUnitClassSoldier && soldier != nullptr &&
                                        soldier->canLoad(tappedSoldier);
        const bool soldierFacingPlane = unit->getUnitClass() == kUnitClassSoldier &&
                                        tapped->getType() == unittype::kTransportPlane && tappedSoldier != nullptr &&
                                        tappedSoldier->canLoad(soldier);
        // Attack wins over loading, here and in the next case. The unit lands in exactly one list
        // and skips the move test below.
        if (planeFacingSoldier) {
          (canAttack ? attack : pickUp).push_back(unit);
          continue;
        }
        if (soldierFacingPlane) {
          (canAttack ? attack : boarding).push_back(unit);
          continue;
        }
      }
      if (canAttack) {
        attack.push_back(unit);
        continue;
      }
      // Tapping an own unit that cannot be attacked is no move order. If all selected units end
      // here, the lists stay empty and the tap selects the tapped unit instead. A foreign unit
      // that cannot be attacked still draws a move to the tapped point.
      if (tapped->getPlayer() == ownPlayer_) continue;
    }
    if (unit->canMove()) move.push_back(unit);
  }
  if (attack.empty() && pickUp.empty() && boarding.empty() && move.empty()) return false;

  battleUI_->closeCardPanels();
  sendAttackOperating(attack, tapped);
  // Unlike the attack and pick-up calls, this one needs its guard: an empty list would still set
  // the tap time and replace the waiting move.
  if (!move.empty()) sendMoveTapped(move, point);
  if (!boarding.empty() && tapped != nullptr) {
    std::vector<int32_t> ids;
    ids.reserve(boarding.size());
    for (const Unit* soldier : boarding) ids.push_back(soldier->getUnitId());
    // The tapped plane is the carrier and all boarding soldiers travel in one request; sendPickUp
    // covers the reverse case, choosing one plane for the tapped soldier.
    sendRequest(battleorders::encodeLoad(tapped->getUnitId(), ids));
  }
  sendPickUp(pickUp, tapped);
  return true;
}

// A move by tap: a second tap within 250 ms sends at once, a single one waits
// 250 ms for it. The attack-move switch picks the kind.
void BattleScene::sendMoveTapped(const std::vector<Unit*>& units, const engine::Vec2& point) {
  const bool attackMoveSwitch = BattleSetting::instance(true)->getSwitch(3);
  const int64_t now = TimeUtils::millsecond();
  // The time is measured from the previous move tap, whatever units or point that one had.
  const bool doubleTap = now - lastMoveTapMs_ < kDoubleTapMs;
  lastMoveTapMs_ = now;
  // Done before either branch, since the new units and point must be stored after the reset, not
  // before it.
  resetMoveWithAttackData();
  if (doubleTap) {
    // A double tap gives the opposite kind: with the switch on, a single tap is an attack move and
    // a double tap a plain move; with it off, the other way round.
    sendMoveRequest(units, point, true, !attackMoveSwitch);
    return;
  }
  pendingUnits_ = units;
  // A unit could be destroyed during the wait, so the list holds a reference to each until the
  // move is sent or dropped.
  for (Unit* unit : pendingUnits_) unit->retain();
  pendingPoint_ = point;
  pendingAttackMove_ = attackMoveSwitch;
  engine::Action* wait = engine::Sequence::create({engine::DelayTime::create(kPendingTapSeconds),
                                                   engine::CallFunc::create([this] {
                                                     // Copied: the send may not outlive the list it walks.
                                                     const std::vector<Unit*> kept = pendingUnits_;
                                                     // The copy takes references of its own, because the
                                                     // reset below may give up those of the pending list
                                                     // while the units are still in use here.
                                                     for (Unit* unit : kept) unit->retain();
                                                     sendMoveRequest(kept, pendingPoint_, true, pendingAttackMove_);
                                                     resetMoveWithAttackData();
                                                     for (Unit* unit : kept) unit->release();
                                                   })});
  wait->setTag(kPendingTapActionTag);
  runAction(wait);
}

void BattleScene::tapSelection(Unit* tapped) {
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  // A tap on empty ground with no order to give clears the selection and closes the panels. The
  // remembered unit goes too, so the next tap on it starts afresh as a single one.
  if (tapped == nullptr) {
    forgetLastTappedUnit();
    manager->unSelectAllUnits();
    battleUI_->closeBuildingPanel();
    battleUI_->closeCardPanels();
    return;
  }
  const int64_t now = TimeUtils::millsecond();
  // Comparing pointers is enough because lastTappedUnit_ is retained: its address cannot pass to a
  // new unit while it is remembered.
  if (now - lastUnitTapMs_ < kDoubleTapMs && tapped->getPlayer() == ownPlayer_ && tapped == lastTappedUnit_) {
    // A double tap selects the own units of its type on screen.
    std::vector<Unit*> sameType;
    manager->getRectTeamByType(getCurScreenRect(), tapped->getType(), sameType);
    manager->setSelectUnits(sameType, true);
    // The stored time is not renewed, so with taps at 0, 100 and 200 ms the second and the third
    // both count as double, measured from the first.
    return;
  }
  manager->setSelectUnit(tapped);
  // Retained before the old one is released: when both are the same unit, releasing first could
  // drop its last reference.
  tapped->retain();
  forgetLastTappedUnit();
  lastTappedUnit_ = tapped;
  lastUnitTapMs_ = now;
  // The camera follows the tap outside the novice mode, and unitAdaptScrollView itself ignores
  // anything but buildings.
  if (!BattleGuides::get().getIsNoviceSpecial()) unitAdaptScrollView(tapped->getBoundingBox(), tapped->getUnitClass());
}

void BattleScene::forgetLastTappedUnit() {
  // Safe to call with nothing remembered; clearing the pointer after the release prevents a second
  // release of the same reference.
  if (lastTappedUnit_ == nullptr) return;
  lastTappedUnit_->release();
  lastTappedUnit_ = nullptr;
}

// ---------------------------------------------------------------------------
// Picking and framing

Unit* BattleScene::getUnitForTouch(const engine::Touch* touch) const {
  if (battleLogic_ == nullptr || touch == nullptr) return nullptr;
  const engine::Vec2 location = touch->getLocation();
  Unit* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (LogicUnit* listed : battleLogic_->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || !isTouchable(unit)) continue;
    const engine::Rect box = unit->getBoundingBox();
    const engine::Node* parent = unit->getParent();
    // Both corners are converted rather than one corner and the size, so the scale of the parent
    // reaches the width and height as well.
    const engine::Vec2 low = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 high = parent->convertToWorldSpace(
        engine::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
    engine::Rect world(low.x, low.y, high.x - low.x, high.y - low.y);
    // The box grows equally to both sides and keeps its centre: one 40 wide at x 300 becomes 100
    // wide at 270, still centred on 320. Height is treated the same way.
    if (world.size.width < kSmallestTouchBox) {
      world.origin.x -= (kSmallestTouchBox - world.size.width) / 2.0f;
      world.size.width = kSmallestTouchBox;
    }
    if (world.size.height < kSmallestTouchBox) {
      world.origin.y -= (kSmallestTouchBox - world.size.height) / 2.0f;
      world.size.height = kSmallestTouchBox;
    }
    if (!world.containsPoint(location)) continue;
    const float distance = squaredDistance(location, centreOf(world));
    // Widened boxes can overlap, so the nearest centre decides and equals go to the earlier unit
    // in the list. The null test admits the first hit, as the distance starts at 0.
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// With commit false this only shows or hides health bars as a preview; with commit true the framed
// units also become the selection.
void BattleScene::getSelectUnitByTouchs(const engine::Touch* first, const engine::Touch* second, bool commit) {
  if (battleLogic_ == nullptr || unitLayer_ == nullptr || first == nullptr || second == nullptr) return;
  const engine::Vec2 a = unitLayer_->convertToNodeSpace(first->getLocation());
  const engine::Vec2 b = unitLayer_->convertToNodeSpace(second->getLocation());
  // The fingers may lie in any arrangement, so the frame is built from the smaller and larger
  // coordinates.
  const float minX = std::min(a.x, b.x);
  const float minY = std::min(a.y, b.y);
  const float maxX = std::max(a.x, b.x);
  const float maxY = std::max(a.y, b.y);
  std::vector<Unit*> framed;
  for (LogicUnit* listed : battleLogic_->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    // Units of other players are left alone, and their health bars do not change.
    if (unit == nullptr || unit->getPlayer() != ownPlayer_) continue;
    const engine::Rect box = unit->getBoundingBox();
    const engine::Vec2 centre = centreOf(box);
    const float halfWidth = box.size.width / 2.0f;
    const float halfHeight = box.size.height / 2.0f;
    // Widening the frame by half the unit's size lets a touching box count. For a frame from 100
    // to 200 and a unit 40 wide centred on 85, the limit is 80, so it is inside: its box reaches
    // 105.
    const bool inside = unit->getUnitClass() == kUnitClassSoldier && unit->canOperating() &&
                        centre.x >= minX - halfWidth && centre.x <= maxX + halfWidth &&
                        centre.y >= minY - halfHeight && centre.y <= maxY + halfHeight && !isBusyHarvester(unit);
    if (inside) {
      unit->showHP();
      if (commit) framed.push_back(unit);
    } else {
      unit->hideHP(false);
    }
  }
  // A frame that caught nothing commits an empty list.
  if (commit) BattleUnitManager::instance(true)->setSelectUnits(framed, true);
}

engine::Vec2 BattleScene::screenToMap(const engine::Vec2& screenPoint) const {
  if (mapView_ == nullptr) return screenPoint;
  // The container is the node that scrolls and zooms, so the conversion takes both out;
  // mapToScreen is the inverse.
  return mapView_->getContainer()->convertToNodeSpace(screenPoint);
}

engine::Vec2 BattleScene::mapToScreen(const engine::Vec2& mapPoint) const {
  if (mapView_ == nullptr) return mapPoint;
  return mapView_->getContainer()->convertToWorldSpace(mapPoint);
}

bool BattleScene::isInFog(const engine::Vec2& tile) const {
  // Nothing is hidden while the battle shows no fog layer.
  if (fogLayer_ == nullptr || ownPlayer_ == nullptr) return false;
  // The casts cut off the fraction, so a position of 12.7 is looked up as tile 12.
  return fogLayer_->isFogTile(ownPlayer_->getPlayerId(), static_cast<int>(tile.x), static_cast<int>(tile.y));
}

void BattleScene::openOrCloseBuildingPlan(int32_t unitType) {
  if (buildingPlan_ == nullptr) return;
  // Type 0 stands for no building and closes the plan.
  if (unitType == 0) {
    buildingPlan_->hide();
    return;
  }
  // The type shown already: the second press (or the end of a drag) builds.
  if (unitType == buildingPlan_->getUnitType()) {
    buildingPlan_->checkBuild();
    return;
  }
  // The plan is located only after it has accepted the type; a refused type hides it, so no
  // earlier building stays on show.
  if (!buildingPlan_->initBuilding(unitType)) {
    buildingPlan_->hide();
    return;
  }
  buildingPlan_->locate();
}

void BattleScene::dragBuildingPlan(const engine::Touch* touch) {
  if (buildingPlan_ != nullptr) buildingPlan_->onTouchDrag(touch);
}

// ---------------------------------------------------------------------------
// Camera

void BattleScene::locationHome() {
  if (mapView_ == nullptr || ownPlayer_ == nullptr || battleLogic_ == nullptr) return;
  // The list is gathered anew on each press, so a refinery lost since the last press is no longer
  // visited.
  std::vector<const Unit*> refineries;
  for (const LogicUnit* listed : battleLogic_->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit != nullptr && unit->getPlayer() == ownPlayer_ && unit->getType() == unittype::kMineralFactory &&
        unit->getHp() > 0) {
      refineries.push_back(unit);
    }
  }
  const Unit* home = nullptr;
  if (!refineries.empty()) {
    // Presses within 5 s of each other go on to the next refinery.
    stopActionByTag(kHomeResetActionTag);
    engine::Action* reset = engine::Sequence::create(
        {engine::DelayTime::create(kHomeCycleSeconds), engine::CallFunc::create([this] { homeIndex_ = 0; })});
    reset->setTag(kHomeResetActionTag);
    runAction(reset);
    // The index keeps growing until the timer resets it, and the remainder brings it into range:
    // three refineries give 0, 1, 2, 0. It also stays valid when the list has shrunk between
    // presses.
    home = refineries[static_cast<size_t>(homeIndex_) % refineries.size()];
    ++homeIndex_;
  } else {
    // Without a living refinery the manager's preferred building is used; if there is none, the
    // camera stays where it is.
    home = BattleUnitManager::instance(true)->getBuildingPreference(ownPlayer_->getPlayerId());
  }
  if (home != nullptr) centreOn(home->getPosition());
}

void BattleScene::gotoUnitSelected() {
  if (mapView_ == nullptr) return;
  BattleUnitManager* manager = BattleUnitManager::instance(true);
  std::vector<Unit*> selected = manager->getSelSoldier();
  // The camera moves only when none of the selected soldiers is on screen.
  if (selected.empty() || !manager->getRectTeam(getCurScreenRect(), selected).empty()) return;
  const Unit* building =
      ownPlayer_ != nullptr ? manager->getBuildingPreference(ownPlayer_->getPlayerId()) : nullptr;
  // Without a home building to measure from, the first selected soldier is shown.
  const Unit* shown = selected.front();
  if (building != nullptr) {
    // The farthest selected soldier from home.
    const engine::Vec2 home = building->getTile();
    std::vector<Unit*> scratch;
    // The order is ascending, so the farthest is at the back, and among equals the last in
    // selection order. The sort works on a local copy and leaves the manager's selection in its
    // order.
    stableMergeSort(
        selected,
        [&home](const Unit* a, const Unit* b) {
          return squaredDistance(a->getTile(), home) < squaredDistance(b->getTile(), home);
        },
        scratch);
    shown = selected.back();
  }
  const float zoom = mapView_->getZoomScale();
  const engine::Size view = mapView_->getViewSize();
  const engine::Vec2 at = shown->getPosition();
  const float x = -static_cast<float>(static_cast<int>((at.x - view.width / 2.0f) * zoom));
  const float y = -static_cast<float>(static_cast<int>((at.y - view.height / 2.0f) * zoom));
  mapView_->setContentOffset(engine::Vec2(x, y), false);
}

void BattleScene::unitAdaptScrollView(const engine::Rect& box, int32_t unitClass) {
  if (mapView_ == nullptr || unitClass != kUnitClassBuilding) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 offset = mapView_->getContentOffset();
  const float zoom = mapView_->getZoomScale();
  // From here on the coordinates are those of the zoomed map. The content offset is the negative
  // scroll, so it is subtracted: with an offset of -300 and a window 800 wide, the centre is at
  // 700.
  const engine::Vec2 screenCentre(window.width / 2.0f - offset.x, window.height / 2.0f - offset.y);

  // The headroom is added before the zoom and shrinks with it: 100 becomes 50 at zoom 0.5.
  const engine::Rect grown(box.origin.x * zoom, box.origin.y * zoom, box.size.width * zoom,
                           (box.size.height + kBuildingBoxHeadroom) * zoom);
  const engine::Vec2 corners[4] = {{grown.getMinX(), grown.getMinY()},
                                   {grown.getMinX(), grown.getMaxY()},
                                   {grown.getMaxX(), grown.getMaxY()},
                                   {grown.getMaxX(), grown.getMinY()}};
  // Only the corner farthest from the screen centre is brought into the free area; equal distances
  // keep the earlier corner.
  engine::Vec2 corner = corners[0];
  float farthest = squaredDistance(corner, screenCentre);
  for (const engine::Vec2& candidate : corners) {
    const float distance = squaredDistance(candidate, screenCentre);
    if (distance > farthest) {
      corner = candidate;
      farthest = distance;
    }
  }

  const engine::Rect area(kFreeAreaLeft - offset.x, kFreeAreaBottom - offset.y, window.width - kFreeAreaWidthLoss,
                          window.height - kFreeAreaHeightLoss);
  engine::Vec2 shift;
  // An axis on which the corner already lies inside gets no shift. With an offset of -300 the area
  // starts at 450, so a corner at 400 gives a shift of 50.
  if (corner.x < area.getMinX()) {
    shift.x = area.getMinX() - corner.x;
  } else if (corner.x > area.getMaxX()) {
    shift.x = area.getMaxX() - corner.x;
  }
  if (corner.y < area.getMinY()) {
    shift.y = area.getMinY() - corner.y;
  } else if (corner.y > area.getMaxY()) {
    shift.y = area.getMaxY() - corner.y;
  }

  // The new scroll position stays between 0 and the far edge, also on a map
  // narrower than the view (then 0).
  const engine::Size content = mapView_->getContainer()->getContentSize();
  const engine::Size view = mapView_->getViewSize();
  const float farX = content.width * zoom - view.width;
  const float farY = content.height * zoom - view.height;
  // The shift moves the content, so it lowers the scroll: 300 less 50 gives 250. The lower bound
  // must be applied last: content of 1200 at zoom 0.5 in a view of 800 makes farX -200, which the
  // outer max turns into 0.
  const float scrollX = std::max(0.0f, std::min(static_cast<float>(static_cast<int>(-offset.x - shift.x)), farX));
  const float scrollY = std::max(0.0f, std::min(static_cast<float>(static_cast<int>(-offset.y - shift.y)), farY));
  // The scroll is negated again, since the view expects an offset.
  mapView_->setContentOffsetInDuration(engine::Vec2(-scrollX, -scrollY), kAdaptScrollSeconds);
}
