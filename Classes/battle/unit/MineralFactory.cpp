/*
 * Runs a base building that ties harvesters to nearby ore. Finishing construction points the rally
 * at an ore field, and getHarvesterNum() compares the harvesters at work with the number the
 * fields call for. Starting construction and losing the last factory switch the owner's minimap
 * exposure off and on. Damage and death go through announce(), which picks a sound from the local
 * player's point of view. The start animation is a pair of calls: gameStartAnimationPrepare()
 * swaps the body for start sprites, and gameStartAnimation() plays them and restores the body.
 */
#include "battle/unit/MineralFactory.h"

#include <vector>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/BattleSound.h"
#include "battle/unit/Harvester.h"
#include "Common/component/ActionFactory.h"
#include "battle/logic/BattleLogicServices.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"

namespace {

constexpr int kDeathAnnounceMs = 3000;
constexpr int kAttackAnnounceMs = 15000;

// Returns the squared distance, which saves a root, so a limit compared with it must be squared
// too: offsets of 3 and 4 tiles give 25.
float squaredTiles(const engine::Vec2& a, const engine::Vec2& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// Rounds up for counts of zero or more: 0 gives 0, 1 to 3 give 1, and 4 gives 2.
int32_t ceilThird(int32_t count) { return (count + 2) / 3; }

}  // namespace

MineralFactory::MineralFactory() : ProducerBuilding(engine::Vec2(-50.0f, 80.0f)) {
  setType(unittype::kMineralFactory);
  setResourceFolder("MineralFactory");
  setAimOffset(20);
}

MineralFactory* MineralFactory::create() { return initAutoreleased(new MineralFactory()); }

void MineralFactory::buildingAddHp(Unit* harvester, int amount) {
  if (!isUnderConstruction()) return;
  // The state is read before and after the base call, so the exposure is cleared just on the call
  // that starts the build, not on later ones.
  const bool startedBefore = isBuildStarted();
  Building::buildingAddHp(harvester, amount);
  if (!startedBefore && isBuildStarted() && getPlayer() != nullptr) getPlayer()->setExposeMiniMap(false);
}

// Picks the nearest living gold field in reach and falls back to the nearest crystal field when
// there is no gold. A gold field at squared distance 16 thus beats a crystal field at 4, provided
// both are within kOreReach. On equal distance the field listed first stays chosen.
Unit* MineralFactory::findRallyMineral() const {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return nullptr;
  Unit* gold = nullptr;
  Unit* crystal = nullptr;
  float goldBest = 0.0f;
  float crystalBest = 0.0f;
  for (LogicUnit* listed : logic->getUnits()) {
    Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getUnitClass() != kUnitClassMineral || unit->getHp() <= 0) continue;
    const float d = squaredTiles(getTile(), unit->getTile());
    if (d > kOreReach) continue;
    const int32_t type = unit->getUnitType();
    // Types below the gold range are ignored, and those above it count as crystal.
    if (type >= unittype::kGoldFirst && type <= unittype::kGoldLast) {
      if (gold == nullptr || d < goldBest) {
        gold = unit;
        goldBest = d;
      }
    } else if (type > unittype::kGoldLast && (crystal == nullptr || d < crystalBest)) {
      crystal = unit;
      crystalBest = d;
    }
  }
  return gold != nullptr ? gold : crystal;
}

void MineralFactory::buildFinish() {
  // With no ore in reach the rally settings stay as they are.
  if (Unit* mineral = findRallyMineral()) setRallyUnit(mineral);
  // The base call comes last, so the rally unit is already set when the base finishes the
  // building.
  Building::buildFinish();
}

