/*
 * Turns battle events into calls on the audio engine. A unit sound arrives as a BattleSoundSource,
 * is filtered by battleSilenced, the stage flag and then distance or ownership, becomes a file
 * path and ends in playEffect, which applies the mute and the repeat interval. The player given to
 * setPlayer gates the playBattle overloads, so they are silent before it is set and after reset.
 * Toolkit widgets reach the same playEffect through an adapter.
 */
#include "battle/logic/BattleSound.h"

#include <cmath>
#include <cstdlib>

#include "Common/BattleEffectSounds.h"
#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/CFGSound.h"
#include "foundation/TimeUtils.h"

namespace {
constexpr float kTileWidth = 70.0f;
constexpr float kTileHeight = 42.0f;

float storedVolume(const char* key) {
  const std::string text = engine::SettingsStore::getInstance().getStringForKey(key, std::string());
  // Volumes are stored as percentages: "50" gives 0.5, and a key without text gives full volume.
  return text.empty() ? 1.0f : static_cast<float>(std::atoi(text.c_str())) / 100.0f;
}
}  // namespace

std::string BattleSound::typeToString(int kind) {
  static const char* const kNames[] = {"selected", "makeStart", "makeComplete", "die",
                                       "move",     "attack",    "shot",         "hit"};
  return kind >= 0 && kind < 8 ? kNames[kind] : "";
}

std::string BattleSound::classToString(int unitClass) {
  switch (unitClass) {
    case kUnitClassSoldier: return "soldier";
    case kUnitClassBuilding: return "building";
    case kUnitClassBullet: return "bullet";
    case kUnitClassMineral: return "mineral";
    default: return "";
  }
}

// Pan follows the sideways offset alone, gain the straight distance; both outputs stay untouched
// when the result is false. For dx = -7, dy = 0, pan is -(7 - 4) / (10 - 4) = -0.5, and g is (24 -
// 7) / 23, about 0.74, which gives gain 0.55.
bool BattleSound::placeSound(float dx, float dy, float& pan, float& gain) {
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > kMaxDistance) return false;
  const float side = std::fabs(dx);
  const float sign = dx < 0.0f ? -1.0f : 1.0f;
  if (side <= kPanStart) {
    pan = 0.0f;
  } else if (side <= kPanFull) {
    pan = sign * (side - kPanStart) / (kPanFull - kPanStart);
  } else {
    pan = sign;
  }
  if (distance <= kNearDistance) {
    gain = 1.0f;
    return true;
  }
  const float g = (kMaxDistance - distance) / (kMaxDistance - kNearDistance);
  // Thresholds must stay in descending order, because the first one exceeded wins. At 0.25 and
  // below, g itself is the gain, fading to 0 at 24 tiles.
  static const float kSteps[][2] = {{0.95f, 1.0f}, {0.75f, 0.75f}, {0.55f, 0.55f},
                                    {0.4f, 0.4f},  {0.3f, 0.3f},   {0.25f, 0.25f}};
  for (const auto& step : kSteps) {
    if (g > step[0]) {
      gain = step[1];
      return true;
    }
  }
  gain = g;
  return true;
}

void BattleSound::reset() {
  stopBackgroundMusic();
  effectVolume_ = 1.0f;
  musicVolume_ = 1.0f;
  player_ = nullptr;
  playTimes_.clear();
}

void BattleSound::loadVolumeFromUserSetting() {
  setMusicVolume(storedVolume("GameSettingVoiceValue0"));
  setEffectVolume(storedVolume("GameSettingVoiceValue1"));
}

void BattleSound::setEffectVolume(float volume) {
  effectVolume_ = volume;
  engine::AudioEngine::instance().setEffectsVolume(volume);
}

void BattleSound::setMusicVolume(float volume) {
  musicVolume_ = volume;
  engine::AudioEngine::instance().setBackgroundMusicVolume(volume);
}

void BattleSound::playBackgroundMusic(const std::string& path) {
  // Asking for the current track again leaves it running instead of restarting it.
  if (path == currentMusic_) return;
  engine::AudioEngine::instance().stopBackgroundMusic(false);
  currentMusic_ = path;
  engine::AudioEngine::instance().playBackgroundMusic(path, true);
}

void BattleSound::stopBackgroundMusic() {
  // Without forgetting the path, playBackgroundMusic would take the stopped track for the current
  // one and refuse to start it again.
  currentMusic_.clear();
  engine::AudioEngine::instance().stopBackgroundMusic(false);
}

int64_t BattleSound::getPlayTime(const std::string& path) const {
  const auto found = playTimes_.find(path);
  return found != playTimes_.end() ? found->second : 0;
}

