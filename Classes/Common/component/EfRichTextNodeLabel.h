#pragma once
// One character of a rich text: its text, its style id and the style's font
// definition. It draws nothing; it only measures, as one line of the game's
// font at the style's size: the advance of its first UTF-16 unit wide and the
// font's line height high. The rich text draws each run of equally styled
// characters on a line as one label.
#include <string>

#include "Common/component/EfRichTextNode.h"
#include "engine/base/Size.h"
#include "engine/label/FontDefinition.h"

class EfRichTextNodeLabel : public EfRichTextNode {
 public:
  static EfRichTextNodeLabel* create(int32_t start, const std::string& text, int32_t styleId);

  // The base test, and the same style.
  bool canMerge(const EfRichTextNode* other) const override;
  virtual const std::string& getString() const { return text_; }
  virtual int32_t getStyleId() const { return styleId_; }
  virtual engine::FontDefinition getFontDefinition() const { return definition_; }

  // Appends this character to `text`.
  void merge(std::string& text) const { text += text_; }
  engine::Size calucationSize() const;

 private:
  explicit EfRichTextNodeLabel(int32_t start) : EfRichTextNode(start) {}
  bool initWithText(const std::string& text, int32_t styleId);

  std::string text_;
  int32_t styleId_ = 0;
  engine::FontDefinition definition_;
};
