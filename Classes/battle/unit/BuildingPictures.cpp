// The building's hit-point pictures: the worn body, the smoke and fire slots
// by hit-point fraction, and the HP bar. Presentation only: nothing here is
// read by the logic, and nothing runs without a scene or while catching up.
#include <cstdio>
#include <cstdlib>

#include "Common/component/BrightFromTo.h"
#include "Common/component/ParticleSystemGame.h"
#include "battle/logic/BattleLogic.h"
#include "battle/map/MapManager.h"
#include "battle/unit/Building.h"
#include "battle/unit/HPBar.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/BlendFunc.h"
#include "engine/textures/TextureCache.h"
#include "foundation/CFGUnit.h"
#include "info/SettingInfo.h"

namespace {

constexpr int kHpBarWidth = 425;
constexpr float kHpBarDrop = -21.0f;  // by use height
constexpr float kHpFadeSeconds = 0.5f;
constexpr int kSmokeZOrder = 10;
constexpr float kStackRaise = 4.0f;
constexpr float kWornBelow = 0.5f;
constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseBrightness = 0.25f;
constexpr float kBounceSeconds = 0.09f;

// One emitter look: smoke or fire.
struct SmokePreset {
  int particles;
  float speed, speedVar;
  float posVarX, posVarY;
  float life, lifeVar;
  float angle, angleVar;
  float startSize, startSizeVar;
  float endSize, endSizeVar;
  engine::Color4F startColor, endColor;
  bool spins;
};

const SmokePreset kSmoke{30, 17, 2, 5, 2, 6.5f, 2, 90, 18, 55, 10, 40, 8, {0, 0, 0, 0.38f}, {0, 0, 0, 0}, true};
const SmokePreset kFire{25,  15, 2, 2, 2, 4,    1, 90, 11, 20, 5,  7,  4,
                        {0.95f, 0.7f, 0, 0.75f}, {0.9f, 0.1f, 0, 0}, false};

// A slot's setting for one hit-point band: mode, size and life additions, the slot it stands on.
struct SlotSetting {
  int mode;
  float sizeAdd;
  float lifeAdd;
  int stackOn;
};

constexpr SlotSetting kOff{0, 0, 0, -1};

// Rows from the highest band down: at least 0.9, 0.8, 0.6, 0.4, 0.2, and below.
constexpr float kBandFloor[6] = {0.9f, 0.8f, 0.6f, 0.4f, 0.2f, -1.0f};
const SlotSetting kBands[6][Building::kSmokeSlots] = {
    {kOff, kOff, kOff, kOff, kOff, kOff},
    {{1, 0, 0, -1}, kOff, kOff, kOff, kOff, kOff},
    {{1, 15, 1, -1}, {2, 0, 0, 0}, kOff, kOff, kOff, kOff},
    {{1, 30, 3, -1}, {2, 10, 1, 0}, {1, 0, 0, -1}, kOff, kOff, kOff},
    {{1, 30, 3, -1}, {2, 10, 1.5f, 0}, {1, 20, 2, -1}, {2, 0, 0, 2}, kOff, kOff},
    {{1, 30, 3, -1}, {2, 10, 1, 0}, {1, 25, 2.5f, -1}, {2, 2, 0, 2}, {1, 10, 1, -1}, {2, 0, 0, 4}},
};

float random01() { return static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f); }

bool effectsOn(const Unit& unit) { return unit.isPresentationOn() && SettingInfo::instance(true)->getEffectsOpen(); }

}  // namespace

ParticleSystemGame* Building::getSmoke(int slot) const {
  return slot >= 0 && slot < kSmokeSlots ? smoke_[slot].get() : nullptr;
}

void Building::setHp(int32_t hp) {
  Unit::setHp(hp);
  updateHP();
  if (hp <= 0 || isUnderConstruction() || !effectsOn(*this)) return;
  const int32_t most = getHpMax();
  const float fraction = most > 0 ? static_cast<float>(hp) / static_cast<float>(most) : 1.0f;
  bodyState_ = fraction < kWornBelow ? "worn0" : "normal";
  updateSmoke(fraction);
}

void Building::updateSmoke(float fraction) {
  int band = 0;
  while (band < 5 && fraction < kBandFloor[band]) ++band;
  for (int slot = 0; slot < kSmokeSlots; ++slot) {
    const SlotSetting& setting = kBands[band][slot];
    modifySmoke(slot, setting.mode, setting.sizeAdd, setting.lifeAdd, setting.stackOn);
  }
}

