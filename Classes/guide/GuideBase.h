#pragma once
// One running tutorial: its id, whether it has finished, and its end. The
// steps, their conditions and their overlays are built on it.
#include <cstdint>

#include "engine/base/Object.h"

class GuideBase : public engine::Object {
 public:
  explicit GuideBase(int32_t guideId) : guideId_(guideId) {}

  int32_t getGuideId() const { return guideId_; }
  bool isFinished() const { return finished_; }
  // Ends the tutorial where it stands.
  virtual void stop() { finished_ = true; }

 protected:
  ~GuideBase() override = default;

 private:
  int32_t guideId_;
  bool finished_ = false;
};
