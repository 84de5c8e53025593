// The soldier's pictures: its sprite layers per status and direction, the
// selection circle and line, the firing-range ring and the indicator over a
// revealed stealth soldier. Presentation only: nothing here is battle state,
// and nothing of it is made while the battle catches up or has no scene.
#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/Soldier.h"
#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "info/SettingInfo.h"

namespace {

// Art exists for directions 0 to 8; 9 to 15 are their mirror images.
constexpr int16_t kLastArtDirection = 8;
// A full turn in direction steps; a mirrored direction d borrows the art of 16 - d.
constexpr int16_t kDirections = 16;

// Below the other layers, which are added at 0, so the shadow lies under the body.
constexpr int kShadowZOrder = -1;
constexpr uint8_t kCircleOpacity = 200;
// The size must exceed this for the big picture: 62 still gets the small one.
constexpr float kBigCircleAbove = 62.0f;
constexpr int kCircleLayer = 0;
constexpr int kStealthFoundLayer = 2;
// A unit of this move type flies (or may fly) and has a line down to its circle.
constexpr int32_t kMoveAirOrBoth = 4;

const engine::Color3B kAlliedRingTint(0, 186, 255);
const engine::Color3B kEnemyRingTint(255, 30, 0);

// The stealth indicator: above the hit-point bar, its mark blinking.
constexpr float kStealthFoundAbove = 30.0f;
constexpr float kStealthFoundScale = 2.0f;
// The countdown value at which the indicator's bar is empty.
constexpr float kRevealMs = 5000.0f;

constexpr float kInfantryLieSeconds = 0.9f;
constexpr float kInfantryFadeSeconds = 0.6f;

// Direction 8 is drawn from its own art; 9 is the first to be mirrored.
bool isMirrored(int16_t direction) { return direction > kLastArtDirection && direction < kDirections; }

}  // namespace

// ---------------------------------------------------------------------------
// Sprite layers

const std::string& Soldier::getPlist() const {
  // The path is built at the first call and then kept, so a later change of the resource folder
  // would not reach it.
  if (plistPath_.empty()) plistPath_ = formatName("battle/unitLayer/soldier/%s.plist", getResourceFolder().c_str());
  return plistPath_;
}

// Uses the status at the moment of the call, so a status change has to come before the pictures
// for it are requested. The frame number is left open in the result.
std::string Soldier::getFormat(const char* pattern, int16_t direction) const {
  return formatName(pattern, getResourceFolder().c_str(), statusString(getUnitStatus()), direction);
}

// Returns null when the soldier has no such picture, which is how optional layers are left out.
engine::Sprite* Soldier::initSoldierSprite(const char* pattern, int16_t direction) {
  const bool mirrored = isMirrored(direction);
  // Direction 12 uses art 4 flipped, direction 15 uses art 1 flipped.
  const int16_t art = mirrored ? static_cast<int16_t>(kDirections - direction) : direction;
  // Formatted twice: getFormat fills in folder, status and direction, and this pass fills in frame
  // number 0.
  const std::string first = formatName(getFormat(pattern, art).c_str(), 0);
  if (!hasPicture(first)) return nullptr;
  engine::Sprite* sprite = createPicture(first);
  sprite->setFlippedX(mirrored);
  return sprite;
}

// A missing layer is passed back as null; playAction accepts that, so callers need not test for
// it.
engine::Sprite* Soldier::addLayer(const char* pattern, int16_t direction, int zOrder) {
  engine::Sprite* layer = initSoldierSprite(pattern, direction);
  if (layer != nullptr) addChild(layer, zOrder);
  return layer;
}

