#pragma once
// The hall screens the match server's replies open, as far as the controller
// and the hall scene use them: each is a full-screen view made in code under
// its view id, shown by `showUI` (not pushed, but for the spectator's
// selection view) and pushed by the caller. The room and selection screens
// keep the data they are given; their contents come with the room, matching,
// selection and competition screens. The hall main view, the ready check and
// the competition screen live in their own folders and are included here for
// the callers.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Panels/hallUI/BattlePrepare/PrepareUI.h"
#include "ui/Panels/hallUI/CodeMadeScreen.h"
#include "ui/Panels/hallUI/HallBattleUI/CompetitionUI/CompetitionMatchUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleCreateRoomsUI.h"
#include "ui/Panels/hallUI/HallBattleUI/HallBattleRoomsUI/HallBattleRoomsUI.h"
#include "ui/Panels/hallUI/HallMainUI/HallMainUI.h"
#include "ui/Panels/hallUI/MatchLobbyData.h"
#include "info/MatchRoomPlayer.h"
#include "info/ResMatchSelectList.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupObUI.h"
#include "ui/Panels/hallUI/SoldiersGroup/SoldiersGroupUI.h"

// The custom room a player sits in.
class HallBattleRoomInformationUI : public CodeMadeScreen<HallBattleRoomInformationUI, 41> {
 public:
  void setData(long long ownerId, int16_t roomClass, int value, bool open, std::vector<MatchRoomPlayer>& players,
               int number, int value2) {
    ownerId_ = ownerId;
    roomClass_ = roomClass;
    value_ = value;
    open_ = open;
    players_ = players;
    number_ = number;
    value2_ = value2;
    ++dataCalls_;
  }
  void setRoomName(const char* name) { roomName_ = name ? name : ""; }
  long long getOwnerId() const { return ownerId_; }
  int16_t getRoomClass() const { return roomClass_; }
  int getValue() const { return value_; }
  bool getOpen() const { return open_; }
  const std::vector<MatchRoomPlayer>& getPlayers() const { return players_; }
  int getNumber() const { return number_; }
  int getValue2() const { return value2_; }
  const std::string& getRoomName() const { return roomName_; }
  int getDataCalls() const { return dataCalls_; }

 private:
  long long ownerId_ = 0;
  int16_t roomClass_ = 0;
  int value_ = 0;
  bool open_ = false;
  std::vector<MatchRoomPlayer> players_;
  int number_ = 0;
  int value2_ = 0;
  std::string roomName_;
  int dataCalls_ = 0;
};
class PersonalMatchUI : public CodeMadeScreen<PersonalMatchUI, 42> {};
class TeamMatchUI : public CodeMadeScreen<TeamMatchUI, 47>, public MatchLobbyData {};
class HallSingleBattleUI : public CodeMadeScreen<HallSingleBattleUI, 67> {};