void BattleSound::playEffect(const std::string& path, int minIntervalMs, float pan, float gain) {
  if (effectVolume_ <= 0.0f) return;
  const int64_t now = TimeUtils::millsecond();
  if (minIntervalMs > 0 && now - getPlayTime(path) < minIntervalMs) return;
  // Stamped before the file check, so a missing file is also looked up no more than once per
  // interval. Muted calls return earlier and leave no stamp.
  playTimes_[path] = now;
  if (engine::FileUtils::getInstance().isFileExist(path)) {
    engine::AudioEngine::instance().playEffect(path, false, 1.0f, pan, gain);
  }
}

int BattleSound::intervalOf(const std::string& path) {
  const CFGSound* row = CFGSound::getConfig(path);
  return row != nullptr && row->interval != 0 ? row->interval : kDefaultInterval;
}

// No player means silence, but a player without a logic is still heard.
bool BattleSound::battleSilenced() const {
  if (player_ == nullptr) return true;
  const BattleLogic* logic = player_->getLogic();
  return logic != nullptr && (logic->isRecovering() || !logic->getBattleSoundOn());
}

void BattleSound::playBattle(const BattleSoundSource& unit, int kind) {
  if (battleSilenced() || !unit.onStage) return;
  const std::string classText = classToString(unit.unitClass);
  const std::string kindText = typeToString(kind);
  if (classText.empty() || kindText.empty()) return;
  char path[256];
  // These three kinds are placed by distance and heard for units of any owner; the remaining kinds
  // are voices, kept for the viewed player's own units.
  if (kind == kSoundShot || kind == kSoundHit || kind == kSoundDie) {
    if (kind != kSoundDie && unit.silentHarvesterTool) return;
    // Offsets become tiles on each axis: 140 across is 2 tiles, and so is 84 down.
    const float dx = (unit.position.x - unit.viewCentre.x) / kTileWidth;
    const float dy = (unit.position.y - unit.viewCentre.y) / kTileHeight;
    float pan = 0.0f;
    float gain = 1.0f;
    if (!placeSound(dx, dy, pan, gain)) return;
    std::snprintf(path, sizeof path, "sound/battle/%s/%s/%s0.mp3", classText.c_str(), unit.artFolder.c_str(),
                  kindText.c_str());
    playEffect(path, 100, pan, gain);
    return;
  }
  const BattleLogic* logic = player_->getLogic();
  // Own voices also stop while the logic reports a viewed player id of 0 or more.
  if (unit.owner != player_ || (logic != nullptr && logic->getViewedPlayerId() >= 0)) return;
  // Varied kinds pick a file ending in 0, 1 or 2; the others have only the file ending in 0.
  const bool varied = kind == kSoundSelected || kind == kSoundMove || kind == kSoundAttack;
  const int variant = varied ? std::rand() % 3 : 0;  // presentation only: the system generator
  std::snprintf(path, sizeof path, "sound/battle/%s/%s/%s%d.mp3", classText.c_str(), unit.artFolder.c_str(),
                kindText.c_str(), variant);
  const CFGSound* row = CFGSound::getConfig(path);
  // Unlike in intervalOf, a configured interval of 0 is passed on here and lifts the repeat limit.
  playEffect(path, row != nullptr ? row->interval : kDefaultInterval, 0.0f, 1.0f);
}

void BattleSound::playBattle(const LogicUnit* unit, int kind) {
  BattleSoundSource source;
  if (unit == nullptr || !unit->getSoundSource(source)) return;
  playBattle(source, kind);
}

void BattleSound::playBattle(const std::string& path, const BattlePlayer* player, int minIntervalMs) {
  // This overload does not ask getBattleSoundOn, so only fast catch-up mutes it once the player
  // matches.
  if (player_ == nullptr || player != player_ || player->getPlayerId() <= 0) return;
  const BattleLogic* logic = player_->getLogic();
  if (logic != nullptr && logic->isRecovering()) return;
  // 0 asks for the configured interval; a negative value passes through and switches the limit off
  // in playEffect.
  playEffect(path, minIntervalMs == 0 ? intervalOf(path) : minIntervalMs, 0.0f, 1.0f);
}

namespace {

class BattleWidgetSounds : public BattleEffectSounds {
 public:
  void playEffect(const std::string& path, int minIntervalMs, float pan, float gain) override {
    BattleSound::instance(true)->playEffect(path, minIntervalMs, pan, gain);
  }
};

// Needs static storage, because its address is handed to install.
BattleWidgetSounds battleWidgetSounds;

}  // namespace

void BattleSound::installAsBattleEffectSounds() { BattleEffectSounds::install(&battleWidgetSounds); }
