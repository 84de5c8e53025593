#include "battle/scene/campaign/CampaignScene.h"

CampaignScene* CampaignScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new CampaignScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}
