#pragma once
// The player card being shown (any player's), filled from the "data" object
// of the player-card reply and read by the card screens. One card at a time:
// each reply replaces the last.
//
// After construction and clearData every number is 0 and every text empty,
// except sex, head, head frame, title id and the alliance's head, which are 1.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "foundation/Singleton.h"
#include "info/DataField.h"

class PlayerCardUIInfo : public Singleton<PlayerCardUIInfo> {
 public:
  PlayerCardUIInfo() = default;
  virtual ~PlayerCardUIInfo() = default;

  // Clears the card, then reads the reply's "data": "IFO" (the player),
  // "CLUB" (the alliance) and "SIFO" (the common units, zeros skipped). A
  // present "IFO" or "CLUB" gives 0 or "" for each member it lacks; an absent
  // one keeps the cleared values.
  void setData(const rapidjson::Value& data);
  void clearData();

  IV_DATA_FIELD(int64_t, PlayerId, 0)      // "PID" of "IFO", a decimal text
  IV_DATA_FIELD(int32_t, ServerId, 0)      // "SID"
  IV_DATA_FIELD(int32_t, Level, 0)         // "LV"
  IV_DATA_FIELD(int32_t, MilitaryRank, 0)  // "PE": rank icon, colour and name
  IV_DATA_FIELD(int32_t, Sex, 1)           // "SE"
  IV_DATA_FIELD(std::string, Nick)         // "NN"
  IV_DATA_FIELD(int32_t, Head, 1)          // "PTO"
  IV_DATA_FIELD(int32_t, HeadWindow, 1)    // "PF": head frame
  IV_DATA_FIELD(int32_t, TitleId, 1)       // "TD"
  IV_DATA_FIELD(std::string, TitleText)    // "TS": the custom title shown with the title id
  IV_DATA_FIELD(int32_t, FriendFlag, 0)    // "RN"
  IV_DATA_FIELD(int32_t, ClubInviteFlag, 0)    // "IVC"
  IV_DATA_FIELD(int32_t, FriendAddBlocked, 0)  // "FM": 1 stops the card's add-friend request
  IV_DATA_FIELD(int32_t, ClubId, 0)        // "CID" of "CLUB"; 0 or less: no alliance
  IV_DATA_FIELD(int32_t, ClubJob, 0)       // "GID"
  IV_DATA_FIELD(int32_t, ClubHead, 1)      // "PTO"
  IV_DATA_FIELD(std::string, ClubName)     // "NN"
  IV_DATA_FIELD(std::vector<int32_t>, CommonUnits)  // "SIFO", unit ids without the zeros
};
