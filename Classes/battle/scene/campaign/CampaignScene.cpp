#include "battle/scene/campaign/CampaignScene.h"

#include "engine/base/Log.h"
#include "foundation/CFGPve.h"

namespace {
constexpr const char* kTag = "CampaignScene";
}  // namespace

CampaignScene* CampaignScene::create(const std::string& host, int port, int mapId, bool fog, bool replay) {
  auto* scene = new CampaignScene();
  if (!scene->init(host, port, mapId, fog, replay)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

std::unique_ptr<BattleLogic> CampaignScene::createBattleLogic() {
  auto logic = std::make_unique<CampaignBattleLogic>();
  if (stageId_ != 0) applyStage(*logic);
  return logic;
}

CampaignBattleLogic* CampaignScene::getCampaignLogic() const {
  return static_cast<CampaignBattleLogic*>(getBattleLogic());
}

void CampaignScene::setStage(int stageId) {
  stageId_ = stageId;
  if (CampaignBattleLogic* logic = getCampaignLogic()) applyStage(*logic);
}

void CampaignScene::applyStage(CampaignBattleLogic& logic) const {
  const CFGPve* row = CFGPve::getConfig(stageId_);
  if (row == nullptr) IV_LOGW(kTag, "campaign stage %d is not in the stage table", stageId_);
  logic.setPveConfig(row);
}
