#pragma once
// Deterministic numerics for battle logic. Every client of a battle must compute
// bit-identical results, so logic never calls the platform's libm for
// transcendental functions (their last bits differ between C libraries) and never
// converts an out-of-range float to an integer (undefined, and different on x86
// and ARM). These functions use only IEEE-754 basic operations and square roots,
// which are correctly rounded everywhere.
#include <cmath>
#include <cstdint>
#include <limits>

namespace logicmath {

// Arc tangent of y / x in radians in [-pi, pi], with the C library's quadrant and
// signed-zero rules. Within one unit in the last place of a correctly rounded result.
float atan2f(float y, float x);

// Sine and cosine of x radians. Within one unit in the last place of a correctly
// rounded result for |x| <= 2^20; larger arguments give deterministic but less
// accurate values. NaN and infinities give NaN.
float sinf(float x);
float cosf(float x);

// base raised to exponent, with the C library's rules for zeros, infinities,
// NaN and negative bases (an integer exponent keeps the sign, any other gives
// NaN). Within one unit in the last place of a correctly rounded result for
// results of normal magnitude.
float powf(float base, float exponent);

// The one float-to-integer conversion of battle logic: truncates toward zero like
// a C cast, but NaN gives 0 and values outside the int32 range clamp to its ends.
// Inline: road searches convert several distances per triangle they expand.
inline int32_t toInt(float value) {
  if (std::isnan(value)) {
    return 0;
  }
  if (value >= 2147483648.0f) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= -2147483648.0f) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

}  // namespace logicmath
