/*
 * The colour form used for blending arithmetic, where products of channels need no rescaling; the
 * constructors do not enforce the range.
 */
#pragma once
// An RGBA colour of four floats in [0, 1].
#include "engine/render/Color4B.h"

namespace engine {

struct Color4F {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color4F() = default;
  constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  // Maps 255 to 1 and 51 to 0.2; explicit, so the change of scale shows at the call.
  constexpr explicit Color4F(const Color4B& bytes)
      : r(bytes.r / 255.0f), g(bytes.g / 255.0f), b(bytes.b / 255.0f), a(bytes.a / 255.0f) {}
  constexpr bool operator==(const Color4F& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }
  constexpr bool operator!=(const Color4F& other) const { return !(*this == other); }
};

}  // namespace engine