void Soldier::initLayers() {
  // The sheet is loaded before the layers look for their frames in it.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(getPlist());
  const int16_t body = getDirection();
  const int16_t gun = getDirectionGun();
  engine::Sprite* bodyLayer = addLayer(kBodyPattern, body, 0);
  shadowSprite_ = addLayer(kShadowPattern, body, kShadowZOrder);
  engine::Sprite* colorLayer = addLayer(kColorPattern, body, 0);
  engine::Sprite* gunLayer = addLayer(kGunPattern, gun, 0);
  engine::Sprite* gunColorLayer = addLayer(kGunColorPattern, gun, 0);
  effectSprite_ = addLayer(kEffectPattern, body, 0);
  // The shadow and effect layers stay in fields of this class; the other four go to the unit's
  // setters, from which the play methods fetch them again.
  setMainSprite(bodyLayer);
  setMainColorOverlay(colorLayer);
  setSecondSprite(gunLayer);
  setSecondColorOverlay(gunColorLayer);
}

// Common path of all layer animation. It handles direction and mirroring, then either runs the
// frames once, loops them, or sets a single still picture in any other mode.
void Soldier::playAction(engine::Sprite* layer, int16_t direction, const char* pattern, int mode, float frameDelay,
                         float totalTime) {
  if (layer == nullptr) return;
  // An animation left running would go on replacing the frame and override the new picture.
  layer->stopAllActions();
  const bool mirrored = isMirrored(direction);
  // Set on every call, to false as well, because the same sprite serves all directions in turn.
  layer->setFlippedX(mirrored);
  const int16_t art = mirrored ? static_cast<int16_t>(kDirections - direction) : direction;
  if (mode == kPlayOnce || mode == kPlayRepeat) {
    // With presentation off, the layer has been stopped and flipped but keeps its last frame.
    if (getBattleLogic() == nullptr || !isPresentationOn()) return;
    // Formatted only once here: the frame number stays open for the factory, which needs it for
    // the whole series.
    const std::string frames = getFormat(pattern, art);
    if (mode == kPlayOnce) {
      if (engine::Animate* once = ActionFactory::createAnimate(getPlist(), frames, frameDelay, totalTime)) {
        layer->runAction(once);
      }
    } else if (engine::RepeatForever* loop =
                   ActionFactory::createRepeatForever(getPlist(), frames, frameDelay, totalTime)) {
      layer->runAction(loop);
    }
    return;
  }
  // A still picture is frame 0 of the current status; if it does not exist, the layer keeps the
  // frame it has.
  const std::string still = formatName(getFormat(pattern, art).c_str(), 0);
  if (hasPicture(still)) layer->setSpriteFrame(still);
}

void Soldier::playStandAction() {
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  // All layers take the body's direction, so a standing soldier shows its gun in line with its
  // body.
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondSprite(), body, kGunPattern, kPlayStill, 0.0f, 0.0f);
  playAction(getSecondColorOverlay(), body, kGunColorPattern, kPlayStill, 0.0f, 0.0f);
  playAction(effectSprite_, body, kEffectPattern, kPlayStill, 0.0f, 0.0f);
}

// The gun layers follow their own direction, so a unit can drive one way while its gun points
// another.
void Soldier::playMoveAction() {
  const int16_t body = getDirection();
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), body, kBodyPattern, kPlayRepeat, kFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayRepeat, kFrameSeconds, 0.0f);
  playAction(getSecondSprite(), gun, kGunPattern, kPlayRepeat, kFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayRepeat, kFrameSeconds, 0.0f);
  playAction(effectSprite_, body, kEffectPattern, kPlayRepeat, kFrameSeconds, 0.0f);
}

// The body layers are drawn facing along the gun while the effect layer keeps the body's
// direction. Only the pictures turn; the stored direction is unchanged.
void Soldier::playAttackAction() {
  const int16_t gun = getDirectionGun();
  playAction(getMainSprite(), gun, kBodyPattern, kPlayOnce, kFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), gun, kColorPattern, kPlayOnce, kFrameSeconds, 0.0f);
  playAction(getSecondSprite(), gun, kGunPattern, kPlayOnce, kFrameSeconds, 0.0f);
  playAction(getSecondColorOverlay(), gun, kGunColorPattern, kPlayOnce, kFrameSeconds, 0.0f);
  playAction(effectSprite_, getDirection(), kEffectPattern, kPlayOnce, kFrameSeconds, 0.0f);
}

