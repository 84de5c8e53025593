#pragma once
// A band of small arrows on the battle map that flow from one point toward
// another: the guide line of a move order and of a building's rally point.
// The band lies on the isometric ground: its container squashes it to 0.6 of
// its height, and the strip inside is rotated and lengthened so that the
// squashed band still joins the two points. Arrows are pooled: they are
// created only when no idle one is left and are kept while the line lives.
// Presentation only; nothing here feeds the battle logic.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class MoveNavigationLine : public engine::Node {
 public:
  static constexpr const char* kSheet = "battle/groundLayer/groundLayer.plist";
  static constexpr float kGroundScaleY = 0.6f;
  static constexpr float kBase = 50.0f;
  static constexpr float kDefaultSpeed = 300.0f;
  static constexpr float kDefaultArrowInterval = 80.0f;

  // Null when the arrow picture is not loaded (the line would have no width).
  static MoveNavigationLine* create(const std::string& arrowFrameName);

  virtual bool init(const std::string& arrowFrameName);
  // In the parent's coordinates: the line starts at `b` (the node moves there)
  // and reaches `a`; equal points leave it as it is.
  virtual void updateLine(const engine::Vec2& a, const engine::Vec2& b);
  // Angle (radians, counter-clockwise from the x axis) and length of the line
  // as seen on the screen.
  virtual void updateLine(float angle, float length);
  virtual float getSpeed() const { return speed_; }
  virtual void setSpeed(float speed) { speed_ = speed; }
  virtual float getArrowInterval() const { return arrowInterval_; }
  virtual void setArrowInterval(float interval) { arrowInterval_ = interval; }

  // Gives every arrow the named frame, when such a frame exists.
  void setArrowFrameName(const std::string& name);
  const std::string& getArrowFrameName() const { return arrowFrameName_; }
  // Redraws the line with its last angle and length every `interval` seconds.
  void autoUpdate(float interval);
  void stopAutoUpdate();
  // An arrow that reached the base is hidden (and pooled on the next update).
  void arrowCallback(engine::Sprite* arrow);

  engine::Node* getContainer() const { return container_; }
  engine::Node* getStrip() const { return strip_; }
  const std::vector<engine::Sprite*>& getMovingArrows() const { return moving_; }
  const std::vector<engine::Sprite*>& getIdleArrows() const { return idle_; }
  float getAngle() const { return angle_; }
  float getLength() const { return length_; }

 protected:
  MoveNavigationLine() = default;
  // Stops the arrows' moves: they call back into the line.
  ~MoveNavigationLine() override;

 private:
  engine::Sprite* takeArrow();

  engine::Node* container_ = nullptr;  // child; vertical scale 0.6
  engine::Node* strip_ = nullptr;      // child of the container; holds the arrows
  // Arrows are children of the strip; these lists only order them.
  std::vector<engine::Sprite*> moving_;
  std::vector<engine::Sprite*> idle_;
  std::string arrowFrameName_;
  float halfWidth_ = 0.0f;
  float base_ = kBase;
  float angle_ = 0.0f;
  float length_ = 0.0f;
  float speed_ = kDefaultSpeed;
  float arrowInterval_ = kDefaultArrowInterval;
};
