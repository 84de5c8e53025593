#pragma once
// The tank that hides: born stealthed, seen by its own team faded and by the
// others as a mere shimmer; standing stealthed it shows its own team its
// disguise now and then. Stealth itself (the flag and its countdowns) is
// battle state kept by the unit base; the fades and the disguise are engine
// actions on the node, for the eyes of whoever looks.
#include "battle/unit/Tank.h"

namespace engine {
class Action;
}

class MirageTank : public Tank {
 public:
  // Opacities of a stealthed tank: as its own team sees it, as the others do.
  static constexpr uint8_t kOwnTeamOpacity = 180;
  static constexpr uint8_t kOthersOpacity = 20;
  static constexpr float kFadeSeconds = 1.5f;
  // The engine tags of its fade and of its disguise cycle.
  static constexpr int kFadeTag = 22005;
  static constexpr int kDisguiseTag = 22006;

  static MirageTank* create();

  const std::vector<MuzzleSparkInfo>& getMuzzleArray(int bulletId) const override;
  void onBorn() override;
  // Nothing for a dead tank or an unchanged flag.
  void setStealth(bool stealth) override;
  // Not for the eyes of another team while stealthed.
  void showHP() override;
  // Leaving Attack restarts the stealth regain countdown, entering it stops
  // the reveal one; entering Stand stealthed starts the disguise for its team.
  void setUnitStatus(const UnitStatus& status) override;
  void startRest();
  void stopRest();
  bool isDisguising() const { return disguise_ != nullptr; }

 protected:
  MirageTank();
  ~MirageTank() override;

 private:
  void fadeTo(uint8_t opacity);
  void showDisguise(bool disguised);

  engine::Action* disguise_ = nullptr;  // retained while it runs
};
