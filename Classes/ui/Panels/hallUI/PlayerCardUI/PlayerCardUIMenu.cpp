#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

#include "engine/base/Director.h"
#include "ui/Panels/hallUI/BattleRecordUI/BattleRecordUI.h"

PlayerCardUIMenu* PlayerCardUIMenu::showUI(long long playerId, int serverId, short tab) {
  PlayerCardUIMenu* view = CodeMadeScreen::showUI();
  if (view) {
    view->playerId_ = playerId;
    view->serverId_ = serverId;
    view->tab_ = tab;
  }
  return view;
}

void PlayerCardUIMenu::onEnter() {
  CodeMadeScreen::onEnter();
  if (records_) return;
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  records_ = BattleRecordUI::showUI(playerId_, serverId_, size);
  if (!records_) return;
  addChild(records_);
  records_->onSwitchToMySelf(nullptr);
}
