/*
 * Carries a missile centre's bomb from its ground marker to its blast. Preparation shows the
 * marker, fire derives the hit time from the bullet row and calls onFire, and onFire queues the
 * battle actions that bring the bomb down on the recorded point. On the hit, the shield and pulse
 * bombs sweep the unit list through affectInRange, which asks the subclass's canAttack whom to
 * affect and its apply what to do. The sprites are made only while presentation is on, whereas
 * position, timing and battle actions are set either way, so the outcome does not hang on the
 * pictures.
 */
#include "battle/unit/BulletMissileBombs.h"

#include <string>

#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/unit/InvincibleEffect.h"
#include "battle/unit/ParalyzeEffect.h"
#include "battle/unit/UnitDelay.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitShow.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/EaseIn.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "foundation/CFGBullet.h"
#include "foundation/LogicMath.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
// Pixels per tile of a ring's radius on the ground.
constexpr float kRingPixelsPerTile = 49.535f;
// The warhead starts this far above its target and falls in the last 0.6 s.
constexpr float kFallHeight = 1000.0f;
constexpr float kFallSeconds = 0.6f;
constexpr float kDownRotation = 270.0f;
// The ground marker shows this long, then fades.
constexpr float kMarkerSeconds = 2.0f;
constexpr float kMarkerFadeSeconds = 0.2f;
// The rising missile at the centre.
constexpr float kRiseSeconds = 1.6f;
constexpr float kRiseRate = 5.0f;
constexpr float kRiseEndSeconds = 1.44f;
constexpr float kRiseFadeSeconds = 0.16f;
constexpr float kRiseEndScale = 0.7f;
constexpr float kLaunchFlashScale = 4.0f;

// Leaves %d in place for the animation to fill with the frame number: "Missile1002" and "body"
// give "Missile1002/body/%d.png".
std::string pattern(const char* folder, const char* part) { return std::string(folder) + "/" + part + "/%d.png"; }

}  // namespace

float BulletMissileBomb::ringScale(float artWidth) const {
  // The ring's diameter in pixels over the width of the art: a range of 3 tiles spans 3 x 2 x
  // 49.535 = 297.21 pixels, so art 360 wide is scaled by about 0.83. Art without a width keeps
  // scale 1, which avoids a division by zero.
  return artWidth > 0.0f ? static_cast<float>(getBombRange()) * 2.0f * kRingPixelsPerTile / artWidth : 1.0f;
}

void BulletMissileBomb::onPrepare(float /*prepareSeconds*/) {
  if (!isPresentationOn() || getParent() == nullptr) return;
  const std::string sheet = std::string("battle/unitLayer/building/") + folder() + ".plist";
  // The sheet has to be loaded before a sprite can be made from one of its frame names on the next
  // line.
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
  engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName(std::string(folder()) + "/ground/0.png");
  if (marker == nullptr) return;
  if (engine::RepeatForever* loop =
          ActionFactory::createRepeatForever("", pattern(folder(), "ground"), kFrameSeconds, 0.0f)) {
    marker->runAction(loop);
  }
  marker->setPosition(tileToPoint(getRecordedPoint()));
  marker->setScale(ringScale(marker->getContentSize().width));
  // Added to the bomb's parent, not to the bomb, so the marker stays on the tile while the bomb
  // moves; z -1 puts it below siblings at 0 and above.
  getParent()->addChild(marker, -1);
  // The marker ends itself after 2.2 s in all, whatever the length of the preparation.
  marker->runAction(engine::Sequence::create({engine::DelayTime::create(kMarkerSeconds),
                                              engine::FadeOut::create(kMarkerFadeSeconds),
                                              engine::RemoveSelf::create(true)}));
}

void BulletMissileBomb::fire() {
  const CFGBullet* row = getBulletCFG();
  // The row's seconds become whole milliseconds, so 2.5 becomes 2500. onFire gets the same rounded
  // value back in seconds, which keeps the fall in step with the hit time. Without a row the fall
  // is 0 and the hit is due at once.
  const int32_t fall = logicmath::toInt((row != nullptr ? row->attackInterval : 0.0f) * 1000.0f);
  setFiredWithHitTime(getBattleTime() + fall);
  onFire(static_cast<float>(fall) / 1000.0f);
}

