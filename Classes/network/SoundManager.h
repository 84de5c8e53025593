#pragma once
// The hall and system sound: effects and the hall music through the engine's
// audio engine. A sound name, a sound type and a variant number become a file
// under "sound/"; the music and effect volumes kept in the settings store are
// applied once, when the manager is created (the settings screen sets later
// changes on the audio engine itself).
//
// Start limits, so that rapid clicks and bursts of events do not pile sounds
// up (times from TimeUtils::millsecond):
// - one file starts at most once in 300 ms;
// - a file does not start while more than five other files, listed before it
//   in the order files first started, started within the last 1000 ms (a new
//   file is then not listed either).
// The list of files started only grows: the set of hall sound names is small.
// A start later than now (a clock set back) counts in neither window.
//
// Broadcasts (type 4) can wait: while the broadcast busy-until time is above 0
// a broadcast is queued instead of played, and battleUpdate plays one of the
// queue once that time is reached. Nothing sets the busy-until time yet, so
// broadcasts play at once.
//
// The battle's unit sounds do not come here. Main thread only.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

// The sound category a caller passes; any other value is a plain system sound.
enum SoundType : int32_t {
  kSoundTypeBroadcast = 4,    // "sound/system/broadcast/", an effect
  kSoundTypeSystemPick = 5,   // "sound/system/other/"; "choice" picks its variant
  kSoundTypeHallEffect = 6,   // "sound/hall/", an effect
  kSoundTypeHallMusic = 7,    // "sound/hall/", the looping background music
};

// A broadcast waiting for its turn.
struct SoundInfo {
  std::string path;
  float volume = 1.0f;
  bool loop = false;
};

class SoundManager : public Singleton<SoundManager> {
 public:
  // Settings-store keys of the volumes, as percentages in text.
  static constexpr const char* kMusicVolumeKey = "GameSettingVoiceValue0";
  static constexpr const char* kEffectVolumeKey = "GameSettingVoiceValue1";
  // The click sound whose variant is drawn from 1 to kChoiceVariants.
  static constexpr const char* kChoiceName = "choice";
  static constexpr int kChoiceVariants = 6;
  static constexpr int64_t kRepeatMilliseconds = 300;
  static constexpr int64_t kRecentMilliseconds = 1000;
  static constexpr int kMostRecentOthers = 5;
  // The gain below or at which an effect is not worth starting.
  static constexpr float kInaudibleGain = 0.01f;

  // Sets the audio engine's music and effect volumes from the settings store.
  SoundManager();
  virtual ~SoundManager();
  // Makes the toolkit's widgets play their click sounds here (UiSounds).
  static void installAsUiSounds();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // While paused no sound starts (every play answers 0).
  virtual bool getPausePlaySound() const { return paused_; }
  virtual void setPausePlaySound(bool paused) { paused_ = paused; }

  // Plays the named sound of the type: variant 1 or more picks the numbered
  // file ("viewClose" 2 is "viewClose2.mp3"), 0 or less the plain one. Type 7
  // restarts the hall music, looping, and answers 0; every other type plays
  // an effect at gain 1.0 and answers its id, 0 when nothing started.
  unsigned int playSystemSound(const char* name, SoundType type, short variant, bool loop);
  // Plays one effect file under the start limits; its id, or 0.
  unsigned int playEffectSounds(const char* path, SoundType type, float volume, bool loop);
  void stopSoundEffect(unsigned int id);
  // Stops the music, keeping its data for the next start.
  void stopBackgroundMusic();

  // Straight to the audio engine (0.0 to 1.0).
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const;
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;

  // The stored music and effect volumes, read once and then kept: an empty
  // text is 1.0, otherwise its leading decimal integer divided by 100 (a text
  // without one reads 0.0).
  float getVoiceVolume();
  float getSoundEffectVolume();

  // The step of the broadcast waiting state.
  void battleUpdate(float dt);
  // Broadcasts wait while this time (TimeUtils::millsecond) is above 0.
  void setBroadcastBusyUntil(int64_t milliseconds) { broadcastBusyUntil_ = milliseconds; }
  int64_t getBroadcastBusyUntil() const { return broadcastBusyUntil_; }
  const std::vector<SoundInfo>& waitingBroadcasts() const { return waitingBroadcasts_; }
  // The last broadcast the audio engine accepted.
  const std::string& currentBroadcast() const { return currentBroadcast_; }

  // The presentation generator behind the "choice" pick (seeded from the wall
  // clock at creation; never the battle's sequence).
  void seedRandom(uint32_t seed) { random_.seed(seed); }

 private:
  struct RecentPlay {
    std::string path;
    int64_t startedAt;
  };

  bool passesStartLimits(const std::string& path);

  bool paused_ = false;
  std::string currentBroadcast_;
  std::vector<RecentPlay> recentPlays_;
  float musicVolume_ = -1.0f;
  float effectVolume_ = -1.0f;
  int64_t broadcastBusyUntil_ = 0;
  std::vector<SoundInfo> waitingBroadcasts_;
  std::minstd_rand random_;
};
