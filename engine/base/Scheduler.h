#pragma once
// The scheduler: per-frame updates and interval timers on any engine object.
//
// Rules:
// - Per-frame updates run every step with the step's (scaled) dt, lower
//   priority first, then in the order they were scheduled.
// - A timer with interval i, repeat n and delay d makes its first call d after
//   it was scheduled (one interval when d is 0), then one call every i; it
//   makes n + 1 calls in all (`kRepeatForever` never stops). Interval 0 calls
//   it every step. A step makes at most one call per timer: when a step spans
//   several intervals the calls are merged into one, and dt is always the time
//   since the previous call (or since scheduling). Call times stay on the grid
//   d + k·i, so frame-sized steps do not make a timer drift.
// - Timers are identified by (target, key); member functions are keyed by the
//   method. Scheduling a live (target, key) again only changes its interval.
// - A callback may unschedule itself or anything else; entries added during a
//   step first run in the next step.
// - A paused target's updates and timers do not run and their time stands
//   still. Nodes pause their target while they are off stage.
// - The time scale multiplies every dt (updates, timers and actions).
// The scheduler never retains a target: a target unschedules itself before it
// dies (nodes do so on cleanup and in their destructor). Main thread only.
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = UINT_MAX;
  // Priority of the engine's own per-frame work (the action manager): first.
  static constexpr int kSystemPriority = INT_MIN;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One per-frame update per target; scheduling again replaces the callback and priority.
  void scheduleUpdate(Object* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(const Object* target);
  bool isUpdateScheduled(const Object* target) const;

  void schedule(Callback callback, Object* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key);
  void schedule(Callback callback, Object* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
  }
  void unschedule(const std::string& key, const Object* target);
  bool isScheduled(const std::string& key, const Object* target) const;

  template <class T>
  void schedule(void (T::*method)(float), T* target, float interval, unsigned repeat, float delay, bool paused) {
    schedule([target, method](float dt) { (target->*method)(dt); }, target, interval, repeat, delay, paused,
             methodKey(method));
  }
  template <class T>
  void schedule(void (T::*method)(float), T* target, float interval, bool paused) {
    schedule(method, target, interval, kRepeatForever, 0.0f, paused);
  }
  template <class T>
  void unschedule(void (T::*method)(float), const T* target) {
    unschedule(methodKey(method), target);
  }
  template <class T>
  bool isScheduled(void (T::*method)(float), const T* target) const {
    return isScheduled(methodKey(method), target);
  }

  // Every update and timer of the target.
  void unscheduleAllForTarget(const Object* target);
  void unscheduleAll();

  void pauseTarget(const Object* target);
  void resumeTarget(const Object* target);
  // True when the target has an update or timer and it is paused.
  bool isTargetPaused(const Object* target) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Runs one step: updates, then timers.
  void update(float dt);

  // The key under which a member function is scheduled.
  template <class T>
  static std::string methodKey(void (T::*method)(float)) {
    static_assert(std::is_trivially_copyable<decltype(method)>::value, "member pointer must be plain bytes");
    std::string key("\x01method:", 8);
    char bytes[sizeof method];
    std::memcpy(bytes, &method, sizeof method);
    key.append(bytes, sizeof bytes);
    return key;
  }

 private:
  struct Entry;

  Entry* findTimer(const Object* target, const std::string& key) const;
  Entry* findUpdate(const Object* target) const;
  void insertUpdate(std::unique_ptr<Entry> entry);
  void runTimer(Entry& entry, double dt);
  void compact();

  std::vector<std::unique_ptr<Entry>> updates_;
  std::vector<std::unique_ptr<Entry>> pendingUpdates_;
  std::vector<std::unique_ptr<Entry>> timers_;
  float timeScale_ = 1.0f;
  bool updating_ = false;
  bool needsCompaction_ = false;
  unsigned long long nextSequence_ = 0;
};

}  // namespace engine
