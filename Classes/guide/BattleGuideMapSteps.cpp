// The battle tutorial's steps about the camera, the map and the units. Battle
// state changes here only from `run` and `update`, which the tutorial manager
// calls inside the logic's think tick (or before the start, with dt 0).
#include <cmath>

#include "Common/component/MenuItemBase.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/CampaignBattleLogic.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleMiniMap.h"
#include "battle/scene/BattleOrderRequests.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Engineer.h"
#include "battle/unit/InvincibleUnAniEffect.h"
#include "battle/unit/MineralFactory.h"
#include "battle/unit/Soldier.h"
#include "battle/unit/Unit.h"
#include "battle/unit/UnitEffect.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGGuide.h"
#include "foundation/LanguageManager.h"
#include "foundation/TimeUtils.h"
#include "foundation/UnitTypeIds.h"
#include "guide/BattleGuide.h"
#include "guide/FingerSlideUI.h"
#include "guide/GuideManage.h"
#include "guide/GuideMaskLayer.h"
#include "guide/GuideRoute.h"
#include "guide/GuideTips.h"
#include "guide/TargetBoxUI.h"

using battleguide::UnitFilter;

namespace {

// 3,700,000 ms is 3,700 seconds, a little over an hour.
constexpr int32_t kInvincibleMs = 3700000;
// Slack allowed on each axis by the camera check, and also the radius within which a drag step
// counts as already done when it starts.
constexpr float kCameraReach = 20.0f;
constexpr float kCameraEdge = 5.0f;
// Much wider than kCameraReach: once the player is dragging, coming within 300 of the target is
// enough to finish the step.
constexpr float kDragReach = 300.0f;
constexpr float kPositionWait = 10.0f;
constexpr int32_t kOperableStatusAttack = 3;

// The cast gives null both for a null pointer and for a logic unit that is not a Unit, so callers
// test the result before using it.
Unit* asUnit(LogicUnit* unit) { return dynamic_cast<Unit*>(unit); }
Soldier* asSoldier(LogicUnit* unit) {
  Unit* body = asUnit(unit);
  return body != nullptr ? body->asSoldier() : nullptr;
}

// The height a unit's overlay marks stand on: where its health bar is placed.
float unitHeight(Unit* unit) {
  if (Soldier* soldier = unit->asSoldier()) return static_cast<float>(soldier->getHpBarOffset());
  return unit->getContentSize().height;
}

// On one axis: the view centre is near the target, or the view stands at the
// map's edge on the side where the target lies beyond what the view reaches.
bool axisReached(float centre, float target, float low, float high) {
  // With centre 500, target 100 and low 0, the distance of 400 is far over the reach, but the
  // target lies on the low side and the view already touches that edge, so the axis counts as
  // reached. Without the edge tests a target close to the border could never be met.
  if (std::fabs(centre - target) <= kCameraReach) return true;
  if (target < centre && low <= kCameraEdge) return true;
  if (target > centre && high <= kCameraEdge) return true;
  return false;
}

}  // namespace

