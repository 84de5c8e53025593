/*
 * Logs playback, volume and preload calls with their time and arguments, and keeps a small model
 * of what would be sounding. Each such call adds an entry through record, even when the model does
 * not change. effects_ maps the id of a play to its state, while the music fields describe the
 * single track. Clearing the log leaves the model as it was.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>

#include "engine/base/Clock.h"

namespace engine {
namespace {

// NaN comes out as 0, because std::max keeps its first argument when the comparison is false.
float clampVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }

}  // namespace

// The reference points into records_ and holds only until the next entry is added or the log is
// cleared, so callers fill it in at once.
RecordingAudioEngine::Record& RecordingAudioEngine::record(Call call) {
  Record entry;
  entry.call = call;
  entry.timeMilliseconds = nowMilliseconds();
  records_.push_back(entry);
  return records_.back();
}

std::vector<RecordingAudioEngine::Record> RecordingAudioEngine::recordsOf(Call call) const {
  std::vector<Record> matching;
  for (const Record& entry : records_) {
    if (entry.call == call) matching.push_back(entry);
  }
  return matching;
}

RecordingAudioEngine::EffectState RecordingAudioEngine::effectState(unsigned int id) const {
  const auto found = effects_.find(id);
  return found == effects_.end() ? EffectState::Unknown : found->second;
}

unsigned int RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                              float gain) {
  Record& entry = record(Call::PlayEffect);
  entry.path = path;
  entry.loop = loop;
  entry.pitch = pitch;
  entry.pan = pan;
  entry.gain = gain;
  // A refused play is already logged here and keeps the record's default id of 0; it gets no entry
  // in effects_.
  if (path.empty() || refused_.count(path) != 0) return 0;
  entry.id = nextEffectId_++;
  if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 always means "refused"
  // Nothing ends by itself: even an effect that does not loop counts as Playing until it is paused
  // or stopped.
  effects_[entry.id] = EffectState::Playing;
  return entry.id;
}

void RecordingAudioEngine::pauseEffect(unsigned int id) {
  record(Call::PauseEffect).id = id;
  auto found = effects_.find(id);
  // Only a Playing effect can pause. Otherwise a stopped one could become Paused and be brought
  // back by a resume.
  if (found != effects_.end() && found->second == EffectState::Playing) found->second = EffectState::Paused;
}

void RecordingAudioEngine::resumeEffect(unsigned int id) {
  record(Call::ResumeEffect).id = id;
  auto found = effects_.find(id);
  if (found != effects_.end() && found->second == EffectState::Paused) found->second = EffectState::Playing;
}

void RecordingAudioEngine::stopEffect(unsigned int id) {
  record(Call::StopEffect).id = id;
  auto found = effects_.find(id);
  if (found != effects_.end()) found->second = EffectState::Stopped;
}

void RecordingAudioEngine::pauseAllEffects() {
  record(Call::PauseAllEffects);
  for (auto& effect : effects_) {
    if (effect.second == EffectState::Playing) effect.second = EffectState::Paused;
  }
}

void RecordingAudioEngine::resumeAllEffects() {
  record(Call::ResumeAllEffects);
  for (auto& effect : effects_) {
    // This also wakes effects that were paused one by one through pauseEffect.
    if (effect.second == EffectState::Paused) effect.second = EffectState::Playing;
  }
}

void RecordingAudioEngine::stopAllEffects() {
  record(Call::StopAllEffects);
  // Stopped effects stay in the map, so effectState can tell them from ids it does not know.
  for (auto& effect : effects_) effect.second = EffectState::Stopped;
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  // The clamped value is logged, so a request for 1.5 is recorded as 1.
  record(Call::SetEffectsVolume).volume = effectsVolume_;
}

void RecordingAudioEngine::preloadEffect(const std::string& path) { record(Call::PreloadEffect).path = path; }

void RecordingAudioEngine::unloadEffect(const std::string& path) { record(Call::UnloadEffect).path = path; }

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  Record& entry = record(Call::PlayMusic);
  entry.path = path;
  entry.loop = loop;
  musicPath_ = path;
  musicLoop_ = loop;
  // An empty path replaces the current track with silence.
  musicPlaying_ = !path.empty();
  musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
  record(Call::StopMusic).releaseData = releaseData;
  musicPlaying_ = false;
  musicPaused_ = false;
  // Without releaseData the path stays readable, but resume cannot restart the track because
  // musicPaused_ is false.
  if (releaseData) musicPath_.clear();
}

void RecordingAudioEngine::pauseBackgroundMusic() {
  record(Call::PauseMusic);
  // A pause while nothing plays must not set musicPaused_, or a later resume would start a stopped
  // track.
  if (musicPlaying_) {
    musicPlaying_ = false;
    musicPaused_ = true;
  }
}

void RecordingAudioEngine::resumeBackgroundMusic() {
  record(Call::ResumeMusic);
  if (musicPaused_) {
    musicPlaying_ = true;
    musicPaused_ = false;
  }
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  record(Call::SetMusicVolume).volume = musicVolume_;
}

}  // namespace engine
