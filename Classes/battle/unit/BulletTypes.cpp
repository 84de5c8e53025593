/*
 * Gives the bullets of the individual unit types their flights and pictures. onFire queues the
 * battle actions that move a bullet and, while presentation is on, adds sprites; dieAndRemoveSelf
 * shows the impact where there is one and takes the bullet out of its parent. Kinds that hit
 * without flight queue no battle action and only draw. Helpers at the top serve the ordinary
 * kinds, and the special ones (rocket car, stealth fighter, spider, suicide tank) add their own
 * steps. Whatever affects the battle is kept outside the presentation checks, and picture
 * randomness never touches the battle's sequence.
 */
#include "battle/unit/BulletTypes.h"

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Common/component/ActionFactory.h"
#include "battle/map/MapManager.h"
#include "battle/unit/Spider.h"
#include "battle/unit/UnitBezierTrack.h"
#include "battle/unit/UnitCallFunc.h"
#include "battle/unit/UnitEase.h"
#include "battle/unit/UnitFadeTo.h"
#include "battle/unit/UnitLaser.h"
#include "battle/unit/UnitMove.h"
#include "battle/unit/UnitParabolaTo.h"
#include "battle/unit/UnitRepeatForever.h"
#include "battle/unit/UnitSequence.h"
#include "battle/unit/UnitShow.h"
#include "battle/unit/UnitTrack.h"
#include "battle/logic/StateHasher.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GeometryUtils.h"
#include "foundation/LogicMath.h"