// Starts the step whose kind is c(3). The other columns change meaning with the kind, so read
// c(8), c(9) and t(10) afresh in each case. Some kinds call nextStep here and are over at once;
// others only set up state and leave the ending to updateMapStep under the same number. Kinds 9,
// 18, 24 and 31 have no setup and exist only there. RunType_Recover mostly puts the end state in
// place without the animation or the order.
void BattleGuide::runMapStep(RunType type) {
  BattleLogic* battle = logic();
  switch (c(3)) {
    case 1:  // camera
      // target_ stays set because updateCamera compares the view with it on later ticks. c(9) is
      // in milliseconds, so 1500 gives a move of 1.5 seconds, while recovering jumps there in 0.
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      if (type == RunType_Normal) setCameraPos(target_, static_cast<float>(c(9)) * 0.001f);
      if (type == RunType_Recover) setCameraPos(target_, 0.0f);
      break;
    case 2: {  // create units
      // The baseline must be taken before createSoldier. updateMapStep waits until the live count
      // has grown by c(9): with 2 present and c(9) at 3, the step ends at 5.
      count_ = battleguide::countLiveOfType(units(), c(8), c(11), own());
      if (battle == nullptr) break;
      BattlePlayer* player = nullptr;
      std::vector<BattlePlayer*> players;
      // The side is taken from the local player, with own() as the fallback when there is none.
      // c(11) then selects the owner: 1 is the local player, while 2 and 3 take the first entry of
      // one of the two team lists.
      const int32_t team = battle->getSelf() != nullptr ? battle->getSelf()->getTeam() : own().team;
      if (c(11) == 1) player = battle->getSelf();
      if (c(11) == 2) battle->getBattlePlayerList(team, false, players);
      if (c(11) == 3) battle->getBattlePlayerList(team, true, players);
      if (player == nullptr && !players.empty()) player = players.front();
      createSoldier(c(8), engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7))), c(9), player);
      break;
    }
    case 3: {  // move units
      const std::vector<engine::Vec2> areas = battleguide::readPoints(t(10));
      // units_ is filled again below, and updateMapStep judges the step by its first entry, so
      // units left from an earlier step have to go first.
      releaseUnits();
      for (LogicUnit* unit : pick(UnitFilter::SoldierNoHarvester)) {
        Unit* body = asUnit(unit);
        if (body == nullptr) continue;
        // An empty area list means no restriction, so every picked unit joins. Otherwise being
        // within c(9) of any one of the points is enough.
        bool inArea = areas.empty();
        for (const engine::Vec2& area : areas) {
          inArea = inArea || battleguide::within(body->getPosition(), area, static_cast<float>(c(9)));
        }
        if (inArea) units_.emplace_back(body);
      }
      // When recovering, the unit list is still rebuilt, but no order is sent.
      if (type == RunType_Recover || scene_ == nullptr) break;
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      std::vector<Unit*> ordered;
      for (const engine::RefPtr<Unit>& unit : units_) ordered.push_back(unit.get());
      // c(12) chooses the kind of order: 0 is a plain move, anything else a move with attack.
      if (c(12) == 0) {
        scene_->sendMoveOperating(ordered, target_, false);
      } else {
        scene_->sendMoveWithAttackOperating(ordered, target_, true);
      }
      break;
    }
    case 5: {  // count-down
      timer_ = 0.0f;
      trackedUnit_ = nullptr;
      // A non-zero c(8) ties the count-down to the first picked soldier, whose overlay label
      // updateMapStep then keeps up to date. With 0, or with nothing picked, no unit is tracked.
      if (c(8) != 0) {
        const std::vector<LogicUnit*> tracked = pick(UnitFilter::Soldier);
        trackedUnit_ = tracked.empty() ? nullptr : asUnit(tracked.front());
      }
      break;
    }
    case 10:  // drag the map
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      // If the camera already stands at the target there is nothing to drag, so the step ends
      // before the tip is changed or any touch handler is bound.
      if (battleguide::within(getCameraCentre(), target_, kCameraReach)) {
        nextStep();
        break;
      }
      if (triggerTip_) triggerTip_->setTipString(language("GuideTip_5"), true, false);
      if (GuideMaskLayer* mask = GuideManage::instance(true)->getMaskLayer()) {
        // The map view is looked up again on each touch instead of being captured once, so the
        // handlers do nothing when scene_ is null or has no map view. Passing the mask layer's
        // touches on lets the player scroll the map from under it.
        const auto view = [this] { return scene_ != nullptr ? scene_->getMapView() : nullptr; };
        mask->bindTouchBeganFun([view](engine::Touch* touch, engine::TouchEvent* event) {
          if (engine::ScrollView* map = view()) map->onTouchBegan(touch, event);
        });
        mask->bindTouchMovedFun([view](engine::Touch* touch, engine::TouchEvent* event) {
          if (engine::ScrollView* map = view()) map->onTouchMoved(touch, event);
        });
        mask->bindTouchEndedFun([view](engine::Touch* touch, engine::TouchEvent* event) {
          if (engine::ScrollView* map = view()) map->onTouchEnded(touch, event);
        });
        touchesBound_ = true;
      }
      // Recovering does not ask for the drag again: the camera jumps to the target and the step
      // ends.
      if (type == RunType_Recover) {
        setCameraPos(target_, 0.0f);
        nextStep();
      }
      break;
    case 20:  // invincible
      // updateMapStep checks the same WideAllSoldiers selection for the effect, so the two filters
      // must stay the same or the step could wait on units that never received it.
      for (LogicUnit* unit : pick(UnitFilter::WideAllSoldiers)) {
        if (Unit* body = asUnit(unit)) body->gainEffect(InvincibleUnAniEffect::create(kInvincibleMs));
      }
      break;
    case 23:  // route
      // The route is optional; the step moves on whether or not there is one to show.
      if (route_) {
        route_->setVisible(true);
        route_->setRoutePoint(t(10));
      }
      nextStep();
      break;
    case 25:  // set health
      for (LogicUnit* unit : pick(UnitFilter::Soldier)) {
        if (Unit* body = asUnit(unit)) {
          // c(9) is a percentage. The product is formed in 64 bits because 50 times 50,000,000
          // would already overflow 32. The division drops the fraction, so 33 percent of 250 gives
          // 82.
          body->setHp(static_cast<int32_t>(static_cast<int64_t>(c(9)) * body->getHpMax() / 100));
        }
      }
      nextStep();
      break;
    case 28:  // zoom
      // The zoom is stored in thousandths, so 1500 means 1.5, and 0 stands for the normal scale of
      // 1. The value is kept because updateMapStep waits for the view to reach it.
      savedZoom_ = c(6) == 0 ? 1.0f : static_cast<float>(c(6)) * 0.001f;
      setCameraScale(savedZoom_, type == RunType_Recover ? 0.0f : static_cast<float>(c(9)) * 0.001f);
      break;
    case 30: {  // transport
      std::vector<Soldier*> transports;
      // The transport's unit type comes from the number at the start of t(10), and c(12) selects
      // the direction: 0 loads, anything else unloads.
      const int32_t transportType = battleguide::leadingInt(t(10));
      for (LogicUnit* unit : units()) {
        Soldier* soldier = asSoldier(unit);
        if (soldier != nullptr && battleguide::isLive(*unit) && unit->getUnitType() == transportType) {
          transports.push_back(soldier);
        }
      }
      if (c(12) == 0) {
        if (transports.empty()) break;
        Soldier* first = transports.front();
        for (LogicUnit* unit : pick(UnitFilter::Soldier)) {
          Soldier* soldier = asSoldier(unit);
          if (soldier == nullptr || soldier == first) continue;
          // Loading also runs when recovering, so soldiers may already be aboard. Every transport
          // found is searched, not just the first, so that nobody is added to a second list or
          // retained twice.
          bool loaded = false;
          for (const Soldier* transport : transports) {
            for (const Soldier* carried : transport->getLoadedSoldiers()) loaded = loaded || carried == soldier;
          }
          if (loaded) continue;
          soldier->retain();  // the carried list holds it
          first->addSoldierLoaded(soldier);
          soldier->loaded();
        }
      } else if (type != RunType_Recover) {
        // One command carries the ids of all live transports of the type. The step then lasts
        // until updateMapStep finds none of them still carrying anyone.
        std::vector<int32_t> ids;
        for (const Soldier* transport : transports) ids.push_back(transport->getUnitId());
        sendCommand(battleorders::encodeUnload(ids));
      }
      break;
    }
    case 36:  // build
      if (type == RunType_Recover || battle == nullptr) break;
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      {
        // The id stays 0 when neither the local player nor the chosen team list supplies an owner.
        int64_t playerId = 0;
        std::vector<BattlePlayer*> players;
        const int32_t team = battle->getSelf() != nullptr ? battle->getSelf()->getTeam() : own().team;
        if (c(11) == 1 && battle->getSelf() != nullptr) playerId = battle->getSelf()->getPlayerId();
        if (c(11) == 2) battle->getBattlePlayerList(team, false, players);
        if (c(11) == 3) battle->getBattlePlayerList(team, true, players);
        if (!players.empty()) playerId = players.front()->getPlayerId();
        // The table gives a point on the map while the build order takes a tile, hence the
        // conversion. Sending the order does not end the step; updateMapStep waits for the
        // building to appear.
        sendCommand(battleguide::encodeBuildFor(static_cast<int16_t>(c(8)),
                                                battle->getMapManager().pointToTile(target_), playerId));
      }
      break;
    case 37: {  // fill formation
      BattleUnitManager* manager = BattleUnitManager::instance(true);
      manager->unSelectAllUnits();
      std::vector<Unit*> soldiers;
      // The selection rule is fixed here and does not come from the step's columns as it does with
      // pick.
      for (LogicUnit* unit : battleguide::pickUnits(units(), 1, UnitFilter::SoldierNoHarvester, 2, own())) {
        Unit* body = asUnit(unit);
        if (body != nullptr && body->canOperating()) soldiers.push_back(body);
      }
      // The selection is how the units reach the formation button, so it must be set before the
      // button is activated and cleared only afterwards. With c(9) at 3 the button is
      // battle_item_formation_add_3.
      manager->setSelectUnits(soldiers, true);
      activateItem(hudNode(numbered("battle_item_formation_add_%d", c(9))));
      manager->unSelectAllUnits();
      nextStep();
      break;
    }
    case 38:  // target tip
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      if (targetTip_) {
        targetTip_->setVisible(true);
        targetTip_->setPosition(target_);
      }
      nextStep();
      break;
    case 39: {  // target box
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      if (!targetBox_) {
        nextStep();
        break;
      }
      targetBox_->setVisible(true);
      targetBox_->setBoxType(1);
      // t(10) has two uses, told apart by the comma. "120,80" sets the box size, and the position
      // then comes from c(8) or the map point. Text without a comma is the name of a scene node
      // the box moves to.
      const std::vector<std::string> size = battleguide::splitText(t(10), ',');
      if (size.size() == 2) {
        targetBox_->setBoxSize(engine::Size(static_cast<float>(battleguide::leadingInt(size[0])),
                                            static_cast<float>(battleguide::leadingInt(size[1]))));
      }
      if (c(12) == 1) {
        engine::Node* gold = hudNode("guide_btn_harvester_gold");
        engine::Node* crystal = hudNode("guide_btn_harvester_crystal");
        // The box is centred between the two buttons, so both must exist; if either is missing it
        // stays where it was.
        if (gold != nullptr && crystal != nullptr) {
          const auto centre = [](engine::Node* node) {
            const engine::Size s = node->getContentSize();
            // The two nodes may have different parents, so their centres are averaged in world
            // space, where they can be compared.
            return node->convertToWorldSpace(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
          };
          targetBox_->setPosition((centre(gold) + centre(crystal)) * 0.5f);
        }
      } else if (!t(10).empty() && t(10).find(',') == std::string::npos) {
        targetBox_->gotoNodePos(sceneNode(t(10)));
      } else if (c(8) != 0) {
        // The unit is kept in targetUnit_ as well as used for the position. If no live unit of the
        // type is found, the box is not moved.
        targetUnit_ = asUnit(battleguide::lastLiveOfType(units(), c(8), c(11), own()));
        if (targetUnit_ != nullptr) targetBox_->setPosition(unitCentreWorld(targetUnit_));
      } else {
        targetBox_->setPosition(mapToWorld(target_));
      }
      nextStep();
      break;
    }
    case 40: {  // notice
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      // Without a unit type the notice is about a point: c(12) at 2 plays the warning icon, any
      // other value only moves the target box there.
      if (c(8) == 0 && c(12) == 2) {
        runWarningIcon();
      } else if (c(8) == 0) {
        if (targetBox_) targetBox_->setPosition(target_);
      } else if (LogicUnit* unit = battleguide::firstLiveOfType(units(), c(8), c(11), own())) {
        // This is the one notice that takes time. The break skips the nextStep below, and
        // updateMapStep ends the step after ten seconds; every other path, including finding no
        // unit, ends it at once.
        if (c(12) == 1 && scene_ != nullptr && scene_->getMiniMap() != nullptr) {
          scene_->getMiniMap()->showPlayerPosition(unit->getPosition());
          waitingPosition_ = true;
          waitLeft_ = kPositionWait;
          break;
        }
      }
      nextStep();
      break;
    }
    case 42: {  // engineer
      if (type == RunType_Recover) break;
      if (c(8) == 0) {
        nextStep();
        break;
      }
      Engineer* engineer = nullptr;
      for (LogicUnit* unit : units()) {
        // The loop does not stop at the first match, so with several engineers the last one in the
        // list is used.
        if (unit->getUnitType() == unittype::kEngineer) engineer = dynamic_cast<Engineer*>(unit);
      }
      Unit* repaired = asUnit(battleguide::lastLiveOfType(units(), c(8), c(11), own()));
      if (engineer != nullptr && repaired != nullptr && battle != nullptr) {
        // The engineer stands still first, then turns, then repairs. The attack tile is turned
        // into a point because the direction is worked out from the engineer's own position, which
        // is a point too.
        engineer->stand();
        const engine::Vec2 tile = engineer->getAttackTile(repaired);
        const engine::Vec2 point = battle->getMapManager().tileToPoint(tile);
        engineer->setDirectionGun(engineer->directionByTagetPos(point, engineer->getPosition()));
        engineer->playRepair();
      }
      nextStep();
      break;
    }
    case 44:  // rally point
      target_ = engine::Vec2(static_cast<float>(c(6)), static_cast<float>(c(7)));
      for (LogicUnit* unit : pick(UnitFilter::Soldier)) {
        // Picked units that are not producers are passed over.
        if (LogicProducer* producer = unit->asProducer()) producer->setRallyPoint(target_);
      }
      nextStep();
      break;
    case 45:
      runMarks();
      nextStep();
      break;
    case 46:
      runMoveBanner();
      nextStep();
      break;
    default:
      break;
  }
}

