/*
 * Plays one armature's animations over time and tells listeners what the timeline passes. Creation
 * binds the display to an armature inside shared skeleton data and registers it with the factory,
 * whose clock then calls advanceTime. A play resets the timeline state, and advanceTime moves it
 * on and emits events along the way. Listeners run in the middle of those steps and may call play,
 * stop or dispose, so the loop checks its state again after they return.
 */
#include "engine/skeleton/ArmatureDisplay.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonFactory.h"

namespace engine {

ArmatureDisplay* ArmatureDisplay::create(std::shared_ptr<const SkeletonData> data, const std::string& armatureName) {
  ArmatureDisplay* display = new ArmatureDisplay();
  if (!display->initWithData(std::move(data), armatureName)) {
    // A display that failed to initialise was not attached; its destructor still calls detach,
    // which then finds nothing to remove.
    display->release();
    return nullptr;
  }
  display->autorelease();
  return display;
}

bool ArmatureDisplay::initWithData(std::shared_ptr<const SkeletonData> data, const std::string& armatureName) {
  if (!Node::init() || !data) return false;
  const auto found = data->armatures.find(armatureName);
  if (found == data->armatures.end()) return false;
  data_ = std::move(data);
  // Points into the map owned by data_, so holding data_ keeps it valid after the factory drops
  // the data.
  armature_ = &found->second;
  armatureName_ = armatureName;
  SkeletonFactory::attach(this);
  return true;
}

ArmatureDisplay::~ArmatureDisplay() { SkeletonFactory::detach(this); }

const std::string& ArmatureDisplay::getDataName() const { return data_->name; }

bool ArmatureDisplay::hasAnimation(const std::string& name) const {
  return armature_ && armature_->animations.count(name) != 0;
}

std::vector<std::string> ArmatureDisplay::getAnimationNames() const {
  std::vector<std::string> names;
  if (armature_) {
    for (const auto& entry : armature_->animations) names.push_back(entry.first);
  }
  return names;
}

const SkeletonAnimationData* ArmatureDisplay::currentAnimation() const {
  if (!armature_ || current_.empty()) return nullptr;
  const auto found = armature_->animations.find(current_);
  return found == armature_->animations.end() ? nullptr : &found->second;
}

bool ArmatureDisplay::play(const std::string& animationName, int playTimes) {
  if (disposed_ || !armature_) return false;
  // Copied because the argument may be a reference to current_, which is overwritten below.
  const std::string name = animationName.empty() ? armature_->defaultAnimation : animationName;
  const auto found = armature_->animations.find(name);
  if (found == armature_->animations.end()) return false;
  SkeletonFactory::getInstance().ensureClock();
  requests_.push_back({"play", name, playTimes});
  current_ = name;
  // A negative count takes the data's: -1 with 3 stored plays three loops, while an explicit 0
  // loops forever.
  playTimes_ = playTimes < 0 ? found->second.playTimes : playTimes;
  loopsDone_ = 0;
  time_ = 0.0f;
  nextEvent_ = 0;
  playing_ = true;
  emit(kStart);
  return true;
}

void ArmatureDisplay::stop(const std::string& animationName) {
  requests_.push_back({"stop", animationName, 0});
  if (animationName.empty() || animationName == current_) playing_ = false;
}

void ArmatureDisplay::addEventListener(const std::string& type, Listener listener) {
  // Calling an empty std::function throws, so an empty listener is dropped here.
  if (listener) listeners_[type].push_back(std::move(listener));
}

void ArmatureDisplay::removeEventListener(const std::string& type) { listeners_.erase(type); }

bool ArmatureDisplay::hasEventListener(const std::string& type) const {
  const auto found = listeners_.find(type);
  return found != listeners_.end() && !found->second.empty();
}

void ArmatureDisplay::emit(const std::string& type, const std::string& eventName) {
  const auto found = listeners_.find(type);
  if (found == listeners_.end()) return;
  const ArmatureEvent event{type, current_, eventName};
  // A listener may replace the listeners or play another animation.
  const std::vector<Listener> listeners = found->second;
  for (const Listener& listener : listeners) listener(event);
}

void ArmatureDisplay::advanceTime(float dt) {
  if (!playing_ || disposed_ || dt <= 0.0f) return;
  RefPtr<ArmatureDisplay> keep(this);
  const std::string playingName = current_;
  float remaining = dt;
  while (playing_ && current_ == playingName && remaining > 0.0f) {
    const SkeletonAnimationData* animation = currentAnimation();
    if (!animation) {
      playing_ = false;
      return;
    }
    const float loopEnd = animation->duration;
    // Cuts dt at the loop end so that no event is skipped. With a duration of 1.0, time_ at 0.75
    // and dt 0.5, the first step is 0.25 and ends the loop; the other 0.25 runs into the next
    // loop.
    const float step = std::min(remaining, loopEnd - time_);
    const float reached = time_ + step;
    // Events up to the reached time, in timeline order.
    while (nextEvent_ < animation->events.size() && animation->events[nextEvent_].time <= reached) {
      const std::string name = animation->events[nextEvent_].name;
      // Counted before the emit, because a play call in the listener resets the index to 0 and
      // must not have it raised afterwards.
      ++nextEvent_;
      emit(kFrameEvent, name);
      if (!playing_ || current_ != playingName) return;
    }
    time_ = reached;
    remaining -= step;
    if (time_ < loopEnd) break;
    ++loopsDone_;
    time_ = 0.0f;
    nextEvent_ = 0;
    const bool last = playTimes_ > 0 && loopsDone_ >= playTimes_;
    if (last) {
      playing_ = false;
      time_ = loopEnd;
    }
    emit(kLoopComplete);
    if (last) emit(kComplete);
    // A zero-length looping animation would spin: one loop per advance.
    if (loopEnd <= 0.0f) break;
  }
}

void ArmatureDisplay::dispose() {
  // Nothing resets this flag, so later play calls return false.
  disposed_ = true;
  playing_ = false;
  listeners_.clear();
}

}  // namespace engine
