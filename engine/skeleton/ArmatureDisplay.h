#pragma once
// The display node of one armature built by the SkeletonFactory. It plays one
// animation at a time on the factory's clock and reports, in timeline order:
//   "start"         when an animation starts playing,
//   "frameEvent"    for each named event its timeline passes,
//   "loopComplete"  at the end of every loop,
//   "complete"      after the last loop of a counted play.
// Play count: -1 takes the count stored in the data, 0 loops forever, n plays
// n loops. Every play and stop request is kept for tests to read back.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct ArmatureEvent {
  std::string type;           // "start", "frameEvent", "loopComplete", "complete"
  std::string animationName;
  std::string eventName;      // the frame event's name ("" for the others)
};

class ArmatureDisplay : public Node {
 public:
  static constexpr const char* kStart = "start";
  static constexpr const char* kFrameEvent = "frameEvent";
  static constexpr const char* kLoopComplete = "loopComplete";
  static constexpr const char* kComplete = "complete";
  using Listener = std::function<void(const ArmatureEvent&)>;

  struct Request {
    std::string call;  // "play" or "stop"
    std::string animationName;
    int playTimes = 0;
  };

  static ArmatureDisplay* create(std::shared_ptr<const SkeletonData> data, const std::string& armatureName);

  const std::string& getArmatureName() const { return armatureName_; }
  const std::string& getDataName() const;
  bool hasAnimation(const std::string& name) const;
  std::vector<std::string> getAnimationNames() const;

  // False (nothing changes) for an animation the armature does not have; an
  // empty name plays the armature's first animation.
  bool play(const std::string& animationName = std::string(), int playTimes = -1);
  // Stops the named animation (every animation when the name is empty).
  void stop(const std::string& animationName = std::string());
  bool isPlaying() const { return playing_; }
  // True when nothing is playing any more: the last counted play has
  // completed or was stopped (a looping play never completes).
  bool isCompleted() const { return !playing_; }
  const std::string& getLastAnimationName() const { return current_; }
  int getCurrentPlayTimes() const { return loopsDone_; }
  float getCurrentTime() const { return time_; }

  // The event dispatcher: listeners by event type, called in the order added.
  void addEventListener(const std::string& type, Listener listener);
  void removeEventListener(const std::string& type);
  bool hasEventListener(const std::string& type) const;

  // Moves the timeline on (called by the factory's clock).
  void advanceTime(float dt);
  // Stops and forgets the listeners (the display stays a plain node).
  void dispose();
  bool isDisposed() const { return disposed_; }

  const std::vector<Request>& getRequests() const { return requests_; }

  bool initWithData(std::shared_ptr<const SkeletonData> data, const std::string& armatureName);

 protected:
  ~ArmatureDisplay() override;

 private:
  void emit(const std::string& type, const std::string& eventName = std::string());
  const SkeletonAnimationData* currentAnimation() const;

  std::shared_ptr<const SkeletonData> data_;
  const ArmatureData* armature_ = nullptr;
  std::string armatureName_;
  std::map<std::string, std::vector<Listener>> listeners_;
  std::vector<Request> requests_;
  std::string current_;
  int playTimes_ = 0;
  int loopsDone_ = 0;
  float time_ = 0.0f;
  size_t nextEvent_ = 0;
  bool playing_ = false;
  bool disposed_ = false;
};

}  // namespace engine
