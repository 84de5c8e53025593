/*
 * Draws the battle's overview and turns touches on it into camera moves or attack-move orders. The
 * scene hands over the battle logic and the scroll view first, then has the node tree built; that
 * step fixes the scale and rectangles which the drawing, the effects and the touch code all share.
 * Drawn things live in the content node in unscaled square units, while touches arrive in this
 * node's own points and are converted through the map rectangle. Unit blocks are repainted from
 * scratch on every update. Notices come in as custom events while the node is on stage and end as
 * effects that remove themselves.
 */
#include "battle/scene/BattleMiniMap.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/PopUpViewManager.h"
#include "Common/component/ActionFactory.h"
#include "Common/component/MessageTip.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/map/MapManager.h"
#include "battle/scene/BattleFogLayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/TextureSprite.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/events/CustomEvent.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutTimeline.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/touch/TouchListener.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/LanguageManager.h"
#include "foundation/NodeHelpers.h"
#include "foundation/UnitTypeIds.h"

namespace {

constexpr const char* kDefaultTimeline = "Default Timeline";
constexpr const char* kMiniMapSheet = "panel/miniMap.plist";
const engine::Color4B kGold(126, 109, 88, 255);
const engine::Color4B kCrystal(85, 126, 128, 255);
const engine::Color4B kSelected(255, 255, 255, 255);
const engine::Color4B kEnemy(177, 4, 6, 255);
const engine::Color4B kRemembered(117, 4, 6, 255);
const engine::Color4B kNone(0, 0, 0, 0);
constexpr int32_t kLastGoldType = 1200;  // mineral types below are gold, the others crystal

struct Block {
  int x;
  int y;
  int width;
  int height;
};

// The unit's block rectangle in whole cells.
Block plainBlock(const Unit& unit) {
  // Position and size are floored separately, so a block at 4.5 with width 2.5 becomes cell 4 with
  // width 2. Floor also rounds negative positions down, where a bare cast would round them towards
  // zero.
  const engine::Rect rect = unit.getBlockRect();
  return {static_cast<int>(std::floor(rect.origin.x)), static_cast<int>(std::floor(rect.origin.y)),
          static_cast<int>(std::floor(rect.size.width)), static_cast<int>(std::floor(rect.size.height))};
}

// Small blocks grow by a cell on each side, so a one-tile soldier shows.
Block enlargedBlock(const Unit& unit) {
  // Each axis is judged alone. A block at x = 10 with width 1 becomes x = 9 with width 3, width 2
  // becomes 4, and width 3 stays as it is.
  Block block = plainBlock(unit);
  if (block.width < BattleMiniMap::kSmallestBlock) {
    block.width += 2;
    block.x -= 1;
  }
  if (block.height < BattleMiniMap::kSmallestBlock) {
    block.height += 2;
    block.y -= 1;
  }
  return block;
}

// The limit itself belongs to crystal: type 1199 is gold, type 1200 is crystal.
const engine::Color4B& mineralColour(const Unit& unit) { return unit.getType() < kLastGoldType ? kGold : kCrystal; }

engine::Color4B playerColour(const BattlePlayer& player) {
  const engine::Color3B colour = Unit::getColorByColorId(player.getColor());
  return engine::Color4B(colour.r, colour.g, colour.b, 255);
}

// The layouts of the notices that play one (the fifth is a frame animation).
const char* noticeLayout(NoticeType type) {
  // NoticeType_Fighting, NoticeType_None and unknown numbers end in the default branch; the caller
  // takes null as "no layout to play".
  switch (type) {
    case NoticeType_Attack:
      return "ccbi/N_AttackEffect.ccbi";
    case NoticeType_Help:
      return "ccbi/N_HelpEffect.ccbi";
    case NoticeType_Muster:
      return "ccbi/N_MusterEffect.ccbi";
    case NoticeType_Battle:
      return "ccbi/N_BattleEffect.ccbi";
    case NoticeType_Warning:
      return "ccbi/N_WarningEffect.ccbi";
    case NoticeType_Recovery:
      return "ccbi/N_RecoveryEffect.ccbi";
    case NoticeType_Produce:
      return "ccbi/N_ProduceEffect.ccbi";
    default:
      return nullptr;
  }
}

}  // namespace

BattleMiniMap* BattleMiniMap::create(int mapId) {
  auto* miniMap = new BattleMiniMap();
  miniMap->mapId_ = mapId;
  if (!miniMap->init()) {
    miniMap->release();
    return nullptr;
  }
  miniMap->autorelease();
  return miniMap;
}

