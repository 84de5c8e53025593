/*
 * Runs the placement preview from the first free tile to the confirmed order. The owner sets the
 * map and the player, calls initBuilding to build the picture and its cells, then locate to put
 * the node on the tile found. Drags move the node by tiles; each move and a repeating timer end in
 * updateBuildingValid, which colours the cells and sets valid_, the flag the tick and checkBuild
 * rely on. The node's position stands for the footprint's corner tile, and anchorOffset_ turns
 * that corner into the centre handed to the targets. hide stops the timer and the touches and
 * drops the picture.
 */
#include "battle/scene/MapBuildingPlan.h"

#include <cmath>
#include <string>

#include "Common/component/MenuItemBase.h"
#include "Common/component/UIMenu.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Building.h"
#include "battle/unit/Unit.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "foundation/CFGUnit.h"
#include "foundation/LanguageManager.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kSheet = "panel/battleUI.plist";
constexpr const char* kMoveSound = "sound/battle/common/dot.mp3";
// Names the repeating check; schedule and both unschedule calls must use the same key, or the
// timer would go on after hide.
constexpr const char* kCheckKey = "update";
constexpr float kButtonScale = 0.8333f;
constexpr float kButtonLift = 60.0f;
// Screen step of one cell: a column further goes 35 right and 21 up, a row further 35 left and 21
// up.
constexpr float kTileHalfWidth = 35.0f;
constexpr float kTileHalfHeight = 21.0f;

// Drops the fraction toward zero, so (12.7, 8.2) becomes (12, 8).
engine::Vec2 truncated(const engine::Vec2& tile) {
  return engine::Vec2(std::trunc(tile.x), std::trunc(tile.y));
}

// Whether the related buildings of a type anchor its first spot.
bool anchors(int32_t type, const Unit& unit) {
  const int32_t other = unit.getType();
  // A mineral factory looks for the mineral class, not for another building type. The two ranges
  // below rely on the type ids of each family being consecutive; any other type has no anchor and
  // starts from the middle of the screen.
  if (type == unittype::kMineralFactory) return unit.getUnitClass() == kUnitClassMineral;
  if (type >= unittype::kBarrack && type <= unittype::kAirCommand) {
    return other >= unittype::kBarrack && other <= unittype::kAirCommand;
  }
  if (type >= unittype::kBarrackLab && type <= unittype::kAircommandLab) {
    return other >= unittype::kBarrackLab && other <= unittype::kAircommandLab;
  }
  return false;
}

// Both ends belong to a range, so ranges that share one tile overlap: 4..7 and 7..13 do, 4..6 and
// 7..13 do not.
bool overlap(int low1, int high1, int low2, int high2) { return low1 <= high2 && low2 <= high1; }

std::string named(const char* pattern, int id) {
  char key[40];
  std::snprintf(key, sizeof key, pattern, id);
  return LanguageManager::instance(true)->getLanguage(key);
}

}  // namespace

// Returns null when the set-up fails. A plan that succeeds is autoreleased, so the caller has to
// add it to a parent or retain it.
MapBuildingPlan* MapBuildingPlan::create(BattleScene* scene) {
  auto* plan = new MapBuildingPlan();
  if (!plan->initPlan(scene)) {
    plan->release();
    return nullptr;
  }
  plan->autorelease();
  return plan;
}

MapBuildingPlan::~MapBuildingPlan() {
  // The timer and the touch callbacks capture this, so both are taken away before the members go.
  unschedule(kCheckKey);
  if (touchListener_ != nullptr) engine::TouchDispatcher::getInstance().removeListener(touchListener_.get());
}

