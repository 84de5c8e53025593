#include "ui/Panels/battleUI/BattleUI.h"

#include <cstring>

#include "battle/logic/BattleLogic.h"
#include "battle/logic/BattlePlayer.h"
#include "battle/logic/LogicUnit.h"
#include "battle/scene/BattleScene.h"
#include "battle/unit/BattleUnitManager.h"
#include "battle/unit/Unit.h"
#include "battle/scene/BattleMiniMap.h"
#include "engine/base/Director.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/CFGTechnology.h"
#include "ui/Panels/battleUI/TipsNode.h"

namespace {

TipsNode* tipOf(engine::MenuItem* goButton) {
  return goButton != nullptr ? dynamic_cast<TipsNode*>(goButton->getUserObject()) : nullptr;
}

}  // namespace

BattleUI* BattleUI::create(BattlePlayer* player) {
  auto* hud = new BattleUI();
  if (!hud->init(player)) {
    hud->release();
    return nullptr;
  }
  hud->autorelease();
  return hud;
}

bool BattleUI::init(BattlePlayer* player) {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  player_ = player;
  return true;
}

void BattleUI::onMoneyUpdate() {
  if (player_ == nullptr) return;
  gold_ = player_->getGold();
  crystal_ = player_->getCrystal();
}

void BattleUI::onPopulationUpdate() {
  if (player_ == nullptr) return;
  population_ = player_->getPopulation();
  populationMax_ = player_->getPopulationMax();
}

void BattleUI::showUnitSelectBox(const engine::Vec2& first, const engine::Vec2& second) {
  selectBoxShown_ = true;
  const float left = first.x < second.x ? first.x : second.x;
  const float bottom = first.y < second.y ? first.y : second.y;
  const float width = first.x < second.x ? second.x - first.x : first.x - second.x;
  const float height = first.y < second.y ? second.y - first.y : first.y - second.y;
  selectBox_ = engine::Rect(left, bottom, width, height);
}

LogicUnit* BattleUI::getMissileBuilding() const {
  if (missileBuildingId_ == 0) return nullptr;
  return BattleUnitManager::instance(true)->getUnitById(missileBuildingId_);
}

void BattleUI::tipsNoBuilding(engine::MenuItem* goButton) {
  if (TipsNode* tip = tipOf(goButton)) tip->setVisible(false);
}

void BattleUI::tipsNoTechnology(engine::MenuItem* goButton) {
  TipsNode* tip = tipOf(goButton);
  if (tip == nullptr) return;
  tip->setVisible(false);
  if (tip->getDataLength() < sizeof(int32_t) || player_ == nullptr || player_->getLogic() == nullptr) return;
  int32_t technologyId = 0;
  std::memcpy(&technologyId, tip->getData(), sizeof technologyId);
  const CFGTechnology* row = CFGTechnology::getConfig(technologyId);
  auto* scene = dynamic_cast<BattleScene*>(player_->getLogic()->getScene());
  engine::ScrollView* map = scene != nullptr ? scene->getMapView() : nullptr;
  if (row == nullptr || map == nullptr || map->getContainer() == nullptr) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 centre =
      map->getContainer()->convertToNodeSpace(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
  const LogicUnit* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (const LogicUnit* unit : player_->getLogic()->getUnits()) {
    if (unit->getPlayer() != player_ || unit->getUnitType() != row->buildingType || unit->getHp() <= 0) continue;
    const engine::Vec2 offset = unit->getPosition() - centre;
    const float distance = offset.x * offset.x + offset.y * offset.y;
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = unit;
      nearestDistance = distance;
    }
  }
  if (nearest == nullptr) return;
  const engine::Vec2 shift = (nearest->getPosition() - centre) * map->getZoomScale();
  map->setContentOffsetInDuration(map->getContentOffset() - shift, kScrollSeconds);
}

void BattleUI::addMiniMap(BattleMiniMap* miniMap) {
  if (miniMap_ != nullptr && miniMap_ != miniMap) miniMap_->removeFromParent();
  miniMap_ = miniMap;
  if (miniMap_ != nullptr && miniMap_->getParent() == nullptr) miniMap_->attachTopRight(this, 6.0f);
}
