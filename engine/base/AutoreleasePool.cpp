#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Object.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::addObject(Object* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  // Destructors may autorelease more objects; keep going until nothing is left.
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Object* object : draining_) object->release();
    draining_.clear();
  }
}

bool AutoreleasePool::contains(const Object* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