void BulletMissileBomb::onFire(float fallSeconds) {
  if (isPresentationOn() && getParent() != nullptr) {
    engine::Node* parent = getParent();
    // Flash and rising missile are siblings of the bomb: the bomb itself is moved above the target
    // further down, and children would go with it.
    if (engine::Sprite* flash = engine::Sprite::create()) {
      flash->setPosition(getPosition());
      flash->setScale(kLaunchFlashScale);
      parent->addChild(flash, getLocalZOrder());
      flash->runAction(ActionFactory::createAnimateWithRemoveSelf("", "MissileCenter/bullet/fire/%d.png", kFrameSeconds));
    }
    if (engine::Sprite* rising = engine::Sprite::createWithSpriteFrameName("MissileCenter/bullet/body/0.png")) {
      rising->setPosition(getPosition());
      rising->setScale(getScale());
      parent->addChild(rising, getLocalZOrder());
      // Two sequences run side by side on this sprite. This one climbs for 1.6 s and removes it;
      // the next waits 1.44 s and then fades and shrinks it for 0.16 s, so it has vanished just as
      // it is removed.
      rising->runAction(engine::Sequence::create(
          {engine::EaseIn::create(engine::MoveBy::create(kRiseSeconds, engine::Vec2(0.0f, kFallHeight)), kRiseRate),
           engine::RemoveSelf::create(true)}));
      rising->runAction(engine::Sequence::create(
          {engine::DelayTime::create(kRiseEndSeconds),
           engine::Spawn::create({engine::FadeOut::create(kRiseFadeSeconds),
                                  engine::ScaleTo::create(kRiseFadeSeconds, kRiseEndScale)})}));
    }
    engine::Sprite* warhead = engine::Sprite::create();
    if (warhead != nullptr) {
      if (engine::RepeatForever* loop =
              ActionFactory::createRepeatForever("", pattern(folder(), "body"), kFrameSeconds, 0.0f)) {
        warhead->runAction(loop);
      }
      // The warhead is a child of the bomb and so follows the descent queued below.
      addChild(warhead);
      setMainSprite(warhead);
    }
  }
  // From here on nothing depends on presentation: rotation, start point and descent are set for
  // every bomb.
  setRotation(kDownRotation);
  const engine::Vec2 target = tileToPoint(getRecordedPoint());
  setPosition(target + engine::Vec2(0.0f, kFallHeight));
  // The part of the fall time spent waiting above the target: 2.5 s gives 1.9 s of waiting and 0.6
  // s of descent. A fall time of 0.6 s or less gives no wait.
  const float waiting = fallSeconds > kFallSeconds ? fallSeconds - kFallSeconds : 0.0f;
  runBattleAction(UnitSequence::create(
      {UnitDelay::create(waiting), UnitShow::create(), UnitMove::create(kFallSeconds, target)}));
}

void BulletMissileBomb::affectInRange() {
  BattleLogic* logic = getBattleLogic();
  const CFGBullet* row = getBulletCFG();
  if (logic == nullptr || row == nullptr) return;
  // The centre is the recorded tile, not the node's position, so the pictures' pixel coordinates
  // have no say in who is hit.
  const engine::Vec2 centre = getBombTileFromRecord();
  const float reach = static_cast<float>(getBombRange());
  // effectTime is in seconds in the row; effects take milliseconds.
  const int32_t duration = logicmath::toInt(row->effectTime * 1000.0f);
  const std::vector<LogicUnit*>& units = logic->getUnits();
  // Walks by index and reads the size again on each pass, so the loop stays valid if an effect
  // makes the list grow. List order is the order in which effects are applied.
  for (size_t i = 0; i < units.size(); ++i) {
    Unit* unit = fromLogic(units[i]);
    if (unit == nullptr || !canAttack(unit)) continue;
    // A cheap test comes first: the unit's block grown by the reach on every side. A 2 x 2 block
    // at (10, 10) with reach 3 becomes an 8 x 8 box at (7, 7). The box's corners lie further off
    // than the reach, so the distance test still has the last word.
    const engine::Rect block = unit->getBlockRect();
    const engine::Rect grown(block.origin.x - reach, block.origin.y - reach, block.size.width + 2.0f * reach,
                             block.size.height + 2.0f * reach);
    if (!grown.containsPoint(centre) || distance(centre, unit) > reach) continue;
    apply(unit, duration);
  }
}

