#pragma once
// The one font-metric model of the engine. There is no font rasteriser on this
// machine, so every label, atlas and rich text measures with these integer
// rules; widths are therefore the same on every run and every build:
//
//   advance(c, size) = 0                  for control characters (below U+0020,
//                                          U+007F) and zero-width marks
//                    = round(size)        for wide characters (CJK ideographs,
//                                          kana, Hangul, full-width forms, CJK
//                                          punctuation, characters outside the
//                                          Basic Multilingual Plane)
//                    = round(size / 2)    for every other character, space included
//   lineHeight(size) = round(size * 5 / 4)
//
// "round" rounds halves up; sizes below 0 count as 0. Font file, bold, italic
// and outline do not change a measure. See engine/docs/fonts.md.

namespace engine {

class FontMetrics {
 public:
  static int advance(char32_t codePoint, float fontSize);
  static int lineHeight(float fontSize);
  static bool isWide(char32_t codePoint);
  static bool isZeroWidth(char32_t codePoint);
};

}  // namespace engine
