#pragma once
// A frame animation: an ordered list of frames (retained), the time each frame
// shows and how many times the list plays. Duration = frames × delay × loops.
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation : public Object {
 public:
  // Null when a frame is null, the delay is not positive or loops is 0.
  static Animation* create(const std::vector<Object*>& frames, float delayPerFrame, unsigned loops = 1);
  bool init(const std::vector<Object*>& frames, float delayPerFrame, unsigned loops);

  const std::vector<RefPtr<Object>>& getFrames() const { return frames_; }
  float getDelayPerFrame() const { return delayPerFrame_; }
  unsigned getLoops() const { return loops_; }
  float getDuration() const;

 private:
  std::vector<RefPtr<Object>> frames_;
  float delayPerFrame_ = 0.0f;
  unsigned loops_ = 1;
};

}  // namespace engine
