// The building's pictures: body, colour and flag sprites by body state, the
// scaffold of a site, construction sparks, smoke and fire by hit points, the
// hit-point bar, firing-range rings, the selection look, the finish animation
// and the ruins. Presentation only: nothing here is battle state, and nothing
// is made while the battle catches up or runs without a scene.
#include <algorithm>
#include <cmath>

#include "Common/component/ActionFactory.h"
#include "Common/component/BrightFromTo.h"
#include "Common/component/BuildProgressBar.h"
#include "Common/component/ParticleSystemGame.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/map/MapManager.h"
#include "battle/unit/Building.h"
#include "battle/unit/HPBar.h"
#include "battle/unit/SoldierMake.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "foundation/CFGUnit.h"
#include "info/SettingInfo.h"

namespace {

// The arguments are the resource folder, then the body state, in the same order for all three
// layer patterns, so updateBody can format them alike.
constexpr const char* kBodyPattern = "%s/%s/0.png";
constexpr const char* kColorPattern = "%s/%s/color_0.png";
constexpr const char* kSecondColorPattern = "%s/%s/color1_0.png";
constexpr const char* kScaffoldSheet = "battle/unitLayer/building/buildEffect2.plist";
constexpr const char* kSparkPattern = "buildEffect/fire/%d.png";
constexpr float kScaffoldFrameSeconds = 0.08f;
constexpr float kSparkFrameSeconds = 0.08f;
constexpr float kSparkScale = 1.4f;
constexpr float kFinishFrameSeconds = 0.04f;
constexpr int kFinishZOrder = 100;
// A sprite marked with this tag has started its scaffold step.
constexpr int kScaffoldStepTag = 1;
// Pixels of a tile's width on the ground, as the rings measure it.
constexpr float kTilePixels = 49.535f;

// Hit-point bar: a building bar of this width, this far below by use height.
constexpr int kHpBarWidth = 425;
// Multiplied by the row's height in showHP: a height of 3 puts the bar at y = -63 from the
// building's origin.
constexpr float kHpBarDrop = -21.0f;
constexpr float kHpFadeSeconds = 0.5f;

// Rings.
constexpr int kRingLayer = 0;
const engine::Color3B kAlliedRingTint(88, 255, 233);
const engine::Color3B kEnemyRingTint(255, 38, 38);
constexpr uint8_t kEnemyRingOpacity = 100;
constexpr float kEnemyRingHoldSeconds = 2.0f;
// Follows the hold time, so a flashed ring has faded out 5 seconds after the last call to
// flashRing.
constexpr float kEnemyRingFadeSeconds = 3.0f;

// Selection look.
constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseBrightness = 0.25f;
constexpr int kPulseDepth = 1;
constexpr float kPopSeconds = 0.09f;
constexpr float kPopScale = 1.1f;

// Ruins.
constexpr int kDeathVariants = 3;
constexpr int kDeathAnimations = 4;
constexpr float kRuinHoldSeconds = 4.0f;
constexpr float kRuinFadeSeconds = 0.6f;
constexpr float kRuinFrameSeconds = 0.08f;

// Emitters: z order, the smoke slots a block width allows, the stack height.
constexpr int kSmokeZOrder = 10;
constexpr int kWideBlock = 2;      // slots 2 and 3 above this width
constexpr int kWidestBlock = 5;    // slots 4 and 5 from this width
constexpr float kStackRaise = 4.0f;
constexpr float kLooseSmokeX = 25.0f;
constexpr float kLooseSmokeY = 50.0f;

// Both presets fill this struct by position, so a field moved or inserted here shifts the values
// after it in both of them. Sizes and life are base values; modifySmoke adds the table's sizeAdd
// and lifeAdd to them.
struct EmitterPreset {
  int particles;
  float speed, speedVar;
  engine::Vec2 posVar;
  float life, lifeVar;
  float angle, angleVar;
  float startSize, startSizeVar;
  float endSize, endSizeVar;
  engine::Color4F startColor;
  engine::Color4F endColor;
  float startSpinVar;
  float endSpin;
};

// Half-transparent black that fades to nothing while shrinking from 55 to 40. At its base life the
// emitter gives 30 / 6.5, about 4.6 particles a second.
const EmitterPreset kSmokePreset{30,   17.0f, 2.0f, engine::Vec2(5.0f, 2.0f), 6.5f, 2.0f, 90.0f, 18.0f, 55.0f,
                                 10.0f, 40.0f, 8.0f, {0.0f, 0.0f, 0.0f, 0.38f}, {0.0f, 0.0f, 0.0f, 0.0f},
                                 360.0f, -99999.0f};
const EmitterPreset kFirePreset{25,  15.0f, 2.0f, engine::Vec2(2.0f, 2.0f), 4.0f, 1.0f, 90.0f, 11.0f, 20.0f,
                                5.0f, 7.0f, 4.0f, {0.95f, 0.7f, 0.0f, 0.75f}, {0.9f, 0.1f, 0.0f, 0.0f},
                                0.0f, 0.0f};

// One slot's setting in a row of the hit-point table.
struct SmokeSetting {
  int mode;
  float sizeAdd;
  float lifeAdd;
  // The slot whose emitter this one sits on, or -1 for a place of its own.
  int stackOn;
};
// In the table a slot keeps one kind in every row that uses it: smoke in 0, 2 and 4, fire in 1, 3
// and 5. modifySmoke relies on this, because it does not rebuild a running emitter for another
// mode.
struct SmokeRow {
  // The last row starts at -1, below any possible share, so the search in updateHpPictures finds a
  // row every time. A share of 0.65 fails 0.9 and 0.8 and takes the 0.6 row.
  float from;  // the row holds from this share of hit points up
  SmokeSetting slots[Building::kSmokeSlots];
};
constexpr SmokeSetting kOff{Building::kSmokeOff, 0.0f, 0.0f, -1};
constexpr SmokeSetting smoke(float size, float life) { return {Building::kSmokeOn, size, life, -1}; }
constexpr SmokeSetting fire(float size, float life, int on) { return {Building::kFireOn, size, life, on}; }
// Rows from the healthiest down; the first whose share is reached applies.
constexpr SmokeRow kSmokeTable[] = {
    {0.9f, {kOff, kOff, kOff, kOff, kOff, kOff}},
    {0.8f, {smoke(0, 0), kOff, kOff, kOff, kOff, kOff}},
    {0.6f, {smoke(15, 1), fire(0, 0, 0), kOff, kOff, kOff, kOff}},
    {0.4f, {smoke(30, 3), fire(10, 1, 0), smoke(0, 0), kOff, kOff, kOff}},
    {0.2f, {smoke(30, 3), fire(10, 1.5f, 0), smoke(20, 2), fire(0, 0, 2), kOff, kOff}},
    {-1.0f, {smoke(30, 3), fire(10, 1, 0), smoke(25, 2.5f), fire(2, 0, 2), smoke(10, 1), fire(0, 0, 4)}},
};

// A number in [0, 1) from the system generator.
float random01() {
  // A float holds every whole number up to 2^24 exactly, so a draw below kSteps cannot round up to
  // 1 in the division.
  constexpr int kSteps = 1 << 24;
  return static_cast<float>(Unit::pictureRandom(kSteps)) / static_cast<float>(kSteps);
}

// Asked anew on each call, so a changed setting counts from the next picture on.
bool effectsOpen() { return SettingInfo::instance(true)->getEffectsOpen(); }

engine::Texture2D* particleTexture(const std::string& path) {
  engine::TextureCache& cache = engine::TextureCache::getInstance();
  if (engine::Texture2D* texture = cache.getTextureForKey(path)) return texture;
  // A battle without art has no particle picture: the emitter draws plain quads.
  if (!engine::FileUtils::getInstance().isFileExist(path)) return nullptr;
  return cache.addImage(path);
}

// For nodes the building has retained itself. Taking the pointer by reference lets it be cleared,
// so a second call does nothing. The release comes last because it may free the node.
void dropNode(engine::Node*& node) {
  if (node == nullptr) return;
  node->stopAllActions();
  node->removeFromParentAndCleanup(true);
  node->release();
  node = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Body

void Building::loadResource() {
  // The finish animation's sheet is not in this list; showFinishAnimation loads it when it is
  // needed.
  static const char* const kSheets[] = {
      "battle/unitLayer/building/building0.plist",     "battle/unitLayer/building/building1.plist",
      "battle/unitLayer/building/building2.plist",     "battle/unitLayer/building/buildEffect1.plist",
      "battle/unitLayer/building/buildEffect2.plist",  "battle/unitLayer/buildingDie/buildingDie0.plist",
      "battle/unitLayer/buildingDie/buildingDie1.plist", "battle/unitLayer/buildingDie/buildingDie2.plist",
  };
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

// The caller must store the returned sprite, since a first call makes a new one. A later call with
// a missing frame leaves the old picture up, so a building without worn art goes on showing its
// normal body.
engine::Sprite* Building::showLayerFrame(engine::Sprite* layer, const std::string& frame) {
  if (layer == nullptr) {
    layer = createPicture(frame);
    addChild(layer);
  } else if (hasPicture(frame)) {
    layer->setSpriteFrame(frame);
  }
  return layer;
}

void Building::updateBody() {
  const char* folder = getResourceFolder().c_str();
  const char* state = bodyState_.c_str();
  setMainSprite(showLayerFrame(getMainSprite(), formatName(kBodyPattern, folder, state)));
  // The colour layers are made only for art that has them.
  struct Overlay {
    // The getter and setter are member pointers, so one loop serves both colour layers while Unit
    // keeps the sprites.
    const char* pattern;
    engine::Sprite* (Unit::*get)() const;
    void (Unit::*set)(engine::Sprite*);
  };
  static const Overlay kOverlays[] = {
      {kColorPattern, &Unit::getMainColorOverlay, &Unit::setMainColorOverlay},
      {kSecondColorPattern, &Unit::getSecondColorOverlay, &Unit::setSecondColorOverlay},
  };
  for (const Overlay& overlay : kOverlays) {
    const std::string frame = formatName(overlay.pattern, folder, state);
    // Without a frame for this state the layer is neither made nor changed; one made earlier stays
    // as it is.
    if (!hasPicture(frame)) continue;
    if (engine::Sprite* existing = (this->*overlay.get)()) {
      existing->setSpriteFrame(frame);
    } else {
      engine::Sprite* sprite = createPicture(frame);
      addChild(sprite);
      (this->*overlay.set)(sprite);
    }
  }
  // Flags depend on the body state too, so their loops have to be rebuilt with each change of it.
  updateAnimation();
}

std::string Building::flagPattern(int index) const {
  const char* folder = getResourceFolder().c_str();
  const char* state = bodyState_.c_str();
  // The doubled percent sign survives this first formatting as "%d", to be filled with the frame
  // number later. Index 0 gives "folder/normal/flag_%d.png", index 1 gives
  // "folder/normal/flag1_%d.png".
  return index == 0 ? formatName("%s/%s/flag_%%d.png", folder, state)
                    : formatName("%s/%s/flag%d_%%d.png", folder, state, index);
}

void Building::updateAnimation() {
  for (int i = 0; i < 3; ++i) {
    const std::string pattern = flagPattern(i);
    const std::string first = formatName(pattern.c_str(), 0);
    // A reference to the slot, so that making or removing the sprite below updates the member
    // itself.
    engine::Sprite*& flag = flagSprites_[i];
    // Frame 0 decides whether this state has the flag at all. If not, a flag left from the
    // previous state is removed and its slot cleared, so later code sees null and not a dead
    // pointer.
    if (!hasPicture(first)) {
      if (flag != nullptr) {
        flag->removeFromParentAndCleanup(true);
        flag = nullptr;
      }
      continue;
    }
    if (flag == nullptr) {
      flag = createPicture(first);
      addChild(flag);
    }
    // The old loop still plays the previous state's frames; left running, it would fight the new
    // one over the sprite's picture.
    flag->stopAllActions();
    flag->setSpriteFrame(first);
    // When no loop can be made, the flag simply stands still on frame 0.
    if (engine::RepeatForever* loop = ActionFactory::createRepeatForever("", pattern, kFlagFrameSeconds, 0.0f)) {
      flag->runAction(loop);
    }
  }
}

void Building::additive(bool on) {
  Unit::additive(on);
  // The flags are kept by this class and not by Unit, so their blending has to be switched here as
  // well.
  const engine::BlendFunc blend = on ? engine::BlendFunc::additive() : engine::BlendFunc::alphaNonPremultiplied();
  for (engine::Sprite* flag : flagSprites_) {
    if (flag != nullptr) flag->setBlendFunc(blend);
  }
}

void Building::setBodyPartsVisible(bool visible) {
  // Any of these may be null. The scaffold sprites are left out on purpose of the list's use: they
  // stay visible while the body is hidden.
  for (engine::Sprite* part : {getMainSprite(), getMainColorOverlay(), getSecondColorOverlay(), flagSprites_[0],
                               flagSprites_[1], flagSprites_[2]}) {
    if (part != nullptr) part->setVisible(visible);
  }
}

void Building::onBorn() {
  Unit::onBorn();
  // Under the second fog mode the fog layer decides what enemies see.
  const BattleLogic* logic = getBattleLogic();
  // An enemy building under that mode starts hidden; in all other cases, also without battle
  // logic, it starts visible.
  setVisible(logic == nullptr || !logic->getOpenFogTwo() || isAllianceUnit());
}

// ---------------------------------------------------------------------------
// Hit points: body state, smoke and fire, the bar

void Building::setHp(int32_t hp) {
  // The new value must be stored first, because both calls below read it back through getHp.
  Unit::setHp(hp);
  updateHP();
  updateHpPictures();
}

void Building::updateHpPictures() {
  const int32_t most = getHpMax();
  // A site's hit points climb from a low value, so without the construction check a building one
  // tenth done would look worn and burn in all its slots. The test of the maximum also guards the
  // division below.
  if (getHp() <= 0 || most <= 0 || underConstruction_ || !isPresentationOn() || !effectsOpen()) return;
  const float share = static_cast<float>(getHp()) / static_cast<float>(most);
  // Exactly half still counts as normal: 500 of 1000 is normal, 499 is worn.
  const char* state = share < 0.5f ? "worn0" : "normal";
  // The body is redrawn only when the state changes; doing it on every hit would restart the flag
  // loops each time.
  if (bodyState_ != state) {
    bodyState_ = state;
    updateBody();
    // updateBody may just have made a colour layer, so the player's colour is applied again.
    if (getPlayer() != nullptr) setUnitColor(getPlayer()->getColor());
  }
  for (const SmokeRow& row : kSmokeTable) {
    if (share < row.from) continue;
    // Slots run upward because a fire stacks on the smoke one slot below it, which must exist
    // before its position is read.
    for (int slot = 0; slot < kSmokeSlots; ++slot) {
      const SmokeSetting& setting = row.slots[slot];
      // Slots that are off are passed on too, which is how repair puts fires out: going from a
      // share of 0.55 to 0.85 stops slots 1 and 2 and leaves slot 0 with its smaller smoke.
      modifySmoke(slot, setting.mode, setting.sizeAdd, setting.lifeAdd, setting.stackOn);
    }
    // Lower rows would match as well and overwrite the setting, so the first match ends the
    // search.
    return;
  }
}

void Building::modifySmoke(int slot, int mode, float sizeAdd, float lifeAdd, int stackOn) {
  if (slot < 0 || slot >= kSmokeSlots) return;
  const CFGUnit* row = getConfig();
  // Without a table row the width counts as 0, which leaves only slots 0 and 1 usable.
  const int blockWidth = row != nullptr ? row->blockWidth : 0;
  // A block 2 wide uses slots 0 and 1, one 3 or 4 wide uses 0 to 3, and one 5 or wider uses all
  // six.
  if ((slot == 2 || slot == 3) && blockWidth <= kWideBlock) return;
  if ((slot == 4 || slot == 5) && blockWidth < kWidestBlock) return;
  engine::RefPtr<ParticleSystemGame>& emitter = smoke_[slot];
  if (mode == kSmokeOff) {
    if (emitter) {
      // Stopping ends the emission while living particles play out; the auto-remove set at
      // creation then takes the emitter from the building. Clearing the slot at once means the
      // next smoke starts with a fresh emitter.
      emitter->stopSystem();
      emitter.reset();
    }
    return;
  }
  const EmitterPreset& preset = mode == kFireOn ? kFirePreset : kSmokePreset;
  // Colours, spread and position are set only when the emitter is made. A running one gets just
  // new sizes, life and rate, so the smoke grows or shrinks without jumping to another place.
  if (!emitter) {
    ParticleSystemGame* made = ParticleSystemGame::createWithTotalParticles(preset.particles);
    if (made == nullptr) return;
    made->setTexture(particleTexture(formatName("%s/particle/fire.png", getResourceFolder().c_str())));
    made->setDuration(engine::ParticleSystem::kDurationInfinity);
    made->setEmitterMode(engine::ParticleSystem::Mode::Gravity);
    made->setAutoRemoveOnFinish(true);
    made->setPositionType(engine::ParticleSystem::PositionType::Relative);
    made->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    made->setSpeed(preset.speed);
    made->setSpeedVar(preset.speedVar);
    made->setPosVar(preset.posVar);
    made->setLifeVar(preset.lifeVar);
    made->setAngle(preset.angle);
    made->setAngleVar(preset.angleVar);
    made->setStartSizeVar(preset.startSizeVar);
    made->setEndSizeVar(preset.endSizeVar);
    made->setStartColor(preset.startColor);
    made->setStartColorVar({0.0f, 0.0f, 0.0f, 0.0f});
    made->setEndColor(preset.endColor);
    made->setEndColorVar({0.0f, 0.0f, 0.0f, 0.0f});
    made->setStartSpinVar(preset.startSpinVar);
    made->setEndSpin(preset.endSpin);
    made->setPosition(smokePosition(slot, stackOn));
    addChild(made, kSmokeZOrder);
    // The slot holds its own reference beside the parent's, so the pointer stays valid even after
    // the emitter has left the building.
    emitter = made;
  }
  emitter->setStartSize(preset.startSize + sizeAdd);
  emitter->setEndSize(preset.endSize + sizeAdd);
  emitter->setLife(preset.life + lifeAdd);
  // Total over life keeps about the full number of particles in the air whatever the life: smoke
  // with 3 seconds added gives 30 / 9.5, about 3.2 a second. This must follow setLife, whose value
  // it reads.
  emitter->setEmissionRate(static_cast<float>(emitter->getTotalParticles()) / emitter->getLife());
}

engine::Vec2 Building::smokePosition(int slot, int stackOn) const {
  // If the emitter to stack on is missing, the slot falls through and gets a place like any other.
  if (stackOn >= 0 && stackOn < kSmokeSlots && smoke_[stackOn]) {
    return smoke_[stackOn]->getPosition() + engine::Vec2(0.0f, kStackRaise);
  }
  const CFGUnit* row = getConfig();
  const MapManager* map = getMap();
  // Narrow buildings, or those without a row or map, use a loose box around their own origin: x
  // from -25 to 25, y from 0 to 50. A draw of 0.75 gives x = 0.75 x 50 - 25 = 12.5.
  if (row == nullptr || row->blockWidth <= kWideBlock || map == nullptr) {
    const float x = random01() * 2.0f * kLooseSmokeX - kLooseSmokeX;
    const float y = random01() * kLooseSmokeY;
    return engine::Vec2(x, y);
  }
  // A point of the footprint shrunk by half a tile: near one far edge or anywhere.
  const engine::Rect block = getBlockRect();
  // For a block starting at 10 and 5 wide, x is 10.5 and the width left is 4. The far edge is then
  // 14.5, and farX falls at most 0.2 x 4 = 0.8 short of it.
  const float x = block.origin.x + 0.5f;
  const float y = block.origin.y + 0.5f;
  const float width = block.size.width - 1.0f;
  const float height = block.size.height - 1.0f;
  const float r1 = random01();
  const float r2 = random01();
  const engine::Vec2 farX(x + width - 0.2f * width * r1, y + std::floor(r2 * height));
  const engine::Vec2 farY(x + std::floor(r1 * width), y + height - 0.2f * height * r2);
  const engine::Vec2 anywhere(x + std::floor(r1 * width), y + std::floor(r2 * height));
  // The unit id decides which far edge slot 0 gets, and slot 2 takes the other, so the two large
  // smokes stand apart. Other slots that reach this point land anywhere.
  const bool even = getUnitId() % 2 == 0;
  engine::Vec2 tile = anywhere;
  if (slot == 0) tile = even ? farX : farY;
  if (slot == 2) tile = even ? farY : farX;
  // The emitter is a child of the building, so the map point is turned into an offset from the
  // building's position.
  return map->tileToPoint(tile) - getPosition();
}

ParticleSystemGame* Building::getSmoke(int slot) const {
  return slot >= 0 && slot < kSmokeSlots ? smoke_[slot].get() : nullptr;
}

void Building::removeSmoke() {
  // Also run by the destructor, when the table row may be gone: no row is read here.
  for (engine::RefPtr<ParticleSystemGame>& emitter : smoke_) {
    // Turning slots off through modifySmoke would not do here: without a row its width checks
    // return early for slots 2 to 5 and leave them running.
    if (!emitter) continue;
    emitter->stopSystem();
    emitter.reset();
  }
}

void Building::showHP() {
  if (!isPresentationOn()) return;
  if (hpBar_ == nullptr) {
    // Made on the first showing and kept as a child afterwards; later calls only refresh and
    // reveal it.
    hpBar_ = HPBar::create(HPBar::kBuildingBar, kHpBarWidth, getResourceFolder(), !isAllianceUnit());
    if (hpBar_ == nullptr) return;
    const CFGUnit* row = getConfig();
    const float useHeight = row != nullptr ? static_cast<float>(row->height) : 0.0f;
    hpBar_->setPosition(0.0f, kHpBarDrop * useHeight);
    addChild(hpBar_);
  }
  hpBar_->setHpMax(getHpMax());
  hpBar_->setHp(getHp());
  hpBar_->update();
  // A fade still running from an earlier hide would hide the bar again.
  hpBar_->stopAllActions();
  // A fade stopped halfway leaves the bar partly transparent, so full opacity is restored along
  // with visibility.
  hpBar_->setOpacity(255);
  hpBar_->setVisible(true);
}

void Building::updateHP() {
  // A hidden bar may go stale, since showHP loads the current values before it is seen again.
  if (hpBar_ == nullptr || !hpBar_->isVisible()) return;
  hpBar_->setHpMax(getHpMax());
  hpBar_->setHp(getHp());
  hpBar_->update();
}

void Building::hideHP(bool fade) {
  if (hpBar_ == nullptr) return;
  hpBar_->stopAllActions();
  if (fade && isPresentationOn() && effectsOpen()) {
    hpBar_->setOpacity(255);
    // The closing Hide matters: a bar merely faded to opacity 0 would still count as visible in
    // updateHP.
    hpBar_->runAction(engine::Sequence::create({engine::FadeOut::create(kHpFadeSeconds), engine::Hide::create()}));
  } else {
    hpBar_->setVisible(false);
  }
}

// ---------------------------------------------------------------------------
// Firing-range rings

engine::Node* Building::firingRangeCreate(const engine::Color3B& tint) const {
  // The ring is returned without being stored or retained; the calling method does both and adds
  // it to the scene.
  return createFiringRangeRing(firingRangeDiameter(getFiringRangeMax()), tint);
}

namespace {

// The ring's own scale for its diameter (1 without art).
float ringScale(const engine::Node* ring, float diameter) {
  // A diameter of 600 over a picture 300 wide gives a scale of 2. A ring without a picture has
  // width 0 and must not be divided by.
  const float width = ring->getContentSize().width;
  return width > 0.0f ? diameter / width : 1.0f;
}

}  // namespace

void Building::firingRangeShow() {
  const int range = getFiringRangeMax();
  // A building that cannot fire has no range to show, so no ring is made for it.
  if (range <= 0 || !isPresentationOn() || !effectsOpen()) return;
  const float diameter = firingRangeDiameter(range);
  if (ownRangeRing_ == nullptr) {
    ownRangeRing_ = firingRangeCreate(isAllianceUnit() ? kAlliedRingTint : kEnemyRingTint);
    // The ring hangs in the replication node and not under the building, so the member needs its
    // own reference; dropNode gives it back.
    ownRangeRing_->retain();
    addChildToReplicationNode(ownRangeRing_, kRingLayer);
  }
  const float k = ringScale(ownRangeRing_, diameter);
  ownRangeRing_->stopAllActions();
  // Restarting from hidden, clear and small gives the same opening even when a hide was still
  // running.
  ownRangeRing_->setVisible(false);
  ownRangeRing_->setOpacity(0);
  ownRangeRing_->setScale(0.2f * k);
  // The ring shoots past its size to 1.4 times in 0.12 seconds and settles in 0.08, while the
  // fade-in spans the same 0.2 seconds.
  ownRangeRing_->runAction(engine::Spawn::create(
      {engine::Sequence::create({engine::Show::create(), engine::ScaleTo::create(0.12f, 1.4f * k),
                                 engine::ScaleTo::create(0.08f, k)}),
       engine::FadeIn::create(0.2f)}));
}

void Building::firingRangeHide() {
  if (ownRangeRing_ == nullptr) return;
  ownRangeRing_->stopAllActions();
  // A ring already hidden would otherwise flare up again just to be closed.
  if (!ownRangeRing_->isVisible() || !isPresentationOn()) {
    ownRangeRing_->setVisible(false);
    return;
  }
  const float k = ringScale(ownRangeRing_, firingRangeDiameter(getFiringRangeMax()));
  // The opening in reverse: a small swell, then a shrink to a fifth. Hide runs last, so the next
  // call finds the ring invisible and returns early.
  ownRangeRing_->runAction(engine::Spawn::create(
      {engine::Sequence::create({engine::ScaleTo::create(0.08f, 1.1f * k), engine::ScaleTo::create(0.12f, 0.2f * k),
                                 engine::Hide::create()}),
       engine::FadeOut::create(0.2f)}));
}

namespace {

// Shows a ring to the other side for a moment: opacity 100, then a slow fade.
void flashRing(engine::Node* ring) {
  // Dropping the earlier sequence makes a repeated call start the full hold again, where the old
  // fade would otherwise go on darkening the ring.
  ring->stopAllActions();
  ring->setVisible(true);
  ring->setOpacity(kEnemyRingOpacity);
  ring->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kEnemyRingHoldSeconds), engine::FadeTo::create(kEnemyRingFadeSeconds, 0)}));
}

}  // namespace

