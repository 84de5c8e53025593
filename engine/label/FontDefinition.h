#pragma once
// Everything that styles a label's text, as one value (the game builds its text
// styles as font definitions and applies them to labels).
#include <string>

#include "engine/base/Color3B.h"
#include "engine/base/Size.h"
#include "engine/label/TextAlignment.h"

namespace engine {

struct FontShadow {
  bool enabled = false;
  Size offset;
  float blur = 0.0f;
  float opacity = 0.0f;
};

struct FontStroke {
  bool enabled = false;
  Color3B color{0, 0, 0};
  uint8_t alpha = 255;
  float size = 0.0f;
};

struct FontDefinition {
  std::string fontName;
  int fontSize = 12;
  TextHAlignment alignment = TextHAlignment::Left;
  TextVAlignment verticalAlignment = TextVAlignment::Top;
  Size dimensions;
  Color3B fontFillColor;
  uint8_t fontAlpha = 255;
  FontShadow shadow;
  FontStroke stroke;
  bool enableWrap = true;
  int overflow = 0;  // 0 none, 1 clamp, 2 shrink, 3 resize height (Label::Overflow)
};

}  // namespace engine