BattleMiniMap::~BattleMiniMap() {
  // Both listeners call back into this object, so neither may outlive it. The touch listener is
  // registered as early as init, so a minimap that never entered a scene has one to remove as
  // well.
  removeEventListener();
  if (touchListener_ != nullptr) engine::TouchDispatcher::getInstance().removeListener(touchListener_);
}

bool BattleMiniMap::init() {
  if (!engine::Node::init()) return false;
  setTouchEnabled(true);
  return true;
}

void BattleMiniMap::onEnter() {
  engine::Node::onEnter();
  // The null check keeps a second entry from registering twice, which would play each notice
  // twice.
  if (noticeListener_ == nullptr) {
    noticeListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        BattlePlayer::kNoticeSignalEvent, [this](engine::CustomEvent* event) { onNoticeSignal(event); });
  }
  // The first entry finds the listener made by init; a later one must make a new one, because
  // onExit dropped it.
  if (touchListener_ == nullptr) setTouchEnabled(true);
}

void BattleMiniMap::onExit() {
  removeEventListener();
  setTouchEnabled(false);
  engine::Node::onExit();
}

void BattleMiniMap::removeEventListener() {
  if (noticeListener_ == nullptr) return;
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(noticeListener_);
  // Clearing the pointer makes a repeated call harmless and lets onEnter register again.
  noticeListener_ = nullptr;
}

void BattleMiniMap::setTouchEnabled(bool enabled) {
  engine::TouchDispatcher& dispatcher = engine::TouchDispatcher::getInstance();
  // The old listener goes first in either case, so calling this with true twice still leaves
  // exactly one.
  if (touchListener_ != nullptr) {
    dispatcher.removeListener(touchListener_);
    touchListener_ = nullptr;
  }
  if (!enabled) return;
  touchListener_ = engine::TouchListener::create();
  // Swallowing applies to touches that onTouchBegan accepts; a touch outside the box is refused
  // there and stays available to other listeners.
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
    return onTouchBegan(touch, event);
  };
  touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchMoved(touch, event); };
  touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) { onTouchEnded(touch, event); };
  dispatcher.addListenerWithSceneGraphPriority(touchListener_, this);
}

engine::Vec2 BattleMiniMap::toMiniMap(const engine::Vec2& mapPoint) {
  // A pure scaling without an offset, so it serves for sizes as well as for points. The map point
  // (3955.84, 3955.84) becomes about (57.1, 95.2).
  return engine::Vec2(mapPoint.x * kAxisX / kUnitScale, mapPoint.y * kAxisY / kUnitScale);
}

// ---------------------------------------------------------------------------
// Building