void Building::firingRangeShowForEnemy() {
  if (getFiringRangeMax() <= 0 || !isPresentationOn() || !effectsOpen()) return;
  // This ring is separate from the selection ring, so selecting or unselecting the building does
  // not cut the flash short.
  if (enemyRangeRing_ == nullptr) {
    enemyRangeRing_ = firingRangeCreate(isAllianceUnit() ? kAlliedRingTint : kEnemyRingTint);
    enemyRangeRing_->retain();
    addChildToReplicationNode(enemyRangeRing_, kRingLayer);
  }
  flashRing(enemyRangeRing_);
}

void Building::counterStealthRangeShowForEnemy() {
  const BattleLogic* logic = getBattleLogic();
  const BattlePlayer* self = logic != nullptr ? logic->getSelf() : nullptr;
  // Shown only when the local player is on another team than the owner, which is why the ring
  // below can use the enemy tint without a check.
  if (self == nullptr || self->getTeam() == getOwnerTeam() || !isPresentationOn() || !effectsOpen()) return;
  if (stealthRangeRing_ == nullptr) {
    stealthRangeRing_ = firingRangeCreate(kEnemyRingTint);
    stealthRangeRing_->retain();
    addChildToReplicationNode(stealthRangeRing_, kRingLayer);
  }
  flashRing(stealthRangeRing_);
}

