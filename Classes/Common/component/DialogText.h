#pragma once
// A dialog box that prints a queue of marked-up texts one after another:
// each text is laid out by a rich text at the box's width and revealed line
// by line, left to right, at one box width per second, behind an inverted
// stencil of two covers (the part of the current line not yet printed, and
// the lines below it). A text may start a voice through the battle's sound
// service and is followed by its own pause (2 s when it has none) before the
// next one; when the queue runs dry the box runs its end callback, blanks
// itself and is idle again.
//
// `dialogClear` drops every queued text with its sound and pause; the text
// that is being printed finishes and waits out its own pause. A text that
// lays out to no line shows nothing for 0.1 s and its pause.
//
// Main thread only; the printer runs on the box's actions.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"

class EfRichText;
namespace engine {
class ClippingNode;
class LayerColor;
}  // namespace engine

class DialogText : public engine::Node {
 public:
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kDefaultPause = 2.0f;
  static constexpr int kVoiceGapMs = 100;
  static constexpr float kUnknownLastLine = 0.5f;

  static DialogText* create(const engine::Size& size);

  // Queues a text with its sound ("" for none) and its pause; an empty text is ignored.
  void addDialog(const std::string& text, const std::string& sound, int32_t pauseMs);
  // Shows the next queued text, or ends the dialog.
  void nextTxt();
  void dialogClear();
  bool isExit() const { return exit_; }
  void setPlayEndBack(std::function<void()> callback) { endCallback_ = std::move(callback); }

  void InitNormal();
  void InitPrinter();
  // One printing step at the elapsed fraction t (0 to 1).
  void onShowTxt(float t);
  void onShowTxtEnd() {}
  void onShowContinue() {}

  EfRichText* getRichText() const { return richText_; }
  engine::ClippingNode* getClipping() const { return clipping_; }
  engine::Node* getStencil() const { return stencil_; }
  engine::LayerColor* getRestCover() const { return restCover_; }
  engine::LayerColor* getLineCover() const { return lineCover_; }
  // Seconds the printing of the current text takes.
  float getDuration() const { return duration_; }
  int32_t getLineCount() const { return lineCount_; }
  int32_t getCurrentLine() const { return currentLine_; }
  size_t queuedCount() const { return texts_.size(); }

  bool initWithSize(const engine::Size& size);

 protected:
  DialogText() = default;
  ~DialogText() override = default;

 private:
  std::deque<std::string> texts_;
  std::deque<std::string> sounds_;
  std::deque<int32_t> pauses_;
  EfRichText* richText_ = nullptr;          // child of the clipping
  engine::ClippingNode* clipping_ = nullptr;  // child
  engine::Node* stencil_ = nullptr;           // held by the clipping
  engine::LayerColor* restCover_ = nullptr;   // child of the stencil
  engine::LayerColor* lineCover_ = nullptr;   // child of the stencil
  engine::Size realSize_;
  engine::Size lineSize_;
  int32_t lineCount_ = 0;
  int32_t currentLine_ = 0;
  float widthRatio_ = 0.0f;
  float lastLineFraction_ = 0.0f;
  float duration_ = 0.0f;
  bool exit_ = true;
  std::function<void()> endCallback_;
};
