#include "Common/MessageTip.h"

#include "engine/base/Director.h"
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
  queued_.push_back({kind, text ? std::string(text) : std::string(), order, duration, kind == Kind::Error});
}

bool MessageTip::takeNextTip(QueuedTip& tip) {
  if (queued_.empty()) return false;
  tip = std::move(queued_.front());
  queued_.pop_front();
  return true;
}
