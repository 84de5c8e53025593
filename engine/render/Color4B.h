/*
 * A compact colour for draw requests and pixel reads, opaque white by default, which leaves a
 * texel unchanged when multiplied with it.
 */
#pragma once
// An RGBA colour of four bytes.
#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& rgb, uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
  // Drops the alpha without scaling the channels by it.
  constexpr Color3B rgb() const { return {r, g, b}; }
  constexpr bool operator==(const Color4B& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }
};

}  // namespace engine
