#pragma once
// The pictures of the tutorial overlays: their sheet, and sprites made from
// its frames. A frame the sheets lack gives a blank picture of the same kind,
// so an overlay keeps its shape and its behaviour without the art.
#include <string>

#include "engine/base/Rect.h"

namespace engine {
class NineSliceSprite;
class Sprite;
}  // namespace engine

namespace guideart {

constexpr const char* kSheet = "panel/guideUI.plist";
constexpr const char* kFont = "fonts/HYWenHei-75W.ttf";

void loadSheet(const std::string& sheet = kSheet);
bool hasFrame(const std::string& frame);
engine::Sprite* sprite(const std::string& frame);
engine::NineSliceSprite* nineSlice(const std::string& frame, const engine::Rect& capInsets);
// Gives the sprite the frame when the sheets have it.
void setFrame(engine::Sprite* sprite, const std::string& frame);

}  // namespace guideart
