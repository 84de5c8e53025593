#pragma once
// The toast queue: short texts shown over the running scene, one at a time.
// This is the queue's entry side; the toast pictures and their timing belong
// to the toolkit's tip family, which takes the queued tips in order. Nothing
// is queued while no scene is running.
#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "foundation/Singleton.h"

namespace engine {
class Node;
}

class MessageTip : public Singleton<MessageTip> {
 public:
  enum class Kind { Error, Normal };
  struct QueuedTip {
    Kind kind;
    std::string text;
    int order;
    float duration;
    bool clearOthers;  // an error toast takes the others off when it shows
  };

  MessageTip() = default;
  virtual ~MessageTip() = default;

  // One error toast with the text as given.
  static void addShowErrorTip(const char* text, int order, float duration);
  static void addShowNormalTip(const char* text, int order, float duration);

  // Makes this queue show the data store's error tips (ErrorTips); once, at start-up.
  static void installAsErrorTips();

  // The tag of the toast on screen, a child of the running scene.
  static constexpr int kCurrentTipTag = 99993;

  // Empties the queue and takes the toast on screen off (a change of scene
  // leaves no toast behind).
  void clearCurTip();
  // Takes every stacked text tip off the screen.
  static void clearTipQueue();
  // A text tip that stands on screen until its end or `clearTipQueue`.
  void addUiTip(engine::Node* tip);
  size_t uiTipCount() const { return uiTips_.size(); }

  // The tips waiting to be shown, oldest first.
  const std::deque<QueuedTip>& queuedTips() const { return queued_; }
  // Hands the oldest tip to the shower; false when none waits.
  bool takeNextTip(QueuedTip& tip);

 private:
  void add(Kind kind, const char* text, int order, float duration);

  std::deque<QueuedTip> queued_;
  std::vector<engine::RefPtr<engine::Node>> uiTips_;
};
