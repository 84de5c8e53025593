#pragma once
// The player card of one player, opened on the player's own card by the head
// of the hall's information bar. Its other pages come with the player card
// screens; here it is the full-screen view of view id 26 keeping the ids and
// the tab it opens on, showing the player's battle history, which loads its
// first page when the card first enters the scene.
#include <cstdint>

#include "ui/Panels/hallUI/CodeMadeScreen.h"

class BattleRecordUI;

class PlayerCardUIMenu : public CodeMadeScreen<PlayerCardUIMenu, 26> {
 public:
  // Makes the card of the player on the server, on the tab, and returns it unpushed.
  static PlayerCardUIMenu* showUI(long long playerId, int serverId, short tab);
  long long getPlayerId() const { return playerId_; }
  int getServerId() const { return serverId_; }
  short getTab() const { return tab_; }
  void onEnter() override;
  // The battle-record tab; null until the card first entered the scene.
  BattleRecordUI* getBattleRecords() const { return records_; }

 private:
  BattleRecordUI* records_ = nullptr;
  long long playerId_ = 0;
  int serverId_ = 0;
  short tab_ = 0;
};
