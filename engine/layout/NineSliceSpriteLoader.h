#pragma once
// Loader of the class "NineSliceSprite": the sprite's properties, plus
// "capInsets" (left, top, right and bottom caps in the picture's own pixels)
// and "preferedSize" (the drawn size).
#include "engine/layout/SpriteLoader.h"

namespace engine {

class NineSliceSpriteLoader : public SpriteLoader {
 public:
  Node* createNode() const override;
  bool onHandleInsets(Node* node, const std::string& name, const LayoutInsets& insets) const override;
  bool onHandleSize(Node* node, const std::string& name, const Size& points) const override;
};

}  // namespace engine
