#include "ui/Panels/battleResult/BattleResultUI.h"

#include "engine/base/Director.h"

int32_t BattleResultUI::gameStartRankLv_ = 0;

BattleResultUI* BattleResultUI::showUI(int kind) {
  auto* screen = new BattleResultUI();
  if (!screen->init(kind)) {
    screen->release();
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool BattleResultUI::init(int kind) {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  kind_ = kind;
  return true;
}

void BattleResultUI::setData(const void* report, unsigned size) {
  const auto* bytes = static_cast<const uint8_t*>(report);
  report_.assign(bytes, bytes == nullptr ? bytes : bytes + size);
}