void BattleMiniMap::initMiniMap(int width, int height) {
  if (battleLogic_ == nullptr || width <= 0 || height <= 0) return;
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  frames.addSpriteFramesWithFile("panel/battleUI.plist");
  frames.addSpriteFramesWithFile(kMiniMapSheet);
  const MapManager& map = battleLogic_->getMapManager();
  // The map size goes through the same conversion as the points, so every point on the map lands
  // inside the square.
  const engine::Vec2 square = toMiniMap(engine::Vec2(map.getMapSize().width, map.getMapSize().height));
  squareSize_ = engine::Size(square.x, square.y);
  boxSize_ = engine::Size(static_cast<float>(width), static_cast<float>(height));
  marginSize_ = engine::Size(0.0f, 0.0f);
  setContentSize(engine::Size(boxSize_.width + marginSize_.width, boxSize_.height + marginSize_.height));
  // The scale below divides by both sides, so an empty map stops here, before any node is built.
  if (squareSize_.width <= 0.0f || squareSize_.height <= 0.0f) return;
  // The square fits the box.
  scale_ = boxSize_.width / boxSize_.height > squareSize_.width / squareSize_.height
               ? boxSize_.height / squareSize_.height
               : boxSize_.width / squareSize_.width;
  // Touches are accepted on the whole box, including the strips beside the map square; a tap there
  // is taken but moves no camera, because onTouchEnded tests the map rectangle.
  touchRect_ = engine::Rect(0.0f, 0.0f, boxSize_.width, boxSize_.height);

  // On a second call the old tree goes as a whole, with its texture, view frame and icons; the
  // pointers to them are set anew below.
  if (contentNode_ != nullptr) contentNode_->removeFromParent();
  contentNode_ = engine::Node::create();
  contentNode_->setContentSize(squareSize_);
  contentNode_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  contentNode_->setPosition(engine::Vec2(static_cast<float>(width / 2), static_cast<float>(height / 2)));
  contentNode_->setScale(scale_);
  const engine::Size shown(squareSize_.width * scale_, squareSize_.height * scale_);
  // The square is centred in the box. For a box of 200 × 200 and a square of 100 × 80 the scale is
  // 2, the shown size 200 × 160, and the map rectangle starts at (0, 20).
  mapRect_ = engine::Rect((boxSize_.width - shown.width) / 2.0f, (boxSize_.height - shown.height) / 2.0f, shown.width,
                          shown.height);

  // The stencil is as large as the square and cuts the background, the unit texture and the view
  // frame at its edges. Icons and effects are added outside the clipping node and are not cut.
  engine::DrawNode* stencil = engine::DrawNode::create();
  stencil->drawSolidRect(engine::Vec2(0.0f, 0.0f), engine::Vec2(squareSize_.width, squareSize_.height),
                         engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setInverted(false);
  contentNode_->addChild(clip);

  char name[64];
  std::snprintf(name, sizeof name, "panel/miniMap/%d.png", mapId_);
  engine::Sprite* background = engine::Sprite::create(name);
  background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  background->setPosition(engine::Vec2(0.0f, 0.0f));
  const float backgroundWidth = background->getContentSize().width;
  // The content node multiplies by scale_ again, so it is divided out here. A picture 400 wide in
  // a box 200 wide at scale 2 gets 0.25 and ends up 200 wide.
  if (backgroundWidth > 0.0f) background->setScale(static_cast<float>(width) / backgroundWidth / scale_);
  clip->addChild(background);

  const int tiles = map.getTilesPerSide();
  // One cell per map tile, so unit blocks in tile coordinates can be filled in without conversion.
  unitTexture_ = TextureSprite::create(tiles, tiles, true);
  if (unitTexture_ != nullptr) {
    unitTexture_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    unitTexture_->clearWithColor(kNone);
    // Turned by 45 degrees, the square grid becomes a diamond whose width is its diagonal, √2
    // times its side. The factor 5/7 roughly cancels that: 70 cells shrink to a side of 50, with a
    // diagonal of about 70.7.
    unitTexture_->setScale(5.0f / 7.0f);
    unitTexture_->setRotation(-45.0f);
    unitTexture_->setPosition(engine::Vec2(squareSize_.width / 2.0f, squareSize_.height / 2.0f));
    clip->addChild(unitTexture_);
  }

  viewFrame_ = engine::NineSliceSprite::createWithSpriteFrameName("battleUI/miniMap/mapShowBox.png");
  // The insets mark the border parts that keep their size when the frame is stretched to the
  // visible area.
  viewFrame_->setInsetTop(10.0f);
  viewFrame_->setInsetLeft(20.0f);
  viewFrame_->setInsetRight(20.0f);
  viewFrame_->setInsetBottom(10.0f);
  viewFrame_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  viewFrame_->setPosition(engine::Vec2(0.0f, 0.0f));
  clip->addChild(viewFrame_);

  unitNode_ = engine::Node::create();
  contentNode_->addChild(unitNode_);
  addChild(contentNode_);
  // Starts the frame at the map's origin. Without a scroll view set beforehand this does nothing,
  // and the frame is first sized by a later call.
  updateShowFrame(engine::Vec2(0.0f, 0.0f));
}

void BattleMiniMap::attachTopRight(engine::Node* parent, float margin) {
  if (parent == nullptr) return;
  const engine::Size size = parent->getContentSize();
  // With the anchor in the top-right corner, the position is that corner: a parent of 1280 × 720
  // and a margin of 10 put it at (1270, 710).
  setAnchorPoint(engine::Vec2(1.0f, 1.0f));
  setPosition(engine::Vec2(size.width - margin, size.height - margin));
  parent->addChild(this);
}

void BattleMiniMap::updateShowFrame(const engine::Vec2& origin) {
  if (viewFrame_ == nullptr || mapView_ == nullptr) return;
  const float zoom = mapView_->getZoomScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // The window divided by the zoom is the visible part in map points: 1000 points of window at
  // zoom 0.5 show 2000 points of map.
  const engine::Vec2 visible = toMiniMap(engine::Vec2(window.width / zoom, window.height / zoom));
  // Drawn at 1 / scale: the border keeps its thickness on screen.
  viewFrame_->setPreferredSize(engine::Size(visible.x * scale_, visible.y * scale_));
  // The preferred size was multiplied by scale_, so the two cancel and the frame still covers
  // exactly the visible area.
  viewFrame_->setScale(1.0f / scale_);
  viewFrame_->setPosition(toMiniMap(origin));
}

// ---------------------------------------------------------------------------
// Units

void BattleMiniMap::updateUnit() {
  if (battleLogic_ == nullptr || unitTexture_ == nullptr || contentNode_ == nullptr) return;
  unitTexture_->clearWithColor(kNone);
  // The icons go on top of everything else.
  unitNode_->retain();
  // Leaving the parent gives up the parent's reference, and the retain above keeps the node alive
  // until it is added again. Being added last, it is drawn over effects and markers added since
  // the previous update.
  unitNode_->removeFromParent();
  contentNode_->addChild(unitNode_);
  unitNode_->release();
  unitNode_->removeAllChildren();

  const MapManager& map = battleLogic_->getMapManager();
  const BattlePlayer* self = battleLogic_->getSelf();
  // A viewed player id of 0 means that no player's side is taken: all owned units get their
  // player's colour, and mineral factories get icons by team.
  const bool neutral = battleLogic_->getViewedPlayerId() == 0;
  if (neutral) {
    for (LogicUnit* listed : battleLogic_->getUnits()) {
      const Unit* unit = Unit::fromLogic(listed);
      if (unit == nullptr || unit->getType() != unittype::kMineralFactory || unit->getPlayer() == nullptr) continue;
      char frame[64];
      std::snprintf(frame, sizeof frame, "battleUI/miniMap/ob_watch_mineral_%d.png", unit->getPlayer()->getTeam());
      engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame);
      icon->setPosition(toMiniMap(map.tileToPoint(unit->getTile())));
      // Dividing by the scale keeps the icon the same size on screen whatever the map's size.
      icon->setScale(0.9f / scale_);
      unitNode_->addChild(icon);
    }
  }

  for (LogicUnit* listed : battleLogic_->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getHp() <= 0) continue;
    const int32_t unitClass = unit->getUnitClass();
    if (unitClass != kUnitClassSoldier && unitClass != kUnitClassBuilding && unitClass != kUnitClassMineral) continue;
    const BattlePlayer* owner = unit->getPlayer();
    // In the fog only a building of a player exposed on the minimap shows.
    if (!unit->isVisible() &&
        !(unitClass == kUnitClassBuilding && owner != nullptr && owner->getExposeMiniMap())) {
      continue;
    }
    // Stealthed units of other sides must not be given away here.
    if (unit->isStealth() && !unit->isAllianceUnit()) continue;
    if (unit->isBeforeBuildStart()) continue;
    // Enemy red is what remains when no other case applies, including a unit without an owner.
    // Minerals are tested first, so they never take a player's colour, and the selected colour is
    // reached only for the own team or in the neutral view.
    engine::Color4B colour = kEnemy;
    if (unitClass == kUnitClassMineral) {
      colour = mineralColour(*unit);
    } else if (owner != nullptr && (neutral || (self != nullptr && owner->getTeam() == self->getTeam()))) {
      colour = unit->isSelected() ? kSelected : playerColour(*owner);
    }
    const Block block = enlargedBlock(*unit);
    unitTexture_->fillCells(block.x, block.y, block.width, block.height, colour);
  }

  // Remembered copies exist only for the fog. They are not in the logic's unit list, so the loop
  // above cannot draw them.
  if (!battleLogic_->getOpenFogTwo()) return;
  const auto* scene = dynamic_cast<const BattleScene*>(battleLogic_->getScene());
  const BattleFogLayer* fog = scene != nullptr ? scene->getFogLayer() : nullptr;
  if (fog == nullptr) return;
  for (const Unit* copy : fog->getRemembered(self)) {
    if (copy->getUnitClass() == kUnitClassMineral) {
      // Minerals keep their usual colour when remembered; the other copies take a darker red that
      // sets them apart from enemies in sight.
      const Block block = plainBlock(*copy);
      unitTexture_->fillCells(block.x, block.y, block.width, block.height, mineralColour(*copy));
    } else {
      const Block block = enlargedBlock(*copy);
      unitTexture_->fillCells(block.x, block.y, block.width, block.height, kRemembered);
    }
  }
}