namespace {

constexpr float kFrameSeconds = 0.08f;
// These three layers are ordered among themselves: the bomber's bomb in preparation over the
// rocket shell, and the shell over the spider's and suicide tank's blasts.
constexpr int kBomberPrepareZ = 20001;
constexpr int kRocketShellZ = 20000;
constexpr int kTopZ = 19999;
constexpr float kRocketCurvature = -0.0016f;
constexpr float kRocketZDelaySeconds = 0.1f;
// Pixels per tile of the blast ring's radius.
constexpr float kRingPixelsPerTile = 49.535f;

// Pictures use the process's generator, never the battle's sequence: they
// are display only. An offset in [-range, range) pixels on each axis.
engine::Vec2 randomOffset(int range) {
  // Also keeps the modulo below from dividing by zero.
  if (range <= 0) return engine::Vec2();
  // With range 10 the remainder runs from 0 to 19, so the offset runs from -10 to 9.
  const auto draw = [range] { return static_cast<float>(lrand48() % (2 * range) - range); };
  // x is drawn into a local first because the order in which constructor arguments are evaluated
  // is not fixed; two draws in one call could swap the axes.
  const float x = draw();
  return engine::Vec2(x, draw());
}

// A number in [0, 1) from the process's generator.
float randomUnit() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

std::string pattern(const std::string& folder, const char* part) { return folder + "/" + part + "/%d.png"; }

// The target's aim point as seen by the unit, and its offset from the
// target's scene point (the flights track the target plus this offset).
engine::Vec2 aimPoint(const Unit* from, const Unit* target) {
  // Without a target the unit's own position stands in, so callers always get a usable point.
  return target != nullptr ? from->getAttackPosition(target) : from->getPosition();
}
engine::Vec2 aimOffset(const Bullet* bullet) {
  const Unit* target = bullet->getTarget(0);
  // Taken once, when the flight is queued: an aim point at (100, 140) on a target at (100, 100)
  // gives (0, 40), which is then added to wherever the target has moved.
  return target != nullptr ? bullet->getAttackPosition(target) - target->getPosition() : engine::Vec2();
}
int zOf(const Unit* unit) { return unit != nullptr ? unit->getLocalZOrder() : 0; }

// A picture that plays once and removes itself (at once without frames),
// added to the bullet's parent. Null when there is no parent.
engine::Sprite* playOnce(Bullet* bullet, const std::string& framePattern, const engine::Vec2& at, float scale, int z,
                         float rotation, float frameSeconds = kFrameSeconds) {
  // The picture belongs to the parent so that it stays put when the bullet moves and outlives the
  // bullet's removal.
  engine::Node* parent = bullet->getParent();
  if (parent == nullptr) return nullptr;
  engine::Sprite* sprite = engine::Sprite::create();
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(at);
  sprite->setScale(scale);
  sprite->setRotation(rotation);
  parent->addChild(sprite, z);
  // The sprite removes itself when the animation ends, so a caller may adjust the returned pointer
  // at once but must not keep it.
  sprite->runAction(ActionFactory::createAnimateWithRemoveSelf("", framePattern, frameSeconds));
  return sprite;
}

// The bullet's body: a still frame (or a loop) as its main sprite, a child of
// the bullet, so it turns and moves with it.
void setBody(Bullet* bullet, const std::string& frameName, bool loop = false) {
  engine::Sprite* body = nullptr;
  // With loop set, frameName is a pattern containing %d; otherwise it is the exact name of one
  // frame.
  if (loop) {
    body = engine::Sprite::create();
    if (body != nullptr) {
      if (engine::RepeatForever* frames = ActionFactory::createRepeatForever("", frameName, kFrameSeconds, 0.0f)) {
        body->runAction(frames);
      }
    }
  } else {
    body = engine::Sprite::createWithSpriteFrameName(frameName);
  }
  // A missing still frame leaves the bullet without a body and its main sprite unchanged; the
  // flight goes on regardless.
  if (body == nullptr) return;
  bullet->addChild(body);
  bullet->setMainSprite(body);
}

// Clears only the pointer; the sprite remains a child until the bullet is removed.
void forgetBody(Bullet* bullet) { bullet->setMainSprite(nullptr); }

// The flight of the ordinary family: to the target's current aim point,
// turning along the path, then shown.
void trackFlight(Bullet* bullet, float flightSeconds) {
  bullet->runBattleAction(UnitTrack::create(flightSeconds, aimOffset(bullet), true));
  bullet->runBattleAction(UnitShow::create());
}

// Where an impact is placed.
enum class At { kBullet, kAim };

// One impact picture as data for impact(). {"bullet/hit", At::kBullet, 7, 1, false} plays the hit
// frames where the bullet is, up to 7 pixels off on each axis, one layer above the target.
struct Impact {
  const char* part;  // "bullet/hit" and the like, under the unit's folder
  At at;
  int range;     // random offset range in pixels
  int zOffset;   // against the target's z
  bool jitterScale;
};

void impact(Bullet* bullet, const char* folder, const Impact& look) {
  if (bullet->isPresentationOn()) {
    Unit* source = bullet->getSrcUnit();
    // kAim needs the source, since the aim point is asked of it; if the source is gone the
    // bullet's position serves. With a source but no target, the point is the source's own
    // position.
    const engine::Vec2 base =
        look.at == At::kAim && source != nullptr ? aimPoint(source, bullet->getTarget(0)) : bullet->getPosition();
    float scale = bullet->getScale();
    // A factor from 0.8 to 1.2: a draw of 0.25 gives 0.9.
    if (look.jitterScale) scale *= 0.8f + randomUnit() * 0.4f;
    playOnce(bullet, pattern(folder, look.part), base + randomOffset(look.range), scale,
             zOf(bullet->getTarget(0)) + look.zOffset, 0.0f);
  }
  // Runs with presentation off too, and comes last because the bullet may be freed here. Callers
  // must not touch the bullet after impact().
  bullet->removeFromParentAndCleanup(true);
}

// The flash of a shot without flight, turned like the muzzle, at the bullet's z.
void muzzleFlash(Bullet* bullet, const char* folder) {
  if (!bullet->isPresentationOn()) return;
  playOnce(bullet, pattern(folder, "bullet/fire"), bullet->getPosition(), bullet->getScale(),
           bullet->getLocalZOrder(), bullet->getMuzzleDataValue().rotation);
}
// Its impact at the aim point, at the bullet's z.
void impactAtAim(Bullet* bullet, const char* folder) {
  // impact() adds the target's z back, so subtracting it here leaves the bullet's own: bullet 120
  // and target 150 give -30, and 150 - 30 = 120.
  impact(bullet, folder, {"bullet/hit", At::kAim, 10, zOf(bullet) - zOf(bullet->getTarget(0)), false});
}

// A tracking kind: body, optional flash, and the flight.
void trackedShot(Bullet* bullet, float flightSeconds, const char* folder, const char* bodyPart, const char* flashPart,
                 int flashZ) {
  if (bullet->isPresentationOn()) {
    // bodyPart is a folder name, while flashPart is the whole path below the unit's folder:
    // "bullet1" becomes "Robot/bullet1/body/0.png", but the flash is passed as "bullet1/fire".
    if (bodyPart != nullptr) setBody(bullet, std::string(folder) + "/" + bodyPart + "/body/0.png");
    if (flashPart != nullptr) {
      playOnce(bullet, pattern(folder, flashPart), bullet->getPosition(), bullet->getScale(), flashZ,
               bullet->getRotation());
    }
  }
  // Outside the check, because the bullet has to fly whether or not it is drawn.
  trackFlight(bullet, flightSeconds);
}

}  // namespace

