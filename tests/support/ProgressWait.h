#pragma once
// Waits on work that other threads do (socket and HTTP threads, the loopback
// servers, a logic that catches up), bounded by that work's progress and not
// by the length of the wait. A wait watches a probe, a reading that moves on
// while the work goes on (frames received, battle time, bytes read, requests
// journaled), and gives up only once the reading has stood still for a stall
// bound of real time. A loaded machine makes such a wait long, never failed;
// a thread that has stopped (a lost frame, a reply that never comes) still
// fails the test within the stall bound.
//
// A wait for one event with nothing to watch before it (a lone reply) has the
// probe `nothingToWatch()` and the generous `kLoneEventLimit`.
#include <chrono>
#include <cstdint>
#include <functional>

namespace testsupport {

// How long a watched reading may stand still before a wait gives up.
constexpr std::chrono::milliseconds kStallLimit{10000};
// How long a wait for one event with nothing to watch before it may last.
constexpr std::chrono::milliseconds kLoneEventLimit{30000};
// How long a soft wait, whose end is no failure, lets the work stand still: a
// frame that waits for a client to catch up before the clock goes on without
// it (a client that reconnects, frames that will not come).
constexpr std::chrono::milliseconds kSoftStallLimit{2000};

// A reading that changes whenever the awaited work has moved on; it need not
// grow, only differ (a wait on several threads sums their monotone counts).
using ProgressProbe = std::function<int64_t()>;

// A probe that never moves: the wait's whole length is its stall.
ProgressProbe nothingToWatch();

// Tells whether a probe still moves: false once it has read the same for the
// stall bound. `now` is the real-time clock (a test of the watch gives its own).
class StallWatch {
 public:
  using Clock = std::chrono::steady_clock;
  StallWatch(ProgressProbe probe, std::chrono::milliseconds stall, std::function<Clock::time_point()> now = Clock::now);

  // Reads the probe; false once it has not changed for the stall bound.
  bool progressing();
  // Real time since the wait began, and since the probe last moved.
  std::chrono::milliseconds waited() const;
  std::chrono::milliseconds stalled() const;

 private:
  ProgressProbe probe_;
  std::chrono::milliseconds stall_;
  std::function<Clock::time_point()> now_;
  Clock::time_point began_;
  Clock::time_point lastMove_;
  Clock::time_point lastRead_;
  int64_t reading_;
};

// Checks `done` and runs `step` (when given) until `done` holds, sleeping
// `pause` after each step; false (with a line on stderr saying how long it
// waited) once `progress` has stood still for `stall`.
bool waitWithProgress(const std::function<bool()>& done, const ProgressProbe& progress,
                      std::chrono::milliseconds stall = kStallLimit, const std::function<void()>& step = nullptr,
                      std::chrono::milliseconds pause = std::chrono::milliseconds(1));

// Runs `step` (when given) for `duration` of real time: time given to other
// threads when nothing is awaited (to see that something does not happen).
void runFor(std::chrono::milliseconds duration, const std::function<void()>& step = nullptr);

}  // namespace testsupport
