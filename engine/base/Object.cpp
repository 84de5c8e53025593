/*
 * Counts the references to each object, deleting it when the last one goes, and the objects alive
 * in the process.
 */
#include "engine/base/Object.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

namespace {

std::atomic<long> liveObjects{0};

}  // namespace

Object::Object() { liveObjects.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() { liveObjects.fetch_sub(1, std::memory_order_relaxed); }

long Object::liveObjectCount() { return liveObjects.load(std::memory_order_relaxed); }

void Object::retain() {
  assert(referenceCount_.load() > 0 && "retain of a freed object");
  // Relaxed is enough because the caller must already hold a reference.
  referenceCount_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
  // Returns the count before the drop, so 1 means the last reference. Acquire-release makes other
  // threads' writes before their releases visible to the delete.
  const int before = referenceCount_.fetch_sub(1, std::memory_order_acq_rel);
  assert(before > 0 && "release of a freed object");
  if (before == 1) delete this;
}

Object* Object::autorelease() {
  AutoreleasePool::getInstance().addObject(this);
  return this;
}

}  // namespace engine
