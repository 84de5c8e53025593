#pragma once
// The one wall clock of the system. Engine and game code read time only through
// here, so tests can run time-outs, heartbeats and countdowns on a manual clock.
#include <atomic>
#include <cstdint>

namespace engine {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Microseconds since the Unix epoch.
  virtual int64_t nowMicroseconds() const = 0;
};

// A clock that moves only when told to; thread-safe.
class ManualClock final : public WallClock {
 public:
  explicit ManualClock(int64_t startMicroseconds = 1700000000000000LL) : now_(startMicroseconds) {}
  int64_t nowMicroseconds() const override { return now_.load(); }
  void setMicroseconds(int64_t value) { now_.store(value); }
  void advanceMicroseconds(int64_t delta) { now_.fetch_add(delta); }
  void advanceMilliseconds(int64_t delta) { now_.fetch_add(delta * 1000); }

 private:
  std::atomic<int64_t> now_;
};

// Installs a clock (not owned); null restores the system clock.
void setWallClock(const WallClock* clock);
const WallClock& wallClock();

int64_t nowMicroseconds();
int64_t nowMilliseconds();
// Whole seconds since the epoch.
int64_t nowSeconds();

}  // namespace engine