// Checks the running step's end condition against the current battle state. A branch returns
// straight after nextStep or rollBackStep inside a loop, because the step, and with it the columns
// being read, may no longer be the same.
void BattleGuide::updateMapStep(float dt) {
  switch (c(3)) {
    case 1:
      updateCamera();
      break;
    case 2:
      if (battleguide::countLiveOfType(units(), c(8), c(11), own()) - count_ >= c(9)) nextStep();
      break;
    case 3:
      // Having a road or waypoints shows that the order has taken effect; the step does not wait
      // for arrival. Only the first unit is looked at, and with an empty list the condition never
      // holds.
      if (!units_.empty() && (!units_.front()->getRoad().empty() || !units_.front()->getWaypoints().empty())) {
        nextStep();
      }
      break;
    case 5: {
      timer_ += dt;
      // c(9) is in milliseconds and timer_ in seconds: 90000 with 30.4 elapsed leaves 59.6,
      // displayed as 59. The casts cut towards zero, so a last tick that overshoots by a fraction
      // still displays 0.
      const float remaining = static_cast<float>(c(9)) * 0.001f - timer_;
      if (c(12) != 0 && countDownTip_ && countDownTip_->isVisible()) {
        countDownTip_->updateCountDown(static_cast<int64_t>(remaining));
      }
      if (trackedUnit_ != nullptr) {
        // The label is the one runMarks hangs on the unit's overlay, found by its two tags. If no
        // such mark was placed, the count-down runs without it.
        if (engine::Node* overlay = trackedUnit_->getReplicationNodeWithLayerIndex(2)) {
          if (engine::Node* mark = overlay->getChildByTag(kCountDownTag)) {
            if (auto* label = dynamic_cast<engine::Label*>(mark->getChildByTag(kCountDownLabelTag))) {
              label->setString(TimeUtils::Util_getHourMinSec(static_cast<int32_t>(remaining), true, false));
            }
          }
        }
      }
      if (static_cast<float>(c(9)) * 0.001f < timer_) nextStep();
      break;
    }
    case 9: {
      const engine::Vec2 point(static_cast<float>(c(6)), static_cast<float>(c(7)));
      // The point 0,0 stands for the whole map, so the range is ignored.
      const bool anywhere = c(6) == 0 && c(7) == 0;
      const float range = static_cast<float>(battleguide::leadingInt(t(10)));
      int left = 0;
      for (LogicUnit* unit : pick(UnitFilter::Wide)) {
        if (anywhere || battleguide::within(unit->getPosition(), point, range)) ++left;
      }
      // c(9) is how many units may remain. At 0 the area must be empty, and a selection with no
      // units passes at once.
      if (left <= c(9)) nextStep();
      break;
    }
    case 10:
      updateDragMap();
      break;
    case 18: {
      const engine::Vec2 point(static_cast<float>(c(6)), static_cast<float>(c(7)));
      bool reached = false;
      for (LogicUnit* unit : pick(UnitFilter::Wide)) {
        reached = reached || battleguide::within(unit->getPosition(), point, static_cast<float>(c(9)));
      }
      // One unit within range is enough. With c(13) set the check gets a single chance, since
      // failing it goes back to that step at once; with 0 it is repeated on each update until a
      // unit arrives.
      if (reached) {
        nextStep();
      } else if (c(13) != 0) {
        rollBackStep(c(13));
      }
      break;
    }
    case 20: {
      // This starts as true, so an empty selection ends the step instead of blocking it.
      bool all = true;
      for (LogicUnit* unit : pick(UnitFilter::WideAllSoldiers)) {
        const Unit* body = asUnit(unit);
        all = all && body != nullptr && body->haveEffect(UnitEffect::kInvincibleUnAni);
      }
      if (all) nextStep();
      break;
    }
    case 24: {
      const engine::Vec2 point(static_cast<float>(c(6)), static_cast<float>(c(7)));
      // The way back is tested before success: if a picked unit is inside the circle, the step
      // returns to the number in t(10) even when a depot has been damaged on the same tick.
      for (LogicUnit* unit : pick(UnitFilter::Wide)) {
        if (battleguide::within(unit->getPosition(), point, static_cast<float>(c(9)))) {
          rollBackStep(battleguide::leadingInt(t(10)));
          return;
        }
      }
      const int32_t team = own().team;
      for (LogicUnit* unit : units()) {
        const Unit* body = asUnit(unit);
        if (body == nullptr || unit->getUnitType() != unittype::kSupplyDepot || !battleguide::isLive(*unit)) continue;
        // Success is any damage at all to a live supply depot of another team. Depots without an
        // owner do not count.
        if (unit->getPlayer() != nullptr && unit->getPlayer()->getTeam() != team && unit->getHp() < body->getHpMax()) {
          nextStep();
          return;
        }
      }
      break;
    }
    case 28:
      if (engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr) {
        // The scale is a float that may still be changing, so closeness is tested instead of
        // equality.
        if (std::fabs(view->getZoomScale() - savedZoom_) < 0.01f) {
          view->setZoomScale(view->getZoomScale());
          nextStep();
        }
      }
      break;
    case 30: {
      const int32_t transportType = battleguide::leadingInt(t(10));
      if (c(12) == 0) {
        bool allLoaded = true;
        for (LogicUnit* unit : pick(UnitFilter::Soldier)) {
          Unit* body = asUnit(unit);
          // Transport planes can be part of the selection but are not cargo; counting them would
          // keep allLoaded false.
          if (body == nullptr || unit->getUnitType() == unittype::kTransportPlane) continue;
          bool loaded = false;
          for (LogicUnit* other : units()) {
            const Soldier* transport = asSoldier(other);
            if (transport == nullptr || other->getUnitType() != transportType) continue;
            for (const Soldier* carried : transport->getLoadedSoldiers()) loaded = loaded || carried == body;
          }
          allLoaded = allLoaded && loaded;
        }
        if (allLoaded) nextStep();
      } else {
        // This starts as false, so the step also ends when no live transport of the type is left.
        bool carrying = false;
        for (LogicUnit* unit : units()) {
          const Soldier* transport = asSoldier(unit);
          if (transport != nullptr && battleguide::isLive(*unit) && unit->getUnitType() == transportType) {
            carrying = carrying || transport->getLoadedNum() > 0;
          }
        }
        if (!carrying) nextStep();
      }
      break;
    }
    case 31: {
      const engine::Vec2 point(static_cast<float>(c(6)), static_cast<float>(c(7)));
      const bool anywhere = c(6) == 0 && c(7) == 0;
      for (LogicUnit* unit : pick(UnitFilter::Wide)) {
        if ((anywhere || battleguide::within(unit->getPosition(), point, static_cast<float>(c(9)))) &&
            unit->getUnitStatus() == kOperableStatusAttack) {
          nextStep();
          return;
        }
      }
      break;
    }
    case 36:
      for (LogicUnit* unit : battleguide::pickUnits(units(), c(11), UnitFilter::Type, c(8), own())) {
        // A building counts only while it is under construction, so a finished one of the same
        // type that stood there earlier does not end the step. Units that are not buildings count
        // as soon as they exist.
        if (unit->getUnitClass() != kUnitClassBuilding || unit->isUnderConstruction()) {
          nextStep();
          return;
        }
      }
      break;
    case 40:
      // Only the mini-map notice sets this flag. The wait shrinks by dt, so calls with dt 0 leave
      // it unchanged.
      if (!waitingPosition_) break;
      waitLeft_ -= dt;
      if (waitLeft_ <= 0.0f) {
        waitingPosition_ = false;
        nextStep();
      }
      break;
    default:
      break;
  }
}