// ---------------------------------------------------------------------------
// Touches

engine::Vec2 BattleMiniMap::mapPointOf(const engine::Vec2& nodePoint) const {
  // Guards the division below; the caller gets the map's origin when the minimap is not built.
  if (battleLogic_ == nullptr || mapRect_.size.width <= 0.0f || mapRect_.size.height <= 0.0f) return engine::Vec2();
  const engine::Size& mapSize = battleLogic_->getMapManager().getMapSize();
  // The inverse of the drawing path. With the map rectangle at (0, 20) sized 200 × 160 and a map
  // of 4000 × 3000, node point (100, 100) is the map point (2000, 1500). Points outside the
  // rectangle are not clamped.
  return engine::Vec2((nodePoint.x - mapRect_.origin.x) / mapRect_.size.width * mapSize.width,
                      (nodePoint.y - mapRect_.origin.y) / mapRect_.size.height * mapSize.height);
}

bool BattleMiniMap::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  // Refusing the touch while the minimap or a parent is hidden leaves it to whatever is shown
  // instead.
  if (!isVisible() || !hasVisibleParents(this)) return false;
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  if (!touchRect_.containsPoint(point)) return false;
  touchStart_ = point;
  // A hold left from an earlier touch must not fire during this one, and the flag must be down or
  // onTouchEnded would ignore the tap.
  stopActionByTag(kLongPressActionTag);
  longPress_ = false;
  // The hold is an action on this node, so the order goes out while the finger is still down. The
  // tag lets the move and end handlers cancel it.
  engine::Action* hold = engine::Sequence::create(
      {engine::DelayTime::create(kLongPressSeconds), engine::CallFunc::create([this] { longPress(); })});
  hold->setTag(kLongPressActionTag);
  runAction(hold);
  return true;
}