void MineralFactory::getHarvesterNum(int& goldWanted, int& goldHarvesters, int& crystalWanted,
                                     int& crystalHarvesters) const {
  // Zeroing the outputs first gives the caller four zeros when there is no battle logic.
  goldWanted = 0;
  goldHarvesters = 0;
  crystalWanted = 0;
  crystalHarvesters = 0;
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr) return;
  std::vector<const Unit*> goldFields;
  std::vector<const Unit*> crystalFields;
  for (const LogicUnit* listed : logic->getUnits()) {
    const Unit* unit = Unit::fromLogic(listed);
    if (unit == nullptr || unit->getUnitClass() != kUnitClassMineral || unit->getHp() < 0) continue;
    if (squaredTiles(getTile(), unit->getTile()) > kOreReach) continue;
    (unit->getUnitType() <= unittype::kGoldLast ? goldFields : crystalFields).push_back(unit);
  }
  const auto g = static_cast<int32_t>(goldFields.size());
  const auto k = static_cast<int32_t>(crystalFields.size());
  // One harvester for each field plus a third more, rounded up: 8 gold fields ask for 8 + 3 = 11,
  // and no fields ask for 0.
  goldWanted = g + ceilThird(g);
  crystalWanted = k + ceilThird(k);
  // Compares addresses, so a harvester counts just when its mineral is one of the fields collected
  // above.
  const auto listed = [](const std::vector<const Unit*>& fields, const Unit* field) {
    for (const Unit* candidate : fields) {
      if (candidate == field) return true;
    }
    return false;
  };
  for (const LogicUnit* entry : logic->getUnits()) {
    const Unit* unit = Unit::fromLogic(entry);
    // Counts harvesters of this factory's owner that are in the attack status; the type test also
    // makes the cast below valid.
    if (unit == nullptr || unit->getUnitType() != unittype::kHarvester || unit->getHp() < 0 ||
        unit->getPlayer() != getPlayer() || unit->getFightStatus() != kFightAttack) {
      continue;
    }
    const auto* harvester = static_cast<const Harvester*>(unit);
    // A harvester busy with a building, or without a mineral, does not count as working a field.
    if (harvester->getBuildingMaking() != nullptr || harvester->getMineral() == nullptr) continue;
    if (listed(goldFields, harvester->getMineral())) ++goldHarvesters;
    if (listed(crystalFields, harvester->getMineral())) ++crystalHarvesters;
  }
}

void MineralFactory::onDie(Unit* killer, BattlePlayer* killerPlayer) {
  ProducerBuilding::onDie(killer, killerPlayer);
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || getPlayer() == nullptr) return;
  bool anotherStands = false;
  for (const LogicUnit* listed : logic->getUnits()) {
    // This factory is skipped explicitly because it may still be in the unit list, and others must
    // belong to the same player and have hit points left.
    if (listed != this && listed->getUnitType() == unittype::kMineralFactory && listed->getPlayer() == getPlayer() &&
        listed->getHp() > 0) {
      anotherStands = true;
      break;
    }
  }
  // Exposure is switched on when the owner's last standing factory falls.
  if (!anotherStands) getPlayer()->setExposeMiniMap(true);
  announce(killerPlayer, "sound/battle/announcer/beAttackedBuilding1.mp3",
           "sound/battle/announcer/beAttackedBuilding3.mp3", "sound/battle/announcer/beAttackedBuilding4.mp3",
           kDeathAnnounceMs);
}

void MineralFactory::beAttacked(int damage, Unit* attacker, BattlePlayer* attackerPlayer) {
  Building::beAttacked(damage, attacker, attackerPlayer);
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || !logic->getBattleSoundOn()) return;
  // The null path means that an attack on a factory outside the local player's team makes no
  // sound. The interval is 15 seconds here, against 3 for a death.
  announce(attackerPlayer, "sound/battle/announcer/beAttackedBuilding0.mp3",
           "sound/battle/announcer/beAttackedBuilding2.mp3", nullptr, kAttackAnnounceMs);
}

