#pragma once
// How a TrueType label or font atlas is set up. Two configurations with the same
// fields share one atlas.
#include <string>
#include <tuple>

namespace engine {

enum class GlyphCollection { Dynamic, Ascii, Custom };

struct TrueTypeConfig {
  std::string fontFilePath;
  float fontSize = 12.0f;
  GlyphCollection glyphs = GlyphCollection::Dynamic;
  std::string customGlyphs;       // used with GlyphCollection::Custom
  bool distanceField = false;
  int outlineSize = 0;
  bool italics = false;
  bool bold = false;
  bool underline = false;
  bool strikethrough = false;

  bool operator==(const TrueTypeConfig& other) const { return tied() == other.tied(); }
  bool operator!=(const TrueTypeConfig& other) const { return !(*this == other); }
  bool operator<(const TrueTypeConfig& other) const { return tied() < other.tied(); }

 private:
  using Tied = std::tuple<const std::string&, const float&, const GlyphCollection&, const std::string&, const bool&,
                          const int&, const bool&, const bool&, const bool&, const bool&>;
  Tied tied() const {
    return Tied(fontFilePath, fontSize, glyphs, customGlyphs, distanceField, outlineSize, italics, bold, underline,
                strikethrough);
  }
};

}  // namespace engine