// ---------------------------------------------------------------------------
// Selection look

void Building::selected() {
  // Each look started here is ended in unselected, so a step added to one method needs its
  // counterpart in the other.
  Unit::selected();
  showHP();
  updateHP();
  firingRangeShow();
  showRallyAction();
  runActionTint(true);
  runActionScale(true);
}

void Building::unselected() {
  Unit::unselected();
  hideHP(false);
  firingRangeHide();
  removeRallyAction();
  runActionTint(false);
  runActionScale(false);
}

void Building::runActionTint(bool on) {
  stopActionByTag(kTintActionTag);
  // The pulse may have been stopped while bright, so the plain colour is put back whether or not a
  // new one follows.
  setColor(engine::Color3B(255, 255, 255));
  if (!on || !isPresentationOn()) return;
  BrightFromTo* up = BrightFromTo::create(kPulseSeconds, 0.0f, kPulseBrightness, kPulseDepth);
  BrightFromTo* down = BrightFromTo::create(kPulseSeconds, kPulseBrightness, 0.0f, kPulseDepth);
  if (up == nullptr || down == nullptr) return;
  // One pulse takes 1.6 seconds, up and down, and repeats until the tag is used to stop it.
  engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({up, down}));
  pulse->setTag(kTintActionTag);
  runAction(pulse);
}

