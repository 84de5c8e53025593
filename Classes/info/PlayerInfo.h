#pragma once
// The signed-in account: identities and keys from the login servers, server
// addresses, currencies, level, profile figures and the state that blocks new
// battles. It also names the per-server settings-store keys of the data
// versions that the update process keeps.
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/Singleton.h"
#include "info/DataField.h"

class PlayerInfo : public Singleton<PlayerInfo> {
 public:
  // What the player is tied up in; see the battle menu gates.
  enum ReconnectFlag : int32_t {
    ReconnectFlagNone = 0,
    ReconnectFlagSoldierSelect = 3,
    ReconnectFlagCustomRoom = 5,  // a custom room kept while back in the hall
    ReconnectFlagRankMatch = 6,
    ReconnectFlagMatch = 7,
    ReconnectFlagCompetitionMatch = 8,
  };

  PlayerInfo() = default;
  virtual ~PlayerInfo() = default;

  // The game server's address, set by the login flow; every game-server request posts to it.
  static std::string g_serverUrl;
  // The main server's address as getMainServerUrl last returned it.
  static std::string g_mainServerUrl;
  // The update server's address, set by the login flow from the main server's reply.
  static std::string g_updateSeverUrl;
  // The login protocol version sent with every login request.
  static const std::string g_loginVersion;

  // "<md5 of g_serverUrl>_<server id>", or "" without a game server address or
  // with server id 0: the data versions are kept apart per address and id.
  std::string getUserDefaultServerKey() const;
  // The folder of this server's data (downloaded resources, the local
  // databases): the writable folder followed by the server key and "/", or the
  // writable folder itself without a key.
  std::string getOutSideDataPaths() const;

  // Data versions in the settings store under "<server key>_CSV_VERSION",
  // "_CFG_VERSION" and "_RES_VERSION"; -1 when unknown or without a server key.
  int getCsvVersion() const;
  int getCfgVersion() const;
  int getResVersion() const;
  // Write and flush the version; nothing without a server key.
  void setCsvVersion(int version);
  void setCfgVersion(int version);
  void setResVersion(int version);

  // The main server's address from the platform configuration (also kept in g_mainServerUrl).
  std::string getMainServerUrl();

  // Battle menu gates. Whether the player is free to start a battle: only when
  // tied up in nothing; ranked, plain and competition matching say why in an
  // error toast when `showTip`.
  bool canOpenBattle(bool showTip) const;
  // Whether multiplayer battles are open: the cleared campaign stage has
  // reached the stage of the feature-opening row CFGOpen::kMultiplayerFight
  // (open to all without that row); otherwise, with `showTip`, an error toast
  // names the stage.
  bool canOpenMultiplayerFight(bool showTip) const;

  IV_DATA_FIELD(std::string, OpenId)
  IV_DATA_FIELD(std::string, ThreePUid)
  IV_DATA_FIELD(std::string, ThreeToken)
  IV_DATA_FIELD(int64_t, PlayerId, 0)
  IV_DATA_FIELD(int64_t, UserId, 0)
  IV_DATA_FIELD(std::string, Nick)
  IV_DATA_FIELD(int32_t, Gold, 0)
  IV_DATA_FIELD(int32_t, Crystal, 0)
  IV_DATA_FIELD(int32_t, Diamond, 0)
  IV_DATA_FIELD(int32_t, ServerId, 0)
  IV_DATA_FIELD(int32_t, ChatServerId, 0)
  IV_DATA_FIELD(int32_t, RoomId, 0)
  IV_DATA_FIELD(int32_t, PlatformId, 0)
  IV_DATA_FIELD(std::string, PKey)
  IV_DATA_FIELD(std::string, GPKey)
  IV_DATA_FIELD(std::string, UpdateKey)
  IV_DATA_FIELD(int32_t, LoadingTime, 0)
  IV_DATA_FIELD(std::string, ServerToken)
  IV_DATA_FIELD(std::string, MsgServerHost)
  IV_DATA_FIELD(std::string, MsgServerToken)
  IV_DATA_FIELD(std::string, SPK_Club)
  IV_DATA_FIELD(int32_t, ClubSocketId, 0)
  IV_DATA_FIELD(std::string, ClubSocketHost)
  IV_DATA_FIELD(int32_t, ClubSocketPort, 0)
  IV_DATA_FIELD(std::string, SPK)
  IV_DATA_FIELD(std::string, SocketHost)
  IV_DATA_FIELD(int32_t, SocketPort, 0)
  IV_DATA_FIELD(int32_t, MatchServerId, 0)
  IV_DATA_FIELD(std::string, BattleSocketHost)
  IV_DATA_FIELD(int32_t, BattleSocketPort, 0)
  IV_DATA_FIELD(bool, IsPinging, false)
  IV_DATA_FIELD(bool, IsGameReConnect, false)
  IV_DATA_FIELD(ReconnectFlag, ReconnectFlag, ReconnectFlagNone)
  IV_DATA_FIELD(int16_t, Team, 0)
  IV_DATA_FIELD(std::string, MatchToken)
  IV_DATA_FIELD(int32_t, Head, 1)
  IV_DATA_FIELD(int32_t, HeadWindow, 1)
  IV_DATA_FIELD(int16_t, ChangeNickSum, 1)
  IV_DATA_FIELD(std::string, QuestionUrl)
  IV_DATA_FIELD(std::string, DownLoadingUrl)
  IV_DATA_FIELD(bool, OpenRecharge, false)
  IV_DATA_FIELD(int32_t, CbId, 0)
  IV_DATA_FIELD(int32_t, CbIdJ, 0)
  IV_DATA_FIELD(int32_t, MilitaryRank, 0)
  IV_DATA_FIELD(int32_t, GrowUpLv, 0)
  IV_DATA_FIELD(int32_t, Exp, 0)
  IV_DATA_FIELD(std::string, Title)
  IV_DATA_FIELD(int32_t, TitleId, 0)
  IV_DATA_FIELD(int32_t, TitlePD, 0)
  IV_DATA_FIELD(int16_t, BattleBoxCanOpenSum, 0)
  IV_DATA_FIELD(int16_t, BattleBoxOpenSum, 0)
  IV_DATA_FIELD(int32_t, BattleBoxLimit, 0)
  IV_DATA_FIELD(int32_t, BattleServerId, 0)
  IV_DATA_FIELD(int32_t, DMCTime, 0)
  IV_DATA_FIELD(int16_t, Sex, 0)
  IV_DATA_FIELD(std::string, PingHost)
  IV_DATA_FIELD(int32_t, IsLineup, 0)
  IV_DATA_FIELD(int32_t, AwardCoinLimit, 2500)
  IV_DATA_FIELD(int32_t, AwardExpLimit, 0)
  IV_DATA_FIELD(int32_t, AwardCoinLimitTime, 0)
  // A RoomType value: the room type chosen in the battle menu.
  IV_DATA_FIELD(int32_t, SelectedRoomType, 0)
  IV_DATA_FIELD(int32_t, ClubExchangeCount, 0)
  IV_DATA_FIELD(int32_t, ClubExchangeTime, 0)
  IV_DATA_FIELD(int32_t, ClubExchangeCountLimitTime, 0)
  IV_DATA_FIELD(int32_t, ClubExchangeMaxCount, 0)
  IV_DATA_FIELD(std::string, ShareUrl)
  IV_DATA_FIELD(std::string, ShareImgUrl)
  IV_DATA_FIELD(int32_t, ClearanceCampaign, 0)
};

