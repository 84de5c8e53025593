/*
 * Keeps per-frame updates sorted by priority and timers in scheduling order, and runs both from
 * update. While a step runs, updating_ is set: removal only flags an entry, and new per-frame
 * updates wait in pendingUpdates_. The compact call that ends the step erases the flagged entries
 * and merges the waiting ones. Lookups skip flagged entries, so a target or key can be scheduled
 * again at once.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Steps are floats (0.02f is not exactly 0.02): a call due within this much of
// the current time is made now, so fifty 0.02 s frames reach a 1 s timer.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// Serves both kinds: per-frame updates are found by target alone, timers by target and key. The
// target is only compared here, never dereferenced.
struct Scheduler::Entry {
  Object* target = nullptr;
  std::string key;
  Callback callback;
  int priority = 0;
  unsigned long long sequence = 0;
  bool paused = false;
  bool removed = false;
  // Timers only: own running time (stands still while paused), next due time
  // and time of the previous call on that clock.
  double interval = 0.0;
  // Calls after the first, so 2 means three calls.
  unsigned repeat = kRepeatForever;
  unsigned callsMade = 0;
  double elapsed = 0.0;
  double nextCallAt = 0.0;
  double lastCallAt = 0.0;
};

// Defined here, where Entry is complete, because destroying the unique_ptr lists needs the full
// type.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findTimer(const Object* target, const std::string& key) const {
  for (const auto& entry : timers_) {
    if (!entry->removed && entry->target == target && entry->key == key) return entry.get();
  }
  return nullptr;
}

Scheduler::Entry* Scheduler::findUpdate(const Object* target) const {
  // Waiting entries count too, so scheduling a target twice within a step does not leave two live
  // updates.
  for (const auto* list : {&updates_, &pendingUpdates_}) {
    for (const auto& entry : *list) {
      if (!entry->removed && entry->target == target) return entry.get();
    }
  }
  return nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> entry) {
  // The sequence breaks ties: with priorities 0, 0, 5 in the list, a new 0 goes in third place,
  // before the 5.
  const auto position = std::upper_bound(updates_.begin(), updates_.end(), entry,
                                         [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                                           return a->priority != b->priority ? a->priority < b->priority
                                                                             : a->sequence < b->sequence;
                                         });
  updates_.insert(position, std::move(entry));
}

void Scheduler::scheduleUpdate(Object* target, int priority, bool paused, Callback callback) {
  // Outside a step, the same priority keeps the entry and its place in the order. Otherwise a new
  // entry with a later sequence takes over.
  if (Entry* existing = findUpdate(target)) {
    // A running callback is never replaced in place: the old entry retires.
    if (existing->priority == priority && !updating_) {
      existing->callback = std::move(callback);
      existing->paused = paused;
      return;
    }
    existing->removed = true;
    needsCompaction_ = true;
  }
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->callback = std::move(callback);
  entry->priority = priority;
  entry->sequence = nextSequence_++;
  entry->paused = paused;
  // Inserting into updates_ during a step would shift the entries under update's index.
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    insertUpdate(std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(const Object* target) {
  if (Entry* entry = findUpdate(target)) {
    entry->removed = true;
    needsCompaction_ = true;
    // Erasing during a step would shift the lists being walked and could destroy the callback that
    // is running.
    if (!updating_) compact();
  }
}

bool Scheduler::isUpdateScheduled(const Object* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(Callback callback, Object* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  // A negative, infinite or NaN interval becomes 0, which means a call every step.
  const double safeInterval = std::isfinite(interval) && interval > 0.0f ? interval : 0.0;
  if (Entry* existing = findTimer(target, key)) {
    // The due time stays: a timer due at 3 s whose interval changes from 1 to 0.5 is called at 3,
    // then at 3.5. The other arguments are ignored.
    existing->interval = safeInterval;
    return;
  }
  auto entry = std::make_unique<Entry>();
  entry->target = target;
  entry->key = key;
  entry->callback = std::move(callback);
  entry->sequence = nextSequence_++;
  entry->paused = paused;
  entry->interval = safeInterval;
  entry->repeat = repeat;
  // On the timer's own clock, which starts at 0: interval 2 with delay 0.5 gives calls at 0.5, 2.5
  // and 4.5; without a delay, at 2 and 4.
  entry->nextCallAt = std::isfinite(delay) && delay > 0.0f ? static_cast<double>(delay) : safeInterval;
  timers_.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const Object* target) {
  if (Entry* entry = findTimer(target, key)) {
    entry->removed = true;
    needsCompaction_ = true;
    if (!updating_) compact();
  }
}

bool Scheduler::isScheduled(const std::string& key, const Object* target) const {
  return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Object* target) {
  for (const auto* list : {&updates_, &pendingUpdates_, &timers_}) {
    for (const auto& entry : *list) {
      if (entry->target == target && !entry->removed) {
        entry->removed = true;
        needsCompaction_ = true;
      }
    }
  }
  if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
  // Spares no target or priority, kSystemPriority included.
  for (const auto* list : {&updates_, &pendingUpdates_, &timers_}) {
    for (const auto& entry : *list) entry->removed = true;
  }
  needsCompaction_ = true;
  if (!updating_) compact();
}

// Marks only entries that exist now; one scheduled later follows its own paused argument.
void Scheduler::pauseTarget(const Object* target) {
  for (const auto* list : {&updates_, &pendingUpdates_, &timers_}) {
    for (const auto& entry : *list) {
      if (entry->target == target) entry->paused = true;
    }
  }
}

void Scheduler::resumeTarget(const Object* target) {
  for (const auto* list : {&updates_, &pendingUpdates_, &timers_}) {
    for (const auto& entry : *list) {
      if (entry->target == target) entry->paused = false;
    }
  }
}

bool Scheduler::isTargetPaused(const Object* target) const {
  for (const auto* list : {&updates_, &pendingUpdates_, &timers_}) {
    for (const auto& entry : *list) {
      // The first live entry answers for the target, per-frame updates before timers.
      if (entry->target == target && !entry->removed) return entry->paused;
    }
  }
  return false;
}

void Scheduler::runTimer(Entry& entry, double dt) {
  entry.elapsed += dt;
  if (entry.elapsed + kTimeTolerance < entry.nextCallAt) return;
  const float sinceLastCall = static_cast<float>(entry.elapsed - entry.lastCallAt);
  entry.lastCallAt = entry.elapsed;
  ++entry.callsMade;
  // With repeat 2 the third call makes callsMade 3 and ends the timer. The entry is flagged before
  // its callback runs, so that callback can schedule the same key afresh.
  const bool finished = entry.repeat != kRepeatForever && entry.callsMade > entry.repeat;
  if (finished) {
    entry.removed = true;
    needsCompaction_ = true;
  }
  // Next point of the grid after now; missed points are merged into this call.
  if (entry.interval > 0.0) {
    // With interval 1, a due time of 1 and elapsed at 3.5, this gives 2, which has passed as well.
    // About 1.5 behind, the floor plus one adds two intervals, so the next call is at 4.
    entry.nextCallAt += entry.interval;
    if (entry.nextCallAt <= entry.elapsed + kTimeTolerance) {
      const double behind = entry.elapsed + kTimeTolerance - entry.nextCallAt;
      entry.nextCallAt += (std::floor(behind / entry.interval) + 1.0) * entry.interval;
    }
  } else {
    // Due again at once, so the next step calls it whatever its dt.
    entry.nextCallAt = entry.elapsed;
  }
  // Entries are only erased between steps, so the callback stays alive even
  // when it unschedules itself.
  entry.callback(sinceLastCall);
}

void Scheduler::update(float dt) {
  // A time scale of 0 still calls the updates, with dt 0.
  const double scaled = static_cast<double>(dt) * timeScale_;
  const float scaledDt = static_cast<float>(scaled);
  updating_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    Entry& entry = *updates_[i];
    if (entry.removed || entry.paused) continue;
    entry.callback(scaledDt);
  }
  // Timers added by a timer callback lie past this count and wait for the next step.
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    // The reference stays valid when a callback schedules a timer and the vector grows, because
    // each Entry has its own allocation.
    Entry& entry = *timers_[i];
    if (entry.removed || entry.paused) continue;
    runTimer(entry, scaled);
  }
  // Cleared once both loops are done, since from here on entries may be erased and moved.
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  auto removed = [](const std::unique_ptr<Entry>& entry) { return entry->removed; };
  // Erasing comes first so that a waiting update cancelled in the same step is not merged. The
  // merge below runs even when nothing was removed.
  if (needsCompaction_) {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), removed), updates_.end());
    pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), removed),
                          pendingUpdates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), removed), timers_.end());
    needsCompaction_ = false;
  }
  for (auto& entry : pendingUpdates_) insertUpdate(std::move(entry));
  pendingUpdates_.clear();
}

}  // namespace engine
