#include "guide/GuideManage.h"

#include <rapidjson/document.h>

#include <string>

#include "Common/PopUpViewManager.h"
#include "engine/base/Director.h"
#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "foundation/CFGGuide.h"
#include "foundation/CFGPublic.h"
#include "guide/BattleGuide.h"
#include "guide/CampaignLoadingUI.h"
#include "guide/CommandLoadingUI.h"
#include "guide/CommandUI.h"
#include "guide/TrainingCampLoadingUI.h"
#include "guide/GuideElementBase.h"
#include "guide/GuideMaskLayer.h"

namespace {

constexpr const char* kTag = "GuideManage";
constexpr const char* kTimerKey = "GuideManage::update";
constexpr int kFirstBattleGuide = 2;
constexpr int kEndKeepsTutorials = 1;
constexpr int kBattleScene = 2;
// Mission codes of the hall data that mean the first tutorial is still to play.
constexpr int kFirstGuideCodes[] = {10010, 10020, 10030, 10050, 10060};

// The scheduler's target of the manager's 0.1 s timer.
class GuideTimer : public engine::Object {
 public:
  GuideTimer() = default;
};

// The battle scene's tutorial calls, answered by whichever manager exists now:
// the soft restart deletes the manager with the other registered singletons,
// and the installation, made once per process, must keep answering after it.
class CurrentGuideManage final : public BattleGuides {
 public:
  GuideBase* addBattleGuide(int guideId, BattleScene* scene) override {
    return manager().addBattleGuide(guideId, scene);
  }
  void remveGuide(GuideBase* guide) override { manager().remveGuide(guide); }
  void battleStart() override { manager().battleStart(); }
  void battleEnd(int reason) override { manager().battleEnd(reason); }
  void battleUpdate(float seconds, bool recovering) override { manager().battleUpdate(seconds, recovering); }
  bool getIsNoviceSpecial() const override { return manager().getIsNoviceSpecial(); }
  bool getIsGuiding() const override { return manager().getIsGuiding(); }
  void setIsNoviceSpecial(bool on) override { manager().setIsNoviceSpecial(on); }
  const CFGGuide* getGuideConfig(const GuideBase* guide) const override { return manager().getGuideConfig(guide); }
  void rollBackStep(GuideBase* guide, int id) override { manager().rollBackStep(guide, id); }
  void notifyGuide(float seconds, int arg, bool recovering) override { manager().notifyGuide(seconds, arg, recovering); }
  int getNovice() const override { return manager().getNovice(); }
  void setNovice(int novice) override { manager().setNovice(novice); }
  bool getEndBackHall() const override { return manager().getEndBackHall(); }
  void setEndBackHall(bool back) override { manager().setEndBackHall(back); }
  engine::Node* createCommandUI() override { return manager().createCommandUI(); }
  CampaignLoadingScreen* createCampaignLoadingUI() override { return manager().createCampaignLoadingUI(); }
  CommandLoadingScreen* createCommandLoadingUI() override { return manager().createCommandLoadingUI(); }
  TrainingLoadingScreen* createTrainingCampLoadingUI() override { return manager().createTrainingCampLoadingUI(); }

 private:
  static GuideManage& manager() { return *GuideManage::instance(true); }
};

engine::Scheduler& scheduler() { return *engine::Director::getInstance()->getScheduler(); }

}  // namespace

GuideManage::GuideManage() {
  auto* timer = new GuideTimer();
  timer_ = timer;
  timer->release();
  mask_ = GuideMaskLayer::create();
  mask_->setSwallowTouches(true);
  mask_->setLayerTouchEnabled(false);
  mask_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  mask_->setPosition(engine::Vec2(0.0f, 0.0f));
  mask_->setContentSize(engine::Director::getInstance()->getWinSize());
  GuideElementBase::attachTo(mask_.get(), engine::Director::getInstance()->getRunningScene(), kMaskZOrder);
}

GuideManage::~GuideManage() {
  if (&BattleGuides::get() == this) BattleGuides::install(nullptr);
  unschedule();
  if (mask_ && mask_->getParent()) mask_->removeFromParent();
}

void GuideManage::installAsBattleGuides() {
  static CurrentGuideManage current;
  BattleGuides::install(&current);
}

bool GuideManage::addGuide(GuideBase* guide) {
  if (!guide) return false;
  if (!guide->getConfig()) {
    IV_LOGW(kTag, "no step %d in csv/CFGGuide.csv: the tutorial does not start", guide->getGuideId());
    return false;
  }
  for (const engine::RefPtr<GuideBase>& listed : guides_) {
    if (listed->getGuideId() == guide->getGuideId()) return false;
  }
  guides_.emplace_back(guide);
  schedule();
  return true;
}

GuideBase* GuideManage::addBattleGuide(int guideId, BattleScene* scene) {
  if (guideId < kFirstBattleGuide) return nullptr;
  auto* guide = new BattleGuide();
  const engine::RefPtr<GuideBase> keep(guide);
  guide->release();
  if (!guide->init()) return nullptr;
  guide->setScene(scene);
  guide->setGuideId(guideId);
  if (!guide->getConfig()) {
    IV_LOGW(kTag, "no step %d in csv/CFGGuide.csv: the tutorial does not start", guideId);
    return nullptr;
  }
  return addGuide(guide) ? guide : nullptr;
}

