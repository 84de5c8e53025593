#pragma once
// A training-camp battle. Its drills and result come with the training-camp
// screens.
#include <string>

#include "battle/scene/BattleScene.h"

class TrainingCampScene : public BattleScene {
 public:
  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static TrainingCampScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

 protected:
  TrainingCampScene() = default;
  ~TrainingCampScene() override = default;
};