bool MapBuildingPlan::initPlan(BattleScene* scene) {
  if (!init()) return false;
  scene_ = scene;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
  touchListener_ = engine::RefPtr<engine::TouchListener>(engine::TouchListener::create());
  touchListener_->setSwallowTouches(true);
  // Touches stay off until initBuilding shows a preview, and hide turns them off again.
  touchListener_->setEnabled(false);
  touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
    return onTouchBegan(touch, event);
  };
  touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
  touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
  engine::TouchDispatcher::getInstance().addListenerWithSceneGraphPriority(touchListener_.get(), this);
  // A building that finishes or dies changes which ones are still waiting to start, so the pending
  // list is rebuilt from the logic's units each time.
  pushEventListener(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      Building::kDoneOrDieEvent, [this](engine::CustomEvent*) { reloadBuildingData(); }));
  cellLayer_ = engine::Node::create();
  addChild(cellLayer_);
  setVisible(false);

  UIMenu* menu = UIMenu::create();
  menu->setName("battle_building_plan_menu");
  addChild(menu, 3);
  // Builds both buttons alike; the normal and the selected state show the same frame, but each
  // needs a sprite of its own.
  const auto button = [menu](const char* frame, std::function<void(engine::MenuItem*)> action) {
    MenuItemBase* item = MenuItemBase::create(engine::Sprite::createWithSpriteFrameName(frame),
                                              engine::Sprite::createWithSpriteFrameName(frame), std::move(action));
    item->setSelectedActionOpen(true);
    item->setScale(kButtonScale);
    menu->addChild(item);
    return item;
  };
  crossButton_ = button("battleUI/build/close.png", [this](engine::MenuItem*) { touchDownCross(); });
  crossButton_->setName(kCrossName);
  tickButton_ = button("battleUI/build/ok.png", [this](engine::MenuItem*) { touchDownTick(); });
  tickButton_->setName(kTickName);
  return true;
}

// Appends without clearing, so callers empty pendingBuildings_ first or entries would double. Only
// this player's buildings that have not begun are taken; one without a table row is kept with a
// size of zero.
void MapBuildingPlan::recordPendingBuildings() {
  BattleLogic* logic = player_ != nullptr ? player_->getLogic() : nullptr;
  if (logic == nullptr) return;
  for (LogicUnit* listed : logic->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getPlayer() != player_ || !unit->isBeforeBuildStart()) continue;
    PendingBuilding pending;
    pending.tileX = static_cast<int32_t>(unit->getTile().x);
    pending.tileY = static_cast<int32_t>(unit->getTile().y);
    const CFGUnit* row = unit->getConfig();
    pending.height = row != nullptr ? row->height : 0;
    pending.width = row != nullptr ? row->width : 0;
    pending.unitType = unit->getType();
    pendingBuildings_.push_back(pending);
  }
}

void MapBuildingPlan::reloadBuildingData() {
  pendingBuildings_.clear();
  recordPendingBuildings();
}

