#include "ui/Panels/battleUI/ViewerUI.h"

#include "battle/scene/BattleMiniMap.h"
#include "engine/base/Director.h"

ViewerUI* ViewerUI::create(BattleLogic* logic) {
  auto* hud = new ViewerUI();
  if (!hud->init(logic)) {
    hud->release();
    return nullptr;
  }
  hud->autorelease();
  return hud;
}

bool ViewerUI::init(BattleLogic* logic) {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  battleLogic_ = logic;
  return true;
}

void ViewerUI::addMiniMap(BattleMiniMap* miniMap) {
  if (miniMap_ != nullptr && miniMap_ != miniMap) miniMap_->removeFromParent();
  miniMap_ = miniMap;
  if (miniMap_ != nullptr && miniMap_->getParent() == nullptr) miniMap_->attachTopRight(this, 4.0f);
}