// Width 0 makes the single default picture take the bomb's own scale.
std::vector<BulletMissileBomb::Blast> BulletMissileBomb::blasts() const { return {{"hit", 0.0f}}; }

void BulletMissileBomb::dieAndRemoveSelf() {
  // The main sprite is a child that goes away with the bomb, so the pointer to it is dropped
  // first.
  setMainSprite(nullptr);
  if (isPresentationOn() && getParent() != nullptr) {
    engine::Node* parent = getParent();
    for (const Blast& look : blasts()) {
      engine::Sprite* blast = engine::Sprite::create();
      if (blast == nullptr) continue;
      blast->setPosition(getPosition());
      // A positive width scales to the bomb range and 0 copies the bomb's scale; a negative width
      // meets neither branch and leaves the sprite at its natural size.
      if (look.ringArtWidth > 0.0f) {
        blast->setScale(ringScale(look.ringArtWidth));
      } else if (look.ringArtWidth == 0.0f) {
        blast->setScale(getScale());
      }
      parent->addChild(blast, getLocalZOrder());
      blast->runAction(ActionFactory::createAnimateWithRemoveSelf("", pattern(folder(), look.part), kFrameSeconds));
    }
  }
  // Has to stay last: the blasts above need the parent and the position, and removal may free the
  // bomb.
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// The shield

bool BulletSuperShieldBomb::canAttack(const Unit* target) const {
  // Soldiers only, and only living ones; the bomb itself is ruled out explicitly.
  if (target == nullptr || target == this || target->getUnitClass() != kUnitClassSoldier || target->getHp() <= 0) {
    return false;
  }
  // Teams are compared, not players, so allies pass. A soldier without a player fails as soon as
  // the bomb has one; a bomb without a player skips the team test.
  const BattlePlayer* own = getPlayer();
  if (own != nullptr && (target->getPlayer() == nullptr || target->getPlayer()->getTeam() != own->getTeam())) {
    return false;
  }
  return attackTypeReaches(getAttackType(), target);
}

void BulletSuperShieldBomb::apply(Unit* unit, int32_t durationMs) { unit->gainEffect(InvincibleEffect::create(durationMs)); }

// Two pictures play together: a ring drawn 360 pixels wide, scaled to the range (4 tiles give
// 396.28 / 360, about 1.1), and a second one left unscaled.
std::vector<BulletMissileBomb::Blast> BulletSuperShieldBomb::blasts() const { return {{"hit", 360.0f}, {"hit1", -1.0f}}; }

// ---------------------------------------------------------------------------
// The electromagnetic pulse

bool BulletElectricityMagneticBomb::canAttack(const Unit* target) const {
  // The class is tested before the type switch, so buildings are out whatever the base rule would
  // say.
  if (target == nullptr || target->getUnitClass() != kUnitClassSoldier) return false;
  switch (target->getUnitType()) {
    case unittype::kAmericanSoldier:
    case unittype::kTeslaTrooper:
    case unittype::kMutantBug:
    case unittype::kMindController:
    case unittype::kSpacetimeMan:
    case unittype::kFlyMan:
      return false;
    default:
      // Soldiers that are not on the list above still have to pass the ordinary target rules of
      // Bullet.
      return Bullet::canAttack(target);
  }
}

void BulletElectricityMagneticBomb::apply(Unit* unit, int32_t durationMs) {
  unit->gainEffect(ParalyzeEffect::create(durationMs));
}

// One ring, over art 340 pixels wide.
std::vector<BulletMissileBomb::Blast> BulletElectricityMagneticBomb::blasts() const { return {{"hit", 340.0f}}; }
