/*
 * Prints queued texts by moving and shrinking two covers in an inverted stencil, which hides the
 * text wherever a cover lies. addDialog only queues; a call of nextTxt starts the printing, by
 * committing the first text to the rich text and calling InitPrinter. That measures the text and
 * runs a sequence of start delay, onShowTxt over the printing time, pause and nextTxt again, until
 * nextTxt finds no text left. The queues of texts, sounds and pauses advance together, one entry
 * each per text.
 */
#include "Common/component/DialogText.h"

#include <algorithm>

#include "Common/BattleEffectSounds.h"
#include "Common/component/CallFuncInterval.h"
#include "Common/component/EfRichText.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/clipping/ClippingNode.h"
#include "engine/draw/LayerColor.h"
#include "engine/render/Color4B.h"

namespace {
const engine::Color4B kCoverColour(255, 0, 0, 255);
const engine::Vec2 kTopLeft(0.0f, 1.0f);
const engine::Vec2 kBottomLeft(0.0f, 0.0f);
}  // namespace

DialogText* DialogText::create(const engine::Size& size) {
  auto* box = new DialogText();
  if (!box->initWithSize(size)) {
    box->release();
    return nullptr;
  }
  box->autorelease();
  return box;
}

bool DialogText::initWithSize(const engine::Size& size) {
  if (!Node::init()) return false;
  setContentSize(size);
  richText_ = EfRichText::create();
  restCover_ = engine::LayerColor::create(kCoverColour);
  lineCover_ = engine::LayerColor::create(kCoverColour);
  if (!richText_ || !restCover_ || !lineCover_) return false;
  richText_->setVerticalAlignment(engine::TextVAlignment::Top);
  richText_->setString("");
  richText_->setContentSize(size);
  // Wrapped at the box's width, with no height limit.
  richText_->setDimension(engine::Size(size.width, 0.0f));
  richText_->commitSetting();
  addChild(richText_);
  InitNormal();
  return clipping_ != nullptr;
}

void DialogText::InitNormal() {
  // Holds the rich text while it has no parent; removal could otherwise drop its last reference
  // before the clipping node takes it.
  const engine::RefPtr<EfRichText> text(richText_);
  richText_->removeFromParent();
  clipping_ = engine::ClippingNode::create();
  if (!clipping_) return;
  const engine::Size& size = getContentSize();
  clipping_->setAnchorPoint(kTopLeft);
  clipping_->setPosition(engine::Vec2(0.0f, size.height));
  clipping_->setContentSize(size);
  clipping_->setInverted(true);
  stencil_ = engine::Node::create();
  clipping_->setStencil(stencil_);
  richText_->setPosition(engine::Vec2(0.0f, 0.0f));
  richText_->setAnchorPoint(kBottomLeft);
  clipping_->addChild(richText_);
  addChild(clipping_);
  stencil_->addChild(restCover_);
  stencil_->addChild(lineCover_);
}

void DialogText::addDialog(const std::string& text, const std::string& sound, int32_t pauseMs) {
  // Returns before any of the three queues grows, so their fronts keep describing the same text.
  if (text.empty()) return;
  texts_.push_back(text);
  sounds_.push_back(sound);
  pauses_.push_back(pauseMs);
}

void DialogText::dialogClear() {
  texts_.clear();
  sounds_.clear();
  pauses_.clear();
}

void DialogText::nextTxt() {
  if (texts_.empty()) {
    // The callback may let the box go; it stays alive to blank itself.
    const engine::RefPtr<DialogText> keep(this);
    if (endCallback_) {
      // Runs a copy, because the callback may call setPlayEndBack and so replace the function that
      // is still running.
      const std::function<void()> callback = endCallback_;
      callback();
    }
    richText_->setString("");
    richText_->commitSetting();
    exit_ = true;
    return;
  }
  exit_ = false;
  richText_->setString(texts_.front());
  richText_->commitSetting();
  texts_.pop_front();
  // Needs the committed text, since it measures the laid-out lines; it also takes this text's
  // pause off its queue.
  InitPrinter();
  if (!sounds_.empty()) {
    const std::string sound = sounds_.front();
    sounds_.pop_front();
    if (!sound.empty()) BattleEffectSounds::current().playEffect(sound, kVoiceGapMs, 0.0f, 1.0f);
  }
}

