#pragma once
// The label style the tips, drop lists and filter lists share: the game's
// stroke style without outline or shadow, centred horizontally, with the
// given vertical alignment.
#include "Common/LabelStyle.h"

inline engine::FontDefinition centredTipStyle(int size, engine::Color3B fill,
                                              engine::TextVAlignment vertical = engine::TextVAlignment::Center) {
  engine::FontDefinition style = createStrokeByArgs(size, fill, false, engine::Color3B{0, 0, 0}, false);
  style.alignment = engine::TextHAlignment::Center;
  style.verticalAlignment = vertical;
  return style;
}
