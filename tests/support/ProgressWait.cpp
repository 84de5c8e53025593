/*
 * Polls a condition on the calling thread while a StallWatch compares successive probe readings.
 * waitWithProgress builds the watch, so the stall bound counts from its call. The watch has no
 * thread of its own: its times move only when progressing() runs.
 */
#include "support/ProgressWait.h"

#include <iostream>
#include <thread>
#include <utility>

namespace testsupport {

ProgressProbe nothingToWatch() {
  return [] { return int64_t{0}; };
}

StallWatch::StallWatch(ProgressProbe probe, std::chrono::milliseconds stall, std::function<Clock::time_point()> now)
    : probe_(std::move(probe)), stall_(stall), now_(std::move(now)) {
  began_ = now_();
  lastMove_ = began_;
  lastRead_ = began_;
  reading_ = probe_();
}

bool StallWatch::progressing() {
  const int64_t reading = probe_();
  // Read after the probe, so the time a slow probe takes counts towards the stall.
  lastRead_ = now_();
  if (reading != reading_) {
    reading_ = reading;
    lastMove_ = lastRead_;
    return true;
  }
  // With a 10000 ms stall, an unchanged reading passes at 9999 ms and fails at 10000.
  return lastRead_ - lastMove_ < stall_;
}

std::chrono::milliseconds StallWatch::waited() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(lastRead_ - began_);
}

std::chrono::milliseconds StallWatch::stalled() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(lastRead_ - lastMove_);
}

bool waitWithProgress(const std::function<bool()>& done, const ProgressProbe& progress,
                      std::chrono::milliseconds stall, const std::function<void()>& step,
                      std::chrono::milliseconds pause) {
  StallWatch watch(progress, stall);
  // Tested before the watch, so a condition that already holds succeeds even with a zero stall.
  while (!done()) {
    if (!watch.progressing()) {
      std::cerr << "a wait gave up: nothing moved for " << watch.stalled().count() << " ms (after "
                << watch.waited().count() << " ms of waiting)\n";
      return false;
    }
    if (step) step();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

void runFor(std::chrono::milliseconds duration, const std::function<void()>& step) {
  const auto end = std::chrono::steady_clock::now() + duration;
  // The step runs at least once, even for a zero duration.
  do {
    if (step) step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < end);
}

}  // namespace testsupport