// ---------------------------------------------------------------------------
// The ordinary family

void BulletGrizzlyTank::onFire(float flightSeconds) {
  // The flash shares the tank's layer, not the bullet's.
  trackedShot(this, flightSeconds, "GrizzlyTank", "bullet", "bullet/fire", zOf(getSrcUnit()));
}
void BulletGrizzlyTank::dieAndRemoveSelf() { impact(this, "GrizzlyTank", {"bullet/hit", At::kBullet, 7, 1, false}); }

void BulletAirShip::onFire(float flightSeconds) {
  // One layer below the ship, so the hull covers the flash.
  trackedShot(this, flightSeconds, "AirShip", "bullet", "bullet/fire", zOf(getSrcUnit()) - 1);
}
void BulletAirShip::dieAndRemoveSelf() { impact(this, "AirShip", {"bullet/hit", At::kBullet, 10, 1, false}); }

void BulletApocalypseTankAir::onFire(float flightSeconds) {
  // The shot at flying targets uses the bullet1 art and puts its flash on the bullet's own layer.
  trackedShot(this, flightSeconds, "ApocalypseTank", "bullet1", "bullet1/fire", getLocalZOrder());
}
void BulletApocalypseTankAir::dieAndRemoveSelf() {
  // The same z cancelling as in impactAtAim, written out because the art is bullet1.
  impact(this, "ApocalypseTank", {"bullet1/hit", At::kAim, 10, zOf(this) - zOf(getTarget(0)), false});
}

void BulletFlakTank::onFire(float flightSeconds) {
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    // Flash size and angle come from the tank and its gun direction; only without a source do the
    // bullet's own values serve.
    const float scale = source != nullptr ? source->getScale() : getScale();
    const float angle = source != nullptr ? directionToAngle(source->getDirectionGun()) : getRotation();
    playOnce(this, pattern("FlakTank", "bullet/fire"), getPosition(), scale, getLocalZOrder() + 1, angle);
    setBody(this, "FlakTank/bullet/body/0.png");
  }
  trackFlight(this, flightSeconds);
}
void BulletFlakTank::dieAndRemoveSelf() { impact(this, "FlakTank", {"bullet/hit", At::kBullet, 8, 1, false}); }

void BulletFlyMan::onFire(float flightSeconds) {
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    setBody(this, "FlyMan/bullet/body/0.png");
    const int16_t direction = getDirection();
    // Directions 4 to 12 draw the flash in front of the flyer, the rest behind: 8 gives +1, 2
    // gives -1.
    const int z = zOf(source) + (direction >= 4 && direction <= 12 ? 1 : -1);
    playOnce(this, pattern("FlyMan", "bullet/fire"), getPosition(), getScale(), z, getRotation());
    if (source != nullptr) {
      // Index 1 asks for the second muzzle. Its body is a picture only: there is still one bullet
      // with one flight, and the first body stays the main sprite.
      const MuzzleData second = source->getMuzzleData(getTypeId(), source->getDirectionGun(), 1);
      // Guards the division by the scale below.
      const float scale = getScale() != 0.0f ? getScale() : 1.0f;
      if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("FlyMan/bullet/body/0.png")) {
        // A child's position is multiplied by its parent's scale, so the offset is divided by it
        // beforehand: 30 pixels at scale 0.5 are stored as 60 and drawn as 30.
        body->setPosition((second.position - getPosition()) * (1.0f / scale));
        addChild(body);
      }
      playOnce(this, pattern("FlyMan", "bullet/fire"), second.position, getScale(), z, second.rotation);
    }
  }
  trackFlight(this, flightSeconds);
}
void BulletFlyMan::dieAndRemoveSelf() {
  if (isPresentationOn()) {
    const int z = zOf(getTarget(0)) + 1;
    // One hit picture for each of the two bodies, each with its own random offset. That is why
    // impact(), which plays a single one, is not used.
    for (int i = 0; i < 2; ++i) {
      playOnce(this, pattern("FlyMan", "bullet/hit"), getPosition() + randomOffset(10), getScale(), z, 0.0f);
    }
  }
  removeFromParentAndCleanup(true);
}

