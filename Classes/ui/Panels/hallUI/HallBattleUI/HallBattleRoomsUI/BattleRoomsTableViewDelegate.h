#pragma once
// How the room list's table tells its screen about touches: any touch on the
// list, and a touched room cell with the room's index.
class BattleRoomsTableViewDelegate {
 public:
  virtual ~BattleRoomsTableViewDelegate() = default;
  virtual void touchCell() {}
  virtual void onTouchCell(int /*roomIndex*/) {}
};
