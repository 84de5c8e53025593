#pragma once
// A width and height of two 32-bit floats.
namespace engine {

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}

  constexpr bool operator==(const Size& other) const { return width == other.width && height == other.height; }
  constexpr bool operator!=(const Size& other) const { return !(*this == other); }
};

}  // namespace engine
