#pragma once
// One laid-out piece of a rich text: a character or an inline picture. The
// rich text sorts its pieces by `start` (the byte offset of the piece in the
// markup without its picture tokens), places them on its lines and marks the
// characters of event runs hot. Anchored at its lower-left corner.
#include <cstdint>

#include "engine/scene/Node.h"

class EfRichTextNode : public engine::Node {
 public:
  enum Type : int32_t {
    Type_None = -1,
    Type_Image = 0,
    Type_Label = 1,
  };

  // True when `other` is another node of the same type on the same line
  // (this node has a parent and both have the same one).
  virtual bool canMerge(const EfRichTextNode* other) const;
  virtual bool getHot() const { return hot_; }
  virtual void setHot(bool hot) { hot_ = hot; }
  virtual int32_t getStart() const { return start_; }
  virtual void setStart(int32_t start) { start_ = start; }
  virtual int32_t getType() const { return type_; }
  virtual void setType(int32_t type) { type_ = type; }

  bool init() override;

 protected:
  explicit EfRichTextNode(int32_t start) : start_(start) {}
  ~EfRichTextNode() override = default;

 private:
  bool hot_ = false;
  int32_t start_ = 0;
  int32_t type_ = Type_None;
};
