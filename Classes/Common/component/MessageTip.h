#pragma once
// The toasts: short messages over the running scene that leave by themselves.
//
// Two mechanisms:
// - The tip queue: records (_MessageInfo) sorted by `order` (smaller first,
//   equal orders by arrival); one toast of the record's kind stands on the
//   running scene at a time (tag 99993, z-order 999), and its end
//   ("event_message_tip_end") brings up the next record. The error, normal
//   and notice adders clear everything queued or shown first.
// - The text UI tips: up to three TextUiTips stand at once on a layer of
//   their own (tag 99990, z-order 9999), newest lowest; a fourth removes the
//   oldest at once.
// Nothing is shown while no scene runs. A scene change (SceneBase::enter)
// calls `clearCurTip` and `clearTipQueue`, so no toast survives it.
//
// Main thread only.
#include <cstddef>
#include <deque>

#include "Common/component/_MessageInfo.h"
#include "engine/base/Color3B.h"
#include "engine/base/Object.h"
#include "engine/base/RefPtr.h"
#include "foundation/Singleton.h"

namespace engine {
class CustomEvent;
}  // namespace engine

class BaseTip;
class TextUiTip;

class MessageTip : public Singleton<MessageTip>, public engine::Object {
 public:
  static constexpr int kCurrentTipZOrder = 999;
  static constexpr int kCurrentTipTag = 99993;
  static constexpr int kUiTipLayerTag = 99990;
  static constexpr int kUiTipLayerZOrder = 9999;
  static constexpr size_t kMostUiTips = 3;
  static constexpr float kUiTipSeconds = 3.0f;

  MessageTip();
  ~MessageTip() override;

  // A failure toast (ErrorTip, with its sound) replacing every other; nothing without a running scene.
  static void addShowErrorTip(const char* text, int order, float duration);
  // A success toast (NormalTip) replacing every other; nothing without a running scene.
  static void addShowNormalTip(const char* text, int order, float duration);
  // A battle notice (NoticeTip) replacing every other: the player's head id
  // and colour, the notice icon (none below 1).
  static void addShowNotice(int headId, engine::Color3B colour, const char* text, int iconId, int order,
                            bool isSuccess, float duration);
  // A text toast (TextTip) that waits its turn.
  static void addShowText(const char* text, int order, bool isSuccess, float duration);
  // A text toast with an icon (ImageTextTip: 1 icon, 2 icon with a cross) that waits its turn.
  static void addShowImgText(int imageId, const char* text, int order, bool isSuccess, float duration);

  // Shows a text UI tip at once (3.0 s, then a 1.0 s fade); nothing without a running scene.
  void addTip(const char* text, bool isSuccess);
  // Queues one record and shows it when nothing is showing.
  void addTipQueue(_MessageInfo info);
  // Shows the next record that can be shown; idle when none is left.
  void runTipQueue();
  // Empties the queue and takes the toast on screen off.
  void clearCurTip();
  // Takes every text UI tip off the screen (the layer stays).
  static void clearTipQueue();

  void onMsgHandleTipEnd(engine::CustomEvent* event);
  void onMsgHandleUiTipEnd(engine::CustomEvent* event);

  // Makes this queue show the data store's error tips (ErrorTips); once, at start-up.
  static void installAsErrorTips();

  // The records waiting, first to be shown first.
  const std::deque<_MessageInfo>& queuedTips() const { return m_tipQueue; }
  bool isShowing() const { return m_isShowing; }
  // The queued toast on the running scene, or null.
  static BaseTip* getCurrentTip();
  // The text UI tips on screen, oldest first.
  const std::deque<engine::RefPtr<TextUiTip>>& getUiTips() const { return m_uiTips; }
  size_t uiTipCount() const { return m_uiTips.size(); }

 private:
  // The toast of the record's kind; null for a kind the queue does not show.
  static BaseTip* createTip(_MessageInfo& info);
  static void queue(_MessageInfo info);

  std::deque<_MessageInfo> m_tipQueue;  // sorted by order, arrival order among equals
  // Held, so a tip that left with its scene is never touched after it died.
  std::deque<engine::RefPtr<TextUiTip>> m_uiTips;
  bool m_isShowing = false;
};