// Needs the map, the scene and a player with a logic, and returns false before showing anything
// without them. It only finds the spot; locate must follow to move the node there.
bool MapBuildingPlan::initBuilding(const int32_t& unitType) {
  pendingBuildings_.clear();
  unitType_ = unitType;
  CFGUnit::load(false);
  // A type without a row shows a footprint of no cells, and its tick does nothing.
  const CFGUnit* row = CFGUnit::getConfig(unitType);
  BattleLogic* logic = player_ != nullptr ? player_->getLogic() : nullptr;
  if (logic == nullptr || mapManager_ == nullptr || scene_ == nullptr) return false;

  const engine::Rect screen = scene_->getCurScreenRect();
  const Unit* anchor = nullptr;
  for (LogicUnit* listed : logic->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr) continue;
    // The first match in list order that stands on the screen wins, not the nearest one.
    if (anchor == nullptr && screen.containsPoint(unit->getPosition()) && anchors(unitType, *unit)) anchor = unit;
  }
  // Must come before getBornTile, which tests each candidate against this list.
  recordPendingBuildings();
  const engine::Vec2 start =
      anchor != nullptr ? anchor->getTile() : mapManager_->pointToTile(scene_->getCurScreenPos());
  const int w = row != nullptr ? row->width : 0;
  const int h = row != nullptr ? row->height : 0;
  // With both extents zero the search begins on the start tile itself.
  availablePos_ = getBornTile(start, 0.0f, 0.0f, w, h);

  touchListener_->setEnabled(true);
  cellLayer_->removeAllChildren();
  setVisible(true);
  // The map holds plain pointers to sprites of the layer, so it is emptied together with the
  // layer's children.
  cells_.clear();
  footprintWidth_ = static_cast<int16_t>(w);
  footprintHeight_ = static_cast<int16_t>(h);
  // Half the footprint leads from corner to centre: 3 by 2 cells give (1.5, 1).
  anchorOffset_ = engine::Vec2(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  confirmed_ = false;

  Unit* unit = BattleUnitManager::instance(true)->createPicture(unitType);
  previewUnit_ = engine::RefPtr<Unit>(unit);
  if (unit == nullptr) return false;
  // A picture only: no battle logic, so placing it moves nothing on the map.
  unit->setPlayer(player_);
  if (LogicBuilding* building = unit->asBuilding()) building->setUnderConstruction(true);
  // The footprint's centre in the node's own space. For w = 3 and h = 2 it is x = 0.5 * 35 = 17.5
  // and y = 2.5 * 21 = 52.5.
  const engine::Vec2 place((static_cast<float>(w) * 0.5f - static_cast<float>(h) * 0.5f) * kTileHalfWidth,
                           (static_cast<float>(w) * 0.5f + static_cast<float>(h) * 0.5f) * kTileHalfHeight);
  unit->engine::Node::setPosition(place);
  unit->setVisible(true);
  unit->setOpacity(kPreviewOpacity);
  unit->additive(true);
  cellLayer_->addChild(unit, 2);
  // Only a building that can fire gets a range ring. It lies at order 0, below the cells at 1 and
  // the picture at 2.
  if (auto* building = dynamic_cast<Building*>(unit); building != nullptr && building->getFiringRangeMax() > 0) {
    engine::Node* ring = building->firingRangeCreate(engine::Color3B(255, 255, 255));
    if (ring != nullptr) {
      ring->setPosition(place);
      cellLayer_->addChild(ring, 0);
    }
  }

  // The cell picture's width sets the buttons apart, also over no cells.
  const engine::SpriteFrame* cellFrame = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(kAllowedFrame);
  const float cellWidth = cellFrame != nullptr ? cellFrame->getOriginalSize().width : 0.0f;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      engine::Sprite* cell = engine::Sprite::createWithSpriteFrameName(kAllowedFrame);
      cell->setScale(0.5f);
      cell->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
      // Cell (0, 0) sits at the node's origin, the bottom of the diamond. Column 2, row 1 lands at
      // (35, 63).
      cell->setPosition(static_cast<float>(c - r) * kTileHalfWidth, static_cast<float>(r + c) * kTileHalfHeight);
      cellLayer_->addChild(cell, 1);
      cells_[{c, r}] = cell;
    }
  }
  const float fh = static_cast<float>(h);
  const float fw = static_cast<float>(w);
  // The box around the whole diamond: for w = 3 and h = 2 it starts at x = -70 and is 175 wide and
  // 105 high. Its corners outside the diamond also take touches.
  touchRect_ = engine::Rect(-fh * kTileHalfWidth, 0.0f, fh * kTileHalfWidth + fw * kTileHalfWidth, (fh + fw) * kTileHalfHeight);
  // The last cell is the top of the diamond, so the buttons stand to the left and right of that
  // tip. Without cells the lookup fails and they are set around x = 0.
  const auto last = cells_.find({w - 1, h - 1});
  const float lastX = last != cells_.end() ? last->second->getPositionX() : 0.0f;
  const float buttonY = touchRect_.size.height + kButtonLift;
  crossButton_->setPosition(std::trunc(lastX - cellWidth * 0.8f), buttonY);
  tickButton_->setPosition(std::trunc(lastX + cellWidth * 0.8f), buttonY);
  touchActive_ = false;
  schedule([this](float) { updateBuildingValid(); }, kCheckSeconds, kCheckKey);
  return true;
}

