#pragma once
// The tutorial of a battle, tied to the battle scene that shows it. Its
// guide scene is 2; when it finishes the battle's computer players go on.
#include "guide/GuideBase.h"

class BattleScene;

class BattleGuide : public GuideBase {
 public:
  static constexpr int kBattleGuideScene = 2;

  BattleGuide() { setGuideScene(kBattleGuideScene); }

  void setScene(BattleScene* scene) { scene_ = scene; }
  BattleScene* getScene() const { return scene_; }
  void finish() override;

 protected:
  ~BattleGuide() override = default;

 private:
  BattleScene* scene_ = nullptr;  // not owned; cleared when the tutorial ends
};
