#pragma once
// A campaign battle: a stage or the guide battle against the computer,
// entered from the battle entries of the game controller. It runs a
// `CampaignBattleLogic` in room type 1; its stage tutorials and result come
// with the campaign screens.
#include <string>

#include "battle/logic/CampaignBattleLogic.h"
#include "battle/scene/BattleScene.h"

class CampaignScene : public BattleScene {
 public:
  // The scene connected to the battle server, or null when its
  // initialisation fails (same arguments as BattleScene::create).
  static CampaignScene* create(const std::string& host, int port, int mapId, bool fog, bool replay);

  // The stage row the battle is judged by (stage table), given before the
  // scene is entered (its logic is made then) or before the battle starts; a
  // stage without a row leaves the battle without an end test of its own,
  // with a log line.
  void setStage(int stageId);
  int getStage() const { return stageId_; }
  CampaignBattleLogic* getCampaignLogic() const;

 protected:
  CampaignScene() = default;
  ~CampaignScene() override = default;

  E_ROOM_CLASS getLogicRoomType() const override { return E_ROOM_CLASS_1; }
  std::unique_ptr<BattleLogic> createBattleLogic() override;

 private:
  void applyStage(CampaignBattleLogic& logic) const;

  int stageId_ = 0;
};