void BattleMiniMap::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  const engine::Vec2 step = touch->getLocation() - touch->getPreviousLocation();
  // The step runs from the previous touch event to this one, not from where the finger landed. A
  // step of (4, 3) gives 25 and keeps the hold; (4, 4) gives 32 and cancels it.
  if (step.x * step.x + step.y * step.y > kLongPressSlopSquared) {
    touchStart_ = engine::Vec2(0.0f, 0.0f);
    stopActionByTag(kLongPressActionTag);
  }
}

void BattleMiniMap::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
  // Lifting the finger before the second is over leaves a plain tap, so the pending order must go.
  stopActionByTag(kLongPressActionTag);
  const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
  // A touch that already counted as a long press must not move the camera too.
  if (longPress_ || !mapRect_.containsPoint(point) || mapView_ == nullptr) return;
  const engine::Vec2 target = mapPointOf(point);
  const float zoom = mapView_->getZoomScale();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size visible(window.width / zoom, window.height / zoom);
  // Puts the target in the middle of the screen. With target (1000, 800), a window of 1000 × 600
  // and zoom 0.5, the visible part is 2000 × 1200 and the offset becomes (0, -100).
  mapView_->setContentOffset(
      engine::Vec2(-(target.x - visible.width / 2.0f) * zoom, -(target.y - visible.height / 2.0f) * zoom), false);
}

void BattleMiniMap::longPress() {
  // Set before the checks, so the end of this touch moves no camera even when no order can be
  // sent.
  longPress_ = true;
  if (battleLogic_ == nullptr) return;
  auto* scene = dynamic_cast<BattleScene*>(battleLogic_->getScene());
  const BattlePlayer* self = battleLogic_->getSelf();
  if (scene == nullptr || self == nullptr) return;
  std::vector<Unit*> units;
  for (Unit* unit : BattleUnitManager::instance(true)->getSelectedUnits()) {
    // The selection is narrowed to the player's own units that can move; if none is left, no order
    // is sent.
    if (unit->getPlayer() == self && unit->canMove()) units.push_back(unit);
  }
  if (!units.empty()) scene->sendMoveWithAttackOperating(units, mapPointOf(touchStart_), true);
}

// ---------------------------------------------------------------------------
// Notices and markers

void BattleMiniMap::placeEffect(engine::Node* effect, const engine::Vec2& tile) {
  // The callers must have checked the battle logic and the content node; showNoticeInMap does so
  // for every effect. The inverse scale keeps effects at their own size on screen.
  effect->setPosition(toMiniMap(battleLogic_->getMapManager().tileToPoint(tile)));
  effect->setScale(1.0f / scale_);
  contentNode_->addChild(effect);
}

