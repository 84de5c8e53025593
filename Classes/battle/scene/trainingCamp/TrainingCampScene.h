#pragma once
// A training-camp battle: it runs a `TrainingCampBattleLogic`, whose armies
// are set out at the first think tick. Its drills, leave button and result
// come with the training-camp screens.
#include <string>

#include "battle/logic/TrainingCampBattleLogic.h"
#include "battle/scene/BattleScene.h"

class TrainingCampScene : public BattleScene {
 public:
  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static TrainingCampScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

  TrainingCampBattleLogic* getTrainingLogic() const;

 protected:
  TrainingCampScene() = default;
  ~TrainingCampScene() override = default;

  std::unique_ptr<BattleLogic> createBattleLogic() override;
};
