#include "foundation/LogicMath.h"

#include <cmath>
#include <cstring>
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

constexpr double kSqrtTwo = 1.4142135623730950488;
// ln 2 split so that k * kLnTwoHigh is exact for the exponents k of a double.
constexpr double kLnTwoHigh = 6.93147180369123816490e-01;
constexpr double kLnTwoLow = 1.90821492927058770002e-10;
constexpr double kInvLnTwo = 1.44269504088896338700e+00;

double fromBits(uint64_t bits) {
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint64_t toBits(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ln(x) for a positive finite x: x = m * 2^e with m in [sqrt(1/2), sqrt(2)),
// ln(m) = 2 atanh(s) with s = (m - 1) / (m + 1), |s| <= 0.1716.
double logPositive(double x) {
  int exponent = static_cast<int>((toBits(x) >> 52) & 0x7ff);
  if (exponent == 0) {  // subnormal: scale into the normal range first
    x *= 18014398509481984.0;  // 2^54
    exponent = static_cast<int>((toBits(x) >> 52) & 0x7ff) - 54;
  }
  exponent -= 1023;
  double m = fromBits((toBits(x) & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m > kSqrtTwo) {
    m *= 0.5;
    ++exponent;
  }
  const double s = (m - 1.0) / (m + 1.0);
  const double s2 = s * s;
  constexpr int kTerms = 12;
  double sum = 0.0;
  for (int n = kTerms; n >= 1; --n) {
    sum = (sum + 1.0 / static_cast<double>(2 * n + 1)) * s2;
  }
  const double k = static_cast<double>(exponent);
  return k * kLnTwoHigh + (k * kLnTwoLow + 2.0 * (s + s * sum));
}

// e^z for |z| below about 745: z = k ln 2 + r with |r| <= ln 2 / 2, e^r by
// its Taylor series, 2^k put into the exponent bits.
double expFinite(double z) {
  const double k = std::floor(z * kInvLnTwo + 0.5);
  const double r = (z - k * kLnTwoHigh) - k * kLnTwoLow;
  constexpr int kTerms = 16;
  double sum = 1.0;
  for (int n = kTerms; n >= 1; --n) {
    sum = 1.0 + sum * r / static_cast<double>(n);
  }
  // Two factors keep every power of two a normal double.
  const int whole = static_cast<int>(k);
  const int half = whole / 2;
  const double first = fromBits(static_cast<uint64_t>(half + 1023) << 52);
  const double second = fromBits(static_cast<uint64_t>(whole - half + 1023) << 52);
  return sum * first * second;
}

bool isOddInteger(float value) { return std::fmod(value, 2.0f) == 1.0f || std::fmod(value, 2.0f) == -1.0f; }

}  // namespace

float powf(float base, float exponent) {
  if (exponent == 0.0f || base == 1.0f) {
    return 1.0f;
  }
  if (std::isnan(base) || std::isnan(exponent)) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const float magnitude = std::fabs(base);
  if (std::isinf(exponent)) {
    if (magnitude == 1.0f) return 1.0f;
    return (magnitude < 1.0f) == (exponent > 0.0f) ? 0.0f : kInfinity;
  }
  const bool integerExponent = std::trunc(exponent) == exponent;
  const bool negativeResult = std::signbit(base) && integerExponent && isOddInteger(exponent);
  if (base < 0.0f && !integerExponent) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  float result = 0.0f;
  if (magnitude == 0.0f) {
    result = exponent > 0.0f ? 0.0f : kInfinity;
  } else if (std::isinf(magnitude)) {
    result = exponent > 0.0f ? kInfinity : 0.0f;
  } else {
    const double z = static_cast<double>(exponent) * logPositive(static_cast<double>(magnitude));
    // Beyond these the float result is infinite or zero whatever the last bits.
    if (z > 710.0) {
      result = kInfinity;
    } else if (z < -745.0) {
      result = 0.0f;
    } else {
      result = static_cast<float>(expFinite(z));
    }
  }
  return negativeResult ? -result : result;
}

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
