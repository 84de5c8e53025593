/*
 * Shows toasts over the running scene in two separate ways. The static adders fill a record and
 * pass it to addTipQueue, which sorts it in and starts runTipQueue when nothing is showing; each
 * toast's end event then calls runTipQueue again. addTip bypasses that queue and stacks its tips
 * on their own layer, tracked in m_uiTips. m_isShowing and the tag of the current toast together
 * tell whether the queue is busy.
 */
#include "Common/component/MessageTip.h"

#include <algorithm>
#include <string>

#include "Common/component/BaseTip.h"
#include "Common/component/CoinAdditionTip.h"
#include "Common/component/ErrorTip.h"
#include "Common/component/ImageTextTip.h"
#include "Common/component/NoticeTip.h"
#include "Common/component/NormalTip.h"
#include "Common/component/TextTip.h"
#include "Common/component/TextUiTip.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "info/ErrorTips.h"

namespace {

// The data store's error tips, queued like every other error toast.
class QueuedErrorTips final : public ErrorTips {
 public:
  void addErrorTip(const std::string& text, float seconds) override {
    // The error adder clears the queue, so each error from the data store replaces what is waiting
    // or on screen.
    MessageTip::addShowErrorTip(text.c_str(), 1, seconds);
  }
};

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

engine::EventDispatcher& events() { return *engine::Director::getInstance()->getEventDispatcher(); }

_MessageInfo record(_MessageInfo::Type type, const char* text, int order, float duration) {
  _MessageInfo info;
  info.type = type;
  // A std::string must not be built from a null pointer, so a null text becomes an empty one.
  info.text = text ? text : "";
  info.order = order;
  info.duration = duration;
  return info;
}

}  // namespace

MessageTip::MessageTip() {
  events().addCustomEventListener(
      BaseTip::kTipEndEvent, [this](engine::CustomEvent* event) { onMsgHandleTipEnd(event); }, this);
  events().addCustomEventListener(
      TextUiTip::kUiTipEndEvent, [this](engine::CustomEvent* event) { onMsgHandleUiTipEnd(event); }, this);
}

// The listeners capture this, so they must be gone before the object is.
MessageTip::~MessageTip() { events().removeEventListenersForOwner(this); }

void MessageTip::installAsErrorTips() {
  // The static object lives until the program ends, so the installed pointer stays valid.
  static QueuedErrorTips tips;
  ErrorTips::install(&tips);
}

void MessageTip::queue(_MessageInfo info) { instance(true)->addTipQueue(std::move(info)); }

void MessageTip::addShowErrorTip(const char* text, int order, float duration) {
  if (!runningScene()) return;
  _MessageInfo info = record(_MessageInfo::Type_Error, text, order, duration);
  info.clearOthers = true;
  queue(std::move(info));
}

void MessageTip::addShowNormalTip(const char* text, int order, float duration) {
  if (!runningScene()) return;
  _MessageInfo info = record(_MessageInfo::Type_Normal, text, order, duration);
  info.clearOthers = true;
  queue(std::move(info));
}

void MessageTip::addShowNotice(int headId, engine::Color3B colour, const char* text, int iconId, int order,
                               bool isSuccess, float duration) {
  // There is no test for a running scene here: without one the old records are still cleared, and
  // this one stays queued until runTipQueue next runs with a scene.
  _MessageInfo info = record(_MessageInfo::Type_Notice, text, order, duration);
  info.imageId = headId;
  info.color = colour;
  info.iconId = iconId;
  info.isSuccess = isSuccess;
  info.clearOthers = true;
  queue(std::move(info));
}

void MessageTip::addShowText(const char* text, int order, bool isSuccess, float duration) {
  _MessageInfo info = record(_MessageInfo::Type_Text, text, order, duration);
  info.isSuccess = isSuccess;
  queue(std::move(info));
}

void MessageTip::addShowImgText(int imageId, const char* text, int order, bool isSuccess, float duration) {
  _MessageInfo info = record(_MessageInfo::Type_ImageText, text, order, duration);
  info.imageId = imageId;
  info.isSuccess = isSuccess;
  queue(std::move(info));
}

void MessageTip::addTipQueue(_MessageInfo info) {
  if (info.clearOthers) clearCurTip();
  m_tipQueue.push_back(std::move(info));
  // The new record is last before the stable sort, so it lands behind its equals: a new order 1
  // added to 1, 2 gives 1, new 1, 2. A toast already on screen is not interrupted by a smaller
  // order.
  std::stable_sort(m_tipQueue.begin(), m_tipQueue.end(),
                   [](const _MessageInfo& a, const _MessageInfo& b) { return a.order < b.order; });
  // A toast that left with its scene (replaced without the scene switch's
  // clearing) never announces its end: the queue is idle again then.
  if (m_isShowing && !getCurrentTip()) m_isShowing = false;
  if (!m_isShowing) runTipQueue();
}

