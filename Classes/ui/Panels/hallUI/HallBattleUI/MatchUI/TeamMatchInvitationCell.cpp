/*
 * Loads an invitation cell with the layout named by TeamMatchInvitationCell but the loader of
 * HallBattleInvitationCell; a node of another type yields null.
 */
#include "ui/Panels/hallUI/HallBattleUI/MatchUI/TeamMatchInvitationCell.h"

#include "Common/PopUpViewManager.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleInvitationCell.h"

HallBattleInvitationCell* TeamMatchInvitationCell::showUI(const engine::Size& size) {
  return dynamic_cast<HallBattleInvitationCell*>(PopUpViewManager::instance(true)->LoadNodeFromCcbi(
      kClassName, kLayout, new HallBattleInvitationCellLoader(), size));
}
