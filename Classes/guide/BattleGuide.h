#pragma once
// The tutorial of a battle, tied to the battle scene that shows it.
#include "guide/GuideBase.h"

class BattleScene;

class BattleGuide : public GuideBase {
 public:
  BattleGuide(int32_t guideId, BattleScene* scene) : GuideBase(guideId), scene_(scene) {}

  BattleScene* getScene() const { return scene_; }
  void stop() override;

 protected:
  ~BattleGuide() override = default;

 private:
  BattleScene* scene_;  // not owned; cleared when the tutorial ends
};