// Ends a camera step once both axes have arrived. Each axis is judged by itself, so a target in a
// corner, or beyond one edge only, is still accepted. The last argument of each call is the space
// left to the far edge: a map 4000 wide with the view from 3000 to 4000 leaves 0.
void BattleGuide::updateCamera() {
  const engine::ScrollView* view = scene_ != nullptr ? scene_->getMapView() : nullptr;
  if (view == nullptr) return;
  const engine::Rect rect = getCameraRect();
  const engine::Vec2 centre = getCameraCentre();
  const engine::Size map = view->getContainer() != nullptr ? view->getContainer()->getContentSize() : engine::Size();
  const bool x = axisReached(centre.x, target_.x, rect.origin.x, map.width - (rect.origin.x + rect.size.width));
  const bool y = axisReached(centre.y, target_.y, rect.origin.y, map.height - (rect.origin.y + rect.size.height));
  if (x && y) {
    // Cleared before nextStep, so that the reset cannot wipe out a target set by the step that
    // follows.
    target_ = engine::Vec2();
    nextStep();
  }
}

// Ends the drag step when the view centre is close enough, and until then keeps the finger hint
// going. The hint is restarted only after its animation has finished, from wherever the centre is
// by then, so each replay shows the drag that remains.
void BattleGuide::updateDragMap() {
  const engine::Vec2 centre = getCameraCentre();
  if (battleguide::within(centre, target_, kDragReach)) {
    nextStep();
    return;
  }
  if (!fingerSlide_) return;
  fingerSlide_->setVisible(true);
  if (!fingerSlide_->getIsPlaying()) {
    fingerSlide_->setStartAndEndPos(centre, target_);
    fingerSlide_->playAnimation();
  }
}

