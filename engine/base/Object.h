#pragma once
// Base of every engine object: an intrusive reference count with retain,
// release and autorelease. An object starts with one reference held by its
// creator; `create` factories hand that reference to the autorelease pool, so a
// fresh object that nobody retains is freed when the pool drains at the end of
// the frame. Main thread only (the count itself is atomic so that a worker that
// merely holds an object while it waits cannot tear it).
#include <atomic>

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  void retain();
  // Drops one reference; the object is deleted when none remain.
  void release();
  // Hands one reference to the autorelease pool, which releases it when it drains.
  Object* autorelease();
  int getReferenceCount() const { return referenceCount_.load(std::memory_order_relaxed); }
  // Engine objects alive in the process (a test that builds and tears down a
  // scene finds it back where it was).
  static long liveObjectCount();

 protected:
  Object();
  virtual ~Object();

 private:
  std::atomic<int> referenceCount_{1};
};

// The common `create` pattern: construct, run `init`, autorelease; null when
// `init` fails (the half-built object is freed at once).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new T();
  if (!object->init(static_cast<Args&&>(args)...)) {
    object->release();
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace engine
