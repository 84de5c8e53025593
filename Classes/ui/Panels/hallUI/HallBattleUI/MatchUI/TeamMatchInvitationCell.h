#pragma once
// The cell of the team lobby's invitation list: a room invitation cell in
// the team layout, so it behaves as the room's cells do.
#include "engine/base/Size.h"

class HallBattleInvitationCell;

class TeamMatchInvitationCell {
 public:
  static constexpr const char* kClassName = "TeamMatchInvitationCell";
  static constexpr const char* kLayout = "ccbi/panel/MatchUI/TeamMatchInvitationCell.ccbi";
  // A new cell of `size`; null when the layout cannot be read.
  static HallBattleInvitationCell* showUI(const engine::Size& size);
};
