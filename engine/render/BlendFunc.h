/*
 * Holds the two weights that `RenderTexture::blendInto` applies to the drawn colour and to the
 * colour already there before adding them.
 */
#pragma once
// Source and destination blend factors, with the values of the GL constants.
namespace engine {

struct BlendFunc {
  static constexpr unsigned kZero = 0;
  static constexpr unsigned kOne = 1;
  static constexpr unsigned kSrcAlpha = 0x0302;
  static constexpr unsigned kOneMinusSrcAlpha = 0x0303;
  static constexpr unsigned kDstAlpha = 0x0304;
  static constexpr unsigned kOneMinusDstAlpha = 0x0305;

  unsigned source = kOne;
  unsigned destination = kOneMinusSrcAlpha;

  // For colours already multiplied by their alpha, hence a source factor of one.
  static constexpr BlendFunc alphaPremultiplied() { return {kOne, kOneMinusSrcAlpha}; }
  static constexpr BlendFunc alphaNonPremultiplied() { return {kSrcAlpha, kOneMinusSrcAlpha}; }
  // The destination keeps its full weight, so drawing never darkens it.
  static constexpr BlendFunc additive() { return {kSrcAlpha, kOne}; }
  constexpr bool operator==(const BlendFunc& other) const {
    return source == other.source && destination == other.destination;
  }
};

}  // namespace engine
