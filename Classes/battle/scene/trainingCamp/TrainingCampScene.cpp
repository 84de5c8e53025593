#include "battle/scene/trainingCamp/TrainingCampScene.h"

#include "battle/logic/BattleKind.h"

TrainingCampScene* TrainingCampScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new TrainingCampScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

std::unique_ptr<BattleLogic> TrainingCampScene::createBattleLogic() {
  auto logic = std::make_unique<TrainingCampBattleLogic>();
  // The start message creates the armies before any think tick runs: they
  // are set out at the first one, as in a headless run.
  BattleKind::training().prepare(*logic, false);
  return logic;
}

TrainingCampBattleLogic* TrainingCampScene::getTrainingLogic() const {
  return static_cast<TrainingCampBattleLogic*>(getBattleLogic());
}
