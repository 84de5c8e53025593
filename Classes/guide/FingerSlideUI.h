#pragma once
// The swipe gesture of the map-drag lesson: an animated finger taps, then
// slides 500 points with an arrow along the slide. The layer sits at the
// screen centre; the slide runs from 250 points along the direction to 250
// points against it.
#include <string>

#include "engine/base/Vec2.h"
#include "guide/GuideElementBase.h"

namespace engine {
class ArmatureDisplay;
class Sprite;
}  // namespace engine

class FingerSlideUI : public GuideElementBase {
 public:
  static constexpr const char* kDataName = "shouzhi";
  static constexpr int kFingerTag = 100;
  static constexpr float kHalfSlide = 250.0f;
  static constexpr float kSlideTime = 1.0f;
  static constexpr float kPause = 0.4f;

  static FingerSlideUI* create() { return engine::createAutoreleased<FingerSlideUI>(); }
  bool init() override;
  // Keeps only the unit direction from a to b (none for equal points).
  void setStartAndEndPos(const engine::Vec2& a, const engine::Vec2& b);
  void playAnimation();
  void endAnimation();
  // Stops the slide where it is.
  void stopAnimation();
  virtual bool getIsPlaying() const { return playing_; }
  virtual void setIsPlaying(bool playing) { playing_ = playing; }

  engine::Node* getContainer() const { return container_; }
  engine::Sprite* getArrow() const { return arrow_; }
  engine::ArmatureDisplay* getFinger() const { return finger_; }
  const engine::Vec2& getDirection() const { return direction_; }

 protected:
  ~FingerSlideUI() override;

 private:
  void onLoopComplete(const std::string& animation);

  engine::Node* container_ = nullptr;           // child
  engine::Sprite* arrow_ = nullptr;             // child of the container
  engine::ArmatureDisplay* finger_ = nullptr;   // child of the container
  engine::Vec2 direction_;
  engine::Vec2 slideStart_;
  engine::Vec2 slideEnd_;
  bool playing_ = false;
  bool ownsSkeleton_ = false;  // this layer loaded the finger's data into the shared factory
  bool ownsAtlas_ = false;
};