// For a soldier without effect art an empty sprite is made on demand. It stays in the field, so
// later stand, move and attack calls address it as well.
engine::Sprite* Soldier::effectLayer() {
  if (effectSprite_ == nullptr) {
    effectSprite_ = engine::Sprite::create();
    addChild(effectSprite_);
  }
  return effectSprite_;
}

// ---------------------------------------------------------------------------
// Death pictures

bool Soldier::deathShown() const {
  // A death without a parent node, without a battle or during recovery is not played; the death
  // methods then remove the soldier at once.
  const BattleLogic* logic = getBattleLogic();
  return logic != nullptr && !logic->isRecovering() && getParent() != nullptr;
}

void Soldier::hideDisplays() {
  hideSelectCircle();
  hideHP(false);
}

// Overwrites the direction, so a caller that needs the old facing for its pictures has to read it
// first.
void Soldier::enterDeathStatus() {
  setUnitStatus(kUnitStatusDie);
  setDirection(kDeathDirection);
}

// The Die status must be set before this, because the frame names are built from the current
// status. Only the body and its colour layer have a part in it.
void Soldier::playDieFrames(int16_t direction) {
  playAction(getMainSprite(), direction, kBodyPattern, kPlayOnce, kFrameSeconds, kDieFramesSeconds);
  playAction(getMainColorOverlay(), direction, kColorPattern, kPlayOnce, kFrameSeconds, kDieFramesSeconds);
}

// The moving animation reduced to the body and its colour layer; gun and effect layers are not
// touched.
void Soldier::walkAsInfantry() {
  const int16_t body = getDirection();
  playAction(getMainSprite(), body, kBodyPattern, kPlayRepeat, kFrameSeconds, 0.0f);
  playAction(getMainColorOverlay(), body, kColorPattern, kPlayRepeat, kFrameSeconds, 0.0f);
}

void Soldier::dieAsInfantry() {
  hideDisplays();
  // Odd directions have no death art; 15 rounds up to 0.
  const int16_t facing = getDirectionGun();
  // Facing 5 becomes 6 and facing 6 stays. The value is worked out before enterDeathStatus
  // replaces the direction.
  const int16_t even = static_cast<int16_t>((facing + facing % 2) % kDirections);
  // Done before the test below, so the status and direction change even when no death is shown.
  enterDeathStatus();
  if (!deathShown()) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  playDieFrames(even);
  // The soldier's node outlives the death by 1.5 seconds, 0.9 lying and 0.6 fading, and then
  // removes itself.
  runAction(engine::Sequence::create({engine::DelayTime::create(kInfantryLieSeconds),
                                      engine::FadeOut::create(kInfantryFadeSeconds), engine::RemoveSelf::create()}));
}

// ---------------------------------------------------------------------------
// Selection circle and firing range

namespace {

// The picture depends on side and size only; updateSelectCircle asks again with the same size to
// swap colours.
std::string circlePicture(bool allied, float size) {
  const bool big = size > kBigCircleAbove;
  if (allied) return big ? "selectCircle/greenBig.png" : "selectCircle/green.png";
  return big ? "selectCircle/redBig.png" : "selectCircle/red.png";
}

const char* linePicture(bool allied) { return allied ? "selectCircle/greenLine.png" : "selectCircle/redLine.png"; }

}  // namespace

