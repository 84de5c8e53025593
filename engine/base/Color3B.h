/*
 * Holds a colour as three bytes, white by default, with constexpr constructors and comparisons so
 * that colours can be compile-time constants.
 */
#pragma once
// An RGB colour of three bytes.
#include <cstdint>

namespace engine {

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  constexpr bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
  constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }
};

}  // namespace engine