void BattleMiniMap::playLayoutEffect(const char* file, const engine::Vec2& tile) {
  engine::Node* effect = PopUpViewManager::instance(true)->LoadNodeFromCcbi(nullptr, file, nullptr, engine::Size());
  if (effect == nullptr) return;
  const auto* timeline = dynamic_cast<const engine::LayoutTimeline*>(effect->getUserObject());
  // The effect lives as long as its default timeline. A layout without one gets 0 seconds and is
  // removed as soon as its action runs.
  const float seconds = timeline != nullptr ? timeline->getSequenceDuration(kDefaultTimeline) : 0.0f;
  placeEffect(effect, tile);
  effect->runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::RemoveSelf::create()}));
}

void BattleMiniMap::showNoticeToast(const char* key, int type, long long playerId) {
  const BattlePlayer* sender = battleLogic_->getPlayer(playerId);
  const std::string text = LanguageManager::instance(true)->getLanguage(key, std::vector<std::string>{});
  // When no sender is found, the notice falls back to white and head id 0.
  const engine::Color4B colour = sender != nullptr ? playerColour(*sender) : kSelected;
  MessageTip::addShowNotice(sender != nullptr ? sender->getHeadId() : 0, engine::Color3B(colour.r, colour.g, colour.b),
                            text.c_str(), type, 1, true, 3.0f);
}

void BattleMiniMap::showNoticeInMap(const engine::Vec2& tile, NoticeType type, long long playerId) {
  if (battleLogic_ == nullptr || contentNode_ == nullptr) return;
  if (type == NoticeType_Fighting) {
    // The sprite is created from a frame name, so the sheet has to be in the cache first.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kMiniMapSheet);
    engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("battle/0.png");
    effect->runAction(ActionFactory::createRepeatForever(kMiniMapSheet, "battle/%d.png", 0.5f, 0.0f));
    placeEffect(effect, tile);
    // Runs beside the endless animation: 5 s shown and 0.5 s fading, so the sprite is gone after
    // 5.5 s, and its removal ends the animation too.
    effect->runAction(engine::Sequence::create({engine::DelayTime::create(kFightingSeconds),
                                                engine::FadeOut::create(kFightingFadeSeconds),
                                                engine::RemoveSelf::create()}));
    return;
  }
  const char* layout = noticeLayout(type);
  if (layout == nullptr) return;
  playLayoutEffect(layout, tile);
  // Only these three types add a text notice, and only a muster also plays a sound; the remaining
  // layouts are an effect on the map alone.
  if (type == NoticeType_Attack) showNoticeToast("Sys_Tip_10", type, playerId);
  if (type == NoticeType_Help) showNoticeToast("Sys_Tip_11", type, playerId);
  if (type == NoticeType_Muster) {
    showNoticeToast("Sys_Tip_12", type, playerId);
    BattleSound::instance(true)->playEffect(kRallySound, 0, 0.0f, 1.0f);
  }
}

void BattleMiniMap::onNoticeSignal(engine::CustomEvent* event) {
  // Notices met while catching up or in a replay are dropped, not queued.
  if (battleLogic_ == nullptr || battleLogic_->isRecovering() || battleLogic_->isReplay() || event == nullptr) return;
  // The cast is unchecked: whoever sends this event must pass a map from string to string as its
  // user data.
  const auto* notice = static_cast<const std::map<std::string, std::string>*>(event->getUserData());
  if (notice == nullptr) return;
  const auto number = [notice](const char* key) {
    const auto found = notice->find(key);
    // A missing key and a text that is no number both read as 0.
    return found != notice->end() ? std::atoi(found->second.c_str()) : 0;
  };
  const int type = number("nt");
  // 0 is NoticeType_None, so a notice without a usable type ends here. An unknown number such as 9
  // passes, but finds no layout and shows nothing.
  if (type == 0) return;
  showNoticeInMap(engine::Vec2(static_cast<float>(number("tileX")), static_cast<float>(number("tileY"))),
                  static_cast<NoticeType>(type), 0);
}

void BattleMiniMap::showPlayerPosition(const engine::Vec2& point) {
  if (contentNode_ == nullptr) return;
  engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("battleUI/miniMap/positionTips.png");
  // Takes a map point, not a tile, so it skips the tile conversion that the notice effects need.
  marker->setPosition(toMiniMap(point));
  marker->setScale(1.6f);
  // The marker shrinks from 1.6 to 0.35 in 0.25 s, stays 8 s and fades for 1 s, 9.25 s in all,
  // then removes itself. Each call adds its own marker.
  marker->runAction(engine::Sequence::create({engine::ScaleTo::create(0.25f, 0.35f), engine::DelayTime::create(8.0f),
                                              engine::FadeOut::create(1.0f), engine::RemoveSelf::create()}));
  contentNode_->addChild(marker);
}
