#pragma once
// The engine's standard easing curves, by type number. Each maps a fraction
// t in [0, 1] to an eased fraction. The polynomial curves are plain float
// arithmetic and give the same bits on every build. The sine curves take the
// C library's sine and cosine unless given others: battle code passes its own
// deterministic ones. The curves with a rate use the C library's power and are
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

using TrigFunction = float (*)(float);

// Unknown types fall back to linear.
float tweenTo(float t, TweenType type);
float tweenTo(float t, TweenType type, TrigFunction sine, TrigFunction cosine);

// Curves with a parameter, shared by the easing actions.
float easeInRate(float t, float rate);
float easeOutRate(float t, float rate);
float easeInOutRate(float t, float rate);
float easeBackInOut(float t);

}  // namespace engine