void Building::runActionScale(bool on) {
  stopActionByTag(kScaleActionTag);
  const float base = getDisplayScale();
  // Resets a pop cut off midway, so quick repeated selections do not leave the building enlarged.
  // With a display scale of 0.875 the pop goes to 0.9625 and back.
  setScale(base);
  if (!on || !isPresentationOn()) return;
  engine::Action* pop = engine::Sequence::create(
      {engine::ScaleTo::create(kPopSeconds, kPopScale * base), engine::ScaleTo::create(kPopSeconds, base)});
  pop->setTag(kScaleActionTag);
  runAction(pop);
}

// Only the local player sees where a selected building sends what it makes.
void Building::showRallyAction() {
  BattleLogic* logic = getBattleLogic();
  const BattlePlayer* owner = getPlayer();
  // An arrow that already exists ends the call, so selecting twice does not add a second one.
  if (rallyArrow_ != nullptr || logic == nullptr || logic->getScene() == nullptr || logic->isRecovering() ||
      owner == nullptr || !owner->isBattleSelf()) {
    return;
  }
  rallyArrow_ = logic->getScene()->createMoveLine(kRallyArrowFrame);
  if (rallyArrow_ == nullptr) return;
  // The arrow lives in a unit layer and not under the building, so it is retained here and
  // released through dropNode.
  rallyArrow_->retain();
  logic->addNode(rallyArrow_, kUnitLayer5);
  // The rally point can change (or follow its rally unit) while selected.
  stopActionByTag(kRallyCheckTag);
  // The update comes before the delay, so the arrow is placed as soon as the action starts and not
  // half a second later.
  engine::Action* check = engine::RepeatForever::create(engine::Sequence::create(
      {engine::CallFunc::create([this] { updateRallyArrow(); }), engine::DelayTime::create(kRallyCheckSeconds)}));
  check->setTag(kRallyCheckTag);
  runAction(check);
}

