#include "foundation/LogicMath.h"

#include <cmath>
#include <limits>

// The kernels work in double precision with fixed polynomials and round once to
// float at the end: every operation is an IEEE basic operation (the build forbids
// contraction into fused multiply-add), so the bits are the same on every client,
// and the double-precision error is far below half a float ulp.
namespace logicmath {
namespace {

constexpr double kPi = 3.141592653589793116;          // nearest double to pi
constexpr double kHalfPi = 1.570796326794896558;      // nearest double to pi / 2
constexpr double kTwoOverPi = 0.6366197723675813824;  // nearest double to 2 / pi

// pi / 2 split into two 32-bit parts and a double tail, so that k * part is exact
// for the quadrant counts k of arguments up to 2^20.
constexpr double kHalfPiPart1 = 1.5707963267341256141662597656250;
constexpr double kHalfPiPart2 = 6.0771005063039659765955491366185e-11;
constexpr double kHalfPiPart3 = 2.0222662487959506315411442613699e-21;

constexpr double kMaxAccurateArgument = 1048576.0;  // 2^20

// Taylor coefficients 1 / n!, alternating in sign.
constexpr double kSin[] = {
    -1.0 / 6.0,
    1.0 / 120.0,
    -1.0 / 5040.0,
    1.0 / 362880.0,
    -1.0 / 39916800.0,
    1.0 / 6227020800.0,
    -1.0 / 1307674368000.0,
    1.0 / 355687428096000.0,
};
constexpr double kCos[] = {
    -1.0 / 2.0,
    1.0 / 24.0,
    -1.0 / 720.0,
    1.0 / 40320.0,
    -1.0 / 3628800.0,
    1.0 / 479001600.0,
    -1.0 / 87178291200.0,
    1.0 / 20922789888000.0,
    -1.0 / 6402373705728000.0,
};

// sin(r) for |r| <= pi / 4.
double sinKernel(double r) {
  const double r2 = r * r;
  double sum = kSin[7];
  for (int i = 6; i >= 0; --i) {
    sum = sum * r2 + kSin[i];
  }
  return r + r * r2 * sum;
}

// cos(r) for |r| <= pi / 4.
double cosKernel(double r) {
  const double r2 = r * r;
  double sum = kCos[8];
  for (int i = 7; i >= 0; --i) {
    sum = sum * r2 + kCos[i];
  }
  return 1.0 + r2 * sum;
}

// atan(t) for 0 <= t <= 1: two half-angle steps bring t below tan(pi / 16),
// where the alternating series converges quickly.
double atanKernel(double t) {
  for (int step = 0; step < 2; ++step) {
    t = t / (1.0 + std::sqrt(1.0 + t * t));
  }
  const double t2 = t * t;
  constexpr int kTerms = 13;
  double sum = 0.0;
  for (int n = kTerms - 1; n >= 1; --n) {
    const double coefficient = ((n & 1) ? -1.0 : 1.0) / static_cast<double>(2 * n + 1);
    sum = (sum + coefficient) * t2;
  }
  return 4.0 * (t + t * sum);
}

struct Reduced {
  double remainder;  // in [-pi / 4, pi / 4]
  int quadrant;      // 0 to 3
};

Reduced reduce(double x) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double remainder = ((x - k * kHalfPiPart1) - k * kHalfPiPart2) - k * kHalfPiPart3;
  const double wrapped = k - 4.0 * std::floor(k * 0.25);  // exact: k is an integer
  return {remainder, static_cast<int>(wrapped)};
}

// Reduces arguments beyond the accurate range into it first (exact fmod by the
// double nearest to 2 pi): deterministic, though no longer close to the true value.
double bringIntoRange(double x) {
  if (std::fabs(x) > kMaxAccurateArgument) {
    return std::fmod(x, 2.0 * kPi);
  }
  return x;
}

}  // namespace

float sinf(float x) {
  if (!std::isfinite(x)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  if (x == 0.0f) {
    return x;  // keeps the sign of zero
  }
  const Reduced reduced = reduce(bringIntoRange(x));
  double value = 0.0;
  switch (reduced.quadrant) {
    case 0: value = sinKernel(reduced.remainder); break;
    case 1: value = cosKernel(reduced.remainder); break;
    case 2: value = -sinKernel(reduced.remainder); break;
    default: value = -cosKernel(reduced.remainder); break;
  }
  return static_cast<float>(value);
}

float cosf(float x) {
  if (!std::isfinite(x)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const Reduced reduced = reduce(bringIntoRange(x));
  double value = 0.0;
  switch (reduced.quadrant) {
    case 0: value = cosKernel(reduced.remainder); break;
    case 1: value = -sinKernel(reduced.remainder); break;
    case 2: value = -cosKernel(reduced.remainder); break;
    default: value = sinKernel(reduced.remainder); break;
  }
  return static_cast<float>(value);
}

float atan2f(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const bool xNegative = std::signbit(x);
  double angle = 0.0;
  if (y == 0.0f) {
    angle = xNegative ? kPi : 0.0;
  } else if (x == 0.0f) {
    angle = kHalfPi;
  } else if (std::isinf(y)) {
    angle = std::isinf(x) ? (xNegative ? 3.0 * kPi / 4.0 : kPi / 4.0) : kHalfPi;
  } else if (std::isinf(x)) {
    angle = xNegative ? kPi : 0.0;
  } else {
    const double ax = std::fabs(static_cast<double>(x));
    const double ay = std::fabs(static_cast<double>(y));
    angle = ay <= ax ? atanKernel(ay / ax) : kHalfPi - atanKernel(ax / ay);
    if (xNegative) {
      angle = kPi - angle;
    }
  }
  return static_cast<float>(std::copysign(angle, static_cast<double>(y)));
}

}  // namespace logicmath
