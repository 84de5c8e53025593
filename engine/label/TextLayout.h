#pragma once
// Lays text out in lines with the FontMetrics model (rules: engine/docs/fonts.md).
#include <string>
#include <vector>

#include "engine/base/Size.h"

namespace engine {

class TextLayout {
 public:
  struct Line {
    std::u32string text;
    int width = 0;
  };

  // `maxWidth` 0 breaks only at "\n".
  static std::vector<Line> layout(const std::u32string& text, float fontSize, float maxWidth);
  // The size of the laid-out lines: widest line × (line count × line height).
  static Size measure(const std::vector<Line>& lines, float fontSize);
  static int width(const std::u32string& text, float fontSize);
};

}  // namespace engine
