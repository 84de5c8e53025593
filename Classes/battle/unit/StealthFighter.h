#pragma once
// The stealth fighter: born stealthed. Its fades are unit actions stepped by
// the logic frames, the same length on every client; only the opacity they
// reach depends on who looks (its own team sees it faded, the others barely).
#include "battle/unit/Aircraft.h"

class UnitAction;

class StealthFighter : public Aircraft {
 public:
  static constexpr int kOwnTeamOpacity = 180;
  static constexpr int kOthersOpacity = 20;
  static constexpr float kFadeSeconds = 2.2f;
  // The replication layer whose opacity follows the stealth for other teams.
  static constexpr int kFadedReplicationLayer = 4;

  static StealthFighter* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void onBorn() override;
  // Nothing for a dead fighter or an unchanged flag.
  void setStealth(bool stealth) override;
  void showHP() override;
  // Leaving Attack restarts the stealth regain countdown. The status is
  // stored without remembering the one before it.
  void setUnitStatus(const UnitStatus& status) override;
  // The stealth frame sets while stealthed: stand still, the move looped,
  // the attack once, 0.125 s a frame.
  void playStandAction() override;
  void playMoveAction() override;
  void playAttackAction() override;
  // Its own explosion frames, and it is gone at once.
  void dieAndRemoveSelf() override;
  // The body and colour layers show frame 0 of the stealth or the normal look.
  void switchOutLook(bool stealth);
  const UnitAction* getFadeAction() const { return fadeAction_; }

 protected:
  StealthFighter();
  ~StealthFighter() override;

 private:
  void runFade(int opacity);
  void playLook(int mode);

  UnitAction* fadeAction_ = nullptr;  // retained while it runs
};