void Soldier::showSelectCircle() {
  // The circle lives in the battle's ground layer, which only a scene has.
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->getScene() == nullptr) return;
  // A battle catching up shows a circle made before; it makes none (an enemy
  // born meanwhile, a crew that bailed out, gets its circle when next shown).
  if (selectCircle_ == nullptr && logic->isRecovering()) return;
  const bool allied = isAllianceUnit();
  if (selectCircle_ == nullptr) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kGroundLayerSheet);
    selectCircle_ = createPicture(circlePicture(allied, selectCircleSize_));
    // The field keeps its own reference beside that of the parent node, so the sprite can be
    // hidden and shown again later.
    selectCircle_->retain();
    const float width = selectCircle_->getContentSize().width;
    // Scales the picture to the wanted width: size 80 with a picture 40 wide gives 2. The test
    // avoids a division by zero.
    if (width > 0.0f) selectCircle_->setScale(selectCircleSize_ / width);
    selectCircle_->setOpacity(kCircleOpacity);
    addChildToReplicationNode(selectCircle_, kCircleLayer);
    const int32_t moveType = getMoveType();
    // The line is made once for every unit that can fly, even if it is on the ground now.
    if (moveType == kMoveAir || moveType == kMoveAirOrBoth) {
      selectLine_ = createPicture(linePicture(allied));
      selectLine_->retain();
      // Anchored at its lower end, so the stretching below lengthens it upwards from the circle.
      selectLine_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
      const float length = selectLine_->getContentSize().height;
      // Stretches the line to the unit's scaled height: height 60 at scale 0.5 with a picture 15
      // high gives 2.
      if (length > 0.0f) selectLine_->setScaleY(static_cast<float>(getHeight()) * getScaleX() / length);
      addChildToReplicationNode(selectLine_, kCircleLayer);
    }
  }
  selectCircle_->setVisible(true);
  // A unit that may both fly and stand on the ground gets its line only while it is flying.
  if (selectLine_ != nullptr && isFlying()) selectLine_->setVisible(true);
}

// Swaps the frames to match the side the unit is on now. Scale and visibility are left alone, and
// a missing picture leaves the old one in place.
void Soldier::updateSelectCircle() {
  const bool allied = isAllianceUnit();
  if (selectCircle_ != nullptr) {
    const std::string picture = circlePicture(allied, selectCircleSize_);
    if (hasPicture(picture)) selectCircle_->setSpriteFrame(picture);
  }
  const int32_t moveType = getMoveType();
  if (selectLine_ != nullptr && (moveType == kMoveAir || moveType == kMoveAirOrBoth)) {
    const std::string picture = linePicture(allied);
    if (hasPicture(picture)) selectLine_->setSpriteFrame(picture);
  }
}

// The sprites are only hidden, so the next showSelectCircle reuses them.
void Soldier::hideSelectCircle() {
  if (selectCircle_ != nullptr) selectCircle_->setVisible(false);
  if (selectLine_ != nullptr) selectLine_->setVisible(false);
}

void Soldier::firingRangeShow() {
  const BattleLogic* logic = getBattleLogic();
  // Unlike the selection circle, the ring also depends on the effects setting, and it is not shown
  // during recovery even if it was made earlier.
  if (logic == nullptr || logic->isRecovering() || logic->getScene() == nullptr ||
      !SettingInfo::instance(true)->getEffectsOpen()) {
    return;
  }
  const int range = getFiringRangeMax();
  // A unit without a firing range gets no ring.
  if (range <= 0) return;
  // Diameter and tint are fixed when the ring is made; a later call shows the same ring until
  // updateFiringRange discards it.
  if (firingRangeNode_ == nullptr) {
    firingRangeNode_ =
        createFiringRangeRing(firingRangeDiameter(range), isAllianceUnit() ? kAlliedRingTint : kEnemyRingTint);
    firingRangeNode_->retain();
    addChildToReplicationNode(firingRangeNode_, kCircleLayer);
  }
  firingRangeNode_->stopAllActions();
  firingRangeNode_->setVisible(true);
}

void Soldier::firingRangeHide() {
  if (firingRangeNode_ != nullptr) firingRangeNode_->setVisible(false);
}

