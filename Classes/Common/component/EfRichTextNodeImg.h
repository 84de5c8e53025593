#pragma once
// An inline picture of a rich text: the sprite of the image id's frame,
// anchored at its lower-left corner and scaled, and sized to the scaled
// picture. An id without a row, or a frame that is not in the sprite-frame
// cache, gives an empty node of size 0 x 0. Pictures never merge.
#include "Common/component/EfRichTextNode.h"

namespace engine {
class Sprite;
}

class EfRichTextNodeImg : public EfRichTextNode {
 public:
  static EfRichTextNodeImg* create(int32_t start, int32_t imageId, float scale);

  bool canMerge(const EfRichTextNode* /*other*/) const override { return false; }

  int32_t getImageId() const { return imageId_; }
  // Null for an empty picture.
  engine::Sprite* getPicture() const { return picture_; }

 private:
  explicit EfRichTextNodeImg(int32_t start) : EfRichTextNode(start) {}
  bool initWithImage(int32_t imageId, float scale);

  int32_t imageId_ = 0;
  engine::Sprite* picture_ = nullptr;  // child
};
