#include "battle/scene/trainingCamp/TrainingCampScene.h"

TrainingCampScene* TrainingCampScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new TrainingCampScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}
