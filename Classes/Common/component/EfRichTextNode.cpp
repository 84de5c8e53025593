/*
 * Gives rich-text pieces a lower-left origin and, unless a subclass overrides it, lets two
 * distinct pieces merge when type and non-null parent match.
 */
#include "Common/component/EfRichTextNode.h"

bool EfRichTextNode::init() {
  if (!Node::init()) return false;
  setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  setIgnoreAnchorPointForPosition(false);
  return true;
}

bool EfRichTextNode::canMerge(const EfRichTextNode* other) const {
  return other != nullptr && other != this && other->getType() == getType() && getParent() != nullptr &&
         other->getParent() == getParent();
}
