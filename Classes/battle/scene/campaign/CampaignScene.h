#pragma once
// A campaign battle: a stage or the guide battle against the computer,
// entered from the battle entries of the game controller. Its stage
// tutorials, result and room type come with the campaign screens.
#include <string>

#include "battle/scene/BattleScene.h"

class CampaignScene : public BattleScene {
 public:
  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static CampaignScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

 protected:
  CampaignScene() = default;
  ~CampaignScene() override = default;
};