void BulletHeavyArmorTank::onFire(float flightSeconds) {
  trackedShot(this, flightSeconds, "HeavyArmorTank", "bullet", "bullet/fire", zOf(getSrcUnit()));
}
void BulletHeavyArmorTank::dieAndRemoveSelf() {
  impact(this, "HeavyArmorTank", {"bullet/hit", At::kBullet, 0, 1, false});
}

void BulletJFighter::onFire(float flightSeconds) {
  // No flash part is given, so the z argument goes unused.
  trackedShot(this, flightSeconds, "JFighter", "bullet", nullptr, 0);
}
void BulletJFighter::dieAndRemoveSelf() { impact(this, "JFighter", {"bullet/hit", At::kBullet, 10, 1, true}); }

void BulletMirageTank::onFire(float flightSeconds) {
  trackedShot(this, flightSeconds, "MirageTank", "bullet", "bullet/fire", zOf(getSrcUnit()));
}
void BulletMirageTank::dieAndRemoveSelf() { impact(this, "MirageTank", {"bullet/hit", At::kBullet, 10, 1, false}); }

void BulletRobot::onFire(float flightSeconds) {
  trackedShot(this, flightSeconds, "Robot", "bullet", "bullet/fire", zOf(getSrcUnit()) + 1);
}
void BulletRobot::dieAndRemoveSelf() { impact(this, "Robot", {"bullet/hit", At::kBullet, 5, 1, false}); }

void BulletRobotAir::onFire(float flightSeconds) {
  trackedShot(this, flightSeconds, "Robot", "bullet1", "bullet1/fire", zOf(getSrcUnit()) + 1);
}
// zOffset -1 puts this hit behind the flying target, where the ground version puts it in front.
void BulletRobotAir::dieAndRemoveSelf() { impact(this, "Robot", {"bullet1/hit", At::kBullet, 5, -1, false}); }

void BulletMissiles::onFire(float flightSeconds) {
  if (isPresentationOn()) {
    playOnce(this, pattern("Missiles", "bullet/fire"), getPosition(), getScale(), getLocalZOrder(),
             getMuzzleDataValue().rotation);
    // The body is a looping animation, so a pattern is passed, not a frame name.
    setBody(this, pattern("Missiles", "bullet/body"), true);
  }
  // Same aim offset as the straight flights, but along a Bezier curve.
  runBattleAction(UnitBezierTrack::create(flightSeconds, aimOffset(this)));
  runBattleAction(UnitShow::create());
}
void BulletMissiles::dieAndRemoveSelf() { impact(this, "Missiles", {"bullet/hit", At::kBullet, 10, -1, false}); }

// ---------------------------------------------------------------------------
// Shots without flight

void BulletAmericanSoldier::onFire(float /*flightSeconds*/) {
  // The early return skips pictures only; this kind has no flight to queue.
  if (!isPresentationOn()) return;
  playOnce(this, pattern("AmericanSoldier", "bullet/fire"), getPosition(), getScale(), zOf(getSrcUnit()) + 1,
           getRotation());
}
void BulletAmericanSoldier::dieAndRemoveSelf() {
  // The bullet never left the muzzle, so the hit has to be placed at the aim point and not at the
  // bullet.
  impact(this, "AmericanSoldier", {"bullet/hit", At::kAim, 10, 1, false});
}

void BulletApocalypseTank::onFire(float /*flightSeconds*/) { muzzleFlash(this, "ApocalypseTank"); }
void BulletApocalypseTank::dieAndRemoveSelf() { impactAtAim(this, "ApocalypseTank"); }

