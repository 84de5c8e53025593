#pragma once
// The pool of references handed over by `autorelease`. The director drains it
// at the end of every frame; code that creates many objects inside one frame
// (a battle catching up thousands of logic frames) may drain it in between.
// Main thread only.
#include <cstddef>
#include <vector>

namespace engine {

class Object;

class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();

  void addObject(Object* object);
  // Releases every reference held, including those added by destructors that
  // run during the drain.
  void drain();
  size_t size() const { return objects_.size(); }
  bool contains(const Object* object) const;

 private:
  AutoreleasePool() = default;
  std::vector<Object*> objects_;
  std::vector<Object*> draining_;
};

}  // namespace engine
