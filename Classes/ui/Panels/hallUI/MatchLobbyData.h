/*
 * Keeps the latest player data handed to a screen; one setter replaces all five values together,
 * so the getters do not mix two calls.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "info/MatchRoomPlayer.h"

// The player data of a team lobby or the competition screen.
class MatchLobbyData {
 public:
  void setPlayerData(int16_t roomClass, int value, std::vector<MatchRoomPlayer>& players, long long ownerId,
                     bool matching) {
    roomClass_ = roomClass;
    value_ = value;
    // This is a copy: later changes to the caller's list do not show here.
    players_ = players;
    ownerId_ = ownerId;
    matching_ = matching;
    // Counts each call, even one that brings the same values.
    ++dataCalls_;
  }
  int16_t getRoomClass() const { return roomClass_; }
  int getValue() const { return value_; }
  const std::vector<MatchRoomPlayer>& getPlayers() const { return players_; }
  long long getOwnerId() const { return ownerId_; }
  bool getMatching() const { return matching_; }
  int getDataCalls() const { return dataCalls_; }

 private:
  int16_t roomClass_ = 0;
  int value_ = 0;
  std::vector<MatchRoomPlayer> players_;
  long long ownerId_ = 0;
  bool matching_ = false;
  int dataCalls_ = 0;
};