void BulletArmoredVehicle::onFire(float /*flightSeconds*/) { muzzleFlash(this, "ArmoredVehicle"); }
void BulletArmoredVehicle::dieAndRemoveSelf() { impactAtAim(this, "ArmoredVehicle"); }

void BulletTeslaTrooper::onFire(float /*flightSeconds*/) {
  if (!isPresentationOn()) return;
  Unit* source = getSrcUnit();
  const engine::Vec2 aim = source != nullptr ? aimPoint(source, getTarget(0)) : getPosition();
  // Kept for dieAndRemoveSelf, which turns the hit picture the same way. It is set only while
  // presentation is on, so battle logic must not read it.
  arcAngle_ = getAngleDegrees(getPosition(), aim);
  const int z = zOf(source) + 1;
  // playOnce scales the arc evenly, then its length alone is stretched to reach the aim point: at
  // scale 1 and a distance of 135 pixels the 270 pixel art gets a horizontal scale of 0.5. A null
  // result means there was nothing to stretch.
  if (engine::Sprite* arc = playOnce(this, pattern("TeslaTrooper", "bullet/body"), getPosition(), getScale(), z,
                                     arcAngle_)) {
    // The art is 270 pixels long.
    arc->setScaleX(getScale() * std::sqrt((aim.x - getPosition().x) * (aim.x - getPosition().x) + (aim.y - getPosition().y) * (aim.y - getPosition().y)) / 270.0f);
  }
  playOnce(this, pattern("TeslaTrooper", "bullet/fire"), getPosition(), getScale(), z, 0.0f);
}
void BulletTeslaTrooper::dieAndRemoveSelf() {
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    // Asks for the aim point again, so the hit lands where the target is now and not where it was
    // when the arc was drawn.
    playOnce(this, pattern("TeslaTrooper", "bullet/hit"), source != nullptr ? aimPoint(source, getTarget(0)) : getPosition(),
             getScale(), zOf(getTarget(0)) + 1, arcAngle_);
  }
  removeFromParentAndCleanup(true);
}

void BulletMutantBug::onFire(float /*flightSeconds*/) {
  Unit* source = getSrcUnit();
  if (!isPresentationOn() || source == nullptr) return;
  const int d = getDirectionGun();
  // Art is used for directions 0 to 8 only, and the others are mirrored: 12 uses folder 4 flipped,
  // while 8 uses its own folder unflipped.
  const int k = d <= 8 ? d : 16 - d;
  char spit[64];
  // %%d survives the formatting as %d, so k = 4 gives "MutantBug/bullet/body/4/%d.png", a pattern
  // for the animation.
  std::snprintf(spit, sizeof spit, "MutantBug/bullet/body/%d/%%d.png", k);
  // Placed and scaled like the bug itself, not at the muzzle, since the folder already fixes the
  // direction.
  if (engine::Sprite* sprite =
          playOnce(this, spit, source->getPosition(), source->getScale(), zOf(source) + 1, 0.0f)) {
    sprite->setFlippedX(d > 8);
  }
}
void BulletMutantBug::dieAndRemoveSelf() {
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    playOnce(this, pattern("MutantBug", "bullet/hit"), source != nullptr ? aimPoint(source, getTarget(0)) : getPosition(),
             getScale(), zOf(getTarget(0)) + 1, getMuzzleDataValue().rotation);
  }
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// The bomber's bomb

void BulletBomber::onPrepare(float prepareSeconds) {
  setLocalZOrder(kBomberPrepareZ);
  // The body is made here, already during preparation, so onFire adds none.
  if (isPresentationOn()) setBody(this, pattern("Bomber", "bullet/body"), true);
  // The bomb drops 20 pixels while it is prepared.
  runBattleAction(UnitMove::create(prepareSeconds, getPosition() - engine::Vec2(0.0f, 20.0f)));
  runBattleAction(UnitShow::create());
}

void BulletBomber::onFire(float flightSeconds) {
  // The ease starts the drop slowly and speeds it up: at half the time the progress is a quarter.
  // The false keeps the bomb from turning along its path, unlike the tracked shots.
  runBattleAction(
      UnitEase::create(UnitTrack::create(flightSeconds, aimOffset(this), false), engine::TweenType::QuadEaseIn));
  runBattleAction(UnitShow::create());
}