void Building::updateRallyArrow() {
  if (rallyArrow_ == nullptr) return;
  // A building that is not a SoldierMake producer gets the "no point" value below, which hides the
  // arrow.
  const auto* producer = dynamic_cast<const SoldierMake*>(asProducer());
  const engine::Vec2 point =
      producer != nullptr ? producer->getRallyPoint() : engine::Vec2(SoldierMake::kNoPoint, SoldierMake::kNoPoint);
  if (point.x == SoldierMake::kNoPoint && point.y == SoldierMake::kNoPoint) {
    rallyArrow_->setVisible(false);
    return;
  }
  rallyArrow_->setVisible(true);
  const BattleLogic* logic = getBattleLogic();
  if (logic != nullptr && logic->getScene() != nullptr) {
    logic->getScene()->updateMoveLine(rallyArrow_, getPosition(), point);
  }
}

void Building::removeRallyAction() {
  // The repeating check goes first, since it works on the arrow that is dropped next.
  stopActionByTag(kRallyCheckTag);
  dropNode(rallyArrow_);
}

// ---------------------------------------------------------------------------
// Construction pictures

bool Building::createBuildAnimate() {
  const CFGUnit* row = getConfig();
  if (row == nullptr || !isPresentationOn()) return false;
  // The picture is chosen by the row's width and height: 3 by 3 looks for "buildEffect/3x3/0.png".
  // Without it the method returns false and the caller leaves the body showing.
  const std::string scaffold = formatName("buildEffect/%dx%d/0.png", row->width, row->height);
  if (!hasPicture(scaffold)) return false;
  // The scaffold takes the body sprite's place, so it stands exactly where the body will reappear.
  const engine::Vec2 place = getMainSprite() != nullptr ? getMainSprite()->getPosition() : engine::Vec2();
  if (scaffoldSprite_ == nullptr) {
    scaffoldSprite_ = createPicture(scaffold);
    scaffoldSprite_->setPosition(place);
    addChild(scaffoldSprite_);
  }
  const std::string flag = formatName("buildEffect/%dx%d/flag_0.png", row->width, row->height);
  // The flag is optional: a site with a scaffold but no flag picture still counts as made.
  if (scaffoldFlagSprite_ == nullptr && hasPicture(flag)) {
    scaffoldFlagSprite_ = createPicture(flag);
    scaffoldFlagSprite_->setPosition(place);
    addChild(scaffoldFlagSprite_);
  }
  return true;
}

