/*
 * Queues toast requests and tracks the text tips standing on screen. Error and normal requests
 * pass a running-scene check and join one queue, which is emptied oldest first through
 * `takeNextTip`; standing tips are kept apart, by counted reference, until `clearTipQueue`.
 */
#include "Common/MessageTip.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "info/ErrorTips.h"

namespace {

// The data store's error tips, queued like every other error toast.
class QueuedErrorTips final : public ErrorTips {
 public:
  void addErrorTip(const std::string& text, float seconds) override {
    MessageTip::addShowErrorTip(text.c_str(), 1, seconds);
  }
};

}  // namespace

void MessageTip::installAsErrorTips() {
  // Static, so the address handed over stays valid after the call, and a repeated call passes the
  // same object.
  static QueuedErrorTips tips;
  ErrorTips::install(&tips);
}

void MessageTip::addShowErrorTip(const char* text, int order, float duration) {
  if (!engine::Director::getInstance()->getRunningScene()) return;
  instance(true)->add(Kind::Error, text, order, duration);
}

void MessageTip::addShowNormalTip(const char* text, int order, float duration) {
  if (!engine::Director::getInstance()->getRunningScene()) return;
  instance(true)->add(Kind::Normal, text, order, duration);
}

void MessageTip::add(Kind kind, const char* text, int order, float duration) {
  // Null text is queued as an empty string.
  queued_.push_back({kind, text ? std::string(text) : std::string(), order, duration, kind == Kind::Error});
}

bool MessageTip::takeNextTip(QueuedTip& tip) {
  if (queued_.empty()) return false;
  tip = std::move(queued_.front());
  queued_.pop_front();
  return true;
}

void MessageTip::clearCurTip() {
  queued_.clear();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  if (engine::Node* showing = scene->getChildByTag(kCurrentTipTag)) {
    showing->stopAllActions();
    showing->removeFromParentAndCleanup(true);
  }
}

void MessageTip::clearTipQueue() {
  MessageTip* tips = instance(true);
  std::vector<engine::RefPtr<engine::Node>> standing;
  // Swapped out first: the member is already empty while nodes leave, and the local references
  // keep each node alive through its removal.
  standing.swap(tips->uiTips_);
  for (const engine::RefPtr<engine::Node>& tip : standing) {
    tip->stopAllActions();
    tip->removeFromParent();
  }
}

void MessageTip::addUiTip(engine::Node* tip) {
  if (tip) uiTips_.emplace_back(tip);
}