// A pending building reaches its full width and height to each side of its tile, not half. One of
// width 3 on tile 10 covers 7..13, so x = 6 with a half width of 1 collides and x = 5 does not.
bool MapBuildingPlan::isOverlayBuilding(int x, int y, int halfWidth, int halfHeight) const {
  for (const PendingBuilding& pending : pendingBuildings_) {
    if (overlap(x - halfWidth, x + halfWidth, pending.tileX - pending.width, pending.tileX + pending.width) &&
        overlap(y - halfHeight, y + halfHeight, pending.tileY - pending.height, pending.tileY + pending.height)) {
      return true;
    }
  }
  return false;
}

// Searches square rings outward from the start and returns the centre of the first footprint that
// fits. If none does, it falls back to the tile in the middle of the screen without testing it;
// the cell check then decides whether building is allowed there.
engine::Vec2 MapBuildingPlan::getBornTile(const engine::Vec2& start, float a, float b, int width, int height) const {
  if (mapManager_ == nullptr || scene_ == nullptr) return start;
  const int sx = static_cast<int>(start.x);
  const int sy = static_cast<int>(start.y);
  const int team = player_ != nullptr ? player_->getTeam() : 0;
  const engine::Rect screen = scene_->getCurScreenRect();
  // Keeps the corner tile 175 points from the left and right screen edges and 105 from the top and
  // bottom, five cell steps each way.
  const engine::Rect area(screen.origin.x + 175.0f, screen.origin.y + 105.0f, screen.size.width - 350.0f,
                          screen.size.height - 210.0f);
  // The first pass asks for one free tile all round the footprint. Only when every ring fails does
  // the second pass accept a spot that touches its neighbours.
  for (const int margin : {1, 0}) {
    int rx = static_cast<int>(std::ceil(a * 0.5f));
    int ry = static_cast<int>(std::ceil(b * 0.5f));
    for (int ring = 0; ring < kRings; ++ring, ++rx, ++ry) {
      for (int x = sx - rx; x <= sx + rx; ++x) {
        const bool edgeColumn = x == sx - rx || x == sx + rx;
        for (int y = sy - ry; y <= sy + ry; ++y) {
          // Walks only the border of the ring, since the inner tiles were tested by smaller rings.
          // Edge columns are taken whole, the others only at their two ends.
          if (!edgeColumn && y != sy - ry && y != sy + ry) continue;
          const engine::Vec2 point = mapManager_->tileToPoint(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
          if (!area.containsPoint(point)) continue;
          // With a margin of 1, a 3 by 2 footprint at (10, 7) is tested as 5 by 4 from (9, 6).
          const engine::Rect footprint(static_cast<float>(x - margin), static_cast<float>(y - margin),
                                       static_cast<float>(width + 2 * margin), static_cast<float>(height + 2 * margin));
          if (mapManager_->isAreaUsedExceptMyTeam(footprint, team) != 0) continue;
          if (isOverlayBuilding(x, y, width / 2, height / 2)) continue;
          return engine::Vec2(static_cast<float>(x) + static_cast<float>(width) / 2.0f,
                              static_cast<float>(y) + static_cast<float>(height) / 2.0f);
        }
      }
    }
  }
  return mapManager_->pointToTile(scene_->getCurScreenPos());
}

// Every call with a map plays the sound, so callers that follow a finger first check that the tile
// has changed.
void MapBuildingPlan::setPosition(const engine::Vec2& position) {
  if (mapManager_ == nullptr) {
    engine::Node::setPosition(position);
    return;
  }
  const engine::Vec2 tile = truncated(mapManager_->pointToTile(position));
  engine::Node::setPosition(mapManager_->tileToPoint(tile));
  BattleSound::instance(true)->playEffect(kMoveSound, 100, 0.0f, 1.0f);
}

void MapBuildingPlan::moveToTile(const engine::Vec2& tile) {
  if (mapManager_ != nullptr) setPosition(mapManager_->tileToPoint(tile));
}

void MapBuildingPlan::locate() {
  if (mapManager_ == nullptr) return;
  // Turns the centre back into the corner the node stands on: (11.5, 8) less (1.5, 1) is (10, 7).
  setPosition(mapManager_->tileToPoint(availablePos_ - anchorOffset_));
  // Cleared before the check, so that setBtnVisible shows the buttons even on an allowed spot.
  dragging_ = false;
  updateBuildingValid();
}

// Works in the parent's space, the one getPosition uses. The node's own space would shift with
// every move of the preview.
engine::Vec2 MapBuildingPlan::parentTile(const engine::Touch* touch) const {
  const engine::Vec2 point = getParent() != nullptr ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
  return mapManager_ != nullptr ? mapManager_->pointToTile(point) : point;
}

bool MapBuildingPlan::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  dragging_ = false;
  // The rectangle is in the node's own space. Returning false leaves the touch to other listeners,
  // so the map can still be used beside the preview.
  if (touch == nullptr || !touchRect_.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
  touchActive_ = true;
  lastTouchTile_ = parentTile(touch);
  return true;
}

void MapBuildingPlan::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  if (!touchActive_ || touch == nullptr || mapManager_ == nullptr) return;
  const engine::Vec2 tile = truncated(parentTile(touch));
  if (tile == lastTouchTile_) return;
  const engine::Vec2 at = truncated(mapManager_->pointToTile(getPosition()));
  const engine::Vec2 step = truncated(tile - lastTouchTile_);
  lastTouchTile_ = tile;
  // Adds the finger's step to the node's tile instead of jumping to the finger, so a footprint
  // grabbed at its edge does not leap.
  moveToTile(at + step);
  updateBuildingValid();
}

