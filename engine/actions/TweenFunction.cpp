/*
 * Maps a time fraction to an eased one, by curve type or through helpers with a rate. The short
 * tweenTo forwards to the long one with the C library's sine and cosine, so both share one switch.
 * The in-out curves other than the sine one double t and join two halves at t = 0.5, where both
 * give 0.5.
 */
#include "engine/actions/TweenFunction.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kPi = 3.14159265358979323846f;

// std::sin and std::cos are overloaded, so these wrappers give plain functions of the TrigFunction
// type.
float librarySine(float x) { return std::sin(x); }
float libraryCosine(float x) { return std::cos(x); }

}  // namespace

float tweenTo(float t, TweenType type) { return tweenTo(t, type, librarySine, libraryCosine); }

float tweenTo(float t, TweenType type, TrigFunction sine, TrigFunction cosine) {
  switch (type) {
    case TweenType::Linear: return t;
    case TweenType::SineEaseIn: return 1.0f - cosine(t * kHalfPi);
    case TweenType::SineEaseOut: return sine(t * kHalfPi);
    case TweenType::SineEaseInOut: return -0.5f * (cosine(kPi * t) - 1.0f);
    case TweenType::QuadEaseIn: return t * t;
    case TweenType::QuadEaseOut: return -t * (t - 2.0f);
    case TweenType::QuadEaseInOut: {
      const float doubled = t * 2.0f;
      if (doubled < 1.0f) return 0.5f * doubled * doubled;
      // Second half: t = 0.75 gives rest = 0.5 and -0.5 * (0.5 * -1.5 - 1) = 0.875.
      const float rest = doubled - 1.0f;
      return -0.5f * (rest * (rest - 2.0f) - 1.0f);
    }
    case TweenType::CubicEaseIn: return t * t * t;
    case TweenType::CubicEaseOut: {
      const float rest = t - 1.0f;
      return rest * rest * rest + 1.0f;
    }
    case TweenType::CubicEaseInOut: {
      float doubled = t * 2.0f;
      if (doubled < 1.0f) return 0.5f * doubled * doubled * doubled;
      doubled -= 2.0f;
      return 0.5f * (doubled * doubled * doubled + 2.0f);
    }
  }
  return t;
}

float easeInRate(float t, float rate) { return std::pow(t, rate); }

// The inverse of easeInRate for the same rate: with rate 2, t = 0.25 gives 0.5. The rate must not
// be zero.
float easeOutRate(float t, float rate) { return std::pow(t, 1.0f / rate); }

float easeInOutRate(float t, float rate) {
  const float doubled = t * 2.0f;
  if (doubled < 1.0f) return 0.5f * std::pow(doubled, rate);
  return 1.0f - 0.5f * std::pow(2.0f - doubled, rate);
}

float easeBackInOut(float t) {
  // The curve leaves [0, 1] on both sides: t = 0.25 gives about -0.1 and t = 0.75 about 1.1.
  constexpr float kOvershoot = 1.70158f * 1.525f;
  float doubled = t * 2.0f;
  if (doubled < 1.0f) return (doubled * doubled * ((kOvershoot + 1.0f) * doubled - kOvershoot)) / 2.0f;
  doubled -= 2.0f;
  return (doubled * doubled * ((kOvershoot + 1.0f) * doubled + kOvershoot)) / 2.0f + 1.0f;
}

}  // namespace engine
