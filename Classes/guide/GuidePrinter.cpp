/*
 * Prints a text line by line, as if typed, by uncovering it. The rich text sits in an inverted
 * clipping node whose stencil holds two covers: one over the lines still to come, one sliding off
 * the current line. initNormal builds the nodes once, initPrinter then loads a text and returns
 * its print length, and onShowTxt moves the covers as the printing advances. showAll uncovers
 * everything at once.
 */
#include "guide/GuidePrinter.h"

#include <algorithm>

#include "Common/component/CallFuncInterval.h"
#include "Common/component/EfRichText.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/RefPtr.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/render/Color4B.h"

namespace {
const engine::Color4B kCoverColour(255, 0, 0, 255);
const engine::Vec2 kTopLeft(0.0f, 1.0f);
const engine::Vec2 kBottomLeft(0.0f, 0.0f);
}  // namespace

void GuidePrinter::initNormal(engine::Node* textNode) {
  textNode_ = textNode;
  if (!textNode_) return;
  const engine::Size area = textNode_->getContentSize();
  richText_ = EfRichText::create();
  richText_->setVerticalAlignment(engine::TextVAlignment::Top);
  richText_->setString("");
  richText_->setContentSize(area);
  richText_->setDimension(engine::Size(area.width, 0.0f));
  richText_->commitSetting();
  clipping_ = engine::ClippingNode::create();
  // Inverted, the node draws the text only where the stencil is not, so a cover hides what lies
  // under it.
  clipping_->setInverted(true);
  clipping_->setAnchorPoint(kTopLeft);
  clipping_->setPosition(engine::Vec2(0.0f, area.height));
  clipping_->setContentSize(area);
  stencil_ = engine::Node::create();
  coverBlock_ = engine::LayerColor::create(kCoverColour);
  lineCover_ = engine::LayerColor::create(kCoverColour);
  stencil_->addChild(coverBlock_);
  stencil_->addChild(lineCover_);
  clipping_->setStencil(stencil_);
  richText_->setPosition(engine::Vec2(0.0f, 0.0f));
  richText_->setAnchorPoint(kBottomLeft);
  clipping_->addChild(richText_);
  textNode_->addChild(clipping_);
}

// Needs initNormal first: without the rich text it only resets the progress and returns 0. It can
// be called again for each new text.
float GuidePrinter::initPrinter(const std::string& text) {
  printLength_ = 0.0f;
  printValue_ = 0.0f;
  currentLine_ = 0;
  if (!richText_) return 0.0f;
  richText_->setString(text);
  richText_->commitSetting();
  textSize_ = richText_->getRealSize();
  stencil_->setAnchorPoint(kTopLeft);
  stencil_->setPosition(engine::Vec2(0.0f, textNode_->getContentSize().height));
  stencil_->setContentSize(textSize_);
  // Both covers start over the whole text, so nothing shows before the first step.
  for (engine::LayerColor* cover : {coverBlock_, lineCover_}) {
    cover->setAnchorPoint(kBottomLeft);
    cover->setPosition(engine::Vec2(0.0f, 0.0f));
    cover->setContentSize(textSize_);
  }
  lineCount_ = richText_->getLineCount();
  // A text without a line prints nothing: no step divides by its line count.
  if (lineCount_ <= 0 || textSize_.width <= 0.0f) {
    lineSize_ = engine::Size();
    lastLineShare_ = 0.0f;
    return 0.0f;
  }
  lineSize_ = engine::Size(textSize_.width, textSize_.height / static_cast<float>(lineCount_));
  const engine::Node* lastLine = richText_->getLineByIndex(lineCount_ - 1);
  const int lastWidth = lastLine ? static_cast<int>(lastLine->getContentSize().width) : 0;
  // The last line counts by its share of the full width: 50 of 200 gives 0.25, so three such lines
  // yield 0.25 plus two times kSecondsPerLine. A width below 1 truncates to 0 and takes the
  // fallback share.
  lastLineShare_ = lastWidth != 0 ? static_cast<float>(lastWidth) / lineSize_.width : kUnknownLastLine;
  printLength_ = lastLineShare_ + static_cast<float>(lineCount_ - 1) * kSecondsPerLine;
  return printLength_;
}

float GuidePrinter::onShowTxt(float t) {
  if (lineCount_ <= 0) return printValue_;
  const float x = t * printLength_;
  const float k = static_cast<float>(currentLine_);
  // This is the lower edge of the current line, measured from the bottom. With three lines in a
  // height of 60, line index 1 gives 60 - 2 * 20 = 20: the block hides the lowest 20, and at x =
  // 1.25 the line cover has slid a quarter of the width, showing the first quarter of the middle
  // line.
  const float lineTop = textSize_.height - (k + 1.0f) * lineSize_.height;
  coverBlock_->setContentSize(engine::Size(textSize_.width, lineTop));
  lineCover_->setContentSize(lineSize_);
  lineCover_->setPosition(engine::Vec2((x - k) * lineSize_.width, lineTop));
  printValue_ = x * printLength_;
  // Moves on by at most one line a call, and the new line is used from the next call. The clamp
  // holds the index on the last line, 2 of three.
  if (x > k + 1.0f) currentLine_ = std::min(currentLine_ + 1, lineCount_ - 1);
  return printValue_;
}

// Empties the block and pushes the line cover one full width to the right, off the text. A later
// onShowTxt sets both covers again, so the text stays whole only once the print steps have
// stopped.
void GuidePrinter::showAll() {
  if (!coverBlock_) return;
  coverBlock_->setContentSize(engine::Size());
  lineCover_->setPosition(engine::Vec2(lineSize_.width, 0.0f));
}

// Returns the steps in playing order for the caller to run: the start delay, the printing, then
// the printed callback, which comes last for an empty text too.
std::vector<engine::FiniteTimeAction*> GuidePrinter::printActions(float length, engine::Object* box,
                                                                  void (engine::Object::*step)(float),
                                                                  std::function<void()> printed) {
  std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(kStartDelay)};
  // A text without a line has nothing to print: it ends at once.
  if (length > 0.0f) steps.push_back(CallFuncInterval::create(length, box, step));
  steps.push_back(engine::CallFunc::create(std::move(printed)));
  return steps;
}
