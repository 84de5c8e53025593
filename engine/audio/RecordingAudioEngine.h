#pragma once
// An audio engine with no device: it keeps every call, in order, with the wall
// clock's time (tests install a ManualClock), and tracks what would be sounding.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioEngine final : public AudioEngine {
 public:
  enum class Call {
    PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume,
    PlayEffect, PauseEffect, ResumeEffect, StopEffect,
    PauseAllEffects, ResumeAllEffects, StopAllEffects, SetEffectsVolume,
    PreloadEffect, UnloadEffect,
  };
  struct Record {
    Call call;
    std::string path;        // music or effect file, when the call has one
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;     // the volume set, for the two volume calls
    bool releaseData = false;
    unsigned int id = 0;     // the effect id given or returned (0: refused)
    int64_t timeMilliseconds = 0;
  };
  enum class EffectState { Unknown, Playing, Paused, Stopped };

  unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void pauseEffect(unsigned int id) override;
  void resumeEffect(unsigned int id) override;
  void stopEffect(unsigned int id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  float getEffectsVolume() const override { return effectsVolume_; }
  void preloadEffect(const std::string& path) override;
  void unloadEffect(const std::string& path) override;

  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float volume) override;
  float getBackgroundMusicVolume() const override { return musicVolume_; }

  // What a test reads back.
  const std::vector<Record>& records() const { return records_; }
  std::vector<Record> recordsOf(Call call) const;
  void clearRecords() { records_.clear(); }
  EffectState effectState(unsigned int id) const;
  const std::string& musicPath() const { return musicPath_; }
  bool musicLoops() const { return musicLoop_; }
  bool musicPaused() const { return musicPaused_; }

  // Effects of this file are refused from now on (playEffect answers 0), as a
  // device does for a file it cannot decode.
  void refuseEffect(const std::string& path) { refused_.insert(path); }

 private:
  Record& record(Call call);

  std::vector<Record> records_;
  std::map<unsigned int, EffectState> effects_;
  std::set<std::string> refused_;
  unsigned int nextEffectId_ = 1;
  float effectsVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  std::string musicPath_;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
};

}  // namespace engine