void BulletBomber::dieAndRemoveSelf() {
  // Before impact(), which removes the bullet together with its body.
  forgetBody(this);
  impact(this, "Bomber", {"bullet/hit", At::kBullet, 20, 1, true});
}

// ---------------------------------------------------------------------------
// The rocket car's shell

void BulletRocketCar::onPrepare(float /*prepareSeconds*/) {
  // The landing tile is fixed during preparation, so a target that moves afterwards can be missed
  // by the shell. Without a target the tile keeps its earlier value.
  if (const Unit* target = getTarget(0)) aimTile_ = getAttackTile(target);
}

void BulletRocketCar::onFire(float flightSeconds) {
  const bool shown = isPresentationOn();
  if (shown) {
    setBody(this, "RocketCar/bullet/body/0.png");
    playOnce(this, pattern("RocketCar", "bullet/fire"), getPosition(), getScale(), getLocalZOrder() + 1,
             getRotation());
  }
  // A fixed point, not an offset from the target: this flight does not follow anyone.
  const engine::Vec2 landing = tileToPoint(aimTile_);
  runBattleAction(UnitEase::create(UnitParabolaTo::create(flightSeconds, landing, kRocketCurvature, false),
                                   engine::TweenType::QuadEaseIn));
  runBattleAction(UnitShow::create());
  // The callback holds a bare this. The action runs on the shell's own node, and removal with
  // cleanup stops it, so it cannot fire on a dead shell.
  if (shown) {
    // Above the units once it has left the launcher: a picture matter, run by the engine.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRocketZDelaySeconds), engine::CallFunc::create([this] {
           setLocalZOrder(kRocketShellZ);
         })}));
  }
}

void BulletRocketCar::dieAndRemoveSelf() {
  forgetBody(this);
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    // Shown at the aimed tile, not at the bullet's position, at the car's scale and on the shell's
    // current layer.
    playOnce(this, pattern("RocketCar", "bullet/hit"), tileToPoint(aimTile_) + randomOffset(10),
             source != nullptr ? source->getScale() : getScale(), getLocalZOrder(), 0.0f);
  }
  removeFromParentAndCleanup(true);
}

void BulletRocketCar::hashLogicState(StateHasher& hasher) const {
  // The tile steers the flight, so it is battle state: two runs that disagree on it have to show
  // different hashes.
  hasher.add(aimTile_.x, aimTile_.y);
  Bullet::hashLogicState(hasher);
}

// ---------------------------------------------------------------------------
// The stealth fighter's beam

void BulletStealthFighter::onFire(float flightSeconds) {
  const bool shown = isPresentationOn();
  if (shown) {
    if (engine::Sprite* body = engine::Sprite::createWithSpriteFrameName("StealthFighter/bullet/body/0.png")) {
      // A strip of 144 x 1 anchored at the middle of its right edge, so the beam's art reaches
      // back from the bullet's position.
      body->setContentSize(engine::Size(144.0f, 1.0f));
      body->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
      addChild(body);
    }
  }
  // Set even without presentation; the beam lies one layer under the fighter.
  setLocalZOrder(zOf(getSrcUnit()) - 1);
  // The sequence below runs the laser for the flight time, fades it for 0.2 s and only then calls
  // onDestory. The qualified name picks the base version, passing by any override in this class.
  const engine::Vec2 offset = aimOffset(this);
  // The beam ends itself once it has faded: its hit does not end it.
  runBattleAction(UnitSequence::create({UnitLaser::create(flightSeconds, offset, 1), UnitFadeTo::create(0.2f, 0),
                                        UnitCallFunc::create([this] { Bullet::onDestory(); })}));
  runBattleAction(UnitShow::create());
  Unit* source = getSrcUnit();
  if (shown && source != nullptr) {
    // The hit picture is made now, while source and target are at hand, and kept hidden until the
    // beam is about to arrive.
    if (engine::Sprite* hit = playOnce(this, pattern("StealthFighter", "bullet/hit"),
                                       aimPoint(source, getTarget(0)) + randomOffset(3), source->getScale(),
                                       zOf(getTarget(0)), 0.0f, 0.04f)) {
      hit->setVisible(false);
      // Shows the hit 0.025 s before the flight ends, but never sooner than 0.025 s after firing:
      // 0.3 s of flight waits 0.275 s, 0.04 s waits 0.025 s.
      const float wait = flightSeconds - 0.025f > 0.025f ? flightSeconds - 0.025f : 0.025f;
      hit->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::Show::create()}));
    }
  }
}