BaseTip* MessageTip::createTip(_MessageInfo& info) {
  switch (info.type) {
    case _MessageInfo::Type_Text:
      return TextTip::create(&info);
    case _MessageInfo::Type_ImageText:
      return ImageTextTip::create(&info);
    case _MessageInfo::Type_Notice:
      return NoticeTip::create(&info);
    case _MessageInfo::Type_CoinAddition:
      return CoinAdditionTip::create(&info);
    case _MessageInfo::Type_Error:
      return ErrorTip::create(&info);
    case _MessageInfo::Type_Normal:
      return NormalTip::create(&info);
    // Type_TextUi ends here too, as those tips are built by addTip; runTipQueue drops a record
    // that gives null.
    default:
      return nullptr;
  }
}

void MessageTip::runTipQueue() {
  m_isShowing = false;
  engine::Scene* scene = runningScene();
  // A record that cannot be shown (a kind the queue does not show, a toast
  // that could not be built) is dropped and the next one comes up, so the
  // records behind it never wait for an unrelated toast.
  while (scene && !m_tipQueue.empty()) {
    // The record is moved to a local before the pop, and the toast gets a pointer to it that is
    // valid only until this pass ends.
    _MessageInfo info = std::move(m_tipQueue.front());
    m_tipQueue.pop_front();
    BaseTip* tip = createTip(info);
    if (!tip) continue;
    scene->addChild(tip, kCurrentTipZOrder, kCurrentTipTag);
    m_isShowing = true;
    tip->runTipAction();
    // One toast at a time: the loop goes on only past records that gave no toast, and the end
    // event brings the next.
    return;
  }
}

void MessageTip::clearCurTip() {
  m_isShowing = false;
  // The queue is emptied before the scene test, so waiting records go even when no scene runs.
  m_tipQueue.clear();
  engine::Scene* scene = runningScene();
  if (!scene) return;
  if (engine::Node* showing = scene->getChildByTag(kCurrentTipTag)) {
    // The end announcement may take the toast off the scene; this reference keeps it alive for the
    // removal below.
    engine::RefPtr<engine::Node> keep(showing);
    showing->stopAllActions();
    // Announces the end; with the queue empty nothing new comes up.
    if (auto* tip = dynamic_cast<BaseTip*>(showing)) tip->tipActionEnd();
    showing->removeFromParentAndCleanup(true);
  }
}

void MessageTip::addTip(const char* text, bool isSuccess) {
  engine::Scene* scene = runningScene();
  if (!scene) return;
  engine::Node* layer = scene->getChildByTag(kUiTipLayerTag);
  if (!layer) {
    layer = engine::Layer::create();
    scene->addChild(layer, kUiTipLayerZOrder, kUiTipLayerTag);
  }
  if (m_uiTips.size() >= kMostUiTips) {
    // Removed with clean-up: the oldest never announces its end.
    m_uiTips.front()->removeFromParentAndCleanup(true);
    m_uiTips.pop_front();
  }
  _MessageInfo info = record(_MessageInfo::Type_TextUi, text, 1, kUiTipSeconds);
  info.isSuccess = isSuccess;
  TextUiTip* tip = TextUiTip::create(&info);
  if (!tip) return;
  layer->addChild(tip);
  // The tip's own start height is read before its action runs, and the whole stack is measured
  // from it. With a base of 100 and tips 40 high, the newest stands at 140, the next at 180 and
  // the oldest at 220.
  const float baseY = tip->getPositionY();
  tip->runTipAction();
  m_uiTips.emplace_back(tip);
  // Newest lowest: each older tip one of its own heights higher.
  float step = 1.0f;
  for (auto it = m_uiTips.rbegin(); it != m_uiTips.rend(); ++it, step += 1.0f) {
    (*it)->setPositionY(baseY + step * (*it)->getContentSize().height);
  }
}

void MessageTip::clearTipQueue() {
  MessageTip* tips = instance(true);
  std::deque<engine::RefPtr<TextUiTip>> standing;
  // The list is emptied first, so an end event arriving during the removal finds nothing to pop
  // and cannot disturb the loop.
  standing.swap(tips->m_uiTips);
  for (const engine::RefPtr<TextUiTip>& tip : standing) {
    tip->stopAllActions();
    tip->removeFromParent();
  }
}

void MessageTip::onMsgHandleTipEnd(engine::CustomEvent* /*event*/) { runTipQueue(); }

void MessageTip::onMsgHandleUiTipEnd(engine::CustomEvent* /*event*/) {
  // All these tips are given the same duration, so the one that ends is the oldest, at the front.
  // The list may already be empty after clearTipQueue.
  if (!m_uiTips.empty()) m_uiTips.pop_front();
}

BaseTip* MessageTip::getCurrentTip() {
  engine::Scene* scene = runningScene();
  // Null covers three cases: no running scene, no node with the tag, or a node that is not a
  // BaseTip. addTipQueue relies on it to notice that a toast is gone.
  return scene ? dynamic_cast<BaseTip*>(scene->getChildByTag(kCurrentTipTag)) : nullptr;
}