void Soldier::updateFiringRange() {
  if (firingRangeNode_ == nullptr) return;
  // The range changed: the ring is made again at its new size.
  const bool wasVisible = firingRangeNode_->isVisible();
  firingRangeNode_->stopAllActions();
  // Taken off its parent while this object still holds a reference, which is given up only
  // afterwards.
  firingRangeNode_->removeFromParentAndCleanup(true);
  firingRangeNode_->release();
  // Has to be null again, or firingRangeShow would reuse the pointer instead of making a new ring.
  firingRangeNode_ = nullptr;
  // A hidden ring is not rebuilt here; it is made at the new size when it is next shown.
  if (wasVisible) firingRangeShow();
}

// ---------------------------------------------------------------------------
// Found while stealthed

void Soldier::battleUpdate(int index) {
  // The indicator is updated only for a living soldier; the general unit update runs in either
  // case.
  if (getHp() > 0) stealthFoundUpdete();
  Unit::battleUpdate(index);
}

// Driven each update by the reveal countdown: below 1 the indicator is hidden, otherwise it is
// shown and its bar set.
void Soldier::stealthFoundUpdete() {
  const int32_t countdown = getRevealCountdown();
  if (countdown < 1) {
    stealthFoundHide();
    return;
  }
  // Shown to the side the screen belongs to (the local player, or the
  // player a replay or an observer watches).
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || !isPresentationOn() || getPlayer() == nullptr) return;
  const BattlePlayer* viewer = logic->getSelf();
  // Only a viewer on the owner's own team gets the indicator, which tells that side that its
  // soldier has been found.
  if (viewer == nullptr || viewer->getTeam() != getOwnerTeam()) return;
  stealthFoundShow();
  // The bar is still null when the node could not be made for lack of a scene.
  if (stealthFoundProgress_ != nullptr) {
    // The bar fills as the time runs out: a countdown of 5000 gives 0 percent, 1250 gives 75.
    stealthFoundProgress_->setPercentage(100.0f - static_cast<float>(countdown) * 100.0f / kRevealMs);
  }
}

void Soldier::createStealthFoundNode() {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->getScene() == nullptr) return;
  const std::string folder = getResourceFolder();
  engine::Node* node = engine::Node::create();
  // Placed relative to the unit's height and bar offset, so that taller units carry it higher.
  node->setPosition(0.0f, static_cast<float>(hpBarOffset_ + getHeight()) + kStealthFoundAbove);
  node->setScale(kStealthFoundScale);
  engine::Sprite* background = createPicture(folder + "/append/stealth/progressBg.png");
  node->addChild(background);
  stealthFoundProgress_ = engine::ProgressTimer::create(createPicture(folder + "/append/stealth/progress.png"));
  stealthFoundProgress_->setType(engine::ProgressTimer::Type::Bar);
  // The midpoint on the left edge and a change rate in x only make the bar grow from left to right
  // at full height.
  stealthFoundProgress_->setMidpoint(engine::Vec2(0.0f, 0.5f));
  stealthFoundProgress_->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
  stealthFoundProgress_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  node->addChild(stealthFoundProgress_);
  engine::Sprite* mark = createPicture(folder + "/append/stealth/mark.png");
  mark->setOpacity(0);
  // One blink takes 0.4 seconds: 0.2 to appear, 0.1 held, 0.1 to vanish. It starts from the
  // opacity of 0 set above.
  mark->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeTo::create(0.2f, 255), engine::DelayTime::create(0.1f), engine::FadeTo::create(0.1f, 0)})));
  node->addChild(mark);
  // Retained for the field, since the node is hidden and shown many times after this.
  node->retain();
  stealthFoundNode_ = node;
  addChildToReplicationNode(node, kStealthFoundLayer);
}

void Soldier::stealthFoundShow() {
  // Without a scene nothing is created and the field stays null, so the next call tries again.
  if (stealthFoundNode_ == nullptr) createStealthFoundNode();
  if (stealthFoundNode_ != nullptr) stealthFoundNode_->setVisible(true);
}

// Does nothing for a soldier that was never revealed, which is the usual case when the countdown
// is at zero.
void Soldier::stealthFoundHide() {
  if (stealthFoundNode_ != nullptr) stealthFoundNode_->setVisible(false);
}
