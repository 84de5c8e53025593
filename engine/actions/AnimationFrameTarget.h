#pragma once
// What a node must offer to play a frame animation: show one frame. Sprites
// implement it with their sprite frames; frames are engine objects.
namespace engine {

class Object;

class AnimationFrameTarget {
 public:
  virtual void showAnimationFrame(Object* frame) = 0;

 protected:
  ~AnimationFrameTarget() = default;
};

}  // namespace engine
