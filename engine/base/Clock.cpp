#include "engine/base/Clock.h"

#include <chrono>

namespace engine {
namespace {

class SystemClock final : public WallClock {
 public:
  int64_t nowMicroseconds() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
};

// Never destroyed: threads and static destructors may still read the time
// while the process exits, after a plain static object would be gone.
const WallClock& systemClock() {
  static const SystemClock* const clock = new SystemClock();
  return *clock;
}

std::atomic<const WallClock*> installed{nullptr};

}  // namespace

void setWallClock(const WallClock* clock) { installed.store(clock); }

const WallClock& wallClock() {
  const WallClock* clock = installed.load();
  return clock ? *clock : systemClock();
}

int64_t nowMicroseconds() { return wallClock().nowMicroseconds(); }
int64_t nowMilliseconds() { return nowMicroseconds() / 1000; }
int64_t nowSeconds() { return nowMicroseconds() / 1000000; }

}  // namespace engine
