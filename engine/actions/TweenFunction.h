#pragma once
// The engine's standard easing curves, by type number. Each maps a fraction
// t in [0, 1] to an eased fraction. The quadratic ease-in (type 4, t * t) is
// computed in plain float arithmetic so that it gives the same bits on every
// build; battle code may rely on it. The curves that need sine or power are
// for presentation only.
namespace engine {

enum class TweenType {
  Linear = 0,
  SineEaseIn = 1,
  SineEaseOut = 2,
  SineEaseInOut = 3,
  QuadEaseIn = 4,
  QuadEaseOut = 5,
  QuadEaseInOut = 6,
  CubicEaseIn = 7,
  CubicEaseOut = 8,
  CubicEaseInOut = 9,
};

// Unknown types fall back to linear.
float tweenTo(float t, TweenType type);

// Curves with a parameter, shared by the easing actions.
float easeInRate(float t, float rate);
float easeOutRate(float t, float rate);
float easeInOutRate(float t, float rate);
float easeBackInOut(float t);

}  // namespace engine
