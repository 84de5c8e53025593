#include "network/SoundManager.h"

#include <cassert>
#include <cstdlib>

#include "Common/UiSounds.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "foundation/TimeUtils.h"

namespace {

constexpr const char* kExtension = "mp3";

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

// The folder of an effect of the type (music has its own).
const char* effectFolder(SoundType type) {
  switch (type) {
    case kSoundTypeBroadcast:
      return "sound/system/broadcast/";
    case kSoundTypeHallEffect:
      return "sound/hall/";
    default:
      return "sound/system/other/";
  }
}

std::string effectPath(const char* name, SoundType type, short variant) {
  std::string path = effectFolder(type);
  path += name;
  if (variant >= 1) path += std::to_string(variant);
  path += '.';
  path += kExtension;
  return path;
}

// A stored percentage: empty is full volume, otherwise its leading decimal
// integer (0 when there is none) over 100.
float storedVolume(const char* key) {
  const std::string text = engine::SettingsStore::getInstance().getStringForKey(key);
  if (text.empty()) return 1.0f;
  return static_cast<float>(static_cast<double>(std::strtoll(text.c_str(), nullptr, 10)) / 100.0);
}

}  // namespace

SoundManager::SoundManager() : random_(static_cast<uint32_t>(engine::nowMicroseconds())) {
  audio().setBackgroundMusicVolume(getVoiceVolume());
  audio().setEffectsVolume(getSoundEffectVolume());
}

SoundManager::~SoundManager() = default;

namespace {

// Reaches the player that exists at the time of the click (a soft restart makes a new one).
class SoundManagerUiSounds : public UiSounds {
 public:
  void playSystemSound(const std::string& name, int type) override {
    SoundManager::instance(true)->playSystemSound(name.c_str(), static_cast<SoundType>(type), 0, false);
  }
};

SoundManagerUiSounds uiSounds;

}  // namespace

void SoundManager::installAsUiSounds() { UiSounds::install(&uiSounds); }

unsigned int SoundManager::playSystemSound(const char* name, SoundType type, short variant, bool loop) {
  assert(name != nullptr);
  if (paused_ || name == nullptr) return 0;
  if (type == kSoundTypeHallMusic) {
    // The music restarts even when the same file is playing, and always loops.
    const std::string path = std::string("sound/hall/") + name + '.' + kExtension;
    audio().stopBackgroundMusic(false);
    audio().playBackgroundMusic(path, true);
    return 0;
  }
  if (type == kSoundTypeSystemPick && std::string(name) == kChoiceName) {
    variant = static_cast<short>(random_() % kChoiceVariants + 1);
  }
  // System sounds always ask for full gain: only the effect volume makes them softer.
  return playEffectSounds(effectPath(name, type, variant).c_str(), type, 1.0f, loop);
}

unsigned int SoundManager::playEffectSounds(const char* path, SoundType type, float volume, bool loop) {
  assert(path != nullptr);
  if (paused_ || path == nullptr) return 0;
  if (!(volume > kInaudibleGain)) return 0;
  if (type == kSoundTypeBroadcast && broadcastBusyUntil_ > 0) {
    waitingBroadcasts_.push_back({path, volume, loop});
    return 0;
  }
  if (!passesStartLimits(path)) return 0;
  const unsigned int id = audio().playEffect(path, loop, 1.0f, 0.0f, volume);
  if (type == kSoundTypeBroadcast && id != 0) currentBroadcast_ = path;
  return id;
}

// Walks the files started so far up to this one, counting the other files
// that started within the last second; refreshes or lists this one when it
// may start. A start later than now (the device's clock was set back) lies
// outside every window: it would otherwise hold a file back for as long as
// the clock went back.
bool SoundManager::passesStartLimits(const std::string& path) {
  int recentOthers = 0;
  const int64_t now = TimeUtils::millsecond();
  for (RecentPlay& play : recentPlays_) {
    const int64_t ago = now - play.startedAt;
    if (play.path != path) {
      if (ago >= 0 && ago <= kRecentMilliseconds) ++recentOthers;
      continue;
    }
    if (ago >= 0 && ago < kRepeatMilliseconds) return false;
    play.startedAt = now;
    return recentOthers <= kMostRecentOthers;
  }
  if (recentOthers > kMostRecentOthers) return false;
  recentPlays_.push_back({path, now});
  return true;
}

void SoundManager::stopSoundEffect(unsigned int id) { audio().stopEffect(id); }

void SoundManager::stopBackgroundMusic() { audio().stopBackgroundMusic(false); }

void SoundManager::setBackgroundMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }

float SoundManager::getBackgroundMusicVolume() const { return audio().getBackgroundMusicVolume(); }

void SoundManager::setEffectsVolume(float volume) { audio().setEffectsVolume(volume); }

float SoundManager::getEffectsVolume() const { return audio().getEffectsVolume(); }

float SoundManager::getVoiceVolume() {
  if (musicVolume_ < 0.0f) musicVolume_ = storedVolume(kMusicVolumeKey);
  return musicVolume_;
}

float SoundManager::getSoundEffectVolume() {
  if (effectVolume_ < 0.0f) effectVolume_ = storedVolume(kEffectVolumeKey);
  return effectVolume_;
}

// The wait ends once now + dt x 100 (milliseconds; the step looks that far
// ahead, as the waiting state was designed) reaches the busy-until time. Then
// the first waiting broadcast that differs from the current one plays, or else
// the last one, and the others are dropped.
void SoundManager::battleUpdate(float dt) {
  if (broadcastBusyUntil_ <= 0) return;
  if (static_cast<double>(TimeUtils::millsecond()) + static_cast<double>(dt) * 100.0 <
      static_cast<double>(broadcastBusyUntil_)) {
    return;
  }
  broadcastBusyUntil_ = 0;
  if (waitingBroadcasts_.empty()) return;
  const SoundInfo* pick = &waitingBroadcasts_.back();
  for (const SoundInfo& waiting : waitingBroadcasts_) {
    if (waiting.path != currentBroadcast_) {
      pick = &waiting;
      break;
    }
  }
  const SoundInfo chosen = *pick;
  waitingBroadcasts_.clear();
  playEffectSounds(chosen.path.c_str(), kSoundTypeBroadcast, chosen.volume, chosen.loop);
}
