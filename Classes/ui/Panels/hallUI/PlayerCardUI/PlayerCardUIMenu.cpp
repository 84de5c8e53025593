#include "ui/Panels/hallUI/PlayerCardUI/PlayerCardUIMenu.h"

PlayerCardUIMenu* PlayerCardUIMenu::showUI(long long playerId, int serverId, short tab) {
  PlayerCardUIMenu* view = CodeMadeScreen::showUI();
  if (view) {
    view->playerId_ = playerId;
    view->serverId_ = serverId;
    view->tab_ = tab;
  }
  return view;
}