void DialogText::InitPrinter() {
  const engine::Size& box = getContentSize();
  realSize_ = richText_->getRealSize();
  stencil_->setAnchorPoint(kTopLeft);
  // Hangs the stencil from the top of the box: with a box 100 high and a text 60 high its bottom
  // lies at 40. The covers' coordinates therefore start at the bottom of the text, not of the box.
  stencil_->setPosition(engine::Vec2(0.0f, box.height));
  stencil_->setContentSize(realSize_);
  // Both covers first span the whole text, which keeps it hidden through the start delay.
  for (engine::LayerColor* cover : {restCover_, lineCover_}) {
    cover->setAnchorPoint(kBottomLeft);
    cover->setPosition(engine::Vec2(0.0f, 0.0f));
    cover->setContentSize(realSize_);
  }

  lineCount_ = richText_->getLineCount();
  currentLine_ = 0;
  // A text without a line prints nothing: no step divides by its line count.
  const bool printable = lineCount_ > 0 && realSize_.width > 0.0f && box.width > 0.0f;
  if (printable) {
    lineSize_ = engine::Size(realSize_.width, realSize_.height / static_cast<float>(lineCount_));
    const engine::Node* lastLine = richText_->getLineByIndex(lineCount_ - 1);
    const int lastWidth = lastLine ? static_cast<int>(lastLine->getContentSize().width) : 0;
    // The width was cut to a whole number, so a last line narrower than 1, like a missing one,
    // counts as half a line.
    lastLineFraction_ = lastWidth != 0 ? static_cast<float>(lastWidth) / lineSize_.width : kUnknownLastLine;
    widthRatio_ = realSize_.width / box.width;
    // For a box 400 wide and three lines in a text 200 wide, the last of them 100 long, the ratio
    // is 0.5 and the time 0.5 * (2 + 0.5) = 1.25 seconds.
    duration_ = widthRatio_ * (static_cast<float>(lineCount_ - 1) + lastLineFraction_);
  } else {
    lineSize_ = engine::Size();
    lastLineFraction_ = 0.0f;
    widthRatio_ = 0.0f;
    duration_ = 0.0f;
  }

  float pause = kDefaultPause;
  if (!pauses_.empty()) {
    // A pause of 1500 becomes 1.5 seconds; zero or less keeps the default, but the entry is still
    // removed to stay in step with the texts.
    if (pauses_.front() > 0) pause = static_cast<float>(pauses_.front()) * 0.001f;
    pauses_.pop_front();
  }

  // Ends the sequence of an earlier text, which would otherwise call nextTxt a second time when
  // nextTxt is called before that text is done.
  stopAllActions();
  std::vector<engine::FiniteTimeAction*> steps;
  steps.push_back(engine::DelayTime::create(kStartDelay));
  if (printable) steps.push_back(CallFuncInterval::create(duration_, this, &DialogText::onShowTxt));
  steps.push_back(engine::CallFunc::create([this] { onShowTxtEnd(); }));
  steps.push_back(engine::DelayTime::create(pause));
  steps.push_back(engine::CallFunc::create([this] { nextTxt(); }));
  steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
  runAction(engine::Sequence::create(steps));
}

void DialogText::onShowTxt(float t) {
  if (widthRatio_ <= 0.0f || lineCount_ <= 0) return;
  const float x = t * duration_;
  // Equals t * (lineCount_ - 1 + lastLineFraction_). In the example of three lines with a last
  // fraction of 0.5, t = 0.6 gives 1.5: one line done and half of the second.
  const float p = x / widthRatio_;  // progress in lines
  const float lineHeight = lineSize_.height;
  const float lineTop = realSize_.height - static_cast<float>(currentLine_ + 1) * lineHeight;
  restCover_->setContentSize(engine::Size(realSize_.width, lineTop));
  lineCover_->setContentSize(lineSize_);
  lineCover_->setPosition(engine::Vec2((p - static_cast<float>(currentLine_)) * lineSize_.width, lineTop));
  // Moves on by one line at most per step, so a long frame is caught up over the next steps. The
  // limit keeps the index on the last line.
  if (p > static_cast<float>(currentLine_ + 1)) currentLine_ = std::min(currentLine_ + 1, lineCount_ - 1);
}
