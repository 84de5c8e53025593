#pragma once
// The old-style text label: a system-font label with its dimensions and
// alignments fixed at creation, as older screens and buttons made from a
// title, a font name and a size use it. It measures and draws like any label;
// code that must treat these labels apart tells them by their class.
#include <string>

#include "engine/label/Label.h"

namespace engine {

class TextLabel : public Label {
 public:
  static TextLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Center,
                           TextVAlignment vAlignment = TextVAlignment::Top);
};

}  // namespace engine