void Building::startBuildAnimate() {
  const CFGUnit* row = getConfig();
  if (row == nullptr || scaffoldSprite_ == nullptr || scaffoldFlagSprite_ == nullptr || !isPresentationOn()) return;
  // The tag records that the loop was started, so buildFireAnimate does not add another one on
  // later calls.
  scaffoldFlagSprite_->setTag(kScaffoldStepTag);
  const std::string pattern = formatName("buildEffect/%dx%d/flag_%%d.png", row->width, row->height);
  if (engine::RepeatForever* loop =
          ActionFactory::createRepeatForever(kScaffoldSheet, pattern, kScaffoldFrameSeconds, 0.0f)) {
    scaffoldFlagSprite_->runAction(loop);
  }
}

void Building::buildFireAnimate(float fraction) {
  if (!isPresentationOn()) return;
  if (scaffoldFlagSprite_ != nullptr && scaffoldFlagSprite_->getTag() != kScaffoldStepTag) startBuildAnimate();
  const CFGUnit* row = getConfig();
  // Past half of the construction the scaffold changes once to its second picture; exactly 0.5 is
  // not enough. The tag on this sprite, separate from the flag's, keeps later calls from doing it
  // again.
  if (fraction > 0.5f && row != nullptr && scaffoldSprite_ != nullptr &&
      scaffoldSprite_->getTag() != kScaffoldStepTag) {
    scaffoldSprite_->setTag(kScaffoldStepTag);
    const std::string risen = formatName("buildEffect/%dx%d/1.png", row->width, row->height);
    if (hasPicture(risen)) scaffoldSprite_->setSpriteFrame(risen);
  }
}