// Adds or removes marks on the overlays of the picked units. c(12) selects the flag (1) or the
// count-down plate (2), and c(9) adds with 1 and removes with 0. The child tags tell whether a
// mark is already there, so running the same step twice does not stack a second one.
void BattleGuide::runMarks() {
  for (LogicUnit* unit : pick(UnitFilter::Soldier)) {
    Unit* body = asUnit(unit);
    engine::Node* overlay = body != nullptr ? body->getReplicationNodeWithLayerIndex(2) : nullptr;
    if (overlay == nullptr) continue;
    const float height = unitHeight(body);
    if (c(12) == 1) {
      engine::Node* flag = overlay->getChildByTag(kFlagTag);
      if (c(9) == 1 && flag == nullptr) {
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("guideFlag.png");
        if (mark == nullptr) continue;
        // Anchored at the bottom middle, so the flag's foot stands 80 above the unit's height.
        mark->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        mark->setScale(0.5f);
        mark->setPosition(engine::Vec2(0.0f, height + 80.0f));
        // The two moves are relative and cancel out, so the flag bobs by 20 without drifting away.
        mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, engine::Vec2(0.0f, 20.0f)), engine::MoveBy::create(0.5f, engine::Vec2(0.0f, -20.0f))})));
        overlay->addChild(mark, 0, kFlagTag);
      } else if (c(9) == 0 && flag != nullptr) {
        flag->removeFromParent();
      }
    } else if (c(12) == 2) {
      engine::Node* mark = overlay->getChildByTag(kCountDownTag);
      if (c(9) == 1 && mark == nullptr) {
        engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
            "guideCountDownBg.png", engine::Rect(30.0f, 10.0f, 20.0f, 10.0f));
        if (bg == nullptr) continue;
        bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bg->setPreferredSize(engine::Size(260.0f, 35.0f));
        bg->setPosition(engine::Vec2(0.0f, height + 155.0f));
        engine::Label* title = engine::Label::createWithSystemFont(language("GuideFlagTip_1"), "", 22.0f);
        title->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        title->setPosition(engine::Vec2(30.0f, 35.0f * 0.5f));
        title->setColor(engine::Color3B(255, 255, 255));
        bg->addChild(title);
        // Created empty: the count-down step writes the remaining time into it, finding it through
        // kCountDownLabelTag.
        engine::Label* time = engine::Label::createWithSystemFont("", "", 22.0f);
        time->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The title's width depends on the language, so the time is placed after its measured end:
        // a title 120 wide puts it at 155.
        time->setPosition(engine::Vec2(30.0f + title->getContentSize().width + 5.0f, 35.0f * 0.5f));
        time->setColor(engine::Color3B(255, 96, 53));
        bg->addChild(time, 0, kCountDownLabelTag);
        overlay->addChild(bg, 0, kCountDownTag);
      } else if (c(9) == 0 && mark != nullptr) {
        mark->removeFromParent();
      }
    }
  }
}

