#include "ui/Panels/battleUI/BattleUI.h"

#include "battle/logic/BattlePlayer.h"
#include "engine/base/Director.h"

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
