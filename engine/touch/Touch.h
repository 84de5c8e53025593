#pragma once
// One finger on the screen: its id, where it is, where it was at the previous
// event and where it went down. Locations are in world points with y up; the
// "in view" forms have y down from the top of the window, as the device
// reports them. Game code may retain a touch beyond its event.
#include "engine/base/Object.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Object {
 public:
  static Touch* create(int id, const Vec2& location);

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  Vec2 getLocationInView() const;
  Vec2 getPreviousLocationInView() const;
  Vec2 getStartLocationInView() const;

  // Moves the touch (the previous location becomes the current one).
  void moveTo(const Vec2& location);

  bool init(int id, const Vec2& location);

 private:
  int id_ = 0;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

}  // namespace engine