// The hall's entry only records the tutorial state: no HallGuide is made
// here, and none anywhere else. The mission list says which tutorials are
// done, not which step a hall tutorial would begin with nor on which screen,
// and a guessed first step would point the player's arrow at buttons that
// may not be open. So the hall tutorial is kept whole but runs only when a
// caller lists one through addGuide.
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

void GuideManage::endGuide(int guideId) {
  for (const engine::RefPtr<GuideBase>& guide : guides_) {
    if (guide->getGuideId() != guideId) continue;
    const engine::RefPtr<GuideBase> keep(guide);
    keep->end();
    keep->finish();
    return;
  }
}

void GuideManage::remveGuide(GuideBase* guide) {
  for (auto it = guides_.begin(); it != guides_.end(); ++it) {
    if (it->get() != guide) continue;
    const engine::RefPtr<GuideBase> keep(guide);
    guides_.erase(it);
    guide->setRemoved();
    // A guide the battle's end has ended already is not ended again: its
    // step was reported then, and its elements are hidden.
    if (!guide->getIsEnd()) {
      guide->end();
      guide->finish();
    }
    if (guides_.empty()) unschedule();
    return;
  }
}

void GuideManage::battleStart() {
  isBattling_ = true;
  battleRecoverEnd_ = true;
}

void GuideManage::battleEnd(int reason) {
  isBattling_ = false;
  if (reason == kEndKeepsTutorials) return;
  const std::vector<engine::RefPtr<GuideBase>> listed = guides_;
  for (const engine::RefPtr<GuideBase>& guide : listed) {
    if (guide->getIsEnd() || guide->getGuideScene() != kBattleScene) continue;
    guide->end();
    guide->finish();
  }
}

void GuideManage::battleUpdate(float seconds, bool recovering) { notifyGuide(seconds, 0, recovering); }

void GuideManage::update(float /*dt*/) {
  if (!isBattling_) notifyGuide(0.0f, 0, false);
}

void GuideManage::notifyGuide(float dt, int arg, bool recovering) {
  isGuiding_ = false;
  // A step may add or remove guides: walk a copy that keeps them alive.
  const std::vector<engine::RefPtr<GuideBase>> listed = guides_;
  for (const engine::RefPtr<GuideBase>& guide : listed) {
    if (guide->getIsEnd()) continue;
    if (guide->checkCondition() || guide->getExecute()) {
      guide->setExecute(false);
      guide->run(recovering ? GuideBase::RunType_Recover : GuideBase::RunType_Normal);
    } else if (guide->isGuiding()) {
      isGuiding_ = true;
      if (dt > 0.0f && !recovering && battleRecoverEnd_) {
        battleRecoverEnd_ = false;
        guide->run(GuideBase::RunType_RecoverEnd);
      } else {
        guide->update(dt, arg);
      }
    }
  }
  suspendMaskUnderMessageBoxes();
}

void GuideManage::suspendMaskUnderMessageBoxes() {
  if (!mask_) return;
  const PopUpViewManager* popups = PopUpViewManager::exists() ? PopUpViewManager::instance(true) : nullptr;
  const bool boxOpen = popups && (popups->getViewById(kSystemMessageViewId) != nullptr ||
                                  popups->getViewById(kKindSixMessageViewId) != nullptr);
  if (boxOpen) {
    if (mask_->getLayerTouchEnabled()) {
      mask_->setLayerTouchEnabled(false);
      maskSuspended_ = true;
    }
  } else if (maskSuspended_) {
    maskSuspended_ = false;
    mask_->setLayerTouchEnabled(true);
  }
}

const CFGGuide* GuideManage::getGuideConfig(const GuideBase* guide) const {
  return guide != nullptr ? guide->getConfig() : nullptr;
}

void GuideManage::rollBackStep(GuideBase* guide, int id) {
  if (guide != nullptr) guide->rollBackStep(id);
}

engine::Node* GuideManage::createCommandUI() { return CommandUI::showUI(); }

CampaignLoadingScreen* GuideManage::createCampaignLoadingUI() { return CampaignLoadingUI::showUI(); }

CommandLoadingScreen* GuideManage::createCommandLoadingUI() { return CommandLoadingUI::create(); }

TrainingLoadingScreen* GuideManage::createTrainingCampLoadingUI() { return TrainingCampLoadingUI::showUI(); }

void GuideManage::showMaskLayer() {
  if (!mask_) return;
  // The mask follows the running scene: one left on an earlier scene moves over.
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene && mask_->getParent() != scene) GuideElementBase::attachTo(mask_.get(), scene, kMaskZOrder);
  mask_->setLayerTouchEnabled(true);
}

void GuideManage::hideMaskLayer() {
  if (mask_) mask_->setLayerTouchEnabled(false);
}

void GuideManage::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  scheduler().schedule([this](float dt) { update(dt); }, timer_.get(), kTick, false, kTimerKey);
}

void GuideManage::unschedule() {
  if (!scheduled_) return;
  scheduled_ = false;
  scheduler().unschedule(kTimerKey, timer_.get());
}