// No impact here: onFire has already placed the hit picture.
void BulletStealthFighter::dieAndRemoveSelf() { removeFromParentAndCleanup(true); }

// ---------------------------------------------------------------------------
// The spider's leap

void BulletSpider::onFire(float flightSeconds) {
  Unit* source = getSrcUnit();
  // The type test is what makes the static_cast valid, as other units are not Spider objects.
  if (source != nullptr && source->getType() == unittype::kSpider) static_cast<Spider*>(source)->setLeaping(true);
  runBattleAction(UnitTrack::create(flightSeconds, aimOffset(this), true));
  if (source != nullptr) {
    // The spider's own body travels with the bullet, frame by frame.
    runBattleAction(UnitRepeatForever::create(UnitCallFunc::create([this] {
      // The source is looked up again on each run, because it may go away during the leap and a
      // pointer captured at the start would then dangle.
      if (Unit* rider = getSrcUnit()) rider->setPosition(getPosition());
    })));
  }
}

void BulletSpider::onDestory() {
  // The leap uses up the spider: whatever ends this bullet through onDestory also kills its
  // source, with no killer or killer's player named.
  if (Unit* source = getSrcUnit()) {
    source->setHp(0);
    source->onDie(nullptr, nullptr);
    source->removeFromParentAndCleanup(true);
  }
  // Called last, since the base ending may remove the bullet.
  Bullet::onDestory();
}

void BulletSpider::dieAndRemoveSelf() {
  if (isPresentationOn()) {
    Unit* source = getSrcUnit();
    // The spider may be gone by now, in which case the bullet's position stands in for the aim
    // point.
    playOnce(this, pattern("Spider", "bullet/hit"), source != nullptr ? aimPoint(source, getTarget(0)) : getPosition(),
             getScale(), kTopZ, 0.0f);
  }
  removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// The suicide tank's blast

bool BulletSuicideTank::canAttack(const Unit* target) const {
  // Neither player nor team is compared anywhere in this test, so the blast reaches the owner's
  // own units and buildings as well.
  if (target == nullptr || target == this) return false;
  const int32_t targetClass = target->getUnitClass();
  // Limits the blast to soldiers and buildings, which leaves out other bullets in flight.
  if (targetClass != kUnitClassSoldier && targetClass != kUnitClassBuilding) return false;
  if (target->getHp() <= 0 || target->isInvincible()) return false;
  return attackTypeReaches(getAttackType(), target);
}

void BulletSuicideTank::onFire(float /*flightSeconds*/) {
  // The move comes before the presentation check because the hit area depends on it.
  Unit* source = getSrcUnit();
  // The area hit is centred on the tank.
  if (source != nullptr) setPosition(source->getPosition());
  if (!isPresentationOn()) return;
  engine::Node* parent = getParent();
  engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("SuicideTank/bullet/body/0.png");
  if (parent == nullptr || ring == nullptr) return;
  const float width = ring->getContentSize().width;
  // Stretches the ring to the blast's diameter: a range of 2 tiles spans 198.14 pixels, so art 200
  // pixels wide is scaled by about 0.99.
  if (width > 0.0f) ring->setScale(static_cast<float>(getBombRange()) * 2.0f * kRingPixelsPerTile / width);
  ring->setPosition(getPosition());
  // Added to the parent, so the ring can go on fading for its 1.6 s after the bullet has been
  // removed.
  parent->addChild(ring, -1);
  ring->runAction(engine::Sequence::create({engine::FadeOut::create(1.6f), engine::RemoveSelf::create(true)}));
}

void BulletSuicideTank::onDestory() { Bullet::onDestory(); }

void BulletSuicideTank::dieAndRemoveSelf() {
  if (isPresentationOn()) {
    // The scale is fixed at 4, independent of the bullet's own scale and of the bomb range.
    playOnce(this, pattern("SuicideTank", "bullet/hit"), getPosition(), 4.0f, kTopZ, 0.0f);
  }
  removeFromParentAndCleanup(true);
}