void Building::modifySmoke(int slot, int mode, float sizeAdd, float lifeAdd, int stackOn) {
  if (slot < 0 || slot >= kSmokeSlots) return;
  const CFGUnit* row = getConfig();
  const int blockWidth = row != nullptr ? row->blockWidth : 0;
  if ((slot == 2 || slot == 3) && blockWidth <= 2) return;
  if ((slot == 4 || slot == 5) && blockWidth < 5) return;
  if (mode == 0) {
    if (smoke_[slot]) {
      smoke_[slot]->stopSystem();
      smoke_[slot].reset();
    }
    return;
  }
  const SmokePreset& preset = mode == 1 ? kSmoke : kFire;
  if (!smoke_[slot]) {
    ParticleSystemGame* emitter = ParticleSystemGame::createWithTotalParticles(preset.particles);
    char texture[96];
    std::snprintf(texture, sizeof texture, "%s/particle/fire.png", getResourceFolder().c_str());
    if (engine::Texture2D* picture = engine::TextureCache::getInstance().addImage(texture)) {
      emitter->setTexture(picture);
    }
    emitter->setDuration(engine::ParticleSystem::kDurationInfinity);
    emitter->setEmitterMode(engine::ParticleSystem::Mode::Gravity);
    emitter->setAutoRemoveOnFinish(true);
    emitter->setPositionType(engine::ParticleSystem::PositionType::Relative);
    emitter->setBlendFunc(engine::BlendFunc::alphaPremultiplied());
    emitter->setSpeed(preset.speed);
    emitter->setSpeedVar(preset.speedVar);
    emitter->setPosVar(engine::Vec2(preset.posVarX, preset.posVarY));
    emitter->setLifeVar(preset.lifeVar);
    emitter->setAngle(preset.angle);
    emitter->setAngleVar(preset.angleVar);
    emitter->setStartSizeVar(preset.startSizeVar);
    emitter->setEndSizeVar(preset.endSizeVar);
    emitter->setStartColor(preset.startColor);
    emitter->setEndColor(preset.endColor);
    if (preset.spins) {
      emitter->setStartSpinVar(360.0f);
      emitter->setEndSpin(-99999.0f);
    }
    engine::Vec2 at;
    if (stackOn >= 0 && stackOn < kSmokeSlots && smoke_[stackOn]) {
      at = smoke_[stackOn]->getPosition() + engine::Vec2(0.0f, kStackRaise);
    } else if (blockWidth > 2 && getMap() != nullptr) {
      const engine::Rect block = getBlockRect();
      const float x = block.origin.x + 0.5f;
      const float y = block.origin.y + 0.5f;
      const float width = block.size.width - 1.0f;
      const float height = block.size.height - 1.0f;
      const float r1 = random01();
      const float r2 = random01();
      const bool farX = (slot == 0) == (getUnitId() % 2 == 0);
      engine::Vec2 tile(x + static_cast<float>(static_cast<int>(r1 * width)),
                        y + static_cast<float>(static_cast<int>(r2 * height)));
      if (slot == 0 || slot == 2) {
        tile = farX ? engine::Vec2(x + width - 0.2f * width * r1, y + static_cast<float>(static_cast<int>(r2 * height)))
                    : engine::Vec2(x + static_cast<float>(static_cast<int>(r1 * width)), y + height - 0.2f * height * r2);
      }
      at = getMap()->tileToPoint(tile) - getPosition();
    } else {
      at = engine::Vec2(random01() * 50.0f - 25.0f, random01() * 50.0f);
    }
    emitter->setPosition(at);
    addChild(emitter, kSmokeZOrder);
    smoke_[slot] = emitter;
  }
  ParticleSystemGame* emitter = smoke_[slot].get();
  emitter->setStartSize(preset.startSize + sizeAdd);
  emitter->setEndSize(preset.endSize + sizeAdd);
  emitter->setLife(preset.life + lifeAdd);
  emitter->setEmissionRate(static_cast<float>(emitter->getTotalParticles()) / emitter->getLife());
}

void Building::removeSmoke() {
  for (engine::RefPtr<ParticleSystemGame>& emitter : smoke_) {
    if (!emitter) continue;
    emitter->stopSystem();
    emitter.reset();
  }
}

void Building::selected() {
  Unit::selected();
  showHP();
  updateHP();
  runActionTint(true);
  runActionScale(true);
}

void Building::unselected() {
  Unit::unselected();
  hideHP(false);
  runActionTint(false);
  runActionScale(false);
}

void Building::runActionTint(bool on) {
  stopActionByTag(kTintActionTag);
  setColor(engine::Color3B(255, 255, 255));
  if (!on || !isPresentationOn()) return;
  BrightFromTo* brighten = BrightFromTo::create(kPulseSeconds, 0.0f, kPulseBrightness, 1);
  BrightFromTo* darken = BrightFromTo::create(kPulseSeconds, kPulseBrightness, 0.0f, 1);
  if (brighten == nullptr || darken == nullptr) return;
  engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({brighten, darken}));
  pulse->setTag(kTintActionTag);
  runAction(pulse);
}

void Building::runActionScale(bool on) {
  stopActionByTag(kScaleActionTag);
  setScale(getLogicalScale());
  if (!on || !isPresentationOn()) return;
  engine::Action* bounce = engine::Sequence::create({engine::ScaleTo::create(kBounceSeconds, getLogicalScale() * 1.1f),
                                                     engine::ScaleTo::create(kBounceSeconds, getLogicalScale())});
  bounce->setTag(kScaleActionTag);
  runAction(bounce);
}

void Building::showHP() {
  BattleLogic* logic = getBattleLogic();
  if (logic == nullptr || logic->isRecovering() || logic->getScene() == nullptr) return;
  if (hpBar_ == nullptr) {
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
  hpBar_->stopAllActions();
  hpBar_->setOpacity(255);
  hpBar_->setVisible(true);
}

void Building::updateHP() {
  if (hpBar_ == nullptr || !hpBar_->isVisible()) return;
  hpBar_->setHpMax(getHpMax());
  hpBar_->setHp(getHp());
  hpBar_->update();
}

void Building::hideHP(bool fade) {
  if (hpBar_ == nullptr) return;
  hpBar_->stopAllActions();
  if (fade && effectsOn(*this)) {
    hpBar_->setOpacity(255);
    hpBar_->runAction(engine::Sequence::create({engine::FadeOut::create(kHpFadeSeconds), engine::Hide::create()}));
    return;
  }
  hpBar_->setVisible(false);
}
