#pragma once
// The event a touch callback receives with its touch; stopping it keeps the
// touch from the listeners after this one.
namespace engine {

class TouchEvent {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };
  explicit TouchEvent(Phase phase) : phase_(phase) {}

  Phase getPhase() const { return phase_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  Phase phase_;
  bool stopped_ = false;
};

}  // namespace engine
