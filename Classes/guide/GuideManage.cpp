#include "guide/GuideManage.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "foundation/CFGPublic.h"

#include "guide/BattleGuide.h"

namespace {

constexpr const char* kTag = "GuideManage";
constexpr int kFirstBattleGuide = 2;
constexpr int kEndKeepsTutorials = 1;
// Mission codes of the hall data that mean the first tutorial is still to play.
constexpr int kFirstGuideCodes[] = {10010, 10020, 10030, 10050, 10060};

// The battle scene's tutorial calls, answered by whichever manager exists now:
// the soft restart deletes the manager with the other registered singletons,
// and the installation, made once per process, must keep answering after it.
class CurrentGuideManage final : public BattleGuides {
 public:
  GuideBase* addBattleGuide(int guideId, BattleScene* scene) override {
    return manager().addBattleGuide(guideId, scene);
  }
  void remveGuide(GuideBase* guide) override { manager().remveGuide(guide); }
  void battleEnd(int reason) override { manager().battleEnd(reason); }
  bool getIsNoviceSpecial() const override { return manager().getIsNoviceSpecial(); }
  bool getIsGuiding() const override { return manager().getIsGuiding(); }

 private:
  static GuideManage& manager() { return *GuideManage::instance(true); }
};

}  // namespace

GuideManage::~GuideManage() {
  if (&BattleGuides::get() == this) BattleGuides::install(nullptr);
}

void GuideManage::installAsBattleGuides() {
  static CurrentGuideManage current;
  BattleGuides::install(&current);
}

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

GuideBase* GuideManage::addHallGuide(int missionCode, HallScene* /*hall*/) {
  for (const int code : kFirstGuideCodes) {
    if (code == missionCode) setFirstGuide(true);
  }
  const int novice = getNoviceId(missionCode);
  if (novice > 0) setNovice(novice);
  return nullptr;
}

int GuideManage::getNoviceId(int missionCode) {
  CFGPublic::load(false);
  const CFGPublic* row = CFGPublic::getConfig("GuildMissionCode");
  if (!row) return 0;
  // The table is downloaded with the updates: read without recursion.
  rapidjson::Document codes;
  std::string error;
  if (!engine::JsonReader::parse(row->value, codes, &error)) {
    IV_LOGW(kTag, "table value \"GuildMissionCode\" is not JSON: %s", error.c_str());
    return 0;
  }
  if (!codes.IsArray()) return 0;
  int place = 0;
  for (const rapidjson::Value& code : codes.GetArray()) {
    ++place;
    if (code.IsInt() && code.GetInt() == missionCode) return place;
  }
  return 0;
}
