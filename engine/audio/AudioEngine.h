#pragma once
// The engine's sound interface: one background music track and any number of
// short effects, each effect play identified by a non-zero id. The phone build
// puts a real device behind it; this machine has none, so the default instance
// is a RecordingAudioEngine that keeps every call for tests to read back.
#include <string>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  // Background music. Stopping keeps decoded data unless `releaseData`.
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  // Volumes are clamped to [0, 1].
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual float getBackgroundMusicVolume() const = 0;

  // Plays one effect; pitch 1.0 is unchanged, pan runs from -1 (left) to 1
  // (right), gain from 0 to 1. Returns the play's id, 0 when it cannot play.
  virtual unsigned int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void pauseEffect(unsigned int id) = 0;
  virtual void resumeEffect(unsigned int id) = 0;
  virtual void stopEffect(unsigned int id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual float getEffectsVolume() const = 0;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void unloadEffect(const std::string& path) = 0;

  // The process-wide engine (main thread). Null restores the built-in recorder.
  static AudioEngine& instance();
  static void install(AudioEngine* engine);
};

}  // namespace engine