// Slides the banner in from the left, holds it in the middle for three seconds and slides it out
// to the right, four seconds in all. Old actions are stopped first so that a repeated step starts
// cleanly from the left instead of having two sequences move the same node. The step itself does
// not wait for this.
void BattleGuide::runMoveBanner() {
  if (!moveBanner_) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float y = 0.6f * window.height;
  moveBanner_->stopAllActions();
  moveBanner_->setPosition(engine::Vec2(-300.0f, y));
  if (auto* label = dynamic_cast<engine::Label*>(moveBanner_->getChildByTag(kBannerLabelTag))) {
    label->setString(language(numbered("GuideCommandMoveTip_%d", c(9))));
  }
  moveBanner_->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, engine::Vec2(window.width * 0.5f, y)),
                                                   engine::DelayTime::create(3.0f),
                                                   engine::MoveTo::create(0.5f, engine::Vec2(window.width + 300.0f, y))}));
}

// Shows a warning icon in the middle of the screen, then shrinks it and sends it to the target.
// The icon belongs to the running scene and takes itself away at the end, so no pointer to it is
// kept.
void BattleGuide::runWarningIcon() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("guideWarningIco.png");
  if (running == nullptr || icon == nullptr) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  icon->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.5f));
  running->addChild(icon, 92);
  engine::Vec2 to = target_;
  // With a mini-map, target_ is read as a point inside it and converted to world space; without
  // one it is used as it stands.
  if (scene_ != nullptr && scene_->getMiniMap() != nullptr) to = scene_->getMiniMap()->convertToWorldSpace(target_);
  // Each call builds a new two-second action, so the two blinks in the sequence below do not share
  // one object.
  const auto blink = [] {
    return engine::Sequence::create({engine::FadeTo::create(0.5f, 0), engine::FadeTo::create(0.5f, 255),
                                     engine::FadeTo::create(0.5f, 0), engine::FadeTo::create(0.5f, 255)});
  };
  // The shrinking takes 0.3 seconds beside the first blink, so the icon is already small when it
  // flies. The inner sequence lasts 2 + 0.3 + 2 seconds, and after the initial delay of 2 the icon
  // is removed at about 6.3.
  icon->runAction(engine::Sequence::create(
      {engine::DelayTime::create(2.0f),
       engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.3f),
                              engine::Sequence::create({blink(), engine::MoveTo::create(0.3f, to), blink()})}),
       engine::RemoveSelf::create()}));
}
