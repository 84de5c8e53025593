/*
 * Creates nine-slice sprites and applies their cap insets and drawn size, leaving other names to
 * the sprite loader.
 */
#include "engine/layout/NineSliceSpriteLoader.h"

#include <algorithm>

#include "engine/sprite/NineSliceSprite.h"

namespace engine {

Node* NineSliceSpriteLoader::createNode() const { return NineSliceSprite::create(); }

bool NineSliceSpriteLoader::onHandleInsets(Node* node, const std::string& name, const LayoutInsets& insets) const {
  auto* sprite = dynamic_cast<NineSliceSprite*>(node);
  if (name != "capInsets" || !sprite) return SpriteLoader::onHandleInsets(node, name, insets);
  // The centre rectangle between the caps; caps wider than the picture leave
  // an empty centre rather than a negative one.
  const Size original = sprite->getOriginalSize();
  // A picture 100 wide with caps of 30 and 20 keeps a centre of 50; caps of 60 and 50 would give
  // -10, which becomes 0.
  const float width = std::max(0.0f, original.width - insets.left - insets.right);
  const float height = std::max(0.0f, original.height - insets.top - insets.bottom);
  sprite->setCapInsets(Rect(insets.left, insets.top, width, height));
  return true;
}

bool NineSliceSpriteLoader::onHandleSize(Node* node, const std::string& name, const Size& points) const {
  auto* sprite = dynamic_cast<NineSliceSprite*>(node);
  // The key is matched in exactly this spelling, which differs from the setter's name.
  if (name != "preferedSize" || !sprite) return SpriteLoader::onHandleSize(node, name, points);
  sprite->setPreferredSize(points);
  return true;
}

}  // namespace engine
