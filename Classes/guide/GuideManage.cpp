#include "guide/GuideManage.h"

#include <rapidjson/document.h>

#include "foundation/CFGPublic.h"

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

int GuideManage::getNoviceId(int missionCode) {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig("GuildMissionCode");
  if (!row) return 0;
  rapidjson::Document codes;
  codes.Parse(row->value.c_str());
  if (codes.HasParseError() || !codes.IsArray()) return 0;
  int place = 0;
  for (const rapidjson::Value& code : codes.GetArray()) {
    ++place;
    if (code.IsInt() && code.GetInt() == missionCode) return place;
  }
  return 0;
}
