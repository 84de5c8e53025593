#pragma once
// The typewriter of the tutorial boxes: the text area's rich text behind an
// inverted clipping whose stencil holds two covers, one over every line below
// the current one and one over the rest of the current line. A full line
// prints in 1 s, the last line in its share of a second (its printed width
// cut to whole points over the line width; 0.5 when unknown).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"

class EfRichText;
namespace engine {
class FiniteTimeAction;
class Object;
class ClippingNode;
class LayerColor;
class Node;
}  // namespace engine

class GuidePrinter {
 public:
  static constexpr float kSecondsPerLine = 1.0f;
  static constexpr float kUnknownLastLine = 0.5f;
  static constexpr float kStartDelay = 0.1f;

  // Builds the rich text and its clipping inside the text area.
  void initNormal(engine::Node* textNode);
  // Shows the text (committed), covered whole; the print length in seconds.
  float initPrinter(const std::string& text);
  // One print step at the fraction t (0 to 1) of the print length; the print value.
  float onShowTxt(float t);
  // Uncovers the whole text.
  void showAll();
  // The print of a text of `length` seconds: 0.1 s, the steps (each calls
  // `step` on `box` with the elapsed fraction), then `printed`.
  template <class Box>
  static std::vector<engine::FiniteTimeAction*> printActions(float length, Box* box, void (Box::*step)(float),
                                                             std::function<void()> printed) {
    return printActions(length, box, static_cast<void (engine::Object::*)(float)>(step), std::move(printed));
  }
  static std::vector<engine::FiniteTimeAction*> printActions(float length, engine::Object* box,
                                                             void (engine::Object::*step)(float),
                                                             std::function<void()> printed);

  EfRichText* getRichText() const { return richText_; }
  engine::ClippingNode* getClipping() const { return clipping_; }
  engine::LayerColor* getCoverBlock() const { return coverBlock_; }
  engine::LayerColor* getLineCover() const { return lineCover_; }
  float getPrintLength() const { return printLength_; }
  float getPrintValue() const { return printValue_; }
  float getLastLineShare() const { return lastLineShare_; }
  int32_t getLineCount() const { return lineCount_; }
  int32_t getCurrentLine() const { return currentLine_; }
  const engine::Size& getTextSize() const { return textSize_; }
  const engine::Size& getLineSize() const { return lineSize_; }

 private:
  engine::Node* textNode_ = nullptr;          // the layout's text area
  EfRichText* richText_ = nullptr;            // child of the clipping
  engine::ClippingNode* clipping_ = nullptr;  // child of the text area
  engine::Node* stencil_ = nullptr;           // held by the clipping
  engine::LayerColor* coverBlock_ = nullptr;  // child of the stencil
  engine::LayerColor* lineCover_ = nullptr;   // child of the stencil
  engine::Size textSize_;
  engine::Size lineSize_;
  int32_t lineCount_ = 0;
  int32_t currentLine_ = 0;
  float lastLineShare_ = 0.0f;
  float printLength_ = 0.0f;
  float printValue_ = 0.0f;
};