void Building::finishBuildAnimate() {
  // Pointers to the members are walked, so that each one is cleared together with its sprite.
  for (engine::Sprite** sprite : {&scaffoldSprite_, &scaffoldFlagSprite_}) {
    if (*sprite == nullptr) continue;
    (*sprite)->removeFromParentAndCleanup(true);
    *sprite = nullptr;
  }
  setBodyPartsVisible(true);
}

void Building::showScaffold() {
  // This comes before anything is hidden, so a site without scaffold art keeps its body visible.
  if (!createBuildAnimate()) return;
  additive(false);
  setOpacity(255);
  setBodyPartsVisible(false);
  startBuildAnimate();
}

void Building::showBuildSpark() {
  if (!isPresentationOn() || !effectsOpen()) return;
  const std::string first = formatName(kSparkPattern, 0);
  const CFGUnit* row = getConfig();
  if (row == nullptr || !hasPicture(first)) return;
  // Half the shorter side of the block in pixels: a 4 by 3 block gives 3 x 49.535 x 0.5, about 74.
  const float side = static_cast<float>(std::min(row->blockWidth, row->blockHeight)) * kTilePixels * 0.5f;
  // One of two opposite quarters of the site, chosen at random.
  const bool upper = pictureRandom(2) == 0;
  const float dx = random01() * side;
  const float dy = random01() * side;
  engine::Sprite* spark = createPicture(first);
  spark->setScale(kSparkScale);
  // Both offsets share one sign, so the spark falls in the upper right or the lower left quarter.
  spark->setPosition(upper ? engine::Vec2(dx, dy) : engine::Vec2(-dx, -dy));
  spark->runAction(ActionFactory::createAnimateWithRemoveSelf("", kSparkPattern, kSparkFrameSeconds));
  addChild(spark);
}

