/*
 * Tracks where one finger is, was and went down, and flips y against the window height for the
 * view forms: in a window 640 high, world y 100 becomes 540.
 */
#include "engine/touch/Touch.h"

#include "engine/base/Director.h"

namespace engine {
namespace {

Vec2 toView(const Vec2& world) { return Vec2(world.x, Director::getInstance()->getWinSize().height - world.y); }

}  // namespace

Touch* Touch::create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
  id_ = id;
  // All three start equal, so the delta is zero until the first moveTo.
  location_ = previous_ = start_ = location;
  return true;
}

void Touch::moveTo(const Vec2& location) {
  previous_ = location_;
  location_ = location;
}

Vec2 Touch::getLocationInView() const { return toView(location_); }
Vec2 Touch::getPreviousLocationInView() const { return toView(previous_); }
Vec2 Touch::getStartLocationInView() const { return toView(start_); }

}  // namespace engine