void MineralFactory::announce(BattlePlayer* enemy, const char* ownPath, const char* alliedPath, const char* otherPath,
                              int minIntervalMs) const {
  const BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || !isPresentationOn() || enemy == nullptr) return;
  const BattlePlayer* self = logic->getSelf();
  // Stays silent unless the attacker is on another team than the local player, whose id must not
  // be 0.
  if (self == nullptr || self->getPlayerId() == 0 || enemy == self || enemy->getTeam() == self->getTeam()) return;
  const char* path = otherPath;
  // The owner decides the path: the local player's factory uses ownPath, a teammate's alliedPath,
  // and any other keeps otherPath.
  if (getPlayer() == self) {
    path = ownPath;
  } else if (getPlayer() != nullptr && getPlayer()->getTeam() == self->getTeam()) {
    path = alliedPath;
  }
  if (path != nullptr) BattleSound::instance(true)->playEffect(path, minIntervalMs, 0.0f, 1.0f);
}

void MineralFactory::showBody(bool shown) {
  for (engine::Sprite* sprite : {getMainSprite(), getMainColorOverlay(), getSecondColorOverlay()}) {
    // Body sprites and flags can be null, so each is tested before its visibility changes.
    if (sprite != nullptr) sprite->setVisible(shown);
  }
  for (int i = 0; i < 3; ++i) {
    if (getFlagSprite(i) != nullptr) getFlagSprite(i)->setVisible(shown);
  }
}

void MineralFactory::gameStartAnimationPrepare() {
  // A set startSprite_ marks the animation as prepared, so a second call adds no further sprites.
  if (startSprite_ != nullptr) return;
  showBody(false);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kStartSheet);
  engine::Sprite* body = getMainSprite();
  const engine::Vec2 at = body != nullptr ? body->getPosition() : engine::Vec2();
  startSprite_ = engine::Sprite::createWithSpriteFrameName("battleStart/0.png");
  startColorSprite_ = engine::Sprite::createWithSpriteFrameName("battleStart/color_0.png");
  const float width = startSprite_->getContentSize().width;
  // Scales the start picture to the body's displayed width: a body 200 wide at scale 0.5 and a
  // frame 250 wide give 100 / 250 = 0.4. Without a body, or with a zero-width frame, the scale is
  // 1.
  const float scale = body != nullptr && width > 0.0f ? body->getContentSize().width * body->getScaleX() / width : 1.0f;
  for (engine::Sprite* sprite : {startSprite_, startColorSprite_}) {
    sprite->setPosition(at);
    sprite->setScale(scale);
    addChild(sprite);
  }
  // Tints just the colour layer with the owner's colour; the picture beneath keeps its own.
  if (getPlayer() != nullptr) startColorSprite_->setColor(getColorByColorId(getPlayer()->getColor()));
}

void MineralFactory::gameStartAnimation() {
  // Does nothing unless gameStartAnimationPrepare() has run.
  if (startSprite_ == nullptr) return;
  if (BattleLogic* logic = getBattleLogic()) logic->services().playBattleSound(kStartSound, getPlayer());
  // Without the sheet's frames the pictures end at once.
  if (engine::Animate* colour = ActionFactory::createAnimate(kStartSheet, "battleStart/color_%d.png", kStartFrameSeconds, 0.0f)) {
    startColorSprite_->runAction(colour);
  }
  // The clean-up is the last step of the sequence on startSprite_, so it waits for the body
  // animation and not for the colour one.
  std::vector<engine::FiniteTimeAction*> steps;
  if (engine::Animate* body = ActionFactory::createAnimate(kStartSheet, "battleStart/%d.png", kStartFrameSeconds, 0.0f)) {
    steps.push_back(body);
  }
  steps.push_back(engine::CallFunc::create([this] {
    showBody(true);
    startSprite_->removeFromParent();
    startColorSprite_->removeFromParent();
    // Clearing the pointers after removal avoids later use of sprites the parent has let go, and
    // lets the animation be prepared again.
    startSprite_ = nullptr;
    startColorSprite_ = nullptr;
  }));
  startSprite_->runAction(engine::Sequence::create(steps));
}