void MapBuildingPlan::onTouchEnded(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) { touchActive_ = false; }

// Unlike onTouchMoved, this puts the corner tile directly under the finger, because a dragged card
// has no earlier grip on the preview. dragging_ is set even without a touch or a map.
void MapBuildingPlan::onTouchDrag(const engine::Touch* touch) {
  dragging_ = true;
  if (touch == nullptr || mapManager_ == nullptr) return;
  const engine::Vec2 tile = truncated(parentTile(touch));
  if (tile == lastTouchTile_) return;
  lastTouchTile_ = tile;
  moveToTile(tile);
  updateBuildingValid();
}

void MapBuildingPlan::updateBuildingValid() {
  if (previewUnit_ == nullptr || mapManager_ == nullptr) return;
  // Starts true and any refused cell clears it. With no cells it stays true, and the tick stops at
  // the missing table row instead.
  valid_ = true;
  const engine::Vec2 base = mapManager_->pointToTile(getPosition());
  const CFGUnit* row = CFGUnit::getConfig(unitType_);
  // The blocking part of the footprint, moved to the current tile. The size is one less than the
  // count, so 3 tiles from 10 span 10 to 12.
  const engine::Rect block = row != nullptr ? engine::Rect(base.x + static_cast<float>(row->blockX), base.y + static_cast<float>(row->blockY),
                                                           static_cast<float>(row->blockWidth - 1),
                                                           static_cast<float>(row->blockHeight - 1))
                                            : engine::Rect();
  const int team = player_ != nullptr ? player_->getTeam() : 0;
  for (const auto& [cell, sprite] : cells_) {
    const engine::Vec2 cellTile = base + engine::Vec2(static_cast<float>(cell.first), static_cast<float>(cell.second));
    const bool inFog = scene_ != nullptr && scene_->isInFog(cellTile);
    const int code = mapManager_->isUsedExceptMyTeam(static_cast<int>(cellTile.x), static_cast<int>(cellTile.y), team, block);
    // Code 0 always passes and code 1 never does. Any other code passes only in fog, so a cell
    // there can look allowed although the map reports something on it.
    const bool allowed = code == 0 || (code != 1 && inFog);
    sprite->setSpriteFrame(allowed ? kAllowedFrame : kRefusedFrame);
    if (!allowed) valid_ = false;
  }
  if (tickButton_->getNormal() != nullptr) tickButton_->getNormal()->setGrey(!valid_);
  tickButton_->setEnabled(valid_);
  setBtnVisible(!valid_);
}

