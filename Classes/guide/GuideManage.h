#pragma once
// The tutorial manager: the running tutorials and whether a battle runs. This
// holds what the battle scene uses of it; the hall tutorials, the step checks
// and the novice modes are built on it.
#include <cstdint>
#include <vector>

#include "battle/scene/BattleScreens.h"
#include "engine/base/RefPtr.h"
#include "foundation/Singleton.h"
#include "guide/GuideBase.h"

class HallScene;

class GuideManage : public Singleton<GuideManage>, public BattleGuides {
 public:
  GuideManage() = default;
  ~GuideManage() override;

  // Makes this manager answer the battle scene's tutorial calls; once, at start-up.
  static void installAsBattleGuides();

  // Ids below 2 have no battle tutorial: null, nothing started.
  GuideBase* addBattleGuide(int guideId, BattleScene* scene) override;
  // Stops the tutorial and forgets it (one not running is ignored).
  void remveGuide(GuideBase* guide) override;
  // No battle runs any more; any argument but 1 also ends unfinished tutorials.
  void battleEnd(int reason) override;

  bool isInBattle() const { return inBattle_; }

  // The hall data's tutorial entry of a mission code: the codes of the first
  // tutorial mark it pending, and a code of the mission list sets the novice
  // step. It makes no tutorial object: always null.
  GuideBase* addHallGuide(int missionCode, HallScene* hall);
  // Whether the first tutorial is pending (the hall starts its guide battle).
  virtual bool getFirstGuide() const { return firstGuide_; }
  virtual void setFirstGuide(bool pending) { firstGuide_ = pending; }

  // The tutorial step of the hall data (0: none).
  virtual int getNovice() const { return novice_; }
  virtual void setNovice(int novice) { novice_ = novice; }
  // The 1-based place of a mission code in the "GuildMissionCode" list of the
  // public settings; 0 when the row is missing or the code is not in it.
  static int getNoviceId(int missionCode);
  // The special novice mode of the first tutorial: every building takes
  // 5000 ms to build and every unit 1000 ms to make while it is on.
  bool getIsNoviceSpecial() const override { return noviceSpecial_; }
  // A battle tutorial is running.
  bool getIsGuiding() const override { return !running_.empty(); }
  virtual void setIsNoviceSpecial(bool on) { noviceSpecial_ = on; }
  size_t getRunningCount() const { return running_.size(); }

 private:
  std::vector<engine::RefPtr<GuideBase>> running_;
  bool inBattle_ = false;
  int novice_ = 0;
  bool noviceSpecial_ = false;
  bool firstGuide_ = false;
};
