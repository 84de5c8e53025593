#pragma once
// The tutorial manager: the live guides and the one touch mask they share,
// and the flags other screens read (guiding, battling, first guide, novice,
// novice special, end back to hall). Inside a battle the logic's 100 ms
// steps drive the guides (`battleStart` once, `battleUpdate` on every step);
// outside one the manager's own 0.1 s timer does, scheduled while at least
// one guide is listed. Main thread only.
#include <cstdint>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/base/RefPtr.h"
#include "foundation/Singleton.h"
#include "guide/GuideBase.h"

class HallScene;
class GuideMaskLayer;
class BattleGuide;
namespace engine {
class Object;
class Node;
}

class GuideManage : public Singleton<GuideManage>, public BattleGuides {
 public:
  static constexpr float kTick = 0.1f;
  static constexpr int kMaskZOrder = 80;
  // Message boxes under which the mask lets touches through.
  static constexpr long kSystemMessageViewId = 2;
  static constexpr long kKindSixMessageViewId = 66;

  GuideManage();
  ~GuideManage() override;

  // Makes this manager answer the battle scene's tutorial calls; once, at start-up.
  static void installAsBattleGuides();

  bool getIsGuiding() const override { return isGuiding_; }
  virtual void setIsGuiding(bool guiding) { isGuiding_ = guiding; }
  virtual bool getIsBattling() const { return isBattling_; }
  virtual void setIsBattling(bool battling) { isBattling_ = battling; }
  virtual bool getBattleRecoverEnd() const { return battleRecoverEnd_; }
  virtual void setBattleRecoverEnd(bool pending) { battleRecoverEnd_ = pending; }
  // Whether the first tutorial is pending (the hall starts its guide battle).
  virtual bool getFirstGuide() const { return firstGuide_; }
  virtual void setFirstGuide(bool pending) { firstGuide_ = pending; }
  // The tutorial step of the hall data (0: none).
  int getNovice() const override { return novice_; }
  virtual void setNovice(int novice) { novice_ = novice; }
  // The special novice mode of the first tutorial: every building takes
  // 5000 ms to build and every unit 1000 ms to make while it is on.
  bool getIsNoviceSpecial() const override { return noviceSpecial_; }
  void setIsNoviceSpecial(bool on) override { noviceSpecial_ = on; }
  // Whether the campaign result returns straight to the hall.
  bool getEndBackHall() const override { return endBackHall_; }
  void setEndBackHall(bool back) override { endBackHall_ = back; }

  // Lists the guide (false when one with its id is listed already or it has
  // no row) and starts the 0.1 s timer when it is not running.
  bool addGuide(GuideBase* guide);
  // Ids below 2 have no battle tutorial: null, nothing started.
  GuideBase* addBattleGuide(int guideId, BattleScene* scene) override;
  // The hall data's tutorial entry of a mission code: the codes of the first
  // tutorial mark it pending, and a code of the mission list sets the novice
  // step. It makes no tutorial object: always null.
  GuideBase* addHallGuide(int missionCode, HallScene* hall);
  // The 1-based place of a mission code in the "GuildMissionCode" list of the
  // public settings; 0 when the row is missing or the code is not in it.
  static int getNoviceId(int missionCode);
  // Ends and finishes the first listed guide with the id.
  void endGuide(int guideId);
  // Ends, finishes and forgets the guide (one not listed is ignored).
  void remveGuide(GuideBase* guide) override;
  void battleStart() override;
  // No battle runs any more; any argument but 1 also ends unfinished battle tutorials.
  void battleEnd(int reason) override;
  void battleUpdate(float seconds, bool recovering) override;
  // The 0.1 s timer outside battles.
  void update(float dt);
  void notifyGuide(float dt, int arg, bool recovering) override;
  const CFGGuide* getGuideConfig(const GuideBase* guide) const override;
  void rollBackStep(GuideBase* guide, int id) override;
  // The campaign's overlays, new and autoreleased.
  engine::Node* createCommandUI() override;
  CampaignLoadingScreen* createCampaignLoadingUI() override;
  CommandLoadingScreen* createCommandLoadingUI() override;
  TrainingLoadingScreen* createTrainingCampLoadingUI() override;

  // Puts the mask on the running scene when it has none, and lets it claim touches.
  void showMaskLayer();
  // Lets touches through (the mask stays where it is).
  void hideMaskLayer();
  GuideMaskLayer* getMaskLayer() const { return mask_.get(); }

  size_t getRunningCount() const { return guides_.size(); }
  const std::vector<engine::RefPtr<GuideBase>>& getGuides() const { return guides_; }
  bool isScheduled() const { return scheduled_; }

 private:
  void schedule();
  void unschedule();
  void suspendMaskUnderMessageBoxes();

  engine::RefPtr<GuideMaskLayer> mask_;
  engine::RefPtr<engine::Object> timer_;  // the scheduler's target of the 0.1 s update
  std::vector<engine::RefPtr<GuideBase>> guides_;
  bool isGuiding_ = false;
  bool isBattling_ = false;
  bool battleRecoverEnd_ = false;
  bool firstGuide_ = false;
  int novice_ = 0;
  bool noviceSpecial_ = false;
  bool endBackHall_ = false;
  bool scheduled_ = false;
  bool maskSuspended_ = false;
};
