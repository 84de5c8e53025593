#include "ui/Panels/hallUI/HallSocialContactUI/BattleUnionUI/BattleUnionExChangeUI.h"

BattleUnionExChangeUI* BattleUnionExChangeUI::showUI() {
  BattleUnionExChangeUI* view = CodeMadeScreen::showUI();
  if (view) view->pushSelfToViewStack();
  return view;
}

void BattleUnionExChangeUI::showAgreeExchangeUI(const std::string& tradeId, int32_t offeredItem, int32_t wantedItem) {
  agreeMode_ = true;
  tradeId_ = tradeId;
  offeredItem_ = offeredItem;
  wantedItem_ = wantedItem;
}
