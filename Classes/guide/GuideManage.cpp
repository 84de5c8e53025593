#include "guide/GuideManage.h"

#include "guide/BattleGuide.h"

namespace {

constexpr int kFirstBattleGuide = 2;
constexpr int kEndKeepsTutorials = 1;

}  // namespace

GuideManage::~GuideManage() {
  if (&BattleGuides::get() == this) BattleGuides::install(nullptr);
}

void GuideManage::installAsBattleGuides() { BattleGuides::install(instance(true)); }

GuideBase* GuideManage::addBattleGuide(int guideId, BattleScene* scene) {
  if (guideId < kFirstBattleGuide) return nullptr;
  auto* guide = new BattleGuide(guideId, scene);
  running_.emplace_back(guide);
  guide->release();  // the list holds it
  inBattle_ = true;
  return guide;
}

void GuideManage::remveGuide(GuideBase* guide) {
  for (auto it = running_.begin(); it != running_.end(); ++it) {
    if (it->get() != guide) continue;
    guide->stop();
    running_.erase(it);
    return;
  }
}

void GuideManage::battleEnd(int reason) {
  inBattle_ = false;
  if (reason == kEndKeepsTutorials) return;
  for (const engine::RefPtr<GuideBase>& guide : running_) {
    if (!guide->isFinished()) guide->stop();
  }
}