void MapBuildingPlan::setBtnVisible(bool visible) {
  // While a card is dragged the buttons appear only on a refused spot; at any other time they are
  // shown whatever is asked.
  buttonsVisible_ = dragging_ ? visible : true;
  tickButton_->setVisible(buttonsVisible_);
  crossButton_->setVisible(buttonsVisible_);
}

bool MapBuildingPlan::checkBuild() {
  if (valid_) {
    touchDownTick();
  } else {
    setBtnVisible(true);
  }
  // True means the tick was tried, not that the order went out: a missing prerequisite or too
  // little money still stops it. isConfirmed tells whether it was sent.
  return valid_;
}

engine::Vec2 MapBuildingPlan::getBuildingTile() const {
  return mapManager_ != nullptr ? mapManager_->pointToTile(getPosition()) + anchorOffset_ : anchorOffset_;
}

void MapBuildingPlan::tip(const std::string& text) const {
  BattleLogic* logic = player_ != nullptr ? player_->getLogic() : nullptr;
  if (logic != nullptr) logic->showBattleTip(text);
}

void MapBuildingPlan::touchDownTick() {
  // Ends the drag first, otherwise the next periodic check would hide the buttons again on an
  // allowed spot.
  dragging_ = false;
  setBtnVisible(true);
  // One order per preview: later ticks do nothing until initBuilding clears the flag.
  if (confirmed_) return;
  const LanguageManager* language = LanguageManager::instance(true);
  if (!valid_) {
    tip(language->getLanguage("BuildError006"));
    return;
  }
  const CFGUnit* row = CFGUnit::getConfig(unitType_);
  if (row == nullptr || player_ == nullptr) return;
  // No required unit type is checked here (a finished unit of it the player
  // must have): the unit table has no column that names one.
  if (row->needId > 0 && row->needType == 1 && !player_->hasUnit(row->needId, true)) {
    tip(language->getLanguage("BuildError001", named("Unit_Name_%d", row->needId)));
    return;
  }
  if (row->hasPrerequisite() && row->needType != 1 && !player_->hasTechnology(row->needId)) {
    tip(language->getLanguage("BuildError002", named("Tech_Name_%d", row->needId)));
    return;
  }
  if (unitType_ == unittype::kMissileCenter && player_->hasUnit(unittype::kMissileCenter, false)) {
    tip(language->getLanguage("BuildError008"));
    return;
  }
  // A price equal to the stock passes, so 300 gold pays for a cost of 300. Nothing is deducted
  // here.
  if (row->gold > 0 && row->gold > player_->getGold()) {
    tip(language->getLanguage("BuildError003"));
    return;
  }
  if (row->crystal > 0 && row->crystal > player_->getCrystal()) {
    tip(language->getLanguage("BuildError004"));
    return;
  }
  if (!tickTarget_) return;
  tickTarget_(unitType_, getBuildingTile());
  // Written after the target returns, so the target must not destroy the plan. Without a target
  // the flag stays false and the tick can be tried again.
  confirmed_ = true;
}

// Only reports the cancel; hiding the preview is left to the target.
void MapBuildingPlan::touchDownCross() {
  if (crossTarget_) crossTarget_(unitType_, getBuildingTile());
}

// Leaves the node and its buttons in place for the next initBuilding. confirmed_ keeps its value
// until then.
void MapBuildingPlan::hide() {
  unschedule(kCheckKey);
  previewUnit_ = engine::RefPtr<Unit>();
  availablePos_ = engine::Vec2();
  pendingBuildings_.clear();
  unitType_ = 0;
  setVisible(false);
  touchListener_->setEnabled(false);
  cellLayer_->removeAllChildren();
  cells_.clear();
}
