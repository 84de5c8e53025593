#pragma once
// The battle's music and sound effects: background music, the announcer and
// building voices of the viewed player, and unit sounds chosen by unit class and
// kind, placed in stereo and softened with their distance from the view centre.
// Each file's last play time suppresses repeats within its interval. Sounds
// never touch the simulation; voice variants come from the system's random
// generator, never the battle's.
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Vec2.h"
#include "foundation/Singleton.h"

class BattlePlayer;
class LogicUnit;

// Unit sound kinds.
enum SoundType2 : int32_t {
  kSoundSelected = 0,
  kSoundMakeStart = 1,
  kSoundMakeComplete = 2,
  kSoundDie = 3,
  kSoundMove = 4,
  kSoundAttack = 5,
  kSoundShot = 6,
  kSoundHit = 7,
};

// What a unit sound needs to know of the unit that makes it.
struct BattleSoundSource {
  int32_t unitClass = 0;
  std::string artFolder;
  engine::Vec2 position;     // the unit's position in its parent's space
  engine::Vec2 viewCentre;   // the screen centre converted into the same space
  bool onStage = true;       // the unit is in the scene graph
  const BattlePlayer* owner = nullptr;
  // A harvester's tool whose source unit is invisible makes no shot or hit sound.
  bool silentHarvesterTool = false;
};

class BattleSound : public Singleton<BattleSound> {
 public:
  static constexpr float kPanStart = 4.0f;
  static constexpr float kPanFull = 10.0f;
  static constexpr float kNearDistance = 1.0f;
  static constexpr float kMaxDistance = 24.0f;
  static constexpr int kDefaultInterval = 2000;

  BattleSound() = default;

  // Answers the toolkit's battle widgets' effect sounds (a HUD button's tap).
  static void installAsBattleEffectSounds();

  static std::string typeToString(int kind);
  static std::string classToString(int unitClass);
  // Stereo pan and gain of a sound dx, dy tiles from the view centre; false
  // when it is too far to be heard.
  static bool placeSound(float dx, float dy, float& pan, float& gain);

  void reset();
  void loadVolumeFromUserSetting();
  void setEffectVolume(float volume);
  void setMusicVolume(float volume);
  float getEffectVolume() const { return effectVolume_; }
  float getMusicVolume() const { return musicVolume_; }
  void playBackgroundMusic(const std::string& path);
  void stopBackgroundMusic();
  const std::string& getCurrentMusic() const { return currentMusic_; }
  int64_t getPlayTime(const std::string& path) const;
  void setPlayer(BattlePlayer* player) { player_ = player; }
  BattlePlayer* getPlayer() const { return player_; }

  void playEffect(const std::string& path, int minIntervalMs, float pan, float gain);
  void playBattle(const BattleSoundSource& unit, int kind);
  // A unit on the battlefield, as its sound source describes it; a unit
  // without one is silent.
  void playBattle(const LogicUnit* unit, int kind);
  void playBattle(const std::string& path, const BattlePlayer* player, int minIntervalMs);

 private:
  static int intervalOf(const std::string& path);
  bool battleSilenced() const;

  std::map<std::string, int64_t> playTimes_;
  std::string currentMusic_;
  BattlePlayer* player_ = nullptr;
  float effectVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
};