void Building::showFinishAnimation() {
  const BattlePlayer* owner = getPlayer();
  if (!isPresentationOn() || owner == nullptr || !owner->isBattleSelf() || getMainSprite() == nullptr) return;
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kBuildFinishSheet);
  if (!hasPicture("buildFinish/0.png")) return;
  engine::Sprite* flash = createPicture("buildFinish/0.png");
  flash->setAnchorPoint(engine::Vec2(0.5f, 0.35f));
  const float width = flash->getContentSize().width;
  // Fits the picture to the building: content 200 wide under a picture 400 wide gives a scale of
  // 0.5.
  if (width > 0.0f) flash->setScale(getContentSize().width / width);
  flash->runAction(ActionFactory::createAnimateWithRemoveSelf(kBuildFinishSheet, "buildFinish/%d.png",
                                                              kFinishFrameSeconds));
  addChild(flash, kFinishZOrder);
}

// ---------------------------------------------------------------------------
// Death and leaving the scene

void Building::dieAndRemoveSelf() {
  // These four calls come before the early exit, so bar, smoke and progress bar are dealt with on
  // both paths.
  hideHP(false);
  firingRangeHide();
  removeSmoke();
  removeProgressBar();
  if (!isPresentationOn() || !effectsOpen() || getParent() == nullptr) {
    removeFromParentAndCleanup(true);
    return;
  }
  playDeathSound();
  // This must run before the ruin and blasts are added, as they become children too and would be
  // hidden with the rest. The old children stay attached until the building itself leaves.
  for (engine::Node* child : getChildren()) child->setVisible(false);
  deathVariant_ = pictureRandom(kDeathVariants);
  // Names both the sheet and the frame folder: variant 2 loads buildingDie2.plist and shows
  // "buildingDie2/bg.png".
  const std::string ruins = formatName("buildingDie%d", deathVariant_);
  engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
      formatName("battle/unitLayer/buildingDie/%s.plist", ruins.c_str()));
  const float scale = deathVariant_ == 1 ? 1.4222f : 1.3333f;
  engine::Sprite* ruin = createPicture(ruins + "/bg.png");
  ruin->setScale(scale);
  ruin->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kRuinHoldSeconds), engine::FadeOut::create(kRuinFadeSeconds)}));
  addChild(ruin);
  for (int i = 0; i < kDeathAnimations; ++i) {
    const std::string pattern = formatName("%s/%d/%%d.png", ruins.c_str(), i);
    const std::string first = formatName(pattern.c_str(), 0);
    // The first missing number ends the loop, so a variant's animations must be numbered from 0
    // without gaps.
    if (!hasPicture(first)) break;
    engine::Sprite* blast = createPicture(first);
    blast->setScale(scale);
    blast->runAction(ActionFactory::createAnimateWithRemoveSelf("", pattern, kRuinFrameSeconds));
    addChild(blast);
  }
  // The building stays as the ruin's parent until hold and fade are over, then removes itself.
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kRuinHoldSeconds + kRuinFadeSeconds), engine::RemoveSelf::create()}));
}

void Building::releasePictures() {
  // Rings and arrow hang in other nodes, so they would stay on the map if they were not dropped
  // here by hand.
  dropNode(ownRangeRing_);
  dropNode(enemyRangeRing_);
  dropNode(stealthRangeRing_);
  removeRallyAction();
  removeSmoke();
}

void Building::removeFromParentAndCleanup(bool cleanup) {
  // Pictures and progress bar go before the base call, because leaving the parent may free the
  // building and its members must not be touched after that.
  releasePictures();
  removeProgressBar();
  Unit::removeFromParentAndCleanup(cleanup);
}
